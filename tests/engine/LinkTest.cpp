#include <gmock/gmock.h>

#include <QElapsedTimer>
#include <QStringConverter>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <optional>

#include "engine/Link.h"
#include "engine/LinkWords.h"
#include "support/FakeClock.h"
#include "support/Loopback.h"
#include "support/QtMatchers.h"
#include "support/ReplyPrinters.h"

namespace pellimor::engine {
namespace {

using namespace std::chrono_literals;
using testing::ClosedPort;
using ::testing::ElementsAre;
using testing::Eventually;
using testing::FakeClock;
using ::testing::IsEmpty;
using testing::PluginPort;
using testing::RunEventsFor;
using ::testing::SizeIs;

using Replies = std::vector<Reply>;

// The socket that a side made last, as the system sees it.
QTcpSocket* Newest(const QObject& side) {
    const auto sockets = side.findChildren<QTcpSocket*>();
    return sockets.isEmpty() ? nullptr : sockets.last();
}

bool SendsWithoutDelay(const QObject& side) {
    return Newest(side)->socketOption(QAbstractSocket::LowDelayOption).toInt() == 1;
}

class SendSide : public ::testing::Test {
  protected:
    SendSide() {
        QObject::connect(&tx, &lrSocketTX::ConnectionEstablished, [this] { ++established; });
        QObject::connect(&tx, &lrSocketTX::Disconnected, [this] { ++disconnects; });
        QObject::connect(&tx, &lrSocketTX::ConnectFailed, [this] { ++failedConnects; });
    }
    void ConnectToPlugin() {
        tx.ConnectTXSocket(plugin.Port());
        ASSERT_TRUE(Eventually([&] { return tx.Connected(); }));
        ASSERT_TRUE(plugin.WaitForConnections(1));
    }

    PluginPort plugin;
    lrSocketTX tx;
    int established = 0;
    int disconnects = 0;
    int failedConnects = 0;
};

TEST_F(SendSide, ALineLeavesAtOnceAndArrivesOnce) {
    ConnectToPlugin();
    EXPECT_EQ(established, 1);
    EXPECT_TRUE(SendsWithoutDelay(tx));

    // The plug-in reads without this side's event loop turning: the bytes were handed to the system at once.
    tx.SendCommand("adjust-param: Exposure\t0.10");
    ASSERT_TRUE(plugin.Latest().waitForReadyRead(2000));
    EXPECT_EQ(plugin.Received(), "adjust-param: Exposure\t0.10\r\n");

    tx.SendCommand(QString::fromUtf8("use-develop-preset: S\u00E9l\u00E9nium\tuuid-2"));
    ASSERT_TRUE(plugin.Latest().waitForReadyRead(2000));
    RunEventsFor(50ms);
    EXPECT_EQ(plugin.Received(),
              "adjust-param: Exposure\t0.10\r\nuse-develop-preset: S\xC3\xA9l\xC3\xA9nium\tuuid-2\r\n");
    EXPECT_EQ(disconnects, 0);
}

TEST_F(SendSide, WithoutASocketEverySendReportsTheLoss) {
    tx.SendCommand("companion-ready");
    tx.SendCommand("companion-ready");
    EXPECT_EQ(disconnects, 2);
    EXPECT_FALSE(tx.Connected());
}

TEST_F(SendSide, WhileConnectingOrAfterARefusalLinesAreDroppedQuietly) {
    tx.ConnectTXSocket(plugin.Port());
    tx.SendCommand("dropped while connecting");
    ASSERT_TRUE(Eventually([&] { return tx.Connected(); }));
    tx.SendCommand("sent");
    EXPECT_THAT(plugin.WaitForLines(1), ElementsAre("sent"));

    tx.ConnectTXSocket(ClosedPort());
    ASSERT_TRUE(Eventually([&] { return Newest(tx)->state() == QAbstractSocket::UnconnectedState; }));
    tx.SendCommand("dropped after the refusal");
    RunEventsFor(50ms);
    EXPECT_FALSE(tx.Connected());
    EXPECT_EQ(established, 1);
    EXPECT_EQ(disconnects, 0);
    EXPECT_EQ(failedConnects, 1);  // the refusal, and only that
    EXPECT_THAT(plugin.TakeLines(), IsEmpty());
}

TEST_F(SendSide, NeitherAConnectGivenUpForANewerOneNorAClosedLinkIsAFailedConnect) {
    tx.ConnectTXSocket(plugin.Port());
    tx.ConnectTXSocket(plugin.Port());  // before the first could complete
    ASSERT_TRUE(Eventually([&] { return tx.Connected(); }));
    plugin.Latest().close();
    ASSERT_TRUE(Eventually([&] { return Newest(tx)->state() == QAbstractSocket::UnconnectedState; }));
    tx.SendCommand("end-editing-main");
    RunEventsFor(20ms);
    EXPECT_EQ(failedConnects, 0);
    EXPECT_EQ(disconnects, 1);
}

TEST_F(SendSide, ConnectingAgainTakesTheLinkDownUntilTheNewConnectCompletes) {
    ConnectToPlugin();
    tx.ConnectTXSocket(plugin.Port());
    EXPECT_FALSE(tx.Connected());
    ASSERT_TRUE(Eventually([&] { return tx.Connected(); }));
    ASSERT_TRUE(plugin.WaitForConnections(2));
    EXPECT_EQ(established, 2);

    tx.SendCommand("reset-hsl: WheelHue\tHueAdjustmentRed");
    EXPECT_THAT(plugin.WaitForLines(1), ElementsAre("reset-hsl: WheelHue\tHueAdjustmentRed"));
    EXPECT_EQ(disconnects, 0);
}

TEST_F(SendSide, AConnectionThatThePluginClosedIsReportedAtTheNextSendAndOnlyThen) {
    ConnectToPlugin();
    plugin.Latest().close();
    ASSERT_TRUE(Eventually([&] { return Newest(tx)->state() == QAbstractSocket::UnconnectedState; }));
    RunEventsFor(20ms);
    EXPECT_EQ(disconnects, 0);
    EXPECT_TRUE(tx.Connected());

    tx.SendCommand("end-editing-main");
    EXPECT_EQ(disconnects, 1);
    EXPECT_FALSE(tx.Connected());
    tx.SendCommand("end-editing-main");  // the loss was told once; until the next connect, lines are dropped
    EXPECT_EQ(disconnects, 1);

    tx.ConnectTXSocket(plugin.Port());
    ASSERT_TRUE(Eventually([&] { return tx.Connected(); }));
    tx.SendCommand("companion-ready");
    EXPECT_THAT(plugin.WaitForLines(1), ElementsAre("companion-ready"));
}

TEST_F(SendSide, APluginThatStopsReadingNeverHoldsUpTheSender) {
    ConnectToPlugin();
    const QString line = "adjust-param: Exposure\t" + QString(64 * 1024, u'5');
    constexpr int kLines = 256;  // 16 MB, far beyond what the system buffers for a connection

    QElapsedTimer sending;
    sending.start();
    for (int i = 0; i < kLines; ++i)
        tx.SendCommand(line);  // the plug-in reads nothing meanwhile
    EXPECT_LT(sending.elapsed(), 2000);
    EXPECT_EQ(disconnects, 0);

    // Once it reads again, everything arrives, in order.
    const qsizetype total = kLines * (line.size() + 2);
    ASSERT_TRUE(Eventually([&] { return plugin.Received().size() >= total; }, 30s));
    EXPECT_EQ(plugin.Received(), (line + "\r\n").toUtf8().repeated(kLines));
}

class ReceiveSide : public ::testing::Test {
  protected:
    ReceiveSide() {
        QObject::connect(&rx, &lrSocketRX::ConnectionEstablished, [this] { ++established; });
        QObject::connect(&rx, &lrSocketRX::RepliesReceived, [this](const Replies& r) { reads.push_back(r); });
    }
    void ConnectToPlugin() {
        rx.ConnectRXSocket(plugin.Port());
        ASSERT_TRUE(Eventually([&] { return rx.Connected(); }));
        ASSERT_TRUE(plugin.WaitForConnections(1));
    }
    // Writes from the plug-in and waits until this side has read: a read ends the expectation of a reply.
    void Write(const QByteArray& bytes, int connection = -1) {
        rx.SetExpectingPacket(true);
        plugin.Write(bytes, connection);
        ASSERT_TRUE(Eventually([&] { return !rx.ExpectingPacket(); }));
    }

    FakeClock clock;
    PluginPort plugin;
    lrSocketRX rx{clock};
    int established = 0;
    std::vector<Replies> reads;
};

TEST_F(ReceiveSide, RepliesCutAcrossReadsArriveWholeAndEachReadIsHandedOnInOrder) {
    ConnectToPlugin();
    EXPECT_EQ(established, 1);
    EXPECT_TRUE(SendsWithoutDelay(rx));

    Write("param\tExposure\t0.");
    EXPECT_THAT(reads, IsEmpty());
    Write("05\r");
    Write("\ninmodule\tdevelop\nlocalpresets\nS\xC3");
    Write("\xA9pia\nENDLIST\nreveal\nEXIT\n");
    EXPECT_THAT(reads, ElementsAre(Replies{ParamReply{"Exposure", "0.05", std::nullopt}},
                                   Replies{ModuleReply{"develop"}},
                                   Replies{MaskingPresetsReply{{QString::fromUtf8("S\u00E9pia")}},
                                           ShowWindowReply{}, ExitReply{}}));
}

TEST_F(ReceiveSide, AnOlderConnectionIsReadUntilItEndsAndItsUnfinishedTextGoesWithIt) {
    ConnectToPlugin();
    Write("param\tExposure\t0.", 0);
    rx.ConnectRXSocket(plugin.Port());
    ASSERT_TRUE(plugin.WaitForConnections(2));
    ASSERT_TRUE(Eventually([&] { return established == 2; }));

    Write("param\tContrast\t12\n", 1);
    Write("05\n", 0);
    EXPECT_THAT(reads, ElementsAre(Replies{ParamReply{"Contrast", "12", std::nullopt}},
                                   Replies{ParamReply{"Exposure", "0.05", std::nullopt}}));

    plugin.Connection(0).close();
    ASSERT_TRUE(Eventually([&] { return rx.findChildren<QTcpSocket*>().size() == 1; }));
    Write("param\tContrast\t", 1);
    plugin.Connection(1).close();
    ASSERT_TRUE(Eventually([&] { return rx.findChildren<QTcpSocket*>().empty(); }));
    EXPECT_THAT(reads, SizeIs(2));
    EXPECT_TRUE(rx.Connected());  // the loss of a receive connection is never reported
}

// A plug-in that sends without pause: what is waiting is read a slice at a time, and the event loop, which
// also carries every key, gets its turn before the next slice.
TEST_F(ReceiveSide, AFloodIsReadInSlicesWithTheEventLoopsTurnBetweenThem) {
    ConnectToPlugin();
    const QByteArray line = "param\tExposure\t0.35\n";
    constexpr int kLines = 12'000;  // 240 kB, which the system holds for the connection all at once
    QTcpSocket& plugin_ = plugin.Latest();
    plugin_.write(line.repeated(kLines));
    while (plugin_.bytesToWrite() > 0)
        ASSERT_TRUE(plugin_.waitForBytesWritten(2000));

    int replies = 0;
    std::size_t largestRead = 0;
    std::optional<int> repliesWhenTheLoopTurned;
    QObject::connect(&rx, &lrSocketRX::RepliesReceived, [&](const Replies& read) {
        if (replies == 0) QTimer::singleShot(0, [&] { repliesWhenTheLoopTurned = replies; });
        replies += static_cast<int>(read.size());
        largestRead = std::max(largestRead, read.size());
    });
    ASSERT_TRUE(Eventually([&] { return replies == kLines; }));
    EXPECT_LE(largestRead, static_cast<std::size_t>(lrSocketRX::kReadSlice / line.size()) + 1);
    ASSERT_TRUE(repliesWhenTheLoopTurned);
    EXPECT_LT(*repliesWhenTheLoopTurned, kLines / 4);
}

TEST_F(ReceiveSide, ARefusedConnectLeavesNothingBehind) {
    rx.ConnectRXSocket(ClosedPort());
    ASSERT_TRUE(Eventually([&] { return rx.findChildren<QTcpSocket*>().empty(); }));
    EXPECT_FALSE(rx.Connected());
    EXPECT_EQ(established, 0);
}

TEST_F(ReceiveSide, TheWatchdogConnectsAgainOnTheFirstTickPast100msFromTheFirstExpectation) {
    ConnectToPlugin();
    rx.SetExpectingPacket(true);
    clock.Advance(60ms);
    rx.SetExpectingPacket(true);  // the deadline stays where it was
    clock.Advance(40ms);
    RunEventsFor(30ms);
    EXPECT_TRUE(rx.ExpectingPacket());
    EXPECT_EQ(plugin.Accepted(), 1);

    clock.Advance(50ms);
    EXPECT_FALSE(rx.ExpectingPacket());
    ASSERT_TRUE(plugin.WaitForConnections(2));
    ASSERT_TRUE(Eventually([&] { return established == 2; }));
}

TEST_F(ReceiveSide, AReplyInTimeKeepsTheConnection) {
    ConnectToPlugin();
    rx.SetExpectingPacket(true);
    clock.Advance(60ms);
    plugin.Write("param\tExposure\t0.35\n");
    ASSERT_TRUE(Eventually([&] { return !rx.ExpectingPacket(); }));
    clock.Advance(1s);
    RunEventsFor(30ms);
    EXPECT_EQ(plugin.Accepted(), 1);
}

TEST_F(ReceiveSide, ACompletedConnectEndsTheExpectationSoNoReconnectFollows) {
    rx.SetExpectingPacket(true);
    ConnectToPlugin();
    EXPECT_FALSE(rx.ExpectingPacket());
    clock.Advance(1s);
    RunEventsFor(30ms);
    EXPECT_EQ(plugin.Accepted(), 1);
}

TEST_F(ReceiveSide, BeforeAnyConnectTheWatchdogHasNoPortToTry) {
    rx.SetExpectingPacket(true);
    clock.Advance(1s);
    EXPECT_TRUE(rx.ExpectingPacket());
    EXPECT_EQ(Newest(rx), nullptr);
}

TEST(ReceiveWatchdog, ReconnectsOnTheSystemClock) {
    const auto clock = platform::CreateSystemClock();
    PluginPort plugin;
    lrSocketRX rx(*clock);
    rx.ConnectRXSocket(plugin.Port());
    ASSERT_TRUE(Eventually([&] { return rx.Connected(); }));

    QElapsedTimer sinceExpecting;
    sinceExpecting.start();
    rx.SetExpectingPacket(true);
    ASSERT_TRUE(plugin.WaitForConnections(2));
    EXPECT_GE(sinceExpecting.elapsed(), 100);
    EXPECT_LT(sinceExpecting.elapsed(), 1000);
    EXPECT_FALSE(rx.ExpectingPacket());
}

TEST(LinkWords, TheLinkEncodingIsTheOneBothSidesUse) {
    EXPECT_EQ(QStringConverter::encodingForName(words::LinkEncoding.toLatin1().constData()),
              QStringConverter::Utf8);
}

}  // namespace
}  // namespace pellimor::engine
