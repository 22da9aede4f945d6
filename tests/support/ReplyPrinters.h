#pragma once
// Lets tests print the plug-in's replies in failure messages, one reply a short line.

#include <ostream>
#include <string>

#include "engine/Replies.h"

namespace pellimor::engine {

namespace printing {

inline std::string Quoted(const QString& text) {
    return '"' + text.toStdString() + '"';
}

struct ReplyPrinter {
    std::ostream& out;
    void operator()(const ParamReply& r) const {
        out << "param " << Quoted(r.param) << " = " << Quoted(r.value);
        if (r.range) out << " in " << r.range->min << ".." << r.range->max;
    }
    void operator()(const ModuleReply& r) const { out << "module " << Quoted(r.module); }
    void operator()(const MaskingToolReply& r) const { out << "masking tool " << Quoted(r.tool); }
    void operator()(const HSLReply& r) const {
        out << "HSL " << KindName(r.kind).toStdString() << ':';
        for (const int value : r.values)
            out << ' ' << value;
    }
    void operator()(const MaskingPresetsReply& r) const {
        out << "masking presets";
        for (const QString& name : r.names)
            out << ' ' << Quoted(name);
    }
    void operator()(const DevelopPresetsReply& r) const {
        out << "develop presets";
        for (const DevelopPreset& p : r.presets)
            out << " {" << Quoted(p.Group) << ' ' << Quoted(p.Name) << ' ' << Quoted(p.Id) << '}';
    }
    void operator()(const ShowWindowReply&) const { out << "show window"; }
    void operator()(const ExitReply&) const { out << "exit"; }
    void operator()(const QuitNowReply&) const { out << "quit now"; }
};

}  // namespace printing

inline void PrintTo(const ParamReply& r, std::ostream* out) {
    printing::ReplyPrinter{*out}(r);
}
inline void PrintTo(const ModuleReply& r, std::ostream* out) {
    printing::ReplyPrinter{*out}(r);
}
inline void PrintTo(const MaskingToolReply& r, std::ostream* out) {
    printing::ReplyPrinter{*out}(r);
}
inline void PrintTo(const HSLReply& r, std::ostream* out) {
    printing::ReplyPrinter{*out}(r);
}
inline void PrintTo(const MaskingPresetsReply& r, std::ostream* out) {
    printing::ReplyPrinter{*out}(r);
}
inline void PrintTo(const DevelopPresetsReply& r, std::ostream* out) {
    printing::ReplyPrinter{*out}(r);
}
inline void PrintTo(const ShowWindowReply& r, std::ostream* out) {
    printing::ReplyPrinter{*out}(r);
}
inline void PrintTo(const ExitReply& r, std::ostream* out) {
    printing::ReplyPrinter{*out}(r);
}
inline void PrintTo(const QuitNowReply& r, std::ostream* out) {
    printing::ReplyPrinter{*out}(r);
}

}  // namespace pellimor::engine
