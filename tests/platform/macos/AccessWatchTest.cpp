// The access that the taps were made with, taken away in the system's settings while the program runs, and
// given back.

#include "platform/macos/AccessWatch.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "MacFixture.h"
#include "platform/macos/MacDesktop.h"
#include "support/Loopback.h"

namespace pellimor::testing::mac {
namespace {

using namespace std::chrono_literals;
using platform::KeyEvent;
using platform::KeyEventType;
using platform::MouseEvent;
using platform::MouseEventType;
using platform::TapMode;
using platform::Verdict;
using platform::macos::MacDesktop;

// So that the tests wait little for the watch; the program's own period is 200 ms.
constexpr auto kWatchPeriod = 2ms;

class AccessWatching : public MacFixture {
  protected:
    AccessWatching() {
        world.trusted = true;
        world.listenEventAccess = kIOHIDAccessTypeGranted;
        desktop.OnAccessWithdrawn([this] {
            ++withdrawals;
            taps.clear();
        });
    }
    void TearDown() override {
        taps.clear();
        MacFixture::TearDown();
    }

    // The keyboard tap and both mouse taps; each switches itself on again when the system has switched it
    // off, as the hooks do.
    void MakeTaps() {
        const auto first = world.taps.size();
        taps.push_back(desktop.CreateKeyboardTap([this](const KeyEvent& event) {
            if (event.type == KeyEventType::TapDisabledByTimeout) taps.front()->Enable();
            return Verdict::Pass;
        }));
        for (const TapMode mode : {TapMode::Active, TapMode::ListenOnly})
            taps.push_back(desktop.CreateMouseTap(mode, [](const MouseEvent&) { return Verdict::Pass; }));
        ASSERT_EQ(world.taps.size(), first + 3);
        ports.assign(world.taps.begin() + static_cast<std::ptrdiff_t>(first), world.taps.end());
    }
    // Until the watch has looked at what is granted now: two looks begun means that one has ended.
    void LetTheWatchLook() {
        const int before = world.trustLooks;
        ASSERT_TRUE(WatchMakes([&] { return world.trustLooks >= before + 2; }));
    }
    bool AllOn() const {
        return std::all_of(ports.begin(), ports.end(),
                           [](CFMachPortRef port) { return port->enabled.load(); });
    }
    bool AllOff() const {
        return std::none_of(ports.begin(), ports.end(),
                            [](CFMachPortRef port) { return port->enabled.load(); });
    }
    std::unique_ptr<platform::Tap> KeyboardTap() {
        return desktop.CreateKeyboardTap([](const KeyEvent&) { return Verdict::Pass; });
    }

    MacDesktop desktop{kWatchPeriod};
    std::vector<std::unique_ptr<platform::Tap>> taps;
    std::vector<CFMachPortRef> ports;  // the system's side of them
    int withdrawals = 0;
};

struct Grant {
    const char* access;
    void (*set)(Frameworks& world, bool granted);
};

const Grant kGrants[] = {
    {"accessibility", [](Frameworks& world, bool granted) { world.trusted = granted; }},
    {"input monitoring",
     [](Frameworks& world, bool granted) {
         world.listenEventAccess = granted ? kIOHIDAccessTypeGranted : kIOHIDAccessTypeDenied;
     }},
};

// The system would wait on the taps for half a minute before it says so, with every click and key of the
// desktop frozen meanwhile; the watch does not wait for that, nor for the main thread.
TEST_F(AccessWatching, TakenAwayItSwitchesTheTapsOffAtOnceAndNoneIsMadeOrSwitchedOnUntilItIsBack) {
    for (const Grant& grant : kGrants) {
        SCOPED_TRACE(grant.access);
        withdrawals = 0;
        MakeTaps();
        ASSERT_TRUE(AllOn());
        LetTheWatchLook();

        grant.set(world, false);
        EXPECT_TRUE(WatchMakes([&] { return AllOff(); })) << "switched off by the watch alone";
        EXPECT_EQ(withdrawals, 0) << "the main thread hears of it only later";
        const int enables = ports.front()->enables;
        world.Deliver(ports.front(), kCGEventTapDisabledByTimeout, nullptr);
        LetTheWatchLook();
        EXPECT_EQ(ports.front()->enables, enables) << "no tap is switched on while the access is gone";

        ASSERT_TRUE(Eventually([&] { return withdrawals == 1; }));
        EXPECT_TRUE(taps.empty());
        EXPECT_TRUE(world.mainRunLoop.empty());
        const auto asked = world.taps.size();
        EXPECT_EQ(KeyboardTap(), nullptr);
        EXPECT_EQ(desktop.CreateMouseTap(TapMode::Active, [](const MouseEvent&) { return Verdict::Pass; }),
                  nullptr)
            << "though the system would make a mouse tap without any grant";
        EXPECT_EQ(world.taps.size(), asked) << "the system is not even asked";

        grant.set(world, true);
        std::unique_ptr<platform::Tap> again;
        EXPECT_TRUE(WatchMakes([&] { return (again = KeyboardTap()) != nullptr; }));
        EXPECT_TRUE(world.taps.back()->enabled);
        again.reset();
        EXPECT_EQ(withdrawals, 1);
    }
}

// Input monitoring, which the taps may not need, has never been asked for; accessibility comes only after
// the taps were made, as at a start without it.
TEST_F(AccessWatching, OnlyAnAccessThatTheTapsHadCanBeTakenAway) {
    world.listenEventAccess = kIOHIDAccessTypeUnknown;
    world.trusted = false;
    MakeTaps();
    LetTheWatchLook();
    world.trusted = true;
    LetTheWatchLook();
    RunEventsFor(20ms);
    EXPECT_EQ(withdrawals, 0);
    EXPECT_TRUE(AllOn());

    world.trusted = false;
    EXPECT_TRUE(WatchMakes([&] { return AllOff(); }));
    EXPECT_TRUE(Eventually([&] { return withdrawals == 1; }));
}

// Without taps there is nothing to lose: a tap made later is judged by what holds when it is made.
TEST_F(AccessWatching, AccessThatWentWhileNoTapExistedIsNotTakenFromTheNextTap) {
    MakeTaps();
    LetTheWatchLook();
    taps.clear();
    world.trusted = false;
    MakeTaps();
    LetTheWatchLook();
    RunEventsFor(20ms);
    EXPECT_EQ(withdrawals, 0);
    EXPECT_TRUE(AllOn());
}

}  // namespace
}  // namespace pellimor::testing::mac
