#pragma once
// The program's one look, the same on every platform: dark windows, menus and drop-downs, and check boxes
// and radio buttons whose mark stands out clearly against its box, drawn alike in every window.

#include <QColor>
#include <QPalette>
#include <QProxyStyle>

namespace pellimor::controls {

// The colours of the windows, for every widget that does not choose its own.
QPalette DarkPalette();

// How a check box or a radio button is drawn: the box, and when it is on, its fill and mark.
namespace indicator {
inline const QColor Box{32, 32, 32};
inline const QColor Edge{150, 150, 150};
inline const QColor EdgeUnderPointer{200, 200, 200};
inline const QColor On{206, 195, 97};  // the accent, opaque
inline const QColor OnPressed{180, 170, 84};
inline const QColor OnDisabled{130, 130, 130};
inline const QColor EdgeDisabled{95, 95, 95};
inline const QColor Mark{30, 30, 30};
}  // namespace indicator

// The platform-neutral style with the program's own check boxes and radio buttons.
class LookStyle final : public QProxyStyle {
  public:
    LookStyle();
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
};

// Gives the whole application its look: constructed before the first window, so that every window, menu and
// alert opens in it.
class Look {
  public:
    Look();
    Look(const Look&) = delete;
    Look& operator=(const Look&) = delete;
};

}  // namespace pellimor::controls
