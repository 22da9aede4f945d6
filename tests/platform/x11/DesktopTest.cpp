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
    driver().TypeKey(kX);
    ASSERT_TRUE(SpinUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen[0].location, (Point{100, 200}));
    EXPECT_EQ(seen[1].location, (Point{100, 200}));
}

TEST_P(Desktop, TheFrontmostApplicationIsTheClassOfTheActiveWindow) {
    QProcess other;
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
    opener.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\n").arg(opened).toUtf8());
    opener.close();
    opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);

    const bool started = desktop().OpenUrl(QStringLiteral("https://pellimor.invalid/news?id=3"));
    qputenv("PATH", path);
    ASSERT_TRUE(started);
    ASSERT_TRUE(SpinUntil([&] { return QFile::exists(opened) && QFile(opened).size() > 0; }));
    QFile result(opened);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_EQ(result.readAll(), QByteArray("https://pellimor.invalid/news?id=3"));
}

PELLIMOR_ON_BOTH_DESKTOPS(Desktop);

}  // namespace
}  // namespace pellimor::platform::x11::testing
