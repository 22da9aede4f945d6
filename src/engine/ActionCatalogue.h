#pragma once
// The two built-in catalogues an action key chooses from: Lr's keyboard shortcuts and Lr's functions.
// Rows are identified by position, marker rows included, since the picker and stored actions rely on it.

#include <QString>

#include <vector>

namespace pellimor::engine {

struct KeyboardShortCut {
    QString Name;
    QString Keys;   // modifier marks and one key character, as Globals posts them
    QString Keys2;  // kept with the action, never posted
    friend bool operator==(const KeyboardShortCut&, const KeyboardShortCut&) = default;
};

struct LrFunction {
    QString Name;
    QString Command;     // the line the plug-in acts on; empty in marker rows
    bool Local = false;  // the program runs it itself
    friend bool operator==(const LrFunction&, const LrFunction&) = default;
};

namespace catalogue {

inline const QString SeparatorName = QStringLiteral("--------------");
inline const QString SeparatorMark = QStringLiteral("-");     // the shortcut catalogue's separator test
inline const QString SeparatorPrefix = QStringLiteral("--");  // the function catalogue's separator test
inline const QString SubmenuPrefix = QStringLiteral(">>");    // followed by the submenu's title
inline const QString SubmenuEnd = QStringLiteral("<<");

// The function the program runs itself: pressing Lr's Auto button.
inline const QString LocalFunctionWord = QStringLiteral("autotone");

// Positions that other parts of the program name.
inline constexpr int kStarterShortcutRow = 2;
inline constexpr int kAutoButtonShortcutRow = 28;
inline constexpr int kBackFunctionRow = 0;
inline constexpr int kForwardFunctionRow = 1;
inline constexpr int kLocalFunctionRow = 48;
inline constexpr int kSelectSkyRow = 62;
inline constexpr int kSelectSubjectRow = 63;
inline constexpr int kSelectBackgroundRow = 64;
inline constexpr int kSelectObjectsRow = 65;
inline constexpr int kSelectPeopleRow = 66;

const std::vector<KeyboardShortCut>& KeyboardShortCuts();  // 37 rows
const std::vector<LrFunction>& LrFunctions();              // 111 rows

}  // namespace catalogue
}  // namespace pellimor::engine
