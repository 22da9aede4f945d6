#pragma once
// The collapsible sections that the key-binding and step-values pages list their rows in: one group per
// section, a header row with a toggle and a title that both open and close it, and the section's rows
// below. A page adds sections and rows in table order; every section starts open.

#include <QHBoxLayout>
#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <vector>

#include "editors/Marks.h"
#include "engine/TrovelKey.h"

namespace pellimor::controls {
class FlippedScrollView;
}

namespace pellimor::editors {

// A row of a page: its views side by side, starting where the column headings start.
constexpr int kRowInset = 25;
constexpr int kColumnSpacing = 10;
QHBoxLayout* RowLayout(QWidget& row);

// The headings above a page's list, one per column, each as wide as the views below it.
struct Heading {
    QString text;
    int width;
    Qt::Alignment alignment = Qt::AlignHCenter;
};
QWidget* HeadingsRow(const std::vector<Heading>& headings, QWidget* parent);

// A record whose parameter begins with the decrease word is no binding but the title of the records after it.
bool IsHeader(const engine::TrovelKey& record);

class SectionList final : public QObject {
    Q_OBJECT
  public:
    static constexpr int kRowHeight = 29;
    static constexpr int kHeaderHeight = kRowHeight + 10;

    explicit SectionList(controls::FlippedScrollView& list);

    // Removes every section and row, so that the page can build them again.
    void Clear();
    // Opens a new section under a header titled caption; the rows added next belong to it.
    void AddSection(const QString& caption);
    // Adds a row to the newest section, which owns it from then on. A row before the first section has no
    // place on the page and is deleted.
    void AddRow(QWidget* row);

    void ExpandAll();
    void CollapseAll();
    // Opens a closed section and closes an open one.
    void Toggle(std::size_t section);

    std::size_t Count() const { return sections_.size(); }
    bool IsExpanded(std::size_t section) const;
    QPushButton& ToggleButton(std::size_t section) const { return *sections_.at(section).toggle; }
    QLabel& HeaderLabel(std::size_t section) const { return *sections_.at(section).title; }
    QWidget& Content(std::size_t section) const { return *sections_.at(section).content; }

  protected:
    // A click on a header's title toggles its section, as its button does.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Section {
        QWidget* group;
        QPushButton* toggle;
        QLabel* title;
        QWidget* content;
    };
    void Show(std::size_t section, bool expanded);
    void SetAll(bool expanded);

    controls::FlippedScrollView& list_;
    std::vector<Section> sections_;
};

}  // namespace pellimor::editors
