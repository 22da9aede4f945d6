#pragma once
// A page of the main window that has not been built yet: it says what will be there. Each is replaced by
// its real page as that page is finished.

#include <QString>
#include <QWidget>

namespace pellimor::app {

class PlaceholderPage final : public QWidget {
    Q_OBJECT
  public:
    // With a link text, the page offers one button that leads to its neighbouring page.
    PlaceholderPage(const QString& heading, const QString& description, const QString& linkText = {},
                    QWidget* parent = nullptr);

  signals:
    void LinkClicked();
};

}  // namespace pellimor::app
