#pragma once
// A disk that fills up, for tests of writes that must fail cleanly. Use it in a child process
// (EXPECT_EXIT): the limit must not reach the other tests.

#include <sys/resource.h>

#include <csignal>

namespace test_support {

// Files larger than `bytes` cannot be written by this process; the signal a write past it raises
// is ignored, so the write fails with EFBIG instead. RLIM_INFINITY lifts it again.
inline void limitFileSize(rlim_t bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
}

}  // namespace test_support
