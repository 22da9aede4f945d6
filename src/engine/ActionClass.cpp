#include "engine/ActionClass.h"

#include <algorithm>

#include "engine/LrCommands.h"
#include "engine/Shell.h"

namespace pellimor::engine {
namespace {

enum ColumnIndex : std::size_t { kLegacy, kKey, kModifier, kKind, kMasking, kShortcut, kFunction, kPreset };

const QString kTrue = QStringLiteral("true");
const QString kFalse = QStringLiteral("false");

const QString kLoadErrorTitle = QStringLiteral("Corrupted");
const QString kLoadErrorText = QStringLiteral("The action keys could not be read from the file: ");
const QString kReadErrorTitle = QStringLiteral("Invalid entry");
const QString kRenameErrorTitle = QStringLiteral("Error");
const QString kRenameErrorText = QStringLiteral("Cannot rename these actions");
const QString kWhatIsSaved = QStringLiteral("action keys");

std::vector<Column> ActionColumns() {
    return {{QStringLiteral("FiresWithoutHoldKey")}, {QStringLiteral("BoundKey")},
            {QStringLiteral("ModifierKey")},         {QStringLiteral("Kind")},
            {QStringLiteral("MaskingPreset"), true}, {QStringLiteral("KeyboardShortcut"), true},
            {QStringLiteral("LrFunction"), true},    {QStringLiteral("DevelopPreset"), true}};
}

Action Bound(const QString& key, ModifierKeyTypes modifier, ActionTypes kind) {
    Action action;
    action.Key = key;
    action.Modifier = modifier;
    action.Kind = kind;
    return action;
}

std::optional<int> NumberIn(const std::optional<Cell>& cell) {
    bool isNumber = false;
    const int value = TextOf(cell).toInt(&isNumber);
    return isNumber ? std::optional(value) : std::nullopt;
}

bool IsModifier(int value) {
    return value >= 0 && value <= static_cast<int>(ModifierKeyTypes::Shift);
}

bool IsMaskingTool(int code) {
    return code >= 10 && code <= 100 && code % 10 == 0;
}

RecordFields FieldsOf(const Action& action) {
    switch (action.Kind) {
        case ActionTypes::MaskingTool:
            return {{QStringLiteral("Tool"), QString::number(static_cast<int>(action.Masking.Tool))},
                    {QStringLiteral("Preset"), action.Masking.Preset}};
        case ActionTypes::DevelopPreset:
            return {{QStringLiteral("Group"), action.Preset.Group},
                    {QStringLiteral("Name"), action.Preset.Name},
                    {QStringLiteral("Id"), action.Preset.Id}};
        case ActionTypes::KeyboardShortcut:
            return {{QStringLiteral("Name"), action.Shortcut.Name},
                    {QStringLiteral("Keys"), action.Shortcut.Keys},
                    {QStringLiteral("Keys2"), action.Shortcut.Keys2}};
        case ActionTypes::LrFunction:
            return {{QStringLiteral("Name"), action.Function.Name},
                    {QStringLiteral("Command"), action.Function.Command},
                    {QStringLiteral("Local"), action.Function.Local ? kTrue : kFalse}};
        case ActionTypes::None:
            break;
    }
    return {};
}

std::optional<std::size_t> RecordColumnOf(ActionTypes kind) {
    switch (kind) {
        case ActionTypes::MaskingTool:
            return kMasking;
        case ActionTypes::DevelopPreset:
            return kPreset;
        case ActionTypes::KeyboardShortcut:
            return kShortcut;
        case ActionTypes::LrFunction:
            return kFunction;
        case ActionTypes::None:
            break;
    }
    return std::nullopt;
}

// A fixed order over every cell, kind first, so that the page's groups of one kind stay together.
bool SortsBefore(const Row& a, const Row& b) {
    const auto order = [](const Row& row) {
        return std::tuple(NumberIn(row[kKind]).value_or(-1), NumberIn(row[kModifier]).value_or(-1),
                          TextOf(row[kKey]));
    };
    const auto keyA = order(a);
    const auto keyB = order(b);
    if (keyA != keyB) return keyA < keyB;
    const auto text = [](const std::optional<Cell>& cell) {
        if (!cell) return QString();
        if (const auto* plain = std::get_if<QString>(&*cell)) return u'\1' + *plain;
        QString joined(u'\2');
        for (const auto& [field, value] : std::get<RecordFields>(*cell))
            joined += field + u'\3' + value + u'\4';
        return joined;
    };
    for (std::size_t i = 0; i < a.size(); ++i) {
        const int compared = text(a[i]).compare(text(b[i]));
        if (compared != 0) return compared < 0;
    }
    return false;
}

// The rows that fire on the action's key and modifier.
auto HoldsTrigger(const Action& action) {
    return [key = action.Key, modifier = QString::number(static_cast<int>(action.Modifier))](const Row& row) {
        return TextOf(row[kKey]) == key && TextOf(row[kModifier]) == modifier;
    };
}

}  // namespace

QString Action::ToString() const {
    switch (Kind) {
        case ActionTypes::KeyboardShortcut:
            return QStringLiteral("Keyboard shortcut - ") + Shortcut.Name;
        case ActionTypes::LrFunction:
            return QStringLiteral("Lr function - ") + Function.Name;
        case ActionTypes::MaskingTool:
            return QStringLiteral("Masking preset - ") + Masking.Preset;
        case ActionTypes::DevelopPreset:
            return QStringLiteral("Develop preset - ") + Preset.Name;
        case ActionTypes::None:
            break;
    }
    return QStringLiteral("Action");
}

ActionClass::ActionClass(TableFile file, const LrCommands& commands, Shell& shell)
    : table_(TableName, ActionColumns()), file_(std::move(file)), commands_(commands), shell_(shell) {
    LoadShortcuts();
    if (!table_.rows.empty()) return;
    seeding_ = true;
    Action shortcut = Bound(StarterShortcutKey, ModifierKeyTypes::ActionKey, ActionTypes::KeyboardShortcut);
    shortcut.Shortcut = catalogue::KeyboardShortCuts()[catalogue::kStarterShortcutRow];
    Add(shortcut);
    Action gradient = Bound(StarterMaskingKeyA, ModifierKeyTypes::ActionKey, ActionTypes::MaskingTool);
    gradient.Masking = {MaskingToolTypes::LinearGradient, StarterMaskingPresetA};
    Add(gradient);
    Action brush = Bound(StarterMaskingKeyB, ModifierKeyTypes::ActionKey, ActionTypes::MaskingTool);
    brush.Masking = {MaskingToolTypes::Brush, StarterMaskingPresetB};
    Add(brush);
    seeding_ = false;
}

void ActionClass::LoadShortcuts() {
    table_.rows.clear();
    IndexKeys();
    auto loaded = file_.Load(table_);
    if (loaded.status == TableFile::LoadStatus::Unreadable) {
        const auto keptAs = file_.KeepAside();
        const QString note = keptAs ? QStringLiteral(" It is kept as %1.").arg(*keptAs)
                                    : QStringLiteral(
                                          " It is left as it is, and changes to action keys last only "
                                          "until Pellimor quits.");
        shell_.ShowAlert(kLoadErrorTitle, kLoadErrorText + loaded.error + note);
        return;
    }
    auto& rows = loaded.rows;
    std::stable_sort(rows.begin(), rows.end(), SortsBefore);
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (Row& row : rows) {
        if (!row[kLegacy]) row[kLegacy] = kFalse;
        if (!row[kModifier]) {
            const bool firesAlone = TextOf(row[kLegacy]) == kTrue;
            row[kModifier] = QString::number(
                static_cast<int>(firesAlone ? ModifierKeyTypes::None : ModifierKeyTypes::ActionKey));
        }
    }
    table_.rows = std::move(rows);
    IndexKeys();
    position_ = -1;
}

void ActionClass::IndexKeys() {
    keys_.clear();
    for (const Row& row : table_.rows)
        keys_.insert(TextOf(row[kKey]));
}

void ActionClass::Write() {
    const auto saved = file_.Save(table_);
    if (saved.status != TableFile::SaveStatus::Failed) return;
    // The first start's file cannot be written: it is said once, and the action keys stay in memory.
    if (seeding_) file_.KeepInMemoryOnly();
    ShowSaveFailure(shell_, kWhatIsSaved, file_.Folder(), saved.error);
}

Row ActionClass::RowOf(const Action& action) const {
    Row row = table_.NewRow();
    row[kKey] = action.Key;
    row[kModifier] = QString::number(static_cast<int>(action.Modifier));
    row[kKind] = QString::number(static_cast<int>(action.Kind));
    if (const auto column = RecordColumnOf(action.Kind)) row[*column] = FieldsOf(action);
    return row;
}

void ActionClass::Add(const Action& action) {
    table_.rows.push_back(RowOf(action));
    IndexKeys();
    Write();
    position_ = -1;
}

void ActionClass::Remove(const Action& action) {
    std::erase_if(table_.rows, HoldsTrigger(action));
    IndexKeys();
    Write();
    position_ = -1;
}

void ActionClass::Replace(const Action& old, const Action& replacement) {
    auto& rows = table_.rows;
    const auto place = std::find_if(rows.begin(), rows.end(), HoldsTrigger(old)) - rows.begin();
    std::erase_if(rows, HoldsTrigger(old));
    rows.insert(rows.begin() + std::min<std::ptrdiff_t>(place, std::ssize(rows)), RowOf(replacement));
    IndexKeys();
    Write();
    position_ = -1;
}

void ActionClass::Update(const QString& oldKey, const QString& newKey) {
    bool changed = false;
    for (Row& row : table_.rows) {
        if (TextOf(row[kKey]) != oldKey) continue;
        row[kKey] = newKey;
        changed = true;
    }
    if (!changed) return;
    IndexKeys();
    const auto saved = file_.Save(table_);
    if (saved.status == TableFile::SaveStatus::Failed) shell_.ShowAlert(kRenameErrorTitle, kRenameErrorText);
}

std::optional<Action> ActionClass::ActionOf(const Row& row) const {
    const auto modifier = NumberIn(row[kModifier]);
    const auto kind = NumberIn(row[kKind]);
    if (!row[kKey] || !modifier || !IsModifier(*modifier) || !kind) return std::nullopt;
    Action action =
        Bound(TextOf(row[kKey]), static_cast<ModifierKeyTypes>(*modifier), static_cast<ActionTypes>(*kind));
    const auto column = RecordColumnOf(action.Kind);
    if (!column || !row[*column] || !std::holds_alternative<RecordFields>(*row[*column])) return std::nullopt;
    const auto& cell = row[*column];
    const auto field = [&](const char* name) { return FieldOf(cell, QString::fromLatin1(name)); };
    switch (action.Kind) {
        case ActionTypes::MaskingTool: {
            bool isNumber = false;
            const int tool = field("Tool").value_or(QString()).toInt(&isNumber);
            if (!isNumber || !IsMaskingTool(tool)) return std::nullopt;
            action.Masking = {static_cast<MaskingToolTypes>(tool), field("Preset").value_or(QString())};
            break;
        }
        case ActionTypes::DevelopPreset:
            action.Preset = {field("Group").value_or(QString()), field("Name").value_or(QString()),
                             field("Id").value_or(QString())};
            break;
        case ActionTypes::KeyboardShortcut:
            action.Shortcut = {field("Name").value_or(QString()), field("Keys").value_or(QString()),
                               field("Keys2").value_or(QString())};
            break;
        case ActionTypes::LrFunction:
            action.Function = {field("Name").value_or(QString()), field("Command").value_or(QString()),
                               field("Local") == kTrue};
            break;
        case ActionTypes::None:
            return std::nullopt;
    }
    return action;
}

bool ActionClass::IsAction(const QString& key, ModifierKeyTypes modifier) const {
    return GetAction(key, modifier).has_value();
}

bool ActionClass::Exists(const QString& key, ModifierKeyTypes modifier) const {
    const auto actionKey = commands_.ActionDravikKey();
    if (actionKey && !actionKey->isEmpty() && key == *actionKey) return true;
    return IsAction(key, modifier);
}

bool ActionClass::IsNoModifierActionKey(const QString& key) const {
    return IsAction(key, ModifierKeyTypes::None);
}

std::optional<Action> ActionClass::GetAction(const QString& key, ModifierKeyTypes modifier) const {
    if (!keys_.contains(key)) return std::nullopt;
    const QString wanted = QString::number(static_cast<int>(modifier));
    for (const Row& row : table_.rows) {
        if (TextOf(row[kKey]) != key || TextOf(row[kModifier]) != wanted) continue;
        if (auto action = ActionOf(row)) return action;
    }
    return std::nullopt;
}

std::optional<Action> ActionClass::GetAction(int index) {
    if (index < 0 || index >= RowCount()) {
        shell_.ShowAlert(kReadErrorTitle,
                         QStringLiteral("There is no action key at position %1.").arg(index));
        return std::nullopt;
    }
    auto action = ActionOf(table_.rows[static_cast<std::size_t>(index)]);
    if (!action)
        shell_.ShowAlert(kReadErrorTitle,
                         QStringLiteral("The action key at position %1 is damaged.").arg(index));
    return action;
}

bool ActionClass::MoveNext() {
    ++position_;
    while (position_ < RowCount() && !ActionOf(table_.rows[static_cast<std::size_t>(position_)]))
        ++position_;
    return position_ < RowCount();
}

}  // namespace pellimor::engine
