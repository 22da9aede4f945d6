#pragma once
// The quick menu: the floating window that shows while the menu key is held, and stays when the user has
// turned auto-hide off. It selects the sky, the subject, the background, objects or people in one click,
// starts a masking tool for a new mask or to add to or subtract from the current one, and applies the
// user's local presets, which the user adds from Lr's list, puts in order by dragging and takes away. The
// user moves it by dragging its background and resizes it by its corner; it comes back where it was left.

#include <QCheckBox>
#include <QComboBox>
#include <QPoint>
#include <QPushButton>
#include <QScrollArea>
#include <QSize>
#include <QSizeGrip>
#include <QWidget>

#include <memory>
#include <optional>

#include "app/MaskingPresetPanel.h"
#include "controls/DragStackView.h"
#include "engine/UserSettings.h"
#include "platform/Clock.h"

namespace pellimor::engine {
class Globals;
class LrCPresets;
class lrSocketRX;
class lrSocketTX;
struct KeyHandling;
}  // namespace pellimor::engine

namespace pellimor::hud {
class FaderPanel;
}

namespace pellimor::app {

class DravikMenuAutoHide;
class KeyHandlingSwitch;

struct DravikMenuServices {
    platform::Clock& clock;
    engine::UserSettings& settings;
    engine::Globals& globals;
    engine::lrSocketTX& tx;
    const engine::lrSocketRX& rx;
    engine::LrCPresets& presets;
    const engine::KeyHandling& handling;  // whether the menu key is held
    KeyHandlingSwitch& keySwitch;
    DravikMenuAutoHide& autoHide;
    hud::FaderPanel& fader;  // the menu's window as a fading panel
};

// The list of Lr's masking presets from which the user picks one; it tells when it closes, picked or not.
class PresetChoice final : public QComboBox {
    Q_OBJECT
  public:
    using QComboBox::QComboBox;
    void hidePopup() override;

  signals:
    void Dismissed();
};

class DravikMenu final : public QWidget {
    Q_OBJECT
  public:
    static inline const QString PositionKey = QStringLiteral("DravikMenuPosition");
    static inline const QString SizeKey = QStringLiteral("DravikMenuSize");
    static inline const QString CompactListKey = QStringLiteral("CompactList");
    static constexpr int VisiblePresetChoices = 25;

    // Fills the window, which the fading panel already wraps.
    DravikMenu(QWidget& window, DravikMenuServices services);

    MaskingPresetPanel& Panels() { return *panels_; }

    QPushButton& btnSelectSky() const { return *btnSelectSky_; }
    QPushButton& btnSelectSubject() const { return *btnSelectSubject_; }
    QPushButton& btnSelectBackground() const { return *btnSelectBackground_; }
    QPushButton& btnSelectObjects() const { return *btnSelectObjects_; }
    QPushButton& btnSelectPeople() const { return *btnSelectPeople_; }
    QWidget& pnlMasking() const { return *pnlMasking_; }
    QScrollArea& LocalPresetsScrollView() const { return *LocalPresetsScrollView_; }
    controls::DragStackView& LocalPresetsStackView() const { return *LocalPresetsStackView_; }
    QPushButton& btnAddLocalPreset() const { return *btnAddLocalPreset_; }
    PresetChoice& cboLocalPresets() const { return *cboLocalPresets_; }
    QCheckBox& chkCompactList() const { return *chkCompactList_; }
    QCheckBox& chkDisablePlugin() const { return *chkDisablePlugin_; }
    QCheckBox& AutoHideDravikMenuSwitch() const { return *AutoHideDravikMenuSwitch_; }

  protected:
    void showEvent(QShowEvent* event) override;
    // A drag on the menu's background moves the window.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* BuildHeader();
    QWidget* BuildSelectButtons();
    QWidget* BuildPresetList();
    void DravikMenu_Load();
    void LoadLocalAdjustmentPresets();

    void SelectButton_Activated(int functionRow);
    void ChkCompactList_Activated(bool compact);
    void ChkDisablePlugin_Activated(bool disable);
    void AutoHideDravikMenuSwitch_Activated(bool autoHide);
    void BtnAddLocalPreset_Activated();
    void OfferMaskingPresets();
    void CboLocalPresets_SelectionChanged(int index);
    void ShowAddButton();

    QWidget& window_;
    DravikMenuServices services_;

    QPushButton* btnSelectSky_ = nullptr;
    QPushButton* btnSelectSubject_ = nullptr;
    QPushButton* btnSelectBackground_ = nullptr;
    QPushButton* btnSelectObjects_ = nullptr;
    QPushButton* btnSelectPeople_ = nullptr;
    QWidget* pnlMasking_ = nullptr;
    QScrollArea* LocalPresetsScrollView_ = nullptr;
    controls::DragStackView* LocalPresetsStackView_ = nullptr;
    QPushButton* btnAddLocalPreset_ = nullptr;
    PresetChoice* cboLocalPresets_ = nullptr;
    QCheckBox* chkCompactList_ = nullptr;
    QCheckBox* chkDisablePlugin_ = nullptr;
    QCheckBox* AutoHideDravikMenuSwitch_ = nullptr;
    QSizeGrip* grip_ = nullptr;

    std::unique_ptr<MaskingPresetPanel> panels_;  // over the panel and the stack above
    std::optional<QPoint> grabbedAt_;  // the pointer's offset from the window's corner, while moving it
};

}  // namespace pellimor::app
