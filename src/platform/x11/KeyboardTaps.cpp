#include "platform/x11/KeyboardTaps.h"

#include "platform/x11/TapHandle.h"

#include <QtDebug>

#include <algorithm>
#include <string_view>

#include "platform/x11/Xlib.h"

namespace pellimor::platform::x11 {
namespace {

struct FreeModifierMap {
    void operator()(XModifierKeymap* map) const { XFreeModifiermap(map); }
};

constexpr std::array<std::pair<std::uint64_t, KeyCode>, 4> kFlagKeys{{
    {kShiftFlag, kShiftKey},
    {kControlFlag, kControlKey},
    {kOptionFlag, kOptionKey},
    {kCommandFlag, kCommandKey},
}};

// The keys of a key vector as the server sends it, a bit for each key code.
std::bitset<256> KeyBits(const char* keys) {
    std::bitset<256> down;
    for (std::size_t keycode = 0; keycode < down.size(); ++keycode)
        down[keycode] = ((static_cast<unsigned char>(keys[keycode / 8]) >> (keycode % 8)) & 1U) != 0;
    return down;
}

// The keys that the server holds down, from any keyboard: one round trip. The server's own record is ahead
// of the events read so far, which miss a press that it has taken and not yet sent.
std::bitset<256> KeysDownAtTheServer(Display* display) {
    std::array<char, 32> keys{};
    XQueryKeymap(display, keys.data());
    return KeyBits(keys.data());
}

}  // namespace

class KeyboardTaps::XTestKeyboard {
  public:
    static std::unique_ptr<XTestKeyboard> Open(Display* display) {
        int count = 0;
        XIDeviceInfo* devices = XIQueryDevice(display, XIAllDevices, &count);
        std::optional<XID> id;
        for (int index = 0; index < count && !id; ++index) {
            const XIDeviceInfo& device = devices[index];
            const bool xtest = std::string_view(device.name).find("XTEST") != std::string_view::npos;
            if (device.use == XISlaveKeyboard && xtest) id = static_cast<XID>(device.deviceid);
        }
        XIFreeDeviceInfo(devices);
        XDevice* opened = id ? XOpenDevice(display, *id) : nullptr;
        if (!opened) return nullptr;
        return std::unique_ptr<XTestKeyboard>(new XTestKeyboard(display, opened));
    }
    ~XTestKeyboard() { XCloseDevice(display_, device_); }
    XTestKeyboard(const XTestKeyboard&) = delete;
    XTestKeyboard& operator=(const XTestKeyboard&) = delete;
    XDevice* device() const { return device_; }

  private:
    XTestKeyboard(Display* display, XDevice* device) : display_(display), device_(device) {}
    Display* display_;
    XDevice* device_;
};

// The keys that XTest's own keyboard holds: one round trip.
std::bitset<256> KeyboardTaps::KeysDownOnTheXTestKeyboard() const {
    if (!xtestKeyboard_) return {};
    XDeviceState* state = XQueryDeviceState(connection_.display(), xtestKeyboard_->device());
    if (!state) return {};
    std::bitset<256> down;
    const auto* data = reinterpret_cast<const unsigned char*>(state->data);
    for (int index = 0; index < state->num_classes; ++index) {
        const auto* info = reinterpret_cast<const XInputClass*>(data);
        if (info->c_class == KeyClass) down = KeyBits(reinterpret_cast<const XKeyState*>(info)->keys);
        data += info->length;
    }
    XFreeDeviceState(state);
    return down;
}

KeyboardTaps::KeyboardTaps(Connection& connection, TapRunner& runner, ScreenGeometry& screens,
                           std::function<void(bool)> onHeld)
    : connection_(connection),
      runner_(runner),
      screens_(screens),
      onHeld_(std::move(onHeld)),
      xtestKeyboard_(XTestKeyboard::Open(connection.display())) {
    Display* display = connection.display();
    // Held keys then repeat as presses alone, without a release before each.
    int detectable = 0;
    XkbSetDetectableAutoRepeat(display, kXTrue, &detectable);
    const std::bitset<256> down = KeysDownAtTheServer(display);
    for (std::size_t keycode = 0; keycode < down.size(); ++keycode) {
        if (down[keycode]) downSince_[keycode] = XTime{0};
    }
    OnMappingChanged();
}

KeyboardTaps::~KeyboardTaps() = default;

std::unique_ptr<Tap> KeyboardTaps::Create(KeyTapCallback callback) {
    auto entry = std::make_shared<Entry>();
    entry->callback = std::move(callback);
    if (taps_.empty()) grab_ = std::make_unique<PassiveGrab>(connection_, PassiveGrab::Device::Keyboard);
    taps_.push_back(entry);
    return std::make_unique<TapHandle<KeyboardTaps, Entry>>(weak_from_this(), std::move(entry));
}

void KeyboardTaps::Remove(const Entry* entry) {
    std::erase_if(taps_, [entry](const auto& tap) { return tap.get() == entry; });
    if (!taps_.empty()) return;
    if (activeGrab_ == ActiveGrab::Whole) {
        XUngrabKeyboard(connection_.display(), CurrentTime);
        activeGrab_ = ActiveGrab::None;
    }
    grab_.reset();
    returning_.presses.fill(0);  // without the grab, no press comes back to take them
}

std::vector<std::shared_ptr<KeyboardTaps::Entry>> KeyboardTaps::EnabledTaps() const {
    std::vector<std::shared_ptr<Entry>> enabled;
    std::copy_if(taps_.begin(), taps_.end(), std::back_inserter(enabled),
                 [](const auto& tap) { return tap->enabled; });
    return enabled;
}

Verdict KeyboardTaps::AskTaps(const KeyEvent& event) {
    for (const auto& tap : EnabledTaps()) {
        if (tap->callback(event) == Verdict::Swallow) return Verdict::Swallow;
    }
    return Verdict::Pass;
}

void KeyboardTaps::TellTaps(const KeyEvent& event) {
    runner_.WhenIdle([weak = weak_from_this(), event] {
        const auto self = weak.lock();
        if (!self) return;
        // The modifiers are those the event went with, as at a frozen one.
        const auto outer = std::exchange(self->decidingFlags_, event.flags);
        for (const auto& tap : self->EnabledTaps())
            self->runner_.Tell([&] { tap->callback(event); });
        self->decidingFlags_ = outer;
    });
}

void KeyboardTaps::DisableAfterTimeout() {
    KeyEvent notice;
    notice.type = KeyEventType::TapDisabledByTimeout;
    SwitchOffAfterTimeout(runner_, weak_from_this(), EnabledTaps(), notice);
}

void KeyboardTaps::OnCoreKey(const CoreKey& x) {
    const bool frozen = FrozenBy(x);
    const bool autoRepeat = x.press && NotePress(x.keycode, x.time);
    std::optional<KeyEvent> event;
    if (const auto key = MacKeyOf(x.keycode)) {
        event = Translate(x.keycode, *key, x.press, FlagsOfMask(x.state), x.time,
                          screens_.ToGlobal(x.rootX, x.rootY), autoRepeat);
    }
    if (!x.press) NoteRelease(x.keycode);

    if (TakeReturn(x.keycode, x.press)) {
        if (frozen) PassUnasked(x.press);
        GrabWhileAKeptKeyIsDown();
        connection_.Flush();
        DeliverLineWhenIdle();
        return;
    }
    if (!x.press) LetGoOfPressedBack(x.keycode);
    if (!frozen) {
        // The release that ends the passive grab: it went to no window.
        if (event) TellTaps(*event);
        GrabWhileAKeptKeyIsDown();
        connection_.Flush();
        DeliverLineWhenIdle();
        return;
    }
    // The callback reads the flags after the event, as on a Mac, also at a modifier key's own event, whose
    // X state tells those before it.
    const auto outer = std::exchange(decidingFlags_, event ? event->flags : FlagsOfMask(x.state));
    // No Mac keyboard has a key without a Mac code, so nothing can be bound to it.
    const Verdict verdict = event ? Decide(*event, x.press) : PassUnasked(x.press);
    decidingFlags_ = outer;
    NoteVerdict(x.keycode, x.press, autoRepeat, verdict);
    if (!x.press) DeliverLineWhenIdle();
    runner_.RunWaiting();
}

Verdict KeyboardTaps::Decide(const KeyEvent& event, bool press) {
    // While a callback runs (in a nested loop) no other can be asked, and the keyboard cannot wait.
    if (runner_.Busy() || EnabledTaps().empty()) return PassUnasked(press);
    bool answeredLate = false;
    const Verdict verdict = runner_.Ask([&] { return AskTaps(event); },
                                        [&] {
                                            answeredLate = true;
                                            decidingFlags_.reset();  // the keyboard goes on from here
                                            Answer(Verdict::Pass, press);
                                            DisableAfterTimeout();
                                        });
    if (answeredLate) return Verdict::Pass;
    Answer(verdict, press);
    return verdict;
}

Verdict KeyboardTaps::PassUnasked(bool press) {
    Answer(Verdict::Pass, press);
    return Verdict::Pass;
}

void KeyboardTaps::OnRawKey(XKeycode keycode, XTime time, bool press) {
    // Presses all pass the grab; the raw one only keeps the record of which keys are down. The server
    // sends no raw events while this client's grab is on, so a release comes one way or the other.
    if (press) {
        NotePress(keycode, time);
        return;
    }
    // The raw event of the release that cleared XTest's keyboard, after the user's own.
    if (clearedOnXTest_[keycode] && !downSince_[keycode]) {
        clearedOnXTest_.reset(keycode);
        return;
    }
    const auto key = MacKeyOf(keycode);
    const bool returned = key && TakeReturn(keycode, false);
    if (!returned) LetGoOfPressedBack(keycode);
    if (!key || returned) {
        NoteRelease(keycode);
        GrabWhileAKeptKeyIsDown();
        connection_.Flush();
        DeliverLineWhenIdle();
        return;
    }
    // Raw events carry no modifiers: the modifier keys down so far in the stream of events tell them,
    // where the server's state may already be further on. Nor a position: the pointer's now is the nearest.
    const PointerState pointer = connection_.QueryPointer();
    const KeyEvent event = Translate(keycode, *key, false, FlagsOfHeldModifierKeys(), time,
                                     screens_.ToGlobal(pointer.rootX, pointer.rootY), false);
    NoteRelease(keycode);
    TellTaps(event);
    DeliverLineWhenIdle();
}

bool KeyboardTaps::FrozenBy(const CoreKey& x) {
    switch (activeGrab_) {
        case ActiveGrab::None:
            // Only a press sets off the passive grab, and with it the freeze.
            if (!x.press) return false;
            activeGrab_ = ActiveGrab::Passive;
            activatingKey_ = x.keycode;
            return true;
        case ActiveGrab::Passive:
            // Every event freezes again, except the release that ends it.
            if (!x.press && x.keycode == activatingKey_) {
                activeGrab_ = ActiveGrab::None;
                return false;
            }
            return true;
        case ActiveGrab::Whole:
            return true;
    }
    return true;
}

void KeyboardTaps::Answer(Verdict verdict, bool press) {
    Display* display = connection_.display();
    if (verdict == Verdict::Pass) {
        // A replay ends the grab and hands the event to the focused window.
        XAllowEvents(display, ReplayKeyboard, CurrentTime);
        activeGrab_ = ActiveGrab::None;
        GrabWhileAKeptKeyIsDown();
    } else if (activeGrab_ == ActiveGrab::Whole && !press && kept_.none()) {
        // The last kept key is up: letting go of the keyboard also lets it go on, with no event between.
        XUngrabKeyboard(display, CurrentTime);
        activeGrab_ = ActiveGrab::None;
    } else {
        XAllowEvents(display, SyncKeyboard, CurrentTime);  // keeping it waits for the next event
    }
    connection_.Flush();
}

// Once the grab has ended, a key's release goes to the focused window. So while the press of a key that is
// down went nowhere, the layer takes the whole keyboard, and its release comes here to be kept too. Not while
// posted events are still on their way: the server lets them on at once after a replay, and a press among
// them sets off the passive grab, whose frozen press a grab of the whole keyboard would take away.
void KeyboardTaps::GrabWhileAKeptKeyIsDown() {
    if (activeGrab_ != ActiveGrab::None || kept_.none() || returning_.Any()) return;
    connection_.Flush();  // what Xlib holds goes first
    xcb_connection_t* xcb = connection_.xcb();
    const auto grab = xcb_grab_keyboard(xcb, 0, static_cast<xcb_window_t>(connection_.root()),
                                        XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_SYNC);
    // Not waited for: while another client holds the keyboard the server refuses, and the releases come
    // as they did, to the window and as raw events here.
    xcb_discard_reply(xcb, grab.sequence);
    xcb_allow_events(xcb, XCB_ALLOW_SYNC_KEYBOARD, XCB_CURRENT_TIME);
    xcb_flush(xcb);
    activeGrab_ = ActiveGrab::Whole;
}

KeyEvent KeyboardTaps::Translate(XKeycode keycode, KeyCode key, bool press, std::uint64_t flagsBefore,
                                 XTime time, Point location, bool autoRepeat) const {
    KeyEvent event;
    event.key = key;
    event.timestamp = connection_.clock().ToNanoseconds(time);
    event.location = location;
    event.flags = flagsBefore;
    if (!IsModifierKey(key)) {
        event.type = press ? KeyEventType::KeyDown : KeyEventType::KeyUp;
        event.autoRepeat = autoRepeat;
        return event;
    }
    // A modifier key reports the flags as they are after it, as a Mac does.
    event.type = KeyEventType::FlagsChanged;
    const auto flag = FlagOfModifierKey(key);
    if (!flag) return event;
    if (press) {
        event.flags |= *flag;
        return event;
    }
    // The flag stays while the key on the other side still holds it.
    for (std::size_t other = 0; other < downSince_.size(); ++other) {
        if (other == keycode || !downSince_[other]) continue;
        const auto otherKey = MacKeyOf(static_cast<XKeycode>(other));
        if (otherKey && FlagOfModifierKey(*otherKey) == flag) return event;
    }
    event.flags &= ~*flag;
    return event;
}

std::uint64_t KeyboardTaps::FlagsOfMask(unsigned int mask) const {
    std::uint64_t flags = 0;
    if (mask & ShiftMask) flags |= kShiftFlag;
    if (mask & ControlMask) flags |= kControlFlag;
    if (mask & optionMask_) flags |= kOptionFlag;
    if (mask & commandMask_) flags |= kCommandFlag;
    return flags;
}

std::uint64_t KeyboardTaps::FlagsOfHeldModifierKeys() const {
    std::uint64_t flags = 0;
    for (std::size_t keycode = 0; keycode < downSince_.size(); ++keycode) {
        if (!downSince_[keycode]) continue;
        const auto key = MacKeyOf(static_cast<XKeycode>(keycode));
        if (const auto flag = key ? FlagOfModifierKey(*key) : std::nullopt) flags |= *flag;
    }
    return flags;
}

std::uint64_t KeyboardTaps::CurrentFlags() const {
    // While the keyboard is frozen at an event, the modifiers are those that the event leaves: the callback
    // gets them without a round trip to the server, which the key would wait for.
    if (decidingFlags_) return *decidingFlags_;
    return FlagsOfMask(connection_.QueryPointer().mask);
}

void KeyboardTaps::OnMappingChanged() {
    if (grab_) grab_->OnModifiersChanged();
    // Which of the five spare modifiers hold Alt and Super depends on the keymap; these are the usual ones.
    optionMask_ = Mod1Mask;
    commandMask_ = Mod4Mask;
    Display* display = connection_.display();
    const std::unique_ptr<XModifierKeymap, FreeModifierMap> map(XGetModifierMapping(display));
    if (!map) return;
    std::optional<unsigned int> option;
    std::optional<unsigned int> command;
    for (int modifier = Mod1MapIndex; modifier <= Mod5MapIndex; ++modifier) {
        for (int index = 0; index < map->max_keypermod; ++index) {
            const auto keycode = map->modifiermap[modifier * map->max_keypermod + index];
            if (keycode == 0) continue;
            const KeySym symbol = XkbKeycodeToKeysym(display, keycode, 0, 0);
            const unsigned int mask = 1U << modifier;
            if (!option && (symbol == XK_Alt_L || symbol == XK_Alt_R || symbol == XK_Meta_L)) option = mask;
            if (!command && (symbol == XK_Super_L || symbol == XK_Super_R)) command = mask;
        }
    }
    optionMask_ = option.value_or(optionMask_);
    commandMask_ = command.value_or(commandMask_);
}

bool KeyboardTaps::NotePress(XKeycode keycode, XTime time) {
    clearedOnXTest_.reset(keycode);
    // The raw event and the grabbed one of a single press carry the same time; a repeat comes later.
    auto& since = downSince_[keycode];
    if (since) return *since != time;
    since = time;
    return false;
}

void KeyboardTaps::NoteRelease(XKeycode keycode) {
    downSince_[keycode].reset();
    const bool wasHeld = kept_.any();
    kept_.reset(keycode);
    if (wasHeld && kept_.none()) onHeld_(false);
}

void KeyboardTaps::NoteVerdict(XKeycode keycode, bool press, bool autoRepeat, Verdict verdict) {
    if (!press || autoRepeat) return;
    const bool wasHeld = kept_.any();
    kept_.set(keycode, verdict == Verdict::Swallow);
    if (wasHeld != kept_.any()) onHeld_(kept_.any());
}

void KeyboardTaps::Post(const KeyEvent& event) {
    runner_.WhenIdle([weak = weak_from_this(), event] {
        const auto self = weak.lock();
        if (!self) return;
        self->HearPosted(self->Stamped(event));
        self->line_.push_back(event);
        self->DeliverLineWhenIdle();
    });
}

// As a Mac's taps hear a posted event once the callback that posted it has returned, whenever the window
// gets it. Meanwhile the modifiers are those of the keys held, not those the event was posted with.
void KeyboardTaps::HearPosted(const KeyEvent& event) {
    const auto outer = std::exchange(decidingFlags_, FlagsOfHeldModifierKeys());
    for (const auto& tap : EnabledTaps())
        runner_.Tell([&] { tap->callback(event); });
    decidingFlags_ = outer;
}

void KeyboardTaps::DeliverLineWhenIdle() {
    if (line_.empty() || deliveryScheduled_) return;
    deliveryScheduled_ = true;
    // Once the callbacks of the moment have returned, so that what they post goes in the same batch.
    runner_.WhenIdle([weak = weak_from_this()] {
        if (const auto self = weak.lock()) self->DeliverLine();
    });
}

// The server drops a press of a key that is down already. So a press waits while the key is down at the
// server, and what was posted after it waits behind it, until the key is let go. The layer's own record
// says so without asking while it holds the key; only a key up in the record needs the server's word, which
// is further on: it knows of a press whose event has not arrived yet.
void KeyboardTaps::DeliverLine() {
    deliveryScheduled_ = false;
    std::optional<std::bitset<256>> down;  // asked at the first press, then kept up to date by what goes
    ModifierMoves moves;
    while (!line_.empty()) {
        const KeyEvent next = line_.front();
        const auto keycode = XKeycodeOf(next.key);
        if (!keycode) {
            qWarning("No X key stands for the key code %u; nothing posted", unsigned{next.key});
            line_.pop_front();
            continue;
        }
        const bool press = IsPress(next);
        const bool ours = postedDown_[*keycode];
        if (press && !down) {
            if (downSince_[*keycode] && !ours) break;
            down = KeysDownAtTheServer(connection_.display());
        }
        if (press && (*down)[*keycode] && !ours) break;
        line_.pop_front();
        std::bitset<256>* known = down ? &*down : nullptr;
        if (!press) {
            moves.ReleaseAddedOutside(next.flags, known, *this);
            // The release of a key that another keyboard holds would end the user's press at the server, or
            // be dropped; the taps have heard it, and the window keeps the user's own.
            if (postedDown_[*keycode]) HandOver(*keycode, false, known);
            continue;
        }
        if (next.type == KeyEventType::KeyDown) moves.Match(next.flags, *known, *this);
        HandOver(*keycode, true, known);
    }
    moves.Undo(down ? &*down : nullptr, *this);
    connection_.Flush();
}

bool KeyboardTaps::IsPress(const KeyEvent& event) {
    if (event.type == KeyEventType::KeyDown) return true;
    if (event.type != KeyEventType::FlagsChanged) return false;
    // A modifier key goes down when the event's flags hold its flag, and up otherwise.
    const auto flag = FlagOfModifierKey(event.key);
    return flag && (event.flags & *flag) != 0;
}

// The modifiers at the server become those a press was posted with: a modifier key held there goes up
// around it, and one that the press asks for goes down. Afterwards the held ones go down again and the
// added ones up, so that the keys after the posted ones arrive with the modifiers the user holds.
void KeyboardTaps::ModifierMoves::Match(std::uint64_t flags, std::bitset<256>& down, KeyboardTaps& taps) {
    std::uint64_t held = 0;
    std::optional<std::bitset<256>> onXTest;  // asked only when a held modifier is in the way
    for (std::size_t keycode = 0; keycode < down.size(); ++keycode) {
        const auto key = down[keycode] ? MacKeyOf(static_cast<XKeycode>(keycode)) : std::nullopt;
        const auto flag = key ? FlagOfModifierKey(*key) : std::nullopt;
        if (!flag) continue;
        const auto modifier = static_cast<XKeycode>(keycode);
        if ((flags & *flag) == 0 && std::erase(added, modifier) > 0) {
            taps.HandOver(modifier, false, &down);
            continue;
        }
        if ((flags & *flag) == 0) {
            if (!onXTest) onXTest = taps.KeysDownOnTheXTestKeyboard();
            if (!(*onXTest)[keycode]) fromAnotherKeyboard.set(keycode);
            lifted.push_back(modifier);
            taps.HandOver(modifier, false, &down);
            continue;
        }
        held |= *flag;
    }
    for (const auto& [flag, modifierKey] : kFlagKeys) {
        const auto modifier = XKeycodeOf(modifierKey);
        if ((flags & flag) == 0 || (held & flag) != 0 || !modifier) continue;
        added.push_back(*modifier);
        taps.HandOver(*modifier, true, &down);
    }
}

// A posted release goes without the modifiers that were added for its press and that it does not name.
void KeyboardTaps::ModifierMoves::ReleaseAddedOutside(std::uint64_t flags, std::bitset<256>* down,
                                                      KeyboardTaps& taps) {
    std::erase_if(added, [&](XKeycode modifier) {
        const auto flag = FlagOfModifierKey(MacKeyOf(modifier).value_or(0));
        if (flag && (flags & *flag) != 0) return false;
        taps.HandOver(modifier, false, down);
        return true;
    });
}

void KeyboardTaps::ModifierMoves::Undo(std::bitset<256>* down, KeyboardTaps& taps) {
    for (const XKeycode modifier : added)
        taps.HandOver(modifier, false, down);
    for (const XKeycode modifier : lifted) {
        taps.HandOver(modifier, true, down);
        taps.postedDown_.reset(modifier);  // the user's again, for them to let go
        if (fromAnotherKeyboard[modifier]) taps.pressedBackForAnotherKeyboard_.set(modifier);
    }
    added.clear();
    lifted.clear();
    fromAnotherKeyboard.reset();
}

KeyEvent KeyboardTaps::Stamped(KeyEvent event) const {
    if (event.timestamp == 0) event.timestamp = connection_.clock().Latest();
    return event;
}

void KeyboardTaps::HandOver(XKeycode keycode, bool press, std::bitset<256>* down) {
    XTestFakeKeyEvent(connection_.display(), keycode, press ? kXTrue : kXFalse, 0);
    postedDown_.set(keycode, press);
    if (down) down->set(keycode, press);
    ++(press ? returning_.presses : returning_.releases)[keycode];
}

// A modifier held on another keyboard and pressed again through XTest after a posted key stays down on
// XTest's keyboard once the user lets it go there, and the next XTest press of it would be lost. At the
// user's release the server has it up already, so one more XTest release clears XTest's keyboard and reaches
// no window. It is not among the returning events, as no core event of it comes back; its raw one may.
void KeyboardTaps::LetGoOfPressedBack(XKeycode keycode) {
    if (!pressedBackForAnotherKeyboard_[keycode]) return;
    pressedBackForAnotherKeyboard_.reset(keycode);
    clearedOnXTest_.set(keycode);
    XTestFakeKeyEvent(connection_.display(), keycode, kXFalse, 0);
    connection_.Flush();
}

bool KeyboardTaps::TakeReturn(XKeycode keycode, bool press) {
    auto& count = (press ? returning_.presses : returning_.releases)[keycode];
    if (count == 0) return false;
    --count;
    return true;
}

}  // namespace pellimor::platform::x11
