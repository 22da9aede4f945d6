#pragma once
// The quick menu's two kinds of button groups and what their clicks send: a masking panel, ten tool
// buttons that start a masking tool for a new mask or to add to or subtract from the current one; and a
// row for one of the user's local presets, whose tool buttons start a tool with the preset, whose name
// applies it to the mask being edited, and whose last button takes the row away. The rows stand in a
// reorderable stack, and their order is stored as the LocalPresets setting.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <optional>

#include "controls/MaskingTools.h"
#include "engine/Action.h"
#include "platform/Clock.h"

namespace pellimor::engine {
class Globals;
class UserSettings;
class lrSocketTX;
}  // namespace pellimor::engine

namespace pellimor::controls {
class DragStackView;
class HoverButton;
}  // namespace pellimor::controls

namespace pellimor::app {

using controls::MaskingToolLook;
// The ten tools, left to right, as every group shows them.
const std::array<const MaskingToolLook*, 10>& MaskingTools();

// One local preset's row: its name, the ten tools and the remove button.
class PresetRow final : public QWidget {
    Q_OBJECT
  public:
    PresetRow(QString preset, QWidget* parent = nullptr) : QWidget(parent), preset_(std::move(preset)) {}
    // The preset as the plug-in listed it.
    const QString& Preset() const { return preset_; }

  private:
    QString preset_;
};

struct PanelServices {
    platform::Clock& clock;  // the buttons' highlight
    engine::lrSocketTX& tx;
    engine::Globals& globals;  // Lr's focus, the question before a row goes
    engine::UserSettings& settings;
};

class MaskingPresetPanel final : public QObject {
    Q_OBJECT
  public:
    static constexpr int RowHeight = 40;         // the buttons of a row
    static constexpr int CompactRowHeight = 25;  // the same in the compact list
    static constexpr int RowWidth = 913;
    static constexpr int ToolBarHeight = 35;  // a masking panel's caption and its tools
    static inline const QString LocalPresetsKey = QStringLiteral("LocalPresets");
    // What this many rows of the normal list take in height, each with the gap below it.
    static int NormalRowsHeight(int rows);

    // The masking panels go into pnlMasking, the rows into the stack.
    MaskingPresetPanel(PanelServices services, QWidget& pnlMasking, controls::DragStackView& presets);

    // A panel at x, a third of pnlMasking's width less the two gaps between the panels.
    void CreateMaskingPanel(const QString& caption, const QString& option, int x);
    // A row at the bottom of the list, laid out as the list is, compact or not.
    PresetRow& CreateLocalPresetPanel(const QString& preset);
    void SaveLocalPresetList();

    // The rows' presets, from top to bottom.
    QStringList LocalPresets() const;
    bool Compact() const { return compact_; }
    void SetCompact(bool compact);

  signals:
    // The user took a row away.
    void RowRemoved();

  private:
    controls::HoverButton& ToolButton(int width, int height, const QString& preset,
                                      const MaskingToolLook& tool);
    void LayOut(PresetRow& row) const;
    void MaskingTool_Click(const controls::HoverButton& button, engine::MaskingToolTypes tool);
    // With no tool, the preset goes to the mask being edited.
    void MaskingButton_Activated(const controls::HoverButton& button,
                                 std::optional<engine::MaskingToolTypes> tool);
    void RemoveLocalPresetbutton_click(const controls::HoverButton& button);

    PanelServices services_;
    QWidget& pnlMasking_;
    controls::DragStackView& presets_;
    bool compact_ = false;
};

}  // namespace pellimor::app
