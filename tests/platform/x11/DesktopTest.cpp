/*
 * Checks what the X11 desktop reports and does: screen size, pointer place, window activation and
 * opening of addresses. A test changes the server's state through driver(), or asks desktop() to
 * act, and then compares what desktop() or the server says. Effects arrive through the event loop,
 * so a result that may lag is polled with SpinUntil. The three fixtures differ in the screen they
 * ask for: the default one, one drawn at two pixels per point, and one wide enough to be divided
 * between two displays.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "X11Fixture.h"
#include "platform/x11/Xlib.h"

namespace pellimor::platform::x11::testing {
namespace {

class Desktop : public OnX11 {};

TEST_P(Desktop, TheMainScreenIsTheVirtualScreenAndThePointerMovesOnIt) {
    EXPECT_EQ(desktop().MainScreenFrame(), (Rect{0, 0, kScreenWidth, kScreenHeight}));
    EXPECT_EQ(desktop().MainDisplayHeight(), kScreenHeight);
    EXPECT_NE(desktop().MainScreenId(), 0U);

    desktop().MoveCursorTo({100, 200});
    EXPECT_EQ(desktop().PointerLocation(), (Point{100, 200}));
    std::vector<KeyEvent> seen;
    const auto tap = desktop().CreateKeyboardTap([&](const KeyEvent& event) {
        seen.push_back(event);
        return Verdict::Pass;
    });
    // Typed after the move, so that both the press and the release must carry the new pointer
    // place.
    driver().TypeKey(kX);
    ASSERT_TRUE(SpinUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen[0].location, (Point{100, 200}));
    EXPECT_EQ(seen[1].location, (Point{100, 200}));
}

// A screen of 2880 by 1800 pixels on which the program draws every point as two pixels.
class ScaledDesktop : public OnX11 {
  protected:
    ScreenSize Screen() const override { return {2880, 1800}; }
    double PixelsPerPoint() const override { return 2; }
};

// With two pixels per point, 2880 by 1800 pixels must be reported as 1440 by 900.
TEST_P(ScaledDesktop, TheScreenThePointerAndTheEventsAreInPoints) {
    EXPECT_EQ(desktop().MainScreenFrame(), (Rect{0, 0, 1440, 900}));
    EXPECT_EQ(desktop().MainDisplayHeight(), 900);

    // Half a point is a whole pixel here: 200.5 points down is pixel 401. Rounding to whole points
    // before scaling would miss it.
    desktop().MoveCursorTo({100, 200.5});
    const auto pixelsOfThePointer = [this] {
        Window root = 0;
        Window child = 0;
        int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
        unsigned int mask = 0;
        XQueryPointer(driver().display(), XDefaultRootWindow(driver().display()), &root, &child, &rootX,
                      &rootY, &windowX, &windowY, &mask);
        return std::pair{rootX, rootY};
    };
    EXPECT_TRUE(SpinUntil([&] { return pixelsOfThePointer() == std::pair{200, 401}; }));
    // The other way round: pixel 1001 across is 500.5 points, and pixel 600 down is 300.
    driver().MoveTo(1001, 600);
    EXPECT_TRUE(SpinUntil([&] {
        return desktop().PointerLocation() == Point{500.5, 300};
    })) << desktop().PointerLocation().x
        << ", " << desktop().PointerLocation().y;

    std::vector<KeyEvent> keys;
    const auto keyTap = desktop().CreateKeyboardTap([&](const KeyEvent& event) {
        keys.push_back(event);
        return Verdict::Pass;
    });
    std::vector<MouseEvent> mouse;
    const auto mouseTap = desktop().CreateMouseTap(TapMode::ListenOnly, [&](const MouseEvent& event) {
        mouse.push_back(event);
        return Verdict::Pass;
    });
    driver().TypeKey(kX);
    // Moved after the key was typed, so the key events keep the old place. Pixels 1200, 1000 are
    // point 600, 500, and counted from the bottom 900 - 500 = 400.
    driver().MoveTo(1200, 1000);
    ASSERT_TRUE(SpinUntil([&] { return keys.size() == 2 && !mouse.empty(); }));
    EXPECT_EQ(keys[0].location, (Point{500.5, 300}));
    EXPECT_EQ(mouse.back().location, (Point{600, 500}));
    EXPECT_EQ(mouse.back().screenLocation, (Point{600, 400})) << "from the bottom, in points too";
}

PELLIMOR_ON_BOTH_DESKTOPS(ScaledDesktop);

// A desktop that divides the screen between two displays, the main one to the right of the other.
class TwoScreens : public OnX11 {
  protected:
    ScreenSize Screen() const override { return {2720, 1024}; }
};

TEST_P(TwoScreens, TheMainScreenIsThePrimaryDisplayAndPlacesCountFromItsCorner) {
    // The second display is marked as the main one. Its corner lies at x 1280, yet its frame must
    // start at 0, 0.
    driver().DivideScreen({{0, 0, 1280, 1024, false}, {1280, 0, 1440, 900, true}});
    const Rect main{0, 0, 1440, 900};
    ASSERT_TRUE(SpinUntil([&] { return desktop().MainScreenFrame() == main; }));
    EXPECT_EQ(desktop().MainDisplayHeight(), 900);

    std::vector<MouseEvent> mouse;
    const auto tap = desktop().CreateMouseTap(TapMode::ListenOnly, [&](const MouseEvent& event) {
        mouse.push_back(event);
        return Verdict::Pass;
    });
    // 20 to the right of the main display's corner, since 1300 - 1280 = 20, and 900 - 10 = 890
    // from its bottom.
    driver().MoveTo(1300, 10);
    ASSERT_TRUE(SpinUntil([&] { return !mouse.empty() && mouse.back().location == Point{20, 10}; }));
    EXPECT_EQ(mouse.back().screenLocation, (Point{20, 890}));
    driver().MoveTo(100, 950);  // on the other display, left of the main one and below its bottom edge
    // 100 - 1280 = -1180: places off the main display go negative instead of being clamped to it.
    ASSERT_TRUE(SpinUntil([&] { return mouse.back().location == Point{-1180, 950}; }));
    desktop().MoveCursorTo({100, 50});
    EXPECT_TRUE(SpinUntil([&] { return desktop().PointerLocation() == Point{100, 50}; }));
}

PELLIMOR_ON_BOTH_DESKTOPS(TwoScreens);

TEST_P(Desktop, TheFrontmostApplicationIsTheClassOfTheActiveWindow) {
    QProcess other;
    // Serves as a second live process whose id the second window can carry.
    other.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(other.waitForStarted());
    const auto ours = QCoreApplication::applicationPid();
    driver().OpenWindow("SecondProbe", other.processId());
    EXPECT_TRUE(
        SpinUntil([&] { return desktop().FrontmostApplicationName() == QStringLiteral("SecondProbe"); }));

    EXPECT_TRUE(desktop().Activate(ours));
    EXPECT_TRUE(
        SpinUntil([&] { return desktop().FrontmostApplicationName() == QStringLiteral("PellimorProbe"); }));
    EXPECT_TRUE(desktop().Activate(other.processId()));
    EXPECT_TRUE(
        SpinUntil([&] { return desktop().FrontmostApplicationName() == QStringLiteral("SecondProbe"); }));
    EXPECT_FALSE(desktop().Activate(other.processId() + 100000));

    // Ended and waited for here, because a QProcess must not be destroyed while its program still
    // runs.
    other.kill();
    other.waitForFinished();
}

TEST_P(Desktop, OpeningAnAddressStartsTheDesktopsOpener) {
    // An opener of the test's own, first on the search path, writes down what it was asked to open.
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString opened = bin.filePath(QStringLiteral("opened"));
    QFile opener(bin.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    // The script prints its first argument without a newline, so the file can be compared exactly
    // with the address.
    opener.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\n").arg(opened).toUtf8());
    // Closed before it is run: the text must be on disk, and Linux refuses to execute a file that
    // is open for writing.
    opener.close();
    opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);

    const bool started = desktop().OpenUrl(QStringLiteral("https://pellimor.invalid/news?id=3"));
    // Restored before the first check on the result, since a failing ASSERT returns at once and
    // would leave the changed path to later tests.
    qputenv("PATH", path);
    ASSERT_TRUE(started);
    // The shell creates the file before printf fills it, so its existence alone does not mean that
    // the address is there.
    ASSERT_TRUE(SpinUntil([&] { return QFile::exists(opened) && QFile(opened).size() > 0; }));
    QFile result(opened);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_EQ(result.readAll(), QByteArray("https://pellimor.invalid/news?id=3"));
}

PELLIMOR_ON_BOTH_DESKTOPS(Desktop);

}  // namespace
}  // namespace pellimor::platform::x11::testing
