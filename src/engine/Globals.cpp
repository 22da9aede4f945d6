/*
 * Carries out requests about Lr's process, alerts, stored text and key titles by handing the work
 * to the services given at construction. A shortcut passes a process check, is parsed into flags
 * and one key, and is then announced and posted as two events. The focus query keeps its last
 * answer, so its result depends on a stopwatch as well as on the system. Key titles come in two
 * stages, the second recognising the placeholder that the first makes.
 */
#include "engine/Globals.h"

#include <QDir>
#include <QStringList>

#include <chrono>

#include "engine/KeyNames.h"
#include "engine/Shell.h"

namespace pellimor::engine {
namespace {

using namespace std::chrono_literals;
using platform::KeyEvent;
using platform::KeyEventType;

constexpr auto kFocusCacheLifetime = 650ms;
// ProperKeyTitle builds the placeholder from this prefix and KeyInWords compares against it, so
// both must put it together in the same way.
const QString kUnnamedKeyPrefix = QStringLiteral("Key");
const QString kPresetPathSeparator = QStringLiteral("/");

#if defined(Q_OS_MACOS)
const QString kPlatformWord = QStringLiteral("Mac");
#else
const QString kPlatformWord = QStringLiteral("X11");
#endif

// The key that a character of a shortcut text names: letters by their name, the rest by the key that types
// it.
std::optional<KeyCode> ShortcutKey(QChar character) {
    if (character == u'\'') return keynames::CodeOf(QStringLiteral("Quote"));
    if (character == u'\\') return keynames::CodeOf(QStringLiteral("Backslash"));
    // Upper-casing lets "e" find the name "E". A digit fails here, since its stored name starts
    // with D, and goes on to the character table: "1" gives code 18.
    if (auto byName = keynames::CodeOf(QString(character.toUpper()))) return byName;
    return keynames::KeyForCharacter(character);
}

// The leading whole number of "Name=value"; none when there is no equals sign or no whole number.
std::optional<int> ValueAfterEquals(const QString& piece) {
    const QStringList parts = piece.split(u'=');
    if (parts.size() < 2) return std::nullopt;
    bool isNumber = false;
    // toInt clears the flag for text such as "12px" or a number out of range, which keeps a
    // failure apart from a real 0.
    const int value = parts[1].trimmed().toInt(&isNumber);
    return isNumber ? std::optional(value) : std::nullopt;
}

// Reads two numbers by position, whatever their names: "{X=12, Y=34}" gives 12 and 34. Without a
// first number the result stays 0, 0; a bad second one leaves just that half 0.
std::pair<int, int> ConvertPair(const QString& text) {
    std::pair<int, int> result{0, 0};
    QString body = text;
    while (body.startsWith(u'{') || body.startsWith(u'}'))
        body.remove(0, 1);
    while (body.endsWith(u'{') || body.endsWith(u'}'))
        body.chop(1);
    const QStringList pieces = body.split(u',');
    // split returns at least one piece even for an empty text, so index 0 exists.
    const auto first = ValueAfterEquals(pieces[0]);
    if (!first) return result;
    result.first = *first;
    if (pieces.size() < 2) return result;
    if (auto second = ValueAfterEquals(pieces[1])) result.second = *second;
    return result;
}

}  // namespace

AppPaths AppPaths::ForHome(const QString& home) {
    AppPaths paths;
    paths.DataFolder = QDir(home).filePath(QStringLiteral("Library/Application Support/PellimorApp"));
    paths.SettingsFile = paths.DataFolder + QStringLiteral("/UserSettings.xml");
    paths.CommandsFile = paths.DataFolder + QStringLiteral("/DravikKey.xml");
    paths.ActionKeysFile = paths.DataFolder + QStringLiteral("/ActionKey.xml");
    return paths;
}

// The translator and the stopwatch are built from the member services_, because the parameter has
// been moved from by then; services_ must stay declared before them.
Globals::Globals(const AppPaths& paths, const QString& appVersion, Services services)
    : paths_(paths),
      info_{appVersion.trimmed(), kPlatformWord},
      services_(std::move(services)),
      translateKey_(services_.desktop.layout, services_.diagnostics),
      lrHasFocusWatch_(services_.clock) {}

bool Globals::SetFocusToLr() {
    const auto processes = services_.desktop.processes.ProcessesNamed(LrProcessName);
    // The emptiness test comes first because back() on an empty list is undefined.
    return !processes.empty() && services_.desktop.processes.Activate(processes.back());
}

bool Globals::LrIsFrontmost() const {
    return services_.desktop.processes.FrontmostApplicationName() == LrAppName;
}

bool Globals::SendShortcutToLr(const QString& keys) {
    if (keys.isEmpty() || services_.desktop.processes.ProcessesNamed(LrProcessName).empty()) return false;
    return MacSendShortCut(keys);
}

bool Globals::MacSendShortCut(const QString& keys) {
    std::uint64_t flags = 0;
    KeyCode key = 0;
    // Modifiers add up wherever they stand: "^+e" ends as Command and Shift with code 14. Posting
    // waits until the whole text is read, so an unknown character leaves no half-sent shortcut.
    for (const QChar character : keys) {
        if (character == u'^') {
            flags |= platform::kCommandFlag;
        } else if (character == u'+') {
            flags |= platform::kShiftFlag;
        } else if (character == u'%') {
            flags |= platform::kOptionFlag;
        } else if (const auto named = ShortcutKey(character)) {
            key = *named;
        } else {
            return false;
        }
    }
    auto& input = services_.desktop.input;
    const auto now = static_cast<platform::Nanoseconds>(services_.clock.Now().time_since_epoch().count());
    const auto location = services_.desktop.screens.PointerLocation();
    for (const KeyEvent& event : {KeyEvent{KeyEventType::KeyDown, key, flags, now, location, false},
                                  KeyEvent{KeyEventType::KeyUp, key, 0, now, location, false}}) {
        // Announced before it is posted, so that the expectation is in place by the time the event
        // can arrive.
        services_.syntheticKeys.Expect(event);
        input.PostKeyEvent(event);
    }
    return true;
}

bool Globals::LrHasFocus() {
    if (!lrHasFocusWatch_.IsRunning()) lrHasFocusWatch_.Start();
    if (lrHasFocusWatch_.Elapsed() <= kFocusCacheLifetime) return lrHasFocusCache_;
    const auto frontmost = services_.desktop.processes.FrontmostApplicationName();
    // With no answer from the system, cache and watch stay untouched, so the next call asks again
    // instead of waiting out another 650 ms.
    if (!frontmost) return false;
    lrHasFocusCache_ = *frontmost == LrAppName;
    lrHasFocusWatch_.Start();
    return lrHasFocusCache_;
}

void Globals::ShowHTMLMsg(int id, const QString& title, const QString& html, bool showCheckBox) {
    const QStringList hidden =
        services_.settings.Get(QStringLiteral("HiddenMessageIds"), QString()).split(u'\t');
    // Whole entries are compared, so a hidden 12 does not hide message 1.
    if (hidden.contains(QString::number(id))) return;
    services_.shell.ShowHTMLMessage(id, title, html, showCheckBox);
}

void Globals::ShowMsg(const QString& informative, const QString& message) {
    services_.shell.ShowAlert(informative, message);
}

bool Globals::ShowMsg(const QString& informative, const QString& message, bool yesNo) {
    if (!yesNo) {
        services_.shell.ShowAlert(informative, message);
        return false;
    }
    return services_.shell.AskYesNo(informative, message);
}

IntPoint Globals::ConvertStringToPoint(const QString& text) {
    const auto [x, y] = ConvertPair(text);
    return {x, y};
}

IntSize Globals::ConvertStringToSize(const QString& text) {
    const auto [width, height] = ConvertPair(text);
    return {width, height};
}

QString Globals::ProperKeyTitle(const QString& keyName) {
    const int code = TranslateKey::GetKeyCodeByName(keyName);
    if (code < 0) return keyName;
    const QString title = translateKey_.Translate(static_cast<KeyCode>(code));
    return title.isEmpty() ? kUnnamedKeyPrefix + QString::number(code) : title;
}

QString Globals::KeyInWords(const QString& keyName) {
    const QString title = ProperKeyTitle(keyName);
    const int code = TranslateKey::GetKeyCodeByName(keyName);
    // A title equal to the placeholder means that the key has no text of its own: code 72 turns
    // from "Key72" into "Volume Up".
    if (code < 0 || title != kUnnamedKeyPrefix + QString::number(code)) return title;
    return keynames::InWords(static_cast<KeyCode>(code));
}

std::optional<QString> Globals::GetPresetName(const std::optional<QString>& path) {
    if (!path) return std::nullopt;
    return path->split(kPresetPathSeparator).last();
}

}  // namespace pellimor::engine
