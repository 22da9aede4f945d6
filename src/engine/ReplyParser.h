#pragma once
// Reads the plug-in's byte stream of one connection into replies. Each complete line is handled once, so
// well-formed input gives the same replies however the stream is cut into reads; what is not complete yet
// stays with the parser, and so with its connection.

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <optional>
#include <variant>
#include <vector>

#include "engine/Replies.h"
#include "platform/Clock.h"

namespace pellimor::engine {

class ReplyParser {
  public:
    explicit ReplyParser(const platform::Clock& clock);

    // The replies that the bytes complete. A malformed line (a missing field, a number or kind that does not
    // read) drops the rest of the lines that arrived with it, a list that begins among them wherever it ends,
    // and all but a request to quit. A preset list runs from its word line to the end word, and every line
    // inside it is an item; a list still open 2500 ms after its word line is given up.
    std::vector<Reply> Feed(const QByteArray& bytes);

    // No reply comes near this; a longer line is dropped whole, so that a plug-in sending text without line
    // breaks cannot make the program hold all of it.
    static constexpr qsizetype kLongestLine = 1 << 20;

  private:
    struct OpenList {
        std::variant<MaskingPresetsReply, DevelopPresetsReply> reply;  // filled as its lines come
        platform::TimePoint opened;
        bool dropped = false;  // its word line came after a malformed line of the same read
    };

    QStringList CompleteLines(const QString& text);
    void GiveUpStaleList();
    // These two say false when the line is malformed.
    bool ReadLine(const QString& line, std::vector<Reply>& replies);
    bool ReadReply(const QStringList& fields, std::vector<Reply>& replies);
    void ReadListLine(const QString& line, std::vector<Reply>& replies);

    const platform::Clock& clock_;
    QStringDecoder decoder_{QStringDecoder::Utf8};  // keeps a character cut between reads until it is whole
    QString unfinished_;                            // the text after the last line break
    bool afterCarriageReturn_ = false;              // so that a CR LF cut between reads is one line break
    bool overlong_ = false;                         // the line under way went past the longest and is dropped
    std::optional<OpenList> list_;
    bool droppingRead_ = false;  // a malformed line came earlier in the read under way
};

}  // namespace pellimor::engine
