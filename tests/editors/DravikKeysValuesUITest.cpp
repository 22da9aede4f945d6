/*
 * Types numbers into the step fields of the value page and checks that an accepted one is stored
 * with the binding's decimals, shown in the system locale's form and kept over a restart, while a
 * refused one changes nothing. StepPage holds the shared helpers without being a gtest fixture:
 * StepValues joins it to one, and the locale test creates it inside its body, after the check of
 * the locale. Enter puts a number in; Stored and StoredAfterRestart read it back from the live
 * table and from the file.
 */
#include <gmock/gmock.h>

#include <QLocale>

#include "EditorWorld.h"
#include "support/SystemLocale.h"

namespace pellimor::editors::testing {
namespace {

using engine::Decimal;
using ::testing::IsEmpty;

const QString kExposure = QStringLiteral("Exposure");  // 0.01 to 5, two decimals; steps 0.05 and 0.01
const QString kContrast = QStringLiteral("Contrast");  // 1 to 50, whole numbers; steps 5 and 1

// Fields show numbers in the system locale's form, so expected texts are built here instead of
// spelled out: 0.05 reads 0,05 where the decimal separator is a comma.
QString Written(const Decimal& number) {
    return number.ToString(QLocale::system());
}

struct StepPage : EditorWorld {
    StepPage() { ShowValues(); }

    Decimal Stored(const QString& lrParam, Step step) {
        const engine::TrovelKey live = Record(lrParam);
        return step == Step::Shift ? live.DeltaChangeShift : live.DeltaChange;
    }
    Decimal StoredAfterRestart(const QString& lrParam, Step step) {
        const engine::TrovelKey read = RecordAfterRestart(lrParam);
        return step == Step::Shift ? read.DeltaChangeShift : read.DeltaChange;
    }
    // Focus, the keys, and Return.
    void Enter(QKTextView& field, const QString& number) {
        Focus(field);
        Key(QStringLiteral("Delete"));
        // An empty number types nothing, so Return is then pressed on an emptied field.
        Type(number);
        Key(QStringLiteral("Return"));
    }
};

class StepValues : public StepPage, public ::testing::Test {};

TEST_F(StepValues, OnlyBindingsThatTakeStepsHaveARowAndTheColourKeysHaveBoth) {
    for (const QString& lrParam :
         {engine::LrCommands::DravikMenuKeyParam(), engine::LrCommands::ActionDravikKeyParam()}) {
        EXPECT_EQ(values->Panel().StepField(lrParam, Step::Normal), nullptr) << lrParam.toStdString();
        EXPECT_EQ(values->findChild<QWidget*>(lrParam), nullptr) << lrParam.toStdString();
    }
    for (const char* wheel : {"WheelHue", "WheelSaturation", "WheelLuminance", "WheelGray"}) {
        EXPECT_NE(values->Panel().StepField(QString::fromLatin1(wheel), Step::Normal), nullptr) << wheel;
        EXPECT_NE(values->Panel().StepField(QString::fromLatin1(wheel), Step::Shift), nullptr) << wheel;
    }
    // The section of the program's own keys would be empty here, so it is not listed.
    SectionList& sections = values->Panel().Sections();
    for (std::size_t i = 0; i < sections.Count(); ++i)
        EXPECT_NE(sections.HeaderLabel(i).text(), Record(QStringLiteral("-Pellimor")).Caption);
    // The loop shows that the section is absent; the count shows that no other section is missing
    // with it.
    EXPECT_EQ(sections.Count(), keys->Panel().Sections().Count() - 1);
}

TEST_F(StepValues, RowsShowTheStoredStepsAndTheRange) {
    // FromUnits takes the digits and the number of decimals: 5 with 2 decimals is 0.05.
    EXPECT_EQ(StepField(kExposure).Value(), Written(Decimal::FromUnits(5, 2)));
    EXPECT_EQ(StepField(kExposure, Step::Shift).Value(), Written(Decimal::FromUnits(1, 2)));
    const auto* row = values->findChild<QWidget*>(kExposure);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->findChild<QLabel*>(QStringLiteral("range"))->text(),
              Written(Decimal::FromUnits(1, 2)) + DravikKeyValuePanel::RangeSeparator +
                  Written(Decimal::FromInt(5)));
    EXPECT_EQ(row->findChild<QLabel*>(QStringLiteral("caption"))->text(), QStringLiteral("Exposure"));
}

TEST_F(StepValues, TheAcceptedNumberIsStoredAsTheFieldShowsItAndStaysAfterARestart) {
    struct Case {
        QString lrParam;
        Step step;
        QString typed;
        Decimal value;
    };
    const std::vector<Case> cases{{kContrast, Step::Normal, QStringLiteral("7"), Decimal::FromInt(7)},
                                  {kContrast, Step::Shift, QStringLiteral("3"), Decimal::FromInt(3)},
                                  {kExposure, Step::Normal, QStringLiteral("1"), Decimal::FromInt(1)},
                                  {kExposure, Step::Shift, QStringLiteral("0.2"), Decimal::FromUnits(2, 1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lrParam.toStdString() + " " + c.typed.toStdString());
        QKTextView& field = StepField(c.lrParam, c.step);
        Enter(field, c.typed);
        // Equality goes by value: 1 typed for Exposure matches FromInt(1) although it is stored
        // with two decimals. IsIdenticalTo below also tells such forms apart.
        EXPECT_EQ(Stored(c.lrParam, c.step), c.value);
        // Stored as written in the binding's format, which is what goes to Lr.
        EXPECT_EQ(Written(Stored(c.lrParam, c.step)), field.Value());
        EXPECT_TRUE(StoredAfterRestart(c.lrParam, c.step).IsIdenticalTo(Stored(c.lrParam, c.step)));
    }
    EXPECT_THAT(Alerts(), IsEmpty());
}

TEST_F(StepValues, ARefusedNumberStoresNothingAndTheFieldGoesBack) {
    struct Case {
        const char* story;
        QString typed;
    };
    // Contrast takes 1 to 50, so 99 and 0 fall outside on either side, and an empty field holds no
    // number to store.
    const std::vector<Case> cases{{"above the range", QStringLiteral("99")},
                                  {"nothing at all", QString()},
                                  {"below the range", QStringLiteral("0")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        const QByteArray before = CommandsFile();
        QKTextView& field = StepField(kContrast);
        Enter(field, c.typed);
        // 5 is the step Contrast starts with. Each round must end on it, or the next case would
        // start from another value.
        EXPECT_EQ(Stored(kContrast, Step::Normal), Decimal::FromInt(5));
        EXPECT_EQ(field.Value(), QStringLiteral("5"));
        EXPECT_EQ(CommandsFile(), before);
    }
    EXPECT_THAT(Alerts(), IsEmpty());
}

TEST_F(StepValues, ClearingAFieldStoresItsOwnDefaultWhichEscapeThenKeeps) {
    // Moves both steps off their defaults, to 3 and 9, so that clearing the Shift step can be seen
    // to bring back its own 1 and leave the 9 alone.
    Enter(StepField(kContrast, Step::Shift), QStringLiteral("3"));
    Enter(StepField(kContrast), QStringLiteral("9"));
    ASSERT_EQ(Stored(kContrast, Step::Shift), Decimal::FromInt(3));

    QKTextView& shiftStep = StepField(kContrast, Step::Shift);
    Focus(shiftStep);
    ClickClear(shiftStep);
    EXPECT_EQ(Stored(kContrast, Step::Shift), Record(kContrast).DefaultDeltaChangeShift);
    EXPECT_EQ(Stored(kContrast, Step::Normal), Decimal::FromInt(9));
    EXPECT_EQ(shiftStep.Value(), QStringLiteral("1"));

    // The field held 3 when it got the focus. An Escape that put this back, accepted when the
    // focus moves on, would undo the clearing.
    Key(QStringLiteral("Escape"));
    Focus(StepField(kExposure));
    EXPECT_EQ(shiftStep.Value(), QStringLiteral("1"));
    EXPECT_EQ(StoredAfterRestart(kContrast, Step::Shift), Decimal::FromInt(1));
    EXPECT_THAT(Alerts(), IsEmpty());
}

TEST_F(StepValues, LeavingAFieldAcceptsWhatWasTyped) {
    QKTextView& field = StepField(kContrast);
    Focus(field);
    Key(QStringLiteral("Delete"));
    Type(QStringLiteral("12"));
    // No Return is sent: moving the focus to another field is what accepts the 12.
    Focus(StepField(kExposure));
    EXPECT_EQ(Stored(kContrast, Step::Normal), Decimal::FromInt(12));
    EXPECT_EQ(field.Value(), QStringLiteral("12"));
}

TEST_F(StepValues, AStoredStepOutlastsTheKeyPagesReload) {
    Enter(StepField(kContrast), QStringLiteral("8"));
    ShowKeys();  // reads the table from its file again
    // Had the 8 been kept only in memory, the reload would have brought back the 5 from the file.
    EXPECT_EQ(Stored(kContrast, Step::Normal), Decimal::FromInt(8));
    ShowValues();
    EXPECT_EQ(StepField(kContrast).Value(), QStringLiteral("8"));
}

TEST_F(StepValues, CollapseAllThenAClickOnATitleOpensThatSectionAlone) {
    SectionList& sections = values->Panel().Sections();
    QTest::mouseClick(values->findChild<QPushButton*>(QStringLiteral("btnCollapseAllSections")),
                      Qt::LeftButton);
    for (std::size_t i = 0; i < sections.Count(); ++i) {
        EXPECT_FALSE(sections.IsExpanded(i));
        EXPECT_EQ(sections.ToggleButton(i).text(), IncreaseMark);
        // Closing hides a section's rows but not its title, which has to stay there to be clicked.
        EXPECT_TRUE(sections.HeaderLabel(i).isVisible());
    }
    // Clicks the title and not the button, and the loop checks that the other sections stay
    // closed.
    QTest::mouseClick(&sections.HeaderLabel(2), Qt::LeftButton);
    for (std::size_t i = 0; i < sections.Count(); ++i)
        EXPECT_EQ(sections.IsExpanded(i), i == 2) << i;
    EXPECT_EQ(sections.ToggleButton(2).text(), DecreaseMark);

    QTest::mouseClick(values->findChild<QPushButton*>(QStringLiteral("btnExpandAllSections")),
                      Qt::LeftButton);
    for (std::size_t i = 0; i < sections.Count(); ++i)
        EXPECT_TRUE(sections.IsExpanded(i)) << i;
}

TEST_F(StepValues, TypingNeverRebuildsThePage) {
    SectionList& sections = values->Panel().Sections();
    QTest::mouseClick(&sections.ToggleButton(0), Qt::LeftButton);
    QKTextView& field = StepField(kContrast);
    Enter(field, QStringLiteral("6"));
    // Types on after Return, so that the checks below find the field in the middle of a new edit.
    Type(QStringLiteral("1"));
    EXPECT_EQ(&StepField(kContrast), &field);
    EXPECT_TRUE(field.InnerView().hasFocus());
    EXPECT_FALSE(sections.IsExpanded(0));
}

// Does not derive from StepPage, because a fixture is built before the test's body runs and so
// before the check of the locale there.
class StepValuesUnderSystemLocale : public ::testing::TestWithParam<const char*> {};

TEST_P(StepValuesUnderSystemLocale, TheLocalesSeparatorAFullStopAndACommaAllTypeTheDecimalSeparator) {
    // When this returns false the test ends before a page is built.
    if (!pellimor::testing::RunsUnderSystemLocale(QString::fromLatin1(GetParam()))) return;
    StepPage page;
    const QLocale locale = QLocale::system();
    const QString own = locale.decimalPoint();
    struct Case {
        QString typed;
        Decimal value;
    };
    // Exposure keeps two decimals, so "1,5" becomes 150 hundredths, stored as 1.50, and seven
    // tenths become 70. The full stop and the comma must work whichever of them the locale uses.
    const std::vector<Case> cases{
        {QStringLiteral("0") + own + QStringLiteral("05"), Decimal::FromUnits(5, 2)},
        {QStringLiteral("0.25"), Decimal::FromUnits(25, 2)},
        {QStringLiteral("1,5"), Decimal::FromUnits(150, 2)},
        // The digits of the locale's own script, as its keyboards type them.
        {locale.toString(0) + own + locale.toString(7), Decimal::FromUnits(70, 2)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        QKTextView& field = page.StepField(kExposure);
        page.Enter(field, c.typed);
        // Stricter than comparing values: 1.5 with a single decimal would equal 1.50 and still
        // fail here.
        EXPECT_TRUE(page.Stored(kExposure, Step::Normal).IsIdenticalTo(c.value));
        EXPECT_TRUE(page.StoredAfterRestart(kExposure, Step::Normal).IsIdenticalTo(c.value));
        EXPECT_EQ(field.Value(), Written(c.value));
        EXPECT_TRUE(field.Value().contains(own));
    }
    const auto* row = page.values->findChild<QWidget*>(kExposure);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->findChild<QLabel*>(QStringLiteral("range"))->text().contains(own));
    // The file does not follow the locale: the last case, typed in the locale's own digits, must
    // be there as 0.70 with a full stop. A case added at the end of the list changes the number
    // expected here.
    EXPECT_THAT(QString::fromUtf8(page.CommandsFile()),
                pellimor::testing::HasText("<DeltaChange>0.70</DeltaChange>"));
    EXPECT_THAT(page.Alerts(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Locales, StepValuesUnderSystemLocale,
                         ::testing::ValuesIn(pellimor::testing::kLocalesWithOtherNumbers),
                         pellimor::testing::LocaleName);

}  // namespace
}  // namespace pellimor::editors::testing
