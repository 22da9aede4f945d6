#include "editors/DravikKeyPanel.h"

#include <QHBoxLayout>

#include <algorithm>

#include "controls/AppColors.h"
#include "controls/FlippedScrollView.h"
#include "controls/QKTextView.h"
#include "controls/Tools.h"
#include "editors/Marks.h"
#include "engine/ActionClass.h"
#include "engine/Globals.h"
#include "engine/KeyNames.h"
#include "engine/LrCommands.h"
#include "input/KeyboardHook.h"

namespace pellimor::editors {
namespace {

using controls::QKTextView;
using engine::DravikKeyTypes;
using engine::ModifierKeyTypes;

constexpr int kCaptionFontSize = 15;
constexpr int kKeyFontSize = 12;

bool IsReserved(platform::KeyCode key) {
    const auto reserved = input::KeyboardHook::ReservedKeys();
    return std::find(reserved.begin(), reserved.end(), key) != reserved.end();
}

QString Quoted(const QString& title) {
    return QStringLiteral("“%1”").arg(title);
}

}  // namespace

DravikKeyPanel::DravikKeyPanel(EditorServices services, controls::FlippedScrollView& list)
    : services_(services), sections_(list) {}

void DravikKeyPanel::DrawAllPanels() {
    fields_.clear();
    sections_.Clear();
    for (const engine::TrovelKey& record : services_.commands.TrovelKeys()) {
        if (IsHeader(record)) {
            sections_.AddSection(record.Caption);
        } else if (sections_.Count() > 0) {
            sections_.AddRow(MakePanel(record));
        }
    }
}

QWidget* DravikKeyPanel::MakePanel(const engine::TrovelKey& record) {
    auto* row = new QWidget;
    row->setObjectName(record.LrParam);
    QHBoxLayout* layout = RowLayout(*row);
    RowFields& fields = fields_[record.LrParam];

    fields.main = MakeKeyField(record.LrParam, record.DravikKey, Field::Main, row);
    layout->addWidget(fields.main);

    auto* caption = controls::Tools::CreateLabel(kCaptionWidth, SectionList::kRowHeight, Qt::AlignLeft,
                                                 kCaptionFontSize, false, row);
    caption->setObjectName(QStringLiteral("caption"));
    const bool isActionKey = record.LrParam == engine::LrCommands::ActionDravikKeyParam();
    caption->setText(isActionKey ? engine::ModKeyDescriptions::ACTIONKEY + LabelSeparator + record.Caption
                                 : record.Caption);
    layout->addWidget(caption);

    if (record.KeyType == DravikKeyTypes::Parameter) {
        fields.decrease = MakeKeyField(record.LrParam, record.DecreaseKey, Field::Decrease, row);
        fields.increase = MakeKeyField(record.LrParam, record.IncreaseKey, Field::Increase, row);
        layout->addWidget(fields.decrease);
        layout->addWidget(fields.increase);
    }
    return row;
}

QKTextView* DravikKeyPanel::MakeKeyField(const QString& lrParam, const QString& keyName, Field field,
                                         QWidget* row) {
    static const std::map<Field, QString> kNames{{Field::Main, QStringLiteral("mainKeyField")},
                                                 {Field::Decrease, QStringLiteral("decreaseKeyField")},
                                                 {Field::Increase, QStringLiteral("increaseKeyField")}};
    auto* view = new QKTextView(kKeyFieldWidth, SectionList::kRowHeight, false, services_.fields, row);
    view->setObjectName(kNames.at(field));
    view->SetValueType(controls::ValueType::KeyCapture);
    view->setFont(controls::Tools::Font(kKeyFontSize, true));
    view->Identifier = lrParam;
    view->SetValue(Title(keyName));

    // The page binds the key by itself: the modifier held with it plays no part.
    connect(view, &QKTextView::Key_Down, this, [this, field](QKTextView* sender, platform::KeyCode key) {
        if (field == Field::Main) return TrovelKeyLabel_OnKeyDown(sender, key);
        UpdateIncreaseDecreaseShortcut(sender, key, field == Field::Increase);
    });
    connect(view, &QKTextView::OnClear, this, [this, field](QKTextView* sender) { Clear(sender, field); });
    return view;
}

void DravikKeyPanel::TrovelKeyLabel_OnKeyDown(QKTextView* sender, platform::KeyCode key) {
    if (IsReserved(key)) return;
    engine::LrCommands& commands = services_.commands;
    const QString name = engine::keynames::NameOf(key);
    const QString lrParam = sender->Identifier;
    const auto owner = commands.DravikKeyExists(name);
    // Main keys are compared with main keys only: a step key or an action may use the same key.
    if (owner && owner->LrParam == lrParam) return;  // already this binding's key
    if (owner) {
        const auto self = commands.GetKeyByLrParam(lrParam);
        const QString caption = self ? self->Caption : lrParam;
        const QString clash =
            tr("%1 is already the key of %2.").arg(Quoted(InWords(owner->DravikKey)), owner->Caption);
        const QString offer =
            tr("Use it for %1 instead? %2 will then have no key.").arg(caption, owner->Caption);
        if (!services_.globals.ShowMsg(offer, clash, true)) return;
        commands.MoveDravikKey(owner->LrParam, lrParam, name);
        return ReloadAndShow({lrParam, owner->LrParam});
    }
    commands.UpdateDravikKey(lrParam, name);
    ReloadAndShow({lrParam});
}

void DravikKeyPanel::UpdateIncreaseDecreaseShortcut(QKTextView* sender, platform::KeyCode key,
                                                    bool increase) {
    if (IsReserved(key)) return;
    engine::LrCommands& commands = services_.commands;
    const QString name = engine::keynames::NameOf(key);
    const QString title = Quoted(InWords(name));
    const QString lrParam = sender->Identifier;

    if (services_.actions.Exists(name, ModifierKeyTypes::None)) {
        return services_.globals.ShowMsg(
            tr("A key that runs an action cannot also step a setting. Choose another key, or give the "
               "action another key on the Action Keys page."),
            tr("%1 runs an action.").arg(title));
    }
    if (services_.actions.Exists(name, ModifierKeyTypes::Shift)) {
        const QString withShift =
            engine::ModKeyDescriptions::GetLabel(ModifierKeyTypes::Shift) + InWords(name);
        return services_.globals.ShowMsg(
            tr("A step key held with Shift takes the other step, so Shift and %1 cannot run an action as "
               "well. Choose another key, or change the action on the Action Keys page.")
                .arg(title),
            tr("%1 (Shift and %2) runs an action.").arg(withShift, title));
    }
    if (const auto holder = commands.HotKeyExists(name)) {
        const bool isDecrease = holder->DecreaseKey == name;
        // Pressing the key that this very field holds changes nothing.
        if (holder->LrParam == lrParam && isDecrease != increase) return;
        const QString direction =
            isDecrease ? tr("down (%1)").arg(DecreaseMark) : tr("up (%1)").arg(IncreaseMark);
        return services_.globals.ShowMsg(
            tr("Each key can step one setting only. Clear it there first, or choose another key."),
            tr("%1 already steps %2 %3.").arg(title, holder->Caption, direction));
    }
    if (increase) {
        commands.UpdateIncreaseKey(lrParam, name);
    } else {
        commands.UpdateDecreaseKey(lrParam, name);
    }
    ReloadAndShow({lrParam});
}

void DravikKeyPanel::Clear(QKTextView* sender, Field field) {
    engine::LrCommands& commands = services_.commands;
    switch (field) {
        case Field::Main:
            commands.UpdateDravikKey(sender->Identifier, QString());
            break;
        case Field::Decrease:
            commands.UpdateDecreaseKey(sender->Identifier, QString());
            break;
        case Field::Increase:
            commands.UpdateIncreaseKey(sender->Identifier, QString());
            break;
    }
    ReloadAndShow({sender->Identifier});
}

void DravikKeyPanel::LoadDefaultKeys() {
    const bool restore = services_.globals.ShowMsg(
        tr("Every binding gets its built-in key back. Your decrease and increase keys and your step values "
           "stay as they are."),
        tr("Restore the default keys?"), true);
    if (!restore) return;
    services_.commands.LoadDefaultTrovelKeys();
    for (const engine::TrovelKey& record : services_.commands.TrovelKeys())
        ShowKeysOf(record);
}

void DravikKeyPanel::ReloadAndShow(std::initializer_list<QString> lrParams) {
    services_.commands.LoadTrovelKeys();
    // The fields show what the table holds now, which a change that could not be written still is.
    for (const QString& lrParam : lrParams) {
        if (const auto record = services_.commands.GetKeyByLrParam(lrParam)) ShowKeysOf(*record);
    }
}

void DravikKeyPanel::ShowKeysOf(const engine::TrovelKey& record) {
    const auto row = fields_.find(record.LrParam);
    if (row == fields_.end()) return;
    const RowFields& fields = row->second;
    fields.main->SetValue(Title(record.DravikKey));
    if (fields.decrease) fields.decrease->SetValue(Title(record.DecreaseKey));
    if (fields.increase) fields.increase->SetValue(Title(record.IncreaseKey));
}

QKTextView* DravikKeyPanel::KeyField(const QString& lrParam, Field field) const {
    const auto row = fields_.find(lrParam);
    if (row == fields_.end()) return nullptr;
    switch (field) {
        case Field::Main:
            return row->second.main;
        case Field::Decrease:
            return row->second.decrease;
        case Field::Increase:
            return row->second.increase;
    }
    return nullptr;
}

QString DravikKeyPanel::Title(const QString& keyName) const {
    return services_.globals.ProperKeyTitle(keyName);
}

QString DravikKeyPanel::InWords(const QString& keyName) const {
    return services_.globals.KeyInWords(keyName);
}

}  // namespace pellimor::editors
