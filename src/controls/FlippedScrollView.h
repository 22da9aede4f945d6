#pragma once
// The scrolling list of the editor pages: panels one below the other, starting at the top, each as wide as
// the visible area. It places itself inside its parent by fixed insets and sizes its document to the list,
// and scrolls to whichever of its panels' controls takes the focus.

#include <QPoint>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace pellimor::controls {

class FlippedScrollView : public QScrollArea {
    Q_OBJECT
  public:
    // leadingTop: the distances of the left and top edges from the parent's; trailingBottom: of the right
    // and bottom edges inside the parent's.
    FlippedScrollView(QPoint leadingTop, QPoint trailingBottom, QWidget* parent = nullptr);

    // Appends a panel at the bottom of the list; the list owns it from then on.
    void AddItem(QWidget* view);
    // Sizes the document to the list; called after panels are shown, hidden, expanded or collapsed.
    void UpdateContentSize();
    // Removes and deletes every panel.
    void RemoveAllItems();

    QWidget& DocumentView() const { return *document_; }
    QVBoxLayout& ItemStack() const { return *stack_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void PlaceInParent();
    void FitDocument();

    QPoint leadingTop_;
    QPoint trailingBottom_;
    QWidget* document_;
    QVBoxLayout* stack_;
};

}  // namespace pellimor::controls
