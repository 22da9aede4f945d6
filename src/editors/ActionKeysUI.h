#pragma once
// The action-key page of the main window: the user's action keys grouped by kind, each row with its
// trigger, what it does and buttons to edit and remove it; under the list, the box in which an action key
// is defined, with its trigger field, the button that opens the action menu, Save and Cancel, and a line
// that spells the action out. Every change goes straight to the action store, which the keyboard hook asks
// at the next key press.

#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "controls/QKTextView.h"
#include "editors/ActionPicker.h"
#include "engine/Action.h"

namespace pellimor::engine {
class ActionClass;
class LrCPresets;
}  // namespace pellimor::engine
namespace pellimor::controls {
class FlippedScrollView;
class HoverButton;
}  // namespace pellimor::controls

namespace pellimor::editors {

class ActionKeysUI final : public QWidget {
    Q_OBJECT
  public:
    struct Services {
        engine::ActionClass& actions;
        engine::LrCPresets& presets;
        controls::FieldServices fields;
    };
    explicit ActionKeysUI(Services services, QWidget* parent = nullptr);

    // The action being defined in the box.
    const engine::Action& CurrentAction() const { return currentAction_; }
    controls::FlippedScrollView& List() const { return *list_; }
    controls::QKTextView& KeyField() const { return *keyField_; }
    QMenu& PickerMenu() const { return *pickerMenu_; }

    // The box opens empty, for a new action.
    void BtnAdd_Activated();
    // The box opens on the action of the row whose edit button was pressed.
    void EditAction_Activated(controls::HoverButton* sender);
    // The box closes and forgets the action being defined.
    void BtnCancel_Activated();
    // A key captured in the box's field: taken as the trigger, or refused with an alert.
    void UpdateActionKeyPress(controls::QKTextView* sender, const QString& key,
                              engine::ModifierKeyTypes modifier);
    void BtnSaveAction_Activated();
    // Asks, then removes the row's action.
    void RemoveShortcut_Activated(controls::HoverButton* sender);
    // Asks the plug-in for its presets, and opens the action menu once they have come or the wait is over.
    void BtnCreateAction_Activated();

  protected:
    // The list is rebuilt from the store each time the page comes into view, never while it is in view.
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* BuildHeadings();
    void PlaceHeadings();
    QWidget* BuildBox();
    QWidget* BuildAddBox();
    void CreateShortcutStackView();
    QWidget* CreateGroup(engine::ActionTypes kind);
    QWidget* CreateRow(const engine::Action& action, QWidget* group);
    void RedrawShortcuts();
    void UpdateAction();
    void AddAction();
    void RefuseSave(const QString& informative);
    void UpdateShortCutPathInfo();
    void ScrollToNewShortcutView();
    void CreateActionsContextMenu();
    void TakePick(const PickedAction& pick);
    void RestoreTrigger();
    void TakeTrigger();
    void ReturnFocus(QWidget* opener);
    controls::HoverButton* EditButtonOf(const engine::Action& action) const;
    void MarkEditedRow(QWidget* row);
    void ShowInKeyField(engine::ModifierKeyTypes modifier, const QString& key);
    // A trigger as the page writes it: the modifier's label, the separator and the key, by its title in a
    // key field and the path line, by its name in words in a sentence.
    enum class Wording { Field, Sentence };
    QString Trigger(engine::ModifierKeyTypes modifier, const QString& key, Wording wording) const;
    QString Clash(engine::ModifierKeyTypes modifier, const QString& key) const;
    static QString Describe(const engine::Action& action);
    bool Editing() const { return currentAction_.Editing; }
    bool SameTrigger(const engine::Action& a, const engine::Action& b) const;

    Services services_;
    engine::Action currentAction_;
    engine::Action storedAction_;

    controls::FlippedScrollView* list_ = nullptr;
    QWidget* headings_ = nullptr;
    QWidget* groupsView_ = nullptr;  // the groups of rows, above the box
    QPointer<QWidget> editedRow_;    // gone with the next rebuild
    QPointer<QWidget> opener_;       // what opened the box: the Add button or a row's edit button
    QWidget* AddNewShortcutView_ = nullptr;
    QWidget* btnAdd_ = nullptr;
    QPushButton* btnAddInBox_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
    QPushButton* btnCreateAction_ = nullptr;
    QPushButton* btnSaveShortCut_ = nullptr;
    QLabel* lblShortCutPathInfo_ = nullptr;
    controls::QKTextView* keyField_ = nullptr;
    QMenu* pickerMenu_ = nullptr;
    int presetWaits_ = 0;  // clicks on the create-action button whose menu is still to come
};

}  // namespace pellimor::editors
