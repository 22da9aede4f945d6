#include "platform/macos/AxTree.h"

#include "platform/macos/Strings.h"

namespace pellimor::platform::macos {
namespace {

AXUIElementRef ElementOf(const AxElementRef& element) {
    const auto* node = dynamic_cast<const AxNode*>(element.get());
    return node ? node->get() : nullptr;
}

CfRef<CFTypeRef> CopyAttribute(const AxElementRef& element, CFStringRef attribute) {
    const AXUIElementRef native = ElementOf(element);
    if (!native) return {};
    CFTypeRef value = nullptr;
    const AXError error = AXUIElementCopyAttributeValue(native, attribute, &value);
    CfRef<CFTypeRef> owned(value);  // whatever a failed read handed over is released too
    if (error != kAXErrorSuccess) return {};
    return owned;
}

}  // namespace

AxElementRef AxApplicationElement(ProcessId pid) {
    CfRef<AXUIElementRef> application(AXUIElementCreateApplication(static_cast<pid_t>(pid)));
    if (!application) return nullptr;
    return std::make_shared<AxNode>(std::move(application));
}

std::optional<std::vector<AxElementRef>> AxChildren(const AxElementRef& element) {
    const CfRef<CFTypeRef> value = CopyAttribute(element, kAXChildrenAttribute);
    if (!value || CFGetTypeID(value.get()) != CFArrayGetTypeID()) return std::nullopt;
    const auto array = static_cast<CFArrayRef>(value.get());
    std::vector<AxElementRef> children;
    const CFIndex count = CFArrayGetCount(array);
    children.reserve(static_cast<std::size_t>(count));
    for (CFIndex index = 0; index < count; ++index) {
        const auto child = static_cast<AXUIElementRef>(CFArrayGetValueAtIndex(array, index));
        children.push_back(std::make_shared<AxNode>(CfRef<AXUIElementRef>::Retain(child)));
    }
    return children;
}

std::optional<QString> AxRole(const AxElementRef& element) {
    return StringIn(CopyAttribute(element, kAXRoleAttribute).get());
}

std::optional<QString> AxTitle(const AxElementRef& element) {
    return StringIn(CopyAttribute(element, kAXTitleAttribute).get());
}

// AXUIElement.h, at AXUIElementPerformAction: "cannot complete" comes from an application that is busy with
// the action past the messaging timeout, which does not mean that the action failed. Pressing again would
// apply it twice.
bool AxPress(const AxElementRef& element) {
    const AXUIElementRef native = ElementOf(element);
    if (!native) return false;
    const AXError error = AXUIElementPerformAction(native, kAXPressAction);
    return error == kAXErrorSuccess || error == kAXErrorCannotComplete;
}

}  // namespace pellimor::platform::macos
