/*
 * Drives the key-binding and step-value pages of a running app through real mouse clicks and key
 * events, then checks the lines sent, the stored commands or the geometry of the widgets. The
 * fixture brings the app up to a live link and an active window, so each test starts from there.
 * The layout tests set the window size, switch page and run events before they read positions,
 * because a layout settles in the event loop. The last test times the switch to each page against
 * a budget.
 */
#include <gmock/gmock.h>

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <algorithm>
#include <functional>
#include <iostream>
#include <limits>

#include "AppWorld.h"
#include "controls/QKTextView.h"
#include "editors/DravikKeysUI.h"
#include "editors/DravikKeysValuesUI.h"

namespace pellimor::app::testing {
namespace {

using ::testing::Contains;
using Field = editors::DravikKeyPanel::Field;
using Step = editors::DravikKeyValuePanel::Step;

constexpr platform::KeyCode kJ = 38;
constexpr platform::KeyCode kE = 14;

// AppWorld is the first base, so it is complete before the constructor below uses it. The test
// framework makes a new fixture for each test, so no binding or step leaks from one to the next.
class EditorPages : public AppWorld, public ::testing::Test {
  protected:
    // The order counts: Lr is in front before the app starts, the link is awaited next, and the
    // window opens last.
    EditorPages() {
        LaunchLrInFront();
        StartAndLaunch();
        WaitForLink();
        OpenWindow();
    }
    void OpenWindow() {
        Window().ShowFromMenu();
        // Qt gives keyboard focus only to widgets of an active window, so the focus check in
        // TypeInto depends on this wait.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window()));
    }
    // A cast to a reference throws when the page has another type, so a mix-up of pages ends the
    // test instead of yielding a null pointer.
    editors::DravikKeysUI& KeyPage() {
        return dynamic_cast<editors::DravikKeysUI&>(Window().PageWidget(Page::KeyBindings));
    }
    editors::DravikKeysValuesUI& StepPage() {
        return dynamic_cast<editors::DravikKeysValuesUI&>(Window().PageWidget(Page::StepValues));
    }
    // A key typed into a field of the window, as the window system delivers it.
    void TypeInto(controls::QKTextView& field, platform::KeyCode key, int qtKey, const QString& text) {
        // The click goes to the inner view because that is the widget that takes the focus; the
        // key events below must reach the same one.
        QTest::mouseClick(&field.InnerView(), Qt::LeftButton);
        ASSERT_TRUE(field.InnerView().hasFocus());
        // The platform's key code travels as the native virtual key, next to Qt's own key; scan
        // code and native modifiers stay 0. sendEvent delivers at once and takes no ownership, so
        // both events can live on the stack.
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, 0, key, 0, text);
        QApplication::sendEvent(&field.InnerView(), &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, 0, key, 0, text);
        QApplication::sendEvent(&field.InnerView(), &release);
    }
    // Looks the button up by object name at any depth of the window. Buttons of pages that are not
    // in front are found too, so the check for visibility is what shows that the right page is up.
    void Click(const QString& button) {
        auto* found = Window().findChild<QPushButton*>(button);
        ASSERT_NE(found, nullptr) << button.toStdString();
        ASSERT_TRUE(found->isVisible()) << button.toStdString();
        QTest::mouseClick(found, Qt::LeftButton);
    }
};

TEST_F(EditorPages, AKeyBoundInTheWindowActsOnTheVeryNextPressAndAfterARestart) {
    TypeInto(*KeyPage().Panel().KeyField(QStringLiteral("Exposure"), Field::Main), kJ, Qt::Key_J,
             QStringLiteral("j"));
    Advance(700ms);  // the program looks again whether Lr has the focus
    // This press comes through the desktop, not as a Qt event sent to a field as in TypeInto.
    desktop.KeyDown(kJ);
    EXPECT_THAT(Lines(), Contains(QStringLiteral("begin-editing: Exposure")));
    desktop.KeyUp(kJ);
    // Reading the lines also uses them up. Without this call the begin-editing line of the J press
    // would still be there and fail the check on E.
    Lines();
    // E, which Exposure held before, is a plain key again.
    desktop.KeyDown(kE);
    desktop.KeyUp(kE);
    EXPECT_THAT(Lines(), ::testing::Not(Contains(QStringLiteral("begin-editing: Exposure"))));

    // The old app is destroyed before the new one starts, while the world around it stays. The
    // binding can therefore only come back from what was stored. The window belongs to the app, so
    // it has to be opened again.
    app.reset();
    StartAndLaunch();
    OpenWindow();
    EXPECT_EQ(KeyPage().Panel().KeyField(QStringLiteral("Exposure"), Field::Main)->Value(),
              QStringLiteral("J"));
}

TEST_F(EditorPages, AStepStoredInTheWindowIsTheNextStep) {
    Click(QStringLiteral("btnEditChangeValues"));
    ASSERT_EQ(Window().CurrentPage(), Page::StepValues);
    controls::QKTextView& step = *StepPage().Panel().StepField(QStringLiteral("Contrast"), Step::Normal);
    // The three keys build on each other: Backspace takes away the old step, 7 is typed in its
    // place and Return finishes the entry.
    TypeInto(step, 51, Qt::Key_Backspace, QString());
    TypeInto(step, 26, Qt::Key_7, QStringLiteral("7"));
    TypeInto(step, 36, Qt::Key_Return, QStringLiteral("\r"));
    // The step is read from the app's commands, not from the field, so a field that merely shows 7
    // would not pass.
    EXPECT_EQ(app->Commands().GetKeyByLrParam(QStringLiteral("Contrast"))->DeltaChange,
              engine::Decimal::FromInt(7));
}

TEST_F(EditorPages, TheEditValuesAndBackButtonsSwitchPagesUnderTheKeyBindingsButton) {
    Click(QStringLiteral("btnEditChangeValues"));
    EXPECT_EQ(Window().CurrentPage(), Page::StepValues);
    // Step values have no button of their own here: the key-binding button stays active on both
    // pages.
    EXPECT_TRUE(Window().btnDravikKeys().Active());
    Click(QStringLiteral("btnBackToDravikKeys"));
    EXPECT_EQ(Window().CurrentPage(), Page::KeyBindings);
    EXPECT_TRUE(Window().btnDravikKeys().Active());
}

// The widgets of a row, left to right.
QList<QWidget*> Columns(const QWidget& row) {
    // Only direct children count as columns; the inner view of a text field, for example, is
    // nested deeper and must not add one.
    QList<QWidget*> columns = row.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // isHidden tells whether the widget itself is hidden, whatever its parents are, unlike
    // isVisible.
    columns.removeIf([](const QWidget* column) { return column->isHidden(); });
    // Children are listed in the order of the parent's child list, which need not be their order
    // on screen. Callers pair columns and headings by index, so both lists must be sorted by
    // position.
    std::sort(columns.begin(), columns.end(),
              [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    return columns;
}

// At the window's smallest size each page's widest row shows whole beside the scroll bar, and each column
// heading stands over its column.
TEST_F(EditorPages, AtTheSmallestWindowEveryColumnShowsWholeUnderItsHeading) {
    Window().resize(MainWindow::kMinimumWidth, MainWindow::kMinimumHeight);
    for (const Page page : {Page::KeyBindings, Page::StepValues}) {
        SCOPED_TRACE(page == Page::KeyBindings ? "key bindings" : "step values");
        page == Page::KeyBindings ? Window().ShowKeyBindingsPage() : Window().ShowStepValuesPage();
        // Lets the new size and page work through the layouts; positions read earlier could be
        // those from before.
        RunEventsFor(20ms);
        QWidget& shown = Window().PageWidget(page);
        const QWidget& headings = *shown.findChild<QWidget*>(QStringLiteral("headings"));
        const QList<QWidget*> titles = Columns(headings);
        auto* list = shown.findChild<QScrollArea*>();
        ASSERT_NE(list, nullptr);
        // The viewport leaves out the scroll bar. It is mapped to the page's coordinates, as the
        // columns and titles are below, so that the rectangles can be compared.
        const QRect visible(list->viewport()->mapTo(&shown, QPoint()), list->viewport()->size());

        const QWidget* widest = nullptr;
        // Takes the first widget with as many visible columns as there are headings and a text
        // field somewhere inside. Equal counts also keep titles[i] in range in the loop below.
        for (const QWidget* row : list->widget()->findChildren<QWidget*>()) {
            if (Columns(*row).size() == titles.size() &&
                !row->findChildren<controls::QKTextView*>().isEmpty()) {
                widest = row;
                break;
            }
        }
        ASSERT_NE(widest, nullptr);
        const QList<QWidget*> columns = Columns(*widest);
        for (qsizetype i = 0; i < columns.size(); ++i) {
            SCOPED_TRACE(titles[i]->property("text").toString().toStdString());
            const QRect column(columns[i]->mapTo(&shown, QPoint()), columns[i]->size());
            // The whole rectangle has to lie inside, top and bottom as well as both sides.
            EXPECT_TRUE(visible.contains(column)) << "cut off";
            const int titleCentre = titles[i]->mapTo(&shown, titles[i]->rect().center()).x();
            EXPECT_GE(titleCentre, column.left());
            EXPECT_LE(titleCentre, column.right());
        }
    }
}

// The rows of both pages start 25 points in, with their columns as wide as the pages give them.
TEST_F(EditorPages, TheRowsStandInTheirInsetWithColumnsOfTheirWidths) {
    Window().resize(MainWindow::kMinimumWidth, MainWindow::kMinimumHeight);
    // Both sets of widths add up to 570, so with 25 points of inset on each side a row needs 620
    // before any gaps between columns.
    const struct {
        Page page;
        std::vector<int> widths;
    } cases[] = {{Page::KeyBindings, {110, 240, 110, 110}}, {Page::StepValues, {120, 120, 230, 100}}};
    for (const auto& [page, widths] : cases) {
        SCOPED_TRACE(page == Page::KeyBindings ? "key bindings" : "step values");
        page == Page::KeyBindings ? Window().ShowKeyBindingsPage() : Window().ShowStepValuesPage();
        RunEventsFor(20ms);
        QWidget& shown = Window().PageWidget(page);
        auto* list = shown.findChild<QScrollArea*>();
        ASSERT_NE(list, nullptr);
        // A row of values and the row of headings are held to the same widths, which keeps each
        // title above its column.
        for (const char* rowName : {"Exposure", "headings"}) {
            SCOPED_TRACE(rowName);
            const auto* row = shown.findChild<QWidget*>(QString::fromLatin1(rowName));
            ASSERT_NE(row, nullptr);
            const QList<QWidget*> columns = Columns(*row);
            std::vector<int> shownWidths;
            for (const QWidget* column : columns)
                shownWidths.push_back(column->width());
            // Comparing whole lists also catches a missing or extra column.
            EXPECT_EQ(shownWidths, widths);
            // right() is the last point inside a widget: a column at 25 that is 110 wide ends at
            // 134, so the next may start at 135 or later. Touching columns pass.
            for (qsizetype i = 1; i < columns.size(); ++i)
                EXPECT_GT(columns[i]->x(), columns[i - 1]->geometry().right()) << "columns overlap";
            EXPECT_EQ(columns.front()->x(), 25);
            EXPECT_EQ(row->layout()->contentsMargins().right(), 25);
        }
        // A label can have its proper width and still clip its text, so the text is measured in
        // the label's own font.
        for (const QLabel* caption : shown.findChildren<QLabel*>(QStringLiteral("caption"))) {
            EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()), caption->width())
                << caption->text().toStdString() << " is cut off";
        }
    }
}

// From the click that asks for a page to the page drawn, the best of a few tries on a busy machine.
TEST_F(EditorPages, EachPageAppearsWithinATenthOfASecond) {
    // The factor stretches the budget: 1 leaves 100 ms, 3 would allow 300 ms.
    constexpr qint64 kBudgetMs = 100 * PELLIMOR_TIME_FACTOR;
    // The request runs inside the measured time, so the work of handling the click counts along
    // with layout and painting.
    const auto msToShow = [&](const std::function<void()>& ask) {
        QElapsedTimer timer;
        timer.start();
        ask();
        QApplication::processEvents();  // the new rows come on show
        Window().repaint();             // and are drawn now, as the next frame would draw them
        return timer.elapsed();
    };
    // Starting from the largest value lets the first attempt replace it in std::min.
    qint64 keys = std::numeric_limits<qint64>::max();
    qint64 steps = keys;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Leaves for another page first, outside the timing, so that the timed click has a page to
        // switch to. The step page comes last because its button sits on the key-binding page and
        // Click needs it visible.
        QTest::mouseClick(&Window().btnShortcuts(), Qt::LeftButton, {}, QPoint(20, 20));
        keys = std::min(keys, msToShow([&] {
                            QTest::mouseClick(&Window().btnDravikKeys(), Qt::LeftButton, {}, QPoint(20, 20));
                        }));
        steps = std::min(steps, msToShow([&] { Click(QStringLiteral("btnEditChangeValues")); }));
    }
    std::cout << "key-binding page shown in " << keys << " ms, step-values page in " << steps << " ms\n";
    EXPECT_LT(keys, kBudgetMs);
    EXPECT_LT(steps, kBudgetMs);
}

}  // namespace
}  // namespace pellimor::app::testing
