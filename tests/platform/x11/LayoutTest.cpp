/*
 * Checks the text that a key gives, in two steps: first the characters of single X keysyms, then
 * whole keys under the server's current layout. The first part is a plain function test; the
 * second sets layouts through driver() and asks desktop() for the text.
 */
#include "X11Fixture.h"
#include "platform/x11/Layout.h"
#include "platform/x11/Xlib.h"

namespace pellimor::platform::x11::testing {
namespace {

using Status = KeyLayout::Text::Status;

TEST(KeysymText, IsTheCharacterAndForADeadKeyItsAccent) {
    const std::vector<std::pair<unsigned long, std::u16string>> cases{
        {XK_a, u"a"},           {XK_Z, u"Z"},
        {XK_odiaeresis, u"ö"},  {XK_EuroSign, u"€"},
        {XK_Cyrillic_ef, u"ф"}, {0x0101F600, u"\U0001F600"},  // beyond 16 bits: two units
        {XK_dead_acute, u"´"},  {XK_dead_circumflex, u"^"},
        {XK_dead_grave, u"`"},  {XK_dead_diaeresis, u"¨"},
        {XK_space, u" "},       {XK_F1, u""},
        {XK_Shift_L, u""},      {XK_Left, u""},
    };
    for (const auto& [keysym, text] : cases) {
        SCOPED_TRACE(keysym);
        EXPECT_EQ(TextOfKeysym(keysym), text);
    }
}

class KeyLayoutText : public OnX11 {
  protected:
    // Polls, because a new layout takes effect some time after it is set. A key without text, such
    // as an arrow, must still have the status Ok, with no units.
    bool Types(KeyCode key, const std::u16string& text) {
        return SpinUntil([&] {
            const auto found = desktop().TextForKey(key);
            return found.status == Status::Ok && found.units == text;
        });
    }
};

TEST_P(KeyLayoutText, FollowsTheCurrentLayoutAndGroup) {
    struct Case {
        const char* layout;
        KeyCode key;
        std::u16string text;
    };
    const std::vector<Case> cases{
        {"us", 0, u"a"},  {"us", 6, u"z"},  {"us", 50, u"`"}, {"us", 49, u" "}, {"us", 24, u"="},
        {"us", 39, u"'"}, {"us", 123, u""}, {"us", 122, u""}, {"de", 6, u"y"},  {"de", 16, u"z"},
        {"de", 41, u"ö"}, {"de", 27, u"ß"}, {"de", 50, u"^"}, {"de", 24, u"´"}, {"de", 10, u"<"},
        {"fr", 0, u"q"},  {"fr", 12, u"a"}, {"fr", 33, u"^"}, {"fr", 18, u"&"},
    };
    QString current;
    for (const Case& key : cases) {
        SCOPED_TRACE(::testing::Message() << key.layout << " " << key.key);
        // Sets a layout just when it differs from the last one. The cases stand grouped by layout,
        // so three changes are enough.
        if (current != QLatin1String(key.layout)) {
            current = QLatin1String(key.layout);
            driver().SetLayout(current);
        }
        EXPECT_TRUE(Types(key.key, key.text))
            << "got " << QString::fromStdU16String(desktop().TextForKey(key.key).units).toStdString();
    }

    // With two layouts, the text follows the group that is current.
    driver().SetLayout(QStringLiteral("us,de"));
    EXPECT_TRUE(Types(6, u"z"));
    // Group 0 is the us layout and group 1 the de one, so key 6 turns from z to y.
    driver().LockGroup(1);
    EXPECT_TRUE(Types(6, u"y"));
    // Going back must bring z again, so text remembered from the other group would fail here.
    driver().LockGroup(0);
    EXPECT_TRUE(Types(6, u"z"));
}

// Runs without a window manager alone.
INSTANTIATE_TEST_SUITE_P(X11, KeyLayoutText, ::testing::Values(WindowManager::None), WindowManagerName);

}  // namespace
}  // namespace pellimor::platform::x11::testing
