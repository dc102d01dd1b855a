/*
 * Ends the program on a broken contract, flushing the message first because abort need not flush
 * open streams.
 */
#include "engine/core/Check.h"

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

void contractBroken(const char* file, int line, const char* what) noexcept {
  std::fprintf(stderr, "%s:%d: contract broken: %s\n", file, line, what);
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine::detail
