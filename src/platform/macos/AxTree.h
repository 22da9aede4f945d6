#pragma once
// Another application's accessibility tree: its elements, their roles and titles, and the press action.

#include <ApplicationServices/ApplicationServices.h>

#include "platform/Desktop.h"
#include "platform/macos/CfRef.h"

namespace pellimor::platform::macos {

class AxNode final : public AxElement {
  public:
    explicit AxNode(CfRef<AXUIElementRef> element) : element_(std::move(element)) {}
    AXUIElementRef get() const { return element_.get(); }

  private:
    CfRef<AXUIElementRef> element_;
};

AxElementRef AxApplicationElement(ProcessId pid);
// Each returns none for an element of another desktop, a failed read or a value of another type.
std::optional<std::vector<AxElementRef>> AxChildren(const AxElementRef& element);
std::optional<QString> AxRole(const AxElementRef& element);
std::optional<QString> AxTitle(const AxElementRef& element);
// True also when Lr took the press but was too busy to answer in time.
bool AxPress(const AxElementRef& element);

}  // namespace pellimor::platform::macos
