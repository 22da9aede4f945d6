#pragma once
// Colours by name, for the HUD colours of the built-in definitions: the name must match exactly.

#include <QString>

#include <optional>

#include "engine/TrovelKey.h"

namespace pellimor::engine {

// An opaque colour of that name; none for a name that is not a named colour.
std::optional<Rgba> NamedColourRgba(const QString& name);
int NamedColourCount();

}  // namespace pellimor::engine
