#pragma once
// The main window's settings page: every preference of the program, in groups. Each control stores its
// value at once and applies it at once, to the engine, to one of the three floating panels or to the
// plug-in; a slider or the stepper reaches the file once its run of steps has settled. The settings store
// is the only record, the page keeps no copy. Its start-up applies what is stored to the running program.

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QWidget>

#include <vector>

#include "engine/UserSettings.h"

namespace pellimor::engine {
class DravikKeys;
class LrCSettings;
}  // namespace pellimor::engine

namespace pellimor::hud {
class OverlayPanels;
}

namespace pellimor::app {

class DravikMenuAutoHide;
class UpdateChecks;

class PreferencesUI final : public QWidget {
    Q_OBJECT
  public:
    static constexpr int MinSendRate = 1;  // the engine divides a second by the rate
    static constexpr int MaxSendRate = 60;
    static constexpr int MinHUDNudge = -150;  // points, so that the display stays on the screen
    static constexpr int MaxHUDNudge = 600;
    static constexpr int HUDNudgeStep = 5;
    // Where the panels stand before they have been moved, and where the reset buttons put them, as the
    // height of their bottom-left corner above the bottom of the main screen; each is centred across it.
    static constexpr int HUDFirstY = 155;
    static constexpr int HUDResetY = 170;
    static constexpr int HSLHUDFirstY = 100;
    static constexpr int HSLHUDResetY = 200;
    static constexpr int DravikMenuY = 200;

    struct Services {
        engine::UserSettings& settings;
        engine::DravikKeys& dispatcher;
        engine::LrCSettings& pluginSettings;
        hud::OverlayPanels& overlays;
        DravikMenuAutoHide& dravikMenuAutoHide;
        UpdateChecks& updates;
    };
    explicit PreferencesUI(Services services, QWidget* parent = nullptr);

    // Once, after the floating panels exist: the engine's threshold and rate, the panels shown or hidden
    // and placed, the controls set from the store, and the update and news checks started.
    void StartUp();

  protected:
    void hideEvent(QHideEvent* event) override;

  private:
    struct Box {
        QString key;
        bool byDefault;
        QCheckBox* box;
    };

    QWidget* BuildValueDisplayGroup();
    QWidget* BuildWheelGroup();
    QWidget* BuildQuickMenuGroup();
    QWidget* BuildAdjustingGroup();
    QWidget* BuildLrGroup();
    QWidget* BuildUpdatesGroup();
    QCheckBox* AddBox(const QString& key, bool byDefault, const QString& text, QWidget* parent);
    QButtonGroup* AddRadioGroup(const QStringList& titles, QWidget* parent);
    QPushButton* AddButton(const QString& name, const QString& title, QWidget* parent);

    void LoadInit();
    void CreateUIEvents();
    void ApplyUserSettings();
    void SetCheckBoxToUserSetting(const Box& box);
    void SelectHUDRadioButton(int index);
    void SelectHSLHUDRadioButton(int index);

    void CheckBoxChanged(const QString& key, bool on);
    void ApplyEnableHUD(bool on);
    void ApplyAutoHideHUD(bool on);
    void ApplyAutoHideDravikMenu(bool on);
    void ApplyFollowActiveScreen(bool on);
    void UpdateDragSensitivity();
    void UpdateLrRate_Scroll();
    void UpDownHUDNudge_ValueChanged();
    void OnRadioHUDButtonChanged(int index);
    void OnRadioHSLHUDButtonChanged(int index);

    void RepositionHUD();
    void RepositionHSLHUD();
    void RepositionDravikMenu();
    void BtnResetHUDPosition_Activated();
    void BtnResetDravikMenuPosition_Activated();
    void BtnResetHSLHUDPosition_Activated();
    void BtnUpdatesCheckNow_Click();

    QCheckBox* Find(const QString& key) const;

    Services services_;
    std::vector<Box> boxes_;  // every check box, with its key and its value on a first start
    QCheckBox* chkAutoHideHUD_ = nullptr;
    QCheckBox* chkAutoHideTrovelMenu_ = nullptr;
    QSlider* DragSensitivity_ = nullptr;
    QLabel* DragSensitivityLabel_ = nullptr;
    QSlider* UpdateLrRate_ = nullptr;
    QLabel* UpdateLrRateLabel_ = nullptr;
    QSpinBox* upDownHUDNudge_ = nullptr;
    QButtonGroup* hudStyles_ = nullptr;
    QButtonGroup* hslHUDSizes_ = nullptr;
    QPushButton* btnResetHUDPosition_ = nullptr;
    QPushButton* btnResetDravikMenuPosition_ = nullptr;
    QPushButton* btnResetHSLHUDPosition_ = nullptr;
    QPushButton* btnUpdatesCheckNow_ = nullptr;
};

}  // namespace pellimor::app
