/*
 * Each reply type is turned into its own change: a global, a preset list, an overlay or a call on
 * the shell. A parameter reply takes the longest path, because its caption and colour must be
 * found before the HUD can be redrawn. Parameter and HSL replies also set readyToSend, the flag
 * that the step sender's timer waits for before it sends another delta.
 */
#include "engine/DispatchAnswers.h"

namespace pellimor::engine {

void DravikKeys::Answers::Handle(const Reply& reply) {
    auto& services = state_.services;
    std::visit(
        [&](const auto& r) {
            using R = std::decay_t<decltype(r)>;
            // The type is tested at compile time and the chain has no final else, so a reply type
            // without a branch compiles and changes nothing.
            if constexpr (std::is_same_v<R, ParamReply>) {
                Param(r);
            } else if constexpr (std::is_same_v<R, ModuleReply>) {
                services.globals.CurrentModule = r.module;
            } else if constexpr (std::is_same_v<R, MaskingToolReply>) {
                services.globals.CurrentMaskingTool = r.tool;
            } else if constexpr (std::is_same_v<R, HSLReply>) {
                state_.readyToSend = true;
                services.overlays.RefreshHSLChart(r.kind, r.values);
            } else if constexpr (std::is_same_v<R, MaskingPresetsReply>) {
                services.presets.CompletedMaskingPresets(r);
            } else if constexpr (std::is_same_v<R, DevelopPresetsReply>) {
                services.presets.CompletedAll(r);
            } else if constexpr (std::is_same_v<R, ShowWindowReply>) {
                services.shell.ShowMainWindow();
            } else if constexpr (std::is_same_v<R, ExitReply>) {
                services.shell.Terminate();
            } else if constexpr (std::is_same_v<R, QuitNowReply>) {
                services.shell.QuitNow();
            }
        },
        reply);
}

void DravikKeys::Answers::Param(const ParamReply& reply) {
    auto& commands = state_.services.lrCommands;
    // Stored before the comparison at the end, so a reply that carries a range makes its own
    // parameter current and redraws the HUD. One without a range redraws it only if its parameter
    // already is the current one.
    if (reply.range) {
        commands.CurrentParam = reply.param;
        commands.HudRangeMin = reply.range->min;
        commands.HudRangeMax = reply.range->max;
    }
    // The caption: the parameter's own record, else its local form's, else its colour band's with the
    // HSL option's suffix.
    QString caption;
    std::optional<Rgba> colour;
    if (const auto record = commands.GetKeyByLrParam(reply.param)) {
        caption = record->Caption;
        colour = record->DisplayColor;
    }
    if (caption.isEmpty()) {
        if (const localBrushMap* local = commands.GetLocalBrushMapping(reply.param)) {
            caption = local->Caption;
            const auto record = commands.GetKeyByLrParam(local->Param);
            // The colour follows the source of the caption: a local form whose parameter has no
            // record clears the colour found above.
            colour = record ? record->DisplayColor : std::nullopt;
        }
    }
    if (caption.isEmpty()) {
        const auto band = commands.GetHSLKey(reply.param);
        const int option = static_cast<int>(state_.services.globals.CurrentHSLoption);
        caption = (band ? band->Caption : QString()) + words::HSLOptionSuffixes[option];
        colour = band ? band->DisplayColor : std::nullopt;
    }
    if (caption.isEmpty()) return;
    // Set for a parameter that is not the current one too, so a late answer for the previous
    // parameter still releases the next delta while the HUD keeps showing the current one.
    state_.readyToSend = true;
    if (reply.param == commands.CurrentParam) {
        state_.services.overlays.RefreshView(reply.param, caption, reply.value, colour, commands.HudRangeMin,
                                             commands.HudRangeMax);
    }
}

}  // namespace pellimor::engine
