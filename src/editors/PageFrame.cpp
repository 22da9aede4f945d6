#include "editors/PageFrame.h"

#include <QFontMetrics>
#include <QVBoxLayout>

#include "controls/AppColors.h"
#include "controls/FlippedScrollView.h"
#include "controls/Tools.h"

namespace pellimor::editors {
namespace {

constexpr int kListSideInset = 10;
constexpr int kListTop = 37;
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

QPushButton* BarButton(const QString& objectName, const QString& title, QWidget& page) {
    const int width =
        QFontMetrics(controls::Tools::Font(kButtonFontSize, false)).horizontalAdvance(title) + kButtonPadding;
    auto* button = controls::Tools::CreateButton(width, kButtonHeight, title, kButtonFontSize,
                                                 controls::AppColors::TextWhite, true, &page);
    button->setObjectName(objectName);
    return button;
}

}  // namespace pellimor::editors
