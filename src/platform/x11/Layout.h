#pragma once
// What the current XKB layout types for a key with no modifier: the symbol of its first level in the
// keyboard's current group, and for a dead key the accent it stands for.

#include <memory>
#include <optional>
#include <string>

#include "platform/Desktop.h"
#include "platform/x11/Connection.h"

struct _XkbDesc;

namespace pellimor::platform::x11 {

// UTF-16 of a keysym's character; for a dead key its accent, alone; empty for keys that type nothing.
std::u16string TextOfKeysym(unsigned long keysym);

class Layout {
  public:
    explicit Layout(Connection& connection);
    ~Layout();

    KeyLayout::Text TextForKey(KeyCode key);
    // The keymap changed (another layout, another keyboard): read it again on the next question.
    void Invalidate() { keymap_.reset(); }
    bool Handle(const union _XEvent& event);

  private:
    struct FreeKeymap {
        void operator()(_XkbDesc* keymap) const;
    };
    Connection& connection_;
    std::unique_ptr<_XkbDesc, FreeKeymap> keymap_;
};

}  // namespace pellimor::platform::x11
