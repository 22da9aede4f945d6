#include "engine/ReplyParser.h"

#include <QLocale>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "engine/LinkWords.h"

namespace pellimor::engine {
namespace {

using namespace std::chrono_literals;

constexpr auto kListTimeout = 2500ms;

// The plug-in writes numbers in one fixed form, whatever the user's locale: a point for decimals and no
// digit grouping.
QLocale PluginNumbers() {
    QLocale numbers = QLocale::c();
    numbers.setNumberOptions(QLocale::RejectGroupSeparator);
    return numbers;
}

std::optional<double> ReadDouble(const QString& text) {
    bool ok = false;
    const double value = PluginNumbers().toDouble(text, &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> ReadInt(const QString& text) {
    bool ok = false;
    const int value = PluginNumbers().toInt(text, &ok);
    if (!ok) return std::nullopt;
    return value;
}

bool IsQuitLine(const QString& line) {
    return line + words::ReplyTerminator == words::QuitText;
}

bool IsQuit(const Reply& reply) {
    return std::holds_alternative<QuitNowReply>(reply);
}

// The readers of single replies: none when the line is malformed.

std::optional<Reply> ParamFrom(const QStringList& fields) {
    constexpr qsizetype kWithRange = 5;
    if (fields.size() < 3) return std::nullopt;
    ParamReply reply{fields[1], fields[2], std::nullopt};
    if (fields.size() == kWithRange) {
        const auto min = ReadDouble(fields[3]);
        const auto max = ReadInt(fields[4]);
        if (!min || !max) return std::nullopt;
        reply.range = ParamReply::Range{*min, *max};
    }
    return reply;
}

template <typename NamedReply>
std::optional<Reply> NameFrom(const QStringList& fields) {
    if (fields.size() < 2) return std::nullopt;
    return NamedReply{fields[1].trimmed()};
}

std::optional<Reply> HSLFrom(const QStringList& fields) {
    if (fields.size() < 3) return std::nullopt;
    const auto kind = ParseKind(fields[1].trimmed());
    if (!kind || KindName(*kind).isEmpty()) return std::nullopt;
    HSLReply reply{*kind, {}};
    for (const QString& item : fields[2].split(u',')) {
        const auto value = ReadInt(item);
        if (!value) return std::nullopt;
        reply.values.push_back(*value);
    }
    return reply;
}

std::optional<DevelopPreset> DevelopPresetFrom(const QString& line) {
    const QStringList fields = line.split(words::Tab);
    if (fields.size() < 3) return std::nullopt;
    return DevelopPreset{fields[0], fields[1], fields[2]};
}

}  // namespace

ReplyParser::ReplyParser(const platform::Clock& clock) : clock_(clock) {}

std::vector<Reply> ReplyParser::Feed(const QByteArray& bytes) {
    GiveUpStaleList();
    std::vector<Reply> replies;
    std::vector<Reply> dropped;
    droppingRead_ = false;
    // A malformed line drops the rest of its read. The rest is still read line by line, so that a list there
    // keeps its lines as items, however the stream was cut; of what it holds, only a request to quit counts.
    for (const QString& line : CompleteLines(decoder_.decode(bytes))) {
        if (!ReadLine(line, droppingRead_ ? dropped : replies)) droppingRead_ = true;
    }
    if (std::any_of(dropped.begin(), dropped.end(), IsQuit)) replies.emplace_back(QuitNowReply{});
    return replies;
}

QStringList ReplyParser::CompleteLines(const QString& text) {
    QStringList lines;
    for (const QChar c : text) {
        const bool secondHalfOfCrLf = afterCarriageReturn_ && c == u'\n';
        afterCarriageReturn_ = c == u'\r';
        if (secondHalfOfCrLf) continue;
        if (c == u'\r' || c == u'\n') {
            if (!std::exchange(overlong_, false)) lines.append(unfinished_);
            unfinished_.clear();
        } else if (!overlong_) {
            unfinished_.append(c);
            if (unfinished_.size() > kLongestLine) {
                overlong_ = true;
                unfinished_ = QString();
            }
        }
    }
    return lines;
}

void ReplyParser::GiveUpStaleList() {
    if (list_ && clock_.Now() - list_->opened >= kListTimeout) list_.reset();
}

// Inside an open list every line but the end word is an item, whatever it says.
bool ReplyParser::ReadLine(const QString& line, std::vector<Reply>& replies) {
    if (list_) {
        ReadListLine(line, replies);
    } else if (IsQuitLine(line)) {
        replies.emplace_back(QuitNowReply{});
    } else {
        return ReadReply(line.split(words::Tab), replies);
    }
    return true;
}

bool ReplyParser::ReadReply(const QStringList& fields, std::vector<Reply>& replies) {
    const QString& word = fields[0];
    if (word == words::LocalPresetsWord) {
        list_ = OpenList{MaskingPresetsReply{}, clock_.Now(), droppingRead_};
        return true;
    }
    if (word == words::DevelopPresetsWord) {
        list_ = OpenList{DevelopPresetsReply{}, clock_.Now(), droppingRead_};
        return true;
    }
    std::optional<Reply> reply;
    if (word == words::ParamWord) {
        reply = ParamFrom(fields);
    } else if (word == words::ModuleWord) {
        reply = NameFrom<ModuleReply>(fields);
    } else if (word == words::MaskingWord) {
        reply = NameFrom<MaskingToolReply>(fields);
    } else if (word == words::HSLWord) {
        reply = HSLFrom(fields);
    } else if (word == words::ShowWindowWord) {
        reply = ShowWindowReply{};
    } else if (word == words::ExitWord) {
        reply = ExitReply{};
    } else {
        return true;  // a word that this program does not know is no error
    }
    if (!reply) return false;
    replies.push_back(std::move(*reply));
    return true;
}

void ReplyParser::ReadListLine(const QString& line, std::vector<Reply>& replies) {
    if (line == words::EndWord) {
        if (!list_->dropped)
            replies.push_back(std::visit([](auto& list) -> Reply { return std::move(list); }, list_->reply));
        list_.reset();
    } else if (auto* masking = std::get_if<MaskingPresetsReply>(&list_->reply)) {
        masking->names.append(line);
    } else if (const auto preset = DevelopPresetFrom(line)) {  // a short line is skipped alone
        std::get<DevelopPresetsReply>(list_->reply).presets.push_back(*preset);
    }
}

}  // namespace pellimor::engine
