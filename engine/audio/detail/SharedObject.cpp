/*
 * Wraps SDL's object loader so that failures gather in a readable list: if names "a" and "b" both
 * fail, tried reads "a, b".
 */
#include "engine/audio/detail/SharedObject.h"

#include <SDL.h>

namespace engine::detail {

void* openFirstObject(const std::vector<std::string>& names, std::string& tried) {
  for (const std::string& name : names) {
    // Earlier failures stay in tried even on success.
    if (void* handle = SDL_LoadObject(name.c_str())) return handle;
    tried += (tried.empty() ? "" : ", ") + name;
  }
  return nullptr;
}

void* objectFunction(void* handle, const char* name, std::string& missing) {
  void* fn = SDL_LoadFunction(handle, name);
  if (!fn) missing += (missing.empty() ? "" : ", ") + std::string(name);
  return fn;
}

}  // namespace engine::detail
