#include "engine/anim/AnimControllerLibrary.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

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

std::vector<std::pair<std::string, std::shared_ptr<const AnimController>>> AnimControllerLibrary::parseAhead(
    const std::vector<std::string>& names) {
  // One file (the Kid's) is as long as all the others together, so two threads taking the
  // next name as they finish share the work about evenly.
  std::vector<std::shared_ptr<const AnimController>> parsed(names.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i; (i = next++) < names.size();) parsed[i] = parseAhead(names[i]);
  };
  std::thread helper;
  if (names.size() > 1) helper = std::thread(work);
  work();
  if (helper.joinable()) helper.join();
  std::vector<std::pair<std::string, std::shared_ptr<const AnimController>>> out;
  out.reserve(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) out.emplace_back(names[i], std::move(parsed[i]));
  return out;
}

void AnimControllerLibrary::adopt(std::string_view name, std::shared_ptr<const AnimController> controller) {
  if (!controller) return;
  state().controllers.try_emplace(std::string(name), std::move(controller));
}

void AnimControllerLibrary::clear() {
  state().controllers.clear();
  state().warned.clear();
}

}  // namespace engine
