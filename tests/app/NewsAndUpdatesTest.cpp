#include <gmock/gmock.h>

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <memory>

#include "ServiceStandIn.h"
#include "app/NewsAndUpdates.h"
#include "engine/Globals.h"
#include "support/FakeClock.h"
#include "support/FakeDesktop.h"
#include "support/FakeShell.h"
#include "support/Loopback.h"
#include "support/QtMatchers.h"
#include "support/TempHome.h"

namespace pellimor::app::testing {
namespace {

using namespace std::chrono_literals;
using pellimor::testing::Eventually;
using pellimor::testing::RunEventsFor;
using ::testing::IsEmpty;
using ::testing::SizeIs;

const QByteArray kNews =
    R"({"ShowMessage":true,"MessageId":12,"Title":"Presets","Html":"<p>New presets</p>","OfferHide":true})";
const QByteArray kUpdate = R"({"UpdateAvailable":true,"Version":"1.3.0","Html":"<p>Faster wheel</p>"})";
const QByteArray kNoUpdate = R"({"UpdateAvailable":false})";
const QByteArray kErrorPage = "<html><body>Service unavailable</body></html>";

class UpdateChecksTest : public ::testing::Test {
  protected:
    void Make(const QString& version = QStringLiteral("0.1.0"),
              std::chrono::milliseconds timeout = NewsAndUpdates::kDefaultTimeout) {
        globals = std::make_unique<engine::Globals>(
            home.paths, version,
            engine::Globals::Services{desktop.AsDesktop(), clock, shell, settings, syntheticKeys, {}});
        checks = std::make_unique<NewsAndUpdates>(
            *globals, NewsAndUpdates::Services{service.Address(QStringLiteral("/news")),
                                               service.Address(QStringLiteral("/update")), timeout});
    }

    // Runs one check against the stand-in's answer and waits until it has had its effect, if any.
    void Check(const std::function<void()>& start) {
        const int before = service.answered;
        start();
        ASSERT_TRUE(Eventually([&] { return service.answered > before; }));
        RunEventsFor(100ms);
    }

    // The program's record as the service reads it from the request's query.
    QJsonObject SentRecord() {
        const QByteArray target = service.requestLines.back().split(' ').at(1);
        const QUrlQuery query(
            QUrl(QString::fromLatin1(target)).query(QUrl::FullyEncoded).replace(u'+', u' '));
        const QString json = query.queryItemValue(QStringLiteral("i"), QUrl::FullyDecoded);
        return QJsonDocument::fromJson(json.toUtf8()).object();
    }

    pellimor::testing::TempHome home;
    pellimor::testing::FakeClock clock;
    pellimor::testing::FakeDesktop desktop{clock};
    pellimor::testing::FakeShell shell;
    engine::DataFolder folder{home.paths.DataFolder, shell};
    engine::UserSettings settings{engine::TableFile(home.paths.SettingsFile, folder), shell, clock};
    engine::SyntheticKeys syntheticKeys{clock};
    ServiceStandIn service;
    std::unique_ptr<engine::Globals> globals;
    std::unique_ptr<NewsAndUpdates> checks;
};

TEST_F(UpdateChecksTest, EachRequestCarriesTheVersionInTheServicesLayoutAndThePlatform) {
    struct Case {
        const char* version;
        const char* sent;
    };
    for (const Case& c : {Case{"0.1.0", "0.1.0"}, Case{"01.4.2.7", "1.4.2"}, Case{"1.4", "1.4"},
                          Case{"1.4.x", "1.4.x"}, Case{"2.0.0 beta+1&OS=Mac", "2.0.0 beta+1&OS=Mac"}}) {
        SCOPED_TRACE(c.version);
        Make(QString::fromUtf8(c.version));
        service.Answer(200, {});
        Check([&] { checks->CheckForNews(); });
        EXPECT_TRUE(service.requestLines.back().startsWith("GET /news?"))
            << service.requestLines.back().toStdString();
        EXPECT_EQ(SentRecord(), (QJsonObject{{"AppVersion", QString::fromUtf8(c.sent)}, {"OS", "X11"}}));
        Check([&] { checks->CheckForUpdate(false); });
        EXPECT_TRUE(service.requestLines.back().startsWith("GET /update?"))
            << service.requestLines.back().toStdString();
        EXPECT_EQ(SentRecord()["AppVersion"].toString(), QString::fromUtf8(c.sent));
    }
    EXPECT_EQ(globals->info().AppVersion, QStringLiteral("2.0.0 beta+1&OS=Mac"));
}

TEST_F(UpdateChecksTest, TheRecordFollowsTheAddressOrAQueryThatItAlreadyHas) {
    Make();
    const QString record = QStringLiteral("%7B%22AppVersion%22%3A%220.1.0%22%2C%22OS%22%3A%22X11%22%7D");
    EXPECT_EQ(checks->RequestAddress(QUrl(QStringLiteral("https://pellimor.invalid/news")))
                  .toString(QUrl::FullyEncoded),
              QStringLiteral("https://pellimor.invalid/news?i=") + record);
    EXPECT_EQ(checks->RequestAddress(QUrl(QStringLiteral("https://pellimor.invalid/news?lang=en")))
                  .toString(QUrl::FullyEncoded),
              QStringLiteral("https://pellimor.invalid/news?lang=en&i=") + record);
}

TEST_F(UpdateChecksTest, ANewsMessageIsShownOnlyWhenTheReplyHandsOneWhole) {
    struct Case {
        const char* story;
        int status;
        QByteArray body;
        bool shown;
    };
    const QByteArray huge = R"({"ShowMessage":true,"MessageId":3,"Title":"Big","OfferHide":false,"Html":")" +
                            QByteArray(2 * NewsAndUpdates::kMaxReplyBytes, 'x') + R"("})";
    const std::vector<Case> cases{
        {"a whole message", 200, kNews, true},
        {"nothing to show", 200, R"({"ShowMessage":false,"MessageId":12,"Title":"T","Html":"H"})", false},
        {"no title", 200, R"({"ShowMessage":true,"MessageId":12,"Html":"<p>H</p>","OfferHide":true})", false},
        {"no body", 200, R"({"ShowMessage":true,"MessageId":12,"Title":"T","OfferHide":true})", false},
        {"an id that is no whole number", 200,
         R"({"ShowMessage":true,"MessageId":1.5,"Title":"T","Html":"H","OfferHide":true})", false},
        {"an error page with a success status", 200, kErrorPage, false},
        {"a JSON array", 200, "[1,2]", false},
        {"an error status", 500, kNews, false},
        {"an empty reply", 200, {}, false},
        {"a reply too large to be a message", 200, huge, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        Make();
        shell.messages.clear();
        service.Answer(c.status, c.body);
        Check([&] { checks->CheckForNews(); });
        EXPECT_THAT(shell.alerts, IsEmpty());
        if (!c.shown) {
            EXPECT_THAT(shell.messages, IsEmpty());
            continue;
        }
        ASSERT_THAT(shell.messages, SizeIs(1));
        EXPECT_EQ(shell.messages[0].id, 12);
        EXPECT_EQ(shell.messages[0].title, "Presets");
        EXPECT_EQ(shell.messages[0].html, "<p>New presets</p>");
        EXPECT_TRUE(shell.messages[0].showCheckBox);
    }
}

TEST_F(UpdateChecksTest, ANewsMessageThatTheUserHidIsNotShownAgain) {
    Make();
    settings.AppendSetting(QStringLiteral("HiddenMessageIds"), 12);
    service.Answer(200, kNews);
    Check([&] { checks->CheckForNews(); });
    EXPECT_THAT(shell.messages, IsEmpty());
}

TEST_F(UpdateChecksTest, AnUpdateCheckShowsTheNoticeOrSaysWhyNot) {
    enum class Shown { Nothing, Notice, UpToDate, Unreadable };
    struct Case {
        const char* story;
        bool manual;
        int status;
        QByteArray body;
        Shown shown;
        const char* title = "";
    };
    const QByteArray noVersion = R"({"UpdateAvailable":true,"Html":"<p>Faster wheel</p>"})";
    const QByteArray shortVersion =
        R"({"UpdateAvailable":true,"Version":"1.3","Html":"<p>Faster wheel</p>"})";
    const std::vector<Case> cases{
        {"an update, at start-up", false, 200, kUpdate, Shown::Notice, "v1.3.0 is ready"},
        {"an update, asked for", true, 200, kUpdate, Shown::Notice, "v1.3.0 is ready"},
        {"an update of no version", false, 200, noVersion, Shown::Notice, "v"},
        {"an update of a short version", true, 200, shortVersion, Shown::Notice, "v"},
        {"no update, at start-up", false, 200, kNoUpdate, Shown::Nothing},
        {"no update, asked for", true, 200, kNoUpdate, Shown::UpToDate},
        {"an error page, at start-up", false, 200, kErrorPage, Shown::Unreadable},
        {"an error page, asked for", true, 200, kErrorPage, Shown::Unreadable},
        {"no flag", true, 200, R"({"Version":"1.3.0"})", Shown::Unreadable},
        {"a flag that is no Boolean", false, 200, R"({"UpdateAvailable":"yes"})", Shown::Unreadable},
        {"an update without its notice", false, 200, R"({"UpdateAvailable":true,"Version":"1.3.0"})",
         Shown::Unreadable},
        {"an error status, asked for", true, 503, kUpdate, Shown::Nothing},
        {"an empty reply, asked for", true, 200, {}, Shown::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        Make();
        shell.messages.clear();
        shell.alerts.clear();
        service.Answer(c.status, c.body);
        Check([&] { checks->CheckForUpdate(c.manual); });
        switch (c.shown) {
            case Shown::Nothing:
                EXPECT_THAT(shell.messages, IsEmpty());
                EXPECT_THAT(shell.alerts, IsEmpty());
                break;
            case Shown::Notice:
                EXPECT_THAT(shell.alerts, IsEmpty());
                ASSERT_THAT(shell.messages, SizeIs(1));
                EXPECT_EQ(shell.messages[0].id, 0);
                EXPECT_EQ(shell.messages[0].title, QString::fromUtf8(c.title));
                EXPECT_EQ(shell.messages[0].html, "<p>Faster wheel</p>");
                EXPECT_FALSE(shell.messages[0].showCheckBox);
                break;
            case Shown::UpToDate:
            case Shown::Unreadable:
                EXPECT_THAT(shell.messages, IsEmpty());
                ASSERT_THAT(shell.alerts, SizeIs(1));
                EXPECT_THAT(shell.alerts[0].message,
                            pellimor::testing::HasText(c.shown == Shown::UpToDate ? "up to date"
                                                                                  : "could not be read"));
                break;
        }
    }
}

TEST_F(UpdateChecksTest, AnUpdateNoticeComesBackAtEveryCheckThatReportsTheUpdate) {
    Make();
    service.Answer(200, kUpdate);
    Check([&] { checks->CheckForUpdate(false); });
    Check([&] { checks->CheckForUpdate(false); });
    EXPECT_THAT(shell.messages, SizeIs(2));
}

TEST_F(UpdateChecksTest, AManualCheckWhileOfflineShowsNothing) {
    const int closed = pellimor::testing::ClosedPort();
    Make();
    checks = std::make_unique<NewsAndUpdates>(
        *globals, NewsAndUpdates::Services{QUrl(QStringLiteral("http://127.0.0.1:%1/news").arg(closed)),
                                           QUrl(QStringLiteral("http://127.0.0.1:%1/update").arg(closed))});
    checks->CheckForUpdate(true);
    checks->CheckForNews();
    RunEventsFor(300ms);
    EXPECT_THAT(shell.alerts, IsEmpty());
    EXPECT_THAT(shell.messages, IsEmpty());
}

TEST_F(UpdateChecksTest, ACheckReturnsAtOnceAndGivesUpOnASilentServiceAfterItsTimeOut) {
    Make(QStringLiteral("0.1.0"), 300ms);
    service.KeepSilent();
    QElapsedTimer elapsed;
    elapsed.start();
    checks->CheckForUpdate(true);
    checks->CheckForNews();
    EXPECT_LT(elapsed.elapsed(), 100 * PELLIMOR_TIME_FACTOR);

    ASSERT_TRUE(Eventually([&] { return service.hungUpByClient == 2; }, 5000ms));
    EXPECT_GE(elapsed.elapsed(), 250);  // the transfer timer is a coarse one
    EXPECT_THAT(service.requestLines, SizeIs(2));
    RunEventsFor(50ms);
    EXPECT_THAT(shell.alerts, IsEmpty());
    EXPECT_THAT(shell.messages, IsEmpty());
}

TEST_F(UpdateChecksTest, AChecksEndAfterItsOwnerHasGoneIsHarmless) {
    Make();
    service.KeepSilent();
    checks->CheckForUpdate(true);
    ASSERT_TRUE(Eventually([&] { return !service.requestLines.empty(); }));
    checks.reset();
    RunEventsFor(50ms);
    EXPECT_THAT(shell.alerts, IsEmpty());
}

}  // namespace
}  // namespace pellimor::app::testing
