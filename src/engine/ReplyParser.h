#pragma once
// Reads the plug-in's byte stream of one connection into replies. Each complete line is handled once, so
// well-formed input gives the same replies however the stream is cut into reads; what is not complete yet
// stays with the parser, and so with its connection.

#include <QByteArray>
#include <QStringDecoder>

#include <vector>

#include "engine/Replies.h"
#include "platform/Clock.h"

namespace pellimor::engine {

class ReplyParser {
  public:
    explicit ReplyParser(const platform::Clock& clock);

    // The replies that the bytes complete. A malformed line (a missing field, a number or kind that does not
    // read) drops the rest of the lines that arrived with it. A preset list runs from its word line to the
    // end word; a list still open 2500 ms after its word line is given up.
    std::vector<Reply> Feed(const QByteArray& bytes);

  private:
    const platform::Clock& clock_;
    QStringDecoder decoder_{QStringDecoder::Utf8};
    // ... the implementation's state: the unfinished line, the open list and when it began.
};

}  // namespace pellimor::engine
