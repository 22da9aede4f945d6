#pragma once
// The frame that the key-binding and step-values pages share: the column headings above the list, the
// list itself, and a bar of buttons below it.

#include <QHBoxLayout>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <vector>

#include "editors/SectionList.h"

namespace pellimor::controls {
class FlippedScrollView;
}

namespace pellimor::editors {

struct PageFrame {
    controls::FlippedScrollView* list;
    QHBoxLayout* buttonBar;  // the buttons, left to right; a stretch separates the two ends
};

// Lays the page out: headings at the top, the list between them and the buttons.
PageFrame BuildPageFrame(QWidget& page, const std::vector<Heading>& headings);

// Puts the stops, in their order, right after the last control inside the container that Tab reaches, so
// that Tab goes through a page from top to bottom even though the container's rows are built anew after
// the controls below it.
void PlaceAfterInTabOrder(const QWidget& container, const std::vector<QWidget*>& stops);

// A button of the bar, named so that the page's outlets can be found by name.
QPushButton* BarButton(const QString& objectName, const QString& title, QWidget& page);

}  // namespace pellimor::editors
