#include <gmock/gmock.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "controls/DragStackView.h"
#include "support/QtMatchers.h"

namespace pellimor::controls {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Five rows A to E of 30 points above the fixed view, each with a name and a button.
struct FiveRows {
    FiveRows() {
        for (const char* name : {"A", "B", "C", "D", "E"}) {
            auto* row = new QWidget;
            row->setObjectName(QString::fromLatin1(name));
            row->setFixedSize(200, 30);
            auto* label = new QLabel(QString::fromLatin1(name), row);
            label->setGeometry(0, 0, 100, 30);
            (new QPushButton(QStringLiteral("x"), row))->setGeometry(150, 0, 50, 30);
            stack.InsertRow(row);
        }
        stack.show();
        stack.Column().activate();
    }

    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (const QWidget* row : stack.Rows())
            names.push_back(row->objectName().toStdString());
        return names;
    }
    QWidget& Row(const char* name) { return *stack.findChild<QWidget*>(QString::fromLatin1(name)); }
    QPoint On(QWidget& row) const { return row.geometry().topLeft() + QPoint(20, 15); }
    QPoint OnFixedView() const { return stack.FixedLastView().geometry().center(); }

    void Press(QPoint at) { QTest::mousePress(&stack, Qt::LeftButton, {}, at); }
    void MoveTo(QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, stack.mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&stack, &move);
    }
    void Release(QPoint at) { QTest::mouseRelease(&stack, Qt::LeftButton, {}, at); }
    void Drag(QWidget& row, const std::vector<QWidget*>& over) {
        Press(On(row));
        for (QWidget* target : over)
            MoveTo(On(*target));
        Release(On(row));
    }

    QColor Background(QWidget& row) const { return row.palette().color(QPalette::Window); }

    DragStackView stack{new QLabel(QStringLiteral("fixed"))};
    QSignalSpy orderChanged{&stack, &DragStackView::OrderChanged};
};

class Reorder : public ::testing::Test, public FiveRows {};

TEST(ReorderCases, ARowDraggedOverAnotherTakesItsPlace) {
    struct Case {
        const char* row;
        std::vector<const char*> over;
        std::vector<std::string> order;
    };
    const std::vector<Case> cases{
        {"A", {"C"}, {"B", "C", "A", "D", "E"}},
        {"D", {"B"}, {"A", "D", "B", "C", "E"}},
        {"A", {"B", "C", "D", "E"}, {"B", "C", "D", "E", "A"}},
        {"E", {"A"}, {"E", "A", "B", "C", "D"}},
        {"C", {"E", "A"}, {"C", "A", "B", "D", "E"}},  // down and back up in one drag
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        FiveRows fresh;
        std::vector<QWidget*> over;
        for (const char* name : c.over)
            over.push_back(&fresh.Row(name));
        fresh.Drag(fresh.Row(c.row), over);
        EXPECT_THAT(fresh.Order(), ElementsAreArray(c.order));
        EXPECT_EQ(fresh.orderChanged.count(), 1);
    }
}

TEST_F(Reorder, APressPicksTheRowUpAndTheReleasePutsItDownInItsPlace) {
    Press(On(Row("B")));
    EXPECT_EQ(stack.DraggedRow(), &Row("B"));
    EXPECT_EQ(Background(Row("B")), DragStackView::PickedUpColour);
    EXPECT_EQ(orderChanged.count(), 0);

    Release(On(Row("B")));
    EXPECT_EQ(stack.DraggedRow(), nullptr);
    EXPECT_EQ(Background(Row("B")), DragStackView::PutDownColour);
    EXPECT_EQ(orderChanged.count(), 1);
    EXPECT_THAT(Order(), ElementsAre("A", "B", "C", "D", "E"));
}

TEST_F(Reorder, TheFixedLastViewNeitherMovesNorGivesUpItsPlace) {
    Press(OnFixedView());
    Release(OnFixedView());
    EXPECT_EQ(orderChanged.count(), 0);

    Drag(Row("B"), {&stack.FixedLastView()});
    EXPECT_THAT(Order(), ElementsAre("A", "B", "C", "D", "E"));
    EXPECT_EQ(stack.Column().itemAt(stack.Column().count() - 1)->widget(), &stack.FixedLastView());
}

TEST_F(Reorder, AButtonInARowKeepsItsClickAndMovesNothing) {
    auto* button = Row("C").findChild<QPushButton*>();
    QSignalSpy clicked(button, &QPushButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(orderChanged.count(), 0);
    EXPECT_EQ(stack.DraggedRow(), nullptr);
}

TEST_F(Reorder, APressOnTheRowsNameReachesTheStack) {
    QLabel* name = Row("D").findChild<QLabel*>();
    QTest::mousePress(name, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(stack.DraggedRow(), &Row("D"));
    QTest::mouseRelease(name, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(orderChanged.count(), 1);
}

TEST_F(Reorder, WithDraggingOffNothingMovesAndThePressGoesOnToTheParent) {
    stack.DragEnabled = false;
    QMouseEvent press(QEvent::MouseButtonPress, On(Row("A")), stack.mapToGlobal(On(Row("A"))), Qt::LeftButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(&stack, &press);
    EXPECT_FALSE(press.isAccepted());
    MoveTo(On(Row("C")));
    Release(On(Row("C")));
    EXPECT_THAT(Order(), ElementsAre("A", "B", "C", "D", "E"));
    EXPECT_EQ(orderChanged.count(), 0);
}

TEST(ReorderCases, AStackOfOnlyTheFixedViewNeverStartsADrag) {
    DragStackView stack{new QLabel(QStringLiteral("fixed"))};
    QSignalSpy orderChanged{&stack, &DragStackView::OrderChanged};
    stack.show();
    const QPoint on = stack.FixedLastView().geometry().center();
    QTest::mousePress(&stack, Qt::LeftButton, {}, on);
    QTest::mouseRelease(&stack, Qt::LeftButton, {}, on);
    EXPECT_EQ(stack.DraggedRow(), nullptr);
    EXPECT_EQ(orderChanged.count(), 0);
}

TEST_F(Reorder, ARowDeletedWhilePickedUpIsForgotten) {
    Press(On(Row("B")));
    delete &Row("B");
    MoveTo(On(Row("D")));
    Release(On(Row("D")));
    EXPECT_THAT(Order(), ElementsAre("A", "C", "D", "E"));
    EXPECT_EQ(orderChanged.count(), 0);
}

}  // namespace
}  // namespace pellimor::controls
