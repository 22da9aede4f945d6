#include <gmock/gmock.h>

#include <QCheckBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include "AppWorld.h"
#include "app/WelcomeMessage.h"

namespace pellimor::app::testing {
namespace {

using pellimor::testing::HasText;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

MessagePanel* WelcomePanel() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* panel = qobject_cast<MessagePanel*>(widget);
        if (panel && panel->isVisible() && panel->MsgID() == engine::Globals::WelcomeMessageId) return panel;
    }
    return nullptr;
}

// The sizes of the pictures that a panel shows, in the message's order.
std::vector<QSize> Pictures(MessagePanel& panel) {
    auto& view = *panel.findChild<QTextBrowser*>(QStringLiteral("webView"));
    std::vector<QSize> sizes;
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (!format.isImageFormat()) continue;
            const QVariant picture =
                view.document()->resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()));
            const QImage image = picture.value<QImage>();
            sizes.push_back(image.size() / image.devicePixelRatio());
        }
    }
    return sizes;
}

TEST(Welcome, StartUpGreetsTheUserWithTheHeldKeyTheStartingKeysAndTheirPictures) {
    AppWorld world;
    world.Start();
    MessagePanel* welcome = WelcomePanel();
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(welcome->findChild<QLabel*>(QStringLiteral("lblTitle"))->text(), WelcomeTitle());
    const QString text = welcome->findChild<QTextBrowser*>(QStringLiteral("webView"))->toPlainText();
    for (const char* part : {"Hold a key", "drag with the button held", "Exposure, Contrast", "Shift+Escape",
                             "right Control key"})
        EXPECT_THAT(text, HasText(part));
    // The program's icon where the text names it, twice, then the keys.
    EXPECT_THAT(Pictures(*welcome), ElementsAre(QSize(24, 24), QSize(24, 24), QSize(560, 230)));
    EXPECT_NE(welcome->findChild<QCheckBox*>(QStringLiteral("chkDoNotDisplayAgain")), nullptr);
}

// A panel grows only as tall as a screen of 900 points holds; the whole welcome shows in it, unscrolled.
TEST(Welcome, ShowsWholeWithoutAScrollBarWithOrWithoutAMenuBarItem) {
    for (const bool tray : {true, false}) {
        SCOPED_TRACE(tray ? "menu-bar item" : "no system tray");
        AppWorld world;
        world.systemTray = tray;
        world.Start();
        MessagePanel* welcome = WelcomePanel();
        ASSERT_NE(welcome, nullptr);
        const auto& view = *welcome->findChild<QTextBrowser*>(QStringLiteral("webView"));
        EXPECT_EQ(view.verticalScrollBar()->maximum(), 0)
            << "the message is " << view.document()->size().height() << " high in a view of "
            << view.viewport()->height() << " in a panel of " << welcome->height();
    }
}

TEST(Welcome, OnceHiddenForGoodItIsNotShownAtTheNextStart) {
    AppWorld world;
    world.Start();
    MessagePanel* welcome = WelcomePanel();
    ASSERT_NE(welcome, nullptr);
    welcome->findChild<QCheckBox*>(QStringLiteral("chkDoNotDisplayAgain"))->setChecked(true);
    welcome->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
    EXPECT_EQ(world.app->Settings().Get(QStringLiteral("HiddenMessageIds"), QString()),
              QStringLiteral("\t-1"));

    world.app.reset();
    world.Start();
    EXPECT_EQ(WelcomePanel(), nullptr);
}

TEST(Welcome, AMissingPictureLeavesOnlyItsPlaceEmpty) {
    const QString missing = QStringLiteral(":/welcome/missing.svg");
    const struct {
        QString keys, icon;
        qsizetype images;
    } cases[] = {{missing, welcome::kIconPicture, 2}, {welcome::kKeysPicture, missing, 1}};
    for (const auto& [keys, icon, images] : cases) {
        const QString html = WelcomeHtml(keys, icon);
        EXPECT_EQ(html.count(QStringLiteral("<img")), images);
        EXPECT_THAT(html, HasText("The keys you start with"));
        EXPECT_THAT(html, HasText("in the menu bar"));
    }
}

}  // namespace
}  // namespace pellimor::app::testing
