#pragma once
// The two checks with the program's maker that the preferences start: whether a newer version exists, and
// whether there is news for the user. Each runs on its own and shows what its reply asks for.

namespace pellimor::app {

class UpdateChecks {
  public:
    virtual ~UpdateChecks() = default;
    // manual: the user asked, so "no update" and failures are reported too.
    virtual void CheckForUpdate(bool manual) = 0;
    virtual void CheckForNews() = 0;
};

}  // namespace pellimor::app
