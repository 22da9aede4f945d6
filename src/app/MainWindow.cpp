/*
 * Builds the main window, a sidebar of menu buttons beside a stack of pages with a status band
 * above it, and decides what closing and minimizing do. The constructor lays out the empty frame,
 * measures the page width, fills the stack with blank pages and then adds the buttons, which load
 * the first page. InstallPage later swaps the blanks for real pages. Link and key changes both end
 * in RefreshStatus, and the presence of menuBarItem_ decides whether the window hides, minimizes
 * or asks to exit.
 */
#include "app/MainWindow.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "controls/AppColors.h"
#include "controls/Icons.h"
#include "controls/Look.h"
#include "controls/Tools.h"
#include "engine/Globals.h"

namespace pellimor::app {
namespace {

constexpr int kStatusFontSize = 14;
constexpr int kStatusHeight = 30;
constexpr int kStatusPadding = 18;
const QColor kStatusLayoutColour = controls::AppColors::Gray50;
constexpr int kPageTitleFontSize = 20;

// The enumerator's value is the slot in pages_, so the values of Page must start at 0 and stay
// below the size of that array.
std::size_t IndexOf(Page page) {
    return static_cast<std::size_t>(page);
}

// Wide enough for the longest of its texts, so that the band keeps its size as the texts change.
int StatusWidth(const QFontMetrics& metrics) {
    // A new status text must join this list, or it may be cut off in the fixed-size band. The
    // padding counts on both sides: a widest text of 150 gives 150 + 2 * 18 = 186.
    int widest = 0;
    for (const QString& text : {status::StartText, status::NotConnectedText, status::ConnectedText,
                                status::DisconnectedText, status::OffText})
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest + 2 * kStatusPadding;
}

// Places every child as it will be shown: a hidden window lays itself out only when it is shown first.
void LayOutHidden(QWidget& widget) {
    if (QLayout* layout = widget.layout()) {
        layout->activate();
        layout->setGeometry(widget.rect());
    }
    // Children come after their parent's layout, because only that layout gives them the rectangle
    // that they divide among their own children.
    for (QWidget* child : widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        LayOutHidden(*child);
}

void Fill(QWidget& widget, const QColor& colour) {
    // Without auto-fill a child widget leaves its background to its parent, and the palette colour
    // would not show.
    widget.setAutoFillBackground(true);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
}

}  // namespace

void StatusLabel::SetBackground(const QColor& colour) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour);
    setPalette(palette);
}

void StatusLabel::paintEvent(QPaintEvent* event) {
    {
        // The inner block ends this painter before QLabel opens its own on the same widget; the
        // band is drawn first so that the text lies on top.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Background());
        // Half the height makes each end a half circle: a height of 30 gives a radius of 15.
        const qreal radius = height() / 2.0;
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
    }
    QLabel::paintEvent(event);
}

MainWindow::MainWindow(Services services, bool keysOn) : services_(services), keysOn_(keysOn) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Pellimor"));
    setWindowIcon(controls::icons::TrayIcon(true));
    setPalette(controls::DarkPalette());
    setAutoFillBackground(true);
    setMinimumSize(kMinimumWidth, kMinimumHeight);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BuildSidebar());
    layout->addWidget(BuildContent(), 1);

    // The pages build their rows to the width of their container, so it is measured before they exist.
    resize(minimumSize());
    LayOutHidden(*this);
    // The page margins are already taken off here: the content column keeps 36 on the left and 36
    // on the right.
    services_.globals.PageWidth = pageView_->width();
    CreatePages();
    // Needs the pages, the title label and the menu stack in place, since it ends by loading the
    // first page.
    DrawButtons();
    RefreshStatus();
}

QWidget* MainWindow::BuildSidebar() {
    auto* sidebar = new QWidget(this);
    sidebar->setObjectName(QStringLiteral("Sidebar"));
    sidebar->setFixedWidth(kSidebarWidth);
    Fill(*sidebar, controls::AppColors::Gray40);
    auto* column = new QVBoxLayout(sidebar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* brand = new QWidget(sidebar);
    brand->setFixedHeight(96);
    auto* brandRow = new QHBoxLayout(brand);
    brandRow->setContentsMargins(22, 0, 0, 0);
    brandRow->setSpacing(12);
    brandRow->addWidget(controls::Tools::CreateIcon(26, 26, controls::icons::TrayOn,
                                                    controls::AppColors::AccentYellow, brand));
    auto* name = new QLabel(QStringLiteral("Pellimor"), brand);
    name->setFont(controls::Tools::Font(20, true));
    brandRow->addWidget(name);
    brandRow->addStretch();
    column->addWidget(brand);

    menuStackView_ = new QWidget(sidebar);
    menuStackView_->setObjectName(QStringLiteral("MenuStackView"));
    auto* stack = new QVBoxLayout(menuStackView_);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    column->addWidget(menuStackView_);
    column->addStretch();

    auto* footer = new QVBoxLayout;
    footer->setContentsMargins(22, 0, 22, 22);
    footer->setSpacing(10);
    // The width leaves room for the footer's side margins, 22 + 22 = 44.
    btnExit_ = controls::Tools::CreateButton(kSidebarWidth - 44, 32, tr("Quit Pellimor"), 13,
                                             controls::AppColors::TextWhite, true, sidebar);
    btnExit_->setObjectName(QStringLiteral("btnExit"));
    // Signal to signal: the window only passes the wish on, and whoever listens ends the program.
    connect(btnExit_, &QPushButton::clicked, this, &MainWindow::ExitButtonClicked);
    footer->addWidget(btnExit_);
    lblVersion_ = controls::Tools::CreateLabel(kSidebarWidth - 44, 18, Qt::AlignLeft, 11, false, sidebar);
    lblVersion_->setObjectName(QStringLiteral("lblVersion"));
    QPalette versionPalette = lblVersion_->palette();
    versionPalette.setColor(QPalette::WindowText, controls::AppColors::Gray150);
    lblVersion_->setPalette(versionPalette);
    lblVersion_->setText(tr("Version %1").arg(services_.globals.info().AppVersion.trimmed()));
    footer->addWidget(lblVersion_);
    column->addLayout(footer);
    return sidebar;
}

QWidget* MainWindow::BuildContent() {
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("Content"));
    Fill(*content, controls::AppColors::PageGray);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(36, 28, 36, 28);
    column->setSpacing(20);

    auto* header = new QHBoxLayout;
    header->setSpacing(16);
    lblPage_ = new QLabel(content);
    lblPage_->setObjectName(QStringLiteral("lblPage"));
    lblPage_->setFont(controls::Tools::Font(kPageTitleFontSize, true));
    // The stretch gives the title all the spare width, which keeps the status band at the right
    // edge.
    header->addWidget(lblPage_, 1, Qt::AlignVCenter);
    lblLRConnectionStatus_ = new StatusLabel(status::StartText, content);
    lblLRConnectionStatus_->setObjectName(QStringLiteral("lblLRConnectionStatus"));
    lblLRConnectionStatus_->setFont(controls::Tools::Font(kStatusFontSize, false));
    lblLRConnectionStatus_->setAlignment(Qt::AlignCenter);
    // The font must be set before this line, because the width is measured with the label's
    // current metrics.
    lblLRConnectionStatus_->setFixedSize(StatusWidth(lblLRConnectionStatus_->fontMetrics()), kStatusHeight);
    lblLRConnectionStatus_->SetBackground(kStatusLayoutColour);
    header->addWidget(lblLRConnectionStatus_, 0, Qt::AlignVCenter);
    column->addLayout(header);

    pageView_ = new QStackedWidget(content);
    pageView_->setObjectName(QStringLiteral("PageView"));
    Fill(*pageView_, controls::AppColors::PageGray);
    column->addWidget(pageView_, 1);
    return content;
}

// Empty until the program installs the real pages, which need the engine that the window does not know.
void MainWindow::CreatePages() {
    // The reference to the pointer lets the loop fill the slots themselves; the stack becomes the
    // parent of each page and so owns it.
    for (QWidget*& page : pages_) {
        page = new QWidget;
        pageView_->addWidget(page);
    }
}

MenuButton* MainWindow::CreateButton(const QString& title, const QString& icon) {
    return new MenuButton(title, icon, kSidebarWidth, engine::Globals::MenuButtonHeight, menuStackView_);
}

void MainWindow::DrawButtons() {
    btnDravikKeys_ = CreateButton(tr("Key Bindings"), controls::icons::KeyBindings);
    btnDravikKeys_->setObjectName(QStringLiteral("btnDravikKeys"));
    btnShortcuts_ = CreateButton(tr("Action Keys"), controls::icons::ActionKeys);
    btnShortcuts_->setObjectName(QStringLiteral("btnShortcuts"));
    btnPreferences_ = CreateButton(tr("Settings"), controls::icons::Preferences);
    btnPreferences_->setObjectName(QStringLiteral("btnPreferences"));
    for (MenuButton* button : {btnDravikKeys_, btnShortcuts_, btnPreferences_})
        menuStackView_->layout()->addWidget(button);

    connect(btnDravikKeys_, &MenuButton::Clicked, this,
            [this](MenuButton* sender) { LoadPage(sender, Page::KeyBindings); });
    connect(btnShortcuts_, &MenuButton::Clicked, this,
            [this](MenuButton* sender) { LoadPage(sender, Page::ActionKeys); });
    connect(btnPreferences_, &MenuButton::Clicked, this,
            [this](MenuButton* sender) { LoadPage(sender, Page::Preferences); });
    LoadPage(btnDravikKeys_, Page::KeyBindings);
}

// This page has no menu button of its own, so the key bindings button stays lit and lends it its
// title.
void MainWindow::ShowStepValuesPage() {
    LoadPage(btnDravikKeys_, Page::StepValues);
}

void MainWindow::ShowKeyBindingsPage() {
    LoadPage(btnDravikKeys_, Page::KeyBindings);
}

// The page is switched even when the button is already active, so a click on the key bindings
// button leads back from the step values page.
void MainWindow::LoadPage(MenuButton* sender, Page page) {
    ActivateMenuButton(sender);
    lblPage_->setText(sender->Value());
    pageView_->setCurrentWidget(pages_[IndexOf(page)]);
    current_ = page;
}

void MainWindow::ActivateMenuButton(MenuButton* button) {
    if (activeMenuButton_ == button) return;
    // Null only until the first page is loaded.
    if (activeMenuButton_) activeMenuButton_->SetActive(false);
    activeMenuButton_ = button;
    button->SetActive(true);
}

QWidget& MainWindow::PageWidget(Page page) const {
    return *pages_[IndexOf(page)];
}

void MainWindow::InstallPage(Page page, QWidget* widget) {
    QWidget* old = pages_[IndexOf(page)];
    // Asked before the old page leaves the stack, since removing the current widget makes the
    // stack show another one.
    const bool onShow = pageView_->currentWidget() == old;
    // Goes in at the old page's index, so the order of the stack still matches pages_.
    pageView_->insertWidget(pageView_->indexOf(old), widget);
    pageView_->removeWidget(old);
    // removeWidget does not delete the page; the deletion waits for the event loop, so code of the
    // old page that is still running can finish.
    old->deleteLater();
    pages_[IndexOf(page)] = widget;
    if (onShow) pageView_->setCurrentWidget(widget);
}

void MainWindow::ShowFromMenu() {
    // Undoes the Accessory policy that HideToMenuBar sets, before the window is shown and
    // activated.
    services_.processes.SetActivationPolicy(platform::ActivationPolicy::Regular);
    ShowReopened();
}

void MainWindow::ShowReopened() {
    // show alone would leave a minimized window minimized.
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

void MainWindow::ShowInFront() {
    ShowFromMenu();
}

void MainWindow::HideToMenuBar() {
    services_.processes.SetActivationPolicy(platform::ActivationPolicy::Accessory);
    hide();
}

void MainWindow::StepAside() {
    // Hides without touching the activation policy, unlike HideToMenuBar. With no menu-bar item
    // there would be no icon to bring the window back, so it is minimized instead.
    if (menuBarItem_) return hide();
    showMinimized();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps Qt from closing the window itself; it either becomes a request to
    // exit or a move to the menu bar.
    event->ignore();
    if (!menuBarItem_) return emit ExitButtonClicked();
    HideToMenuBar();
}

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) emit Activated();
    if (event->type() != QEvent::WindowStateChange || !isMinimized() || !menuBarItem_) return;
    // Once the state change has run its course: the window is hidden instead of sitting in the Dock.
    QTimer::singleShot(0, this, [this] {
        // Clears the flag so that the window does not come back minimized. This raises another
        // state change, which changeEvent drops because isMinimized is false by then.
        setWindowState(windowState() & ~Qt::WindowMinimized);
        HideToMenuBar();
    });
}

void MainWindow::ShowLink(LinkState link) {
    link_ = link;
    RefreshStatus();
}

void MainWindow::ShowKeyHandling(bool on) {
    keysOn_ = on;
    // A switch of the keys counts as news, so the band takes its colour from here on even while
    // the first search is still running.
    statusColoured_ = true;
    // The refresh reads the link as it is now: a drop already shown is a link that is down.
    if (link_ == LinkState::Disconnected) link_ = LinkState::Connecting;
    RefreshStatus();
}

void MainWindow::RefreshStatus() {
    const StatusLook look = LookFor(link_, keysOn_);
    lblLRConnectionStatus_->setText(look.text);
    // The search that begins at start-up only says so, on the band's own colour.
    if (link_ != LinkState::Connecting || !keysOn_) statusColoured_ = true;
    if (statusColoured_) lblLRConnectionStatus_->SetBackground(look.background);
}

}  // namespace pellimor::app
