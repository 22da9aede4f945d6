/*
 * Builds the preferences page and ties its controls to the settings store, the overlays, the
 * dispatcher, the plug-in settings and the update checks. The constructor creates the controls
 * without values; StartUp then loads the sliders, connects the user's actions and applies what is
 * stored. The check boxes are gathered in boxes_ as they are built, and loading, connecting and
 * finding them work from that list. A change by the user is stored first and then takes effect
 * through an Apply method or a service, while values set by the code arrive without a click and so
 * do not run the click handlers.
 */
#include "app/PreferencesUI.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/DravikMenu.h"
#include "app/DravikMenuAutoHide.h"
#include "app/UpdateChecks.h"
#include "controls/AppColors.h"
#include "controls/Tools.h"
#include "engine/DravikKeys.h"
#include "engine/Globals.h"
#include "engine/LrCPresets.h"
#include "hud/OverlayPanels.h"
#include "hud/ScreenFrames.h"

namespace pellimor::app {
namespace {

using engine::Overlay;

constexpr int kTextSize = 13;
constexpr int kTitleSize = 13;
constexpr int kNoteSize = 12;
constexpr int kButtonHeight = 28;
constexpr int kButtonPadding = 14;
constexpr int kColumnSpacing = 24;
constexpr int kGroupSpacing = 16;
constexpr int kValueWidth = 96;  // the value beside a slider, wide enough for "60 per second"

// Values are stored under these names, and AddBox also uses the box keys as object names. A
// changed spelling would leave the values that users have stored unread.
const QString kEnableHUDKey = QStringLiteral("chkEnableHUD");
const QString kAutoHideHUDKey = QStringLiteral("chkAutoHideHUD");
const QString kFollowActiveScreenKey = QStringLiteral("chkHUDFollowActiveScreen");
const QString kCheckForUpdatesKey = QStringLiteral("chkCheckForUpdates");
const QString kConstrainCropKey = QStringLiteral("chkContrainCrop");
const QString kRevealPanelsKey = QStringLiteral("chkRevealPanels");
const QString kPresetsInCatalogKey = QStringLiteral("chkPresetsInCatalog");
const QString kHUDNudgeKey = QStringLiteral("HUDNudge");

// The x that centres a panel across the main screen, in whole points.
int CentreX(const QWidget& panel) {
    // Both halves are rounded down on their own: a 1920-point screen and a 301-point panel give
    // 960 - 150 = 810. The result counts from the screen's left edge, and is negative for a panel
    // wider than the screen.
    return hud::MainScreenGeometry().width() / 2 - panel.width() / 2;
}

// At least a button's height of the window is on some screen.
bool ShownOnAScreen(const QRect& frame) {
    constexpr int kVisibleHeight = 28;
    const auto screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(), [&](const QScreen* screen) {
        // A screen that the window does not touch gives an empty intersection of height 0. A
        // window that reaches 20 points into a screen's top does not count as shown there, one
        // that reaches 28 does.
        return screen->geometry().intersected(frame).height() >= kVisibleHeight;
    });
}

// The size below which the window does not go: its own minimum, or what its layout needs.
QSize MinimumOf(const QWidget& window) {
    // Width and height are compared separately: a minimum of 200 x 50 and a layout need of 120 x
    // 90 give 200 x 90. A window without a layout reports an invalid hint of -1, which loses to
    // its own minimum.
    return window.minimumSize().expandedTo(window.minimumSizeHint());
}

// Changes one role in the widget's own copy of the palette; the other colours still follow the
// application.
void Tint(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    widget.setPalette(palette);
}

// The layout has to stay a QVBoxLayout: AddBox appends to it through the group, and the builders
// and AddRadioGroup cast it without a check.
QGroupBox* Group(const QString& title, QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    group->setFont(controls::Tools::Font(kTitleSize, true));
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(14, 12, 14, 14);
    column->setSpacing(8);
    return group;
}

QLabel* Text(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(controls::Tools::Font(kTextSize, false));
    return label;
}

// The wrapping lets a long note grow downwards instead of forcing its column wider.
QLabel* Note(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(controls::Tools::Font(kNoteSize, false));
    label->setWordWrap(true);
    Tint(*label, controls::AppColors::Gray150);
    return label;
}

// The range and the value are left to LoadInit, which knows the limits and the stored value.
QSlider* Slider(const QString& name, QWidget* parent) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(name);
    slider->setTracking(true);  // each movement of the knob applies at once
    return slider;
}

// The layout is returned without a parent; the addLayout call of the caller takes ownership. The
// stretch on the first widget pushes the second to the right edge.
QLayout* Row(QWidget* first, QWidget* second) {
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(first, 1);
    row->addWidget(second);
    return row;
}

}  // namespace

PreferencesUI::PreferencesUI(Services services, QWidget* parent) : QWidget(parent), services_(services) {
    setObjectName(QStringLiteral("PreferencesPage"));
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(kColumnSpacing);
    auto* left = new QVBoxLayout;
    left->setSpacing(kGroupSpacing);
    auto* right = new QVBoxLayout;
    right->setSpacing(kGroupSpacing);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    // A braced list is evaluated from left to right, so its order sets both the order of the
    // groups on the page and the order of the boxes in boxes_.
    for (QWidget* group : {BuildValueDisplayGroup(), BuildWheelGroup(), BuildQuickMenuGroup()})
        left->addWidget(group);
    // The stretch takes the spare height, so the groups stay together at the top when one column
    // is shorter than the other.
    left->addStretch();
    for (QWidget* group : {BuildAdjustingGroup(), BuildLrGroup(), BuildUpdatesGroup()})
        right->addWidget(group);
    right->addStretch();
}

// The parent must already have its layout. Being in boxes_ is enough for a box to be loaded and
// its clicks stored; a box whose change must also do something at once needs a branch in
// CheckBoxChanged. Boxes have to be added before StartUp, which goes through the list.
QCheckBox* PreferencesUI::AddBox(const QString& key, bool byDefault, const QString& text, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(key);
    box->setFont(controls::Tools::Font(kTextSize, false));
    parent->layout()->addWidget(box);
    boxes_.push_back({key, byDefault, box});
    return box;
}

QButtonGroup* PreferencesUI::AddRadioGroup(const QStringList& titles, QWidget* parent) {
    auto* group = new QButtonGroup(parent);
    auto* row = new QHBoxLayout;
    row->setSpacing(18);
    for (qsizetype i = 0; i < titles.size(); ++i) {
        auto* button = new QRadioButton(titles[i], parent);
        button->setFont(controls::Tools::Font(kTextSize, false));
        // The id is the title's place in the list, and it is the number that gets stored: with
        // Bold, Slim, Rounded, a stored 1 means Slim. Putting the titles in another order would
        // change the meaning of stored choices.
        group->addButton(button, static_cast<int>(i));
        row->addWidget(button);
    }
    row->addStretch();
    static_cast<QBoxLayout*>(parent->layout())->addLayout(row);
    return group;
}

QPushButton* PreferencesUI::AddButton(const QString& name, const QString& title, QWidget* parent) {
    auto* button = new QPushButton(title, parent);
    button->setObjectName(name);
    button->setFont(controls::Tools::Font(kTextSize, false));
    // The width follows the title, so a longer translation gets a wider button: a hint of 90 gives
    // 90 + 28 = 118. The font must be set before the hint is read. Placing the button in a layout
    // is left to the caller.
    button->setFixedSize(button->sizeHint().width() + 2 * kButtonPadding, kButtonHeight);
    return button;
}

QWidget* PreferencesUI::BuildValueDisplayGroup() {
    QGroupBox* group = Group(tr("Value display"), this);
    auto* column = static_cast<QVBoxLayout*>(group->layout());
    AddBox(kEnableHUDKey, true, tr("Show the value while a key is held"), group);
    // Kept in a member because ApplyEnableHUD ticks and greys it, and the height stepper asks it
    // whether the display has to be shown for a moment.
    chkAutoHideHUD_ = AddBox(kAutoHideHUDKey, true, tr("Hide it when the key is let go"), group);
    AddBox(kFollowActiveScreenKey, true, tr("Show it on the screen you work on"), group);

    upDownHUDNudge_ = new QSpinBox(group);
    upDownHUDNudge_->setObjectName(QStringLiteral("upDownHUDNudge"));
    upDownHUDNudge_->setFont(controls::Tools::Font(kTextSize, false));
    upDownHUDNudge_->setRange(MinHUDNudge, MaxHUDNudge);
    upDownHUDNudge_->setSingleStep(HUDNudgeStep);
    upDownHUDNudge_->setSuffix(tr(" pt"));
    upDownHUDNudge_->setKeyboardTracking(false);  // a typed height applies once it is entered
    column->addLayout(Row(Text(tr("Raise it by"), group), upDownHUDNudge_));

    auto* style = new QWidget(group);
    style->setObjectName(QStringLiteral("pnlHUDStyles"));
    auto* styleColumn = new QVBoxLayout(style);
    styleColumn->setContentsMargins(0, 4, 0, 0);
    styleColumn->setSpacing(6);
    styleColumn->addWidget(Text(tr("Style"), style));
    hudStyles_ = AddRadioGroup({tr("Bold"), tr("Slim"), tr("Rounded")}, style);
    column->addWidget(style);
    // Object names count from 1 and ids from 0, so id 0 is radioHudStyle1. The count must match
    // the titles above, because button() returns null for an id that it does not have.
    for (int i = 0; i < 3; ++i)
        hudStyles_->button(i)->setObjectName(QStringLiteral("radioHudStyle%1").arg(i + 1));

    btnResetHUDPosition_ = AddButton(QStringLiteral("btnResetHUDPosition"), tr("Reset its position"), group);
    column->addWidget(btnResetHUDPosition_);
    return group;
}

QWidget* PreferencesUI::BuildWheelGroup() {
    QGroupBox* group = Group(tr("Colour wheel"), this);
    auto* column = static_cast<QVBoxLayout*>(group->layout());
    // The radio buttons get a parent of their own with its own box layout, which AddRadioGroup
    // needs for adding its row.
    auto* sizes = new QWidget(group);
    sizes->setObjectName(QStringLiteral("pnlHSLHUDSizes"));
    auto* sizeColumn = new QVBoxLayout(sizes);
    sizeColumn->setContentsMargins(0, 0, 0, 0);
    sizeColumn->setSpacing(6);
    sizeColumn->addWidget(Text(tr("Size"), sizes));
    hslHUDSizes_ = AddRadioGroup({tr("Small"), tr("Medium"), tr("Large")}, sizes);
    column->addWidget(sizes);
    for (int i = 0; i < 3; ++i)
        hslHUDSizes_->button(i)->setObjectName(QStringLiteral("radioHSLHUDSize%1").arg(i + 1));

    btnResetHSLHUDPosition_ =
        AddButton(QStringLiteral("btnResetHSLHUDPosition"), tr("Reset its position"), group);
    column->addWidget(btnResetHSLHUDPosition_);
    return group;
}

QWidget* PreferencesUI::BuildQuickMenuGroup() {
    QGroupBox* group = Group(tr("Quick menu"), this);
    // Key and default come from DravikMenuAutoHide, so this box and the quick menu's own switch
    // stand for one setting.
    chkAutoHideTrovelMenu_ = AddBox(DravikMenuAutoHide::Key, DravikMenuAutoHide::Default,
                                    tr("Hide it when its key is let go"), group);
    btnResetDravikMenuPosition_ =
        AddButton(QStringLiteral("btnResetDravikMenuPosition"), tr("Reset its position"), group);
    group->layout()->addWidget(btnResetDravikMenuPosition_);
    return group;
}

QWidget* PreferencesUI::BuildAdjustingGroup() {
    QGroupBox* group = Group(tr("Adjusting a setting"), this);
    auto* column = static_cast<QVBoxLayout*>(group->layout());
    DragSensitivity_ = Slider(QStringLiteral("DragSensitivity"), group);
    // Empty until LoadInit calls UpdateDragSensitivity, which writes the text with the current
    // value.
    DragSensitivityLabel_ = Text({}, group);
    DragSensitivityLabel_->setObjectName(QStringLiteral("DragSensitivityLabel"));
    column->addWidget(DragSensitivityLabel_);
    column->addWidget(DragSensitivity_);
    column->addWidget(Note(tr("Higher: a shorter drag moves the setting one step."), group));

    QCheckBox* mouseDown = AddBox(QStringLiteral("chkMouseDownForDrag"), true,
                                  tr("Change only while the mouse button is down"), group);
    mouseDown->setToolTip(
        tr("When this is off, moving the mouse while you hold a key changes the setting; "
           "when it is on, only a drag with the left button pressed does."));
    // The boxes of this group have no branch in CheckBoxChanged: a click stores the value and does
    // nothing more on this page.
    AddBox(QStringLiteral("chkInvertMouseWheel"), false, tr("Reverse the scroll wheel"), group);
    AddBox(QStringLiteral("chkFlipShiftHotkeys"), false, tr("Swap the small and large steps"), group);
    AddBox(QStringLiteral("chkLeftDoubleClickReset"), true, tr("Double-click resets the setting"), group);
    AddBox(QStringLiteral("chkMiddleMouseClickReset"), true, tr("Middle click resets the setting"), group);
    AddBox(QStringLiteral("chkResetCursorPosition"), true, tr("Put the pointer back after a drag"), group);
    AddBox(QStringLiteral("chkMouseBackForwardNav"), true, tr("Back and forward buttons go to other photos"),
           group);
    return group;
}

QWidget* PreferencesUI::BuildLrGroup() {
    QGroupBox* group = Group(tr("Working with Lr"), this);
    auto* column = static_cast<QVBoxLayout*>(group->layout());
    UpdateLrRate_ = Slider(QStringLiteral("UpdateLrRate"), group);
    UpdateLrRateLabel_ = Text({}, group);
    UpdateLrRateLabel_->setObjectName(QStringLiteral("UpdateLrRateLabel"));
    // The fixed width keeps the row still while the number changes between one and two digits
    // during a drag.
    UpdateLrRateLabel_->setFixedWidth(kValueWidth);
    UpdateLrRateLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    column->addLayout(Row(Text(tr("Send changes to Lr"), group), UpdateLrRateLabel_));
    column->addWidget(UpdateLrRate_);
    column->addWidget(Note(tr("Lower it if Lr falls behind while you drag."), group));

    AddBox(kConstrainCropKey, true, tr("Keep the crop inside the photo"), group);
    AddBox(kRevealPanelsKey, false, tr("Open the panel of the setting you change"), group);
    AddBox(kPresetsInCatalogKey, false, tr("Keep presets in the catalogue"), group);
    AddBox(QStringLiteral("chkShowPlmReady"), true, tr("Tell Lr when Pellimor is ready"), group);
    return group;
}

QWidget* PreferencesUI::BuildUpdatesGroup() {
    QGroupBox* group = Group(tr("Updates"), this);
    AddBox(kCheckForUpdatesKey, true, tr("Look for a new version at start"), group);
    btnUpdatesCheckNow_ = AddButton(QStringLiteral("btnUpdatesCheckNow"), tr("Check now"), group);
    group->layout()->addWidget(btnUpdatesCheckNow_);
    return group;
}

// To be called once: a second call would connect the signals again, and a single click would then
// be handled twice. The sliders are loaded first, so the dispatcher has their values before the
// overlays are placed.
void PreferencesUI::StartUp() {
    LoadInit();
    CreateUIEvents();
    ApplyUserSettings();
}

void PreferencesUI::LoadInit() {
    // A stored value outside a slider's range has been taken as its nearest end by the slider, and the
    // engine takes the slider's value, so that what is stored, shown and used agree from the start.
    DragSensitivity_->setRange(1, engine::DravikKeys::maxSensitivity);
    // Set before valueChanged is connected, so that loading does not run the handler with a
    // half-prepared page.
    DragSensitivity_->setValue(services_.dispatcher.SensitivitySliderValue());
    UpdateLrRate_->setRange(MinSendRate, MaxSendRate);
    UpdateLrRate_->setValue(services_.dispatcher.lrUpdateRate());
    connect(DragSensitivity_, &QSlider::valueChanged, this, &PreferencesUI::UpdateDragSensitivity);
    connect(UpdateLrRate_, &QSlider::valueChanged, this, &PreferencesUI::UpdateLrRate_Scroll);
    // Connected while the stepper has no stored value yet, which is why ApplyUserSettings blocks
    // its signals when it loads one.
    connect(upDownHUDNudge_, &QSpinBox::valueChanged, this, &PreferencesUI::UpDownHUDNudge_ValueChanged);
    // A knob let go ends its drag; keys and the wheel on a slider settle after a quiet moment.
    for (QSlider* slider : {DragSensitivity_, UpdateLrRate_})
        connect(slider, &QSlider::sliderReleased, this, [this] { services_.settings.Settle(); });
    connect(btnResetHUDPosition_, &QPushButton::clicked, this, &PreferencesUI::BtnResetHUDPosition_Activated);
    connect(btnResetDravikMenuPosition_, &QPushButton::clicked, this,
            &PreferencesUI::BtnResetDravikMenuPosition_Activated);
    connect(btnResetHSLHUDPosition_, &QPushButton::clicked, this,
            &PreferencesUI::BtnResetHSLHUDPosition_Activated);
    // Run by hand once, since the values were set before the connections. This fills the two
    // labels and hands the dispatcher the values as the sliders limited them: a stored rate above
    // MaxSendRate goes back as MaxSendRate.
    UpdateDragSensitivity();
    UpdateLrRate_Scroll();
}

void PreferencesUI::CreateUIEvents() {
    connect(btnUpdatesCheckNow_, &QPushButton::clicked, this, &PreferencesUI::BtnUpdatesCheckNow_Click);
    // Clicks, not toggles: a box that the page or the quick menu sets is not a change by the user.
    for (const Box& box : boxes_)
        connect(box.box, &QCheckBox::clicked, this,
                [this, key = box.key](bool on) { CheckBoxChanged(key, on); });
    // idClicked comes from the user's click and not from setChecked, so selecting the stored
    // choice at start does not store it again.
    connect(hudStyles_, &QButtonGroup::idClicked, this, &PreferencesUI::OnRadioHUDButtonChanged);
    connect(hslHUDSizes_, &QButtonGroup::idClicked, this, &PreferencesUI::OnRadioHSLHUDButtonChanged);
    // setChecked emits no clicked signal, so a change made in the quick menu updates this box
    // without coming back through CheckBoxChanged and going round in a circle.
    connect(&services_.dravikMenuAutoHide, &DravikMenuAutoHide::Changed, chkAutoHideTrovelMenu_,
            &QCheckBox::setChecked);
}

void PreferencesUI::ApplyUserSettings() {
    engine::UserSettings& settings = services_.settings;
    // Both checks run on their own; the page goes on at once.
    if (settings.Get(kCheckForUpdatesKey, true)) services_.updates.CheckForUpdate(false);
    services_.updates.CheckForNews();

    // Ticking the boxes here sets off no effects, because clicked is not emitted; the Apply calls
    // further down do that. They read the boxes, so this loop has to come first.
    for (const Box& box : boxes_)
        SetCheckBoxToUserSetting(box);
    SelectHUDRadioButton(settings.Get(hud::HUDv2::StyleKey, 0));
    SelectHSLHUDRadioButton(settings.Get(hud::HSLCircle::SizeKey, hud::HSLCircle::DefaultSizeIndex));

    // This applies the auto-hide of the display as well, so there is no separate call for it here.
    ApplyEnableHUD(Find(kEnableHUDKey)->isChecked());
    ApplyAutoHideDravikMenu(chkAutoHideTrovelMenu_->isChecked());

    // The nudge goes into the store as the stepper holds it before the HUD is placed by it.
    const int nudge = settings.Get(kHUDNudgeKey, 0);
    {
        // Without the blocker, loading the value would run UpDownHUDNudge_ValueChanged, which
        // stores it and may flash the display as if the user had changed it.
        const QSignalBlocker quiet(upDownHUDNudge_);
        upDownHUDNudge_->setValue(nudge);
    }
    // The two differ when the stored height lay outside the stepper's range: a stored MaxHUDNudge
    // + 5 is shown as MaxHUDNudge, and that is written back.
    if (upDownHUDNudge_->value() != nudge) settings.Set(kHUDNudgeKey, upDownHUDNudge_->value());
    ApplyFollowActiveScreen(settings.Get(kFollowActiveScreenKey, true));

    RepositionDravikMenu();
    RepositionHSLHUD();
}

// What a slider or the stepper still holds reaches the file when the page goes, with its window or for
// another page.
void PreferencesUI::hideEvent(QHideEvent* event) {
    services_.settings.Settle();
    QWidget::hideEvent(event);
}

void PreferencesUI::SetCheckBoxToUserSetting(const Box& box) {
    box.box->setChecked(services_.settings.Get(box.key, box.byDefault));
}

// A stored index that has no button changes nothing, so a strange value in the settings does not
// crash the page.
void PreferencesUI::SelectHUDRadioButton(int index) {
    if (QAbstractButton* button = hudStyles_->button(index)) button->setChecked(true);
}

void PreferencesUI::SelectHSLHUDRadioButton(int index) {
    if (QAbstractButton* button = hslHUDSizes_->button(index)) button->setChecked(true);
}

void PreferencesUI::CheckBoxChanged(const QString& key, bool on) {
    if (key == DravikMenuAutoHide::Key) {
        // The switch stores the value and brings the quick menu's own switch in step.
        services_.dravikMenuAutoHide.Set(on);
        // Returns before the general store below, because the value has already gone through the
        // switch.
        return ApplyAutoHideDravikMenu(on);
    }
    // The new value is in the store before its effect runs: the plug-in calls below are given no
    // value, and the store already agrees with the box when they start. A key without a branch
    // below ends here.
    services_.settings.Set(key, on);
    if (key == kEnableHUDKey) return ApplyEnableHUD(on);
    if (key == kFollowActiveScreenKey) return ApplyFollowActiveScreen(on);
    if (key == kAutoHideHUDKey) return ApplyAutoHideHUD(on);
    if (key == kConstrainCropKey) return services_.pluginSettings.UpdatePluginConstrainCrop();
    if (key == kRevealPanelsKey) return services_.pluginSettings.UpdatePluginRevealPanels();
    if (key == kPresetsInCatalogKey) return services_.pluginSettings.SetPresetsInCatalogFlagInPlugin();
}

// Without the value display there is nothing to keep on screen: its auto-hide is ticked, greyed and
// applied, so that the display fades out and stays out.
void PreferencesUI::ApplyEnableHUD(bool on) {
    // With auto-hide off, switching the display off ticks the box, stores true and fades the
    // display out. Switching it on again frees the box but leaves it ticked, since the earlier
    // choice is not remembered.
    chkAutoHideHUD_->setEnabled(on);
    if (!on) chkAutoHideHUD_->setChecked(true);
    const bool autoHide = chkAutoHideHUD_->isChecked();
    // Ticking the box from code emits no click, so CheckBoxChanged does not store this value and
    // it has to be written here.
    services_.settings.Set(kAutoHideHUDKey, autoHide);
    ApplyAutoHideHUD(autoHide);
}

// Takes effect at once and not at the next key: switching auto-hide off brings the display up
// straight away, switching it on lets it go.
void PreferencesUI::ApplyAutoHideHUD(bool on) {
    if (on) {
        services_.overlays.FadeOut(Overlay::HUD);
    } else {
        services_.overlays.FadeIn(Overlay::HUD);
    }
}

void PreferencesUI::ApplyAutoHideDravikMenu(bool on) {
    if (on) {
        services_.overlays.FadeOut(Overlay::DravikMenu);
    } else {
        services_.overlays.FadeIn(Overlay::DravikMenu);
    }
}

// When following is on, the dispatcher acts as if the active screen had just changed; when it is
// off, the display goes back to its stored place.
void PreferencesUI::ApplyFollowActiveScreen(bool on) {
    if (on) {
        services_.dispatcher.ScreenZones_ActiveScreenChanged();
    } else {
        RepositionHUD();
    }
}

// Takes the value from the slider and not as an argument, so that LoadInit can call it as well as
// the valueChanged signal.
void PreferencesUI::UpdateDragSensitivity() {
    const int value = DragSensitivity_->value();
    services_.dispatcher.UpdateDragSensitivity(value);
    DragSensitivityLabel_->setText(tr("Drag sensitivity: %1").arg(value));
}

void PreferencesUI::UpdateLrRate_Scroll() {
    const int rate = UpdateLrRate_->value();
    services_.dispatcher.UpdateUpdateLrRate(rate);
    UpdateLrRateLabel_->setText(tr("%1 per second").arg(rate));
}

// A held arrow of the stepper repeats: the file takes the height once it has settled.
void PreferencesUI::UpDownHUDNudge_ValueChanged() {
    // SetWhileChanging holds the file back during a run of changes; hideEvent settles what is
    // still waiting when the page goes.
    services_.settings.SetWhileChanging(kHUDNudgeKey, upDownHUDNudge_->value());
    // The display shows for a moment, so that the user sees its new height.
    if (chkAutoHideHUD_->isChecked()) services_.overlays.HUD().Fader().DisplayAndFadeOut();
    services_.dispatcher.ScreenZones_ActiveScreenChanged();
}

void PreferencesUI::OnRadioHUDButtonChanged(int index) {
    SelectHUDRadioButton(index);
    // Stored before the redraw, which is given no style and so must find the new one already in
    // place.
    services_.settings.Set(hud::HUDv2::StyleKey, index);
    services_.overlays.HUD().RedrawViewArea();
}

void PreferencesUI::OnRadioHSLHUDButtonChanged(int index) {
    SelectHSLHUDRadioButton(index);
    services_.settings.Set(hud::HSLCircle::SizeKey, index);
    // The radius is renewed between storing the size and redrawing, so that the wheel is not drawn
    // once more at its old size.
    services_.overlays.HSLHUD().SetRadius();
    services_.overlays.HSLHUD().RedrawViewArea();
}

void PreferencesUI::RepositionHUD() {
    const QWidget& hud = services_.overlays.HUD();
    // The default is turned into text so that a stored place and a first place go through the same
    // conversion. On a 1920-point screen, a 300-point display starts at x = 960 - 150 = 810 and y
    // = HUDFirstY.
    const QString text = services_.settings.Get(
        hud::HUDv2::PositionKey, engine::SettingText(engine::IntPoint{CentreX(hud), HUDFirstY}));
    services_.overlays.SetFrameOrigin(Overlay::HUD, engine::Globals::ConvertStringToPoint(text));
}

void PreferencesUI::RepositionHSLHUD() {
    const QWidget& wheel = services_.overlays.HSLHUD();
    const QString text = services_.settings.Get(
        hud::HSLCircle::PositionKey, engine::SettingText(engine::IntPoint{CentreX(wheel), HSLHUDFirstY}));
    services_.overlays.SetFrameOrigin(Overlay::HSLHUD, engine::Globals::ConvertStringToPoint(text));
}

void PreferencesUI::RepositionDravikMenu() {
    hud::FaderPanel& panel = services_.overlays.DravikMenuPanel();
    QWidget& window = panel.Window();
    // The size comes before the place, because the centring below uses the window's width. With
    // nothing stored, the default is the window's present size.
    const engine::IntSize stored = engine::Globals::ConvertStringToSize(services_.settings.Get(
        DravikMenu::SizeKey, engine::SettingText(engine::IntSize{window.width(), window.height()})));
    // A window cannot be smaller than its minimum: a stored size below it, or one that could not be read,
    // is raised to it.
    window.resize(QSize(stored.Width, stored.Height).expandedTo(MinimumOf(window)));
    // Worked out after the resize: on a 1920-point screen, a window that has become 400 wide gets
    // x = 960 - 200 = 760.
    const engine::IntPoint first{CentreX(window), DravikMenuY};
    const engine::IntPoint origin = engine::Globals::ConvertStringToPoint(
        services_.settings.Get(DravikMenu::PositionKey, engine::SettingText(first)));
    // The window is moved first and judged afterwards, so the test looks at the geometry that it
    // really has there.
    panel.SetScreenOrigin(QPointF(origin.X, origin.Y));
    // A place that no screen shows any more, as after a screen was taken away, gives way to the first place.
    if (!ShownOnAScreen(window.geometry())) panel.SetScreenOrigin(QPointF(first.X, first.Y));
}

// The place is stored as well as shown; otherwise RepositionHUD would bring the old one back at
// the next start.
void PreferencesUI::BtnResetHUDPosition_Activated() {
    const engine::IntPoint origin{CentreX(services_.overlays.HUD()), HUDResetY};
    services_.overlays.SetFrameOrigin(Overlay::HUD, origin);
    services_.settings.Set(hud::HUDv2::PositionKey, origin);
}

// Resets the place alone: the menu keeps its size, and the x is centred for that size.
void PreferencesUI::BtnResetDravikMenuPosition_Activated() {
    const engine::IntPoint origin{CentreX(services_.overlays.DravikMenuPanel().Window()), DravikMenuY};
    services_.overlays.SetFrameOrigin(Overlay::DravikMenu, origin);
    services_.settings.Set(DravikMenu::PositionKey, origin);
}

void PreferencesUI::BtnResetHSLHUDPosition_Activated() {
    const engine::IntPoint origin{CentreX(services_.overlays.HSLHUD()), HSLHUDResetY};
    services_.overlays.SetFrameOrigin(Overlay::HSLHUD, origin);
    services_.settings.Set(hud::HSLCircle::PositionKey, origin);
}

void PreferencesUI::BtnUpdatesCheckNow_Click() {
    // true marks the check as asked for by the user, so that NewsAndUpdates answers even when
    // there is no newer version.
    services_.updates.CheckForUpdate(true);
}

// Null for a key that no box was added under. ApplyUserSettings uses the result without a test, so
// the box for kEnableHUDKey has to be built by the constructor.
QCheckBox* PreferencesUI::Find(const QString& key) const {
    const auto found = std::ranges::find(boxes_, key, &Box::key);
    return found == boxes_.end() ? nullptr : found->box;
}

}  // namespace pellimor::app
