#pragma once
// A column of rows that the user puts in a new order with the mouse: a press on a row picks it up, moving
// the pointer over another row moves it to that row's place, and letting go puts it down and tells the
// owner, who stores the order. The last view is fixed: it is never picked up and never gives up its place.
// A row takes part wherever it leaves the mouse to the stack; a button inside it keeps its own clicks.

#include <QColor>
#include <QList>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

namespace pellimor::controls {

class DragStackView : public QWidget {
    Q_OBJECT
  public:
    enum class RowLook { PutDown, PickedUp };
    static inline const QColor PutDownColour{90, 90, 90, 100};
    static inline const QColor PickedUpColour{210, 190, 50, 80};

    // The stack takes fixedLast over and keeps it below every row.
    explicit DragStackView(QWidget* fixedLast, QWidget* parent = nullptr);

    // Off, the mouse passes to the stack's parent and no row moves.
    bool DragEnabled = true;

    // The rows from top to bottom, without the fixed last view.
    QList<QWidget*> Rows() const;
    // Adds a row at the bottom, just above the fixed last view; the stack owns it from then on.
    void InsertRow(QWidget* row);
    QWidget& FixedLastView() const { return *fixedLast_; }
    // The column's spacing and margins.
    QVBoxLayout& Column() const { return *column_; }

    QWidget* DraggedRow() const { return dragged_; }
    // The background by which a row shows whether it is picked up.
    static void ShowLook(QWidget& row, RowLook look);

  signals:
    // A row was put down, moved or not.
    void OrderChanged();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    // The row's place among the rows; -1 for the fixed last view and anything else.
    int IndexOf(const QWidget* row) const;
    QWidget* RowAt(QPoint position) const;
    bool Drag(QPoint position);
    void PutDown();

    QVBoxLayout* column_;
    QWidget* fixedLast_;
    QPointer<QWidget> dragged_;  // a row may be deleted by its own button while it is picked up
};

}  // namespace pellimor::controls
