/*
 * Asks the kernel for the process ids and then for each one's executable path, whose last
 * component is compared with a name; nothing is cached, so an answer holds only for the moment of
 * the call.
 */
#include "platform/macos/ProcessTable.h"

#include <libproc.h>

#include <algorithm>
#include <array>
#include <optional>

namespace pellimor::platform::macos {
namespace {

// Processes that start between counting and listing them still fit.
constexpr int kRoomForNewProcesses = 64;

std::vector<int> AllProcessIds() {
    const int count = proc_listallpids(nullptr, 0);
    if (count <= 0) return {};
    std::vector<int> pids(static_cast<std::size_t>(count + kRoomForNewProcesses));
    const int listed = proc_listallpids(pids.data(), static_cast<int>(pids.size() * sizeof(int)));
    // With 500 counted there is room for 564; if 503 are then listed, the unused zeros go, and a
    // negative result, a failure, becomes an empty list.
    pids.resize(static_cast<std::size_t>(std::clamp(listed, 0, static_cast<int>(pids.size()))));
    return pids;
}

std::optional<QString> ExecutablePath(ProcessId pid) {
    std::array<char, PROC_PIDPATHINFO_MAXSIZE> path{};
    const int length =
        proc_pidpath(static_cast<int>(pid), path.data(), static_cast<std::uint32_t>(path.size()));
    // A process that ended after the listing has no path and is skipped.
    if (length <= 0) return std::nullopt;
    return QString::fromUtf8(path.data(), length);
}

}  // namespace

std::vector<ProcessId> ProcessesNamed(const QString& name) {
    std::vector<ProcessId> found;
    for (const int pid : AllProcessIds()) {
        if (pid <= 0) continue;
        const auto path = ExecutablePath(pid);
        if (path && path->section(u'/', -1) == name) found.push_back(pid);
    }
    std::sort(found.begin(), found.end());
    return found;
}

bool IsProcessRunning(ProcessId pid) {
    // An id whose path cannot be read counts as not running.
    return pid > 0 && ExecutablePath(pid).has_value();
}

}  // namespace pellimor::platform::macos
