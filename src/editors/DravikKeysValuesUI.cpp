/*
 * Puts the step rows under their headings, ties the buttons to the panel or to the signal that
 * leads back, and draws the rows again when the page itself comes on show.
 */
#include "editors/DravikKeysValuesUI.h"

#include <QShowEvent>

#include "controls/FlippedScrollView.h"

namespace pellimor::editors {
namespace {

// The order has to match the one in which MakeValuePanel adds its widgets, because only position
// ties a heading to its column. The widths are 120 + 120 + 230 + 100 = 570.
std::vector<Heading> Headings() {
    constexpr int kStep = DravikKeyValuePanel::kStepFieldWidth;
    return {{QObject::tr("Step"), kStep},
            {QObject::tr("With Shift"), kStep},
            {QObject::tr("Setting"), DravikKeyValuePanel::kCaptionWidth, Qt::AlignLeft},
            {QObject::tr("Range"), DravikKeyValuePanel::kRangeWidth}};
}

}  // namespace

// The panel works on the list in frame_, so frame_ has to stay declared ahead of panel_.
DravikKeysValuesUI::DravikKeysValuesUI(EditorServices services, QWidget* parent)
    : QWidget(parent),
      frame_(BuildPageFrame(*this, Headings())),
      panel_(services, *frame_.list),
      btnBackToDravikKeys_(BarButton(QStringLiteral("btnBackToDravikKeys"), tr("‹ Key bindings"), *this)),
      btnCollapseAllSections_(BarButton(QStringLiteral("btnCollapseAllSections"), tr("Collapse all"), *this)),
      btnExpandAllSections_(BarButton(QStringLiteral("btnExpandAllSections"), tr("Expand all"), *this)) {
    setObjectName(QStringLiteral("DravikKeysValuesPage"));
    for (QWidget* button : {btnExpandAllSections_, btnCollapseAllSections_})
        frame_.buttonBar->addWidget(button);
    frame_.buttonBar->addStretch();
    frame_.buttonBar->addWidget(btnBackToDravikKeys_);

    connect(btnBackToDravikKeys_, &QPushButton::clicked, this, &DravikKeysValuesUI::EditDravikKeysClicked);
    connect(btnCollapseAllSections_, &QPushButton::clicked, this, [this] { panel_.CollapseAllSections(); });
    connect(btnExpandAllSections_, &QPushButton::clicked, this, [this] { panel_.ExpandAllSections(); });
}

void DravikKeysValuesUI::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // As on the key-binding page: only the page coming on show rebuilds it. The live table is shown as it
    // is; the steps are written to it as they are accepted.
    if (event->spontaneous()) return;
    panel_.DrawAllPanels();
    // After the draw, since the buttons are placed behind the last field that now exists.
    PlaceAfterInTabOrder(*frame_.list,
                         {btnExpandAllSections_, btnCollapseAllSections_, btnBackToDravikKeys_});
}

}  // namespace pellimor::editors
