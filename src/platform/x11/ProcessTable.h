#pragma once
// Running processes, read from /proc: a process's name is the file name of its first argument, as the
// program was started.

#include <QString>

#include <vector>

#include "platform/Desktop.h"

namespace pellimor::platform::x11 {

// In ascending order of process id.
std::vector<ProcessId> ProcessesNamed(const QString& name);
// Still running, and not only a zombie that waits for its parent.
bool IsProcessRunning(ProcessId pid);

}  // namespace pellimor::platform::x11
