/*
 * Runs the launch check and the menu item's request against a fake desktop that has or lacks the
 * access. NotingShell stamps each alert with the desktop's counters at that moment, which turns
 * the order of explaining and asking into text that a test can compare. What happened after the
 * alert is read from the desktop itself.
 */
#include <gmock/gmock.h>

#include <functional>
#include <utility>

#include "input/Accessibility.h"
#include "input/InputWorld.h"

namespace pellimor::input::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A shell that notes, when an alert appears, what the program had already asked of the system.
class NotingShell final : public engine::Shell {
  public:
    explicit NotingShell(const pellimor::testing::FakeDesktop& desktop) : desktop_(desktop) {}
    void ShowAlert(const QString& informative, const QString& message) override {
        // The counters are read while the alert is being shown, so "after 0 requests, 0 pages"
        // proves that the explanation came before both.
        journal.push_back("alert: " + informative.toStdString() + " / " + message.toStdString() + " (after " +
                          std::to_string(desktop_.postEventRequests) + " requests, " +
                          std::to_string(desktop_.openedUrls.size()) + " pages)");
        // Called after the entry is written and before ShowAlert returns, so code run here sees
        // the alert as still open.
        if (whileShown) whileShown();
    }
    bool AskYesNo(const QString&, const QString&) override { return false; }
    void ShowHTMLMessage(int, const QString&, const QString&, bool) override {}
    void ShowMainWindow() override {}
    void Terminate() override {}
    void QuitNow() override {}
    std::vector<std::string> journal;
    std::function<void()> whileShown;  // what happens while the alert is open

  private:
    const pellimor::testing::FakeDesktop& desktop_;
};

class Access : public ::testing::Test, protected InputWorld {
  protected:
    // Has to build the same text as NotingShell::ShowAlert, character for character.
    static std::string Alert(const QString& message, int requests, int pages) {
        return "alert: " + Accessibility::kTitle.toStdString() + " / " + message.toStdString() + " (after " +
               std::to_string(requests) + " requests, " + std::to_string(pages) + " pages)";
    }

    NotingShell notingShell{desktop};
    // A second Globals beside the one of InputWorld, so that alerts reach the noting shell. Each
    // of these three members uses the one before it, so their order matters.
    engine::Globals noting{home.paths,
                           QStringLiteral("1.0"),
                           {desktop.AsDesktop(), clock, notingShell, settings, syntheticKeys, nullptr}};
    Accessibility access{desktop, desktop, noting};
};

TEST_F(Access, WhenGrantedTheLaunchCheckIsSilentAndTheMenuItemSaysSo) {
    access.Check();
    EXPECT_THAT(notingShell.journal, IsEmpty());
    access.Request();
    EXPECT_THAT(notingShell.journal, ElementsAre(Alert(Accessibility::kGrantedMessage, 0, 0)));
    EXPECT_EQ(desktop.postEventRequests, 0);
    EXPECT_EQ(desktop.trustPrompts, 0);
    EXPECT_THAT(desktop.openedUrls, IsEmpty());
}

TEST_F(Access, WhenMissingTheLaunchCheckExplainsFirstThenAsksAndOpensTheSettingsPage) {
    desktop.postEventAccess = false;
    access.Check();
    EXPECT_THAT(notingShell.journal, ElementsAre(Alert(Accessibility::kAskMessage, 0, 0)));
    EXPECT_EQ(desktop.postEventRequests, 1);
    EXPECT_THAT(desktop.openedUrls,
                ElementsAre(QStringLiteral(
                    "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility")));
    EXPECT_EQ(desktop.trustPrompts, 0);
}

// The access taken away again while the explanation of the first time is still open.
TEST_F(Access, ACheckWhileTheExplanationIsOpenAddsNone) {
    desktop.postEventAccess = false;
    // The flag lets the nested check run once. Without it, a check that did show a second alert
    // would call this again from inside itself, without end.
    notingShell.whileShown = [this, again = true]() mutable {
        if (std::exchange(again, false)) access.Check();
    };
    access.Check();
    EXPECT_THAT(notingShell.journal, ElementsAre(Alert(Accessibility::kAskMessage, 0, 0)));
    EXPECT_EQ(desktop.postEventRequests, 1);
    EXPECT_THAT(desktop.openedUrls, ::testing::SizeIs(1));
    notingShell.whileShown = nullptr;
    // The fake desktop still lacks the access after the first request, so this check has a reason
    // to explain again.
    access.Check();
    EXPECT_THAT(notingShell.journal, ::testing::SizeIs(2)) << "once it is closed, the next check explains";
}

TEST_F(Access, WhenMissingTheMenuItemLeavesTheAskingToTheSystem) {
    desktop.postEventAccess = false;
    desktop.trusted = false;
    access.Request();
    EXPECT_THAT(notingShell.journal, IsEmpty());
    // The trust prompt is the system's own, so no alert of the program's goes with it.
    EXPECT_EQ(desktop.trustPrompts, 1);
    EXPECT_EQ(desktop.postEventRequests, 0);
    EXPECT_THAT(desktop.openedUrls, IsEmpty());
}

}  // namespace
}  // namespace pellimor::input::testing
