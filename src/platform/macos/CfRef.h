#pragma once
// Ownership of a CoreFoundation reference: what a Create or Copy call returned is released exactly once,
// on every path. A reference that a Get call lent is retained first, if it is to be kept.

#include <CoreFoundation/CoreFoundation.h>

#include <utility>

namespace pellimor::platform::macos {

template <typename Ref>
class CfRef {
  public:
    CfRef() = default;
    // Takes over a reference that the caller owns: one from a Create or Copy call.
    explicit CfRef(Ref owned) noexcept : ref_(owned) {}
    // Keeps a reference that a Get call lent.
    static CfRef Retain(Ref borrowed) {
        if (borrowed) CFRetain(borrowed);
        return CfRef(borrowed);
    }
    ~CfRef() { Reset(); }

    CfRef(CfRef&& other) noexcept : ref_(std::exchange(other.ref_, nullptr)) {}
    CfRef& operator=(CfRef&& other) noexcept {
        if (this != &other) {
            Reset();
            ref_ = std::exchange(other.ref_, nullptr);
        }
        return *this;
    }
    CfRef(const CfRef&) = delete;
    CfRef& operator=(const CfRef&) = delete;

    Ref get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }
    void Reset() {
        if (ref_) CFRelease(std::exchange(ref_, nullptr));
    }

  private:
    Ref ref_ = nullptr;
};

}  // namespace pellimor::platform::macos
