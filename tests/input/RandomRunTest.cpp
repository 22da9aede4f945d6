#include <gmock/gmock.h>

#include <random>
#include <set>

#include "input/InputWorld.h"
#include "input/KeyboardHook.h"
#include "input/MouseHook.h"

namespace pellimor::input::testing {
namespace {

using platform::MouseEvent;
using platform::MouseEventType;
using platform::ScrollPhase;

constexpr std::array kKeys{"E",  "C", "T", "M",       "Space",     "RightBracket", "LeftBracket", "K",
                           "D1", "Q", "P", "UpArrow", "LeftArrow", "Return",       "Escape"};
constexpr std::array<std::uint64_t, 6> kModifiers{0,
                                                  platform::kShiftFlag,
                                                  platform::kCommandFlag,
                                                  platform::kOptionFlag,
                                                  platform::kControlFlag,
                                                  platform::kShiftFlag | platform::kCommandFlag};

// Both hooks with the dispatcher's part in them played as it plays it: holds set the flags and claim the
// mouse, the end of a hold clears the flags, actions post a shortcut, and a dropped link lets go of every
// key.
class RandomUser : public InputWorld {
  public:
    explicit RandomUser(unsigned seed) : random_(seed) {
        commands.UpdateField(QStringLiteral("Exposure"), engine::LrCommands::IncreaseColumn,
                             QStringLiteral("RightBracket"));
        commands.UpdateField(QStringLiteral("Exposure"), engine::LrCommands::DecreaseColumn,
                             QStringLiteral("LeftBracket"));
        commands.UpdateField(QStringLiteral("Tint"), engine::LrCommands::IncreaseColumn, QStringLiteral("T"));
        actions.Add(FunctionAction("Q", ModifierKeyTypes::Option));
        actions.Add(FunctionAction("P", ModifierKeyTypes::None));
        actions.Add(FunctionAction("UpArrow", ModifierKeyTypes::None));
        keyboard.SetEnabled(true);

        QObject::connect(&keyboard, &KeyboardHook::DravikKeyDown, [this](KeyCode key, platform::Point) {
            if (heldKeys.Pressed().size() == 1) ++holdsBegun;
            const auto record = commands.DravikKeyExists(QString::fromStdString(Name(key)));
            if (!record || record->KeyType == engine::DravikKeyTypes::ActionKey) return;
            handling.dravikKeyHeld = true;
            handling.dravikMenuHeld = record->KeyType == engine::DravikKeyTypes::MenuKey;
            handling.suppressMouseEvent = record->KeyType == engine::DravikKeyTypes::Parameter;
        });
        QObject::connect(&keyboard, &KeyboardHook::DravikKeyUp, [this] { EndHold(); });
        heldKeys.OnEmptied([this] { EndHold(); });
        QObject::connect(&keyboard, &KeyboardHook::ActionActivated,
                         [this] { globals.SendShortcutToLr(QStringLiteral("^z")); });
    }

    void Step() {
        switch (Pick(10)) {
            case 0:
            case 1:
            case 2:
                PressOrRelease(kKeys[Pick(kKeys.size())]);
                break;
            case 3:
                if (!down_.empty()) desktop.KeyDown(Code(down_.begin()->c_str()), true);
                break;
            case 4:
                desktop.modifiers = kModifiers[Pick(kModifiers.size())];
                break;
            case 5:
                desktop.Key({KeyEventType::FlagsChanged,
                             Code("RightControl"),
                             Pick(2) ? std::uint64_t{platform::kControlFlag} : 0,
                             0,
                             {},
                             false});
                break;
            case 6:
            case 7:
                desktop.Mouse(RandomMouseEvent());
                break;
            case 8:
                if (Pick(8) == 0) DropOrRestoreTheLink();
                if (Pick(16) == 0) handling.enabled = !handling.enabled;  // from the menu
                break;
            default:
                break;
        }
        clock.Advance(std::chrono::milliseconds(Pick(300)));
    }

    // The user lets go of everything and the link is up again.
    void LetGo() {
        while (!down_.empty())
            PressOrRelease(std::string(*down_.begin()));
        desktop.modifiers = 0;
        keyboard.SetEnabled(true);
        if (!handling.enabled) {
            desktop.modifiers = platform::kShiftFlag;
            desktop.KeyDown(Code("Escape"));
            desktop.KeyUp(Code("Escape"));
            desktop.modifiers = 0;
        }
        clock.Advance(2s);
    }

    KeyboardHook keyboard{desktop,  clock,   heldKeys, handling, syntheticKeys,
                          commands, actions, globals,  nullptr};
    MouseHook mouse{desktop, clock, handling, keyboard};
    int holdsBegun = 0;
    int holdsEnded = 0;

  private:
    std::size_t Pick(std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
    }

    void PressOrRelease(const std::string& key) {
        if (down_.erase(key)) {
            desktop.KeyUp(Code(key.c_str()));
        } else {
            down_.insert(key);
            desktop.KeyDown(Code(key.c_str()));
        }
    }

    MouseEvent RandomMouseEvent() {
        MouseEvent event;
        event.location = {double(Pick(1440)), double(Pick(900))};
        event.screenLocation = {event.location.x, 900 - event.location.y};
        constexpr std::array kTypes{MouseEventType::LeftDown, MouseEventType::LeftUp,
                                    MouseEventType::Moved,    MouseEventType::LeftDragged,
                                    MouseEventType::Scroll,   MouseEventType::OtherUp};
        event.type = kTypes[Pick(kTypes.size())];
        event.clickState = static_cast<int>(Pick(3)) + 1;
        event.button = static_cast<int>(Pick(5));
        constexpr std::array kPhases{ScrollPhase::None, ScrollPhase::Began, ScrollPhase::Changed,
                                     ScrollPhase::Ended, ScrollPhase::Cancelled};
        event.scroll = {double(Pick(201)) - 100,       double(Pick(201)) - 100, Pick(2) == 0,
                        kPhases[Pick(kPhases.size())], ScrollPhase::None,       Pick(2) == 0};
        return event;
    }

    void DropOrRestoreTheLink() {
        const bool up = Pick(2) == 0;
        keyboard.SetEnabled(up);
        if (!up) keyboard.SetIsKeyDown(false);
    }

    void EndHold() {
        ++holdsEnded;
        handling.dravikKeyHeld = false;
        handling.dravikMenuHeld = false;
    }

    std::mt19937 random_;
    std::set<std::string> down_;
};

TEST(RandomRun, WithAllKeysUpNothingIsHeldExpectedOrSwallowed) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        RandomUser run(seed);
        for (int step = 0; step < 500; ++step)
            run.Step();
        run.LetGo();

        EXPECT_FALSE(run.keyboard.IsKeyDown()) << "seed " << seed;
        EXPECT_EQ(run.holdsBegun, run.holdsEnded) << "seed " << seed;
        EXPECT_FALSE(run.handling.dravikKeyHeld) << "seed " << seed;
        EXPECT_FALSE(run.handling.dravikMenuHeld) << "seed " << seed;
        EXPECT_FALSE(run.syntheticKeys.IsExpecting()) << "seed " << seed;
        EXPECT_FALSE(run.mouse.Enabled()) << "seed " << seed;

        // Clicks, scrolls and unbound keys reach the application; a bound key is captured and let go again.
        run.desktop.mouseReachingApp.clear();
        run.desktop.keysReachingApp.clear();
        MouseEvent click;
        click.type = MouseEventType::LeftDown;
        click.clickState = 1;
        MouseEvent scroll;
        scroll.type = MouseEventType::Scroll;
        scroll.scroll.deltaY = 1;
        run.desktop.Mouse(click);
        run.desktop.Mouse(scroll);
        EXPECT_EQ(run.desktop.mouseReachingApp.size(), 2u) << "seed " << seed;
        run.desktop.KeyDown(Code("K"));
        run.desktop.KeyUp(Code("K"));
        EXPECT_EQ(run.desktop.keysReachingApp.size(), 2u) << "seed " << seed;
        run.desktop.KeyDown(Code("E"));
        EXPECT_TRUE(run.keyboard.IsKeyDown()) << "seed " << seed;
        run.clock.Advance(1s);
        run.desktop.KeyUp(Code("E"));
        EXPECT_FALSE(run.keyboard.IsKeyDown()) << "seed " << seed;
        EXPECT_EQ(run.desktop.keysReachingApp.size(), 2u) << "seed " << seed;
    }
}

}  // namespace
}  // namespace pellimor::input::testing
