/*
 * Checks how the system's keyboard and mouse events become the program's own, with made-up events
 * and a tick counter that the tests set. A key's stamp is turned into nanoseconds by a timebase,
 * with the counter's present value showing which unit the stamp is in, so the counter is set
 * before a stamped event is converted. The type is passed beside the event and decides what is
 * read from it; a scroll takes its details from AppKit's reading of the same event.
 */
#include "platform/macos/EventConversion.h"

#include "MacFixture.h"

namespace pellimor::testing::mac {
namespace {

using platform::KeyEventType;
using platform::MouseEventType;
using platform::ScrollPhase;
using platform::macos::KeyEventOf;
using platform::macos::MouseEventOf;
using platform::macos::Timebase;

class Conversion : public MacFixture {};

TEST_F(Conversion, KeyEventCarriesCodeFlagsPlaceRepeatAndTrueNanoseconds) {
    const CGEventRef down =
        world.Event(kCGEventKeyDown, {{kCGKeyboardEventKeycode, 0}, {kCGKeyboardEventAutorepeat, 1}}, 0x20102,
                    24'000'000, {12.5, 30});
    world.ticksNow = 24'000'024;  // a millisecond after the press
    const auto key = KeyEventOf(kCGEventKeyDown, down, Timebase(125, 3));
    EXPECT_EQ(key.type, KeyEventType::KeyDown);
    // Zero is a real key here and must not be taken for a missing code.
    EXPECT_EQ(key.key, 0);  // the A key
    // The flags come through whole, with no bits masked out.
    EXPECT_EQ(key.flags, 0x20102U);
    EXPECT_EQ(key.timestamp, 1'000'000'000U);  // 24 million ticks of 125/3 ns
    EXPECT_EQ(key.location, (platform::Point{12.5, 30}));
    EXPECT_TRUE(key.autoRepeat);
}

TEST_F(Conversion, TicksBecomeNanosecondsOnEveryKindOfMac) {
    // The result is ticks times numerator over denominator, rounded down: one tick of 125/3 ns is
    // 41.67 ns and reads as 41.
    struct Case {
        std::uint32_t numerator, denominator;
        std::uint64_t ticks;
        platform::Nanoseconds nanoseconds;
    } const cases[] = {
        {1, 1, 225'000'000, 225'000'000},
        {125, 3, 5'400'000, 225'000'000},
        {125, 3, 1, 41},
        {125, 3, 62'208'000'000'000ULL, 2'592'000'000'000'000ULL},  // thirty days of uptime at 24 MHz
        // Far beyond any uptime, where ticks times 125 alone would no longer fit in 64 bits.
        {125, 3, 200'000'000'000'000'000ULL, 8'333'333'333'333'333'333ULL},
        {7, 0, 100, 100},  // a broken timebase counts ticks as nanoseconds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.numerator) + "/" + std::to_string(c.denominator));
        EXPECT_EQ(Timebase(c.numerator, c.denominator).ToNanoseconds(c.ticks), c.nanoseconds);
    }
}

// The system's headers call the stamps nanoseconds; the system has been seen to give ticks. Either way a
// tap is measured in true nanoseconds.
TEST_F(Conversion, StampsInTicksOrInNanosecondsBothReadAsNanoseconds) {
    // The present count tells the units apart. At 86,400,000,000 ticks a stamp of
    // 3,599,999,000,000 would lie far in the future as ticks, so it must be nanoseconds;
    // 86,399,976,000 is 24,000 ticks back, which is 1 ms.
    struct Case {
        const char* name;
        std::uint32_t numerator, denominator;
        std::uint64_t ticksNow;
        std::uint64_t down, up;  // the stamps of a key's press and release
        platform::Nanoseconds heldFor;
    } const cases[] = {
        // Apple silicon: 24 million ticks a second, an hour after start-up; the release is 1 ms old.
        {"ticks of 125/3 ns", 125, 3, 86'400'000'000, 86'394'576'000, 86'399'976'000, 225'000'000},
        {"nanoseconds beside ticks of 125/3 ns", 125, 3, 86'400'000'000, 3'599'774'000'000, 3'599'999'000'000,
         225'000'000},
        {"a short press in nanoseconds", 125, 3, 86'400'000'000, 3'599'900'000'000, 3'599'999'000'000,
         99'000'000},
        // Intel: a tick is a nanosecond, and the two readings agree.
        {"ticks of 1 ns", 1, 1, 3'600'000'000'000, 3'599'774'000'000, 3'599'999'000'000, 225'000'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.ticksNow = c.ticksNow;
        const Timebase timebase(c.numerator, c.denominator);
        const auto down = KeyEventOf(kCGEventKeyDown, world.Event(kCGEventKeyDown, {}, 0, c.down), timebase);
        const auto up = KeyEventOf(kCGEventKeyUp, world.Event(kCGEventKeyUp, {}, 0, c.up), timebase);
        // In the first case 5,400,000 ticks lie between the stamps, and times 125/3 that is
        // 225,000,000 ns.
        EXPECT_EQ(up.timestamp - down.timestamp, c.heldFor);
        // The difference alone could come out right with both stamps shifted by the same amount,
        // so the release is also checked against its true time, 1 ms before the full hour.
        EXPECT_NEAR(static_cast<double>(up.timestamp), 3'599'999'000'000.0, 1'000.0);
    }
}

TEST_F(Conversion, KeyTapTypesAndNoticesKeepTheirMeaning) {
    const std::pair<CGEventType, KeyEventType> cases[] = {
        {kCGEventKeyDown, KeyEventType::KeyDown},
        {kCGEventKeyUp, KeyEventType::KeyUp},
        {kCGEventFlagsChanged, KeyEventType::FlagsChanged},
        {kCGEventTapDisabledByTimeout, KeyEventType::TapDisabledByTimeout},
        {kCGEventTapDisabledByUserInput, KeyEventType::TapDisabledByUserInput},
        {kCGEventMouseMoved, KeyEventType::Null},
    };
    for (const auto& [type, expected] : cases) {
        const CGEventRef event = world.Event(type, {{kCGKeyboardEventKeycode, 56}});
        // The last case is a mouse event, which means nothing to a key tap and becomes Null.
        EXPECT_EQ(KeyEventOf(type, event, Timebase(1, 1)).type, expected) << type;
    }
}

TEST_F(Conversion, MouseButtonsCarryClickStateButtonAndPlace) {
    const CGEventRef up = world.Event(
        kCGEventOtherMouseUp, {{kCGMouseEventButtonNumber, 3}, {kCGMouseEventClickState, 2}}, 0, 0, {5, 6});
    const auto mouse = MouseEventOf(kCGEventOtherMouseUp, up);
    ASSERT_TRUE(mouse);
    EXPECT_EQ(mouse->type, MouseEventType::OtherUp);
    // One event type serves all the buttons besides left and right, so the number is needed to
    // tell them apart.
    EXPECT_EQ(mouse->button, 3);
    EXPECT_EQ(mouse->clickState, 2);
    EXPECT_EQ(mouse->location, (platform::Point{5, 6}));
}

TEST_F(Conversion, ScrollReadsAsAppKitReadsItAtThePointersScreenPlace) {
    const CGEventRef scroll = world.Event(kCGEventScrollWheel, {}, 0, 0, {100, 800});
    platform::ScrollInfo info;
    // The two deltas differ in size and sign, so swapped axes or a lost sign would show.
    info.deltaX = -20;
    info.deltaY = 5;
    info.precise = true;
    info.phase = ScrollPhase::Changed;
    info.momentumPhase = ScrollPhase::None;
    info.invertedFromDevice = true;
    // The event itself was given no scroll values, so what the result holds can only come from
    // this reading, which is looked up by the event.
    world.scrolls[scroll] = {info, {100, 100}};
    const auto mouse = MouseEventOf(kCGEventScrollWheel, scroll);
    ASSERT_TRUE(mouse);
    EXPECT_EQ(mouse->type, MouseEventType::Scroll);
    EXPECT_EQ(mouse->scroll, info);
    EXPECT_EQ(mouse->location, (platform::Point{100, 800}));
    // The event's place and AppKit's screen place are kept side by side; neither replaces the
    // other.
    EXPECT_EQ(mouse->screenLocation, (platform::Point{100, 100}));
}

TEST_F(Conversion, MouseNoticeIsReadWithoutItsEventAndUnknownTypesAreNone) {
    // A notice that the tap was switched off may come with no event, so the type has to be looked
    // at before anything is read from the event.
    const auto notice = MouseEventOf(kCGEventTapDisabledByTimeout, nullptr);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->type, MouseEventType::TapDisabledByTimeout);
    // There is a valid event here, but a key press is nothing that a mouse tap handles, so the
    // result is no value.
    EXPECT_FALSE(MouseEventOf(kCGEventKeyDown, world.Event(kCGEventKeyDown)));
}

}  // namespace
}  // namespace pellimor::testing::mac
