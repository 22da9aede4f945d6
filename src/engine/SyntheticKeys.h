#pragma once
// The program's own posted keystrokes (a shortcut for Lr, the replay of a tapped key) come back through the
// keyboard tap. Whoever posts one says so here first; the tap lets exactly those events through untouched,
// and an expectation that no event answers is forgotten, so that it can never let a later key of the user's
// slip past. Where the platform marks the events that the program posted, only a marked event answers.

#include <deque>

#include "platform/Clock.h"
#include "platform/Events.h"

namespace pellimor::engine {

class SyntheticKeys {
  public:
    explicit SyntheticKeys(const platform::Clock& clock) : clock_(clock) {}

    // Right before posting the event.
    void Expect(const platform::KeyEvent& event);
    // For the tap: true when the event is one that the program posted; it is then no longer expected.
    bool PassIfExpected(const platform::KeyEvent& event);
    bool IsExpecting() const { return !expected_.empty(); }
    void Forget() { expected_.clear(); }

  private:
    struct Expected {
        platform::KeyEventType type;
        platform::KeyCode key;
        platform::TimePoint postedAt;
    };
    const platform::Clock& clock_;
    std::deque<Expected> expected_;
};

}  // namespace pellimor::engine
