#pragma once
// The presets that the stand-in's Lr has: a few masking presets and a few develop presets in groups.

#include <QStringList>

#include <vector>

#include "engine/Action.h"

namespace pellimor::standin {

QStringList MaskingPresetNames();
std::vector<engine::DevelopPreset> DevelopPresets();

}  // namespace pellimor::standin
