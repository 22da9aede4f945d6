#pragma once
// The step-values page behind the key-binding page: the two steps of every binding that takes steps, in the
// same collapsible sections, with buttons that open or close them all and lead back to the key bindings.
// Each time the page is shown it builds its rows anew from the live table.

#include <QPushButton>
#include <QWidget>

#include "editors/DravikKeyValuePanel.h"
#include "editors/EditorServices.h"
#include "editors/PageFrame.h"

namespace pellimor::editors {

class DravikKeysValuesUI final : public QWidget {
    Q_OBJECT
  public:
    explicit DravikKeysValuesUI(EditorServices services, QWidget* parent = nullptr);

    DravikKeyValuePanel& Panel() { return panel_; }
    controls::FlippedScrollView& List() const { return *frame_.list; }

  signals:
    void EditDravikKeysClicked();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    PageFrame frame_;
    DravikKeyValuePanel panel_;
    QPushButton* btnBackToDravikKeys_;
    QPushButton* btnCollapseAllSections_;
    QPushButton* btnExpandAllSections_;
};

}  // namespace pellimor::editors
