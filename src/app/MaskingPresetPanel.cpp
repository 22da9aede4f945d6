/*
 * Builds the quick menu's masking panels and local preset rows and turns their clicks into command
 * lines for the plug-in. Both kinds of group are filled from the one list in MaskingTools(), and
 * each button carries the data that its click handler reads back: the masking option, the preset
 * or the row it belongs to. Clicks in a masking panel only send a command, while clicks in a
 * preset row also give the focus back to Lr. No separate list of presets is kept: the rows in the
 * stack are the list, and saving reads them from top to bottom. The compact flag decides the size
 * of present and later rows alike.
 */
#include "app/MaskingPresetPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/AppColors.h"
#include "controls/DragStackView.h"
#include "controls/HoverButton.h"
#include "controls/Icons.h"
#include "controls/Tools.h"
#include "engine/CommandLines.h"
#include "engine/Globals.h"
#include "engine/Link.h"
#include "engine/LinkWords.h"
#include "engine/UserSettings.h"

namespace pellimor::app {
namespace {

using controls::HoverButton;
using engine::MaskingToolTypes;

constexpr int kPanelGap = 5;
constexpr int kCaptionFontSize = 15;
constexpr int kPresetButtonWidth = 355;
// 44 wide. A row holds the name, the gap and eleven such buttons, the remove button included: 355
// + 15 + 11 * 44 = 854 of RowWidth's 913, and the stretch at the end takes the other 59.
constexpr int kRowToolWidth = MaskingPresetPanel::RowHeight + 4;
constexpr int kRowSpacing = 15;
constexpr int kListSpacing = 2;
constexpr int kCompactListSpacing = 1;
constexpr int kRowPadding = 5;  // above and below the buttons
constexpr int kPresetFontSize = 16;
constexpr int kCompactPresetFontSize = 13;
const QColor kPresetTitle{180, 180, 180};

// An option that matches none of the three words gets the clear colour.
QColor TintOf(const QString& option) {
    if (option == engine::words::NewMaskOption) return controls::AppColors::GreenTint;
    if (option == engine::words::AddToMaskOption) return controls::AppColors::RedTint;
    if (option == engine::words::SubtractFromMaskOption) return controls::AppColors::YellowTint;
    return controls::AppColors::Clear;
}

// A plain child widget does not paint its palette's window colour by itself, so the automatic fill
// has to be switched on as well. The view is handed back so that it can be created and coloured in
// one expression.
QWidget* Filled(QWidget* view, const QColor& colour) {
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, colour);
    view->setPalette(palette);
    view->setAutoFillBackground(true);
    return view;
}

}  // namespace

const std::array<const MaskingToolLook*, 10>& MaskingTools() {
    using engine::MaskingToolTypes;
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // CreateMaskingPanel divides its width by ten to match this count; a change here needs one
    // there.
    static const std::array<const MaskingToolLook*, 10> tools{
        controls::LookOf(MaskingToolTypes::Brush),
        controls::LookOf(MaskingToolTypes::RadialGradient),
        controls::LookOf(MaskingToolTypes::LinearGradient),
        controls::LookOf(MaskingToolTypes::ColorRange),
        controls::LookOf(MaskingToolTypes::LuminanceRange),
        controls::LookOf(MaskingToolTypes::Subject),
        controls::LookOf(MaskingToolTypes::Sky),
        controls::LookOf(MaskingToolTypes::Background),
        controls::LookOf(MaskingToolTypes::People),
        controls::LookOf(MaskingToolTypes::Objects),
    };
    return tools;
}

// The panel and the stack are held by reference and must outlive this object, as later calls and
// clicks go back to them.
MaskingPresetPanel::MaskingPresetPanel(PanelServices services, QWidget& pnlMasking,
                                       controls::DragStackView& presets)
    : services_(services), pnlMasking_(pnlMasking), presets_(presets) {
    presets_.Column().setContentsMargins(kRowPadding, kRowPadding, kRowPadding, 0);
    presets_.Column().setSpacing(kListSpacing);
}

HoverButton& MaskingPresetPanel::ToolButton(int width, int height, const QString& preset,
                                            const MaskingToolLook& tool) {
    // An empty preset marks a button of a masking panel, which shows the tool's own tip. The
    // two-argument arg() fills both places in one pass, so a preset name that itself contains %1
    // is left as it is.
    const QString tip =
        preset.isEmpty() ? tool.toolTip : tr("%1 with \u201c%2\u201d").arg(tool.toolTip, preset);
    // Created without a parent: the caller must add it to a layout that is already set on a
    // widget, which then owns it.
    auto* button = new HoverButton(width, height, services_.clock, preset, tip, tool.icon);
    std::tie(button->ToolName, button->SubToolName) = engine::lines::ToolWords(tool.tool);
    return *button;
}

void MaskingPresetPanel::CreateMaskingPanel(const QString& caption, const QString& option, int x) {
    // The width is read once and fixed, so pnlMasking needs its final width before this call. At
    // 913 wide, each panel gets (913 - 10) / 3 = 301, and panels at x 0, 306 and 612 fill it
    // exactly. Each tool then gets (301 + 4) / 10 = 30.
    const int width = (pnlMasking_.width() - 2 * kPanelGap) / 3;
    const int toolWidth = (width + 4) / 10;

    auto* panel = Filled(new QWidget(&pnlMasking_), controls::AppColors::Gray30);
    panel->setGeometry(x, 0, width, 2 * ToolBarHeight);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QLabel* label =
        controls::Tools::CreateLabel(width, ToolBarHeight, Qt::AlignCenter, kCaptionFontSize, false);
    label->setText(caption);
    column->addWidget(label);

    auto* tools = Filled(new QWidget, TintOf(option));
    tools->setFixedSize(width, ToolBarHeight);
    auto* row = new QHBoxLayout(tools);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (const MaskingToolLook* tool : MaskingTools()) {
        HoverButton& button = ToolButton(toolWidth, ToolBarHeight, {}, *tool);
        button.MaskingOption = option;
        // The tool's code is copied into the handler because the loop variable is gone by the time
        // of a click; the button itself lives on in the panel.
        connect(&button, &HoverButton::clicked, this,
                [this, &button, code = tool->tool] { MaskingTool_Click(button, code); });
        row->addWidget(&button);
    }
    row->addStretch();
    column->addWidget(tools);
    // A child added to a parent that is already visible stays hidden until it is shown.
    panel->show();
}

// Lr keeps the focus it has: the user may go on with another tool.
void MaskingPresetPanel::MaskingTool_Click(const HoverButton& button, engine::MaskingToolTypes tool) {
    services_.tx.SendCommand(engine::lines::StartMaskingTool(button.MaskingOption, tool));
}

// Adds the row without looking for a duplicate and without storing the list; a caller that wants
// the new row kept calls SaveLocalPresetList afterwards.
PresetRow& MaskingPresetPanel::CreateLocalPresetPanel(const QString& preset) {
    auto* row = new PresetRow(preset);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(kRowSpacing);

    auto* name = new HoverButton(kPresetButtonWidth, RowHeight, services_.clock, preset,
                                 tr("Apply \u201c%1\u201d to the mask you are editing").arg(preset), {});
    name->setObjectName(QStringLiteral("presetButton"));
    name->ToolName = engine::words::CurrentMaskToolWord;
    name->setText(name->GetPresetName());
    // Beside the tools that it goes with.
    name->TitleAlignment = Qt::AlignRight;
    name->TitleColour = kPresetTitle;
    connect(name, &HoverButton::clicked, this,
            [this, name] { MaskingButton_Activated(*name, std::nullopt); });
    line->addWidget(name);

    auto* tools = new QWidget;
    tools->setObjectName(QStringLiteral("toolStack"));
    auto* toolLine = new QHBoxLayout(tools);
    toolLine->setContentsMargins(0, 0, 0, 0);
    toolLine->setSpacing(0);
    for (const MaskingToolLook* tool : MaskingTools()) {
        HoverButton& button = ToolButton(kRowToolWidth, RowHeight, preset, *tool);
        connect(&button, &HoverButton::clicked, this,
                [this, &button, code = tool->tool] { MaskingButton_Activated(button, code); });
        toolLine->addWidget(&button);
    }
    auto* remove =
        new HoverButton(kRowToolWidth, RowHeight, services_.clock, preset,
                        tr("Take \u201c%1\u201d off the list").arg(preset), controls::icons::Clear);
    remove->setObjectName(QStringLiteral("removeButton"));
    remove->RowView = row;
    connect(remove, &HoverButton::clicked, this, [this, remove] { RemoveLocalPresetbutton_click(*remove); });
    toolLine->addWidget(remove);
    line->addWidget(tools);
    line->addStretch();

    controls::DragStackView::ShowLook(*row, controls::DragStackView::RowLook::PutDown);
    // Must come after the buttons are added, since LayOut finds them as descendants of the row.
    LayOut(*row);
    presets_.InsertRow(row);
    return *row;
}

// The preset goes out as the plug-in listed it, and the focus back to Lr, where the mask is painted. A
// stored preset that would break the line apart is never offered, so none is refused here.
void MaskingPresetPanel::MaskingButton_Activated(const HoverButton& button,
                                                 std::optional<engine::MaskingToolTypes> tool) {
    const auto line = tool ? engine::lines::MaskingPresetLine({*tool, button.FullPresetPath})
                           : engine::lines::CurrentMaskPresetLine(button.FullPresetPath);
    // With no line to send, the focus still goes back to Lr.
    if (line.line) services_.tx.SendCommand(*line.line);
    services_.globals.SetFocusToLr();
}

void MaskingPresetPanel::RemoveLocalPresetbutton_click(const HoverButton& button) {
    const bool confirmed = services_.globals.ShowMsg(
        tr("Remove a local preset"),
        tr("Take \u201c%1\u201d off the quick menu's list?").arg(button.FullPresetPath), true);
    if (!confirmed || !button.RowView) return;
    // The click comes from a button inside this row, so the row may not be deleted at once. It is
    // hidden and taken out of the column now, and deleted when control is back in the event loop.
    button.RowView->deleteLater();
    button.RowView->hide();
    presets_.Column().removeWidget(button.RowView);
    // Saved before the signal, so that whoever handles RowRemoved finds the setting already up to
    // date.
    SaveLocalPresetList();
    emit RowRemoved();
}

QStringList MaskingPresetPanel::LocalPresets() const {
    QStringList presets;
    for (QWidget* view : presets_.Rows()) {
        if (const auto* row = qobject_cast<PresetRow*>(view)) presets.push_back(row->Preset());
    }
    return presets;
}

// The separator follows each preset, the last one included: A and B are stored as A, Tab, B, Tab,
// and an empty list as an empty text.
void MaskingPresetPanel::SaveLocalPresetList() {
    QString text;
    for (const QString& preset : LocalPresets())
        text += preset + engine::words::Tab;
    services_.settings.Set(LocalPresetsKey, text);
}

int MaskingPresetPanel::NormalRowsHeight(int rows) {
    // Three rows take 3 * (40 + 5 + 2) = 141, whether or not the list is compact now. The column's
    // top margin is not counted.
    return rows * (RowHeight + kRowPadding + kListSpacing);
}

void MaskingPresetPanel::SetCompact(bool compact) {
    // Set before the loop, because LayOut reads it; rows created later follow it too.
    compact_ = compact;
    presets_.Column().setSpacing(compact ? kCompactListSpacing : kListSpacing);
    for (QWidget* view : presets_.Rows()) {
        if (auto* row = qobject_cast<PresetRow*>(view)) LayOut(*row);
    }
}

// In the compact list the buttons shrink with the row, so that nothing is cut off.
void MaskingPresetPanel::LayOut(PresetRow& row) const {
    const int height = compact_ ? CompactRowHeight : RowHeight;
    row.setFixedSize(RowWidth, height + kRowPadding);
    // The search goes through all levels, so it also reaches the tool and remove buttons inside
    // the nested tool stack. Only heights change: a row is 45 high normally and 30 when compact.
    for (HoverButton* button : row.findChildren<HoverButton*>())
        button->setFixedHeight(height);
    if (auto* name = row.findChild<HoverButton*>(QStringLiteral("presetButton")))
        name->setFont(controls::Tools::Font(compact_ ? kCompactPresetFontSize : kPresetFontSize, false));
}

}  // namespace pellimor::app
