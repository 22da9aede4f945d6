#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QRect>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <random>

#include "Desktop.h"
#include "app/ServiceStandIn.h"
#include "support/FileReplacements.h"

namespace pellimor::e2e {
namespace {

const QString kPellimor = QStringLiteral(PELLIMOR_BINARY);
const QString kStandin = QStringLiteral(STANDIN_BINARY);
const QString kLrProcessName = QStringLiteral("Lr Photo Editor Desktop");
// Where the key field of Exposure lies in the main window at its first size, from its top-left corner: the
// third row of the fourth section on the key-binding page, which the window opens on with every section open.
const QPoint kExposureKeyField{367, 607};
// The sidebar's buttons of the key-binding page and of the action-key page, from the same corner.
const QPoint kKeyBindingsPageButton{106, 131};
const QPoint kActionKeysPageButton{100, 201};
// The top of the sidebar, beside the program's name, where a click does nothing but bring the window up.
const QPoint kSidebarTop{130, 40};
// On the action-key page, with the three starting action keys: the button that opens the box for a new
// action key, and in that box the button that opens the choice of actions and the one that saves.
const QPoint kAddActionKey{405, 369};
const QPoint kChooseAction{610, 377};
const QPoint kSaveAction{903, 377};
const QPoint kCancelAction{799, 377};
// The quick menu's first tool, the brush of the new-mask panel, lies here from the window's top-left corner.
const QPoint kQuickMenuBrush{24, 138};
// Its list of local presets: the middle of the first row, from the window's top edge, and from one row to
// the next; and a place in a row right of its buttons, where the row leaves the mouse to the list.
constexpr int kQuickMenuFirstRowY = 191;
constexpr int kQuickMenuRowPitch = 47;
constexpr int kQuickMenuRowEnd = 900;
// The button of a row that takes it away, from the window's left edge.
constexpr int kQuickMenuRemoveX = 847;
// The main window is never smaller; no other window of the program is as large.
constexpr int kMainWindowMinimumWidth = 1020;
constexpr int kMainWindowMinimumHeight = 830;

// A well-formed XML document from its start to its end.
bool IsWhole(const QByteArray& bytes) {
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

// The key-ups among the stand-in's key lines that no key-down of the same key came before.
QStringList ReleasesWithoutTheirPress(const QStringList& keys) {
    // "Ctrl+E" and "E" are one key; a key that is itself "+" ends with it.
    const auto base = [](const QString& name) {
        const qsizetype plus = name.lastIndexOf(u'+', -2);
        return plus < 0 ? name : name.mid(plus + 1);
    };
    QStringList unpaired;
    QSet<QString> down;
    for (const QString& line : keys) {
        const QString key = base(line.section(u' ', 1));
        if (line.startsWith(QLatin1String("key-down "))) down.insert(key);
        if (line.startsWith(QLatin1String("key-up ")) && !down.remove(key)) unpaired << line;
    }
    return unpaired;
}

const QByteArray kJBoundToExposure =
    "<?xml version=\"1.0\"?><Pellimor><TrovelKey><LrParam>Exposure</LrParam><BoundKey>J</BoundKey>"
    "<DeltaChange>0.10</DeltaChange><DeltaChangeShift>0.01</DeltaChangeShift></TrovelKey></Pellimor>";

void EnsureApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "e2e";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

// The real program and the stand-in for Lr on a desktop of their own, with real keys and mouse.
class EndToEnd : public ::testing::Test {
  protected:
    // On a screen of the given size in pixels, on which the programs draw each point as that many pixels.
    explicit EndToEnd(platform::x11::testing::ScreenSize screen = {}, double pixelsPerPoint = 1)
        : desktop(screen, pixelsPerPoint) {}

    void SetUp() override {
        EnsureApplication();
        ASSERT_TRUE(desktop.Ready()) << "no X server could be started";
    }
    void StartLr() {
        lr = &desktop.Start(kStandin,
                            {QStringLiteral("--trace"), trace.Path(), QStringLiteral("--stdin-control")},
                            kLrProcessName);
        ASSERT_TRUE(trace.WaitFor(QStringLiteral("listening replies 55544")));
    }
    // Its standard output and error go to the test, or to the descriptor when one is given.
    void StartPellimor(int output = -1) { pellimor = &desktop.Start(kPellimor, {}, {}, output); }
    void FocusLr() {
        const QString window =
            desktop.Run("xdotool", {"search", "--sync", "--onlyvisible", "--class", "Lr Editor Desktop"})
                .split('\n')
                .first();
        desktop.Keys({"windowactivate", "--sync", window});
    }
    void StartBoth(int output = -1) {
        StartLr();
        StartPellimor(output);
        ASSERT_TRUE(trace.WaitFor(QStringLiteral("connected replies"), 15s));
        FocusLr();
        WaitFor([] { return false; }, 800ms);  // the focus cache looks again after 650 ms
    }
    QString DataFolder() const {
        return desktop.Home() + QStringLiteral("/Library/Application Support/PellimorApp");
    }
    QString FileOf(const char* name) const { return DataFolder() + u'/' + QLatin1String(name); }
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void Write(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QByteArray ReadCommandsFile() const { return Read(FileOf("DravikKey.xml")); }
    // The value of a setting as the settings file holds it now; empty when it holds none.
    QString StoredSetting(const char* key) const {
        QXmlStreamReader reader(Read(FileOf("UserSettings.xml")));
        QString lastKey;
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement) continue;
            if (reader.name() == QLatin1String("Key")) lastKey = reader.readElementText();
            if (reader.name() == QLatin1String("Value") && lastKey == QLatin1String(key))
                return reader.readElementText();
        }
        return {};
    }
    QString NameOf(const QString& window) const {
        return desktop.Run("xdotool", {"getwindowname", window}).trimmed();
    }
    // The program's alerts: its visible windows with its name, but for the main window, which a desktop
    // without a system tray shows from the start.
    QStringList Alerts() const {
        QStringList alerts;
        for (const QString& window : VisibleWindowsOfPellimor()) {
            if (NameOf(window) == QLatin1String("Pellimor") && !IsMainWindow(window)) alerts << window;
        }
        return alerts;
    }
    // Waits for each alert in turn and closes it with Return; how many came.
    int DismissAlerts(std::chrono::milliseconds quietFor) {
        QSet<QString> seen;
        while (WaitFor([&] { return !Alerts().isEmpty(); }, quietFor)) {
            const QString alert = Alerts().first();
            seen.insert(alert);
            desktop.Keys({"windowactivate", "--sync", alert});
            // The press to the alert, which closes at it; the release to whatever has the focus then, through
            // the server: sent to the closed alert, it would never reach the server, which would go on
            // repeating the key.
            desktop.Keys({"keydown", "--window", alert, "Return"});
            desktop.Keys({"keyup", "Return"});
            WaitFor([&] { return !Alerts().contains(alert); }, 3s);
        }
        return static_cast<int>(seen.size());
    }
    QStringList VisibleWindowsOfPellimor() const {
        return desktop
            .Run("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pellimor->processId())})
            .split('\n', Qt::SkipEmptyParts);
    }
    struct Geometry {
        int x = 0, y = 0, width = 0, height = 0;
    };
    bool IsMainWindow(const QString& window) const {
        const Geometry geometry = GeometryOf(window);
        return geometry.width >= kMainWindowMinimumWidth && geometry.height >= kMainWindowMinimumHeight;
    }
    Geometry GeometryOf(const QString& window) const {
        const QString shell = desktop.Run("xdotool", {"getwindowgeometry", "--shell", window});
        const auto value = [&](const char* name) {
            for (const QString& line : shell.split('\n')) {
                if (line.startsWith(QLatin1String(name) + '=')) return line.section('=', 1).toInt();
            }
            return 0;
        };
        return {value("X"), value("Y"), value("WIDTH"), value("HEIGHT")};
    }
    // The visible window of the program whose frame is the one looked for, once it shows; empty when it does
    // not come in time.
    QString WaitForWindow(const std::function<bool(const QString& window)>& which,
                          std::chrono::milliseconds timeout = 3s) const {
        QString found;
        WaitFor(
            [&] {
                for (const QString& window : VisibleWindowsOfPellimor()) {
                    if (which(window)) found = window;
                }
                return !found.isEmpty();
            },
            timeout);
        return found;
    }
    void WriteTheFilesOfAUserWithJBoundToExposure() {
        Write(FileOf("DravikKey.xml"), kJBoundToExposure);
        Write(
            FileOf("ActionKey.xml"),
            "<?xml version=\"1.0\"?><Pellimor><ActionKey><BoundKey>D5</BoundKey><ModifierKey>1</ModifierKey>"
            "<Kind>30</Kind><LrFunction><Name>Auto</Name><Command>auto</Command><Local>false</Local>"
            "</LrFunction></ActionKey></Pellimor>");
        Write(FileOf("UserSettings.xml"),
              "<?xml version=\"1.0\"?><Pellimor><SettingEntry><Key>HUDStyle</Key><Value>2</Value>"
              "</SettingEntry></Pellimor>");
    }
    // Even for the superuser, an immutable folder takes no new file, and so no file can replace another.
    // False where the file system cannot make it so; the folder takes files again when the test ends.
    bool MakeDataFolderTakeNoFiles() {
        QDir().mkpath(DataFolder());
        folderLocked_ = ChangeAttributes("+i");
        return folderLocked_;
    }
    void TearDown() override {
        if (folderLocked_) ChangeAttributes("-i");
    }
    bool ChangeAttributes(const char* change) const {
        return QProcess::execute(QStringLiteral("chattr"), {QLatin1String(change), DataFolder()}) == 0;
    }
    // Tests of a window by its size and by its title, for WaitForWindow.
    std::function<bool(const QString&)> Sized(const std::function<bool(const Geometry&)>& size) const {
        return [this, size](const QString& window) { return size(GeometryOf(window)); };
    }
    std::function<bool(const QString&)> Named(const char* name) const {
        return [this, name](const QString& window) { return NameOf(window) == QLatin1String(name); };
    }
    // The main window once it is on screen; empty when it does not come.
    QString MainWindow(std::chrono::milliseconds within = 5s) const {
        return WaitForWindow([this](const QString& window) { return IsMainWindow(window); }, within);
    }
    // Lr asks for the main window, which comes in front of the others.
    QString RevealMainWindow() {
        lr->write("reveal\n");
        const QString window = MainWindow();
        WaitFor([] { return false; }, 500ms);  // laid out and drawn
        // A click on the sidebar's top raises it over the welcome message in any case.
        if (!window.isEmpty()) ClickIn(window, kSidebarTop);
        return window;
    }
    // Holds the first colour key and turns the mouse wheel with the pointer over the colour wheel's second
    // section clockwise from twelve, the orange band; the colour wheel's frame, none when it did not show.
    std::optional<Geometry> TurnTheWheelOverItsOrangeBand() {
        desktop.Keys({"keydown", "4"});
        const bool shown = trace.WaitFor(QStringLiteral("command show: WheelHue"));
        // The wheel is the square window that Pellimor shows now.
        const QString window = WaitForWindow(
            Sized([](const Geometry& frame) { return frame.width == frame.height && frame.width > 100; }));
        const Geometry wheel = GeometryOf(window);
        const bool found = shown && !window.isEmpty();
        if (found) {
            const int side = wheel.width;
            desktop.Keys({"mousemove", QString::number(wheel.x + side / 2 + side / 3),
                          QString::number(wheel.y + side / 2 - side / 6)});
            WaitFor([] { return false; }, 200ms);
            desktop.Keys({"click", "4"});
        }
        desktop.Keys({"keyup", "4"});
        return found ? std::optional(wheel) : std::nullopt;
    }
    // Holds E until the value HUD has faded in; the HUD's window, empty when it did not show.
    QString HoldEUntilTheHUDShows() {
        desktop.Keys({"keydown", "e"});
        if (!trace.WaitFor(QStringLiteral("command begin-editing: Exposure"))) return {};
        const QString hud = WaitForWindow(
            Sized([](const Geometry& frame) { return frame.width == 250 && frame.height == 60; }));
        WaitFor([] { return false; }, 300ms);  // faded in
        return hud;
    }
    // Presses the left button in the middle of the HUD and drags 60 points left and 40 up; the button stays
    // down.
    void PressOnTheHUDAndDrag(const Geometry& hud) const {
        desktop.Keys({"mousemove", QString::number(hud.x + 125), QString::number(hud.y + 30)});
        WaitFor([] { return false; }, 100ms);
        desktop.Keys({"mousedown", "1"});
        for (int step = 1; step <= 4; ++step) {
            desktop.Keys({"mousemove", QString::number(hud.x + 125 - 15 * step),
                          QString::number(hud.y + 30 - 10 * step)});
            WaitFor([] { return false; }, 50ms);
        }
    }
    // Holds E past a tap and drags with the button down, away from every overlay: whether Exposure stepped.
    bool AHoldsDragSteps() {
        const auto steps = [&] {
            return trace.Starting(QStringLiteral("command adjust-param: Exposure\t")).size();
        };
        const auto stepsBefore = steps();
        const int holdsBefore = trace.Count(QStringLiteral("command begin-editing: Exposure"));
        desktop.Keys({"keydown", "e"});
        const bool held = WaitFor(
            [&] { return trace.Count(QStringLiteral("command begin-editing: Exposure")) > holdsBefore; });
        WaitFor([] { return false; }, 300ms);
        desktop.Keys({"mousemove", "200", "300", "mousedown", "1"});
        for (int step = 1; step <= 5; ++step) {
            desktop.Keys({"mousemove", QString::number(200 + 20 * step), "300"});
            WaitFor([] { return false; }, 50ms);
        }
        desktop.Keys({"mouseup", "1"});
        desktop.Keys({"keyup", "e"});
        return held && WaitFor([&] { return steps() > stepsBefore; }, 3s);
    }
    void ClickIn(const QString& window, QPoint at) const {
        desktop.Keys({"mousemove", "--window", window, QString::number(at.x()), QString::number(at.y()),
                      "click", "1"});
        WaitFor([] { return false; }, 300ms);
    }
    bool PellimorEnds(std::chrono::milliseconds within) {
        return WaitFor([&] { return pellimor->state() == QProcess::NotRunning; }, within);
    }

    XDesktop desktop;
    Trace trace{desktop.Home() + QStringLiteral("/standin.trace")};
    QProcess* lr = nullptr;
    QProcess* pellimor = nullptr;

  private:
    bool folderLocked_ = false;
};

TEST_F(EndToEnd, WithThePluginListeningAtLaunchTheReadyLineIsSent) {
    StartBoth();
    EXPECT_TRUE(trace.WaitFor(QStringLiteral("command companion-ready")));
}

TEST_F(EndToEnd, HoldingAKeyAndScrollingChangesTheValue) {
    StartBoth();
    const qsizetype shownBefore = VisibleWindowsOfPellimor().size();
    desktop.Keys({"keydown", "e"});
    ASSERT_TRUE(trace.WaitFor(QStringLiteral("command begin-editing: Exposure")));
    // The window that Pellimor shows now is the value HUD.
    EXPECT_TRUE(WaitFor([&] { return VisibleWindowsOfPellimor().size() > shownBefore; }, 3s));
    desktop.Keys({"click", "4", "click", "4"});
    desktop.Keys({"keyup", "e"});
    EXPECT_TRUE(trace.WaitFor(QStringLiteral("command end-editing-main")));
    EXPECT_FALSE(trace.Starting(QStringLiteral("command adjust-param: Exposure\t")).isEmpty());
    EXPECT_FALSE(trace.Starting(QStringLiteral("value Exposure ")).isEmpty());
    EXPECT_EQ(trace.Count(QStringLiteral("key-down E")), 0);  // the held key never reached Lr
}

TEST_F(EndToEnd, ATapAndAnUnboundKeyReachLrOnce) {
    StartBoth();
    desktop.Keys({"key", "e", "key", "j"});
    ASSERT_TRUE(trace.WaitFor(QStringLiteral("key-down J")));
    WaitFor([] { return false; }, 300ms);
    EXPECT_EQ(trace.Count(QStringLiteral("key-down E")), 1);
    EXPECT_EQ(trace.Count(QStringLiteral("key-down J")), 1);
}

TEST_F(EndToEnd, ShiftPressedAsAKeyDuringAHoldStepsTheWheelByTheSecondStep) {
    StartBoth();
    desktop.Keys({"keydown", "e"});
    ASSERT_TRUE(trace.WaitFor(QStringLiteral("command begin-editing: Exposure")));
    WaitFor([] { return false; }, 300ms);  // held past a tap
    desktop.Keys({"keydown", "shift"});
    desktop.Keys({"click", "4"});
    desktop.Keys({"keyup", "shift"});
    desktop.Keys({"keyup", "e"});
    ASSERT_TRUE(trace.WaitFor(QStringLiteral("command end-editing-main")));
    EXPECT_TRUE(trace.WaitFor(QStringLiteral("command adjust-param: Exposure\t0.01"), 2s))
        << trace.Lines().join('\n').toStdString();
}

TEST_F(EndToEnd, AShortHoldCutByAnotherKeyReachesLrWholeAfterItAndTheNextPressIsHeldAgain) {
    StartBoth();
    desktop.Keys({"keydown", "e", "keydown", "j", "keyup", "j", "keyup", "e"});
    ASSERT_TRUE(trace.WaitFor(QStringLiteral("key-up J"), 3s));
    WaitFor([] { return false; }, 300ms);
    const QStringList keys = trace.Starting(QStringLiteral("key-"));
    EXPECT_EQ(keys.count(QStringLiteral("key-down E")), 1);
    const auto pressOfE = keys.indexOf(QStringLiteral("key-down E"));
    EXPECT_GT(pressOfE, keys.indexOf(QStringLiteral("key-down J"))) << keys.join('\n').toStdString();
    EXPECT_TRUE(keys.mid(pressOfE).contains(QStringLiteral("key-up E"))) << keys.join('\n').toStdString();

    // Nothing is left waiting for the replay: E, pressed again soon after, is held and not let through.
    const int holdsBefore = trace.Count(QStringLiteral("command begin-editing: Exposure"));
    const int pressesBefore = trace.Count(QStringLiteral("key-down E"));
    desktop.Keys({"keydown", "e"});
    EXPECT_TRUE(WaitFor(
        [&] { return trace.Count(QStringLiteral("command begin-editing: Exposure")) > holdsBefore; }, 3s));
    WaitFor([] { return false; }, 300ms);  // held past a tap
    desktop.Keys({"keyup", "e"});
    WaitFor([] { return false; }, 300ms);
    EXPECT_EQ(trace.Count(QStringLiteral("key-down E")), pressesBefore)
        << trace.Lines().join('\n').toStdString();
}

// E tapped and cut short by a chord rolled after it: Lr gets the chord as typed, then E without the chord's
// modifier, and the modifier is still held for the rest of the chord and let go with the user's key.
TEST_F(EndToEnd, ATapCutShortByARolledChordReachesLrWithoutTheChordsModifier) {
    StartBoth();
    struct Case {
        const char* xdotoolName;
        const char* heldAs;  // as Lr names it in front of a key
    };
    for (const Case& modifier : {Case{"ctrl", "Ctrl"}, Case{"alt", "Alt"}, Case{"shift", "Shift"}}) {
        SCOPED_TRACE(modifier.heldAs);
        const qsizetype before = trace.Starting(QStringLiteral("key-")).size();
        const QString held = QLatin1String(modifier.heldAs) + u'+';
        desktop.Keys({"keydown", "e", "keydown", modifier.xdotoolName, "keydown", "j", "keyup", "e", "keyup",
                      "j", "keyup", modifier.xdotoolName});
        ASSERT_TRUE(WaitFor([&] { return trace.Starting(QStringLiteral("key-")).size() > before + 3; }, 3s));
        desktop.Keys({"key", "k"});
        ASSERT_TRUE(trace.WaitFor(QStringLiteral("key-up K"), 3s)) << trace.Lines().join('\n').toStdString();
        WaitFor([] { return false; }, 200ms);

        const QStringList keys = trace.Starting(QStringLiteral("key-")).mid(before);
        const std::string told = keys.join('\n').toStdString();
        EXPECT_EQ(keys.count(QStringLiteral("key-down E")), 1) << told;
        EXPECT_EQ(keys.count(QStringLiteral("key-up E")), 1) << told;
        EXPECT_FALSE(keys.contains(QStringLiteral("key-down ") + held + u'E')) << told;
        EXPECT_GT(keys.indexOf(QStringLiteral("key-down E")),
                  keys.indexOf(QStringLiteral("key-down ") + held + u'J'))
            << told;
        EXPECT_TRUE(keys.contains(QStringLiteral("key-up ") + held + u'J')) << told;
        // Nothing stays held: the next key comes plain.
        EXPECT_TRUE(keys.contains(QStringLiteral("key-down K"))) << told;
    }
}

// A chord rolled over a tap on the user's own keyboard, which is not XTest's: Lr gets the chord as typed and
// then the tap without the chord's Ctrl, which stays the user's, down for the next key until they let it go;
// and XTest's keyboard is left holding nothing, so that a modifier typed through it afterwards still counts.
// A tap typed with a held Ctrl goes as typed, with no release and press of Ctrl around it.
TEST_F(EndToEnd, ATapCutShortByAChordRolledOnTheUsersKeyboardLeavesTheModifiersAsTheUserHoldsThem) {
    StartBoth();
    ASSERT_TRUE(desktop.KeysFromAnotherKeyboard(
        {"keydown", "e", "keydown", "Control_L", "keydown", "j", "keyup", "e", "keyup", "j"}));
    ASSERT_TRUE(trace.WaitFor(QStringLiteral("key-up E"), 3s)) << trace.Lines().join('\n').toStdString();
    ASSERT_TRUE(desktop.KeysFromAnotherKeyboard({"keydown", "k", "keyup", "k", "keyup", "Control_L"}));
    ASSERT_TRUE(trace.WaitFor(QStringLiteral("key-up Ctrl+K"), 3s)) << trace.Lines().join('\n').toStdString();
    WaitFor([] { return false; }, 300ms);
    const QStringList keys = trace.Starting(QStringLiteral("key-"));
    const std::string told = keys.join('\n').toStdString();
    EXPECT_EQ(keys.count(QStringLiteral("key-down E")), 1) << told;
    EXPECT_EQ(keys.count(QStringLiteral("key-up E")), 1) << told;
    EXPECT_FALSE(keys.contains(QStringLiteral("key-down Ctrl+E"))) << told;
    EXPECT_GT(keys.indexOf(QStringLiteral("key-down E")), keys.indexOf(QStringLiteral("key-down Ctrl+J")))
        << told;
    EXPECT_GT(keys.indexOf(QStringLiteral("key-down Ctrl+K")), keys.indexOf(QStringLiteral("key-up E")))
        << told;
    EXPECT_EQ(ReleasesWithoutTheirPress(keys).join(", ").toStdString(), "") << told;
    EXPECT_EQ(keys.last(), QStringLiteral("key-up Control")) << told;

    desktop.Keys({"key", "ctrl+x", "key", "k"});
    ASSERT_TRUE(trace.WaitFor(QStringLiteral("key-up K"), 3s)) << trace.Lines().join('\n').toStdString();
    WaitFor([] { return false; }, 200ms);
    const QStringList after = trace.Starting(QStringLiteral("key-")).mid(keys.size());
    EXPECT_TRUE(after.contains(QStringLiteral("key-down Ctrl+X"))) << after.join('\n').toStdString();
    EXPECT_TRUE(after.contains(QStringLiteral("key-down K"))) << after.join('\n').toStdString();

    const qsizetype before = trace.Starting(QStringLiteral("key-")).size();
    ASSERT_TRUE(desktop.KeysFromAnotherKeyboard({"keydown", "Control_L", "keydown", "x", "keyup", "x",
                                                 "keyup", "Control_L", "keydown", "k", "keyup", "k"}));
    ASSERT_TRUE(WaitFor(
        [&] {
            return trace.Starting(QStringLiteral("key-")).mid(before).contains(QStringLiteral("key-up K"));
        },
        3s))
        << trace.Lines().join('\n').toStdString();
    WaitFor([] { return false; }, 200ms);
    const QStringList held = trace.Starting(QStringLiteral("key-")).mid(before);
    EXPECT_EQ(held.join(", ").toStdString(),
              "key-down Control, key-down Ctrl+X, key-up Ctrl+X, key-up Control, key-down K, key-up K");
}

// A held key's press never reached Lr, and neither does its release, however its hold ends: by Escape, by
// another key that cuts it short, or after the shortcut that a key pressed during the action key sends; nor
// does the release of a key pressed during the action key, which fires the key's action or nothing.
TEST_F(EndToEnd, LrGetsNoReleaseOfAKeyWhosePressItNeverGot) {
    StartBoth();
    struct Case {
        const char* ending;
        QStringList keys;      // xdotool's, in order
        const char* lastLine;  // what Lr gets last
    };
    const std::vector<Case> cases{
        {"Escape", {"keydown", "e", "sleep", "0.3", "key", "Escape", "keyup", "e"}, "key-up Esc"},
        {"a key that cuts it short",
         {"keydown", "e", "keydown", "j", "keyup", "j", "keyup", "e"},
         "key-up E"},
        {"a shortcut", {"keydown", "space", "sleep", "0.3", "key", "1", "keyup", "space"}, "key-up C"},
        {"a key with no action during the action key",
         {"keydown", "space", "sleep", "0.3", "key", "k", "keyup", "space", "key", "j"},
         "key-up J"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        const qsizetype before = trace.Starting(QStringLiteral("key-")).size();
        desktop.Keys(c.keys);
        const auto keys = [&] { return trace.Starting(QStringLiteral("key-")).mid(before); };
        ASSERT_TRUE(WaitFor([&] { return keys().contains(QLatin1String(c.lastLine)); }, 3s))
            << trace.Lines().join('\n').toStdString();
        WaitFor([] { return false; }, 300ms);
        EXPECT_EQ(ReleasesWithoutTheirPress(keys()).join(", ").toStdString(), "")
            << keys().join('\n').toStdString();
    }
}

TEST_F(EndToEnd, AColourKeyChangesTheBandUnderThePointer) {
    StartBoth();
    ASSERT_TRUE(TurnTheWheelOverItsOrangeBand());
    EXPECT_TRUE(trace.WaitFor(QStringLiteral("command adjust-hsl-band: WheelHue\tHueAdjustmentOrange\t5")))
        << trace.Lines().join('\n').toStdString();
}

TEST_F(EndToEnd, OverTheColourWheelsCentreAnArrowStepsNoBand) {
    StartBoth();
    desktop.Keys({"keydown", "4"});
    ASSERT_TRUE(trace.WaitFor(QStringLiteral("command show: WheelHue")));
    const QString window = WaitForWindow(
        Sized([](const Geometry& frame) { return frame.width == frame.height && frame.width > 100; }));
    ASSERT_FALSE(window.isEmpty()) << "no colour wheel on screen";
    WaitFor([] { return false; }, 300ms);  // faded in
    const Geometry wheel = GeometryOf(window);
    const int side = wheel.width;
    const auto pointTo = [&](int x, int y) {
        desktop.Keys({"mousemove", QString::number(wheel.x + x), QString::number(wheel.y + y)});
        WaitFor([] { return false; }, 200ms);
    };
    const auto bandSteps = [&] { return trace.Starting(QStringLiteral("command adjust-hsl-band: ")).size(); };
    pointTo(side / 2 + side / 3, side / 2 - side / 6);  // the orange band
    pointTo(side / 2, side / 2);
    desktop.Keys({"key", "Right"});
    WaitFor([] { return false; }, 500ms);
    EXPECT_EQ(bandSteps(), 0) << trace.Lines().join('\n').toStdString();

    pointTo(side / 2 + side / 3, side / 2 - side / 6);
    desktop.Keys({"key", "Right"});
    EXPECT_TRUE(
        trace.WaitFor(QStringLiteral("command adjust-hsl-band: WheelHue\tHueAdjustmentOrange\t5"), 3s))
        << trace.Lines().join('\n').toStdString();
    desktop.Keys({"keyup", "4"});
}

TEST_F(EndToEnd, AClickDuringAColourHoldIsTheHoldsAndTheNextOneReachesLr) {
    StartBoth();
    const QString lrWindow =
        desktop.Run("xdotool", {"search", "--onlyvisible", "--class", "Lr Editor Desktop"})
            .split('\n')
            .first();
    const Geometry lrFrame = GeometryOf(lrWindow);
    desktop.Keys({"keydown", "4"});
    ASSERT_TRUE(trace.WaitFor(QStringLiteral("command show: WheelHue")));
    WaitFor([] { return false; }, 300ms);  // the wheel fades in
    // A corner of Lr's window that no window of the program covers (the main window is open where the
    // desktop has no tray).
    const auto onProgramsWindow = [&](QPoint at) {
        for (const QString& window : VisibleWindowsOfPellimor()) {
            const Geometry frame = GeometryOf(window);
            if (QRect(frame.x, frame.y, frame.width, frame.height).contains(at)) return true;
        }
        return false;
    };
    const QRect inside =
        QRect(lrFrame.x, lrFrame.y, lrFrame.width, lrFrame.height).adjusted(40, 40, -40, -40);
    std::optional<QPoint> free;
    for (const QPoint corner :
         {inside.bottomLeft(), inside.bottomRight(), inside.topRight(), inside.topLeft()}) {
        if (!free && !onProgramsWindow(corner)) free = corner;
    }
    ASSERT_TRUE(free) << "every corner of Lr's window lies under the program's own windows";
    desktop.Keys({"mousemove", QString::number(free->x()), QString::number(free->y()), "click", "1"});
    WaitFor([] { return false; }, 300ms);
    desktop.Keys({"keyup", "4"});
    WaitFor([] { return false; }, 300ms);
    EXPECT_EQ(trace.Count(QStringLiteral("mouse-down Left")), 0);
    desktop.Keys({"click", "1"});
    EXPECT_TRUE(trace.WaitFor(QStringLiteral("mouse-down Left"), 3s));
}

TEST_F(EndToEnd, AKeyBoundInTheWindowIsHeldAndScrolledInLr) {
    StartBoth();
    const QString window = RevealMainWindow();
    ASSERT_FALSE(window.isEmpty()) << "the main window did not come";
    ClickIn(window, kExposureKeyField);
    desktop.Keys({"key", "j"});
    WaitFor([] { return false; }, 300ms);

    FocusLr();
    WaitFor([] { return false; }, 800ms);  // the focus cache looks again after 650 ms
    desktop.Keys({"keydown", "j"});
    ASSERT_TRUE(trace.WaitFor(QStringLiteral("command begin-editing: Exposure"), 3s))
        << "J was not bound to Exposure:\n"
        << ReadCommandsFile().toStdString();
    WaitFor([] { return false; }, 300ms);  // held past a tap
    desktop.Keys({"click", "4", "click", "4"});
    desktop.Keys({"keyup", "j"});
    EXPECT_TRUE(trace.WaitFor(QStringLiteral("command end-editing-main")));
    EXPECT_FALSE(trace.Starting(QStringLiteral("command adjust-param: Exposure\t")).isEmpty());
    EXPECT_EQ(trace.Count(QStringLiteral("key-down J")), 0)  // the held key never reached Lr
        << trace.Lines().join(QLatin1Char('\n')).toStdString();
}

TEST_F(EndToEnd, AHUDThatHidesDuringItsDragKeepsItsPlaceAndTheNextHoldDragsAgain) {
    StartBoth();
    const QString hud = HoldEUntilTheHUDShows();
    ASSERT_FALSE(hud.isEmpty()) << "no value HUD on screen";
    const Geometry before = GeometryOf(hud);
    PressOnTheHUDAndDrag(before);
    // The key goes up first: the HUD fades out and hides with the button still down.
    desktop.Keys({"keyup", "e"});
    ASSERT_TRUE(WaitFor([&] { return !VisibleWindowsOfPellimor().contains(hud); }, 3s));
    desktop.Keys({"mouseup", "1"});
    // Where the drag left it is stored, as a release there would have stored it: 60 left and 40 up.
    const int screenHeight = 800;
    const QString stored =
        QStringLiteral("{X=%1,Y=%2}").arg(before.x - 60).arg(screenHeight - before.y - before.height + 40);
    EXPECT_TRUE(WaitFor([&] { return StoredSetting("HUDPosition") == stored; }, 2s))
        << StoredSetting("HUDPosition").toStdString() << " in place of " << stored.toStdString();

    EXPECT_TRUE(AHoldsDragSteps()) << trace.Lines().join('\n').toStdString();
}

TEST_F(EndToEnd, OnlyTheLeftButtonOnTheHUDSendsTheMainWindowAway) {
    StartBoth();
    const QString window = RevealMainWindow();
    ASSERT_FALSE(window.isEmpty()) << "the main window did not come";
    FocusLr();
    WaitFor([] { return false; }, 800ms);  // the focus cache looks again after 650 ms
    desktop.Keys({"keydown", "e"});
    Geometry hud;
    ASSERT_TRUE(WaitFor(
        [&] {
            for (const QString& id : VisibleWindowsOfPellimor()) {
                const Geometry geometry = GeometryOf(id);
                if (geometry.width == 250 && geometry.height == 60) hud = geometry;
            }
            return hud.width > 0;
        },
        3s))
        << "no HUD on screen";
    desktop.Keys({"mousemove", QString::number(hud.x + 125), QString::number(hud.y + 30)});
    WaitFor([] { return false; }, 300ms);
    const auto mainWindowShown = [&] { return VisibleWindowsOfPellimor().contains(window); };
    for (const char* button : {"3", "2"}) {
        desktop.Keys({"click", button});
        WaitFor([] { return false; }, 300ms);
        EXPECT_TRUE(mainWindowShown()) << "button " << button;
    }
    desktop.Keys({"click", "1"});
    EXPECT_TRUE(WaitFor([&] { return !mainWindowShown(); }, 2s)) << "the left button sends it away";
    desktop.Keys({"keyup", "e"});
}

// The rows of one kind in a file of the program, each as its fields that hold text.
std::vector<QMap<QString, QString>> RowsOf(const QByteArray& file, const QString& row) {
    std::vector<QMap<QString, QString>> rows;
    QXmlStreamReader reader(file);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) continue;
        if (reader.name() == row) {
            rows.emplace_back();
        } else if (!rows.empty()) {
            rows.back()[reader.name().toString()] =
                reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        }
    }
    return rows;
}

TEST_F(EndToEnd, ShiftHeldInTheWindowsKeyFieldBindsThePlainKeyAndOptionHeldMakesATrigger) {
    StartBoth();
    const QString window = RevealMainWindow();
    ASSERT_FALSE(window.isEmpty()) << "the main window did not come";
    ClickIn(window, kExposureKeyField);
    desktop.Keys({"keydown", "shift", "key", "k", "keyup", "shift"});
    WaitFor([] { return false; }, 300ms);

    ClickIn(window, kActionKeysPageButton);
    ClickIn(window, kAddActionKey);                                // the box's key field takes the focus
    desktop.Keys({"keydown", "alt", "key", "f", "keyup", "alt"});  // Option is Alt on X11
    ClickIn(window, kChooseAction);
    desktop.Keys({"key", "Down", "Down", "Down", "Right", "Return"});  // the first of Lr's functions
    WaitFor([] { return false; }, 300ms);
    ClickIn(window, kSaveAction);
    EXPECT_EQ(DismissAlerts(1s), 0);

    QString exposureKey;
    for (const auto& record : RowsOf(ReadCommandsFile(), QStringLiteral("TrovelKey"))) {
        if (record.value(QStringLiteral("LrParam")) == QLatin1String("Exposure"))
            exposureKey = record.value(QStringLiteral("BoundKey"));
    }
    EXPECT_EQ(exposureKey, QStringLiteral("K"));
    const auto actions = RowsOf(Read(FileOf("ActionKey.xml")), QStringLiteral("ActionKey"));
    const auto optionF =
        std::find_if(actions.begin(), actions.end(), [](const QMap<QString, QString>& action) {
            return action.value(QStringLiteral("BoundKey")) == QLatin1String("F");
        });
    ASSERT_NE(optionF, actions.end()) << Read(FileOf("ActionKey.xml")).toStdString();
    EXPECT_EQ(optionF->value(QStringLiteral("ModifierKey")), QStringLiteral("2"));  // Option
    EXPECT_EQ(optionF->value(QStringLiteral("Kind")), QStringLiteral("30"));        // one of Lr's functions
}

TEST_F(EndToEnd, WithoutASystemTrayTheWindowShowsAtStartAndClosingItQuits) {
    StartLr();
    StartPellimor();
    const QString window = MainWindow();
    ASSERT_FALSE(window.isEmpty()) << "no main window at start";
    desktop.Keys({"windowactivate", "--sync", window});
    desktop.Keys({"key", "alt+F4"});  // the window manager's close
    EXPECT_TRUE(PellimorEnds(5s));
    EXPECT_EQ(pellimor->exitCode(), 0);
}

TEST_F(EndToEnd, TheQuickMenuComesBackWhereTheUserLeftItAfterAResizeByItsCorner) {
    // The menu stays on screen, and no welcome message comes first.
    Write(
        FileOf("UserSettings.xml"),
        "<?xml version=\"1.0\"?><Pellimor><SettingEntry><Key>chkAutoHideTrovelMenu</Key><Value>False</Value>"
        "</SettingEntry><SettingEntry><Key>HiddenMessageIds</Key><Value>\t-1</Value></SettingEntry></"
        "Pellimor>");
    const auto quickMenu = [&] {
        QString menu;
        WaitFor(
            [&] {
                for (const QString& id : VisibleWindowsOfPellimor()) {
                    if (NameOf(id) == QLatin1String("Quick menu")) menu = id;
                }
                return !menu.isEmpty();
            },
            5s);
        return menu;
    };
    StartPellimor();
    const QString menu = quickMenu();
    ASSERT_FALSE(menu.isEmpty()) << "the quick menu did not come";
    WaitFor([] { return false; }, 1s);  // faded in, and what the start stored is written
    // Placed where it stays: on a slow machine the window manager may still be moving it.
    Geometry before = GeometryOf(menu);
    WaitFor(
        [&] {
            WaitFor([] { return false; }, 250ms);
            const Geometry now = GeometryOf(menu);
            const bool still = now.x == before.x && now.y == before.y && now.width == before.width &&
                               now.height == before.height;
            before = now;
            return still;
        },
        3s);
    pellimor::testing::FileReplacements writes(FileOf("UserSettings.xml"));

    // The size grip in the bottom-right corner, dragged down and to the right as a user does.
    QPoint pointer(before.x + before.width - 16, before.y + before.height - 6);
    desktop.Keys({"mousemove", QString::number(pointer.x()), QString::number(pointer.y()), "mousedown", "1"});
    for (int step = 0; step < 6; ++step) {
        pointer += QPoint(10, 15);
        desktop.Keys({"mousemove", QString::number(pointer.x()), QString::number(pointer.y())});
        WaitFor([] { return false; }, 50ms);
    }
    EXPECT_EQ(writes.Count(), 0) << "the settings file was written during the resize";
    desktop.Keys({"mouseup", "1"});
    WaitFor([] { return false; }, 1s);
    const Geometry after = GeometryOf(menu);
    ASSERT_GT(after.height, before.height) << "the corner did not resize the menu";
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
    EXPECT_EQ(writes.Count(), 1) << "the place and the size go to the file in one write";

    // Stored as a size and the bottom-left corner, which the resize moved.
    const int screenHeight = desktop.Run("xdotool", {"getdisplaygeometry"}).split(' ').value(1).toInt();
    const QByteArray settings = Read(FileOf("UserSettings.xml"));
    const auto stored = [&](const char* key) {
        for (const auto& setting : RowsOf(settings, QStringLiteral("SettingEntry"))) {
            if (setting.value(QStringLiteral("Key")) == QLatin1String(key)) return setting.value("Value");
        }
        return QString();
    };
    EXPECT_EQ(stored("DravikMenuSize"),
              QStringLiteral("{Width=%1,Height=%2}").arg(after.width).arg(after.height));
    EXPECT_EQ(stored("DravikMenuPosition"),
              QStringLiteral("{X=%1,Y=%2}").arg(after.x).arg(screenHeight - after.y - after.height));

    pellimor->terminate();
    ASSERT_TRUE(PellimorEnds(5s));
    StartPellimor();
    const QString again = quickMenu();
    ASSERT_FALSE(again.isEmpty()) << "the quick menu did not come at the next start";
    const Geometry back = GeometryOf(again);
    EXPECT_EQ(QRect(back.x, back.y, back.width, back.height),
              QRect(after.x, after.y, after.width, after.height));
}

TEST_F(EndToEnd, HoldingTheMenuKeyAndClickingAToolStartsItInLr) {
    StartBoth();
    desktop.Keys({"keydown", "m"});
    QString menu;
    ASSERT_TRUE(WaitFor(
        [&] {
            for (const QString& id : VisibleWindowsOfPellimor()) {
                if (NameOf(id) == QLatin1String("Quick menu")) menu = id;
            }
            return !menu.isEmpty();
        },
        3s))
        << "the quick menu did not come";
    WaitFor([] { return false; }, 300ms);  // faded in
    desktop.Keys({"mousemove", "--window", menu, QString::number(kQuickMenuBrush.x()),
                  QString::number(kQuickMenuBrush.y()), "click", "1"});
    EXPECT_TRUE(trace.WaitFor(QStringLiteral("command start-masking: new\tbrush\t"), 3s))
        << trace.Lines().join(QLatin1Char('\n')).toStdString();
    desktop.Keys({"keyup", "m"});
    WaitFor([] { return false; }, 300ms);
    EXPECT_EQ(trace.Count(QStringLiteral("key-down M")), 0);  // the menu key never reached Lr
}

TEST_F(EndToEnd, ARowBeingDraggedWhenTheMenuKeyGoesUpIsPutDownAndTheNewOrderStored) {
    Write(FileOf("UserSettings.xml"),
          "<?xml version=\"1.0\"?><Pellimor><SettingEntry><Key>LocalPresets</Key>"
          "<Value>Alpha&#9;Beta&#9;Gamma&#9;</Value></SettingEntry></Pellimor>");
    StartBoth();
    desktop.Keys({"keydown", "m"});
    const QString menu = WaitForWindow(Named("Quick menu"));
    ASSERT_FALSE(menu.isEmpty()) << "the quick menu did not come";
    WaitFor([] { return false; }, 300ms);  // faded in
    // Alpha's row, right of its tools, where the row leaves the mouse to the list; Gamma's row two below.
    const int x = kQuickMenuRowEnd;
    desktop.Keys({"mousemove", "--window", menu, QString::number(x), QString::number(kQuickMenuFirstRowY)});
    WaitFor([] { return false; }, 100ms);
    desktop.Keys({"mousedown", "1"});
    for (int row = 1; row <= 2; ++row) {
        desktop.Keys({"mousemove", "--window", menu, QString::number(x),
                      QString::number(kQuickMenuFirstRowY + row * kQuickMenuRowPitch)});
        WaitFor([] { return false; }, 100ms);
    }
    desktop.Keys({"keyup", "m"});
    ASSERT_TRUE(WaitFor([&] { return !VisibleWindowsOfPellimor().contains(menu); }, 3s));
    desktop.Keys({"mouseup", "1"});
    EXPECT_TRUE(WaitFor([&] { return StoredSetting("LocalPresets") == "Beta\tGamma\tAlpha\t"; }, 2s))
        << StoredSetting("LocalPresets").toStdString();
    EXPECT_TRUE(AHoldsDragSteps()) << trace.Lines().join('\n').toStdString();
}

// The program's windows from the bottom of the window manager's stack to its top.
QStringList StackedBottomToTop(const XDesktop& desktop) {
    const QString list = desktop.Run("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"}).section('#', 1);
    QStringList windows;
    for (const QString& id : list.split(',', Qt::SkipEmptyParts))
        windows << QString::number(id.trimmed().toULongLong(nullptr, 16));
    return windows;
}

TEST_F(EndToEnd, AQuestionFromTheQuickMenuStandsAboveItWithTheKeyboardAndReturnAnswersNo) {
    // The menu stays on screen with one preset, and no welcome message comes first.
    Write(
        FileOf("UserSettings.xml"),
        "<?xml version=\"1.0\"?><Pellimor><SettingEntry><Key>chkAutoHideTrovelMenu</Key><Value>False</Value>"
        "</SettingEntry><SettingEntry><Key>HiddenMessageIds</Key><Value>\t-1</Value></SettingEntry>"
        "<SettingEntry><Key>LocalPresets</Key><Value>Alpha&#9;</Value></SettingEntry></Pellimor>");
    StartPellimor();
    const QString menu = WaitForWindow(Named("Quick menu"), 5s);
    ASSERT_FALSE(menu.isEmpty()) << "the quick menu did not come";
    WaitFor([] { return false; }, 500ms);  // faded in
    ClickIn(menu, {kQuickMenuRemoveX, kQuickMenuFirstRowY});
    ASSERT_TRUE(WaitFor([&] { return !Alerts().isEmpty(); }, 3s)) << "no question came";
    const QString question = Alerts().first();
    WaitFor([] { return false; }, 300ms);  // stacked and focused as the window manager decides

    const QStringList stack = StackedBottomToTop(desktop);
    ASSERT_TRUE(stack.contains(question) && stack.contains(menu)) << stack.join(' ').toStdString();
    EXPECT_GT(stack.indexOf(question), stack.indexOf(menu)) << "the question lies under the quick menu";
    EXPECT_EQ(desktop.Run("xdotool", {"getwindowfocus"}).trimmed(), question);

    desktop.Keys({"key", "Return"});
    EXPECT_TRUE(WaitFor([&] { return Alerts().isEmpty(); }, 3s)) << "Return did not answer the question";
    WaitFor([] { return false; }, 300ms);
    EXPECT_EQ(StoredSetting("LocalPresets"), QStringLiteral("Alpha\t"));
}

TEST_F(EndToEnd, AtAFirstStartTheWelcomeTheNewsAndTheUpdateComeOneAfterAnotherAsEachIsClosed) {
    app::testing::ServiceStandIn news;
    news.Answer(200, R"({"ShowMessage":true,"MessageId":12,"Title":"New presets","Html":"<p>Presets</p>",)"
                     R"("OfferHide":true})");
    app::testing::ServiceStandIn update;
    update.Answer(200, R"({"UpdateAvailable":true,"Version":"1.3.0","Html":"<p>A faster wheel</p>"})");
    QProcessEnvironment services;
    services.insert(QStringLiteral("PELLIMOR_NEWS_URL"), news.Address(QStringLiteral("/news")).toString());
    services.insert(QStringLiteral("PELLIMOR_UPDATE_URL"),
                    update.Address(QStringLiteral("/update")).toString());
    pellimor = &desktop.Start(kPellimor, {}, services);
    ASSERT_TRUE(WaitFor([&] { return news.answered > 0 && update.answered > 0; }))
        << "the services were not asked";

    // The welcome comes first; the news and the update notice in the order that their answers came.
    const QStringList titles{"Welcome to Pellimor", "New presets", "v1.3.0 is ready"};
    const auto shownMessages = [&] {
        QStringList shown;
        for (const QString& window : VisibleWindowsOfPellimor()) {
            if (titles.contains(NameOf(window))) shown << window;
        }
        return shown;
    };
    QStringList seen;
    for (int turn = 0; turn < 3; ++turn) {
        SCOPED_TRACE(turn);
        ASSERT_TRUE(WaitFor([&] { return !shownMessages().isEmpty(); }, 5s)) << "no message came";
        WaitFor([] { return false; }, 500ms);  // time for any other one to show
        const QStringList shown = shownMessages();
        ASSERT_EQ(shown.size(), 1) << "one lies over another";
        seen << NameOf(shown.first());
        // The close button, in the panel's bottom-right corner.
        const Geometry frame = GeometryOf(shown.first());
        ClickIn(shown.first(), {frame.width - 70, frame.height - 35});
        ASSERT_TRUE(WaitFor([&] { return !VisibleWindowsOfPellimor().contains(shown.first()); }, 3s))
            << "the close button did not close it";
    }
    EXPECT_EQ(seen.first(), titles.first());
    EXPECT_THAT(seen, ::testing::UnorderedElementsAreArray(titles));
}

TEST_F(EndToEnd, NothingIsCapturedInAnotherWindowOrModule) {
    StartBoth();
    desktop.Start("xmessage", {"-name", "other", "another application"});
    const QString other = desktop.Run("xdotool", {"search", "--sync", "--onlyvisible", "--class", "Xmessage"})
                              .split('\n')
                              .first();
    desktop.Keys({"windowactivate", "--sync", other});
    WaitFor([] { return false; }, 800ms);
    desktop.Keys({"key", "e"});
    WaitFor([] { return false; }, 300ms);
    EXPECT_FALSE(trace.Has(QStringLiteral("command begin-editing: Exposure")));

    FocusLr();
    lr->write("module library\n");
    WaitFor([] { return false; }, 800ms);
    desktop.Keys({"key", "e"});
    EXPECT_TRUE(trace.WaitFor(QStringLiteral("key-down E")));  // it reached Lr untouched
    EXPECT_FALSE(trace.Has(QStringLiteral("command begin-editing: Exposure")));
}

// A screen of 2880 by 1800 pixels, on which the programs draw every point as two pixels.
class OnAScaledScreen : public EndToEnd {
  protected:
    static constexpr int kWidth = 2880;
    static constexpr int kHeight = 1800;
    OnAScaledScreen() : EndToEnd({kWidth, kHeight}, 2) {}
    static bool WhollyOnTheScreen(const Geometry& frame) {
        return frame.x >= 0 && frame.y >= 0 && frame.x + frame.width <= kWidth &&
               frame.y + frame.height <= kHeight;
    }
    static std::string Told(const Geometry& frame) {
        return QStringLiteral("%1 x %2 at %3, %4")
            .arg(frame.width)
            .arg(frame.height)
            .arg(frame.x)
            .arg(frame.y)
            .toStdString();
    }
};

TEST_F(OnAScaledScreen, TheOverlaysShowWhollyOnTheScreenAndTheWheelFindsTheBandUnderThePointer) {
    Write(FileOf("UserSettings.xml"),
          "<?xml version=\"1.0\"?><Pellimor><SettingEntry><Key>HiddenMessageIds</Key><Value>-1&#9;</Value>"
          "</SettingEntry></Pellimor>");
    StartBoth();
    desktop.Keys({"keydown", "e"});
    ASSERT_TRUE(trace.WaitFor(QStringLiteral("command begin-editing: Exposure")));
    const QString hud =
        WaitForWindow(Sized([](const Geometry& frame) { return frame.width == 500 && frame.height == 120; }));
    const Geometry hudFrame = GeometryOf(hud);
    WaitFor([] { return false; }, 300ms);  // held past a tap
    desktop.Keys({"keyup", "e"});
    ASSERT_FALSE(hud.isEmpty()) << "no value HUD on screen";
    EXPECT_TRUE(WhollyOnTheScreen(hudFrame)) << Told(hudFrame);
    EXPECT_EQ(hudFrame.x + hudFrame.width / 2, kWidth / 2) << "across the middle: " << Told(hudFrame);
    ASSERT_TRUE(WaitFor([&] { return !VisibleWindowsOfPellimor().contains(hud); }, 3s));

    const auto wheel = TurnTheWheelOverItsOrangeBand();
    ASSERT_TRUE(wheel) << "no colour wheel on screen";
    EXPECT_TRUE(WhollyOnTheScreen(*wheel)) << Told(*wheel);
    EXPECT_TRUE(trace.WaitFor(QStringLiteral("command adjust-hsl-band: WheelHue\tHueAdjustmentOrange\t5")))
        << trace.Lines().join('\n').toStdString();
    const auto wheelShows =
        Sized([](const Geometry& frame) { return frame.width == frame.height && frame.width > 100; });
    ASSERT_TRUE(WaitFor([&] { return WaitForWindow(wheelShows, 0ms).isEmpty(); }, 3s));

    desktop.Keys({"keydown", "m"});
    const QString menu = WaitForWindow(Named("Quick menu"), 5s);
    const Geometry menuFrame = GeometryOf(menu);
    desktop.Keys({"keyup", "m"});
    ASSERT_FALSE(menu.isEmpty()) << "the quick menu did not come:\n"
                                 << trace.Lines().join('\n').toStdString();
    EXPECT_TRUE(WhollyOnTheScreen(menuFrame)) << Told(menuFrame);
}

TEST_F(EndToEnd, LrStartedLaterIsConnected) {
    StartPellimor();
    WaitFor([] { return false; }, 2s);
    StartLr();
    EXPECT_TRUE(trace.WaitFor(QStringLiteral("connected replies"), 12s));
}

// A desktop without a system tray is told in a diagnostic line, which goes where all of them go.
TEST_F(EndToEnd, TheProgramsDiagnosticsGoToItsStandardOutput) {
    StartPellimor();
    QByteArray output;
    EXPECT_TRUE(WaitFor([&] {
        output += pellimor->readAllStandardOutput();
        return output.contains("pellimor: No system tray");
    })) << output.toStdString();
}

// A pipe that nobody reads, as a parent that stopped reading or a log that stalls, with room for a page.
class UnreadPipe {
  public:
    UnreadPipe() {
        if (pipe2(ends_, O_CLOEXEC) == 0) fcntl(ends_[1], F_SETPIPE_SZ, kPage);
    }
    ~UnreadPipe() {
        close(ends_[0]);
        close(ends_[1]);
    }
    int WriteEnd() const { return ends_[1]; }
    static constexpr int kPage = 4096;

  private:
    int ends_[2] = {-1, -1};
};

TEST_F(EndToEnd, WithItsOutputNeverReadEveryTapStillReachesLrAndAHoldStillSteps) {
    UnreadPipe output;
    StartBoth(output.WriteEnd());
    // Each tap of a bound key is told in two diagnostic lines: together, several times what the pipe holds.
    constexpr int kTaps = 300;
    QStringList taps;
    for (int i = 0; i < kTaps; ++i)
        taps << QStringLiteral("key") << QStringLiteral("e");
    desktop.Keys(taps);
    EXPECT_TRUE(WaitFor([&] { return trace.Count(QStringLiteral("key-down E")) == kTaps; }, 15s))
        << trace.Count(QStringLiteral("key-down E")) << " of " << kTaps << " taps reached Lr";
    EXPECT_TRUE(AHoldsDragSteps());
}

TEST_F(EndToEnd, TheProgramQuitsWithLr) {
    StartBoth();
    WaitFor([] { return false; }, 1500ms);  // the link watch has seen Lr's process by then
    lr->terminate();
    EXPECT_TRUE(PellimorEnds(5s));
}

TEST_F(EndToEnd, TheProgramQuitsOnBothQuitMessages) {
    for (const char* control : {"quit\n", "exit\n"}) {
        StartBoth();
        lr->write(control);
        EXPECT_TRUE(PellimorEnds(5s)) << control;
        lr->terminate();
        lr->waitForFinished(3000);
        QFile::remove(trace.Path());
    }
}

TEST_F(EndToEnd, APlugInThatSendsRubbishAndStallsDuringAHoldLeavesTheKeyboardFreeAndNoKeyHeld) {
    StartBoth();
    desktop.Keys({"keydown", "e"});
    ASSERT_TRUE(trace.WaitFor(QStringLiteral("command begin-editing: Exposure")));
    lr->write("rubbish\n");
    ASSERT_TRUE(trace.WaitFor(QStringLiteral("reply rubbish")));
    desktop.Keys({"click", "4", "click", "4"});
    ASSERT_TRUE(WaitFor([&] { return !trace.Starting(QStringLiteral("value Exposure ")).isEmpty(); }))
        << "the steps stopped after the rubbish";
    lr->write("stall\n");
    ASSERT_TRUE(trace.WaitFor(QStringLiteral("control stall")));
    desktop.Keys({"click", "4", "click", "4", "click", "5"});
    desktop.Keys({"keyup", "e"});

    // Nothing waits for the plug-in: keys reach Lr at once, and E is no longer held.
    desktop.Keys({"key", "j"});
    EXPECT_TRUE(trace.WaitFor(QStringLiteral("key-down J"), 2s));
    desktop.Keys({"key", "e"});
    EXPECT_TRUE(trace.WaitFor(QStringLiteral("key-down E"), 2s))
        << "a tap of E after the hold did not reach Lr";
    EXPECT_EQ(pellimor->state(), QProcess::Running);

    lr->write("resume\n");
    EXPECT_TRUE(trace.WaitFor(QStringLiteral("command end-editing-main")));  // it waited in the connection
    const int valuesBefore = static_cast<int>(trace.Starting(QStringLiteral("value Exposure ")).size());
    const int holdsBefore = trace.Count(QStringLiteral("command begin-editing: Exposure"));
    desktop.Keys({"keydown", "e"});
    EXPECT_TRUE(WaitFor(
        [&] { return trace.Count(QStringLiteral("command begin-editing: Exposure")) > holdsBefore; }));
    WaitFor([] { return false; }, 300ms);  // held past a tap
    desktop.Keys({"click", "4"});
    desktop.Keys({"keyup", "e"});
    EXPECT_TRUE(WaitFor([&] {
        return trace.Starting(QStringLiteral("value Exposure ")).size() > valuesBefore;
    })) << "the link did not come back:\n"
        << trace.Lines().join('\n').toStdString();
    EXPECT_EQ(trace.Count(QStringLiteral("key-down E")), 1);  // only the tap: no held E ever reached Lr
}

TEST_F(EndToEnd, APlugInThatDiesDuringAHoldEndsTheProgramCleanlyAndFreesTheKeyboard) {
    StartBoth();
    WaitFor([] { return false; }, 1500ms);  // the link watch has seen Lr's process by then
    desktop.Keys({"keydown", "e"});
    ASSERT_TRUE(trace.WaitFor(QStringLiteral("command begin-editing: Exposure")));
    lr->write("die\n");
    ASSERT_TRUE(trace.WaitFor(QStringLiteral("disconnected commands")));
    desktop.Keys({"click", "4", "click", "4"});
    desktop.Keys({"keyup", "e"});
    // A lost link after Lr was seen is Lr going away: the program ends as it does then.
    ASSERT_TRUE(PellimorEnds(5s));
    EXPECT_EQ(pellimor->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(pellimor->exitCode(), 0);
    desktop.Keys({"key", "j"});
    EXPECT_TRUE(trace.WaitFor(QStringLiteral("key-down J"), 2s));
    EXPECT_EQ(trace.Count(QStringLiteral("key-down E")), 0);
}

TEST_F(EndToEnd, KilledWhileItRewritesItsFilesEachStaysWholeWithWhatTheUserHad) {
    // Many settings make each write of the settings file long, and every setting that a start reads and
    // does not find is a write of it: each start below rewrites it a few dozen times, and the key file once.
    QByteArray settings = "<?xml version=\"1.0\"?><Pellimor>";
    for (int i = 0; i < 20000; ++i)
        settings +=
            "<SettingEntry><Key>Filler" + QByteArray::number(i) + "</Key><Value>kept</Value></SettingEntry>";
    settings += "</Pellimor>";
    Write(FileOf("DravikKey.xml"), kJBoundToExposure);
    std::mt19937 random(std::random_device{}());
    for (int round = 0; round < 12; ++round) {
        Write(FileOf("UserSettings.xml"), settings);
        const auto killAfter = std::chrono::milliseconds(150 + random() % 1200);
        SCOPED_TRACE(::testing::Message() << "killed after " << killAfter.count() << " ms");
        QProcess& program = desktop.Start(kPellimor, {});
        WaitFor([] { return false; }, killAfter);
        program.kill();
        ASSERT_TRUE(program.waitForFinished(3000));
        const QByteArray settingsNow = Read(FileOf("UserSettings.xml"));
        EXPECT_TRUE(IsWhole(settingsNow));
        EXPECT_TRUE(settingsNow.contains("<Key>Filler19999</Key>"));
        const QByteArray keysNow = ReadCommandsFile();
        EXPECT_TRUE(IsWhole(keysNow));
        EXPECT_TRUE(keysNow.contains("<BoundKey>J</BoundKey>"));  // J is bound to nothing by default
        if (QFileInfo::exists(FileOf("ActionKey.xml"))) {
            EXPECT_TRUE(IsWhole(Read(FileOf("ActionKey.xml"))));
        }
    }
    StartPellimor();
    EXPECT_EQ(DismissAlerts(3s), 0);
    EXPECT_THAT(QDir(DataFolder()).entryList({QStringLiteral("*.unreadable*")}), ::testing::IsEmpty());
}

TEST_F(EndToEnd, DamagedFilesAreToldKeptAsideAndReplacedAndTheProgramGoesOn) {
    const QByteArray binary("\x00\x01\xff\xfe\x89PNG\r\n\x1a", 11);
    const QByteArray cutOff = "<?xml version=\"1.0\"?><Pellimor><ActionKey><BoundKey>D2</Bou";
    Write(FileOf("DravikKey.xml"), binary);
    Write(FileOf("ActionKey.xml"), cutOff);
    Write(FileOf("UserSettings.xml"), QByteArray());
    StartLr();
    StartPellimor();
    EXPECT_EQ(DismissAlerts(5s), 2);  // the keys and the action keys; a settings file starts anew unsaid
    EXPECT_EQ(Read(FileOf("DravikKey.xml.unreadable")), binary);
    EXPECT_EQ(Read(FileOf("ActionKey.xml.unreadable")), cutOff);
    EXPECT_TRUE(QFileInfo::exists(FileOf("UserSettings.xml.unreadable")));
    for (const char* name : {"DravikKey.xml", "ActionKey.xml", "UserSettings.xml"}) {
        const QByteArray bytes = Read(FileOf(name));
        EXPECT_TRUE(IsWhole(bytes) && bytes.contains("<Pellimor>")) << name;
    }
    ASSERT_TRUE(trace.WaitFor(QStringLiteral("connected replies"), 15s));
    FocusLr();
    WaitFor([] { return false; }, 800ms);  // the focus cache looks again after 650 ms
    desktop.Keys({"keydown", "e"});
    EXPECT_TRUE(trace.WaitFor(QStringLiteral("command begin-editing: Exposure")));  // the default binding
    desktop.Keys({"keyup", "e"});
}

TEST_F(EndToEnd, AFolderThatTakesNoFilesIsToldOnceForEachFileAndLosesNothing) {
    WriteTheFilesOfAUserWithJBoundToExposure();
    QMap<QString, QByteArray> before;
    for (const QString& name : QDir(DataFolder()).entryList(QDir::Files))
        before[name] = Read(DataFolder() + u'/' + name);
    if (!MakeDataFolderTakeNoFiles()) GTEST_SKIP() << "the folder cannot be made immutable here";

    StartLr();
    StartPellimor();
    EXPECT_EQ(DismissAlerts(5s), 2);  // the settings once, however many it read, and the keys once
    ASSERT_TRUE(trace.WaitFor(QStringLiteral("connected replies"), 15s));
    FocusLr();
    WaitFor([] { return false; }, 800ms);
    desktop.Keys({"keydown", "j"});
    EXPECT_TRUE(trace.WaitFor(QStringLiteral("command begin-editing: Exposure")));  // the user's own binding
    desktop.Keys({"keyup", "j"});
    EXPECT_EQ(pellimor->state(), QProcess::Running);
    QMap<QString, QByteArray> after;
    for (const QString& name : QDir(DataFolder()).entryList(QDir::Files))
        after[name] = Read(DataFolder() + u'/' + name);
    EXPECT_EQ(after, before);
}

TEST_F(EndToEnd, AKeyBoundWhileTheFolderTakesNoFilesStillHoldsWhenThePageIsShownAgain) {
    WriteTheFilesOfAUserWithJBoundToExposure();
    if (!MakeDataFolderTakeNoFiles()) GTEST_SKIP() << "the folder cannot be made immutable here";
    StartLr();
    StartPellimor();
    // The settings and the keys, each once; until both came, the window would be under an alert.
    ASSERT_EQ(DismissAlerts(8s), 2);
    ASSERT_TRUE(trace.WaitFor(QStringLiteral("connected replies"), 15s));
    const QString window = RevealMainWindow();
    ASSERT_FALSE(window.isEmpty());
    ClickIn(window, kExposureKeyField);
    desktop.Keys({"key", "k"});
    WaitFor([] { return false; }, 300ms);
    // Another page and back: the key page is built anew from the table.
    ClickIn(window, kActionKeysPageButton);
    WaitFor([] { return false; }, 300ms);
    ClickIn(window, kKeyBindingsPageButton);
    WaitFor([] { return false; }, 300ms);
    QStringList alerts = Alerts();
    alerts.removeAll(window);
    EXPECT_THAT(alerts, ::testing::IsEmpty());  // told once already

    FocusLr();
    WaitFor([] { return false; }, 800ms);  // the focus cache looks again after 650 ms
    desktop.Keys({"keydown", "k"});
    EXPECT_TRUE(trace.WaitFor(QStringLiteral("command begin-editing: Exposure"), 3s))
        << "K did not stay bound to Exposure";
    desktop.Keys({"keyup", "k"});
    EXPECT_EQ(ReadCommandsFile(), kJBoundToExposure);
}

// The keys bound to any binding, main, decrease or increase, as the file holds them.
QStringList BoundKeys(const QByteArray& commandsFile) {
    QStringList keys;
    for (const auto& record : RowsOf(commandsFile, QStringLiteral("TrovelKey"))) {
        for (const char* column : {"BoundKey", "DecreaseKey", "IncreaseKey"})
            keys << record.value(QLatin1String(column));
    }
    return keys;
}

TEST_F(EndToEnd, TabMovesThroughTheKeyPageBindingNothingAndBindsTabInAFieldTheUserClicked) {
    StartBoth();
    const QString window = RevealMainWindow();
    ASSERT_FALSE(window.isEmpty()) << "the main window did not come";
    for (int press = 0; press < 12; ++press)
        desktop.Keys({"key", "Tab"});
    desktop.Keys({"key", "shift+Tab"});
    WaitFor([] { return false; }, 300ms);
    EXPECT_THAT(BoundKeys(ReadCommandsFile()), ::testing::Not(::testing::Contains(QStringLiteral("Tab"))));
    EXPECT_EQ(DismissAlerts(500ms), 0);

    ClickIn(window, kExposureKeyField);
    desktop.Keys({"key", "Tab"});
    WaitFor([] { return false; }, 300ms);
    QString exposureKey;
    for (const auto& record : RowsOf(ReadCommandsFile(), QStringLiteral("TrovelKey"))) {
        if (record.value(QStringLiteral("LrParam")) == QLatin1String("Exposure"))
            exposureKey = record.value(QStringLiteral("BoundKey"));
    }
    EXPECT_EQ(exposureKey, QStringLiteral("Tab"));
}

// Space after the box closes presses what opened it, "Add an action key…", and never "Quit Pellimor".
TEST_F(EndToEnd, AfterTheActionBoxClosesSpacePressesWhatOpenedItAndTheProgramRuns) {
    StartBoth();
    const QString window = RevealMainWindow();
    ASSERT_FALSE(window.isEmpty()) << "the main window did not come";
    ClickIn(window, kActionKeysPageButton);
    ClickIn(window, kAddActionKey);
    ClickIn(window, kCancelAction);
    desktop.Keys({"key", "space"});  // opens the box again
    WaitFor([] { return false; }, 300ms);
    ASSERT_EQ(pellimor->state(), QProcess::Running) << "Space quit the program";

    desktop.Keys({"keydown", "alt", "key", "g", "keyup", "alt"});  // the trigger, in the reopened box
    ClickIn(window, kChooseAction);
    desktop.Keys({"key", "Down", "Down", "Down", "Right", "Return"});  // the first of Lr's functions
    WaitFor([] { return false; }, 300ms);
    ClickIn(window, kSaveAction);
    desktop.Keys({"key", "space"});
    WaitFor([] { return false; }, 500ms);
    EXPECT_EQ(pellimor->state(), QProcess::Running) << "Space quit the program";
    const auto actions = RowsOf(Read(FileOf("ActionKey.xml")), QStringLiteral("ActionKey"));
    EXPECT_TRUE(std::any_of(actions.begin(), actions.end(),
                            [](const QMap<QString, QString>& action) {
                                return action.value(QStringLiteral("BoundKey")) == QLatin1String("G") &&
                                       action.value(QStringLiteral("ModifierKey")) == QLatin1String("2");
                            }))
        << "the box did not open again for a new action key\n"
        << Read(FileOf("ActionKey.xml")).toStdString();
}

// A desktop of two screens side by side, the main one on the right, as the programs find it when they start.
class EndToEndOnTwoScreens : public EndToEnd {
  protected:
    static constexpr int kOtherWidth = 1280;
    static constexpr int kMainWidth = 1440;
    static constexpr int kMainHeight = 900;
    EndToEndOnTwoScreens() : EndToEnd({kOtherWidth + kMainWidth, 1024}) {}
    void SetUp() override {
        EndToEnd::SetUp();
        if (HasFatalFailure()) return;
        platform::x11::testing::Driver(desktop.Display())
            .DivideScreen(
                {{0, 0, kOtherWidth, 1024, false}, {kOtherWidth, 0, kMainWidth, kMainHeight, true}});
    }
};

TEST_F(EndToEndOnTwoScreens, APressOnTheHUDDragsItThereAndADragElsewhereStepsTheValue) {
    StartBoth();
    const QString hud = HoldEUntilTheHUDShows();
    ASSERT_FALSE(hud.isEmpty()) << "no value HUD on screen";
    const Geometry before = GeometryOf(hud);
    EXPECT_GE(before.x, kOtherWidth) << "the HUD follows the main screen";
    PressOnTheHUDAndDrag(before);
    desktop.Keys({"mouseup", "1"});
    EXPECT_TRUE(WaitFor(
        [&] {
            const Geometry now = GeometryOf(hud);
            return now.x == before.x - 60 && now.y == before.y - 40;
        },
        2s))
        << "the HUD stands at " << GeometryOf(hud).x << ", " << GeometryOf(hud).y;
    desktop.Keys({"keyup", "e"});
    // Stored from the main screen's bottom-left corner.
    const QString stored = QStringLiteral("{X=%1,Y=%2}")
                               .arg(before.x - kOtherWidth - 60)
                               .arg(kMainHeight - before.y - before.height + 40);
    EXPECT_TRUE(WaitFor([&] { return StoredSetting("HUDPosition") == stored; }, 2s))
        << StoredSetting("HUDPosition").toStdString() << " in place of " << stored.toStdString();

    EXPECT_TRUE(AHoldsDragSteps()) << trace.Lines().join('\n').toStdString();
}

}  // namespace
}  // namespace pellimor::e2e
