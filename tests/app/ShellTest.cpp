#include <gmock/gmock.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTextBrowser>

#include "AppWorld.h"
#include "app/WelcomeMessage.h"

namespace pellimor::app::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// The panels on show.
std::vector<MessagePanel*> OpenPanels() {
    std::vector<MessagePanel*> panels;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* panel = qobject_cast<MessagePanel*>(widget);
        if (panel && panel->isVisible()) panels.push_back(panel);
    }
    return panels;
}

void Close(MessagePanel& panel) {
    panel.findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
    RunEventsFor(10ms);
}

// The titles of the panels on show.
std::vector<std::string> Shown() {
    std::vector<std::string> titles;
    for (MessagePanel* panel : OpenPanels())
        titles.push_back(panel->windowTitle().toStdString());
    return titles;
}

TEST(Alerts, AQuestionIsYesOnlyWhenTheUserChoosesYes) {
    AppWorld world;
    world.Start();
    struct Case {
        const char* press;
        bool answer;
    };
    for (const Case& c : {Case{"Yes", true}, Case{"No", false}}) {
        SCOPED_TRACE(c.press);
        AnswerNextAlert(QString::fromLatin1(c.press));
        EXPECT_EQ(
            world.app->Globals().ShowMsg(QStringLiteral("Take the key?"), QStringLiteral("E is bound"), true),
            c.answer);
    }
}

TEST(MessagePanels, AMessageShowsItsHtmlAndOnceHiddenForGoodNeverShowsAgain) {
    AppWorld world;
    world.StoreSettings({{"HiddenMessageIds", "\t-1"}});
    world.Start();
    const QString html = QStringLiteral("<p>Hold <b>E</b> and drag.</p>");
    world.app->Globals().ShowHTMLMsg(7, QStringLiteral("Welcome"), html, true);
    ASSERT_THAT(OpenPanels(), SizeIs(1));
    MessagePanel& panel = *OpenPanels().front();
    EXPECT_EQ(panel.findChild<QLabel*>(QStringLiteral("lblTitle"))->text(), QStringLiteral("Welcome"));
    EXPECT_THAT(panel.findChild<QTextBrowser*>(QStringLiteral("webView"))->toPlainText(),
                pellimor::testing::HasText("Hold E and drag."));
    panel.findChild<QCheckBox*>(QStringLiteral("chkDoNotDisplayAgain"))->setChecked(true);
    Close(panel);
    EXPECT_THAT(OpenPanels(), IsEmpty());

    world.app->Globals().ShowHTMLMsg(7, QStringLiteral("Welcome"), html, true);
    EXPECT_THAT(OpenPanels(), IsEmpty());
    world.app->Globals().ShowHTMLMsg(8, QStringLiteral("News"), html, false);
    ASSERT_THAT(OpenPanels(), SizeIs(1));
    EXPECT_EQ(OpenPanels().front()->findChild<QCheckBox*>(), nullptr);
}

// At a first start the welcome, a news message and an update notice come one after another, each when the
// one before is closed, so that none lies over another.
TEST(MessagePanels, ShowOneAtATimeInTheOrderTheyCame) {
    AppWorld world;
    world.Start();
    const QString html = QStringLiteral("<p>Text</p>");
    world.app->Globals().ShowHTMLMsg(12, QStringLiteral("News"), html, true);
    world.app->Globals().ShowHTMLMsg(0, QStringLiteral("Update"), html, false);
    for (const std::string& next :
         {WelcomeTitle().toStdString(), std::string("News"), std::string("Update")}) {
        ASSERT_THAT(Shown(), ElementsAre(next));
        Close(*OpenPanels().front());
    }
    EXPECT_THAT(OpenPanels(), IsEmpty());
}

TEST(MessagePanels, AMessageHiddenForGoodDoesNotComeAgainFromTheQueue) {
    AppWorld world;
    world.StoreSettings({{"HiddenMessageIds", "\t-1"}});
    world.Start();
    const QString html = QStringLiteral("<p>Text</p>");
    world.app->Globals().ShowHTMLMsg(12, QStringLiteral("News"), html, true);
    world.app->Globals().ShowHTMLMsg(12, QStringLiteral("News"), html, true);
    world.app->Globals().ShowHTMLMsg(13, QStringLiteral("More news"), html, true);
    OpenPanels().front()->findChild<QCheckBox*>(QStringLiteral("chkDoNotDisplayAgain"))->setChecked(true);
    Close(*OpenPanels().front());
    EXPECT_THAT(Shown(), ElementsAre("More news"));
}

}  // namespace
}  // namespace pellimor::app::testing
