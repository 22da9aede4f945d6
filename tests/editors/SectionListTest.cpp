#include <gmock/gmock.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include "controls/FlippedScrollView.h"
#include "editors/SectionList.h"

namespace pellimor::editors {
namespace {

class Sections : public ::testing::Test {
  protected:
    Sections() {
        page.resize(600, 400);
        page.show();
    }
    QWidget page;
    controls::FlippedScrollView* list = new controls::FlippedScrollView({10, 37}, {10, 52}, &page);
    SectionList sections{*list};
};

TEST_F(Sections, ARowBeforeTheFirstSectionHasNoPlace) {
    QPointer<QWidget> early = new QLabel(QStringLiteral("early"));
    sections.AddRow(early);
    EXPECT_TRUE(early.isNull());
    EXPECT_EQ(sections.Count(), 0u);
}

TEST_F(Sections, AnEmptySectionStillOpensAndCloses) {
    sections.AddSection(QStringLiteral("First"));
    sections.AddSection(QStringLiteral("Second"));
    sections.AddRow(new QLabel(QStringLiteral("row")));
    ASSERT_EQ(sections.Count(), 2u);
    QTest::mouseClick(&sections.ToggleButton(0), Qt::LeftButton);
    EXPECT_FALSE(sections.IsExpanded(0));
    EXPECT_EQ(sections.ToggleButton(0).text(), IncreaseMark);
    EXPECT_TRUE(sections.IsExpanded(1));
    QTest::mouseClick(&sections.HeaderLabel(0), Qt::LeftButton);
    EXPECT_TRUE(sections.IsExpanded(0));
    EXPECT_EQ(sections.ToggleButton(0).text(), DecreaseMark);
}

TEST_F(Sections, ClosingSectionsShrinksTheListToTheirHeaders) {
    for (const char* title : {"One", "Two", "Three"}) {
        sections.AddSection(QString::fromLatin1(title));
        for (int row = 0; row < 5; ++row)
            sections.AddRow(new QLabel(QStringLiteral("row")));
    }
    QApplication::processEvents();
    const int open = list->DocumentView().height();
    sections.CollapseAll();
    QApplication::processEvents();
    const int closed = list->DocumentView().height();
    EXPECT_LT(closed, open - 3 * 5 * SectionList::kRowHeight);
    EXPECT_GE(closed, 3 * SectionList::kHeaderHeight);
    sections.ExpandAll();
    QApplication::processEvents();
    EXPECT_EQ(list->DocumentView().height(), open);
}

}  // namespace
}  // namespace pellimor::editors
