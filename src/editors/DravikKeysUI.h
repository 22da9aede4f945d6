#pragma once
// The key-binding page of the main window: every binding of the command table in collapsible sections,
// with buttons that open or close them all, restore the built-in keys and lead to the step values. Each
// time the page is shown it reads the table from its file again and builds its rows anew.

#include <QPushButton>
#include <QWidget>

#include "editors/DravikKeyPanel.h"
#include "editors/EditorServices.h"
#include "editors/PageFrame.h"

namespace pellimor::editors {

class DravikKeysUI final : public QWidget {
    Q_OBJECT
  public:
    explicit DravikKeysUI(EditorServices services, QWidget* parent = nullptr);

    DravikKeyPanel& Panel() { return panel_; }
    controls::FlippedScrollView& List() const { return *frame_.list; }

  signals:
    void EditChangeValuesActivated();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void CreateTrovelKeyPanel();

    EditorServices services_;
    PageFrame frame_;
    DravikKeyPanel panel_;
    QPushButton* btnCollapseAllSections_;
    QPushButton* btnEditChangeValues_;
    QPushButton* btnExpandAllSections_;
    QPushButton* btnLoadDefaultKeys_;
};

}  // namespace pellimor::editors
