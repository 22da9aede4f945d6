#pragma once
// The store of the user's action keys: rows in memory, written whole to the action-key file after every
// change. The keyboard tap asks it whether a key is an action key, the dispatcher fetches the action to run,
// and the action-key page lists, adds and removes actions.

#include <QSet>
#include <QString>

#include <optional>

#include "engine/Action.h"
#include "engine/DataTable.h"
#include "engine/TableFile.h"

namespace pellimor::engine {

class LrCommands;
class Shell;

class ActionClass {
  public:
    static inline const QString TableName = QStringLiteral("ActionKey");

    static inline const QString StarterShortcutKey = QStringLiteral("D1");
    static inline const QString StarterMaskingKeyA = QStringLiteral("D2");
    static inline const QString StarterMaskingKeyB = QStringLiteral("D3");
    static inline const QString StarterMaskingPresetA = QStringLiteral("Darken top edge");
    static inline const QString StarterMaskingPresetB = QStringLiteral("Burn (Darken)");

    ActionClass(TableFile file, const LrCommands& commands, Shell& shell);

    void LoadShortcuts();
    void Add(const Action& action);
    void Remove(const Action& action);  // every row with the action's key and modifier
    // Puts the replacement where the old action's rows were, in one write: a write that fails leaves the
    // file with the old action, never with neither.
    void Replace(const Action& old, const Action& replacement);
    void Update(const QString& oldKey, const QString& newKey);

    bool IsAction(const QString& key, ModifierKeyTypes modifier) const;
    bool Exists(const QString& key,
                ModifierKeyTypes modifier) const;  // the action key itself counts as taken
    bool IsNoModifierActionKey(const QString& key) const;
    std::optional<Action> GetAction(const QString& key, ModifierKeyTypes modifier) const;
    std::optional<Action> GetAction(int index);

    // The store is its own enumerator; its one cursor starts before the first row.
    ActionClass& GetEnumerator() { return *this; }
    bool MoveNext();
    void Reset() { position_ = -1; }
    std::optional<Action> Current() { return GetAction(position_); }

    int RowCount() const { return static_cast<int>(table_.rows.size()); }
    const DataTable& Table() const { return table_; }

  private:
    std::optional<Action> ActionOf(const Row& row) const;  // none for a row damaged by hand
    Row RowOf(const Action& action) const;
    void Write();
    // After every change of the rows: the keyboard tap asks for every key, and most keys are no action key.
    void IndexKeys();

    DataTable table_;
    TableFile file_;
    const LrCommands& commands_;
    Shell& shell_;
    int position_ = -1;
    bool seeding_ = false;  // adding the starter actions of a first start
    QSet<QString> keys_;    // the key of every row
};

}  // namespace pellimor::engine
