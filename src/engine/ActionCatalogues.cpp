#include "engine/ActionCatalogue.h"

namespace pellimor::engine::catalogue {
namespace {

KeyboardShortCut Shortcut(const char* name, const char* keys) {
    const QString text = QString::fromUtf8(keys);
    return {QString::fromUtf8(name), text, text};
}

KeyboardShortCut ShortcutSeparator() {
    return {SeparatorName, {}, {}};
}

LrFunction Function(const char* name, const char* command) {
    return {QString::fromUtf8(name), QString::fromUtf8(command), false};
}

// Run by the program itself rather than sent to the plug-in.
LrFunction LocalFunction(const char* name, const QString& command) {
    return {QString::fromUtf8(name), command, true};
}

LrFunction Separator() {
    return {SeparatorName, {}, false};
}
LrFunction Submenu(const char* title) {
    return {SubmenuPrefix + QString::fromUtf8(title), {}, false};
}
LrFunction SubmenuClose() {
    return {SubmenuEnd, {}, false};
}

// "^" Command, "+" Shift, "%" Option, then the key.
std::vector<KeyboardShortCut> BuildShortcuts() {
    return {
        Shortcut("Redo", "^+Z"),
        Shortcut("Reset", "^+R"),
        Shortcut("Copy settings", "^+C"),
        ShortcutSeparator(),
        Shortcut("Match total exposures", "^%+M"),
        Shortcut("Synchronise", "^+S"),
        Shortcut("Paste previous settings", "^%V"),
        Shortcut("Toggle auto sync", "^%+A"),
        ShortcutSeparator(),
        Shortcut("Import photos and videos", "^+I"),
        Shortcut("Export with previous settings", "^%+E"),
        ShortcutSeparator(),
        Shortcut("Merge into a panorama, skipping the dialog", "^%+P"),
        Shortcut("Enhance using the previous settings", "^%+I"),
        Shortcut("Merge to HDR panorama, skipping the dialog", "^%+D"),
        Shortcut("Open photos as layers in the other editor", "^%+L"),
        Shortcut("Open as smart objects in the other editor", "^%+O"),
        Shortcut("Merge to HDR, skipping the dialog", "^%+H"),
        ShortcutSeparator(),
        Shortcut("Undo the last edit", "^Z"),
        Shortcut("Toggle zoom", "Z"),
        Shortcut("Save as a new preset", "^+N"),
        Shortcut("Paste copied settings", "^+V"),
        ShortcutSeparator(),
        Shortcut("Clipping indicators", "J"),
        Shortcut("Before/after split screen", "+Y"),
        ShortcutSeparator(),
        Shortcut("Spot removal brush", "Q"),
        Shortcut("Crop tool", "R"),  // also posted when Lr's Auto button cannot be found
        Shortcut("Mask overlay", "O"),
        Shortcut("Brush mask", "K"),
        Shortcut("Linear gradient mask", "M"),
        Shortcut("Radial gradient mask", "+M"),
        ShortcutSeparator(),
        Shortcut("Create a virtual copy", "^'"),
        Shortcut("Set pick flag", "P"),
        Shortcut("Set flag to rejected", "X"),
    };
}

std::vector<LrFunction> BuildFunctions() {
    return {
        Function("Previous photo", "previous-in-strip"),  // also the mouse's back button
        Function("Next photo", "next-in-strip"),          // also the mouse's forward button
        Separator(),
        Function("Use previous", "previous"),
        Function("Reset settings", "reset-all"),
        Function("Sync photos", "sync-all"),
        Separator(),
        Function("Undo", "edit: undo"),
        Function("Redo", "edit: redo"),
        Separator(),
        Function("Grid view", "set-view: grid"),
        Function("Loupe view", "set-view: loupe"),
        Function("Survey view", "set-view: survey"),
        Function("Compare view", "set-view: compare"),
        Separator(),
        Submenu("Crop & rotate"),
        Function("Crop guide overlay", "cycle-guides"),
        Function("Rotate right 90 degrees", "rotate-photo: right-90"),
        Function("Rotate left 90 degrees", "rotate-photo: left-90"),
        Function("Straighten automatically", "auto-straighten-horizon"),
        Function("Flip photo vertically", "flip-photo: vertical"),
        Function("Switch the crop orientation", "crop-orientation: switched"),
        Function("Mirror photo sideways", "flip-photo: sideways"),
        Function("Toggle aspect ratio lock", "toggle-crop-aspect-lock"),
        SubmenuClose(),
        Separator(),
        Submenu("Tools"),
        Function("Masking brush tool", "open-tool: brush"),
        Function("Crop tool", "open-tool: crop"),
        Function("Masking tool", "open-tool: masking"),
        Function("Remove tool", "open-tool: remove"),
        Function("Red eye fix", "open-tool: redeye"),
        Function("White balance tool", "open-tool: white-balance"),
        Separator(),
        Function("New mask: linear gradient", "create-new-mask-with: linear-gradient"),
        Function("Add using radial gradient", "add-to-current-mask: radial-gradient"),
        Function("Add a brush", "add-brush-to-current-mask"),
        Separator(),
        Function("Intersect with brush", "intersect-current-mask-with: brush"),
        Function("Subtract using brush", "subtract-from-current-mask: brush"),
        SubmenuClose(),
        Separator(),
        Function("Toggle zoom view", "toggle-zoom-view"),
        Function("Zoom in", "zoom-in-step"),
        Function("Zoom out", "zoom-out-step"),
        Function("Zoom to 100%", "zoom-to-percent: 100"),
        Separator(),
        Submenu("Edit"),
        LocalFunction("Apply auto tone", LocalFunctionWord),
        Separator(),
        Function("Auto monochrome mix", "auto-adjust: black-and-white"),
        Function("Auto white balance", "auto-adjust: white-balance"),
        Separator(),
        Function("Reset crop", "reset-develop-section: crop"),
        Function("Reset the basic panel", "reset-develop-section: basic"),
        Function("Reset lens", "reset-develop-section: lens"),
        Function("Reset blur", "reset-develop-section: blur"),
        Function("Remove all the masks", "reset-develop-section: mask"),
        Function("Reset curve", "reset-develop-section: curve"),
        SubmenuClose(),
        Separator(),
        // The same lines as the DravikMenu's select buttons.
        Submenu("Quick masks"),
        Function("Sky mask", "create-new-mask-with-selection-of: sky"),
        Function("Subject mask", "create-new-mask-with-selection-of: subject"),
        Function("Background mask", "create-new-mask-with-selection-of: background"),
        Function("Object mask", "create-new-mask-with-selection-of: objects"),
        Function("People mask", "create-new-mask-with-selection-of: people"),
        SubmenuClose(),
        Function("Show or hide mask pins", "show-or-hide-mask-pins"),
        Separator(),
        Submenu("Star rating"),
        Function("Rating 0 of 5", "rate-as: 0"),
        Function("Rating 1 of 5", "rate-as: 1"),
        Function("Rating 2 of 5", "rate-as: 2"),
        Function("Rating 3 of 5", "rate-as: 3"),
        Function("Rating 4 of 5", "rate-as: 4"),
        Function("Rating 5 of 5", "rate-as: 5"),
        Separator(),
        Function("Rate 1, then advance", "rate-and-next: 1"),
        Function("Rate 2, then advance", "rate-and-next: 2"),
        Function("Rate 3, then advance", "rate-and-next: 3"),
        Function("Rate 4, then advance", "rate-and-next: 4"),
        Function("Rate 5, then advance", "rate-and-next: 5"),
        SubmenuClose(),
        Separator(),
        Submenu("Mark photo"),
        Function("Flag as pick", "set-flag: picked"),
        Function("Remove the flag", "set-flag: unflagged"),
        Function("Flag as reject", "set-flag: rejected"),
        Function("Increase flag", "raise-flag-status"),
        Function("Toggle the pick", "toggle-flag: picked"),
        Function("Decrease the flag", "lower-flag-status"),
        Separator(),
        Function("Set a red label", "set-photo-label: red"),
        Function("Set a yellow label", "set-photo-label: yellow"),
        Function("Set a green label", "set-photo-label: green"),
        Function("Set a blue label", "set-photo-label: blue"),
        Function("Set a purple label", "set-photo-label: purple"),
        SubmenuClose(),
        Separator(),
        Function("Copy all settings of this photo", "copy-all-settings-quiet"),
        Function("Sync settings with selected photos", "sync-settings-quiet"),
        Separator(),
        Submenu("Crop aspect"),
        Function("Square crop", "crop-aspect-ratio: 1x1"),
        Function("4:5 portrait", "crop-aspect-ratio: 4x5"),
        Function("2:3 portrait", "crop-aspect-ratio: 2x3"),
        Function("3:2 landscape", "crop-aspect-ratio: 3x2"),
        Function("4:3 screen ratio", "crop-aspect-ratio: 4x3"),
        Function("5:7 print size", "crop-aspect-ratio: 5x7"),
        SubmenuClose(),
    };
}

}  // namespace

const std::vector<KeyboardShortCut>& KeyboardShortCuts() {
    static const std::vector<KeyboardShortCut> rows = BuildShortcuts();
    return rows;
}

const std::vector<LrFunction>& LrFunctions() {
    static const std::vector<LrFunction> rows = BuildFunctions();
    return rows;
}

}  // namespace pellimor::engine::catalogue
