#pragma once
// The figures measured inside this process, without a display: the keyboard tap's decision for a key that
// nothing is bound to, and the parsing of long preset lists.

#include <vector>

#include "Figures.h"

namespace pellimor::bench {

std::vector<Figure> MeasureTapDecision();
std::vector<Figure> MeasurePresetLists();

}  // namespace pellimor::bench
