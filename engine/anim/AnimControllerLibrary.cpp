/*
 * Keeps one table of parsed controllers and one of warnings already given, both shared by the
 * whole process. load answers from the table, or else reads, parses and records the result;
 * parseAhead does the same reading without table or warnings, and adopt enters its result later.
 * The tables have no lock, so load, adopt, warnOnce and clear belong on one thread, while
 * parseAhead may run on another.
 */
#include "engine/anim/AnimControllerLibrary.h"

#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
struct LibraryState {
  std::map<std::string, std::shared_ptr<const AnimController>, std::less<>> controllers;  // null: failed
  std::set<std::string, std::less<>> warned;
};
LibraryState& state() {
  static LibraryState s;
  return s;
}
}  // namespace

void AnimControllerLibrary::warnOnce(std::string_view key, std::string_view message) {
  auto& warned = state().warned;
  if (warned.contains(key)) return;
  warned.emplace(key);
  // Controllers can be loaded with no engine running; the message then goes to stderr.
  if (Engine::exists())
    Engine::current().log().warn(message);
  else
    std::fprintf(stderr, "warning: %.*s\n", static_cast<int>(message.size()), message.data());
}

std::shared_ptr<const AnimController> AnimControllerLibrary::load(std::string_view name) {
  auto& controllers = state().controllers;
  if (const auto it = controllers.find(name); it != controllers.end()) return it->second;
  const std::string path = "anim/" + std::string(name) + ".json";
  std::shared_ptr<const AnimController> c;
  if (!name.empty() && !Assets::isAssetPath(name)) {
    warnOnce("outside:" + path, "animation controller '" + std::string(name) +
                                    "' leaves the assets folder; its animators do nothing");
  } else if (const auto text = Assets::read(path)) {
    try {
      c = AnimController::parse(*text, std::string(name), path);
    } catch (const std::exception& e) {
      warnOnce("bad:" + path, std::string("animation controller not used: ") + e.what());
    }
  } else {
    warnOnce("missing:" + path, "missing animation controller " + path + "; its animators do nothing");
  }
  // Failures are stored too, as null, so a bad file is not read again until clear().
  controllers.emplace(std::string(name), c);
  return c;
}

std::shared_ptr<const AnimController> AnimControllerLibrary::parseAhead(std::string_view name) {
  if (name.empty() || !Assets::isAssetPath(name)) return nullptr;
  const std::string path = "anim/" + std::string(name) + ".json";
  const auto text = Assets::read(path);
  if (!text) return nullptr;
  try {
    return AnimController::parse(*text, std::string(name), path);
  } catch (const std::exception&) {
    return nullptr;
  }
}

// A null is dropped rather than stored, so load() still reads the file and gives its warning. An
// entry already there is kept, so later loads go on sharing the same object.
void AnimControllerLibrary::adopt(std::string_view name, std::shared_ptr<const AnimController> controller) {
  if (!controller) return;
  state().controllers.try_emplace(std::string(name), std::move(controller));
}

void AnimControllerLibrary::clear() {
  state().controllers.clear();
  state().warned.clear();
}

}  // namespace engine
