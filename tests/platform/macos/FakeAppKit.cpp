// The AppKit side of the layer, as the fake world answers it.

#include "FakeFrameworks.h"

namespace pellimor::platform::macos::appkit {

using testing::mac::Frameworks;

std::optional<std::string> FrontmostApplicationName() {
    return Frameworks::Get().frontmostName;
}

namespace {

// Holds a handler in one of the world's slots for as long as the subscription lives. A slot has
// room for one handler: a second watch replaces the first, and the end of either empties the slot.
template <typename Handler>
class FakeWatch final : public Subscription {
  public:
    FakeWatch(Handler& slot, Handler handler) : slot_(slot) { slot_ = std::move(handler); }
    ~FakeWatch() override { slot_ = nullptr; }

  private:
    // Stays valid across Frameworks::Reset, which assigns to the world in place and doesn't move
    // it.
    Handler& slot_;
};

}  // namespace

// Succeeds for any pid and keeps repeated calls as separate entries, in call order.
bool Activate(ProcessId pid) {
    Frameworks::Get().activated.push_back(pid);
    return true;
}

std::unique_ptr<Subscription> WatchApplicationActivations(std::function<void(ProcessId)> activated) {
    return std::make_unique<FakeWatch<std::function<void(ProcessId)>>>(Frameworks::Get().activationWatch,
                                                                       std::move(activated));
}

std::unique_ptr<Subscription> WatchOwnActivation(std::function<void()> changed) {
    return std::make_unique<FakeWatch<std::function<void()>>>(Frameworks::Get().ownActivationWatch,
                                                              std::move(changed));
}

void SetActivationPolicy(ActivationPolicy policy) {
    Frameworks::Get().policies.push_back(policy);
}

// Has no subscription to end it: the handler stays until the next call or a reset of the world.
void OnReopen(std::function<void()> reopened) {
    Frameworks::Get().reopen = std::move(reopened);
}

bool OpenUrl(const std::string& url) {
    Frameworks::Get().openedUrls.push_back(url);
    return true;
}

std::optional<MainScreen> CurrentMainScreen() {
    return Frameworks::Get().mainScreen;
}

// Looks the event up by its address; an event without an entry gives a default Scroll, not an
// error.
Scroll ScrollOf(CGEventRef event) {
    const auto& scrolls = Frameworks::Get().scrolls;
    const auto found = scrolls.find(event);
    return found == scrolls.end() ? Scroll{} : found->second;
}

void FloatOnEverySpace(std::uintptr_t nativeView) {
    Frameworks::Get().floatedViews.push_back(nativeView);
}

}  // namespace pellimor::platform::macos::appkit
