/*
 * Turns the live command table into rows of two number fields each and carries accepted steps back
 * into that table. A draw filters the records, opens a section at each header and builds a row for
 * each other record left. A field's number model does the checking, and both of its signals lead
 * to one method that picks the column for the step. The map from LrParam to fields points to
 * widgets of the last draw only and is emptied with them.
 */
#include "editors/DravikKeyValuePanel.h"

#include <QHBoxLayout>
#include <QLocale>

#include "controls/AppColors.h"
#include "controls/FlippedScrollView.h"
#include "controls/QKTextView.h"
#include "controls/Tools.h"
#include "controls/UserNumber.h"
#include "engine/LrCommands.h"

namespace pellimor::editors {
namespace {

using controls::QKTextView;
using controls::UserNumber;
using engine::DravikKeyTypes;

constexpr int kCaptionFontSize = 14;
constexpr int kRangeFontSize = 11;
constexpr int kStepFontSize = 12;

// The steps as the user writes numbers.
QString Written(const engine::Decimal& number) {
    return number.ToString(QLocale::system());
}

// The records shown: those that take steps, each under its header. A header none of whose records takes
// steps would head an empty section, so it is left out as well.
std::vector<const engine::TrovelKey*> RecordsShown(const std::vector<engine::TrovelKey>& table) {
    // The result points into the given table, so it holds only until that table changes.
    std::vector<const engine::TrovelKey*> shown;
    const engine::TrovelKey* pendingHeader = nullptr;
    for (const engine::TrovelKey& record : table) {
        if (IsHeader(record)) {
            pendingHeader = &record;
        } else if (TakesSteps(record)) {
            // A header waits until a record with steps follows, and a later header replaces it.
            // With header A, an action key, header B and two parameters, the result is B and the
            // two parameters.
            if (pendingHeader) shown.push_back(pendingHeader);
            pendingHeader = nullptr;
            shown.push_back(&record);
        }
    }
    return shown;
}

}  // namespace

// A key type counts as taking steps unless it is excluded here, so a new type would get a row by
// default.
bool TakesSteps(const engine::TrovelKey& record) {
    return !IsHeader(record) && record.KeyType != DravikKeyTypes::ActionKey &&
           record.KeyType != DravikKeyTypes::MenuKey;
}

DravikKeyValuePanel::DravikKeyValuePanel(EditorServices services, controls::FlippedScrollView& list)
    : services_(services), sections_(list) {}

void DravikKeyValuePanel::DrawAllPanels() {
    // The pointers to the old fields go before their rows do, so that StepField cannot hand out a
    // field of an earlier draw.
    fields_.clear();
    sections_.Clear();
    for (const engine::TrovelKey* record : RecordsShown(services_.commands.TrovelKeys())) {
        if (IsHeader(*record)) {
            sections_.AddSection(record->Caption);
        } else if (sections_.Count() > 0) {
            // A record ahead of the first header gets no row: AddRow would delete the widget, and
            // fields_ would keep pointers into it.
            sections_.AddRow(MakeValuePanel(*record));
        }
    }
}

QWidget* DravikKeyValuePanel::MakeValuePanel(const engine::TrovelKey& record) {
    auto* row = new QWidget;
    row->setObjectName(record.LrParam);
    QHBoxLayout* layout = RowLayout(*row);

    QKTextView* step = MakeStepField(record, Step::Normal, row);
    QKTextView* shiftStep = MakeStepField(record, Step::Shift, row);
    layout->addWidget(step);
    layout->addWidget(shiftStep);
    // Normal first, Shift second, as StepField reads them. A second record with the same LrParam
    // would replace this entry.
    fields_[record.LrParam] = {step, shiftStep};

    auto* caption = controls::Tools::CreateLabel(kCaptionWidth, SectionList::kRowHeight, Qt::AlignLeft,
                                                 kCaptionFontSize, false, row);
    caption->setObjectName(QStringLiteral("caption"));
    caption->setText(record.Caption);
    layout->addWidget(caption);

    auto* range = controls::Tools::CreateLabel(kRangeWidth, SectionList::kRowHeight, Qt::AlignHCenter,
                                               kRangeFontSize, false, row);
    range->setObjectName(QStringLiteral("range"));
    QPalette palette = range->palette();
    palette.setColor(QPalette::WindowText, controls::AppColors::Gray150);
    range->setPalette(palette);
    range->setText(Written(record.NumberInfo.Min) + RangeSeparator + Written(record.NumberInfo.Max));
    layout->addWidget(range);
    return row;
}

QKTextView* DravikKeyValuePanel::MakeStepField(const engine::TrovelKey& record, Step step, QWidget* row) {
    const bool shift = step == Step::Shift;
    auto* view = new QKTextView(kStepFieldWidth, SectionList::kRowHeight, false, services_.fields, row);
    view->setObjectName(shift ? QStringLiteral("shiftStepField") : QStringLiteral("stepField"));
    view->setFont(controls::Tools::Font(kStepFontSize, true));
    view->Identifier = record.LrParam;
    view->SetValueType(controls::ValueType::NumberEntry);
    auto* model = new UserNumber(record.NumberInfo,
                                 shift ? record.DefaultDeltaChangeShift : record.DefaultDeltaChange, view);
    view->SetNumberInfo(model);
    // Set before the signals are connected, so that filling the field writes nothing to the table.
    view->SetValue(Written(shift ? record.DeltaChangeShift : record.DeltaChange));

    // A copy, because the handlers run after this call, when the table's record may have been
    // replaced.
    const QString lrParam = record.LrParam;
    // What is stored is the number that the model accepted, in the binding's format, never the text as
    // it was typed: that may be empty or unfinished.
    connect(model, &UserNumber::NumberValidated, this,
            [this, lrParam, step](UserNumber*, const QString& accepted) { Store(lrParam, step, accepted); });
    // The field has put back the default step as its accepted number.
    connect(view, &QKTextView::OnClear, this,
            [this, lrParam, step, model] { Store(lrParam, step, model->OriginalValue()); });
    return view;
}

void DravikKeyValuePanel::Store(const QString& lrParam, Step step, const QString& accepted) {
    const QString& column =
        step == Step::Shift ? engine::LrCommands::ShiftStepColumn : engine::LrCommands::StepColumn;
    services_.commands.UpdateField(lrParam, column, accepted);
}

QKTextView* DravikKeyValuePanel::StepField(const QString& lrParam, Step step) const {
    const auto row = fields_.find(lrParam);
    if (row == fields_.end()) return nullptr;
    return step == Step::Shift ? row->second.second : row->second.first;
}

}  // namespace pellimor::editors
