#pragma once
// While it lives, no file of the process may grow past a size: a write that would is refused part way, as on
// a full disk, and a smaller one goes through. Root ignores file modes, but not this.

#include <sys/resource.h>

#include <csignal>

namespace pellimor::testing {

class FileSizeLimit {
  public:
    explicit FileSizeLimit(long long bytes) : oldSignal_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limited = old_;
        limited.rlim_cur = static_cast<rlim_t>(bytes);
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    void (*oldSignal_)(int);
};

}  // namespace pellimor::testing
