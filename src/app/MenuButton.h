#pragma once
// One button of the main window's sidebar: an icon, a bold title and a thin strip at its left edge. It shows
// a hover look and a pressed look, an active look for the page on show, and reports a click.

#include <QColor>
#include <QLabel>
#include <QString>
#include <QWidget>

#include "controls/Tools.h"

namespace pellimor::app {

class MenuButton final : public QWidget {
    Q_OBJECT
  public:
    static constexpr int indicatorWidth = 6;
    static constexpr int fontSize = 14;
    static constexpr int iconSize = 25;
    static constexpr int iconCentreX = 35;
    static constexpr int titleX = 55;

    MenuButton(const QString& title, const QString& iconResource, int width, int height,
               QWidget* parent = nullptr);

    bool Active() const { return active_; }
    void SetActive(bool active);
    QString Value() const { return titleLabel_->text(); }

    // What each part shows now.
    QColor Background() const { return palette().color(QPalette::Window); }
    QColor TitleColour() const { return titleLabel_->palette().color(QPalette::WindowText); }
    QColor IndicatorColour() const { return indicator_->palette().color(QPalette::Window); }

  signals:
    // After the mouse went up on the button.
    void Clicked(pellimor::app::MenuButton* sender);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void SetBackground(const QColor& colour);
    void SetTitleColour(const QColor& colour);
    void SetIndicatorColour(const QColor& colour);
    void ShowNormalLook();

    QWidget* indicator_;
    QLabel* titleLabel_;
    controls::IconView* icon_;
    bool active_ = false;
};

}  // namespace pellimor::app
