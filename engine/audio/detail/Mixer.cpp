/*
 * Opens SDL_mixer at run time and publishes a table of its functions. The first request resolves
 * the whole list into a local table, so a partial result never reaches the caller, then stores an
 * atomic pointer that later callers read.
 */
#include "engine/audio/detail/Mixer.h"

#include <SDL.h>

#include <atomic>
#include <mutex>

#include "engine/audio/detail/SharedObject.h"

namespace engine::detail {

namespace {
std::atomic<const Mixer*> g_loaded{nullptr};
}  // namespace

std::vector<std::string> mixerObjectNames() { return {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"}; }

bool loadMixer(Mixer& out, const std::vector<std::string>& objectNames, std::string* why) {
  std::string tried;
  void* handle = openFirstObject(objectNames, tried);
  if (!handle) {
    if (why) *why = "SDL_mixer is not installed (tried " + tried + ")";
    return false;
  }
  Mixer found;
  std::string missing;
// Each listed function becomes a required lookup; names that fail gather in missing, so one
// message reports them all.
#define SNARE_MIXER_LOOKUP(fn) \
  found.fn = reinterpret_cast<decltype(found.fn)>(objectFunction(handle, #fn, missing));
  SNARE_MIXER_FUNCTIONS(SNARE_MIXER_LOOKUP)
#undef SNARE_MIXER_LOOKUP
  if (!missing.empty()) {
    if (why) *why = "the installed SDL_mixer lacks " + missing;
    SDL_UnloadObject(handle);
    return false;
  }
  // The handle stays open from here on, because the copied pointers lead into the loaded object.
  out = found;
  return true;
}

const Mixer* mixer(std::string* why) {
  static std::once_flag once;
  static Mixer table;
  static std::string failure;
  std::call_once(once, [] {
    if (loadMixer(table, mixerObjectNames(), &failure)) g_loaded.store(&table);
  });
  const Mixer* m = g_loaded.load();
  if (!m && why) *why = failure;
  return m;
}

const Mixer* loadedMixer() { return g_loaded.load(); }

}  // namespace engine::detail
