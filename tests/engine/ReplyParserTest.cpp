/*
 * Feeds bytes to ReplyParser and compares the replies it gives back. The parser keeps an
 * unfinished line and an open preset list from one Feed to the next, so well-formed input gives
 * the same replies wherever it is cut. After a malformed line it drops the other complete lines of
 * that read, except a quit. A list runs from its word line to ENDLIST and is abandoned 2500 ms
 * after it began, measured on the fake clock. Within a ReplyLines test one parser serves all
 * calls, so what one call leaves open is carried into the next.
 */
#include <gmock/gmock.h>

#include <QLocale>

#include <chrono>
#include <numeric>
#include <random>

#include "engine/ReplyParser.h"
#include "support/FakeClock.h"
#include "support/QtMatchers.h"
#include "support/ReplyPrinters.h"

namespace pellimor::engine {
namespace {

using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::ElementsAre;
using testing::FakeClock;
using ::testing::IsEmpty;
using ::testing::Not;

using Replies = std::vector<Reply>;

// An evening's editing in replies, one of every kind, with CR LF and lone CR line breaks and characters of
// two, three and four bytes.
const QByteArray kStream = QByteArray(
    "inmodule\t develop \r\n"
    "tool\tbrushmask\r"
    "param\tExposure\t0.35\t-5.0\t5\n"
    "param\tTemperature\t5 500 K\n"
    "HSL\tWheelSaturation\t-10,0,5,+20,0,0,-3,100\n"
    "localpresets\n"
    "Soft skin\n"
    "Dodge & burn \xE2\x80\x94 fine\r\n"
    "Teeth \xF0\x9F\x98\x80 whiten\n"
    "ENDLIST\n"
    "developpresets\n"
    "Colour\tVivid \xE2\x98\x80\tuuid-1\n"
    "Short line\n"
    "B&W\tS\xC3\xA9l\xC3\xA9nium\tuuid-2\tfavourite\n"
    "ENDLIST\n"
    "param\tlocal_Exposure\t-0.25\n"
    "reveal\n"
    "whatsnew\tsomething\n"
    "EXIT\n"
    "QUITNOW\n");

// What kStream must yield. Short line and whatsnew leave no trace, the extra field favourite is
// cut off, blanks around develop are removed, and +20 reads as 20, while 5 500 K stays the text it
// was.
Replies StreamReplies() {
    return {
        ModuleReply{"develop"},
        MaskingToolReply{"brushmask"},
        ParamReply{"Exposure", "0.35", ParamReply::Range{-5.0, 5}},
        ParamReply{"Temperature", "5 500 K", std::nullopt},
        HSLReply{DravikKeyTypes::WheelSaturation, {-10, 0, 5, 20, 0, 0, -3, 100}},
        MaskingPresetsReply{{"Soft skin", QString::fromUtf8("Dodge & burn \u2014 fine"),
                             QString::fromUtf8("Teeth \U0001F600 whiten")}},
        DevelopPresetsReply{{{"Colour", QString::fromUtf8("Vivid \u2600"), "uuid-1"},
                             {"B&W", QString::fromUtf8("S\u00E9l\u00E9nium"), "uuid-2"}}},
        ParamReply{"local_Exposure", "-0.25", std::nullopt},
        ShowWindowReply{},
        ExitReply{},
        QuitNowReply{},
    };
}

class ReplyLines : public ::testing::Test {
  protected:
    Replies Feed(const QByteArray& bytes) { return parser.Feed(bytes); }

    FakeClock clock;
    ReplyParser parser{clock};
};

TEST(ReplyStream, GivesTheSameRepliesHoweverItIsCutIntoReads) {
    FakeClock clock;
    // The starts are the offsets at which the reads begin; each read ends where the next begins
    // and the last at the end of the stream. With {0, 5} the reads are bytes 0 to 4 and then the
    // rest. A new parser for each call keeps one grouping from affecting another.
    const auto feed = [&](const std::vector<qsizetype>& starts) {
        ReplyParser parser(clock);
        Replies replies;
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const qsizetype end = i + 1 < starts.size() ? starts[i + 1] : kStream.size();
            for (Reply& reply : parser.Feed(kStream.mid(starts[i], end - starts[i])))
                replies.push_back(std::move(reply));
        }
        return replies;
    };
    const Replies expected = StreamReplies();

    ASSERT_EQ(feed({0}), expected);
    // This reaches the cuts between CR and LF and inside a character of several bytes.
    for (qsizetype cut = 1; cut < kStream.size(); ++cut) {
        SCOPED_TRACE("cut after byte " + std::to_string(cut));
        ASSERT_EQ(feed({0, cut}), expected);
    }

    std::vector<qsizetype> everyByte(kStream.size());
    std::iota(everyByte.begin(), everyByte.end(), 0);
    ASSERT_EQ(feed(everyByte), expected);

    std::mt19937 random(20240611);
    for (int run = 0; run < 200; ++run) {
        std::vector<qsizetype> starts{0};
        while (starts.back() < kStream.size())
            starts.push_back(starts.back() + std::uniform_int_distribution<qsizetype>(1, 48)(random));
        // The loop ends with a start at or past the end of the stream, where no bytes are left to
        // read.
        starts.pop_back();
        SCOPED_TRACE("random grouping " + std::to_string(run));
        ASSERT_EQ(feed(starts), expected);
    }
}

TEST_F(ReplyLines, ReadsEachLineAsItsReply) {
    struct Case {
        const char* line;
        Replies replies;
    };
    // A parameter's value keeps its blanks, while range limits and the module name are trimmed,
    // and 1e-2 is read as 0.01. The field after HSL may be a name or a number: 4 gives WheelHue.
    const std::vector<Case> cases{
        {"param\tExposure\t 0.35 ", {ParamReply{"Exposure", " 0.35 ", std::nullopt}}},
        {"param\tTint\t\t-150\t150", {ParamReply{"Tint", "", ParamReply::Range{-150, 150}}}},
        {"param\tExposure\t0.35\t 1e-2 \t 5 ", {ParamReply{"Exposure", "0.35", ParamReply::Range{0.01, 5}}}},
        // Only the five-field form carries a range.
        {"param\tExposure\t0.35\t-5.0", {ParamReply{"Exposure", "0.35", std::nullopt}}},
        {"param\tExposure\t0.35\t-5.0\t5\tmore", {ParamReply{"Exposure", "0.35", std::nullopt}}},
        {"inmodule\t library \textra", {ModuleReply{"library"}}},
        {"tool\t", {MaskingToolReply{""}}},
        {"HSL\t 4 \t 1, -2 ,+3", {HSLReply{DravikKeyTypes::WheelHue, {1, -2, 3}}}},
        {"HSL\tWheelGray\t7", {HSLReply{DravikKeyTypes::WheelGray, {7}}}},
        {"reveal\tnow", {ShowWindowReply{}}},
        {"EXIT", {ExitReply{}}},
        // Words that this program does not know, compared exactly, are passed over.
        {"", {}},
        {"ENDLIST", {}},
        {"Param\tExposure\t0.35", {}},
        {" reveal", {}},
        {"QUITNOW ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Feed(QByteArray(c.line) + "\n"), c.replies);
    }
}

TEST_F(ReplyLines, AMalformedLineDropsTheRestOfItsReadAndNothingElse) {
    // The upper limit must be a whole number, so 5.5 is refused although -5.0 is a good lower
    // limit. Names of wheels are matched with their letter case, and neither an unknown number nor
    // an empty or fractional list item is let through.
    const std::vector<const char*> malformed{
        "param",
        "param\tExposure",
        "param\tExposure\t0.35\tlow\t5",
        "param\tExposure\t0.35\t-5\t5.5",
        "param\tExposure\t0.35\t-5.0\t",
        "param\tExposure\t0.35\tnan\t5",
        "inmodule",
        "tool",
        "HSL\tWheelHue",
        "HSL\tWheelPurple\t1,2",
        "HSL\twheelhue\t1,2",
        "HSL\t42\t1,2",
        "HSL\tWheelHue\t1,,3",
        "HSL\tWheelHue\t1,2.5,3",
    };
    for (const char* line : malformed) {
        SCOPED_TRACE(line);
        // The reply before the bad line is kept and the two after it are lost; the next read shows
        // that the parser has recovered.
        EXPECT_EQ(Feed(QByteArray("inmodule\tlibrary\n") + line + "\ninmodule\tdevelop\nreveal\n"),
                  (Replies{ModuleReply{"library"}}));
        EXPECT_EQ(Feed("reveal\n"), (Replies{ShowWindowReply{}}));
    }
}

TEST_F(ReplyLines, AfterAMalformedLineTheUnfinishedLineAndAQuitStillCount) {
    // The bare tool is malformed and takes reveal with it, but the unfinished param line at the
    // end is kept and completed by 12 in the next read.
    EXPECT_THAT(Feed("tool\nreveal\nparam\tContrast\t"), IsEmpty());
    EXPECT_EQ(Feed("12\n"), (Replies{ParamReply{"Contrast", "12", std::nullopt}}));

    // Among dropped lines QUITNOW is still answered; EXIT is not.
    EXPECT_EQ(Feed("inmodule\nreveal\nQUITNOW\nEXIT\n"), (Replies{QuitNowReply{}}));
}

// Whether a quit line is a request or an item of a list must not depend on where the reads were cut.
TEST(ReplyStream, AfterAMalformedLineAQuitInsideAListIsAnItemHoweverTheReadsAreCut) {
    const QByteArray bytes("param\tExposure\nlocalpresets\nQUITNOW\nENDLIST\n");
    FakeClock clock;
    for (qsizetype cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE("cut after byte " + std::to_string(cut));
        ReplyParser parser(clock);
        Replies replies = parser.Feed(bytes.left(cut));
        for (Reply& reply : parser.Feed(bytes.mid(cut)))
            replies.push_back(std::move(reply));
        // Only the absence of the quit can be checked for all cuts: a cut right after the bad line
        // starts a new read in which the list is read and answered, whereas without a cut there
        // the list is dropped.
        EXPECT_THAT(replies, Not(Contains(Reply{QuitNowReply{}})));
        EXPECT_EQ(parser.Feed("reveal\nQUITNOW\n"), (Replies{ShowWindowReply{}, QuitNowReply{}}));
    }
}

TEST_F(ReplyLines, AListThatBeginsAmongDroppedLinesIsDroppedWhereverItEnds) {
    EXPECT_THAT(Feed("tool\ndeveloppresets\nA\tOne\t1\n"), IsEmpty());
    EXPECT_EQ(Feed("B\tTwo\t2\nENDLIST\nreveal\n"), (Replies{ShowWindowReply{}}));
    EXPECT_EQ(Feed("localpresets\nOne\nENDLIST\n"), (Replies{MaskingPresetsReply{{"One"}}}));
}

TEST_F(ReplyLines, ALineLongerThanAnyReplyIsDroppedWholeAndTheNextIsRead) {
    // A quarter of the limit: five such reads after inmodule pass it. The xx that follows is still
    // the tail of that line and must not be taken for a new one.
    const QByteArray endless(ReplyParser::kLongestLine / 4, 'x');
    EXPECT_THAT(Feed("inmodule\t"), IsEmpty());
    for (int read = 0; read < 5; ++read)
        EXPECT_THAT(Feed(endless), IsEmpty());
    EXPECT_EQ(Feed("xx\ninmodule\tlibrary\n"), (Replies{ModuleReply{"library"}}));
    EXPECT_EQ(Feed(QByteArray("in") + "module\tdevelop\r\n"), (Replies{ModuleReply{"develop"}}));
}

TEST_F(ReplyLines, QuitsAfterTheRepliesBeforeItInTheSameRead) {
    EXPECT_EQ(Feed("reveal\nQUITNOW\nEXIT\n"), (Replies{ShowWindowReply{}, QuitNowReply{}, ExitReply{}}));
    EXPECT_THAT(Feed("QUITNOW"), IsEmpty());  // not complete before its line break
    EXPECT_EQ(Feed("\n"), (Replies{QuitNowReply{}}));
}

TEST_F(ReplyLines, APresetListRunsFromItsWordLineToTheEndWord) {
    struct Case {
        const char* what;
        QByteArray bytes;
        Replies replies;
    };
    const std::vector<Case> cases{
        {"masking names stand as they came",
         "localpresets\textra\n  spaced  \nwith\ttab\n\nreveal\nENDLIST\nreveal\n",
         {MaskingPresetsReply{{"  spaced  ", "with\ttab", "", "reveal"}}, ShowWindowReply{}}},
        {"a short develop line is skipped alone",
         "developpresets\nA\tOne\t1\nlonely\nB\tTwo\nC\tThree\t3\nENDLIST\n",
         {DevelopPresetsReply{{{"A", "One", "1"}, {"C", "Three", "3"}}}}},
        {"an empty list", "developpresets\nENDLIST\n", {DevelopPresetsReply{}}},
        {"a line that quits elsewhere is an item inside a list",
         "localpresets\nQUITNOW\nENDLIST\ndeveloppresets\nQUITNOW\nA\tOne\t1\nENDLIST\n",
         {MaskingPresetsReply{{"QUITNOW"}}, DevelopPresetsReply{{{"A", "One", "1"}}}}},
        {"a list cut at a line break goes on in the next read", "localpresets\nOne\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Feed(c.bytes), c.replies);
    }
    // Completes the list that the last case above left open, so that case has to stay last.
    EXPECT_EQ(Feed("Two\nENDLIST\n"), (Replies{MaskingPresetsReply{{"One", "Two"}}}));
}

TEST_F(ReplyLines, GivesUpAListStillOpen2500msAfterItsWordLine) {
    Feed("localpresets\nOne\n");
    clock.Advance(2499ms);
    EXPECT_EQ(Feed("Two\nENDLIST\n"), (Replies{MaskingPresetsReply{{"One", "Two"}}}));

    Feed("developpresets\nA\tOne\t1\n");
    clock.Advance(2000ms);
    Feed("B\tTwo\t2\n");
    // 2000 and 500 ms make 2500 since the word line, although the last item came only 500 ms ago.
    // The list is given up, so C is an unknown word, reveal a reply and ENDLIST means nothing.
    clock.Advance(500ms);
    EXPECT_EQ(Feed("C\tThree\t3\nreveal\nENDLIST\n"), (Replies{ShowWindowReply{}}));
}

TEST_F(ReplyLines, ReadsNumbersInThePluginsFormWhateverTheUsersLocale) {
    struct LocaleGuard {
        QLocale previous;
        ~LocaleGuard() { QLocale::setDefault(previous); }
    } guard;
    // In German the comma is the decimal sign and the point groups thousands: read that way, 1.000
    // would be a thousand and not the expected 1.0.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    EXPECT_EQ(Feed("param\tExposure\t0,35\t-5.0\t5\n"),
              (Replies{ParamReply{"Exposure", "0,35", ParamReply::Range{-5.0, 5}}}));
    EXPECT_EQ(Feed("param\tTemperature\t5500\t2000.5\t50000\n"),
              (Replies{ParamReply{"Temperature", "5500", ParamReply::Range{2000.5, 50000}}}));
    EXPECT_EQ(Feed("param\tTint\t0\t1.000\t150\n"),
              (Replies{ParamReply{"Tint", "0", ParamReply::Range{1.0, 150}}}));
    EXPECT_THAT(Feed("param\tExposure\t0\t-5,0\t5\n"), IsEmpty());
    EXPECT_THAT(Feed("param\tTint\t0\t-1,000\t150\n"), IsEmpty());
    EXPECT_THAT(Feed("param\tTint\t0\t-150\t1.000\n"), IsEmpty());
}

}  // namespace
}  // namespace pellimor::engine
