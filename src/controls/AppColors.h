#pragma once
// The palette that the program's windows share. Qt has one colour type for widgets and drawing alike, so
// each colour stands here once and serves both.

#include <QColor>

namespace pellimor::controls::AppColors {

inline const QColor Gray100{100, 100, 100, 250};
inline const QColor Gray150{150, 150, 150, 250};
inline const QColor Gray40{40, 40, 40, 250};
inline const QColor AccentYellow{206, 195, 97, 220};
inline const QColor Gray50{50, 50, 50, 250};
inline const QColor TextWhite{245, 245, 245, 200};
inline const QColor Clear{Qt::transparent};
inline const QColor Gray30{30, 30, 30, 250};
inline const QColor RedTint = QColor::fromRgbF(0.25f, 0.0f, 0.0f, 0.2f);
inline const QColor GreenTint = QColor::fromRgbF(0.0f, 0.25f, 0.0f, 0.2f);
inline const QColor YellowTint = QColor::fromRgbF(0.31f, 0.31f, 0.0f, 0.2f);

// The background of the main window's pages.
inline const QColor PageGray{60, 60, 60};

}  // namespace pellimor::controls::AppColors
