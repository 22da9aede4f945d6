#pragma once
// Processes by the file name of their executable, which is their full name: the kernel's own name of a
// process is cut at sixteen characters, and Lr's is longer.

#include <QString>

#include <vector>

#include "platform/Desktop.h"

namespace pellimor::platform::macos {

std::vector<ProcessId> ProcessesNamed(const QString& name);  // in ascending order
bool IsProcessRunning(ProcessId pid);

}  // namespace pellimor::platform::macos
