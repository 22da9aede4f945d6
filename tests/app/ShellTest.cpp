#include <gmock/gmock.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTextBrowser>

#include "AppWorld.h"

namespace pellimor::app::testing {
namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;

// The panels on show besides the welcome message.
std::vector<MessagePanel*> OpenPanels() {
    std::vector<MessagePanel*> panels;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* panel = qobject_cast<MessagePanel*>(widget);
        if (panel && panel->isVisible() && panel->MsgID() != engine::Globals::WelcomeMessageId)
            panels.push_back(panel);
    }
    return panels;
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
    world.Start();
    const QString html = QStringLiteral("<p>Hold <b>E</b> and drag.</p>");
    world.app->Globals().ShowHTMLMsg(7, QStringLiteral("Welcome"), html, true);
    ASSERT_THAT(OpenPanels(), SizeIs(1));
    MessagePanel& panel = *OpenPanels().front();
    EXPECT_EQ(panel.findChild<QLabel*>(QStringLiteral("lblTitle"))->text(), QStringLiteral("Welcome"));
    EXPECT_THAT(panel.findChild<QTextBrowser*>(QStringLiteral("webView"))->toPlainText(),
                pellimor::testing::HasText("Hold E and drag."));
    panel.findChild<QCheckBox*>(QStringLiteral("chkDoNotDisplayAgain"))->setChecked(true);
    panel.findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
    RunEventsFor(10ms);
    EXPECT_THAT(OpenPanels(), IsEmpty());

    world.app->Globals().ShowHTMLMsg(7, QStringLiteral("Welcome"), html, true);
    EXPECT_THAT(OpenPanels(), IsEmpty());
    world.app->Globals().ShowHTMLMsg(8, QStringLiteral("News"), html, false);
    ASSERT_THAT(OpenPanels(), SizeIs(1));
    EXPECT_EQ(OpenPanels().front()->findChild<QCheckBox*>(), nullptr);
}

}  // namespace
}  // namespace pellimor::app::testing
