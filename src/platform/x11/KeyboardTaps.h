#pragma once
// The keyboard taps over a synchronous passive grab of every key: each press reaches the layer with the
// keyboard frozen, and the taps' verdict either replays it to the focused window or keeps it. Releases of
// keys whose press went on no longer pass the grab; they come from XInput's raw events. While a key whose
// press was kept is down, the layer holds the whole keyboard, so that its release is kept as well.

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Desktop.h"
#include "platform/x11/Connection.h"
#include "platform/x11/Grabs.h"
#include "platform/x11/KeyCodes.h"
#include "platform/x11/Screen.h"
#include "platform/x11/TapRunner.h"

namespace pellimor::platform::x11 {

// A key event that passed the grab, as the core protocol reports it.
struct CoreKey {
    XKeycode keycode = 0;
    bool press = false;
    unsigned int state = 0;  // modifiers and buttons before the event
    XTime time = 0;
    int rootX = 0;
    int rootY = 0;
};

class KeyboardTaps : public std::enable_shared_from_this<KeyboardTaps> {
  public:
    // onHeld hears whether the taps now keep any key pressed: the mouse taps grab the buttons meanwhile.
    KeyboardTaps(Connection& connection, TapRunner& runner, ScreenGeometry& screens,
                 std::function<void(bool)> onHeld);
    ~KeyboardTaps();

    std::unique_ptr<Tap> Create(KeyTapCallback callback);
    void Post(const KeyEvent& event);
    std::uint64_t CurrentFlags() const;

    void OnCoreKey(const CoreKey& event);
    void OnRawKey(XKeycode keycode, XTime time, bool press);
    void OnMappingChanged();

  private:
    struct Entry {
        KeyTapCallback callback;
        bool enabled = true;
    };
    template <typename, typename>
    friend class TapHandle;

    void Remove(const Entry* entry);
    std::vector<std::shared_ptr<Entry>> EnabledTaps() const;
    Verdict AskTaps(const KeyEvent& event);
    void TellTaps(const KeyEvent& event);
    void DisableAfterTimeout();

    bool FrozenBy(const CoreKey& event);
    Verdict Decide(const KeyEvent& event, bool press);  // asks the taps and answers the frozen keyboard
    Verdict PassUnasked(bool press);
    void Answer(Verdict verdict, bool press);
    void GrabWhileAKeptKeyIsDown();
    KeyEvent Translate(XKeycode keycode, KeyCode key, bool press, std::uint64_t flagsBefore, XTime time,
                       Point location, bool autoRepeat) const;
    std::uint64_t FlagsOfMask(unsigned int mask) const;
    std::uint64_t FlagsOfHeldModifierKeys() const;
    bool NotePress(XKeycode keycode, XTime time);
    void NoteRelease(XKeycode keycode);
    void NoteVerdict(XKeycode keycode, bool press, bool autoRepeat, Verdict verdict);

    // Posting: one way for every posted event. The taps hear it at once; it then waits in a line that the
    // server takes in order, and comes back from the server as an event that passes unasked.
    void HearPosted(const KeyEvent& event);
    void DeliverLineWhenIdle();
    void DeliverLine();
    static bool IsPress(const KeyEvent& event);
    KeyEvent Stamped(KeyEvent event) const;
    // Hands one key event to the server through XTest; down, when known, is the server's record to keep.
    void HandOver(XKeycode keycode, bool press, std::bitset<256>* down);
    bool TakeReturn(XKeycode keycode, bool press);
    void LetGoOfPressedBack(XKeycode keycode);

    // The keyboard that XTest types with, which this layer posts through.
    class XTestKeyboard;
    std::bitset<256> KeysDownOnTheXTestKeyboard() const;

    // The modifier keys that a batch of posted events moved at the server, to be put back after it.
    struct ModifierMoves {
        std::vector<XKeycode> lifted;  // held at the server, up around the posted events
        std::vector<XKeycode> added;   // asked for by a posted press, down until its release or the end
        std::bitset<256> fromAnotherKeyboard;  // lifted ones that a keyboard other than XTest's holds
        void Match(std::uint64_t flags, std::bitset<256>& down, KeyboardTaps& taps);
        void ReleaseAddedOutside(std::uint64_t flags, std::bitset<256>* down, KeyboardTaps& taps);
        void Undo(std::bitset<256>* down, KeyboardTaps& taps);
    };

    Connection& connection_;
    TapRunner& runner_;
    ScreenGeometry& screens_;
    std::function<void(bool)> onHeld_;
    std::vector<std::shared_ptr<Entry>> taps_;
    std::unique_ptr<PassiveGrab> grab_;
    std::unique_ptr<XTestKeyboard> xtestKeyboard_;  // none where the server has no such keyboard

    // The grab as the server holds it: the passive one, from the press that set it off (the activating key)
    // until that key's release or a replay; or the whole keyboard, which the layer takes while a kept key is
    // down after the passive one ended, and lets go of at the last kept key's release or a replay.
    enum class ActiveGrab { None, Passive, Whole };
    ActiveGrab activeGrab_ = ActiveGrab::None;
    XKeycode activatingKey_ = 0;

    std::array<std::optional<XTime>, 256> downSince_{};  // keys down, with the time of their first press
    std::bitset<256> kept_;                              // keys whose press the taps kept, still down
    std::bitset<256> postedDown_;                        // keys this layer holds down through XTest
    std::bitset<256> pressedBackForAnotherKeyboard_;     // modifiers XTest holds for the user's keyboard
    std::bitset<256> clearedOnXTest_;                    // their release there posted, its raw event due
    std::deque<KeyEvent> line_;                          // posted and heard, not yet handed to the server
    bool deliveryScheduled_ = false;
    // Events handed to the server, which hands each back once, to pass unasked: the taps heard it when it was
    // posted, or must never hear it (a modifier moved around a posted press). The next event of its key and
    // kind is the one handed over, from whichever keyboard: this layer hands the server a press only of a
    // key that is up there and a release only of a key that is down there, as the server said a moment
    // before or as this layer itself pressed it, so no other event of that key and kind comes between.
    struct Returning {
        std::array<int, 256> presses{};
        std::array<int, 256> releases{};
        bool Any() const {
            const auto some = [](const auto& counts) {
                return std::any_of(counts.begin(), counts.end(), [](int count) { return count > 0; });
            };
            return some(presses) || some(releases);
        }
    };
    Returning returning_;
    // The modifiers that the taps read while they are asked or told of an event: those it leaves; for one
    // that the program posted, those of the keys held.
    std::optional<std::uint64_t> decidingFlags_;
    unsigned int optionMask_ = 0;
    unsigned int commandMask_ = 0;
};

}  // namespace pellimor::platform::x11
