#pragma once
// Counts how often a file has been written whole since the count began: an atomic write makes the file
// anew under its name or renames a new one onto it, and the system reports each into the folder. The folder
// must exist when the count begins.

#include <sys/inotify.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdint>
#include <cstring>

namespace pellimor::testing {

class FileReplacements {
  public:
    explicit FileReplacements(const QString& path)
        : name_(QFile::encodeName(QFileInfo(path).fileName())), fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        inotify_add_watch(fd_, QFile::encodeName(QFileInfo(path).absolutePath()).constData(), kEvents);
    }
    ~FileReplacements() { close(fd_); }
    FileReplacements(const FileReplacements&) = delete;
    FileReplacements& operator=(const FileReplacements&) = delete;

    int Count() {
        alignas(inotify_event) char buffer[4096];
        for (ssize_t length; (length = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (const char* at = buffer; at < buffer + length;) {
                inotify_event event;
                std::memcpy(&event, at, sizeof event);
                const char* name = at + sizeof event;
                if ((event.mask & kArrivals) && event.len > 0 && name_ == name) ++count_;
                at += sizeof event + event.len;
            }
        }
        return count_;
    }

  private:
    static constexpr std::uint32_t kArrivals = IN_CREATE | IN_MOVED_TO;
    // With the renames away from the folder too: the system merges a report with an equal one before it.
    static constexpr std::uint32_t kEvents = kArrivals | IN_MOVED_FROM;

    QByteArray name_;
    int fd_;
    int count_ = 0;
};

}  // namespace pellimor::testing
