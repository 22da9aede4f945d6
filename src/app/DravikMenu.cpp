#include "app/DravikMenu.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSizeGrip>
#include <QTimer>
#include <QVBoxLayout>

#include "app/DravikMenuAutoHide.h"
#include "app/KeyHandlingSwitch.h"
#include "controls/AppColors.h"
#include "controls/Tools.h"
#include "engine/ActionCatalogue.h"
#include "engine/CommandLines.h"
#include "engine/Globals.h"
#include "engine/HeldKeys.h"
#include "engine/Link.h"
#include "engine/LinkWords.h"
#include "engine/LrCPresets.h"
#include "hud/FaderPanel.h"
#include "hud/ScreenFrames.h"

namespace pellimor::app {
namespace {

namespace catalogue = engine::catalogue;
namespace words = engine::words;

const QColor kWindowBackground{60, 60, 60};
const QColor kHint{150, 150, 150};
constexpr int kMargin = 10;
constexpr int kSectionSpacing = 8;
constexpr int kSelectButtonWidth = 120;
constexpr int kSelectButtonHeight = 28;
constexpr int kLabelFontSize = 14;
constexpr int kTitleFontSize = 16;
constexpr int kPresetListMinimumHeight = 120;
constexpr int kPresetListFirstRows = 6;  // the rows that the first size shows above the way to add one
constexpr int kHeaderHeight = 30;
constexpr int kSelectRowHeight = 30;

struct SelectButton {
    const char* name;
    const char* title;
    int functionRow;  // the catalogue's function whose line the button sends
};
constexpr SelectButton kSelectButtons[] = {
    {"btnSelectSubject", QT_TRANSLATE_NOOP("DravikMenu", "Subject"), catalogue::kSelectSubjectRow},
    {"btnSelectSky", QT_TRANSLATE_NOOP("DravikMenu", "Sky"), catalogue::kSelectSkyRow},
    {"btnSelectBackground", QT_TRANSLATE_NOOP("DravikMenu", "Background"), catalogue::kSelectBackgroundRow},
    {"btnSelectPeople", QT_TRANSLATE_NOOP("DravikMenu", "People"), catalogue::kSelectPeopleRow},
    {"btnSelectObjects", QT_TRANSLATE_NOOP("DravikMenu", "Objects"), catalogue::kSelectObjectsRow},
};

struct MaskingOption {
    const char* caption;
    const QString& word;
};
const MaskingOption kMaskingOptions[] = {
    {QT_TRANSLATE_NOOP("DravikMenu", "New mask"), words::NewMaskOption},
    {QT_TRANSLATE_NOOP("DravikMenu", "Add to mask"), words::AddToMaskOption},
    {QT_TRANSLATE_NOOP("DravikMenu", "Subtract from mask"), words::SubtractFromMaskOption},
};

// The menu's own buttons and scroll bar, dark like the rest of it, on every platform.
const char* const kMenuStyle = R"(
QPushButton { background: rgb(78, 78, 78); color: rgb(235, 235, 235); border: 1px solid rgb(95, 95, 95);
              border-radius: 4px; padding: 0 10px; }
QPushButton:hover { background: rgb(92, 92, 92); }
QPushButton:pressed { background: rgb(110, 104, 60); }
QPushButton:disabled { color: rgb(150, 150, 150); }
QScrollBar:vertical { background: rgb(45, 45, 45); width: 10px; margin: 0; }
QScrollBar::handle:vertical { background: rgb(105, 105, 105); border-radius: 4px; min-height: 24px; }
QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }
QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }
QCheckBox { color: rgb(235, 235, 235); }
QScrollArea#LocalPresetsScrollView { background: rgb(50, 50, 50); }
)";

void Paint(QWidget& widget, const QColor& background) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, controls::AppColors::TextWhite);
    palette.setColor(QPalette::ButtonText, controls::AppColors::TextWhite);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

QLabel* Label(const QString& text, int fontSize, bool bold, const QColor& colour) {
    auto* label = new QLabel(text);
    label->setFont(controls::Tools::Font(fontSize, bold));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

QCheckBox* CheckBox(const char* name, const QString& text, const QString& toolTip) {
    auto* box = new QCheckBox(text);
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(toolTip);
    box->setFont(controls::Tools::Font(kLabelFontSize, false));
    return box;
}

}  // namespace

void PresetChoice::hidePopup() {
    QComboBox::hidePopup();
    emit Dismissed();
}

DravikMenu::DravikMenu(QWidget& window, DravikMenuServices services)
    : QWidget(&window), window_(window), services_(services) {
    Paint(window_, kWindowBackground);
    setStyleSheet(QString::fromLatin1(kMenuStyle));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin, kMargin, kMargin, 0);
    column->setSpacing(kSectionSpacing);
    column->addWidget(BuildHeader());
    column->addWidget(BuildSelectButtons());

    QWidget* presetList = BuildPresetList();
    // The masking panels span the preset area below them, from its left edge to its scroll bar's right one.
    pnlMasking_ = new QWidget;
    pnlMasking_->setObjectName(QStringLiteral("pnlMasking"));
    pnlMasking_->setFixedSize(presetList->width(), 2 * MaskingPresetPanel::ToolBarHeight);
    column->addWidget(pnlMasking_);
    column->addWidget(presetList, 1);

    grip_ = new QSizeGrip(this);
    grip_->setToolTip(tr("Drag to resize the quick menu"));
    column->addWidget(grip_, 0, Qt::AlignBottom | Qt::AlignRight);

    auto* fill = new QVBoxLayout(&window_);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(this);
    window_.setMinimumSize(fill->minimumSize());
    window_.setWindowTitle(tr("Quick menu"));

    panels_ = std::make_unique<MaskingPresetPanel>(
        PanelServices{services_.clock, services_.tx, services_.globals, services_.settings}, *pnlMasking_,
        *LocalPresetsStackView_);
    DravikMenu_Load();
    // At first the list has room for six rows and the way to add one below them, normal or compact; a
    // longer list scrolls. The list takes whatever height the window has beyond its minimum. The
    // preferences then put the menu where and as large as the user left it.
    const QMargins margins = LocalPresetsStackView_->Column().contentsMargins();
    const int firstListHeight = margins.top() + MaskingPresetPanel::NormalRowsHeight(kPresetListFirstRows) +
                                LocalPresetsStackView_->FixedLastView().sizeHint().height() +
                                margins.bottom();
    const QSize laidOut = window_.minimumSize().expandedTo(window_.sizeHint());
    window_.resize(laidOut.width(),
                   window_.minimumHeight() + std::max(0, firstListHeight - kPresetListMinimumHeight));
    window_.installEventFilter(this);
    grip_->installEventFilter(this);
}

QWidget* DravikMenu::BuildHeader() {
    auto* header = new QWidget;
    header->setFixedHeight(kHeaderHeight);
    auto* line = new QHBoxLayout(header);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(Label(tr("Quick menu"), kTitleFontSize, true, controls::AppColors::TextWhite));
    line->addStretch();
    chkCompactList_ =
        CheckBox("chkCompactList", tr("Compact list"), tr("Lower rows, so that more presets show"));
    chkDisablePlugin_ = CheckBox("chkDisablePlugin", tr("Keys off"),
                                 tr("Suspend Pellimor's keys until you switch them on again"));
    AutoHideDravikMenuSwitch_ = CheckBox("AutoHideDravikMenuSwitch", tr("Hide on release"),
                                         tr("Hide the quick menu when you let go of its key"));
    for (QCheckBox* box : {chkCompactList_, chkDisablePlugin_, AutoHideDravikMenuSwitch_})
        line->addWidget(box);
    return header;
}

QWidget* DravikMenu::BuildSelectButtons() {
    QPushButton* DravikMenu::*const outlets[] = {
        &DravikMenu::btnSelectSubject_, &DravikMenu::btnSelectSky_, &DravikMenu::btnSelectBackground_,
        &DravikMenu::btnSelectPeople_, &DravikMenu::btnSelectObjects_};
    auto* buttons = new QWidget;
    buttons->setFixedHeight(kSelectRowHeight);
    auto* line = new QHBoxLayout(buttons);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(Label(tr("Select"), kLabelFontSize, false, controls::AppColors::TextWhite));
    for (std::size_t i = 0; i < std::size(kSelectButtons); ++i) {
        const SelectButton& select = kSelectButtons[i];
        QPushButton* button =
            controls::Tools::CreateButton(kSelectButtonWidth, kSelectButtonHeight, tr(select.title),
                                          kLabelFontSize, controls::AppColors::TextWhite, true);
        button->setObjectName(QString::fromLatin1(select.name));
        button->setToolTip(tr("A new mask of the %1 that Lr finds").arg(tr(select.title).toLower()));
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this,
                [this, row = select.functionRow] { SelectButton_Activated(row); });
        this->*outlets[i] = button;
        line->addWidget(button);
    }
    line->addStretch();
    return buttons;
}

// The rows stand above the fixed last view, which holds the way to add one.
QWidget* DravikMenu::BuildPresetList() {
    auto* adding = new QWidget;
    adding->setFixedWidth(MaskingPresetPanel::RowWidth);
    // Fixed in height as the rows are, so that the stack shrinks with them when the list turns compact.
    adding->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* line = new QHBoxLayout(adding);
    line->setContentsMargins(0, 4, 0, 4);
    btnAddLocalPreset_ =
        controls::Tools::CreateButton(200, kSelectButtonHeight, tr("Add a local preset\u2026"),
                                      kLabelFontSize, controls::AppColors::TextWhite, true);
    btnAddLocalPreset_->setObjectName(QStringLiteral("btnAddLocalPreset"));
    btnAddLocalPreset_->setToolTip(tr("Choose one of Lr's masking presets for this list"));
    btnAddLocalPreset_->setFocusPolicy(Qt::NoFocus);
    cboLocalPresets_ = new PresetChoice;
    cboLocalPresets_->setObjectName(QStringLiteral("cboLocalPresets"));
    cboLocalPresets_->setFixedSize(360, kSelectButtonHeight);
    cboLocalPresets_->setMaxVisibleItems(VisiblePresetChoices);
    cboLocalPresets_->setFocusPolicy(Qt::NoFocus);
    cboLocalPresets_->hide();
    line->addWidget(btnAddLocalPreset_);
    line->addWidget(cboLocalPresets_);
    line->addWidget(Label(tr("Drag a row to change the order"), 12, false, kHint));
    line->addStretch();

    LocalPresetsStackView_ = new controls::DragStackView(adding);
    LocalPresetsStackView_->setObjectName(QStringLiteral("LocalPresetsStackView"));
    LocalPresetsScrollView_ = new QScrollArea;
    LocalPresetsScrollView_->setObjectName(QStringLiteral("LocalPresetsScrollView"));
    LocalPresetsScrollView_->setWidget(LocalPresetsStackView_);
    LocalPresetsScrollView_->setFrameShape(QFrame::NoFrame);
    LocalPresetsScrollView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LocalPresetsScrollView_->setMinimumHeight(kPresetListMinimumHeight);
    // As wide as the rows and the scroll bar beside them, however wide the window: a wider list shows no
    // more.
    LocalPresetsScrollView_->setFixedWidth(MaskingPresetPanel::RowWidth + 2 * 5 +
                                           LocalPresetsScrollView_->verticalScrollBar()->sizeHint().width());
    Paint(*LocalPresetsScrollView_->viewport(), controls::AppColors::Gray50);
    // The scroll area fills the stack's own background, which must be as dark as the rows expect.
    Paint(*LocalPresetsStackView_, controls::AppColors::Gray50);
    return LocalPresetsScrollView_;
}

void DravikMenu::DravikMenu_Load() {
    const double third = (pnlMasking_->width() - 10) / 3.0;
    const int lefts[] = {0, static_cast<int>(third) + 5, static_cast<int>(2 * third) + 10};
    for (std::size_t i = 0; i < std::size(kMaskingOptions); ++i)
        panels_->CreateMaskingPanel(tr(kMaskingOptions[i].caption), kMaskingOptions[i].word, lefts[i]);

    const bool compact = services_.settings.Get(CompactListKey, false);
    chkCompactList_->setChecked(compact);
    panels_->SetCompact(compact);
    LoadLocalAdjustmentPresets();

    connect(chkCompactList_, &QCheckBox::clicked, this, &DravikMenu::ChkCompactList_Activated);
    connect(chkDisablePlugin_, &QCheckBox::clicked, this, &DravikMenu::ChkDisablePlugin_Activated);
    connect(AutoHideDravikMenuSwitch_, &QCheckBox::clicked, this,
            &DravikMenu::AutoHideDravikMenuSwitch_Activated);
    connect(btnAddLocalPreset_, &QPushButton::clicked, this, &DravikMenu::BtnAddLocalPreset_Activated);
    connect(cboLocalPresets_, &QComboBox::activated, this, &DravikMenu::CboLocalPresets_SelectionChanged);
    connect(cboLocalPresets_, &PresetChoice::Dismissed, this, &DravikMenu::ShowAddButton);
    connect(LocalPresetsStackView_, &controls::DragStackView::OrderChanged, panels_.get(),
            &MaskingPresetPanel::SaveLocalPresetList);

    // The boxes show what is switched wherever it was switched: here, in the menu bar or the preferences.
    chkDisablePlugin_->setChecked(!services_.keySwitch.On());
    connect(&services_.keySwitch, &KeyHandlingSwitch::Changed, chkDisablePlugin_,
            [this](bool on) { chkDisablePlugin_->setChecked(!on); });
    AutoHideDravikMenuSwitch_->setChecked(services_.autoHide.On());
    connect(&services_.autoHide, &DravikMenuAutoHide::Changed, AutoHideDravikMenuSwitch_,
            &QCheckBox::setChecked);
}

void DravikMenu::LoadLocalAdjustmentPresets() {
    const QString stored = services_.settings.Get(MaskingPresetPanel::LocalPresetsKey, QString());
    for (const QString& preset : stored.split(words::Tab, Qt::SkipEmptyParts))
        panels_->CreateLocalPresetPanel(preset);
}

// The next start places the menu where the user left it. The stored place is the bottom-left corner, which
// a resize by a lower corner moves without moving the window as Qt sees it. A move or a resize comes in
// many steps: the place and the size reach the file together once it has ended, when the grip or the
// background is let go, or the window hides, or the steps stop where the window system does the resize.
bool DravikMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grip_ && event->type() == QEvent::MouseButtonRelease) services_.settings.Settle();
    if (watched != &window_) return false;
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        services_.settings.SetWhileChanging(PositionKey, services_.fader.WholeOrigin());
    if (event->type() == QEvent::Resize) {
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        services_.settings.SetWhileChanging(SizeKey, engine::IntSize{size.width(), size.height()});
    }
    if (event->type() == QEvent::Hide) services_.settings.Settle();
    return false;
}

// Every appearance starts idle: a list of presets that came while the menu was away offers nothing.
void DravikMenu::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ShowAddButton();
}

void DravikMenu::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    grabbedAt_ = event->globalPosition().toPoint() - window_.pos();
}

void DravikMenu::mouseMoveEvent(QMouseEvent* event) {
    if (!grabbedAt_) return QWidget::mouseMoveEvent(event);
    window_.move(event->globalPosition().toPoint() - *grabbedAt_);
}

void DravikMenu::mouseReleaseEvent(QMouseEvent* event) {
    if (grabbedAt_) services_.settings.Settle();
    grabbedAt_.reset();
    QWidget::mouseReleaseEvent(event);
}

void DravikMenu::SelectButton_Activated(int functionRow) {
    const auto line = engine::lines::Function(catalogue::LrFunctions().at(functionRow));
    if (line.line) services_.tx.SendCommand(*line.line);
    services_.globals.SetFocusToLr();
}

void DravikMenu::ChkCompactList_Activated(bool compact) {
    services_.settings.Set(CompactListKey, compact);
    panels_->SetCompact(compact);
}

void DravikMenu::ChkDisablePlugin_Activated(bool disable) {
    if (services_.autoHide.On()) services_.fader.FadeOut();
    services_.keySwitch.SwitchFromQuickMenu(!disable);
}

// The switch fades the menu itself, as the preferences' box does: turned on while the menu key is held, the
// menu goes when the key does; turned off, the menu stays, and one that is already showing does not blink.
void DravikMenu::AutoHideDravikMenuSwitch_Activated(bool autoHide) {
    services_.autoHide.Set(autoHide);
    hud::FaderPanel& fader = services_.fader;
    if (autoHide) {
        if (!services_.handling.dravikMenuHeld) fader.FadeOut();
    } else if (fader.IsFading() || fader.Opacity() < fader.MaxOpacity) {
        fader.FadeIn();
    }
}

// One question at a time: the button waits with the user for Lr's answer.
void DravikMenu::BtnAddLocalPreset_Activated() {
    btnAddLocalPreset_->setEnabled(false);
    btnAddLocalPreset_->setText(tr("Asking Lr\u2026"));
    services_.presets.GetMaskingPresets([menu = QPointer<DravikMenu>(this)] {
        if (menu) menu->OfferMaskingPresets();
    });
}

// Offers Lr's presets but those already on the list and those whose names could not be stored. Without a
// fresh answer the last list that came is offered.
void DravikMenu::OfferMaskingPresets() {
    btnAddLocalPreset_->setEnabled(true);
    btnAddLocalPreset_->setText(tr("Add a local preset\u2026"));
    const QStringList& listed = services_.presets.MaskingPresets();
    const QStringList onTheList = panels_->LocalPresets();
    QStringList offered;
    for (const QString& preset : listed) {
        // A name that would change the fields of LocalPresets or of the line that applies it cannot be used.
        if (engine::lines::IsUsableMaskingPreset(preset) && !onTheList.contains(preset))
            offered.push_back(preset);
    }
    if (offered.isEmpty()) {
        const bool answered = services_.rx.Connected() && !services_.presets.WaitingForMasking();
        if (!listed.isEmpty()) {
            services_.globals.ShowMsg(
                tr("Every masking preset of Lr that Pellimor can use is on the list already."),
                tr("Nothing to add"));
        } else if (answered) {
            services_.globals.ShowMsg(
                tr("Save a local adjustment as a masking preset in Lr, then add it here."),
                tr("Lr has no masking presets"));
        } else {
            services_.globals.ShowMsg(
                tr("Make sure that Lr is running with the Pellimor plug-in, then try again."),
                tr("No masking presets came from Lr"));
        }
        return;
    }
    cboLocalPresets_->clear();
    cboLocalPresets_->addItems(offered);
    cboLocalPresets_->setCurrentIndex(-1);
    btnAddLocalPreset_->hide();
    cboLocalPresets_->show();
    if (window_.isVisible()) cboLocalPresets_->showPopup();
}

void DravikMenu::CboLocalPresets_SelectionChanged(int index) {
    if (index < 0) return;
    PresetRow& row = panels_->CreateLocalPresetPanel(cboLocalPresets_->itemText(index));
    ShowAddButton();
    panels_->SaveLocalPresetList();
    QTimer::singleShot(0, this, [this, shown = QPointer<QWidget>(&row)] {
        if (shown) LocalPresetsScrollView_->ensureWidgetVisible(shown);
    });
}

void DravikMenu::ShowAddButton() {
    cboLocalPresets_->hide();
    btnAddLocalPreset_->show();
}

}  // namespace pellimor::app
