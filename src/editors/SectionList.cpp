/*
 * Builds the collapsible sections of a page: each is a group with a header above a content column,
 * and closing it hides the content. Sections are filled in sequence, since a row goes into the
 * last one added. A click on a toggle or title and the calls for all sections meet in one method
 * that sets content and mark, after which the list measures itself again.
 */
#include "editors/SectionList.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "controls/AppColors.h"
#include "controls/FlippedScrollView.h"
#include "controls/Tools.h"
#include "engine/DefinitionLines.h"

namespace pellimor::editors {
namespace {

constexpr int kSpacing = 5;
constexpr int kGroupBottomInset = 10;
constexpr int kToggleFontSize = 19;
constexpr int kTitleFontSize = 16;
constexpr qreal kHeaderCornerRadius = 5;

// The header's band: a rounded rectangle of its own colour on the section's background.
class HeaderRow final : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(controls::AppColors::Gray40);
        painter.drawRoundedRect(QRectF(rect()), kHeaderCornerRadius, kHeaderCornerRadius);
    }
};

void Fill(QWidget& widget, const QColor& colour) {
    // A plain child widget does not paint its palette's background unless told to.
    widget.setAutoFillBackground(true);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
}

QVBoxLayout* Column(QWidget& widget, int bottomInset) {
    auto* column = new QVBoxLayout(&widget);
    column->setContentsMargins(0, 0, 0, bottomInset);
    column->setSpacing(kSpacing);
    column->setAlignment(Qt::AlignTop);
    return column;
}

}  // namespace

// Headings and rows both take their insets and gaps from here, which keeps them in line. On the
// step-values page the third column starts at kRowInset + 120 + 120 + two gaps of kColumnSpacing.
QHBoxLayout* RowLayout(QWidget& row) {
    auto* layout = new QHBoxLayout(&row);
    layout->setContentsMargins(kRowInset, 0, kRowInset, 0);
    layout->setSpacing(kColumnSpacing);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return layout;
}

QWidget* HeadingsRow(const std::vector<Heading>& headings, QWidget* parent) {
    constexpr int kHeadingHeight = 20;
    constexpr int kHeadingFontSize = 12;
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("headings"));
    RowLayout(*row);
    for (const Heading& heading : headings) {
        auto* label = controls::Tools::CreateLabel(heading.width, kHeadingHeight, heading.alignment,
                                                   kHeadingFontSize, true, row);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, controls::AppColors::Gray150);
        label->setPalette(palette);
        label->setText(heading.text);
        row->layout()->addWidget(label);
    }
    return row;
}

// Headers and bindings share one table, and the marker at the start of LrParam alone tells them
// apart.
bool IsHeader(const engine::TrovelKey& record) {
    return record.LrParam.startsWith(engine::definitions::SectionMarker);
}

SectionList::SectionList(controls::FlippedScrollView& list) : list_(list) {}

void SectionList::Clear() {
    sections_.clear();
    list_.RemoveAllItems();
}

void SectionList::AddSection(const QString& caption) {
    auto* group = new QWidget;
    group->setObjectName(QStringLiteral("sectionGroup"));
    Fill(*group, controls::AppColors::Gray50);
    // The bottom inset belongs to the group, not to the content, so it stays when the section is
    // closed.
    Column(*group, kGroupBottomInset);

    auto* header = new HeaderRow(group);
    header->setObjectName(QStringLiteral("headerRow"));
    header->setFixedHeight(kHeaderHeight);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(0);
    auto* toggle = controls::Tools::CreateButton(kHeaderHeight, kHeaderHeight, DecreaseMark, kToggleFontSize,
                                                 controls::AppColors::TextWhite, false, header);
    toggle->setObjectName(QStringLiteral("sectionToggle"));
    toggle->setCursor(Qt::PointingHandCursor);
    // No stop for Tab, which goes from field to field; the page's buttons open and close every section.
    toggle->setFocusPolicy(Qt::NoFocus);
    headerLayout->addWidget(toggle);
    auto* title = controls::Tools::CreateLabel(0, kHeaderHeight, Qt::AlignLeft, kTitleFontSize, true, header);
    title->setObjectName(QStringLiteral("headerLabel"));
    // The label is made 0 wide; lifting its limits lets the stretch below give it all of the
    // header beside the toggle.
    title->setMinimumWidth(0);
    title->setMaximumWidth(QWIDGETSIZE_MAX);
    QPalette titlePalette = title->palette();
    titlePalette.setColor(QPalette::WindowText, controls::AppColors::AccentYellow);
    title->setPalette(titlePalette);
    title->setText(caption);
    title->setCursor(Qt::PointingHandCursor);
    // A label has no clicked signal; eventFilter stands in for it.
    title->installEventFilter(this);
    headerLayout->addWidget(title, 1);
    group->layout()->addWidget(header);

    auto* content = new QWidget(group);
    content->setObjectName(QStringLiteral("sectionContent"));
    Column(*content, 0);
    group->layout()->addWidget(content);

    // The handler keeps an index, which stays right because sections are only added at the end or
    // cleared all at once; a reference could go stale when sections_ grows.
    const std::size_t index = sections_.size();
    connect(toggle, &QPushButton::clicked, this, [this, index] { Toggle(index); });
    sections_.push_back({group, toggle, title, content});
    list_.AddItem(group);
}

// Takes the row over in either case: without a section the row is deleted, and the caller must not
// use it afterwards.
void SectionList::AddRow(QWidget* row) {
    if (sections_.empty()) {
        delete row;
        return;
    }
    row->setFixedHeight(kRowHeight);
    sections_.back().content->layout()->addWidget(row);
    controls::Tools::ShowUnlessHidden(*row);
}

bool SectionList::IsExpanded(std::size_t section) const {
    // isHidden speaks of the content alone; isVisible would also be false for an open section
    // while the page is off show.
    return !sections_.at(section).content->isHidden();
}

// Leaves the list's size as it was: callers follow with UpdateContentSize, once for however many
// sections they changed.
void SectionList::Show(std::size_t section, bool expanded) {
    const Section& shown = sections_.at(section);
    shown.content->setHidden(!expanded);
    shown.toggle->setText(expanded ? DecreaseMark : IncreaseMark);
    // The section's new height at once, for the list to be measured before the event loop runs again.
    shown.group->layout()->activate();
}

void SectionList::Toggle(std::size_t section) {
    Show(section, !IsExpanded(section));
    list_.UpdateContentSize();
}

void SectionList::SetAll(bool expanded) {
    for (std::size_t section = 0; section < sections_.size(); ++section)
        Show(section, expanded);
    list_.UpdateContentSize();
}

void SectionList::ExpandAll() {
    SetAll(true);
}

void SectionList::CollapseAll() {
    SetAll(false);
}

// Returning true ends the event here; whatever is not a left release on a title goes on to its
// widget.
bool SectionList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease) return false;
    const auto* release = static_cast<QMouseEvent*>(event);
    if (release->button() != Qt::LeftButton) return false;
    for (std::size_t section = 0; section < sections_.size(); ++section) {
        if (sections_[section].title == watched) {
            Toggle(section);
            return true;
        }
    }
    return false;
}

}  // namespace pellimor::editors
