#include "controls/MaskingTools.h"

#include <QObject>

#include <array>

namespace pellimor::controls {

using engine::MaskingToolTypes;

std::span<const MaskingToolLook> MaskingTools() {
    static const std::array tools{
        MaskingToolLook{MaskingToolTypes::Brush, QObject::tr("Brush"), QObject::tr("Brush"),
                        QStringLiteral(":/icons/tool-brush.svg")},
        MaskingToolLook{MaskingToolTypes::LinearGradient, QObject::tr("Linear gradient"),
                        QObject::tr("Linear gradient"), QStringLiteral(":/icons/tool-linear-gradient.svg")},
        MaskingToolLook{MaskingToolTypes::RadialGradient, QObject::tr("Radial gradient"),
                        QObject::tr("Radial gradient"), QStringLiteral(":/icons/tool-radial-gradient.svg")},
        MaskingToolLook{MaskingToolTypes::ColorRange, QObject::tr("Colour range"),
                        QObject::tr("Colour range"), QStringLiteral(":/icons/tool-color-range.svg")},
        MaskingToolLook{MaskingToolTypes::LuminanceRange, QObject::tr("Luminance range"),
                        QObject::tr("Luminance range"), QStringLiteral(":/icons/tool-luminance-range.svg")},
        MaskingToolLook{MaskingToolTypes::Subject, QObject::tr("Subject"), QObject::tr("Select subject"),
                        QStringLiteral(":/icons/tool-subject.svg")},
        MaskingToolLook{MaskingToolTypes::Sky, QObject::tr("Sky"), QObject::tr("Select sky"),
                        QStringLiteral(":/icons/tool-sky.svg")},
        MaskingToolLook{MaskingToolTypes::Background, QObject::tr("Background"),
                        QObject::tr("Select background"), QStringLiteral(":/icons/tool-background.svg")},
        MaskingToolLook{MaskingToolTypes::Objects, QObject::tr("Objects"), QObject::tr("Select objects"),
                        QStringLiteral(":/icons/tool-objects.svg")},
        MaskingToolLook{MaskingToolTypes::People, QObject::tr("People"), QObject::tr("Select people"),
                        QStringLiteral(":/icons/tool-people.svg")},
    };
    return tools;
}

const MaskingToolLook* LookOf(MaskingToolTypes tool) {
    for (const MaskingToolLook& look : MaskingTools()) {
        if (look.tool == tool) return &look;
    }
    return nullptr;
}

}  // namespace pellimor::controls
