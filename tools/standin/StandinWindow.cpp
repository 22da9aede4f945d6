/*
 * Shows the state of a StandinCore in a window and lets a person act on it. Buttons call the core,
 * which does the work and reports back through signals; the Show and Add methods turn those
 * signals into label texts, table rows and log entries, reading the current state from the core
 * instead of keeping a copy. The Build methods create the widgets that the Show methods write to,
 * so the constructor runs them first, then fills them once, then connects the signals. Keys take
 * another path: an event filter on the whole application catches those meant for this window, logs
 * them and lets them go no further.
 */
#include "StandinWindow.h"

#include <QApplication>
#include <QDateTime>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QStyleFactory>
#include <QTableWidget>
#include <QVBoxLayout>

#include "KeyText.h"
#include "StandinCore.h"
#include "engine/LinkWords.h"

namespace pellimor::standin {
namespace {

namespace words = engine::words;

// The Basic panel, shown from the start in Lr's order; other parameters join as the program asks for them.
const char* const kFirstParameters[] = {"Temperature", "Tint",     "Exposure",  "Contrast", "Highlights",
                                        "Shadows",     "Whites",   "Blacks",    "Texture",  "Clarity",
                                        "Dehaze",      "Vibrance", "Saturation"};

// The palette in ApplyDarkTheme, the list and table items and the link labels share these colours.
// The greys inside the style sheet at the end are written out there and do not follow a change
// made here.
const QColor kWindow(0x26, 0x26, 0x26);
const QColor kPanel(0x1d, 0x1d, 0x1d);
const QColor kText(0xd6, 0xd6, 0xd6);
const QColor kDimText(0x8c, 0x8c, 0x8c);
const QColor kAccent(0x3d, 0x7e, 0xc9);
const QColor kConnected(0x5c, 0xc2, 0x6e);
const QColor kWarning(0xe8, 0x9a, 0x3c);

// Starts with a dash, which stands for "nothing known yet" until a Show method or a signal writes
// a text. The widget has no parent here; it gets one when the layout it is added to is set on a
// widget.
QLabel* ValueLabel(const QString& objectName) {
    auto* label = new QLabel(QStringLiteral("—"));
    label->setObjectName(objectName);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

QPushButton* Button(const QString& objectName, const QString& text, const QString& tip) {
    auto* button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setToolTip(tip);
    // Keys belong to the window: a focused button would take Space and Return for itself.
    button->setFocusPolicy(Qt::NoFocus);
    // The object name has no effect on looks here; it lets code find the widget with findChild.
    return button;
}

// The box takes ownership of the layout, and the widgets in the layout become its children, so the
// caller has nothing to delete.
QGroupBox* Box(const QString& objectName, const QString& title, QLayout* layout) {
    auto* box = new QGroupBox(title);
    box->setObjectName(objectName);
    box->setLayout(layout);
    return box;
}

QListWidget* LogList(const QString& objectName) {
    auto* list = new QListWidget;
    list->setObjectName(objectName);
    list->setFocusPolicy(Qt::NoFocus);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    // A fixed-pitch font keeps the time, the arrow and the name of successive entries in columns.
    list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The list may measure one entry and use its height for the rest, which holds only while
    // entries are of one line in one font.
    list->setUniformItemSizes(true);
    list->setFrameShape(QFrame::NoFrame);  // the box around it is frame enough
    return list;
}

// An empty list says what will come into it, in a dim line that the first entry replaces.
void AddPlaceholder(QListWidget& list, const QString& text) {
    auto* item = new QListWidgetItem(text);
    item->setForeground(kDimText);
    // This mark is how Prepend tells the placeholder from a real entry; ordinary entries leave the
    // role unset, which reads as false.
    item->setData(Qt::UserRole, true);
    list.addItem(item);
}

// Puts an entry on top and takes ownership of it through the list. At the length limit the new
// entry makes the list one too long, and the loop then drops the oldest from the bottom.
void Prepend(QListWidget& list, QListWidgetItem* item) {
    // The mark is looked at only when the list holds a single item, because the placeholder never
    // shares the list with an entry. takeItem hands the item over to the caller, so it must be
    // deleted here.
    if (list.count() == 1 && list.item(0)->data(Qt::UserRole).toBool()) delete list.takeItem(0);
    list.insertItem(0, item);
    while (list.count() > StandinWindow::kListLength)
        delete list.takeItem(list.count() - 1);
}

// Milliseconds are kept because a drag or a held key can bring several entries within one second,
// as in "14:03:07.042".
QString Clock() {
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz"));
}

// Has three answers: a setting that the program has not pushed yet gives a dash, which differs
// from one pushed as off.
QString OnOff(const std::map<QString, bool>& settings, const QString& name) {
    const auto found = settings.find(name);
    if (found == settings.end()) return QStringLiteral("—");
    return found->second ? QStringLiteral("on") : QStringLiteral("off");
}

// The masking tools whose reply changes what the program sends, and no tool.
const QString* const kToolCycle[] = {&StandinCore::NoTool, &words::LocalToolWordC, &words::LocalToolWordA,
                                     &words::LocalToolWordB};

}  // namespace

StandinWindow::StandinWindow(StandinCore& core, QWidget* parent) : QWidget(parent), core_(core) {
    setObjectName(QStringLiteral("StandinWindow"));
    setWindowTitle(QStringLiteral(PELLIMOR_LR_APP_NAME " — stand-in for Lr and its plug-in"));
    // The lists, the table and the buttons refuse focus, so the window itself has to accept it to
    // receive the keys.
    setFocusPolicy(Qt::StrongFocus);

    auto* left = new QVBoxLayout;
    left->addWidget(BuildLrBox());
    left->addWidget(BuildTellBox());
    left->addWidget(BuildSaidBox());
    left->addStretch();
    auto* leftColumn = new QWidget;
    leftColumn->setLayout(left);
    // The page layout already leaves a margin around the whole body; a second one here would push
    // the column out of line with the header.
    left->setContentsMargins(0, 0, 0, 0);
    leftColumn->setFixedWidth(290);

    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    // Stretch factors share out the height, three parts for the commands and two for the keys. In
    // the body the table and this column likewise share the width 4 to 5, after the left column
    // has taken its fixed 290 pixels.
    right->addWidget(BuildCommandBox(), 3);
    right->addWidget(BuildKeyBox(), 2);

    auto* body = new QHBoxLayout;
    body->addWidget(leftColumn);
    body->addWidget(BuildParameterBox(), 4);
    body->addLayout(right, 5);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(14, 12, 14, 14);
    page->setSpacing(10);
    page->addWidget(BuildHeader());
    page->addLayout(body, 1);

    // Creates the first thirteen rows in the order of the list. Passing false keeps any of them
    // from being marked as changed.
    for (const char* name : kFirstParameters)
        ShowParameter(QString::fromLatin1(name), false);
    // The core may have gained connections or state before this window existed, and those signals
    // were not heard here, so everything is read once by hand.
    ShowLink(Channel::Commands);
    ShowLink(Channel::Replies);
    ShowState();
    ShowEditing(core_.EditedParameter());

    // Both signals lead to the same method because it asks the core for the number of connections.
    // That number must therefore be up to date when the core emits either signal.
    connect(&core_, &StandinCore::ChannelConnected, this, &StandinWindow::ShowLink);
    connect(&core_, &StandinCore::ChannelDisconnected, this, &StandinWindow::ShowLink);
    connect(&core_, &StandinCore::StateChanged, this, &StandinWindow::ShowState);
    connect(&core_, &StandinCore::ParameterAnswered, this, &StandinWindow::ShowParameter);
    connect(&core_, &StandinCore::EditingChanged, this, &StandinWindow::ShowEditing);
    connect(&core_, &StandinCore::CommandReceived, this, &StandinWindow::AddCommand);
    // The core's text goes straight into the label, which exists by now because BuildSaidBox made
    // it.
    connect(&core_, &StandinCore::Happened, lastActionLabel_, &QLabel::setText);
    // The window listens to its own signal, so the log is just one receiver and others can connect
    // to the same signal.
    connect(this, &StandinWindow::KeyReceived, this, &StandinWindow::AddKey);

    // A filter on the application sees events for every widget, whichever of them has the focus;
    // eventFilter must pick out those of this window. Qt drops the filter by itself when the
    // window is destroyed.
    qApp->installEventFilter(this);
    resize(1240, 700);
}

QWidget* StandinWindow::BuildHeader() {
    auto* title = new QLabel(QStringLiteral("Lr"));
    title->setObjectName(QStringLiteral("titleLabel"));
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 2.0);
    big.setBold(true);
    title->setFont(big);
    auto* subtitle = new QLabel(QStringLiteral("Stand-in for Lr and its plug-in. Keys typed here reach Lr."));
    subtitle->setObjectName(QStringLiteral("subtitleLabel"));
    // name() gives the colour as a style sheet wants it, here "#8c8c8c".
    subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(kDimText.name()));

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->addWidget(title);
    header->addSpacing(8);
    header->addWidget(subtitle, 0, Qt::AlignBottom);
    header->addStretch();
    for (const Channel channel : {Channel::Commands, Channel::Replies}) {
        const bool commands = channel == Channel::Commands;
        // The port is read once, while the header is built. The core has to be listening before
        // the window is made, since a later Listen would not change this text.
        auto* name =
            new QLabel(QStringLiteral("%1  127.0.0.1:%2")
                           .arg(commands ? QStringLiteral("Commands in") : QStringLiteral("Replies out"))
                           .arg(core_.Port(channel)));
        name->setObjectName(commands ? QStringLiteral("commandPortLabel") : QStringLiteral("replyPortLabel"));
        auto* state = new QLabel;
        state->setObjectName(commands ? QStringLiteral("commandLinkState")
                                      : QStringLiteral("replyLinkState"));
        // Room for the usual texts, so that the header does not shift when "waiting" turns into
        // "connected".
        state->setMinimumWidth(120);
        // ShowLink looks the label up with at(), which throws for a missing channel, so both
        // channels must be entered here before it first runs.
        linkStates_[channel] = state;
        header->addSpacing(18);
        header->addWidget(name);
        header->addWidget(state);
    }
    auto* widget = new QWidget;
    widget->setLayout(header);
    return widget;
}

QWidget* StandinWindow::BuildLrBox() {
    moduleLabel_ = ValueLabel(QStringLiteral("moduleLabel"));
    // The button has no text yet; ShowState gives it one that fits the current module.
    moduleButton_ = Button(QStringLiteral("moduleButton"), QString(),
                           QStringLiteral("Pellimor's keys act only in the develop module"));
    // Any module other than develop leads back to develop. ShowState words the button by the same
    // test, so the two must change together.
    connect(moduleButton_, &QPushButton::clicked, this, [this] {
        core_.SwitchModule(core_.Module() == StandinCore::DevelopModule ? StandinCore::LibraryModule
                                                                        : StandinCore::DevelopModule);
    });
    toolLabel_ = ValueLabel(QStringLiteral("toolLabel"));
    auto* toolButton = Button(QStringLiteral("toolButton"), QStringLiteral("Next masking tool"),
                              QStringLiteral("Under a masking tool Pellimor changes the local parameters"));
    connect(toolButton, &QPushButton::clicked, this, [this] {
        // The current tool is looked up in the core at each click, so the cycle goes on correctly
        // after the tool was changed by other means than this button.
        const auto* current =
            std::find_if(std::begin(kToolCycle), std::end(kToolCycle),
                         [this](const QString* tool) { return *tool == core_.MaskingTool(); });
        // Starts over at "no tool" in two cases: the current tool is the last of the four, or it
        // is not in the cycle at all and the search came to the end. The end test has to come
        // first, because stepping past the end is not allowed.
        const auto* next = current == std::end(kToolCycle) || current + 1 == std::end(kToolCycle)
                               ? std::begin(kToolCycle)
                               : current + 1;
        core_.SwitchMaskingTool(**next);
    });
    editingLabel_ = ValueLabel(QStringLiteral("editingLabel"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Module"), moduleLabel_);
    form->addRow(QString(), moduleButton_);
    form->addRow(QStringLiteral("Masking tool"), toolLabel_);
    form->addRow(QString(), toolButton);
    form->addRow(QStringLiteral("Key held for"), editingLabel_);
    return Box(QStringLiteral("lrBox"), QStringLiteral("Lr"), form);
}

QWidget* StandinWindow::BuildTellBox() {
    auto* reveal = Button(QStringLiteral("revealButton"), QStringLiteral("Show Pellimor's window"),
                          QStringLiteral("Sends ") + words::ShowWindowWord);
    auto* exit = Button(QStringLiteral("exitButton"), QStringLiteral("Ask Pellimor to quit"),
                        QStringLiteral("Sends ") + words::ExitWord + QStringLiteral(": an orderly quit"));
    // The word is trimmed for the tip alone, so that white space around it does not upset the
    // sentence; what is sent is up to SendQuit.
    auto* quit =
        Button(QStringLiteral("quitButton"), QStringLiteral("Make Pellimor quit at once"),
               QStringLiteral("Sends ") + words::QuitText.trimmed() + QStringLiteral(": ends it at once"));
    connect(reveal, &QPushButton::clicked, &core_, &StandinCore::SendReveal);
    connect(exit, &QPushButton::clicked, &core_, &StandinCore::SendExit);
    connect(quit, &QPushButton::clicked, &core_, &StandinCore::SendQuit);
    auto* column = new QVBoxLayout;
    column->addWidget(reveal);
    column->addWidget(exit);
    column->addWidget(quit);
    return Box(QStringLiteral("tellBox"), QStringLiteral("Tell Pellimor"), column);
}

QWidget* StandinWindow::BuildSaidBox() {
    keysLabel_ = ValueLabel(QStringLiteral("keysLabel"));
    readyLabel_ = ValueLabel(QStringLiteral("readyLabel"));
    settingsLabel_ = ValueLabel(QStringLiteral("settingsLabel"));
    lastActionLabel_ = ValueLabel(QStringLiteral("lastActionLabel"));
    // The column has a fixed width, so a long message has to wrap to be readable.
    lastActionLabel_->setWordWrap(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Keys"), keysLabel_);
    form->addRow(QStringLiteral("Ready"), readyLabel_);
    form->addRow(QStringLiteral("Settings"), settingsLabel_);
    form->addRow(QStringLiteral("Last action"), lastActionLabel_);
    return Box(QStringLiteral("saidBox"), QStringLiteral("Pellimor told Lr"), form);
}

QWidget* StandinWindow::BuildParameterBox() {
    // Columns are addressed by number elsewhere: 0 is the name, 1 the value, 2 the range. RowOf
    // fills new rows in and ShowParameter and ShowEditing write to them by these numbers.
    parameterTable_ = new QTableWidget(0, 3);
    parameterTable_->setObjectName(QStringLiteral("parameterTable"));
    parameterTable_->setHorizontalHeaderLabels(
        {QStringLiteral("Parameter"), QStringLiteral("Value"), QStringLiteral("Range")});
    parameterTable_->setFocusPolicy(Qt::NoFocus);
    parameterTable_->setSelectionMode(QAbstractItemView::NoSelection);
    parameterTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    parameterTable_->setShowGrid(false);
    parameterTable_->setAlternatingRowColors(true);
    parameterTable_->verticalHeader()->hide();
    parameterTable_->verticalHeader()->setDefaultSectionSize(parameterTable_->fontMetrics().height() + 8);
    parameterTable_->setFrameShape(QFrame::NoFrame);
    QHeaderView& header = *parameterTable_->horizontalHeader();
    header.setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header.setSectionResizeMode(0, QHeaderView::Stretch);
    // Fixed widths keep the value and its range apart, and the columns still while values change.
    const int digit = parameterTable_->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    header.setSectionResizeMode(1, QHeaderView::Fixed);
    // Ten digits wide for the value and seventeen for the range. With a digit 7 pixels wide that
    // is 70 and 119 pixels, and the name column stretches over what is left.
    header.resizeSection(1, digit * 10);
    header.setSectionResizeMode(2, QHeaderView::Fixed);
    header.resizeSection(2, digit * 17);
    // These override the left alignment set above for the whole header, to match how RowOf aligns
    // the cells below. The header items exist only since the labels were set.
    parameterTable_->horizontalHeaderItem(1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    parameterTable_->horizontalHeaderItem(2)->setTextAlignment(Qt::AlignCenter);
    auto* column = new QVBoxLayout;
    column->addWidget(parameterTable_);
    return Box(QStringLiteral("parameterBox"), QStringLiteral("Parameters"), column);
}

QWidget* StandinWindow::BuildCommandBox() {
    commandList_ = LogList(QStringLiteral("commandList"));
    AddPlaceholder(*commandList_, QStringLiteral("No command yet: start Pellimor, then hold a key."));
    auto* column = new QVBoxLayout;
    column->addWidget(commandList_);
    return Box(QStringLiteral("commandBox"), QStringLiteral("Commands received, newest first"), column);
}

QWidget* StandinWindow::BuildKeyBox() {
    keyList_ = LogList(QStringLiteral("keyList"));
    AddPlaceholder(*keyList_,
                   QStringLiteral("No key yet: keys typed while this window is in front show here."));
    auto* column = new QVBoxLayout;
    column->addWidget(keyList_);
    return Box(QStringLiteral("keyBox"), QStringLiteral("Keys that reached Lr, newest first"), column);
}

// Rereads the count instead of adding and subtracting, so it can be called at any time. Two
// connections on one channel show as "● 2 connections".
void StandinWindow::ShowLink(Channel channel) {
    const int count = core_.Connections(channel);
    QLabel* state = linkStates_.at(channel);
    if (count == 0) {
        state->setText(QStringLiteral("○ waiting"));
        state->setStyleSheet(QStringLiteral("color: %1;").arg(kDimText.name()));
    } else {
        state->setText(count == 1 ? QStringLiteral("● connected")
                                  : QStringLiteral("● %1 connections").arg(count));
        state->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(kConnected.name()));
    }
}

void StandinWindow::ShowState() {
    const bool develop = core_.Module() == StandinCore::DevelopModule;
    moduleLabel_->setText(core_.Module());
    moduleButton_->setText(develop ? QStringLiteral("Switch to library")
                                   : QStringLiteral("Switch to develop"));
    toolLabel_->setText(core_.MaskingTool());
    const auto enabled = core_.KeysEnabled();
    // No value means that the program has not yet said whether its keys are on, which is kept
    // apart from a plain "off".
    keysLabel_->setText(!enabled ? QStringLiteral("—") : *enabled ? words::EnabledWord : words::DisabledWord);
    readyLabel_->setText(core_.AppReadySeen() ? QStringLiteral("said so") : QStringLiteral("—"));
    const auto& settings = core_.PluginSettings();
    settingsLabel_->setText(QStringLiteral("presets in catalogue %1\nreveal panels %2\nconstrain crop %3")
                                .arg(OnOff(settings, QStringLiteral("presets-catalogue")),
                                     OnOff(settings, QStringLiteral("reveal-panels")),
                                     OnOff(settings, QStringLiteral("constrain-crop"))));
}

// Finds the row of a parameter or appends one, so callers may pass a name not seen before. After
// the thirteen first rows, the next new name gets row 13. The stored numbers stay right only
// because rows are never removed, moved or sorted.
int StandinWindow::RowOf(const QString& name) {
    const auto found = rows_.find(name);
    if (found != rows_.end()) return found->second;
    const int row = parameterTable_->rowCount();
    parameterTable_->insertRow(row);
    // A new row has no items, and item() would return null for it; the other methods use the
    // result unchecked.
    for (int column = 0; column < 3; ++column)
        parameterTable_->setItem(row, column, new QTableWidgetItem);
    parameterTable_->item(row, 0)->setText(name);
    parameterTable_->item(row, 1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    parameterTable_->item(row, 2)->setTextAlignment(Qt::AlignCenter);
    parameterTable_->item(row, 2)->setForeground(kDimText);
    rows_.emplace(name, row);
    return row;
}

// Refreshes the value and range of one row, adding it if needed. With changed set, it also moves
// the highlight here from the parameter that had it, so at most one value is highlighted.
void StandinWindow::ShowParameter(const QString& name, bool changed) {
    const Parameter& parameter = core_.Parameters().Get(name);
    const int row = RowOf(name);
    parameterTable_->item(row, 1)->setText(parameter.value.ToString());
    parameterTable_->item(row, 2)->setText(
        QStringLiteral("%1 … %2").arg(parameter.range.min.ToString(), parameter.range.max.ToString()));
    // A parameter that was only asked for leaves the highlight and the scroll position alone.
    if (!changed) return;
    // The value changed last stands out, so that a person sees what a drag did.
    if (!changedLast_.isEmpty() && changedLast_ != name) {
        QTableWidgetItem* before = parameterTable_->item(RowOf(changedLast_), 1);
        QFont plain = before->font();
        plain.setBold(false);
        before->setFont(plain);
        // An empty variant removes the colour altogether, so the cell falls back to the palette's
        // text colour.
        before->setData(Qt::ForegroundRole, QVariant());
    }
    QTableWidgetItem* value = parameterTable_->item(row, 1);
    QFont bold = value->font();
    bold.setBold(true);
    value->setFont(bold);
    value->setForeground(kAccent.lighter(140));
    changedLast_ = name;
    parameterTable_->scrollToItem(value);
}

// An empty name means that no key is held: no row matches it, and the loop clears the background
// that was set before.
void StandinWindow::ShowEditing(const QString& param) {
    editingLabel_->setText(param.isEmpty() ? QStringLiteral("—") : param);
    // Must come before the loop, since it adds the row when the parameter is new and the loop
    // colours only rows that exist. Passing false keeps the highlight on the value changed last.
    if (!param.isEmpty()) ShowParameter(param, false);
    for (const auto& [name, row] : rows_) {
        const bool edited = name == param;
        for (int column = 0; column < 3; ++column) {
            // darker(170) divides the brightness by 1.7, from 201 to about 118, so the light text
            // stays readable on it.
            parameterTable_->item(row, column)
                ->setData(Qt::BackgroundRole, edited ? QVariant(kAccent.darker(170)) : QVariant());
        }
    }
    if (!param.isEmpty()) parameterTable_->scrollToItem(parameterTable_->item(RowOf(param), 0));
}

void StandinWindow::AddCommand(const QString& line, const QString& kind) {
    QString shown = line;
    // A tab would show as a mere gap; the arrow makes the separators in the command visible.
    shown.replace(words::Tab, QStringLiteral(" ⇥ "));
    // Both texts go in with one arg call. With two chained calls, a "%2" inside a received line
    // would be taken for a placeholder.
    auto* item = new QListWidgetItem(QStringLiteral("%1  %2").arg(Clock(), shown));
    item->setToolTip(QStringLiteral("%1: %2").arg(kind, shown));
    // The kind comes from the core as text, and this spelling has to match what it emits.
    if (kind == QLatin1String("unknown")) {
        item->setForeground(kWarning);
        item->setText(item->text() + QStringLiteral("   (not understood)"));
    }
    Prepend(*commandList_, item);
}

// The three markers are padded to eight characters each, so the key names line up in the
// fixed-pitch font. Whatever is neither "key-up" nor "key-down" counts as a repeat.
void StandinWindow::AddKey(const QString& event, const QString& name) {
    const QString arrow = event == QLatin1String("key-up")     ? QStringLiteral("↑ up    ")
                          : event == QLatin1String("key-down") ? QStringLiteral("↓ down  ")
                                                               : QStringLiteral("↓ repeat");
    Prepend(*keyList_, new QListWidgetItem(QStringLiteral("%1  %2  %3").arg(Clock(), arrow, name)));
}

// Reports mouse presses and passes them on, but consumes key presses and releases. Returning false
// lets Qt deliver the event as usual, and returning true ends it here.
bool StandinWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        const auto& mouse = static_cast<const QMouseEvent&>(*event);
        // A press that a widget ignores is offered to its parents in turn, and the filter sees it
        // each time with the same timestamp; comparing the times reports it once. An object that
        // is not a widget, such as the native window that gets the press first, is passed over.
        if (!widget || widget->window() != this || mouse.timestamp() == lastPressTime_) return false;
        lastPressTime_ = mouse.timestamp();
        emit ButtonPressed(mouse.button() == Qt::LeftButton     ? QStringLiteral("Left")
                           : mouse.button() == Qt::MiddleButton ? QStringLiteral("Middle")
                           : mouse.button() == Qt::RightButton  ? QStringLiteral("Right")
                                                                : QStringLiteral("Other"));
        // The press must go on, or the buttons in this window would not work.
        return false;
    }
    const bool press = event->type() == QEvent::KeyPress;
    if (!press && event->type() != QEvent::KeyRelease) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Other windows of the application keep their keys.
    if (!widget || widget->window() != this) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // A held key repeats as pairs of release and press; the presses show, the releases would only clutter.
    if (key.isAutoRepeat()) {
        // Holding a key through two repeats thus gives key-down, key-repeat, key-repeat, key-up.
        if (press) emit KeyReceived(QStringLiteral("key-repeat"), KeyText(key));
    } else {
        emit KeyReceived(press ? QStringLiteral("key-down") : QStringLiteral("key-up"), KeyText(key));
    }
    // Reached for the unreported repeat releases too, so no widget acts on a key: arrows scroll
    // nothing and Tab does not move the focus.
    event->accept();
    return true;
}

void ApplyDarkTheme(QApplication& app) {
    // Fusion draws from the palette on every platform, while native styles may ignore parts of it.
    // The application takes ownership of the style.
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette;
    palette.setColor(QPalette::Window, kWindow);
    palette.setColor(QPalette::WindowText, kText);
    palette.setColor(QPalette::Base, kPanel);
    // lighter(118) raises the brightness from 29 to about 34, just enough to tell alternate table
    // rows apart.
    palette.setColor(QPalette::AlternateBase, kPanel.lighter(118));
    palette.setColor(QPalette::Text, kText);
    palette.setColor(QPalette::Button, kWindow.lighter(135));
    palette.setColor(QPalette::ButtonText, kText);
    palette.setColor(QPalette::Highlight, kAccent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, kPanel);
    palette.setColor(QPalette::ToolTipText, kText);
    palette.setColor(QPalette::PlaceholderText, kDimText);
    // Setting a role without a group sets it for all groups, so the disabled colours have to come
    // after the general ones or they would be overwritten.
    palette.setColor(QPalette::Disabled, QPalette::Text, kDimText);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, kDimText);
    app.setPalette(palette);
    // The title is placed in the margin of its box, and the top margin of 1.5em makes the room for
    // it; a smaller one would let the title run into the frame.
    app.setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid #363636; border-radius: 4px; margin-top: 1.5em; padding: 6px 4px 4px "
        "4px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 4px; padding: 0 2px; color: #b4b4b4;"
        " font-weight: bold; }"
        "QHeaderView::section { background: #2e2e2e; color: #a8a8a8; border: none; padding: 4px 10px; }"
        "QListView { padding: 2px 4px; }"
        "QPushButton { padding: 5px 10px; }"));
}

}  // namespace pellimor::standin
