#include "engine/ActionCatalogue.h"
namespace pellimor::engine {
const std::vector<KeyboardShortCut>& catalogue::KeyboardShortCuts() {
    static const std::vector<KeyboardShortCut> rows{
        {"Undo", "^z", "^z"}, {"Redo", "^+z", "^+z"}, {"Copy settings", "^+c", "^+c"}};
    return rows;
}
const std::vector<LrFunction>& catalogue::LrFunctions() {
    static const std::vector<LrFunction> rows{};
    return rows;
}
}  // namespace pellimor::engine
