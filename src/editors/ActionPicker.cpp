#include "editors/ActionPicker.h"

#include <QAction>

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "engine/ActionCatalogue.h"
#include "engine/CommandLines.h"
#include "engine/Globals.h"

namespace pellimor::editors {
namespace {

using engine::Action;
using engine::ActionTypes;
using engine::MaskingToolTypes;
namespace catalogue = engine::catalogue;

constexpr QChar kTagSeparator = u'\t';

// A menu reads "&" as the mark of a mnemonic and a TAB as the start of a shortcut text; names from Lr may
// hold either.
QString MenuText(QString name) {
    name.replace(u'&', QStringLiteral("&&"));
    name.replace(u'\t', u' ');
    return name;
}

using Picked = std::function<void(const PickedAction&)>;

// A chosen item's tag, read back when it is triggered.
QAction* AddItem(QMenu& menu, const QString& name, const QString& tag, std::function<PickedAction()> choice,
                 const Picked& picked) {
    QAction* item = menu.addAction(MenuText(name));
    item->setData(tag);
    QObject::connect(item, &QAction::triggered, &menu,
                     [choice = std::move(choice), picked] { picked(choice()); });
    return item;
}

void AddNote(QMenu& menu, const QString& text) {
    menu.addAction(text)->setEnabled(false);
}

QMenu* AddSubmenu(QMenu& menu, const QString& title) {
    return menu.addMenu(MenuText(title));
}

void FillDevelopPresets(QMenu& top, const std::vector<engine::DevelopPreset>& presets, const Picked& picked) {
    if (presets.empty()) return AddNote(top, picker::NoDevelopPresets);
    // Consecutive presets of one group share a submenu; a group that comes back gets a second one.
    QMenu* group = nullptr;
    QString groupName;
    for (const engine::DevelopPreset& preset : presets) {
        if (!group || preset.Group != groupName) {
            groupName = preset.Group;
            group = AddSubmenu(top, groupName);
        }
        AddItem(
            *group, preset.Name, preset.Id,
            [preset] {
                Action action;
                action.Kind = ActionTypes::DevelopPreset;
                action.Preset = preset;
                return PickedAction{action, preset.Name};
            },
            picked);
    }
}

void FillShortcuts(QMenu& top, const Picked& picked) {
    const auto& shortcuts = catalogue::KeyboardShortCuts();
    for (std::size_t row = 0; row < shortcuts.size(); ++row) {
        const engine::KeyboardShortCut& shortcut = shortcuts[row];
        if (shortcut.Name.startsWith(catalogue::SeparatorMark)) {
            top.addSeparator();
            continue;
        }
        AddItem(
            top, shortcut.Name, QString::number(row),
            [shortcut] {
                Action action;
                action.Kind = ActionTypes::KeyboardShortcut;
                action.Shortcut = shortcut;
                return PickedAction{action, shortcut.Name};
            },
            picked);
    }
}

// The catalogue's mark rows open and close one level of submenus and draw separators; the nested submenu
// takes its place where it closes.
void FillFunctions(QMenu& top, const Picked& picked) {
    const auto& functions = catalogue::LrFunctions();
    QMenu* target = &top;
    QMenu* nested = nullptr;  // owned by the top menu from the start, attached where it closes
    for (std::size_t row = 0; row < functions.size(); ++row) {
        const engine::LrFunction& function = functions[row];
        if (function.Name.startsWith(catalogue::SeparatorPrefix)) {
            target->addSeparator();
        } else if (function.Name.startsWith(catalogue::SubmenuPrefix)) {
            nested = new QMenu(MenuText(function.Name.mid(catalogue::SubmenuPrefix.size())), &top);
            target = nested;
        } else if (function.Name.startsWith(catalogue::SubmenuEnd)) {
            if (!nested) continue;
            top.addMenu(std::exchange(nested, nullptr));
            target = &top;
        } else {
            AddItem(
                *target, function.Name, QString::number(row),
                [function] {
                    Action action;
                    action.Kind = ActionTypes::LrFunction;
                    action.Function = function;
                    return PickedAction{action, function.Name};
                },
                picked);
        }
    }
}

// The tag is the tool's code, a TAB and the preset.
PickedAction MaskingChoiceOf(const QString& tag) {
    const qsizetype tab = tag.indexOf(kTagSeparator);
    Action action;
    action.Kind = ActionTypes::MaskingTool;
    action.Masking = {static_cast<MaskingToolTypes>(tag.left(tab).toInt()), tag.mid(tab + 1)};
    return {action, MaskingChoiceTitle(action.Masking)};
}

// A name that would break apart the line that applies it could be chosen but never sent: it is left out.
void FillMaskingPresets(QMenu& top, const QStringList& listed, const Picked& picked) {
    QStringList presets;
    std::copy_if(listed.begin(), listed.end(), std::back_inserter(presets),
                 engine::lines::IsUsableMaskingPreset);
    if (presets.empty()) return AddNote(top, picker::NoMaskingPresets);
    for (const QString& preset : presets) {
        QMenu* tools = AddSubmenu(top, preset);
        for (const MaskingToolLook& look : MaskingTools()) {
            const QString tag = QString::number(static_cast<int>(look.tool)) + kTagSeparator + preset;
            AddItem(
                *tools, look.name, tag, [tag] { return MaskingChoiceOf(tag); }, picked)
                ->setIcon(QIcon(look.icon));
        }
    }
}

}  // namespace

QString MaskingPresetName(const QString& preset) {
    return engine::Globals::GetPresetName(preset).value_or(preset);
}

QString MaskingChoiceTitle(const engine::MaskingPreset& masking) {
    const MaskingToolLook* look = LookOf(masking.Tool);
    const QString name = MaskingPresetName(masking.Preset);
    return look ? QStringLiteral("%1 (%2)").arg(name, look->name) : name;
}

void FillActionMenu(QMenu& menu, const std::vector<engine::DevelopPreset>& developPresets,
                    const QStringList& maskingPresets, std::function<void(const PickedAction&)> picked) {
    // The submenus of the last opening are children of the menu, which clearing alone would keep.
    qDeleteAll(menu.findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
    menu.clear();
    FillDevelopPresets(*AddSubmenu(menu, picker::DevelopTitle), developPresets, picked);
    FillShortcuts(*AddSubmenu(menu, picker::ShortcutTitle), picked);
    FillFunctions(*AddSubmenu(menu, picker::FunctionTitle), picked);
    FillMaskingPresets(*AddSubmenu(menu, picker::MaskingTitle), maskingPresets, picked);
}

}  // namespace pellimor::editors
