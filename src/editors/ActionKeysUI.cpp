/*
 * Shows the stored action keys as rows grouped by kind, and edits them in a box below the list.
 * Opening the box sets storedAction_, the action as the store has it, and currentAction_, the
 * draft that key presses and menu picks change. Each change goes through UpdateShortCutPathInfo,
 * which describes the draft and offers Save once it has a key and an action. Saving checks the
 * trigger again, writes to the store, closes the box through BtnCancel_Activated and rebuilds the
 * rows. That close routine empties both actions, so whatever is needed from them must be read
 * first.
 */
#include "editors/ActionKeysUI.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

#include "controls/AppColors.h"
#include "controls/FlippedScrollView.h"
#include "controls/HoverButton.h"
#include "controls/Icons.h"
#include "controls/Tools.h"
#include "editors/Marks.h"
#include "editors/PageFrame.h"
#include "engine/ActionClass.h"
#include "engine/Globals.h"
#include "engine/KeyNames.h"
#include "engine/LrCPresets.h"
#include "engine/LrCommands.h"

namespace pellimor::editors {
namespace {

using engine::Action;
using engine::ActionTypes;
using engine::ModifierKeyTypes;
namespace AppColors = controls::AppColors;
namespace Tools = controls::Tools;

// The columns of a row, which the headings above the list follow.
constexpr int kRowHeight = 28;
constexpr int kRowInset = 15;
constexpr int kRowSpacing = 5;
constexpr int kKeyWidth = 130;
// Higher than kRowHeight: a row in the list takes this height, while kRowHeight serves the spacers
// and the name inside it.
constexpr int kKeyHeight = 31;
constexpr int kIconSize = 25;
constexpr int kKeyToIcon = 20;
constexpr int kIconToName = 10;
constexpr int kButtonSize = 28;
constexpr int kRowEndInset = 10;
constexpr int kHeaderHeight = kRowHeight + 15;
constexpr int kBoxHeight = 95;
constexpr int kAddBoxHeight = 50;
// The 37 left free above the list is also the height of the headings, which PlaceHeadings puts
// into that strip.
constexpr QPoint kListLeadingTop{10, 37};
constexpr QPoint kListTrailingBottom{10, 10};

const QString kEditIcon = QStringLiteral(":/icons/action-edit.svg");
const QString& kRemoveIcon = controls::icons::Clear;

const QString kAddTitle = QStringLiteral("Add");
const QString kUpdateTitle = QStringLiteral("Update");
const QString kChoosePrompt = QStringLiteral("Choose an action…");
const QString kShortcutPathTitle = QStringLiteral("Lr keyboard shortcut");
const QString kPathSeparator = QStringLiteral(" › ");
// The page's buttons are reached by Tab, but a click on one leaves the keys with the key field.
constexpr Qt::FocusPolicy kKeyboardOnly = Qt::TabFocus;
// The row being edited stands out from the others.
const QColor kEditedRow{206, 195, 97, 45};

// What the page shows for one kind of action: the heading of its group and the picture in its
// rows.
struct KindLook {
    ActionTypes kind;
    QString groupTitle;
    QString icon;  // none for the masking kind, which shows its tool
};
// The order here does not order the page, since the table is only searched by kind; the groups
// follow the values of the enum.
const std::array kKinds{
    KindLook{ActionTypes::MaskingTool, QStringLiteral("Masking tools with a preset"), {}},
    KindLook{ActionTypes::DevelopPreset, QStringLiteral("Develop presets"),
             QStringLiteral(":/icons/action-kind-develop-preset.svg")},
    KindLook{ActionTypes::KeyboardShortcut, QStringLiteral("Keyboard shortcuts"),
             QStringLiteral(":/icons/action-kind-shortcut.svg")},
    KindLook{ActionTypes::LrFunction, QStringLiteral("Lr functions"),
             QStringLiteral(":/icons/action-kind-function.svg")},
};
// Null for a kind without an entry, such as None, so callers test the result before using it.
const KindLook* KindLookOf(ActionTypes kind) {
    for (const KindLook& look : kKinds) {
        if (look.kind == kind) return &look;
    }
    return nullptr;
}

// The category of the path line and of the descriptions in alerts.
QString CategoryOf(ActionTypes kind) {
    // There is no default case, so that a compiler that checks switches over enums can point here
    // when a kind is added. The empty result for None is what UpdateShortCutPathInfo takes as "no
    // action chosen yet".
    switch (kind) {
        case ActionTypes::MaskingTool:
            return picker::MaskingTitle;
        case ActionTypes::DevelopPreset:
            return picker::DevelopTitle;
        case ActionTypes::KeyboardShortcut:
            return kShortcutPathTitle;
        case ActionTypes::LrFunction:
            return picker::FunctionTitle;
        case ActionTypes::None:
            break;
    }
    return {};
}

// What the action does, as its row and the alerts name it; a masking action by its preset, its row showing
// the tool as the picture beside it.
QString PartName(const Action& action) {
    switch (action.Kind) {
        case ActionTypes::MaskingTool:
            return MaskingPresetName(action.Masking.Preset);
        case ActionTypes::DevelopPreset:
            return action.Preset.Name;
        case ActionTypes::KeyboardShortcut:
            return action.Shortcut.Name;
        case ActionTypes::LrFunction:
            return action.Function.Name;
        case ActionTypes::None:
            break;
    }
    return {};
}

// The path line's parts after the category, the most general first.
QStringList PathParts(const Action& action) {
    switch (action.Kind) {
        case ActionTypes::MaskingTool: {
            // A tool without a look gives an empty part, which UpdateShortCutPathInfo leaves out
            // of the line.
            const MaskingToolLook* look = LookOf(action.Masking.Tool);
            return {MaskingPresetName(action.Masking.Preset), look ? look->name : QString()};
        }
        case ActionTypes::DevelopPreset:
            return {action.Preset.Group, action.Preset.Name};
        case ActionTypes::KeyboardShortcut:
            return {action.Shortcut.Name};
        case ActionTypes::LrFunction:
            return {action.Function.Name};
        case ActionTypes::None:
            break;
    }
    return {};
}

// A masking action takes its picture from its tool, the other kinds from kKinds. An empty result
// is allowed: CreateRow then puts a blank of the same size in its place.
QString IconOf(const Action& action) {
    if (action.Kind == ActionTypes::MaskingTool) {
        const MaskingToolLook* look = LookOf(action.Masking.Tool);
        return look ? look->icon : QString();
    }
    const KindLook* look = KindLookOf(action.Kind);
    return look ? look->icon : QString();
}

// Names from Lr may hold TABs, which a one-line label or button cannot show.
QString Shown(QString text) {
    return text.replace(u'\t', u' ');
}

// A button's title shows "&" as the mark of a mnemonic.
QString ButtonText(const QString& text) {
    // "Black & White" becomes "Black && White", which the button draws with a single "&".
    return Shown(text).replace(u'&', QStringLiteral("&&"));
}

// A rounded area of one colour behind its children.
class Panel final : public QWidget {
  public:
    Panel(const QColor& colour, int radius, QWidget* parent = nullptr)
        : QWidget(parent), colour_(colour), radius_(radius) {}
    void SetColour(const QColor& colour) {
        colour_ = colour;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour_);
        painter.drawRoundedRect(rect(), radius_, radius_);
    }

  private:
    QColor colour_;
    int radius_;
};

// A one-line plain-text label that takes the room it is given and cuts a text too long for it with an
// ellipsis, showing the whole text as its tool tip.
class ElidedLabel final : public QLabel {
  public:
    ElidedLabel(int fontSize, bool bold, QWidget* parent = nullptr) : QLabel(parent) {
        setFont(Tools::Font(fontSize, bold));
        setTextFormat(Qt::PlainText);
        // Ignored makes the layout disregard the text's own width, so a long name is cut instead
        // of pushing the buttons beside it out of the row.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        QPalette colours = palette();
        colours.setColor(QPalette::WindowText, AppColors::TextWhite);
        setPalette(colours);
    }
    void SetFullText(const QString& text) {
        full_ = Shown(text);
        // The painting reads full_, not the label's text; the text is still set so that what
        // QLabel derives from it, such as the size hint, stays in step.
        setText(full_);
        setToolTip({});
        update();
    }
    const QString& FullText() const { return full_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        const QString shown = fontMetrics().elidedText(full_, Qt::ElideMiddle, width());
        // Whether the text fits is known only here, where the width is final, and it can change
        // with each resize. The tip is therefore decided at each paint and is empty while the
        // whole text is visible.
        setToolTip(shown == full_ ? QString() : full_);
        painter.drawText(rect(), int(alignment()), shown);
    }

  private:
    QString full_;
};

// Out of the list at once, deleted later: the view may hold the button whose click is being handled.
void Discard(QWidget* view) {
    // Losing its parent takes the view out of the layout and out of findChild at once.
    // RemoveShortcut_Activated relies on this when it looks for rows left in the group just after
    // discarding one.
    view->hide();
    view->setParent(nullptr);
    view->deleteLater();
}

QLabel* Spacer(int width, int height, QWidget* parent) {
    return Tools::CreateLabel(width, height, Qt::AlignCenter, 10, false, parent);
}

// Shared by the headings and the rows, so that their columns line up. With a spacing of 5, the
// first spacer covers 15 to 20, the key column 25 to 155, the next spacer 160 to 180, and the
// picture, like the "Action" heading, begins at 185.
QHBoxLayout* RowLayout(QWidget* row) {
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(kRowInset, 0, kRowEndInset, 0);
    layout->setSpacing(kRowSpacing);
    return layout;
}

}  // namespace

ActionKeysUI::ActionKeysUI(Services services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
    setObjectName(QStringLiteral("ShortCutsPage"));
    pickerMenu_ = new QMenu(this);
    pickerMenu_->setObjectName(QStringLiteral("pickerMenu"));
    pickerMenu_->setTitle(QStringLiteral("Actions"));

    // The builders come before the connections below, because they create the buttons and the key
    // field that are connected there.
    BuildHeadings();
    list_ = new controls::FlippedScrollView(kListLeadingTop, kListTrailingBottom, this);
    list_->setObjectName(QStringLiteral("list"));
    groupsView_ = new QWidget;
    groupsView_->setObjectName(QStringLiteral("groupsView"));
    auto* groups = new QVBoxLayout(groupsView_);
    groups->setContentsMargins(0, 0, 0, 0);
    groups->setSpacing(10);
    list_->AddItem(groupsView_);
    list_->AddItem(BuildBox());
    list_->AddItem(BuildAddBox());
    // Installed after headings_ and list_ are set, since the filter calls PlaceHeadings, which
    // uses both.
    list_->viewport()->installEventFilter(this);

    connect(btnSaveShortCut_, &QPushButton::clicked, this, &ActionKeysUI::BtnSaveAction_Activated);
    connect(btnCancel_, &QPushButton::clicked, this, &ActionKeysUI::BtnCancel_Activated);
    connect(btnAddInBox_, &QPushButton::clicked, this, &ActionKeysUI::BtnAdd_Activated);
    connect(btnCreateAction_, &QPushButton::clicked, this, &ActionKeysUI::BtnCreateAction_Activated);
    connect(keyField_, &controls::QKTextView::Key_Down, this,
            [this](controls::QKTextView* sender, platform::KeyCode key, ModifierKeyTypes modifier) {
                UpdateActionKeyPress(sender, engine::keynames::NameOf(key), modifier);
            });
    // Closing the box also serves as the initial state: box and Save hidden, Add strip shown, both
    // actions empty. No focus moves, as the page is not visible yet.
    BtnCancel_Activated();
}

// The headings stand above the list, where its rows' columns begin.
QWidget* ActionKeysUI::BuildHeadings() {
    auto* headings = new QWidget(this);
    headings_ = headings;
    headings->setObjectName(QStringLiteral("headings"));
    auto* layout = RowLayout(headings);
    const auto heading = [headings](const QString& text, int width, Qt::Alignment alignment) {
        QLabel* label = Tools::CreateLabel(width, kListLeadingTop.y(), alignment, 12, true, headings);
        label->setObjectName(QStringLiteral("heading"));
        label->setText(text);
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, AppColors::Gray150);
        label->setPalette(colours);
        return label;
    };
    layout->addWidget(Spacer(5, kRowHeight, headings));
    layout->addWidget(heading(tr("Key"), kKeyWidth, Qt::AlignCenter));
    layout->addWidget(Spacer(kKeyToIcon, kRowHeight, headings));
    QLabel* action = heading(tr("Action"), kIconSize, Qt::AlignLeft);
    // CreateLabel fixed the width at that of the icon. Lifting the maximum lets this heading
    // stretch as the name does in a row, which keeps "Edit" at the right end above the buttons.
    action->setMinimumWidth(kIconSize);
    action->setMaximumWidth(QWIDGETSIZE_MAX);
    action->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(action, 1);
    // As wide as a row's two buttons with the gap between them: 28 * 2 + 5 = 61.
    layout->addWidget(heading(tr("Edit"), kButtonSize * 2 + kRowSpacing, Qt::AlignCenter));
    return headings;
}

QWidget* ActionKeysUI::BuildBox() {
    auto* box = new Panel(AppColors::Gray40, 6);
    AddNewShortcutView_ = box;
    box->setObjectName(QStringLiteral("AddNewShortcutView"));
    box->setFixedHeight(kBoxHeight);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(20, 14, 20, 10);
    column->setSpacing(8);
    auto* controlsRow = new QHBoxLayout;
    controlsRow->setSpacing(10);
    column->addLayout(controlsRow);

    keyField_ = new controls::QKTextView(140, 35, true, services_.fields, box);
    keyField_->setObjectName(QStringLiteral("keyField"));
    keyField_->setFont(Tools::Font(14, true));
    keyField_->setToolTip(tr("Press the key for this action, alone or with a modifier"));
    keyField_->SetPrompt(tr("Press a key"));
    controlsRow->addWidget(keyField_);

    const auto button = [box](const QString& name, int width, bool bordered) {
        QPushButton* made = Tools::CreateButton(width, 32, {}, 14, AppColors::TextWhite, bordered, box);
        made->setObjectName(name);
        made->setFocusPolicy(kKeyboardOnly);
        return made;
    };
    btnCreateAction_ = button(QStringLiteral("btnCreateAction"), 240, true);
    // Undoes the fixed width of 240, which remains as the minimum, so that the button takes the
    // room left over in the box.
    btnCreateAction_->setMaximumWidth(QWIDGETSIZE_MAX);
    btnCreateAction_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    btnCreateAction_->setToolTip(tr("Choose what the key does"));
    controlsRow->addWidget(btnCreateAction_, 1);
    btnCancel_ = button(QStringLiteral("btnCancel"), 90, true);
    btnCancel_->setText(tr("Cancel"));
    controlsRow->addWidget(btnCancel_);
    btnSaveShortCut_ = button(QStringLiteral("btnSaveShortCut"), 100, true);
    btnSaveShortCut_->setDefault(true);
    // Save comes and goes; its place stays, so that Cancel does not move.
    QSizePolicy keepPlace = btnSaveShortCut_->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    btnSaveShortCut_->setSizePolicy(keepPlace);
    controlsRow->addWidget(btnSaveShortCut_);

    auto* path = new ElidedLabel(13, false, box);
    // BtnCancel_Activated and UpdateShortCutPathInfo cast this member back to ElidedLabel without
    // a check, so it must stay one.
    lblShortCutPathInfo_ = path;
    lblShortCutPathInfo_->setObjectName(QStringLiteral("lblShortCutPathInfo"));
    lblShortCutPathInfo_->setFixedHeight(22);
    column->addWidget(lblShortCutPathInfo_);
    return box;
}

QWidget* ActionKeysUI::BuildAddBox() {
    auto* addBox = new QWidget;
    // Despite its name, btnAdd_ is the whole strip and btnAddInBox_ the button in it. The strip is
    // what gets hidden while the box is open.
    btnAdd_ = addBox;
    addBox->setObjectName(QStringLiteral("btnAdd"));
    addBox->setFixedHeight(kAddBoxHeight);
    auto* row = new QHBoxLayout(addBox);
    row->setContentsMargins(0, 8, 0, 8);
    btnAddInBox_ =
        Tools::CreateButton(200, 34, tr("Add an action key…"), 14, AppColors::AccentYellow, true, addBox);
    btnAddInBox_->setObjectName(QStringLiteral("btnAddInBox"));
    btnAddInBox_->setFocusPolicy(kKeyboardOnly);
    row->addWidget(btnAddInBox_);
    row->addStretch(1);
    return addBox;
}

// The headings span the list's visible width, which a scroll bar narrows.
void ActionKeysUI::PlaceHeadings() {
    const QWidget* viewport = list_->viewport();
    // The viewport lies inside the list, so its corner is translated into the page's coordinates,
    // in which the headings are placed.
    const QPoint origin = viewport->mapTo(this, QPoint(0, 0));
    headings_->setGeometry(origin.x(), 0, viewport->width(), kListLeadingTop.y());
}

bool ActionKeysUI::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        PlaceHeadings();
    // The event is only watched: the viewport still has to receive it to lay itself out.
    return QWidget::eventFilter(watched, event);
}

void ActionKeysUI::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;  // the window came back; the page itself was not shown anew
    // The rows are built anew from the store at each showing. The draft in the box is left alone,
    // so an edit begun before the page was left goes on.
    RedrawShortcuts();
}

// One group for each kind, in the order of the kinds; within a group, the store's order. The store sorts
// its rows as it loads them, but keeps an action added since at its end.
void ActionKeysUI::CreateShortcutStackView() {
    std::vector<Action> stored;
    auto& actions = services_.actions.GetEnumerator();
    // The enumerator comes by reference and may stand where an earlier walk ended, so it is set
    // back first.
    actions.Reset();
    while (actions.MoveNext()) {
        if (auto action = actions.Current()) stored.push_back(std::move(*action));
    }
    // The sort must be stable to keep the store's order within a kind: preset A, shortcut B,
    // preset C leaves A before C in one group.
    std::stable_sort(stored.begin(), stored.end(),
                     [](const Action& a, const Action& b) { return a.Kind < b.Kind; });
    QWidget* group = nullptr;
    ActionTypes kind = ActionTypes::None;
    for (const Action& action : stored) {
        // A change of kind starts a new group. This gives a single group for each kind only
        // because the actions were sorted by kind just before.
        if (!group || action.Kind != kind) {
            kind = action.Kind;
            group = CreateGroup(kind);
            groupsView_->layout()->addWidget(group);
        }
        group->layout()->addWidget(CreateRow(action, group));
    }
    // Shown at once, not at the next turn of the event loop, so that a row can take the focus.
    for (QWidget* shown :
         groupsView_->findChildren<QWidget*>(QStringLiteral("ActionGroup"), Qt::FindDirectChildrenOnly))
        Tools::ShowUnlessHidden(*shown);
}

QWidget* ActionKeysUI::CreateGroup(ActionTypes kind) {
    auto* group = new Panel(AppColors::Gray50, 5);
    group->setObjectName(QStringLiteral("ActionGroup"));
    auto* stack = new QVBoxLayout(group);
    stack->setContentsMargins(0, 0, 0, 10);
    stack->setSpacing(5);

    auto* header = new Panel(AppColors::Gray40, 5, group);
    header->setFixedHeight(kHeaderHeight);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(10, 0, 0, 0);
    QLabel* title = Tools::CreateLabel(0, kHeaderHeight, Qt::AlignCenter, 16, true, header);
    title->setObjectName(QStringLiteral("lblGroupTitle"));
    title->setMinimumWidth(0);
    // CreateLabel fixed the width at 0, so without a new maximum the title would have no room at
    // all.
    title->setMaximumWidth(QWIDGETSIZE_MAX);
    QPalette colours = title->palette();
    colours.setColor(QPalette::WindowText, AppColors::AccentYellow);
    title->setPalette(colours);
    const KindLook* look = KindLookOf(kind);
    title->setText(look ? look->groupTitle : QString());
    headerRow->addWidget(title);
    stack->addWidget(header);
    return group;
}

// Builds one row from left to right: trigger, picture, name, Edit and Remove. Both buttons carry a
// copy of the action and pointers to the row and its group, so their handlers know what to change
// without searching the store or the list.
QWidget* ActionKeysUI::CreateRow(const Action& action, QWidget* group) {
    auto* row = new Panel(AppColors::Clear, 5, group);
    row->setObjectName(QStringLiteral("ActionRow"));
    row->setFixedHeight(kKeyHeight);
    auto* layout = RowLayout(row);

    layout->addWidget(Spacer(5, kRowHeight, row));
    auto* trigger = new controls::QKTextView(kKeyWidth, kKeyHeight, true, services_.fields, row);
    trigger->setObjectName(QStringLiteral("txtTrigger"));
    trigger->setFont(Tools::Font(14, true));
    trigger->SetValue(Trigger(action.Modifier, action.Key, Wording::Field));
    // Shown, not edited: it neither takes the focus nor the mouse, and keeps its text bright, unlike a
    // disabled field.
    trigger->setFocusPolicy(Qt::NoFocus);
    // The inner view is a widget with a focus policy of its own; setting the outer one alone would
    // leave it reachable by Tab.
    trigger->InnerView().setFocusPolicy(Qt::NoFocus);
    trigger->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(trigger);
    layout->addWidget(Spacer(kKeyToIcon, kRowHeight, row));

    const QString icon = IconOf(action);
    // The blank is as large as a picture, so the names of rows with and without one begin at the
    // same place.
    QWidget* image = icon.isEmpty()
                         ? static_cast<QWidget*>(Spacer(kIconSize, kIconSize, row))
                         : Tools::CreateIcon(kIconSize, kIconSize, icon, AppColors::TextWhite, row);
    image->setObjectName(QStringLiteral("imgKind"));
    if (action.Kind == ActionTypes::MaskingTool) {
        if (const MaskingToolLook* look = LookOf(action.Masking.Tool)) {
            image->setToolTip(look->name);
            // An IconView lets the mouse through, and then its tool tip would never appear; here
            // the mouse is let in again.
            image->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        }
    }
    layout->addWidget(image);
    layout->addWidget(Spacer(kIconToName - kRowSpacing, kRowHeight, row));

    auto* name = new ElidedLabel(14, false, row);
    name->setObjectName(QStringLiteral("lblActionName"));
    name->setFixedHeight(kRowHeight);
    name->SetFullText(PartName(action));
    layout->addWidget(name, 1);

    const auto button = [&](const QString& objectName, const QString& picture, const QString& tip) {
        auto* made = new controls::HoverButton(kButtonSize, kButtonSize, services_.fields.clock, {}, tip,
                                               picture, row);
        made->setObjectName(objectName);
        made->setFocusPolicy(kKeyboardOnly);
        made->Action = action;
        made->RowView = row;
        made->GroupView = group;
        layout->addWidget(made);
        return made;
    };
    controls::HoverButton* edit = button(QStringLiteral("btnEdit"), kEditIcon, tr("Edit this action key"));
    // The handler gets the button itself, because the action, the row and the group travel with
    // it.
    connect(edit, &QPushButton::clicked, this, [this, edit] { EditAction_Activated(edit); });
    controls::HoverButton* remove =
        button(QStringLiteral("btnRemove"), kRemoveIcon, tr("Remove this action key"));
    connect(remove, &QPushButton::clicked, this, [this, remove] { RemoveShortcut_Activated(remove); });
    // Back on the page, the action still in the box is still marked.
    if (Editing() && SameTrigger(action, storedAction_)) MarkEditedRow(row);
    return row;
}

// Replaces the rows with new ones built from the store. The old widgets are deleted at once, not
// later, so this must not be called while a click on a row's own button is being handled. Save
// lies outside groupsView_ and may lead here; RemoveShortcut_Activated discards its single row
// instead.
void ActionKeysUI::RedrawShortcuts() {
    // Held back until the new rows stand, so that the emptied list is not painted in between.
    groupsView_->setUpdatesEnabled(false);
    while (QLayoutItem* item = groupsView_->layout()->takeAt(0)) {
        // Deleting a layout item does not delete its widget, so both are deleted.
        delete item->widget();
        delete item;
    }
    CreateShortcutStackView();
    groupsView_->setUpdatesEnabled(true);
    list_->UpdateContentSize();
    // New widgets join the end of the tab order. After a rebuild the controls below the list are
    // therefore put behind the rows again.
    PlaceAfterInTabOrder(*groupsView_, {&keyField_->InnerView(), btnCreateAction_, btnCancel_,
                                        btnSaveShortCut_, btnAddInBox_});
}

void ActionKeysUI::BtnAdd_Activated() {
    // Set before TakeTrigger, which looks at whether the opener has the focus.
    opener_ = btnAddInBox_;
    AddNewShortcutView_->show();
    // Comes after the box is shown, so that its field can take the focus, and before the Add strip
    // is hidden, since hiding it takes the focus off the button that TakeTrigger asks about.
    TakeTrigger();
    btnAdd_->hide();
    currentAction_.Editing = false;
    btnSaveShortCut_->setText(kAddTitle);
    btnCreateAction_->setText(kChoosePrompt);
    ScrollToNewShortcutView();
}

void ActionKeysUI::EditAction_Activated(controls::HoverButton* sender) {
    // Kept unchanged while the box is open: Replace needs the old action to find it,
    // RestoreTrigger takes the old trigger from it, and a press of the action's own trigger is
    // recognised by it.
    storedAction_ = sender->Action;
    currentAction_ = storedAction_;
    currentAction_.Editing = true;
    btnSaveShortCut_->hide();
    btnSaveShortCut_->setText(kUpdateTitle);
    ShowInKeyField(currentAction_.Modifier, currentAction_.Key);
    btnCreateAction_->setText(ButtonText(PartName(currentAction_)));
    // Another row may still be marked when Edit is clicked with the box already open; this moves
    // the mark.
    MarkEditedRow(sender->RowView);
    opener_ = sender;
    btnAdd_->hide();
    AddNewShortcutView_->show();
    TakeTrigger();
    ScrollToNewShortcutView();
    // Last, as it reads the key field and the draft filled in above. Save, hidden at the start,
    // appears again here when the action has both a key and a kind.
    UpdateShortCutPathInfo();
}

// Closes the box and forgets the draft. Besides the Cancel button, the constructor, both ways of
// saving and the removal of the action being edited use it.
void ActionKeysUI::BtnCancel_Activated() {
    // Read before the box is hidden below. isHidden() tells the box's own state even while the
    // page is not on screen, where isVisible() would be false for an open box too.
    const bool wasOpen = !AddNewShortcutView_->isHidden();
    btnAdd_->show();
    btnSaveShortCut_->hide();
    keyField_->SetValue({});
    currentAction_ = {};
    storedAction_ = {};
    static_cast<ElidedLabel*>(lblShortCutPathInfo_)->SetFullText({});
    MarkEditedRow(nullptr);
    AddNewShortcutView_->hide();
    list_->UpdateContentSize();
    // Comes after btnAdd_ is shown, because the Add button can be the one to take the focus.
    if (wasOpen) ReturnFocus(opener_);
}

// The next key pressed is the trigger. Opened from the keyboard, the box's field takes that one key, and
// Tab then goes on to the box's buttons.
void ActionKeysUI::TakeTrigger() {
    // A click does not give these buttons the focus, so an opener that has it was reached by Tab
    // or was given the focus back earlier.
    if (opener_ && opener_->hasFocus()) return keyField_->CaptureOneKey();
    keyField_->InnerView().setFocus();
}

// The box gives the focus back to what opened it, or to the Add button when that row has gone.
void ActionKeysUI::ReturnFocus(QWidget* opener) {
    // With the page out of sight, the focus belongs to something else and is left there.
    if (!isVisible()) return;
    QWidget* to = opener && opener->isVisible() ? opener : btnAddInBox_;
    to->setFocus(Qt::OtherFocusReason);
}

void ActionKeysUI::ScrollToNewShortcutView() {
    // The scroll bar's maximum must already count the box just shown; otherwise the list would
    // stop short of its end, where the box stands.
    list_->UpdateContentSize();
    QScrollBar* bar = list_->verticalScrollBar();
    bar->setValue(bar->maximum());
}

// Decides on a trigger pressed in the key field. It is refused when it steps a command or when the
// store counts it as taken, and RestoreTrigger then undoes the press; otherwise it becomes the
// draft's trigger.
void ActionKeysUI::UpdateActionKeyPress(controls::QKTextView* sender, const QString& key,
                                        ModifierKeyTypes modifier) {
    auto& globals = services_.fields.globals;
    const QString named = Trigger(modifier, key, Wording::Sentence);
    // A command's key is reserved alone and with Shift. If E steps a command, E and Shift with E
    // are refused here, while Option with E goes on to the test against the store.
    if (const auto command = services_.fields.commands.HotKeyExists(key);
        command && (modifier == ModifierKeyTypes::None || modifier == ModifierKeyTypes::Shift)) {
        const bool decrease = command->DecreaseKey == key;
        globals.ShowMsg(
            tr("%1 is the key that steps %2 %3 (%4). Hold Option, Control, Command or the action key with "
               "it, or choose another key.")
                .arg(named, command->Caption, decrease ? tr("down") : tr("up"),
                     decrease ? DecreaseMark : IncreaseMark),
            tr("%1 is taken").arg(named));
        return RestoreTrigger();
    }
    // Holds a trigger and nothing else, which is enough because SameTrigger compares only key and
    // modifier.
    Action candidate;
    candidate.Key = key;
    candidate.Modifier = modifier;
    // While an action is edited, the store still holds its old trigger. Pressing that one again is
    // no clash, so the store's answer is not asked for.
    const bool ownTrigger = Editing() && SameTrigger(candidate, storedAction_);
    if (!ownTrigger && services_.actions.Exists(key, modifier)) {
        globals.ShowMsg(Clash(modifier, key), tr("%1 is taken").arg(named));
        return RestoreTrigger();
    }
    // The field is filled before UpdateShortCutPathInfo runs, since that shows Save only when the
    // field has a value.
    sender->SetValue(Trigger(modifier, key, Wording::Field));
    currentAction_.Key = key;
    currentAction_.Modifier = modifier;
    UpdateShortCutPathInfo();
}

// An edit goes back to the stored trigger, not to the one pressed last. When adding, there is
// nothing stored, so a refused key also clears a trigger accepted earlier.
void ActionKeysUI::RestoreTrigger() {
    if (Editing()) {
        currentAction_.Key = storedAction_.Key;
        currentAction_.Modifier = storedAction_.Modifier;
        ShowInKeyField(currentAction_.Modifier, currentAction_.Key);
    } else {
        currentAction_.Key.clear();
        currentAction_.Modifier = ModifierKeyTypes::None;
        keyField_->SetValue({});
    }
    // UpdateShortCutPathInfo can show Save but does not hide it, so this has to happen here.
    if (keyField_->Value().isEmpty()) btnSaveShortCut_->hide();
    UpdateShortCutPathInfo();
}

void ActionKeysUI::BtnSaveAction_Activated() {
    // A draft without a key or without an action is ignored silently, and the box stays open.
    if (currentAction_.Key.isEmpty() || currentAction_.Kind == ActionTypes::None) return;
    if (Editing()) return UpdateAction();
    AddAction();
}

void ActionKeysUI::UpdateAction() {
    // Asked again at saving, because the answer given when the key was pressed may no longer hold.
    // The action's own trigger counts as taken too, which is why the next line excepts it.
    const bool taken = services_.actions.Exists(currentAction_.Key, currentAction_.Modifier);
    if (taken && !SameTrigger(currentAction_, storedAction_))
        return RefuseSave(Clash(currentAction_.Modifier, currentAction_.Key));
    // A copy, since BtnCancel_Activated empties currentAction_ and the trigger is needed once more
    // after it. The Editing flag describes the box, not the action, and is cleared before storing.
    Action replacement = currentAction_;
    replacement.Editing = false;
    services_.actions.Replace(storedAction_, replacement);
    BtnCancel_Activated();
    RedrawShortcuts();
    // After the redraw, because the Edit button that was clicked went with the old rows; the focus
    // goes to its successor.
    ReturnFocus(EditButtonOf(replacement));
}

// Finds a row by its trigger. Null, when no row has it, makes ReturnFocus choose the Add button.
controls::HoverButton* ActionKeysUI::EditButtonOf(const Action& action) const {
    for (auto* edit : groupsView_->findChildren<controls::HoverButton*>(QStringLiteral("btnEdit"))) {
        if (SameTrigger(edit->Action, action)) return edit;
    }
    return nullptr;
}

void ActionKeysUI::AddAction() {
    if (services_.actions.Exists(currentAction_.Key, currentAction_.Modifier))
        return RefuseSave(Clash(currentAction_.Modifier, currentAction_.Key));
    // Stored before the box is closed, which empties currentAction_.
    services_.actions.Add(currentAction_);
    BtnCancel_Activated();
    RedrawShortcuts();
}

// Unlike RestoreTrigger, this clears the key even during an edit. The box stays open with the
// chosen action, and the path line asks for a key again.
void ActionKeysUI::RefuseSave(const QString& informative) {
    services_.fields.globals.ShowMsg(informative, tr("The action key was not saved"));
    currentAction_.Key.clear();
    currentAction_.Modifier = ModifierKeyTypes::None;
    keyField_->SetValue({});
    btnSaveShortCut_->hide();
    UpdateShortCutPathInfo();
}

void ActionKeysUI::RemoveShortcut_Activated(controls::HoverButton* sender) {
    const Action action = sender->Action;
    const QString trigger = Trigger(action.Modifier, action.Key, Wording::Sentence);
    const bool yes = services_.fields.globals.ShowMsg(tr("It runs %1.").arg(Describe(action)),
                                                      tr("Remove the action key %1?").arg(trigger), true);
    if (!yes) return;
    services_.actions.Remove(action);
    // Cleared before BtnCancel_Activated can run, which would otherwise give the focus back to a
    // button in the row about to go.
    if (opener_ && sender->RowView->isAncestorOf(opener_)) opener_ = nullptr;  // the row goes
    // Only an edit of this very action is closed; a box open for another one keeps its draft. It
    // happens while the row still exists, as closing also takes off the row's mark.
    if (Editing() && SameTrigger(action, storedAction_)) BtnCancel_Activated();
    QWidget* group = sender->GroupView;
    Discard(sender->RowView);
    // A group without rows goes too: its header would head nothing.
    if (group && !group->findChild<QWidget*>(QStringLiteral("ActionRow"))) Discard(group);
    list_->UpdateContentSize();
}

void ActionKeysUI::UpdateShortCutPathInfo() {
    auto* path = static_cast<ElidedLabel*>(lblShortCutPathInfo_);
    QString action = CategoryOf(currentAction_.Kind);
    for (const QString& part : PathParts(currentAction_)) {
        // Empty parts are skipped, so no two separators meet. A shortcut named Copy gives "Lr
        // keyboard shortcut › Copy".
        if (!part.isEmpty()) action += kPathSeparator + part;
    }
    const bool hasKey = !currentAction_.Key.isEmpty();
    const QString trigger =
        hasKey ? Trigger(currentAction_.Modifier, currentAction_.Key, Wording::Field) : QString();
    if (hasKey && !action.isEmpty()) {
        // Both values go in with one call to arg(), so a "%1" or "%2" inside a name from Lr is not
        // taken for a place to fill.
        path->SetFullText(tr("%1 runs: %2").arg(trigger, action));
    } else if (hasKey) {
        path->SetFullText(tr("%1: now choose what it does.").arg(trigger));
    } else if (!action.isEmpty()) {
        path->SetFullText(tr("Press the key that runs: %1").arg(action));
    } else {
        path->SetFullText({});
    }
    // Shows Save but never hides it: code that takes the key away must hide the button itself.
    if (!keyField_->Value().isEmpty() && currentAction_.Kind != ActionTypes::None) btnSaveShortCut_->show();
}

// While Lr is asked for its presets, which may take seconds, the button shows that the click was taken.
void ActionKeysUI::BtnCreateAction_Activated() {
    // Counts the requests under way. After two quick clicks it stands at 2; the first answer
    // brings it to 1 and leaves the busy cursor, the second brings it to 0 and removes it.
    if (presetWaits_++ == 0) btnCreateAction_->setCursor(Qt::BusyCursor);
    // The answer may come after the page has been destroyed, so the callback holds a guarded
    // pointer instead of this.
    services_.presets.GetAll([page = QPointer(this)] {
        if (!page) return;
        if (--page->presetWaits_ == 0) page->btnCreateAction_->unsetCursor();
        page->CreateActionsContextMenu();
    });
}

// The lists are shown as they stand when the wait ends. A wait that ends after the user has closed the
// box or left the page, or while the menu of an earlier click is open, opens nothing.
void ActionKeysUI::CreateActionsContextMenu() {
    if (!isVisible() || AddNewShortcutView_->isHidden() || pickerMenu_->isVisible()) return;
    FillActionMenu(*pickerMenu_, services_.presets.DevelopPresets(), services_.presets.MaskingPresets(),
                   [this](const PickedAction& pick) { TakePick(pick); });
    // popup() returns at once and a choice arrives later through TakePick. The first entry is laid
    // over the button; value(0) gives null for an empty menu, where actions()[0] would be out of
    // range.
    pickerMenu_->popup(btnCreateAction_->mapToGlobal(QPoint(0, 0)), pickerMenu_->actions().value(0));
}

// Copies only the part that belongs to the picked kind, so the draft's key, modifier and Editing
// flag survive a change of action. Parts left from an earlier pick stay behind but are not read,
// since PartName, PathParts and IconOf go by Kind.
void ActionKeysUI::TakePick(const PickedAction& pick) {
    currentAction_.Kind = pick.action.Kind;
    switch (pick.action.Kind) {
        case ActionTypes::MaskingTool:
            currentAction_.Masking = pick.action.Masking;
            break;
        case ActionTypes::DevelopPreset:
            currentAction_.Preset = pick.action.Preset;
            break;
        case ActionTypes::KeyboardShortcut:
            currentAction_.Shortcut = pick.action.Shortcut;
            break;
        case ActionTypes::LrFunction:
            currentAction_.Function = pick.action.Function;
            break;
        case ActionTypes::None:
            break;
    }
    btnCreateAction_->setText(ButtonText(pick.title));
    UpdateShortCutPathInfo();
}

// Clears the old mark before setting the new one, so at most one row is marked; null just clears.
// The cast needs a Panel, which is what CreateRow makes for each row.
void ActionKeysUI::MarkEditedRow(QWidget* row) {
    if (editedRow_) static_cast<Panel*>(editedRow_.data())->SetColour(AppColors::Clear);
    editedRow_ = row;
    if (editedRow_) static_cast<Panel*>(editedRow_.data())->SetColour(kEditedRow);
}

void ActionKeysUI::ShowInKeyField(ModifierKeyTypes modifier, const QString& key) {
    // Without a key the field must be truly empty: RestoreTrigger and UpdateShortCutPathInfo read
    // an empty value as "no key".
    keyField_->SetValue(key.isEmpty() ? QString() : Trigger(modifier, key, Wording::Field));
}

// The field takes the key's short title, the alerts its name in words. Without a modifier label,
// the name stands alone with no separator before it.
QString ActionKeysUI::Trigger(ModifierKeyTypes modifier, const QString& key, Wording wording) const {
    engine::Globals& globals = services_.fields.globals;
    const QString name = wording == Wording::Field ? globals.ProperKeyTitle(key) : globals.KeyInWords(key);
    const QString label = engine::ModKeyDescriptions::GetLabel(modifier);
    return label.isEmpty() ? name : label + LabelSeparator + name;
}

// What holds a trigger that the store already counts as taken.
QString ActionKeysUI::Clash(ModifierKeyTypes modifier, const QString& key) const {
    const QString trigger = Trigger(modifier, key, Wording::Sentence);
    // The store can count a trigger as taken without an action that holds it; the second text
    // below is for that case.
    if (const auto holder = services_.actions.GetAction(key, modifier)) {
        return tr("%1 already runs %2. Change or remove that action key first, or choose another key.")
            .arg(trigger, Describe(*holder));
    }
    return tr("%1 is the action key: held, it fires the other action keys. Choose another key.").arg(trigger);
}

// The action as the alerts name it: its category and the part that its row shows.
QString ActionKeysUI::Describe(const Action& action) {
    return CategoryOf(action.Kind) + kPathSeparator + PartName(action);
}

// Key and modifier together identify an action on this page, whatever it does. An edit that
// changes only what the action runs still matches its stored form.
bool ActionKeysUI::SameTrigger(const Action& a, const Action& b) const {
    return a.Key == b.Key && a.Modifier == b.Modifier;
}

}  // namespace pellimor::editors
