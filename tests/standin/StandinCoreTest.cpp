/*
 * Runs a StandinCore behind real local sockets and checks what it answers, what it says unasked
 * and what Trace writes about it. Most tests send lines with FakeProgram::Exchange, which returns
 * once a value request sent last is answered, so the core has dealt with the lines by then and its
 * state can be read directly. Control and the Switch methods act on the core from inside the
 * process, and their effect is then awaited on the reply connection. Values last as long as a core
 * does, so the tables build a new FakeProgram for each case.
 */
#include <gmock/gmock.h>

#include <QFile>
#include <QHostAddress>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "AppFixture.h"
#include "FakeProgram.h"
#include "StandinCore.h"
#include "Trace.h"
#include "support/QtMatchers.h"

namespace pellimor::standin {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::FakeProgram;
using ::testing::IsEmpty;
using testing::WithApp;

using Replies = WithApp;

TEST_F(Replies, ANewReplyConnectionHearsTheModuleAndTheMaskingTool) {
    FakeProgram program;
    EXPECT_THAT(program.Greeting(), ElementsAre("inmodule\tdevelop", "tool\tnone"));
}

TEST_F(Replies, EveryChangeIsAnsweredWithTheValueClampedToLrsRange) {
    struct Case {
        QStringList commands;
        QStringList replies;
    };
    // A reply holds the name, the value and the two ends of its range, parted by tabs. Changes add
    // up before they are clamped: 4 and then 1.5 make 5.5 for Exposure, which is answered as 5.00.
    // The decimals shown differ by parameter: Exposure has two, so 0.005 reads 0.01, and
    // Temperature has none. An unfamiliar name such as Frobnication is accepted with the range
    // -100 to 100, and 2.5 plus 500 ends at 100.0.
    const std::vector<Case> cases{
        {{"Exposure = ?"}, {"param\tExposure\t0.00\t-5\t5"}},
        {{"adjust-param: Exposure\t0.35"}, {"param\tExposure\t0.35\t-5\t5"}},
        // The decrease hot key and a negative pending delta read alike.
        {{"adjust-param: Exposure\t0.35", "adjust-param: Exposure\t-0.05"},
         {"param\tExposure\t0.35\t-5\t5", "param\tExposure\t0.30\t-5\t5"}},
        {{"adjust-param: Exposure\t4", "adjust-param: Exposure\t1.5"},
         {"param\tExposure\t4.00\t-5\t5", "param\tExposure\t5.00\t-5\t5"}},
        {{"adjust-param: Exposure\t0.005"}, {"param\tExposure\t0.01\t-5\t5"}},
        {{"Temperature = ?", "adjust-param: Temperature\t-9000"},
         {"param\tTemperature\t5500\t2000\t50000", "param\tTemperature\t2000\t2000\t50000"}},
        {{"adjust-param: Tint\t-200"}, {"param\tTint\t-150\t-150\t150"}},
        {{"nudge-param = Tint\t-", "nudge-param = Exposure\t+"},
         {"param\tTint\t-1\t-150\t150", "param\tExposure\t0.05\t-5\t5"}},
        {{"adjust-param: Contrast\t25", "Contrast = reset"},
         {"param\tContrast\t25\t-100\t100", "param\tContrast\t0\t-100\t100"}},
        {{"adjust-param: SharpenRadius\t0.25"}, {"param\tSharpenRadius\t1.3\t0.5\t3"}},
        // A local parameter has its global one's range and a value of its own.
        {{"adjust-param: local_Exposure\t0.5", "Exposure = ?"},
         {"param\tlocal_Exposure\t0.50\t-5\t5", "param\tExposure\t0.00\t-5\t5"}},
        {{"Frobnication = ?", "adjust-param: Frobnication\t2.5", "adjust-param: Frobnication\t500"},
         {"param\tFrobnication\t0\t-100\t100", "param\tFrobnication\t2.5\t-100\t100",
          "param\tFrobnication\t100.0\t-100\t100"}},
    };
    for (const Case& c : cases) {
        // A change would otherwise carry over: the cases that add 0.35 to Exposure count on
        // starting from 0.
        FakeProgram program;
        EXPECT_THAT(program.Exchange(c.commands), ElementsAreArray(c.replies))
            << c.commands.join(" | ").toStdString();
    }
}

TEST_F(Replies, BandChangesBringTheColourWheelOfTheKeysKindAndTheValue) {
    struct Case {
        QStringList commands;
        QStringList replies;
    };
    // One change gives two lines, the wheel first and the parameter second. The wheel lists eight
    // bands by position: Orange is the second, Aqua the fifth, Blue the sixth and Magenta the
    // eighth. It carries the clamped value, so 300 shows as 100 in both lines. A nudge names no
    // wheel, so the kind has to follow from the parameter: LuminanceAdjustmentBlue brings
    // WheelLuminance.
    const std::vector<Case> cases{
        {{"adjust-hsl-band: WheelHue\tHueAdjustmentOrange\t15"},
         {"HSL\tWheelHue\t0,15,0,0,0,0,0,0", "param\tHueAdjustmentOrange\t15\t-100\t100"}},
        {{"adjust-hsl-band: WheelSaturation\tSaturationAdjustmentAqua\t300",
          "reset-hsl: WheelSaturation\tSaturationAdjustmentAqua"},
         {"HSL\tWheelSaturation\t0,0,0,0,100,0,0,0", "param\tSaturationAdjustmentAqua\t100\t-100\t100",
          "HSL\tWheelSaturation\t0,0,0,0,0,0,0,0", "param\tSaturationAdjustmentAqua\t0\t-100\t100"}},
        {{"nudge-hsl-band = LuminanceAdjustmentBlue\t-"},
         {"HSL\tWheelLuminance\t0,0,0,0,0,-1,0,0", "param\tLuminanceAdjustmentBlue\t-1\t-100\t100"}},
        // The colour key going down shows the band changed last of its kind, or the first band.
        {{"show: WheelGray"}, {"HSL\tWheelGray\t0,0,0,0,0,0,0,0", "param\tGrayMixerRed\t0\t-100\t100"}},
        {{"adjust-hsl-band: WheelGray\tGrayMixerMagenta\t-7", "show: WheelGray"},
         {"HSL\tWheelGray\t0,0,0,0,0,0,0,-7", "param\tGrayMixerMagenta\t-7\t-100\t100",
          "HSL\tWheelGray\t0,0,0,0,0,0,0,-7", "param\tGrayMixerMagenta\t-7\t-100\t100"}},
    };
    for (const Case& c : cases) {
        // The first "show: WheelGray" case needs a core in which no grey band has changed yet;
        // only then does it fall back to Red.
        FakeProgram program;
        EXPECT_THAT(program.Exchange(c.commands), ElementsAreArray(c.replies))
            << c.commands.join(" | ").toStdString();
    }
}

TEST_F(Replies, PresetListsComeWholeAndEndWithTheEndWord) {
    FakeProgram program;
    EXPECT_THAT(program.Exchange({"fetch-masking-presets"}),
                ElementsAre("localpresets", "Darken top edge", "Burn (Darken)", "Dodge (Lighten)",
                            "Soften Skin", "Teeth Whitening", "Iris Enhance", "ENDLIST"));
    const QStringList develop = program.Exchange({"fetch-develop-presets"});
    // Stops the test on a short list, before first() and last() are called on it.
    ASSERT_GE(develop.size(), 4);
    EXPECT_EQ(develop.first(), "developpresets");
    EXPECT_EQ(develop.last(), "ENDLIST");
    // Starts after the heading and leaves out the end word, hence two fewer than the size. What
    // remains must have exactly three fields.
    for (const QString& line : develop.mid(1, develop.size() - 2)) {
        EXPECT_EQ(line.split(u'\t').size(), 3) << line.toStdString();
    }
    EXPECT_THAT(develop,
                ::testing::Contains("Black & White\tHigh Contrast\t1A9E7C5B-3D2F-4B8A-9C6E-0F4D2B8A1E44"));
}

TEST_F(Replies, LinesThatAskNothingGetNoReply) {
    FakeProgram program;
    // An empty result is more than silence: the value request that Exchange adds was answered, so
    // the lines before it were read and none of them brought a reply. The last two, an unknown
    // command and an empty line, must not stop the reading either.
    EXPECT_THAT(program.Exchange({"begin-editing: Exposure", "end-editing-main", "end-editing-mask",
                                  "companion-ready", "show-message: Pellimor (keys are on)",
                                  "set presets-catalogue: 1", "set reveal-panels: 0", "set constrain-crop: 1",
                                  "use-develop-preset: Soft Grey\t6B3F0D8E-2A4C-4E9B-A1D7-8C5E3F0B2A55",
                                  "apply-masking-preset: brush\tBurn (Darken)\t", "rotate-photo: right-90",
                                  "no such command", ""}),
                IsEmpty());
    const StandinCore& core = program.Core();
    // Comparing the whole map also shows that no setting beyond the three was recorded.
    EXPECT_EQ(core.PluginSettings(),
              (std::map<QString, bool>{
                  {"presets-catalogue", true}, {"reveal-panels", false}, {"constrain-crop", true}}));
    EXPECT_EQ(core.KeysEnabled(), true);
    EXPECT_TRUE(core.AppReadySeen());
    // Empty again because "end-editing-main" followed "begin-editing: Exposure".
    EXPECT_EQ(core.EditedParameter(), "");
}

TEST_F(Replies, ALineThatArrivesInPiecesIsReadOnceWhole) {
    FakeProgram program;
    // The first cut falls inside a name and the second inside a number, where "0." might pass for
    // a value if it were read too early.
    program.SendBytes("adjust-param: Expo");
    // Runs the event loop so that this piece is delivered by itself; written back to back, the
    // pieces could arrive as one.
    QTest::qWait(20);
    program.SendBytes("sure\t0.10\r\nadjust-param: Exposure\t0.");
    QTest::qWait(20);
    program.SendBytes("5\r\n");
    // The second change is 0.5 and not 0, so Exposure goes from 0.10 to 0.60.
    EXPECT_THAT(program.TakeReplies(2),
                ElementsAre("param\tExposure\t0.10\t-5\t5", "param\tExposure\t0.60\t-5\t5"));
}

TEST_F(Replies, GoToTheNewestReplyConnectionAndTheOlderOneIsClosed) {
    FakeProgram program;
    QStringList greeting;
    const auto newer = program.ConnectRepliesAgain(greeting);
    EXPECT_THAT(greeting, ElementsAre("inmodule\tdevelop", "tool\tnone"));
    // The closing is seen only once the event loop has delivered it, so it is awaited rather than
    // checked at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !program.ReplyConnectionOpen(); }, 5000));
    QByteArray bytes;
    // ConnectRepliesAgain has removed its own handler, so the new connection needs one here to
    // collect the answer.
    QObject::connect(newer.get(), &QTcpSocket::readyRead, [&] { bytes += newer->readAll(); });
    program.Send("Exposure = ?");
    ASSERT_TRUE(QTest::qWaitFor([&] { return bytes.endsWith('\n'); }, 5000));
    EXPECT_EQ(bytes, "param\tExposure\t0.00\t-5\t5\n");
    // Leaves time for a stray copy of the reply to reach the older connection. Its greeting was
    // cleared from Received, so anything found there would be new.
    QTest::qWait(20);
    EXPECT_EQ(program.Received(), QByteArray());
}

using WhatLrDoesByItself = WithApp;

TEST_F(WhatLrDoesByItself, IsToldToTheProgramAsTheParserReadsIt) {
    struct Case {
        const char* control;
        QByteArray bytes;
    };
    // The bytes are compared as they came, which fixes the case of the words, the tab before a
    // field and the single newline at the end.
    const std::vector<Case> cases{
        {"module library", "inmodule\tlibrary\n"},
        {"tool brushmask", "tool\tbrushmask\n"},
        {"reveal", "reveal\n"},
        {"exit", "EXIT\n"},
        {"quit", "QUITNOW\n"},
    };
    for (const Case& c : cases) {
        FakeProgram program;
        ASSERT_TRUE(program.Core().Control(QString::fromLatin1(c.control)));
        // Called for the wait alone; the check below looks at the raw bytes.
        program.TakeReplies(1);
        EXPECT_EQ(program.Received(), c.bytes) << c.control;
    }
    FakeProgram program;
    // A command that lacks its argument is refused in the same way as an unknown word: Control
    // returns false.
    EXPECT_FALSE(program.Core().Control(QStringLiteral("module")));
    EXPECT_FALSE(program.Core().Control(QStringLiteral("dance")));
}

TEST_F(WhatLrDoesByItself, AModuleOtherThanDevelopIsWhatTheNextConnectionHears) {
    FakeProgram program;
    // Both switches happen while the first connection is open. The later greeting must therefore
    // come from the current state and not from fixed text.
    program.Core().SwitchModule(StandinCore::LibraryModule);
    program.Core().SwitchMaskingTool(QStringLiteral("circular"));
    QStringList greeting;
    const auto again = program.ConnectRepliesAgain(greeting);
    EXPECT_THAT(greeting, ElementsAre("inmodule\tlibrary", "tool\tcircular"));
}

TEST_F(WhatLrDoesByItself, APlugInThatMisbehavesSendsRubbishStallsAndDies) {
    FakeProgram program;
    ASSERT_TRUE(program.Core().Control(QStringLiteral("rubbish")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.Received().size() > 64 * 1024; }, 5000));
    // The length is given because the text begins with a zero byte. Without it the array would be
    // empty, and contains() finds an empty array in anything.
    EXPECT_TRUE(program.Received().contains(QByteArray("\x00\xff", 2)));

    ASSERT_TRUE(program.Core().Control(QStringLiteral("stall")));
    const qsizetype before = program.Received().size();
    // The request is sent during the stall and must be kept, since the same request is answered
    // after "resume" without being sent again.
    program.Send("Exposure = ?");
    QTest::qWait(50);
    EXPECT_EQ(program.Received().size(), before);  // no answer while it stalls
    ASSERT_TRUE(program.Core().Control(QStringLiteral("resume")));
    // Checks the end only, because the rubbish is still at the front of what was received.
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.Received().endsWith("param\tExposure\t0.00\t-5\t5\n"); },
                                5000));  // what waited is answered

    ASSERT_TRUE(program.Core().Control(QStringLiteral("die")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !program.ReplyConnectionOpen(); }, 5000));
    // A dead plug-in also gives up its port, so a new connection must fail, not just the old one
    // close.
    QTcpSocket again;
    again.connectToHost(QHostAddress::LocalHost, program.Core().Port(Channel::Commands));
    EXPECT_FALSE(again.waitForConnected(2000));  // nothing listens any more
}

using TraceFile = WithApp;

TEST_F(TraceFile, HasOneLinePerEventForATestToWaitFor) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("trace.txt"));
    FakeProgram program;
    Trace trace(path);
    ASSERT_EQ(trace.Error(), "");
    // The program is connected before Follow is called, so the trace holds no "connected" lines.
    trace.Follow(program.Core());
    program.Exchange({"adjust-param: Exposure\t9", "what is this"});
    trace.Write(QStringLiteral("key-down E"));

    // The trace is still open here, so its lines must already be in the file and not wait for its
    // destructor.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = testing::LinesOf(file.readAll());
    // The order is part of the check: the command, then the new value, then the reply. 9 is
    // written as 5.00 because the clamped value is traced. The request for SentinelParam comes
    // from Exchange and has no "value" line, as it changes nothing.
    EXPECT_THAT(lines, ElementsAre("command adjust-param: Exposure\t9", "value Exposure 5.00",
                                   "reply param\tExposure\t5.00\t-5\t5", "command what is this",
                                   "unknown what is this", "command SentinelParam = ?",
                                   "reply param\tSentinelParam\t0\t-100\t100", "key-down E"));
}

TEST_F(TraceFile, TellsWhenTheProgramConnectsAndLeavesAndWhatCouldNotReachIt) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("trace.txt"));
    StandinCore core;
    Trace trace(path);
    // Following starts before Listen, so the first connection is already traced.
    trace.Follow(core);
    ASSERT_FALSE(core.Listen(0, 0));
    {
        // The socket lives only in this block; leaving it closes the connection, which the wait
        // after the block then sees.
        QTcpSocket commands;
        commands.connectToHost(QHostAddress::LocalHost, core.Port(Channel::Commands));
        ASSERT_TRUE(QTest::qWaitFor([&] { return core.Connections(Channel::Commands) == 1; }, 5000));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return core.Connections(Channel::Commands) == 0; }, 5000));
    // No reply connection was ever made, so the word has nowhere to go and is traced as unsent.
    core.SendExit();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_THAT(testing::LinesOf(file.readAll()),
                ElementsAre("connected commands", "disconnected commands", "unsent EXIT"));
}

TEST_F(TraceFile, SaysWhyWhenItCannotBeWritten) {
    QTemporaryDir folder;
    // The folder "missing" is never created, so the file cannot be opened. The constructor still
    // completes, and the reason is read from Error.
    Trace trace(folder.filePath(QStringLiteral("missing/trace.txt")));
    EXPECT_THAT(trace.Error(), ::pellimor::testing::HasText("cannot write the trace file"));
}

}  // namespace
}  // namespace pellimor::standin
