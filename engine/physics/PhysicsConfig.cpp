#include "engine/physics/PhysicsConfig.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"

namespace engine {

bool PhysicsConfig::collides(int a, int b) const {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
  return (touches[static_cast<std::size_t>(a)] >> b) & 1u;
}

void PhysicsConfig::ignore(int a, int b) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
  touches[static_cast<std::size_t>(a)] &= ~(1u << b);
  touches[static_cast<std::size_t>(b)] &= ~(1u << a);
}

PhysicsConfig PhysicsConfig::parse(std::string_view text, std::string_view source,
                                   std::vector<std::string>& errors) {
  using nlohmann::json;
  PhysicsConfig cfg;
  const std::string src(source);
  auto fail = [&](const std::string& path, const std::string& what) {
    errors.push_back(src + ": " + path + ": " + what);
  };
  json doc;
  try {
    doc = json::parse(text.begin(), text.end(), nullptr, true, true);
  } catch (const json::exception& e) {
    // Also a number too large for a double, which the library reports apart from syntax.
    errors.push_back(src + ": not valid JSON: " + e.what());
    return cfg;
  }
  if (!doc.is_object()) {
    fail("/", "expected an object");
    return cfg;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "gravity" && it.key() != "layers" && it.key() != "ignore")
      fail("/" + it.key(), "unknown key (expected gravity, layers or ignore)");

  if (auto g = doc.find("gravity"); g != doc.end()) {
    // Bounded so that gravity times a body's largest gravity scale stays a finite number.
    auto usable = [](const json& v) { return v.is_number() && std::fabs(v.get<double>()) <= kMaxGravity; };
    if (g->is_array() && g->size() == 2 && usable((*g)[0]) && usable((*g)[1]))
      cfg.gravity = {(*g)[0].get<float>(), (*g)[1].get<float>()};
    else
      fail("/gravity", "expected [x, y] in units per second squared, at most 10000 on each axis");
  }

  // Names first, from this file and from the engine's standing ones, so "ignore" can use both.
  std::array<std::string, 32> names;
  for (int i = 0; i < 32; ++i) names[static_cast<std::size_t>(i)] = Layers::name(i);
  if (auto l = doc.find("layers"); l != doc.end()) {
    if (!l->is_object()) {
      fail("/layers", "expected an object of layer index to name, like {\"8\": \"Ground\"}");
    } else {
      for (auto it = l->begin(); it != l->end(); ++it) {
        const std::string path = "/layers/" + it.key();
        int index = -1;
        std::size_t used = 0;
        try {
          index = std::stoi(it.key(), &used);
        } catch (...) {
          used = 0;
        }
        if (used != it.key().size() || index < 0 || index > 31) {
          fail(path, "expected a layer index from 0 to 31");
          continue;
        }
        if (!it->is_string() || it->get<std::string>().empty()) {
          fail(path, "expected a layer name");
          continue;
        }
        cfg.layerNames[static_cast<std::size_t>(index)] = it->get<std::string>();
        names[static_cast<std::size_t>(index)] = it->get<std::string>();
      }
    }
  }
  auto indexOf = [&](const std::string& name) {
    for (int i = 0; i < 32; ++i)
      if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
  };

  if (auto ig = doc.find("ignore"); ig != doc.end()) {
    if (!ig->is_array()) {
      fail("/ignore", "expected an array of layer-name pairs, like [[\"Player\", \"Bullet\"]]");
    } else {
      for (std::size_t i = 0; i < ig->size(); ++i) {
        const json& pair = (*ig)[i];
        const std::string path = "/ignore/" + std::to_string(i);
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
          fail(path, "expected a pair of layer names");
          continue;
        }
        const int a = indexOf(pair[0].get<std::string>());
        const int b = indexOf(pair[1].get<std::string>());
        if (a < 0) fail(path + "/0", "no layer is named \"" + pair[0].get<std::string>() + "\"");
        if (b < 0) fail(path + "/1", "no layer is named \"" + pair[1].get<std::string>() + "\"");
        if (a >= 0 && b >= 0) cfg.ignore(a, b);
      }
    }
  }
  return cfg;
}

PhysicsConfig PhysicsConfig::load(Log& log, std::string_view path) {
  const auto text = Assets::read(path);
  if (!text) {
    const std::string full = Assets::fullPath(path);
    log.warn("physics: cannot read " + full + "; using the default gravity and layers");
    Layers::noteUnreadNames(full);
    return {};
  }
  Layers::noteUnreadNames("");
  std::vector<std::string> errors;
  PhysicsConfig cfg = parse(*text, path, errors);
  for (const auto& e : errors) log.warn("physics: " + e);
  return cfg;
}

}  // namespace engine
