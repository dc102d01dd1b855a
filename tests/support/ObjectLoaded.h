#pragma once
// Whether the program has a shared object loaded, for tests of libraries the engine opens only
// when it needs them.

#include <link.h>

#include <cstddef>
#include <string>

namespace test_support {

// True when a loaded object's path holds `part` ("libavcodec").
inline bool objectLoaded(const char* part) {
  struct Search {
    const char* part;
    bool found = false;
  } search{part};
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        auto* s = static_cast<Search*>(data);
        if (info->dlpi_name && std::string(info->dlpi_name).find(s->part) != std::string::npos)
          s->found = true;
        return 0;
      },
      &search);
  return search.found;
}

}  // namespace test_support
