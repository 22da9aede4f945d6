#include <gmock/gmock.h>

#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

#include <vector>

#include "controls/FlippedScrollView.h"

namespace pellimor::controls::testing {
namespace {

// A 500 by 400 page with the list inset as the editor pages inset it.
class List : public ::testing::Test {
  protected:
    List() {
        page.resize(500, 400);
        page.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&page));
    }

    QLabel* AddPanel(int height) {
        auto* panel = new QLabel(QStringLiteral("Exposure"));
        panel->setFixedHeight(height);
        list->AddItem(panel);
        return panel;
    }
    int DocumentHeight() const { return list->DocumentView().height(); }

    QWidget page;
    FlippedScrollView* list = new FlippedScrollView(QPoint(10, 60), QPoint(10, 20), &page);
};

// Counts the layout requests that reach a widget.
struct LayoutRequests : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest) ++count;
        return false;
    }
};

TEST_F(List, AShownListComesToRestOnceItsDocumentIsSized) {
    for (int i = 0; i < 20; ++i)
        AddPanel(30);
    QTest::qWait(50);
    LayoutRequests requests;
    list->DocumentView().installEventFilter(&requests);
    QTest::qWait(100);
    EXPECT_EQ(requests.count, 0) << "the list lays itself out again and again";
    EXPECT_EQ(DocumentHeight(), 20 * 30 + 19 * 5);
}

TEST_F(List, SitsInsideItsParentByTheInsetsAndFollowsItsResizes) {
    EXPECT_EQ(list->geometry(), QRect(QPoint(10, 60), QPoint(489, 379)));
    page.resize(700, 500);
    EXPECT_EQ(list->geometry(), QRect(10, 60, 680, 420));

    QWidget other;
    other.resize(300, 200);
    list->setParent(&other);
    EXPECT_EQ(list->geometry(), QRect(10, 60, 280, 120));
    page.resize(600, 600);
    EXPECT_EQ(list->geometry(), QRect(10, 60, 280, 120));
    list->setParent(&page);
}

TEST_F(List, AShortListSitsAtTheTopWithItsPanelsAsWideAsTheVisibleArea) {
    const std::vector<QLabel*> panels{AddPanel(30), AddPanel(30), AddPanel(30)};
    EXPECT_EQ(DocumentHeight(), 3 * 30 + 2 * 5);
    EXPECT_EQ(list->DocumentView().pos(), QPoint(0, 0));
    QTest::qWait(0);
    int top = 0;
    for (QLabel* panel : panels) {
        EXPECT_EQ(panel->geometry(), QRect(0, top, 480, 30));
        top += 35;
    }
    EXPECT_FALSE(list->verticalScrollBar()->isVisible());
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
}

TEST_F(List, HidingAPanelShrinksTheDocumentToTheVisiblePanels) {
    AddPanel(30);
    QLabel* middle = AddPanel(40);
    AddPanel(30);
    middle->hide();
    list->UpdateContentSize();
    EXPECT_EQ(DocumentHeight(), 65);
    middle->show();
    list->UpdateContentSize();
    EXPECT_EQ(DocumentHeight(), 110);
}

TEST_F(List, AListLongerThanTheVisibleAreaScrollsOnlyVertically) {
    for (int i = 0; i < 20; ++i)
        AddPanel(29);
    QTest::qWait(0);
    EXPECT_EQ(DocumentHeight(), 20 * 29 + 19 * 5);
    EXPECT_TRUE(list->verticalScrollBar()->isVisible());
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    EXPECT_EQ(list->DocumentView().width(), list->viewport()->width());
    EXPECT_LT(list->viewport()->width(), 480);
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    EXPECT_EQ(list->DocumentView().geometry().bottom(), list->viewport()->height() - 1);
}

TEST_F(List, APanelThatGrowsOnItsOwnGrowsTheDocument) {
    QLabel* panel = AddPanel(30);
    panel->setFixedHeight(80);
    QTest::qWait(0);
    EXPECT_EQ(DocumentHeight(), 80);
}

TEST_F(List, RemovingAllPanelsEmptiesTheListAndDeletesThem) {
    const QPointer<QLabel> panel = AddPanel(30);
    AddPanel(30);
    list->RemoveAllItems();
    EXPECT_EQ(list->ItemStack().count(), 0);
    EXPECT_EQ(DocumentHeight(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(panel.isNull());
}

}  // namespace
}  // namespace pellimor::controls::testing
