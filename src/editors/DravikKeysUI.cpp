/*
 * Puts the key rows under their headings, ties the buttons to the panel or to the page's signal,
 * and refreshes the rows on show. Reading the table, drawing its rows and mending the tab order
 * must follow one another so, since each step works on the result of the one before.
 */
#include "editors/DravikKeysUI.h"

#include <QShowEvent>

#include "controls/FlippedScrollView.h"
#include "engine/LrCommands.h"

namespace pellimor::editors {
namespace {

// The widths come from the panel, so that a change there reaches the headings too: 110 + 240 + 110
// + 110 makes 570 before gaps and insets.
std::vector<Heading> Headings() {
    constexpr int kKey = DravikKeyPanel::kKeyFieldWidth;
    return {{QObject::tr("Key"), kKey},
            {QObject::tr("Setting"), DravikKeyPanel::kCaptionWidth, Qt::AlignLeft},
            {QObject::tr("Decrease"), kKey},
            {QObject::tr("Increase"), kKey}};
}

}  // namespace

// The panel is given the frame's list, so frame_ has to be declared before panel_ in the class:
// members are initialised in the order of declaration, not of this list.
DravikKeysUI::DravikKeysUI(EditorServices services, QWidget* parent)
    : QWidget(parent),
      services_(services),
      frame_(BuildPageFrame(*this, Headings())),
      panel_(services, *frame_.list),
      btnCollapseAllSections_(BarButton(QStringLiteral("btnCollapseAllSections"), tr("Collapse all"), *this)),
      btnEditChangeValues_(BarButton(QStringLiteral("btnEditChangeValues"), tr("Step values…"), *this)),
      btnExpandAllSections_(BarButton(QStringLiteral("btnExpandAllSections"), tr("Expand all"), *this)),
      btnLoadDefaultKeys_(
          BarButton(QStringLiteral("btnLoadDefaultKeys"), tr("Restore default keys"), *this)) {
    setObjectName(QStringLiteral("DravikKeysPage"));
    for (QWidget* button : {btnExpandAllSections_, btnCollapseAllSections_})
        frame_.buttonBar->addWidget(button);
    frame_.buttonBar->addStretch();
    for (QWidget* button : {btnLoadDefaultKeys_, btnEditChangeValues_})
        frame_.buttonBar->addWidget(button);

    connect(btnLoadDefaultKeys_, &QPushButton::clicked, this, [this] { panel_.LoadDefaultKeys(); });
    // One signal passed on as another: changing the page is left to whoever listens.
    connect(btnEditChangeValues_, &QPushButton::clicked, this, &DravikKeysUI::EditChangeValuesActivated);
    connect(btnCollapseAllSections_, &QPushButton::clicked, this, [this] { panel_.CollapseAllSections(); });
    connect(btnExpandAllSections_, &QPushButton::clicked, this, [this] { panel_.ExpandAllSections(); });
}

void DravikKeysUI::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window system's own show events, such as a window coming back from another desktop, change
    // nothing; only the page coming on show does.
    if (!event->spontaneous()) CreateTrovelKeyPanel();
}

void DravikKeysUI::CreateTrovelKeyPanel() {
    services_.commands.LoadTrovelKeys();
    panel_.DrawAllPanels();
    // The buttons' order on the bar, left to right; a button added there belongs in this list too.
    PlaceAfterInTabOrder(*frame_.list, {btnExpandAllSections_, btnCollapseAllSections_, btnLoadDefaultKeys_,
                                        btnEditChangeValues_});
}

}  // namespace pellimor::editors
