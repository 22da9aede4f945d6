#include "controls/FlippedScrollView.h"

#include <QApplication>
#include <QEvent>
#include <QScrollBar>

#include "controls/AppColors.h"
#include "controls/Tools.h"

namespace pellimor::controls {
namespace {

constexpr int kPanelSpacing = 5;

void PaintPageGray(QWidget& widget) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, AppColors::PageGray);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

}  // namespace

FlippedScrollView::FlippedScrollView(QPoint leadingTop, QPoint trailingBottom, QWidget* parent)
    : QScrollArea(parent),
      leadingTop_(leadingTop),
      trailingBottom_(trailingBottom),
      document_(new QWidget),
      stack_(new QVBoxLayout(document_)) {
    setFrameShape(QFrame::NoFrame);
    // The list is no stop of its own: Tab goes from one of its rows' controls to the next, and the list
    // scrolls to show each as it takes the focus.
    setFocusPolicy(Qt::NoFocus);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && document_->isAncestorOf(now)) ensureWidgetVisible(now, 0, kPanelSpacing);
    });
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Tools::DarkenScrollBar(*verticalScrollBar());
    stack_->setContentsMargins(0, 0, 0, 0);
    stack_->setSpacing(kPanelSpacing);
    stack_->setAlignment(Qt::AlignTop);
    PaintPageGray(*document_);
    PaintPageGray(*viewport());
    // The list sizes the document itself: as wide as the visible area, as high as its panels.
    setWidgetResizable(false);
    setWidget(document_);
    document_->installEventFilter(this);
    viewport()->installEventFilter(this);
    installEventFilter(this);
    PlaceInParent();
    UpdateContentSize();
}

void FlippedScrollView::AddItem(QWidget* view) {
    // Spans the visible width even when its own content is narrower.
    view->setMaximumWidth(QWIDGETSIZE_MAX);
    stack_->addWidget(view);
    Tools::ShowUnlessHidden(*view);
    UpdateContentSize();
}

void FlippedScrollView::UpdateContentSize() {
    stack_->invalidate();
    FitDocument();
}

// Without invalidating the stack: that asks for another layout request, whose answer would ask again.
void FlippedScrollView::FitDocument() {
    const int width = viewport()->width();
    const int height =
        stack_->hasHeightForWidth() ? stack_->heightForWidth(width) : stack_->sizeHint().height();
    document_->resize(width, height);
}

void FlippedScrollView::RemoveAllItems() {
    while (QLayoutItem* item = stack_->takeAt(0)) {
        if (QWidget* view = item->widget()) {
            // Later, for a panel's own button may be what asked for the new list.
            view->hide();
            view->setParent(nullptr);
            view->deleteLater();
        }
        delete item;
    }
    UpdateContentSize();
}

bool FlippedScrollView::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == this && type == QEvent::ParentChange) {
        PlaceInParent();
    } else if (watched == parentWidget() && type == QEvent::Resize) {
        PlaceInParent();
    } else if ((watched == viewport() && type == QEvent::Resize) ||
               (watched == document_ && type == QEvent::LayoutRequest)) {
        FitDocument();
    }
    return QScrollArea::eventFilter(watched, event);
}

void FlippedScrollView::PlaceInParent() {
    QWidget* parent = parentWidget();
    if (!parent) return;
    parent->installEventFilter(this);
    setGeometry(leadingTop_.x(), leadingTop_.y(), parent->width() - leadingTop_.x() - trailingBottom_.x(),
                parent->height() - leadingTop_.y() - trailingBottom_.y());
}

}  // namespace pellimor::controls
