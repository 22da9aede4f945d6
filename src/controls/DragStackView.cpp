#include "controls/DragStackView.h"

#include <QMouseEvent>

namespace pellimor::controls {

DragStackView::DragStackView(QWidget* fixedLast, QWidget* parent)
    : QWidget(parent), column_(new QVBoxLayout(this)), fixedLast_(fixedLast) {
    column_->setSizeConstraint(QLayout::SetMinAndMaxSize);
    column_->addWidget(fixedLast_);
}

QList<QWidget*> DragStackView::Rows() const {
    QList<QWidget*> rows;
    for (int i = 0; i < column_->count(); ++i) {
        QWidget* view = column_->itemAt(i)->widget();
        if (view && view != fixedLast_) rows.push_back(view);
    }
    return rows;
}

void DragStackView::InsertRow(QWidget* row) {
    column_->insertWidget(column_->indexOf(fixedLast_), row);
}

int DragStackView::IndexOf(const QWidget* row) const {
    if (!row || row == fixedLast_) return -1;
    return static_cast<int>(Rows().indexOf(row));
}

QWidget* DragStackView::RowAt(QPoint position) const {
    for (int i = 0; i < column_->count(); ++i) {
        QWidget* view = column_->itemAt(i)->widget();
        if (view && view->isVisible() && view->geometry().contains(position)) return view;
    }
    return nullptr;
}

void DragStackView::ShowLook(QWidget& row, RowLook look) {
    QPalette palette = row.palette();
    palette.setColor(QPalette::Window, look == RowLook::PickedUp ? PickedUpColour : PutDownColour);
    row.setPalette(palette);
    row.setAutoFillBackground(true);
    if (look == RowLook::PickedUp) {
        row.setCursor(Qt::ClosedHandCursor);
    } else {
        row.unsetCursor();
    }
}

// The press picks the row up at once, before the pointer moves.
void DragStackView::mousePressEvent(QMouseEvent* event) {
    if (!DragEnabled || event->button() != Qt::LeftButton || !Drag(event->position().toPoint())) {
        return event->ignore();  // the window below may move instead
    }
    event->accept();
}

void DragStackView::mouseMoveEvent(QMouseEvent* event) {
    if (!DragEnabled || !dragged_) return event->ignore();
    Drag(event->position().toPoint());
}

void DragStackView::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragged_) return event->ignore();
    PutDown();
}

// Picks up the row under the pointer when none is picked up, and moves the picked-up row to the place of
// the row under the pointer. A row dragged down lands below the row it is over, one dragged up above it.
bool DragStackView::Drag(QPoint position) {
    QWidget* under = RowAt(position);
    if (!under) return false;
    if (!dragged_) {
        if (IndexOf(under) < 0) return false;
        dragged_ = under;
        ShowLook(*dragged_, RowLook::PickedUp);
    }
    if (under == dragged_) return true;
    const int place = IndexOf(under);
    if (place < 0) return true;
    column_->removeWidget(dragged_);
    column_->insertWidget(place, dragged_);
    column_->activate();  // the next move finds the rows where they now are
    return true;
}

void DragStackView::PutDown() {
    ShowLook(*dragged_, RowLook::PutDown);
    dragged_ = nullptr;
    emit OrderChanged();
}

}  // namespace pellimor::controls
