#include "engine/DefinitionLines.h"

#include <QStringList>

#include "engine/TrovelKey.h"

namespace pellimor::engine::definitions {
namespace {

using Kind = DravikKeyTypes;

QString Text(const char* text) {
    return QString::fromUtf8(text);
}

// A section header: its identifier and the title that the key editors show.
QString Header(const char* id, const char* title) {
    return SectionMarker + Text(id) + u',' + Text(title);
}

// The first header, which carries a kind field as well (it has no effect on a header).
QString KindedHeader(const char* id, const char* title, Kind kind) {
    return QStringList{SectionMarker + Text(id), Text(title), {}, {}, {}, {}, {}, {}, {}, KindName(kind)}
        .join(u',');
}

// A key that is no parameter: the DravikMenu key or the action key. It has no steps and no format.
QString SpecialKey(const QString& param, const char* caption, const char* key, Kind kind) {
    return QStringList{param, Text(caption), Text(key), {}, {}, {}, {}, {}, {}, KindName(kind)}.join(u',');
}

// A parameter record (kind 3): identifier, caption, default key, HUD colour, step, Shift step, tail.
QString Param(const char* param, const char* caption, const char* key, const char* colour, const char* step,
              const char* shiftStep, const QString& tail) {
    return QStringList{Text(param), Text(caption), Text(key), Text(colour), Text(step), Text(shiftStep)}.join(
               u',') +
           tail;
}

// A colour key: its identifier is its kind's name, and the kind follows the common tail.
QString Wheel(Kind kind, const char* caption, const char* key, const char* colour, const char* step,
              const char* shiftStep) {
    return QStringList{KindName(kind), Text(caption), Text(key), Text(colour), Text(step), Text(shiftStep)}
               .join(u',') +
           CommonTail + u',' + KindName(kind);
}

std::vector<QString> BuildLines() {
    return {
        // Lines 1 to 3: Pellimor's own keys.
        KindedHeader("Pellimor", "Pellimor keys", Kind::MenuKey),
        SpecialKey(DravikMenuKeyParam, "Quick menu", "M", Kind::MenuKey),
        SpecialKey(ActionDravikKeyParam, "Action key", "Space", Kind::ActionKey),
        // Line 4: the lens profile, corrected first.
        Header("LensProfile", "Lens profile"),
        Param("RemoveChromaticFringe", "Remove chromatic aberration", "", "Violet", "1", "1", CommonTail),
        Param("LensProfileDistortionScale", "Profile distortion", "", "LightSeaGreen", "10", "1", CommonTail),
        Param("LensProfileVignettingScale", "Profile vignetting", "", "Silver", "10", "1", CommonTail),
        // Line 8.
        Header("Crop", "Crop & straighten"),
        Param("CropAngle", "Straighten angle", "", "LightSeaGreen", "0.5", "0.1", AngleTail),
        // Line 10.
        Header("Basic", "Basic"),
        Param("Temperature", "Temperature", "T", "Orange", "50", "10", KelvinTail),
        Param("Tint", "Tint", "I", "Magenta", "5", "1", CommonTail),
        Param("Exposure", "Exposure", "E", "Gold", "0.05", "0.01", ExposureTail),
        Param("Contrast", "Contrast", "C", "", "5", "1", CommonTail),
        Param("Highlights", "Highlights", "H", "Khaki", "5", "1", CommonTail),
        Param("Shadows", "Shadows", "S", "SteelBlue", "5", "1", CommonTail),
        Param("Whites", "Whites", "W", "White", "5", "1", CommonTail),
        Param("Blacks", "Blacks", "B", "SlateGray", "5", "1", CommonTail),
        Param("Texture", "Texture", "X", "Tan", "5", "1", CommonTail),
        Param("Clarity", "Clarity", "L", "LightSkyBlue", "5", "1", CommonTail),
        Param("Dehaze", "Dehaze", "D", "SkyBlue", "5", "1", CommonTail),
        Param("Vibrance", "Vibrance", "V", "Orchid", "5", "1", CommonTail),
        Param("Saturation", "Saturation", "A", "OrangeRed", "5", "1", CommonTail),
        // Line 24.
        Header("ToneCurve", "Tone curve"),
        Param("ParametricHighlights", "Curve highlights", "", "LightYellow", "5", "1", CommonTail),
        Param("ParametricLights", "Curve lights", "", "Wheat", "5", "1", CommonTail),
        Param("ParametricDarks", "Curve darks", "", "LightSlateGray", "5", "1", CommonTail),
        Param("ParametricShadows", "Curve shadows", "", "SteelBlue", "5", "1", CommonTail),
        Param("CurveRefineSaturation", "Refine saturation", "", "OrangeRed", "5", "1", CommonTail),
        // Line 30.
        Header("ColorGrading", "Colour grading"),
        Param("SplitToningShadowHue", "Shadows hue", "", "RoyalBlue", "10", "1", CommonTail),
        Param("SplitToningShadowSaturation", "Shadows saturation", "", "CornflowerBlue", "5", "1",
              CommonTail),
        Param("ColorGradeShadowLum", "Shadows luminance", "", "SlateGray", "5", "1", CommonTail),
        Param("ColorGradeMidtoneHue", "Midtones hue", "", "MediumSeaGreen", "10", "1", CommonTail),
        Param("ColorGradeMidtoneSat", "Midtones saturation", "", "MediumAquamarine", "5", "1", CommonTail),
        Param("ColorGradeMidtoneLum", "Midtones luminance", "", "Silver", "5", "1", CommonTail),
        Param("SplitToningHighlightHue", "Highlights hue", "", "Gold", "10", "1", CommonTail),
        Param("SplitToningHighlightSaturation", "Highlights saturation", "", "Khaki", "5", "1", CommonTail),
        Param("ColorGradeHighlightLum", "Highlights luminance", "", "LightYellow", "5", "1", CommonTail),
        Param("ColorGradeGlobalHue", "Global hue", "", "MediumPurple", "10", "1", CommonTail),
        Param("ColorGradeGlobalSat", "Global saturation", "", "Plum", "5", "1", CommonTail),
        Param("ColorGradeGlobalLum", "Global luminance", "", "Lavender", "5", "1", CommonTail),
        Param("ColorGradeBlending", "Blending", "", "Silver", "5", "1", CommonTail),
        Param("SplitToningBalance", "Balance", "", "Silver", "5", "1", CommonTail),
        // Line 45: the colour keys, which show the HSL wheel while held.
        Header("ColorWheel", "Colour wheel"),
        Wheel(Kind::WheelHue, "Hue wheel", "D4", "Violet", "5", "1"),
        Wheel(Kind::WheelSaturation, "Saturation wheel", "D5", "DeepPink", "5", "1"),
        Wheel(Kind::WheelLuminance, "Luminance wheel", "D6", "White", "5", "1"),
        Wheel(Kind::WheelGray, "Black & white mix wheel", "D7", "Silver", "5", "1"),
        // Line 50: the HSL bands, in the order of the wheel's sections.
        Header("HSL", "HSL colour bands"),
        Param("HSLRed", "Red band", "", "Red", "5", "1", CommonTail),
        Param("HSLOrange", "Orange band", "", "Orange", "5", "1", CommonTail),
        Param("HSLYellow", "Yellow band", "", "Yellow", "5", "1", CommonTail),
        Param("HSLGreen", "Green band", "", "LimeGreen", "5", "1", CommonTail),
        Param("HSLAqua", "Aqua band", "", "Aqua", "5", "1", CommonTail),
        Param("HSLBlue", "Blue band", "", "DodgerBlue", "5", "1", CommonTail),
        Param("HSLPurple", "Purple band", "", "MediumPurple", "5", "1", CommonTail),
        Param("HSLMagenta", "Magenta band", "", "Magenta", "5", "1", CommonTail),
        // Line 59.
        Header("Sharpening", "Sharpening"),
        Param("Sharpness", "Sharpening amount", "", "PaleTurquoise", "5", "1", CommonTail),
        Param("SharpenRadius", "Sharpening radius", "", "PaleTurquoise", "0.2", "0.1", RadiusTail),
        Param("SharpenDetail", "Sharpening detail", "", "PaleTurquoise", "5", "1", CommonTail),
        Param("SharpenEdgeMasking", "Sharpening masking", "", "PaleTurquoise", "5", "1", CommonTail),
        // Line 64.
        Header("NoiseReduction", "Noise reduction"),
        Param("LuminanceSmoothing", "Luminance noise", "", "LightSteelBlue", "5", "1", CommonTail),
        Param("LuminanceNoiseReductionDetail", "Luminance detail", "", "LightSteelBlue", "5", "1",
              CommonTail),
        Param("LuminanceNoiseReductionContrast", "Luminance contrast", "", "LightSteelBlue", "5", "1",
              CommonTail),
        Param("ColorNoiseReduction", "Colour noise", "", "Plum", "5", "1", CommonTail),
        Param("ColorNoiseReductionDetail", "Colour detail", "", "Plum", "5", "1", CommonTail),
        Param("ColorNoiseReductionSmoothness", "Colour smoothness", "", "Plum", "5", "1", CommonTail),
        // Line 71.
        Header("Transform", "Transform"),
        Param("PerspectiveVertical", "Vertical", "", "MediumAquamarine", "5", "1", CommonTail),
        Param("PerspectiveHorizontal", "Horizontal", "", "MediumAquamarine", "5", "1", CommonTail),
        Param("PerspectiveRotate", "Rotate", "", "MediumAquamarine", "0.5", "0.1", RotateTail),
        Param("PerspectiveAspect", "Aspect", "", "MediumAquamarine", "5", "1", CommonTail),
        Param("PerspectiveScale", "Scale", "", "MediumAquamarine", "5", "1", CommonTail),
        Param("PerspectiveX", "Offset X", "", "MediumAquamarine", "1.0", "0.1", OffsetTail),
        Param("PerspectiveY", "Offset Y", "", "MediumAquamarine", "1.0", "0.1", OffsetTail),
        // Line 79: the manual corrections.
        Header("LensCorrections", "Lens corrections"),
        Param("LensManualDistortionAmount", "Distortion", "", "LightSeaGreen", "5", "1", CommonTail),
        Param("LensVignettingAmount", "Lens vignetting", "", "Silver", "5", "1", CommonTail),
        Param("LensVignettingMidpoint", "Lens vignetting midpoint", "", "Silver", "5", "1", CommonTail),
        // Line 83.
        Header("Defringe", "Defringe"),
        Param("DefringePurpleAmount", "Purple fringe amount", "", "MediumOrchid", "2", "1", DefringeTail),
        Param("DefringePurpleHueLo", "Purple hue low", "", "MediumOrchid", "5", "1", CommonTail),
        Param("DefringePurpleHueHi", "Purple hue high", "", "MediumOrchid", "5", "1", CommonTail),
        Param("DefringeGreenAmount", "Green fringe amount", "", "MediumSeaGreen", "2", "1", DefringeTail),
        Param("DefringeGreenHueLo", "Green hue low", "", "MediumSeaGreen", "5", "1", CommonTail),
        Param("DefringeGreenHueHi", "Green hue high", "", "MediumSeaGreen", "5", "1", CommonTail),
        // Line 90.
        Header("Vignette", "Post-crop vignetting"),
        Param("PostCropVignetteStyle", "Vignette style", "", "Silver", "1", "1", CommonTail),
        Param("PostCropVignetteAmount", "Vignette amount", "", "Silver", "5", "1", CommonTail),
        Param("PostCropVignetteMidpoint", "Vignette midpoint", "", "Silver", "5", "1", CommonTail),
        Param("PostCropVignetteRoundness", "Vignette roundness", "", "Silver", "5", "1", CommonTail),
        Param("PostCropVignetteFeather", "Vignette feather", "", "Silver", "5", "1", CommonTail),
        Param("PostCropVignetteHighlightContrast", "Vignette highlights", "", "Silver", "5", "1", CommonTail),
        // Line 97.
        Header("Grain", "Grain"),
        Param("GrainAmount", "Grain amount", "", "Wheat", "5", "1", CommonTail),
        Param("GrainSize", "Grain size", "", "Wheat", "5", "1", CommonTail),
        Param("GrainFrequency", "Grain roughness", "", "Wheat", "5", "1", CommonTail),
        // Line 101.
        Header("Calibration", "Calibration"),
        Param("ShadowTint", "Shadows tint", "", "Orchid", "5", "1", CommonTail),
        Param("RedHueCalibration", "Red primary hue", "", "Tomato", "5", "1", CommonTail),
        Param("RedSaturationCalibration", "Red primary saturation", "", "Tomato", "5", "1", CommonTail),
        Param("GreenHueCalibration", "Green primary hue", "", "LimeGreen", "5", "1", CommonTail),
        Param("GreenSaturationCalibration", "Green primary saturation", "", "LimeGreen", "5", "1",
              CommonTail),
        Param("BlueHueCalibration", "Blue primary hue", "", "DodgerBlue", "5", "1", CommonTail),
        Param("BlueSaturationCalibration", "Blue primary saturation", "", "DodgerBlue", "5", "1", CommonTail),
    };
}

}  // namespace

const std::vector<QString>& DefinitionLines() {
    static const std::vector<QString> lines = BuildLines();
    return lines;
}

}  // namespace pellimor::engine::definitions
