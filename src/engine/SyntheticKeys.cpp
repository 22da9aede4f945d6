#include "engine/SyntheticKeys.h"

#include <algorithm>

namespace pellimor::engine {
namespace {

using namespace std::chrono_literals;

// Posted events come back within milliseconds; one that has not by then never will.
constexpr auto kExpectationLifetime = 1s;

}  // namespace

void SyntheticKeys::Expect(const platform::KeyEvent& event) {
    expected_.push_back({event.type, event.key, clock_.Now()});
}

bool SyntheticKeys::PassIfExpected(const platform::KeyEvent& event) {
    const auto now = clock_.Now();
    std::erase_if(expected_, [&](const Expected& e) { return now - e.postedAt > kExpectationLifetime; });
    // Where the platform marks what the program posts, the user's own press of the same key is no match.
    if (event.postedByProgram.has_value() && !*event.postedByProgram) return false;
    const auto found = std::find_if(expected_.begin(), expected_.end(), [&](const Expected& e) {
        return e.type == event.type && e.key == event.key;
    });
    if (found == expected_.end()) return false;
    expected_.erase(found);
    return true;
}

}  // namespace pellimor::engine
