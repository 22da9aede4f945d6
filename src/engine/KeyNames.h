#pragma once
// Names of keys: the table that turns a macOS virtual key code into the name that files store and back,
// the short names of keys that type no character, and the display text from the user's keyboard layout.

#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string_view>

#include "platform/Desktop.h"
#include "platform/Events.h"

namespace pellimor::engine {

using platform::KeyCode;

namespace keynames {
struct Entry {
    KeyCode code;
    std::string_view name;  // ASCII
};
// Every named key, in ascending code order.
std::span<const Entry> All();

// The stored name of a key; a code without an entry is written as its decimal number.
QString NameOf(KeyCode key);
// The stored name as words, for a sentence: "Caps Lock", "Right Shift", "Forward Delete".
QString InWords(KeyCode key);
// The code of a stored name (exact, case-sensitive); none for a text that names no key.
std::optional<KeyCode> CodeOf(const QString& name);
// The key that types this character on a US layout with no modifier: letters in either case, digits and
// punctuation; none for any other character.
std::optional<KeyCode> KeyForCharacter(QChar character);
}  // namespace keynames

namespace SpecialCharacters {
struct Entry {
    int code;
    std::u16string_view name;
};
// The same keys and names as KeyNames, in the order in which the table was drawn up.
std::span<const Entry> InOrder();
// Display names of the 63 keys that type no character of their own.
const std::map<int, QString>& KeyNames();
}  // namespace SpecialCharacters

// The display text of a key, as the user's keyboard shows it.
class TranslateKey {
  public:
    using DiagnosticSink = std::function<void(const QString&)>;
    TranslateKey(platform::KeyLayout& layout, DiagnosticSink diagnostics);

    static int GetKeyCodeByName(const QString& name);  // -1 when the name is not in the table
    QString Translate(KeyCode key);                    // special name, or the layout's text upper-cased
    QString CreateStringForKey(KeyCode key);           // the layout's text, or empty

  private:
    platform::KeyLayout& layout_;
    DiagnosticSink diagnostics_;
};

}  // namespace pellimor::engine
