/*
 * Lays out the headings, the list and the button bar of a page, makes the buttons, and sets their
 * place in the tab order. The list lies outside the page's layout and keeps its own distances from
 * the edges, so those constants must fit the heights of the headings and the bar.
 */
#include "editors/PageFrame.h"

#include <QFontMetrics>
#include <QVBoxLayout>

#include "controls/AppColors.h"
#include "controls/FlippedScrollView.h"
#include "controls/Tools.h"

namespace pellimor::editors {
namespace {

constexpr int kListSideInset = 10;
// The top margin of 10 and headings 20 high end at 30, which leaves 7 above the list.
constexpr int kListTop = 37;
// The bottom margin of 10 and buttons 32 high make 42, which leaves 10 below the list.
constexpr int kListBottom = 52;
constexpr int kButtonHeight = 32;
constexpr int kButtonFontSize = 13;
constexpr int kButtonPadding = 28;

}  // namespace

PageFrame BuildPageFrame(QWidget& page, const std::vector<Heading>& headings) {
    auto* column = new QVBoxLayout(&page);
    column->setContentsMargins(kListSideInset, 10, kListSideInset, 10);
    column->setSpacing(0);
    column->addWidget(HeadingsRow(headings, &page));
    column->addStretch();
    auto* bar = new QHBoxLayout;
    bar->setSpacing(kColumnSpacing);
    column->addLayout(bar);

    auto* list = new controls::FlippedScrollView(QPoint(kListSideInset, kListTop),
                                                 QPoint(kListSideInset, kListBottom), &page);
    list->setObjectName(QStringLiteral("list"));
    return {list, bar};
}

void PlaceAfterInTabOrder(const QWidget& container, const std::vector<QWidget*>& stops) {
    QWidget* window = container.window();
    QWidget* last = nullptr;
    // The focus chain is a ring, so the walk ends back at the window. Fields in closed sections
    // count too, as visibility is not tested.
    for (QWidget* widget = window->nextInFocusChain(); widget != window;
         widget = widget->nextInFocusChain()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && container.isAncestorOf(widget)) last = widget;
    }
    // With nothing for Tab to reach, the chain stays as it is. Otherwise, with F last and stops A
    // and B, the loop gives F, B and then F, A, B.
    if (!last) return;
    // Each right after the same one, the last stop first: placing a stop after one that ends the chain
    // would be taken as done when the stop is the first of the chain.
    for (auto stop = stops.rbegin(); stop != stops.rend(); ++stop)
        QWidget::setTabOrder(last, *stop);
}

QPushButton* BarButton(const QString& objectName, const QString& title, QWidget& page) {
    const int width =
        QFontMetrics(controls::Tools::Font(kButtonFontSize, false)).horizontalAdvance(title) + kButtonPadding;
    auto* button = controls::Tools::CreateButton(width, kButtonHeight, title, kButtonFontSize,
                                                 controls::AppColors::TextWhite, true, &page);
    button->setObjectName(objectName);
    return button;
}

}  // namespace pellimor::editors
