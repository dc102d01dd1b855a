/*
 * Opens FFmpeg's shared objects at run time and fills a table of function pointers, so the program
 * need not link against them. loadFfmpeg works all or nothing: it opens the libraries in
 * dependency order, looks up each function in its own library and copies the table out only when
 * nothing is missing. ffmpeg() runs it once per process, with the names from ffmpegObjectNames,
 * and hands out the shared result.
 */
#include "engine/video/detail/Ffmpeg.h"

#include <SDL.h>

extern "C" {
#include <libavcodec/version.h>
#include <libavformat/version.h>
#include <libavutil/version.h>
#include <libswresample/version.h>
#include <libswscale/version.h>
}

#include <cstring>
#include <mutex>

#include "engine/audio/detail/SharedObject.h"

namespace engine::detail {

namespace {

struct Library {
  const char* name;
  int major;
};

// Dependencies first, so each object finds the ones it needs already open.
constexpr Library kLibraries[] = {
    {"avutil", LIBAVUTIL_VERSION_MAJOR},     {"swresample", LIBSWRESAMPLE_VERSION_MAJOR},
    {"swscale", LIBSWSCALE_VERSION_MAJOR},   {"avcodec", LIBAVCODEC_VERSION_MAJOR},
    {"avformat", LIBAVFORMAT_VERSION_MAJOR},
};

}  // namespace

// With a major version of 61, "avcodec" gives libavcodec.so.61, then libavcodec.so; a name outside
// the table gives the plain form only.
std::vector<std::string> ffmpegObjectNames(const char* library) {
  for (const Library& l : kLibraries)
    if (std::strcmp(l.name, library) == 0)
      return {"lib" + std::string(library) + ".so." + std::to_string(l.major),
              "lib" + std::string(library) + ".so"};
  return {"lib" + std::string(library) + ".so"};
}

bool loadFfmpeg(Ffmpeg& out, std::vector<std::string> (*objectNames)(const char* library), std::string* why) {
  void* handles[std::size(kLibraries)] = {};
  // Closes in reverse order of opening, so a library goes before those it depends on; slots still
  // null are skipped.
  auto closeAll = [&] {
    for (auto it = std::rbegin(handles); it != std::rend(handles); ++it)
      if (*it) SDL_UnloadObject(*it);
  };
  for (std::size_t i = 0; i < std::size(kLibraries); ++i) {
    std::string tried;
    handles[i] = openFirstObject(objectNames(kLibraries[i].name), tried);
    if (!handles[i]) {
      if (why)
        *why =
            "FFmpeg's " + std::string(kLibraries[i].name) + " library is not installed (tried " + tried + ")";
      closeAll();
      return false;
    }
  }
  auto handleOf = [&](const char* library) -> void* {
    for (std::size_t i = 0; i < std::size(kLibraries); ++i)
      if (std::strcmp(kLibraries[i].name, library) == 0) return handles[i];
    return nullptr;
  };
  // Filled locally first, so a failed lookup leaves the caller's table untouched.
  Ffmpeg found;
  std::string missing;
#define SNARE_FFMPEG_LOOKUP(lib, fn) \
  found.fn = reinterpret_cast<decltype(found.fn)>(objectFunction(handleOf(#lib), #fn, missing));
  SNARE_FFMPEG_FUNCTIONS(SNARE_FFMPEG_LOOKUP)
#undef SNARE_FFMPEG_LOOKUP
  if (!missing.empty()) {
    if (why) *why = "the installed FFmpeg lacks " + missing;
    closeAll();
    return false;
  }
  // The handles stay open on purpose: the copied pointers are valid only while their objects are
  // loaded.
  out = found;
  return true;
}

const Ffmpeg* ffmpeg(std::string* why) {
  static std::once_flag once;
  static Ffmpeg table;
  static bool loaded = false;
  static std::string failure;
  // Threads asking at the same time wait here for the one that loads; afterwards the statics are
  // only read.
  std::call_once(once, [] { loaded = loadFfmpeg(table, &ffmpegObjectNames, &failure); });
  if (!loaded && why) *why = failure;
  return loaded ? &table : nullptr;
}

}  // namespace engine::detail
