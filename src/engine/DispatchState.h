#pragma once
// The state that the dispatcher's parts share, and the services they reach through it. Private to the
// dispatcher's own files.

#include "engine/ActionClass.h"
#include "engine/DravikKeys.h"
#include "engine/Globals.h"
#include "engine/HeldKeys.h"
#include "engine/InputPort.h"
#include "engine/Link.h"
#include "engine/LinkWords.h"
#include "engine/LrCPresets.h"
#include "engine/LrCommands.h"
#include "engine/Overlays.h"
#include "engine/Shell.h"
#include "engine/SyntheticKeys.h"
#include "engine/UserSettings.h"

namespace pellimor::engine {

struct DravikKeys::State {
    explicit State(Services s) : services(std::move(s)) {}

    Services services;
    std::optional<TrovelKey> currentTrovelKey;  // the record of the key last reported down
    bool readyToSend = true;                    // the plug-in has answered the last delta line
    bool parameterHoldBegun = false;            // its release line is still owed to the plug-in
    int lrUpdateRate = 0;
    int sensitivitySlider = 0;
    int currentZone = 0;                // the screen zone whose HSL option was applied last
    Point lastMousePoint;               // where drag steps are measured from
    bool cursorSavedThisPress = false;  // the cursor goes back only to a point saved by the same press
    Point savedCursor;

    bool Setting(const char* key, bool defaultValue) const {
        return services.settings.Get(QString::fromLatin1(key), defaultValue);
    }
    void Send(const QString& line) const { services.tx.SendCommand(line); }
    void Diagnose(const QString& line) const {
        if (services.diagnostics) services.diagnostics(line);
    }
    bool IsKeyDown() const { return services.heldKeys.IsKeyDown(); }
    bool ActionKeyHeld() const {
        return services.heldKeys.HoldsKeyNamed(services.lrCommands.ActionDravikKey().value_or(QString()),
                                               services.diagnostics);
    }
    // The parameter to address in Lr: under the local masking tools, its local form where it has one.
    QString MaskingForm(const QString& param) const {
        const QString& tool = services.globals.CurrentMaskingTool;
        if (tool != words::LocalToolWordA && tool != words::LocalToolWordB && tool != words::LocalToolWordC) {
            return param;
        }
        return services.lrCommands.GetLocalBrushbyParam(param).value_or(param);
    }
    KeyCode CurrentTrovelKey() const { return services.heldKeys.CurrentTrovelKey; }
};

}  // namespace pellimor::engine
