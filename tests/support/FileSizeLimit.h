#pragma once

// For the length of a scope, the system refuses the bytes past the first `bytes` of any file this
// process writes, as a full disk would (the limit binds the superuser too, where a read-only
// folder would not). The signal such a write raises is ignored, so the write just fails.
//
//   {
//       const TFileSizeLimit full(512);
//       QVERIFY(!settings.SaveConfig());
//   }

#include <csignal>
#include <sys/resource.h>

namespace ulv::test {

class TFileSizeLimit {
  public:
    explicit TFileSizeLimit(rlim_t bytes) {
        ok_ = getrlimit(RLIMIT_FSIZE, &saved_) == 0;
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved_;
        small.rlim_cur = bytes;
        ok_ = ok_ && setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~TFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

    // Whether the limit is in force.
    bool Ok() const { return ok_; }

  private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
    bool ok_ = false;
};

} // namespace ulv::test
