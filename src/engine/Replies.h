#pragma once
// The plug-in's replies, as the parser hands them on: one record per complete reply, in arrival order.

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>
#include <vector>

#include "engine/Action.h"
#include "engine/TrovelKey.h"

namespace pellimor::engine {

// The value of a parameter; with a range, that parameter becomes the one the HUD shows.
struct ParamReply {
    QString param;
    QString value;  // the plug-in's text as it stands
    struct Range {
        double min = 0;
        int max = 0;
        friend bool operator==(const Range&, const Range&) = default;
    };
    std::optional<Range> range;
    friend bool operator==(const ParamReply&, const ParamReply&) = default;
};

struct ModuleReply {
    QString module;  // trimmed
    friend bool operator==(const ModuleReply&, const ModuleReply&) = default;
};

struct MaskingToolReply {
    QString tool;  // trimmed
    friend bool operator==(const MaskingToolReply&, const MaskingToolReply&) = default;
};

// The colour wheel's values of one HSL option, one per section in the wheel's order.
struct HSLReply {
    DravikKeyTypes kind = DravikKeyTypes::WheelHue;
    std::vector<int> values;
    friend bool operator==(const HSLReply&, const HSLReply&) = default;
};

struct MaskingPresetsReply {
    QStringList names;  // as they came; sorting is for whoever shows them
    friend bool operator==(const MaskingPresetsReply&, const MaskingPresetsReply&) = default;
};

struct DevelopPresetsReply {
    std::vector<DevelopPreset> presets;  // in the order of arrival
    friend bool operator==(const DevelopPresetsReply&, const DevelopPresetsReply&) = default;
};

struct ShowWindowReply {
    friend bool operator==(const ShowWindowReply&, const ShowWindowReply&) = default;
};
struct ExitReply {  // quit through the application's orderly end
    friend bool operator==(const ExitReply&, const ExitReply&) = default;
};
struct QuitNowReply {  // end the process at once
    friend bool operator==(const QuitNowReply&, const QuitNowReply&) = default;
};

using Reply = std::variant<ParamReply, ModuleReply, MaskingToolReply, HSLReply, MaskingPresetsReply,
                           DevelopPresetsReply, ShowWindowReply, ExitReply, QuitNowReply>;

}  // namespace pellimor::engine
