#pragma once
// The rows of the step-values page and what its number fields do: each adjustable binding's two steps, the
// one a held key takes and the one it takes with Shift, each kept within the binding's range. An accepted
// number is written at once to the live table and its file, so that the next step uses it.

#include <QObject>
#include <QString>
#include <QWidget>

#include <map>

#include "editors/EditorServices.h"
#include "editors/SectionList.h"
#include "engine/TrovelKey.h"

namespace pellimor::controls {
class FlippedScrollView;
class QKTextView;
}  // namespace pellimor::controls

namespace pellimor::editors {

class DravikKeyValuePanel final : public QObject {
    Q_OBJECT
  public:
    static constexpr int kStepFieldWidth = 120;
    static constexpr int kCaptionWidth = 230;  // the longest caption needs more than 180
    static constexpr int kRangeWidth = 100;
    // Between the lowest and the highest step of the range column.
    static inline const QString RangeSeparator = QStringLiteral(" – ");

    enum class Step { Normal, Shift };

    DravikKeyValuePanel(EditorServices services, controls::FlippedScrollView& list);

    // Builds the sections and rows of every binding that takes steps, from the live table, all open.
    void DrawAllPanels();
    void ExpandAllSections() { sections_.ExpandAll(); }
    void CollapseAllSections() { sections_.CollapseAll(); }

    SectionList& Sections() { return sections_; }
    // The field of a binding's row; none for a binding without steps.
    controls::QKTextView* StepField(const QString& lrParam, Step step) const;

  private:
    QWidget* MakeValuePanel(const engine::TrovelKey& record);
    controls::QKTextView* MakeStepField(const engine::TrovelKey& record, Step step, QWidget* row);
    void Store(const QString& lrParam, Step step, const QString& accepted);

    EditorServices services_;
    SectionList sections_;
    std::map<QString, std::pair<controls::QKTextView*, controls::QKTextView*>> fields_;
};

// Whether a binding takes steps: the parameters and the colour keys do, the menu and action keys do not.
bool TakesSteps(const engine::TrovelKey& record);

}  // namespace pellimor::editors
