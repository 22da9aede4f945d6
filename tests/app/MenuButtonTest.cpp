#include <gmock/gmock.h>

#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>

#include "app/MenuButton.h"
#include "controls/AppColors.h"
#include "controls/Icons.h"
#include "support/QtMatchers.h"

namespace pellimor::app {
namespace {

const QColor kHover{60, 60, 60, 200};
const QColor kHoverTitle{180, 180, 180, 250};
const QColor kPressed{160, 160, 160, 100};

struct Look {
    QColor background, title, indicator;
    friend bool operator==(const Look&, const Look&) = default;
    friend void PrintTo(const Look& look, std::ostream* out) {
        *out << "background " << look.background.name(QColor::HexArgb).toStdString() << ", title "
             << look.title.name(QColor::HexArgb).toStdString() << ", indicator "
             << look.indicator.name(QColor::HexArgb).toStdString();
    }
};

const Look kNormal{controls::AppColors::Gray40, controls::AppColors::Gray100, controls::AppColors::Gray40};
const Look kActive{controls::AppColors::Gray50, controls::AppColors::AccentYellow,
                   controls::AppColors::AccentYellow};
const Look kHovered{kHover, kHoverTitle, kHover};

class SidebarButton : public ::testing::Test {
  protected:
    SidebarButton() { button.show(); }

    Look LookNow() const { return {button.Background(), button.TitleColour(), button.IndicatorColour()}; }
    void Enter() {
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
        QCoreApplication::sendEvent(&button, &enter);
    }
    void Leave() {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&button, &leave);
    }

    MenuButton button{QStringLiteral("Action Keys"), controls::icons::ActionKeys, 260, 70};
    QSignalSpy clicks{&button, &MenuButton::Clicked};
};

TEST_F(SidebarButton, StartsInTheNormalLookWithItsTitle) {
    EXPECT_EQ(LookNow(), kNormal);
    EXPECT_FALSE(button.Active());
    EXPECT_EQ(button.Value(), QStringLiteral("Action Keys"));
    EXPECT_EQ(button.height(), 70);
}

TEST_F(SidebarButton, HoveringShowsTheHoverLookAndLeavingRestoresTheNormalOne) {
    Enter();
    EXPECT_EQ(LookNow(), kHovered);
    Leave();
    EXPECT_EQ(LookNow(), kNormal);
}

TEST_F(SidebarButton, HoveringTheActiveButtonChangesNothing) {
    button.SetActive(true);
    EXPECT_EQ(LookNow(), kActive);
    Enter();
    EXPECT_EQ(LookNow(), kActive);
    Leave();
    EXPECT_EQ(LookNow(), kActive);
    button.SetActive(false);
    EXPECT_EQ(LookNow(), kNormal);
}

TEST_F(SidebarButton, APressShowsThePressedBackgroundUntilTheMouseGoesUpAndThenReportsTheClick) {
    for (const bool active : {false, true}) {
        SCOPED_TRACE(active ? "active" : "inactive");
        button.SetActive(active);
        const Look before = LookNow();
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(100, 35));
        EXPECT_EQ(button.Background(), kPressed);
        EXPECT_EQ(button.TitleColour(), before.title);
        EXPECT_EQ(clicks.count(), 0);
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(100, 35));
        // The normal background, even on the active button, whose title and strip stay yellow.
        EXPECT_EQ(LookNow(), (Look{controls::AppColors::Gray40, before.title, before.indicator}));
        ASSERT_EQ(clicks.count(), 1);
        EXPECT_EQ(clicks.takeFirst().at(0).value<MenuButton*>(), &button);
    }
}

TEST_F(SidebarButton, OnlyTheLeftButtonPressesIt) {
    for (const Qt::MouseButton other : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mousePress(&button, other, {}, QPoint(100, 35));
        EXPECT_EQ(LookNow(), kNormal) << other;
        QTest::mouseRelease(&button, other, {}, QPoint(100, 35));
        EXPECT_EQ(LookNow(), kNormal) << other;
    }
    EXPECT_EQ(clicks.count(), 0) << "a right or middle click switches no page";
}

TEST_F(SidebarButton, TheIconTakesTheTitlesColour) {
    const auto* icon = button.findChild<controls::IconView*>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Colour(), controls::AppColors::Gray100);
    button.SetActive(true);
    EXPECT_EQ(icon->Colour(), controls::AppColors::AccentYellow);
    EXPECT_EQ(icon->Resource(), controls::icons::ActionKeys);
}

}  // namespace
}  // namespace pellimor::app
