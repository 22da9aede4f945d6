#pragma once
// Ready-made pieces that the windows build their panels from: fonts, labels, buttons and icons, each set
// up the way the panels expect, so that every window looks alike.

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QString>
#include <QWidget>

namespace pellimor::controls {

// Draws one of the program's SVG icons in one colour, at the screen's pixel density.
class IconView final : public QWidget {
    Q_OBJECT
  public:
    IconView(QString resource, QSize size, const QColor& colour, QWidget* parent = nullptr);
    void SetColour(const QColor& colour);
    const QColor& Colour() const { return colour_; }
    const QString& Resource() const { return resource_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString resource_;
    QColor colour_;
};

namespace Tools {

// The system font at a size in points, bold or regular. A point is a logical pixel, as on a Mac, so that
// a size means the same on every screen and the fixed row heights fit their text.
QFont Font(int size, bool bold);

// A label of a fixed size, its single line of text centred from top to bottom, light on a clear background;
// its text starts empty.
QLabel* CreateLabel(int width, int height, Qt::Alignment alignment, int fontSize, bool bold,
                    QWidget* parent = nullptr);

// A push button of a fixed size with its title in the regular system font and tint colour; flat when it has
// no border.
QPushButton* CreateButton(int width, int height, const QString& title, int fontSize, const QColor& tint,
                          bool bordered, QWidget* parent = nullptr);

IconView* CreateIcon(int width, int height, const QString& resource, const QColor& colour,
                     QWidget* parent = nullptr);

// Shows a view just added to a visible list at once, so that the list's height counts it before the event
// loop runs; one hidden on purpose stays hidden.
void ShowUnlessHidden(QWidget& view);

// A scroll bar dark like the panels where the platform draws it in the palette's colours.
void DarkenScrollBar(QScrollBar& bar);

}  // namespace Tools
}  // namespace pellimor::controls
