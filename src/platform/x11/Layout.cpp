#include "platform/x11/Layout.h"

#include <xkbcommon/xkbcommon.h>

#include <array>
#include <utility>

#include "platform/x11/KeyCodes.h"
#include "platform/x11/Xlib.h"

namespace pellimor::platform::x11 {
namespace {

// The accent each dead key adds: its spacing form where one exists, else the combining mark.
constexpr std::array<std::pair<unsigned long, char32_t>, 36> kDeadKeyAccents{{
    {XK_dead_grave, U'`'},
    {XK_dead_acute, U'\u00B4'},
    {XK_dead_circumflex, U'^'},
    {XK_dead_tilde, U'~'},
    {XK_dead_macron, U'\u00AF'},
    {XK_dead_breve, U'\u02D8'},
    {XK_dead_abovedot, U'\u02D9'},
    {XK_dead_diaeresis, U'\u00A8'},
    {XK_dead_abovering, U'\u02DA'},
    {XK_dead_doubleacute, U'\u02DD'},
    {XK_dead_caron, U'\u02C7'},
    {XK_dead_cedilla, U'\u00B8'},
    {XK_dead_ogonek, U'\u02DB'},
    {XK_dead_iota, U'\u037A'},
    {XK_dead_voiced_sound, U'\u309B'},
    {XK_dead_semivoiced_sound, U'\u309C'},
    {XK_dead_belowdot, U'\u0323'},
    {XK_dead_hook, U'\u0309'},
    {XK_dead_horn, U'\u031B'},
    {XK_dead_stroke, U'\u0338'},
    {XK_dead_abovecomma, U'\u0313'},
    {XK_dead_abovereversedcomma, U'\u0314'},
    {XK_dead_doublegrave, U'\u030F'},
    {XK_dead_belowring, U'\u0325'},
    {XK_dead_belowmacron, U'\u0331'},
    {XK_dead_belowcircumflex, U'\u032D'},
    {XK_dead_belowtilde, U'\u0330'},
    {XK_dead_belowbreve, U'\u032E'},
    {XK_dead_belowdiaeresis, U'\u0324'},
    {XK_dead_invertedbreve, U'\u0311'},
    {XK_dead_belowcomma, U'\u0326'},
    {XK_dead_currency, U'\u00A4'},
    {XK_dead_lowline, U'_'},
    {XK_dead_aboveverticalline, U'\u02C8'},
    {XK_dead_belowverticalline, U'\u02CC'},
    {XK_dead_longsolidusoverlay, U'\u0338'},
}};

constexpr char32_t kFirstSupplementary = 0x10000;

std::u16string ToUtf16(char32_t character) {
    if (character < kFirstSupplementary) return std::u16string(1, static_cast<char16_t>(character));
    const char32_t offset = character - kFirstSupplementary;
    return std::u16string{static_cast<char16_t>(0xD800 + (offset >> 10)),
                          static_cast<char16_t>(0xDC00 + (offset & 0x3FF))};
}

// XKB's accessors are macros full of C casts; this is the one place that uses them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
KeySym FirstLevelSymbol(XkbDescPtr keymap, unsigned int keycode, int group) {
    if (!keymap->map || keycode < keymap->min_key_code || keycode > keymap->max_key_code) return 0;
    const int groups = XkbKeyNumGroups(keymap, keycode);
    if (groups == 0) return 0;
    // A key with fewer groups than the layout wraps around, as XKB does by default.
    const int keyGroup = group % groups;
    if (XkbKeyGroupWidth(keymap, keycode, keyGroup) < 1) return 0;
    return XkbKeySymEntry(keymap, keycode, 0, keyGroup);
}
#pragma GCC diagnostic pop

}  // namespace

std::u16string TextOfKeysym(unsigned long keysym) {
    for (const auto& [dead, accent] : kDeadKeyAccents) {
        if (dead == keysym) return ToUtf16(accent);
    }
    const char32_t character = xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(keysym));
    if (character == 0) return {};
    return ToUtf16(character);
}

void Layout::FreeKeymap::operator()(XkbDescPtr keymap) const {
    XkbFreeKeyboard(keymap, XkbAllComponentsMask, kXTrue);
}

Layout::Layout(Connection& connection) : connection_(connection) {
    // A new layout or keyboard announces itself, so the keymap is read again only then.
    constexpr unsigned int kChanges = XkbNewKeyboardNotifyMask | XkbMapNotifyMask;
    XkbSelectEvents(connection.display(), XkbUseCoreKbd, kChanges, kChanges);
}

Layout::~Layout() = default;

bool Layout::Handle(const XEvent& event) {
    if (event.type == MappingNotify) {
        Invalidate();
        return false;  // others refresh on it too
    }
    if (event.type != connection_.xkbEventBase()) return false;
    Invalidate();
    return true;
}

KeyLayout::Text Layout::TextForKey(KeyCode key) {
    using Status = KeyLayout::Text::Status;
    Display* display = connection_.display();
    const auto keycode = XKeycodeOf(key);
    if (!keycode) return {Status::Ok, {}};  // no such key on this keyboard: it types nothing
    XkbStateRec state{};
    if (XkbGetState(display, XkbUseCoreKbd, &state) != 0) return {Status::NoLayout, {}};
    if (!keymap_) keymap_.reset(XkbGetMap(display, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd));
    if (!keymap_) return {Status::NoLayout, {}};
    const KeySym symbol = FirstLevelSymbol(keymap_.get(), *keycode, state.group);
    return {Status::Ok, TextOfKeysym(symbol)};
}

}  // namespace pellimor::platform::x11
