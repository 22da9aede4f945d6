#include "platform/x11/Grabs.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/x11/Xlib.h"

namespace pellimor::platform::x11 {
namespace {

// The eight modifier bits give every combination a grab can name.
constexpr int kModifierCombinations = 256;
constexpr int kModifierBits = 8;
// The buttons a mouse reports: left, middle, right, four wheel directions, back and forward, and spares.
constexpr int kLastButton = 24;
constexpr std::uint16_t kButtonEvents =
    XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION;

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

xcb_void_cookie_t GrabOne(xcb_connection_t* xcb, xcb_window_t root, PassiveGrab::Device device, int detail,
                          std::uint16_t modifiers) {
    if (device == PassiveGrab::Device::Keyboard) {
        return xcb_grab_key_checked(xcb, 0, root, modifiers, static_cast<xcb_keycode_t>(detail),
                                    XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_SYNC);
    }
    return xcb_grab_button_checked(xcb, 0, root, kButtonEvents, XCB_GRAB_MODE_SYNC, XCB_GRAB_MODE_ASYNC,
                                   XCB_NONE, XCB_NONE, static_cast<std::uint8_t>(detail), modifiers);
}

bool Refused(xcb_connection_t* xcb, xcb_void_cookie_t cookie) {
    const std::unique_ptr<xcb_generic_error_t, FreeReply> error(xcb_request_check(xcb, cookie));
    return error != nullptr;
}

// The modifiers that some key of the keyboard map sets, as bits; all eight when the map cannot be read.
std::uint16_t MappedModifiers(xcb_connection_t* xcb) {
    const std::unique_ptr<xcb_get_modifier_mapping_reply_t, FreeReply> map(
        xcb_get_modifier_mapping_reply(xcb, xcb_get_modifier_mapping(xcb), nullptr));
    if (!map) return kModifierCombinations - 1;
    const xcb_keycode_t* keycodes = xcb_get_modifier_mapping_keycodes(map.get());
    const int perModifier = map->keycodes_per_modifier;
    std::uint16_t mapped = 0;
    for (int modifier = 0; modifier < kModifierBits; ++modifier) {
        for (int index = 0; index < perModifier; ++index) {
            if (keycodes[modifier * perModifier + index] != 0)
                mapped |= static_cast<std::uint16_t>(1U << modifier);
        }
    }
    return mapped;
}

}  // namespace

PassiveGrab::PassiveGrab(Connection& connection, Device device) : connection_(connection), device_(device) {
    xcb_connection_t* xcb = connection.xcb();
    const auto root = static_cast<xcb_window_t>(connection.root());
    const int anyDetail = device == Device::Keyboard ? int{XCB_GRAB_ANY} : int{XCB_BUTTON_INDEX_ANY};

    // One request names every combination, and fails whole when another client holds any of them.
    if (!Refused(xcb, GrabOne(xcb, root, device, anyDetail, XCB_MOD_MASK_ANY))) return;

    // Then key by key, and for a key that someone holds with some modifiers, combination by combination.
    // The requests go out together and their answers are read afterwards, to keep this to a few round trips.
    const xcb_setup_t* setup = xcb_get_setup(xcb);
    const int first = device == Device::Keyboard ? setup->min_keycode : 1;
    const int last = device == Device::Keyboard ? setup->max_keycode : kLastButton;
    std::vector<std::pair<int, xcb_void_cookie_t>> whole;
    for (int detail = first; detail <= last; ++detail)
        whole.emplace_back(detail, GrabOne(xcb, root, device, detail, XCB_MOD_MASK_ANY));
    for (const auto& [detail, cookie] : whole) {
        if (Refused(xcb, cookie)) shared_.push_back(detail);
    }
    if (shared_.empty()) return;
    GrabCombinations(MappedModifiers(xcb));
}

PassiveGrab::~PassiveGrab() {
    // Ungrabbing every combination touches only this client's own grabs.
    Display* display = connection_.display();
    if (device_ == Device::Keyboard) {
        XUngrabKey(display, AnyKey, AnyModifier, connection_.root());
    } else {
        XUngrabButton(display, AnyButton, AnyModifier, connection_.root());
    }
    XFlush(display);
}

void PassiveGrab::OnModifiersChanged() {
    if (shared_.empty()) return;
    GrabCombinations(MappedModifiers(connection_.xcb()));
}

// A combination that names a modifier no key sets cannot come. The server takes longer over each grab
// request the more grabs it holds, so each modifier left out halves the requests and quarters the time,
// which a window manager's few shortcuts otherwise make the largest part of the program's start.
// Combinations grabbed before stay.
void PassiveGrab::GrabCombinations(std::uint16_t modifiers) {
    const std::uint16_t before = grabbedModifiers_.value_or(0);
    if (grabbedModifiers_ && (modifiers & ~before) == 0) return;
    const auto wanted = static_cast<std::uint16_t>(modifiers | before);
    xcb_connection_t* xcb = connection_.xcb();
    const auto root = static_cast<xcb_window_t>(connection_.root());
    std::vector<xcb_void_cookie_t> single;
    for (const int detail : shared_) {
        for (int combination = 0; combination < kModifierCombinations; ++combination) {
            const auto mask = static_cast<std::uint16_t>(combination);
            if ((mask & ~wanted) != 0) continue;
            if (grabbedModifiers_ && (mask & ~before) == 0) continue;
            single.push_back(GrabOne(xcb, root, device_, detail, mask));
        }
    }
    grabbedModifiers_ = wanted;
    for (const auto& cookie : single) {
        if (Refused(xcb, cookie)) ++conflicts_;
    }
}

}  // namespace pellimor::platform::x11
