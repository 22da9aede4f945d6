#include <gmock/gmock.h>

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QImageReader>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

#include "ServiceStandIn.h"
#include "app/MessagePanel.h"
#include "support/FakeClock.h"
#include "support/FakeDesktop.h"
#include "support/FakeShell.h"
#include "support/Loopback.h"
#include "support/QtMatchers.h"
#include "support/TempHome.h"

namespace pellimor::app::testing {
namespace {

using namespace std::chrono_literals;
using pellimor::testing::Eventually;
using pellimor::testing::HasText;
using pellimor::testing::RunEventsFor;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

QByteArray Png(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class MessagePanelTest : public ::testing::Test {
  protected:
    // The panel, owned by the test: its close only hides it here.
    MessagePanel& Show(int id, const QString& html, bool showCheckBox = false) {
        panel.reset(new MessagePanel({desktop, shell, network, base}, id, QStringLiteral("A message"), html,
                                     showCheckBox));
        panel->setAttribute(Qt::WA_DeleteOnClose, false);
        return *panel;
    }
    QTextBrowser& View() { return *panel->findChild<QTextBrowser*>(QStringLiteral("webView")); }
    // The picture that the message shows for an image name, as the panel loads it.
    QImage ShownImage(const QString& name) {
        return View().document()->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
    }
    // Clicks the link whose text this is, as the user would.
    void ClickLink(const QString& text) {
        const QTextCursor found = View().document()->find(text);
        ASSERT_FALSE(found.isNull()) << text.toStdString();
        QTextCursor inside(View().document());
        inside.setPosition(found.selectionStart() + 1);
        const QPoint point = View().cursorRect(inside).center();
        QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, point);
    }

    pellimor::testing::TempHome home;
    pellimor::testing::FakeClock clock;
    pellimor::testing::FakeDesktop desktop{clock};
    pellimor::testing::FakeShell shell;
    QNetworkAccessManager network;
    ServiceStandIn service;
    QUrl base = service.Address(QStringLiteral("/messages/"));
    std::unique_ptr<MessagePanel> panel;
};

TEST_F(MessagePanelTest, AMessageShowsOnlyOnceItsPicturesOnTheWebAreIn) {
    service.AnswerPath("/messages/pictures/wheel.png", 200, Png({40, 30}));
    service.AnswerPath("/messages/gone.png", 404, {});
    Show(7, QStringLiteral("<p>The new wheel</p><img src=\"pictures/wheel.png\"><img src=\"gone.png\">"));
    EXPECT_FALSE(panel->isVisible());

    ASSERT_TRUE(Eventually([&] { return panel->isVisible(); }));
    EXPECT_THAT(service.requestLines, SizeIs(2));
    EXPECT_EQ(ShownImage(QStringLiteral("pictures/wheel.png")).size(), QSize(40, 30));
    EXPECT_TRUE(ShownImage(QStringLiteral("gone.png")).isNull());
    EXPECT_THAT(View().toPlainText(), HasText("The new wheel"));
}

TEST_F(MessagePanelTest, AMessageWhosePicturesNeverComeIsNeverShown) {
    service.KeepSilent();
    Show(7, QStringLiteral("<p>Soon</p><img src=\"slow.png\">"));
    ASSERT_TRUE(Eventually([&] { return !service.requestLines.empty(); }));
    RunEventsFor(100ms);
    EXPECT_FALSE(panel->isVisible());
    panel.reset();  // closing it leaves no fetch behind to call it back
    RunEventsFor(20ms);
}

TEST_F(MessagePanelTest, APictureComesFromTheMessageOrTheWebButNeverFromALocalFile) {
    const QString localFile = home.Path() + QStringLiteral("/private.png");
    pellimor::testing::TempHome::Write(localFile, Png({8, 8}));
    const QString drawing =
        QStringLiteral("data:image/svg+xml;base64,") +
        QString::fromLatin1(QByteArray(R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="12">)"
                                       R"(<rect width="24" height="12" fill="gold"/></svg>)")
                                .toBase64());
    struct Case {
        QString source;
        QSize shown;  // 0 by 0: no picture
    };
    const std::vector<Case> cases{
        {QStringLiteral("data:image/png;base64,") + QString::fromLatin1(Png({16, 10}).toBase64()), {16, 10}},
        {drawing, {24, 12}},
        {QUrl::fromLocalFile(localFile).toString(), {0, 0}},
        {QStringLiteral("qrc:/icons/tray-on.svg"), {0, 0}},
        {localFile, {0, 0}},  // a path on the message's web server, which has no such picture
    };
    service.Answer(404, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.left(40).toStdString());
        Show(3, QStringLiteral("<img src=\"%1\">").arg(c.source));
        ASSERT_TRUE(Eventually([&] { return panel->isVisible(); }));
        EXPECT_EQ(ShownImage(c.source).size(), c.shown);
    }
    ASSERT_THAT(service.requestLines, SizeIs(1));
    EXPECT_THAT(service.requestLines[0], HasText(localFile.toUtf8().constData()));
}

// A message of a few bytes may declare a picture of any size: none is decoded past the panel's message area
// at its largest, 600 by 820 points beside a scroll bar, nor drawn larger than that.
TEST_F(MessagePanelTest, APictureIsDecodedAndDrawnNoLargerThanThePanel) {
    const auto drawing = [](int width, int height) {
        const QByteArray svg = QStringLiteral(
                                   "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                                   "<rect width=\"%1\" height=\"%2\" fill=\"gold\"/></svg>")
                                   .arg(width)
                                   .arg(height)
                                   .toLatin1();
        return QStringLiteral("data:image/svg+xml;base64,") + QString::fromLatin1(svg.toBase64());
    };
    const auto picture = [](QSize size) {
        return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(Png(size).toBase64());
    };
    struct Case {
        QString source;
        QString asked;  // the size that the message asks for, if any
        QSize shown;    // in points
    };
    Show(3, QStringLiteral("<p>No picture</p>"));
    const int room = 600 - View().verticalScrollBar()->sizeHint().width();  // a long message scrolls
    const std::vector<Case> cases{
        {drawing(20000, 20000), {}, {room, room}},
        {drawing(300, 100), {}, {300, 100}},
        {picture({3000, 1000}), {}, {room, room / 3}},
        {picture({40, 30}), {}, {40, 30}},
        {picture({40, 30}), QStringLiteral(" width=\"20000\" height=\"10000\""), {40, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.left(60).toStdString() + c.asked.toStdString());
        Show(3, QStringLiteral("<img src=\"%1\"%2>").arg(c.source, c.asked));
        ASSERT_TRUE(Eventually([&] { return panel->isVisible(); }));
        const QImage shown = ShownImage(c.source);
        EXPECT_EQ(shown.deviceIndependentSize().toSize(), c.shown);
        EXPECT_LE(shown.sizeInBytes(), 600 * 820 * 4 * 9)
            << "decoded at no more than three pixels to a point";
        EXPECT_LE(View().document()->size().width(), 600);
        EXPECT_LE(View().document()->size().height(), 820);
        EXPECT_EQ(View().horizontalScrollBar()->maximum(), 0) << "nothing to scroll sideways";
    }
}

// The image reader's own limit holds for every image that the program reads, so the panel leaves it alone.
TEST_F(MessagePanelTest, APictureTooLargeToDecodeIsNotShownAndTheProgramsImageLimitStaysAsItWas) {
    const int programsLimit = QImageReader::allocationLimit();
    const auto picture = [](QSize size) {
        return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(Png(size).toBase64());
    };
    const QString small = picture({40, 30});
    const QString huge = picture({4200, 4200});  // 67 MB at four bytes a pixel
    Show(3, QStringLiteral("<img src=\"%1\"><img src=\"%2\">").arg(small, huge));
    ASSERT_TRUE(Eventually([&] { return panel->isVisible(); }));
    EXPECT_EQ(ShownImage(small).size(), QSize(40, 30));
    EXPECT_TRUE(ShownImage(huge).isNull());
    EXPECT_EQ(QImageReader::allocationLimit(), programsLimit);
}

TEST_F(MessagePanelTest, ALinkOpensInTheUsersBrowserAndTheMessageStays) {
    const QString html = QStringLiteral(
        "<p><a href=\"https://pellimor.invalid/guide\">Guide</a></p>"
        "<p><a href=\"presets.html?set=warm&amp;n=2\">Presets</a></p>"
        "<p><a href=\"mailto:help@pellimor.invalid\">Write</a></p>"
        "<p><a href=\"file:///etc/hosts\">Hosts</a></p>"
        "<p><a href=\"x-lr-open:catalog\">Catalog</a></p>");
    Show(5, html);
    ASSERT_TRUE(panel->isVisible());
    for (const char* link : {"Guide", "Presets", "Write", "Hosts", "Catalog"})
        ClickLink(QString::fromLatin1(link));

    EXPECT_THAT(desktop.openedUrls, ElementsAre("https://pellimor.invalid/guide",
                                                base.toString() + QStringLiteral("presets.html?set=warm&n=2"),
                                                "mailto:help@pellimor.invalid"));
    ASSERT_THAT(shell.alerts, SizeIs(2));
    EXPECT_THAT(shell.alerts[0].message, HasText("could not be opened"));
    EXPECT_EQ(shell.alerts[0].informative, "file:///etc/hosts");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_THAT(View().toPlainText(), HasText("Catalog"));
}

// Lr keeps the keyboard while a message is on screen. Whether the window system honours the request shows
// only on a real desktop; here, that the panel's window makes it.
TEST_F(MessagePanelTest, ThePanelAsksTheWindowSystemNeverToGiveItTheKeyboard) {
    Show(5, QStringLiteral("<p>Hello</p>"), true);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(panel->testAttribute(Qt::WA_ShowWithoutActivating));
    for (QWidget* child : panel->findChildren<QWidget*>())
        EXPECT_EQ(child->focusPolicy(), Qt::NoFocus) << child->metaObject()->className();
}

TEST_F(MessagePanelTest, OnlyAMessageClosedWithItsBoxTickedIsHiddenForGood) {
    struct Case {
        int id;
        bool showCheckBox;
        bool tick;
        bool hidden;
    };
    for (const Case& c : {Case{-1, true, true, true}, Case{12, true, false, false},
                          Case{12, false, false, false}, Case{0, true, true, false}}) {
        SCOPED_TRACE(c.id);
        Show(c.id, QStringLiteral("<p>Hi</p>"), c.showCheckBox);
        auto* box = panel->findChild<QCheckBox*>(QStringLiteral("chkDoNotDisplayAgain"));
        EXPECT_EQ(box != nullptr, c.showCheckBox && c.id != 0);
        if (box && c.tick) box->setChecked(true);
        std::vector<int> hidden;
        QObject::connect(panel.get(), &MessagePanel::HiddenForGood, [&](int id) { hidden.push_back(id); });
        panel->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
        EXPECT_FALSE(panel->isVisible());
        EXPECT_EQ(hidden, c.hidden ? std::vector<int>{c.id} : std::vector<int>{});
    }
}

// The message reads at least as large as the box under it, whatever font size the platform starts from.
TEST_F(MessagePanelTest, TheMessageIsWrittenNoSmallerThanThePanelsOtherTexts) {
    Show(1, QStringLiteral("<p>Hold a key and drag.</p>"), true);
    const QCheckBox& box = *panel->findChild<QCheckBox*>(QStringLiteral("chkDoNotDisplayAgain"));
    QTextCursor text(View().document());
    text.movePosition(QTextCursor::NextCharacter);
    const QFont shown = text.charFormat().font().resolve(View().document()->defaultFont());
    EXPECT_GE(QFontInfo(shown).pixelSize(), QFontInfo(box.font()).pixelSize());
}

}  // namespace
}  // namespace pellimor::app::testing
