#include <gmock/gmock.h>

#include <QRegularExpression>
#include <QSet>

#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/ActionCatalogue.h"

namespace pellimor::engine {
namespace {

using catalogue::KeyboardShortCuts;
using catalogue::LrFunctions;

// What a row must be, and how long its two texts are. For a submenu start the first length is its title's.
enum class Kind { Item, Local, Separator, SubmenuStart, SubmenuEnd };
struct Expected {
    Kind kind;
    int nameLength = 0;
    int textLength = 0;
};

constexpr Expected Item(int name, int text) {
    return {Kind::Item, name, text};
}
constexpr Expected Local(int name, int text) {
    return {Kind::Local, name, text};
}
constexpr Expected Start(int title) {
    return {Kind::SubmenuStart, title, 0};
}
constexpr Expected kSep{Kind::Separator};
constexpr Expected kEnd{Kind::SubmenuEnd};

const std::vector<Expected> kShortcutLayout = {
    Item(4, 3),   // 0
    Item(5, 3),   // 1
    Item(13, 3),  // 2 the first starter action
    kSep,         // 3
    Item(21, 4),  // 4
    Item(11, 3),  // 5
    Item(23, 3),  // 6
    Item(16, 4),  // 7
    kSep,         // 8
    Item(24, 3),  // 9
    Item(29, 4),  // 10
    kSep,         // 11
    Item(42, 4),  // 12
    Item(35, 4),  // 13
    Item(42, 4),  // 14
    Item(41, 4),  // 15
    Item(41, 4),  // 16
    Item(33, 4),  // 17
    kSep,         // 18
    Item(18, 2),  // 19
    Item(11, 1),  // 20
    Item(20, 3),  // 21
    Item(21, 3),  // 22
    kSep,         // 23
    Item(19, 1),  // 24
    Item(25, 2),  // 25
    kSep,         // 26
    Item(18, 1),  // 27
    Item(9, 1),   // 28 posted when Lr's Auto button is not found
    Item(12, 1),  // 29
    Item(10, 1),  // 30
    Item(20, 1),  // 31
    Item(20, 2),  // 32
    kSep,         // 33
    Item(21, 2),  // 34
    Item(13, 1),  // 35
    Item(20, 1),  // 36
};

const std::vector<Expected> kFunctionLayout = {
    Item(14, 17),  // 0 back
    Item(10, 13),  // 1 forward
    kSep,          // 2
    Item(12, 8),   // 3
    Item(14, 9),   // 4
    Item(11, 8),   // 5
    kSep,          // 6
    Item(4, 10),   // 7
    Item(4, 10),   // 8
    kSep,          // 9
    Item(9, 14),   // 10
    Item(10, 15),  // 11
    Item(11, 16),  // 12
    Item(12, 17),  // 13
    kSep,          // 14
    Start(13),     // 15
    Item(18, 12),  // 16
    Item(23, 22),  // 17
    Item(22, 21),  // 18
    Item(24, 23),  // 19
    Item(21, 20),  // 20
    Item(27, 26),  // 21
    Item(21, 20),  // 22
    Item(24, 23),  // 23
    kEnd,          // 24
    kSep,          // 25
    Start(5),      // 26
    Item(18, 16),  // 27
    Item(9, 15),   // 28
    Item(12, 18),  // 29
    Item(11, 17),  // 30
    Item(11, 17),  // 31
    Item(18, 24),  // 32
    kSep,          // 33
    Item(25, 37),  // 34
    Item(25, 36),  // 35
    Item(11, 25),  // 36
    kSep,          // 37
    Item(20, 34),  // 38
    Item(20, 33),  // 39
    kEnd,          // 40
    kSep,          // 41
    Item(16, 16),  // 42
    Item(7, 12),   // 43
    Item(8, 13),   // 44
    Item(12, 20),  // 45
    kSep,          // 46
    Start(4),      // 47
    Local(15, 8),  // 48 pressing Lr's Auto button
    kSep,          // 49
    Item(19, 28),  // 50
    Item(18, 26),  // 51
    kSep,          // 52
    Item(10, 27),  // 53
    Item(21, 28),  // 54
    Item(10, 27),  // 55
    Item(10, 27),  // 56
    Item(20, 27),  // 57
    Item(11, 28),  // 58
    kEnd,          // 59
    kSep,          // 60
    Start(11),     // 61
    Item(8, 38),   // 62 sky
    Item(12, 42),  // 63 subject
    Item(15, 45),  // 64 background
    Item(11, 42),  // 65 objects
    Item(11, 41),  // 66 people
    kEnd,          // 67
    Item(22, 22),  // 68
    kSep,          // 69
    Start(11),     // 70
    Item(13, 10),  // 71
    Item(13, 10),  // 72
    Item(13, 10),  // 73
    Item(13, 10),  // 74
    Item(13, 10),  // 75
    Item(13, 10),  // 76
    kSep,          // 77
    Item(20, 16),  // 78
    Item(20, 16),  // 79
    Item(20, 16),  // 80
    Item(20, 16),  // 81
    Item(20, 16),  // 82
    kEnd,          // 83
    kSep,          // 84
    Start(10),     // 85
    Item(12, 16),  // 86
    Item(15, 19),  // 87
    Item(14, 18),  // 88
    Item(13, 17),  // 89
    Item(15, 19),  // 90
    Item(17, 17),  // 91
    kSep,          // 92
    Item(15, 20),  // 93
    Item(18, 23),  // 94
    Item(17, 22),  // 95
    Item(16, 21),  // 96
    Item(18, 23),  // 97
    kEnd,          // 98
    kSep,          // 99
    Item(31, 23),  // 100
    Item(34, 19),  // 101
    kSep,          // 102
    Start(11),     // 103
    Item(11, 22),  // 104
    Item(12, 22),  // 105
    Item(12, 22),  // 106
    Item(13, 22),  // 107
    Item(16, 22),  // 108
    Item(14, 22),  // 109
    kEnd,          // 110
};

// The kind of a row as the picker tells it, by the marker at the start of its name.
Kind KindOf(const KeyboardShortCut& row) {
    return row.Name.startsWith(catalogue::SeparatorMark) ? Kind::Separator : Kind::Item;
}

Kind KindOf(const LrFunction& row) {
    const QString head = row.Name.left(2);
    if (head == catalogue::SeparatorPrefix) return Kind::Separator;
    if (head == catalogue::SubmenuPrefix) return Kind::SubmenuStart;
    if (head == catalogue::SubmenuEnd) return Kind::SubmenuEnd;
    return row.Local ? Kind::Local : Kind::Item;
}

TEST(ActionCatalogues, ShortcutRowsHaveTheirKindsAndLengths) {
    const auto& rows = KeyboardShortCuts();
    ASSERT_EQ(rows.size(), kShortcutLayout.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i << " " << rows[i].Name.toStdString());
        const Expected& want = kShortcutLayout[i];
        ASSERT_EQ(KindOf(rows[i]), want.kind);
        EXPECT_EQ(rows[i].Keys2, rows[i].Keys);
        if (want.kind == Kind::Separator) {
            EXPECT_EQ(rows[i].Name, catalogue::SeparatorName);
            EXPECT_TRUE(rows[i].Keys.isEmpty());
        } else {
            EXPECT_EQ(rows[i].Name.size(), want.nameLength);
            EXPECT_EQ(rows[i].Keys.size(), want.textLength);
        }
    }
}

TEST(ActionCatalogues, FunctionRowsHaveTheirKindsAndLengths) {
    const auto& rows = LrFunctions();
    ASSERT_EQ(rows.size(), kFunctionLayout.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i << " " << rows[i].Name.toStdString());
        const Expected& want = kFunctionLayout[i];
        ASSERT_EQ(KindOf(rows[i]), want.kind);
        switch (want.kind) {
            case Kind::Item:
            case Kind::Local:
                EXPECT_EQ(rows[i].Name.size(), want.nameLength);
                EXPECT_EQ(rows[i].Command.size(), want.textLength);
                break;
            case Kind::Separator:
                EXPECT_EQ(rows[i].Name, catalogue::SeparatorName);
                break;
            case Kind::SubmenuStart:
                EXPECT_EQ(rows[i].Name.mid(2).size(), want.nameLength);
                break;
            case Kind::SubmenuEnd:
                EXPECT_EQ(rows[i].Name, catalogue::SubmenuEnd);
                break;
        }
        const bool marker = want.kind != Kind::Item && want.kind != Kind::Local;
        if (marker) {
            EXPECT_TRUE(rows[i].Command.isEmpty());
            EXPECT_FALSE(rows[i].Local);
        }
    }
}

TEST(ActionCatalogues, MarkerTextsAreDistinctAndNestAsThePickerTestsThem) {
    EXPECT_EQ(catalogue::SeparatorName.size(), 14);
    EXPECT_EQ(catalogue::SeparatorMark.size(), 1);
    EXPECT_EQ(catalogue::SeparatorPrefix.size(), 2);
    EXPECT_EQ(catalogue::SubmenuPrefix.size(), 2);
    EXPECT_EQ(catalogue::SubmenuEnd.size(), 2);
    EXPECT_TRUE(catalogue::SeparatorName.startsWith(catalogue::SeparatorPrefix));
    EXPECT_TRUE(catalogue::SeparatorPrefix.startsWith(catalogue::SeparatorMark));
    const QSet<QString> prefixes{catalogue::SeparatorPrefix, catalogue::SubmenuPrefix, catalogue::SubmenuEnd};
    EXPECT_EQ(prefixes.size(), 3);
}

TEST(ActionCatalogues, OnlyTheAutoButtonRowIsLocal) {
    const auto& rows = LrFunctions();
    std::vector<int> local;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].Local) local.push_back(static_cast<int>(i));
    }
    EXPECT_THAT(local, testing::ElementsAre(catalogue::kLocalFunctionRow));
    EXPECT_EQ(rows[catalogue::kLocalFunctionRow].Command, catalogue::LocalFunctionWord);
    EXPECT_EQ(catalogue::LocalFunctionWord.size(), 8);
}

TEST(ActionCatalogues, NamedRowsHoldWhatTheirUsersExpect) {
    const auto& shortcuts = KeyboardShortCuts();
    const auto& functions = LrFunctions();
    EXPECT_EQ(KindOf(shortcuts[catalogue::kStarterShortcutRow]), Kind::Item);
    EXPECT_EQ(shortcuts[catalogue::kAutoButtonShortcutRow].Keys.size(), 1);
    EXPECT_EQ(functions[catalogue::kBackFunctionRow].Command.size(), 17);
    EXPECT_EQ(functions[catalogue::kForwardFunctionRow].Command.size(), 13);

    // The DravikMenu's select buttons find their lines by these positions.
    const std::vector<std::pair<int, QString>> selections = {
        {catalogue::kSelectSkyRow, "sky"},
        {catalogue::kSelectSubjectRow, "subject"},
        {catalogue::kSelectBackgroundRow, "background"},
        {catalogue::kSelectObjectsRow, "objects"},
        {catalogue::kSelectPeopleRow, "people"},
    };
    for (const auto& [row, area] : selections) {
        SCOPED_TRACE(area.toStdString());
        EXPECT_TRUE(functions[row].Command.endsWith(": " + area)) << functions[row].Command.toStdString();
    }
}

// A shortcut text is modifier marks, each at most once, around exactly one key character.
TEST(ActionCatalogues, EveryShortcutTextIsMarksAndOneKey) {
    const QString marks = QStringLiteral("^+%");
    const QString punctuation = QStringLiteral("-=[];',./`\\");
    for (const auto& row : KeyboardShortCuts()) {
        if (KindOf(row) == Kind::Separator) continue;
        SCOPED_TRACE(row.Name.toStdString());
        int keys = 0;
        QSet<QChar> seenMarks;
        for (const QChar c : row.Keys) {
            if (marks.contains(c)) {
                EXPECT_FALSE(seenMarks.contains(c)) << "repeated mark " << c.toLatin1();
                seenMarks.insert(c);
                continue;
            }
            ++keys;
            const bool allowed = (c.unicode() < 128 && c.isLetterOrNumber()) || punctuation.contains(c);
            EXPECT_TRUE(allowed) << "key character " << QString(c).toStdString();
        }
        EXPECT_EQ(keys, 1) << row.Keys.toStdString();
    }
}

TEST(ActionCatalogues, CommandsAreDistinctLowerCaseLines) {
    // Words with hyphens, then optionally a colon, a space and an argument: nothing the link would split.
    const QRegularExpression shape(QStringLiteral("^[a-z][a-z0-9-]*(: [a-z0-9-]+)?$"));
    std::set<QString> seen;
    for (const auto& row : LrFunctions()) {
        const Kind kind = KindOf(row);
        if (kind != Kind::Item && kind != Kind::Local) continue;
        SCOPED_TRACE(row.Name.toStdString());
        EXPECT_TRUE(shape.match(row.Command).hasMatch()) << row.Command.toStdString();
        EXPECT_TRUE(seen.insert(row.Command).second) << "repeated " << row.Command.toStdString();
    }
}

// Names are what the picker shows: trimmed, one line, sentence case, none repeated within a catalogue.
TEST(ActionCatalogues, NamesReadAsMenuTitles) {
    const auto check = [](const QString& name, std::set<QString>& seen) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(name, name.trimmed());
        EXPECT_FALSE(name.contains('\t') || name.contains('\r') || name.contains('\n'));
        EXPECT_TRUE(name.front().isUpper() || name.front().isDigit());
        EXPECT_TRUE(seen.insert(name).second) << "repeated";
    };
    std::set<QString> shortcutNames;
    for (const auto& row : KeyboardShortCuts()) {
        if (KindOf(row) == Kind::Item) check(row.Name, shortcutNames);
    }
    std::set<QString> functionNames;
    for (const auto& row : LrFunctions()) {
        const Kind kind = KindOf(row);
        if (kind == Kind::Item || kind == Kind::Local) check(row.Name, functionNames);
        if (kind == Kind::SubmenuStart) check(row.Name.mid(2), functionNames);
    }
}

// The action picker's reading of the catalogues, kept to what a test needs to see of the menus it builds.
struct Menu {
    QString title;
    QString shape;  // "I" an item, "-" a separator, "S" a submenu
    std::vector<int> items;
    std::vector<int> separators;
    std::vector<Menu> submenus;
};

Menu ReadShortcutMenu() {
    Menu menu;
    const auto& rows = KeyboardShortCuts();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].Name.startsWith(catalogue::SeparatorMark)) {
            menu.shape += '-';
        } else {
            menu.shape += 'I';
            menu.items.push_back(static_cast<int>(i));
        }
    }
    return menu;
}

Menu ReadFunctionMenu() {
    Menu top;
    std::optional<Menu> open;
    const auto& rows = LrFunctions();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i);
        Menu& current = open ? *open : top;
        const QString head = rows[i].Name.left(2);
        if (head == catalogue::SeparatorPrefix) {
            current.shape += '-';
            current.separators.push_back(row);
        } else if (head == catalogue::SubmenuPrefix) {
            EXPECT_FALSE(open) << "submenu opened inside another at row " << row;
            open = Menu{rows[i].Name.mid(2), {}, {}, {}, {}};
        } else if (head == catalogue::SubmenuEnd) {
            EXPECT_TRUE(open) << "submenu closed without one open at row " << row;
            if (!open) continue;
            top.shape += 'S';
            top.submenus.push_back(*open);
            open.reset();
        } else {
            current.shape += 'I';
            current.items.push_back(row);
        }
    }
    EXPECT_FALSE(open) << "a submenu is never closed";
    return top;
}

TEST(ActionPickerReading, ShortcutMenuHasSevenGroupsOfItems) {
    const Menu menu = ReadShortcutMenu();
    EXPECT_EQ(menu.shape, "III-IIII-II-IIIIII-IIII-II-IIIIII-III");
    ASSERT_GT(menu.items.size(), 3u);
    EXPECT_EQ(menu.items[3], 4);  // the first item after the first separator
}

TEST(ActionPickerReading, FunctionMenuHasSevenFlatSubmenus) {
    const Menu top = ReadFunctionMenu();
    EXPECT_EQ(top.shape, "II-III-II-IIII-S-S-IIII-S-SI-S-S-II-S");
    ASSERT_EQ(top.submenus.size(), 7u);

    std::vector<int> titleLengths;
    std::vector<QString> shapes;
    std::vector<int> innerSeparators;
    for (const Menu& submenu : top.submenus) {
        titleLengths.push_back(static_cast<int>(submenu.title.size()));
        shapes.push_back(submenu.shape);
        EXPECT_TRUE(submenu.submenus.empty());
        innerSeparators.insert(innerSeparators.end(), submenu.separators.begin(), submenu.separators.end());
    }
    EXPECT_THAT(titleLengths, testing::ElementsAre(13, 5, 4, 11, 11, 10, 11));
    EXPECT_THAT(shapes, testing::ElementsAre("IIIIIIII", "IIIIII-III-II", "I-II-IIIIII", "IIIII",
                                             "IIIIII-IIIII", "IIIIII-IIIII", "IIIIII"));
    EXPECT_THAT(innerSeparators, testing::ElementsAre(33, 37, 49, 52, 77, 92));
    EXPECT_EQ(top.submenus[0].items.front(), 16);
    EXPECT_THAT(top.submenus[3].items,
                testing::ElementsAre(catalogue::kSelectSkyRow, catalogue::kSelectSubjectRow,
                                     catalogue::kSelectBackgroundRow, catalogue::kSelectObjectsRow,
                                     catalogue::kSelectPeopleRow));
}

}  // namespace
}  // namespace pellimor::engine
