#pragma once
// Private to the engine: a library reached through its shared object, opened only when it is
// needed (SDL_mixer with the sound device, FFmpeg with the first video), so that a start does
// not pay for loading it.

#include <string>
#include <vector>

namespace engine::detail {

/// Opens the first of `names` the system's loader finds; nullptr when none is found, with
/// `tried` listing every name (", " between).
void* openFirstObject(const std::vector<std::string>& names, std::string& tried);

/// Function `name` of the open object `handle`; nullptr when it has none, with `name` added to
/// the list in `missing` (", " between), so one message can name all that an old version lacks.
void* objectFunction(void* handle, const char* name, std::string& missing);

}  // namespace engine::detail
