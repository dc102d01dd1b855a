/*
 * Turns the JSON settings into gravity, layer names and a table of 32 bit masks saying which
 * layers touch. load reads the text and logs the problems; parse does the work on a config that
 * starts at its defaults and is overwritten entry by entry. Layer names are gathered before the
 * ignored pairs, which refer to layers by name.
 */
#include "engine/physics/PhysicsConfig.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "engine/core/Assets.h"
#include "engine/core/DataFileError.h"
#include "engine/core/JsonDocument.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"

namespace engine {

bool PhysicsConfig::collides(int a, int b) const {
  // An index outside 0 to 31 counts as touching. The check also keeps the array access and the
  // shift in range.
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
  return (touches[static_cast<std::size_t>(a)] >> b) & 1u;
}

void PhysicsConfig::ignore(int a, int b) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
  // Both rows are cleared so that collides gives the same answer in either order: ignore(8, 9)
  // clears bit 9 of row 8 and bit 8 of row 9.
  touches[static_cast<std::size_t>(a)] &= ~(1u << b);
  touches[static_cast<std::size_t>(b)] &= ~(1u << a);
}

PhysicsConfig PhysicsConfig::parse(std::string_view text, std::string_view source,
                                   std::vector<std::string>& errors) {
  PhysicsConfig cfg;
  // Each entry is read on its own: a problem is noted and the entries that are fine still apply.
  auto entry = [&](auto&& read) {
    try {
      read();
    } catch (const DataFileError& e) {
      errors.emplace_back(e.what());
    }
  };
  std::optional<JsonDocument> doc;
  entry([&] { doc.emplace(JsonDocument::parse(text, std::string(source))); });
  // When parsing throws, emplace never runs and doc stays empty, so the caller gets the defaults
  // plus one error.
  if (!doc) return cfg;
  const JsonValue root = doc->root();
  // Carries success out of the lambda: a throw from expectObject skips the assignment below it.
  bool isObject = false;
  entry([&] {
    root.expectObject("an object {\"gravity\", \"layers\", \"ignore\"}");
    isObject = true;
  });
  if (!isObject) return cfg;
  for (const std::string& key : root.keys())
    if (key != "gravity" && key != "layers" && key != "ignore")
      entry(
          [&] { root.member(key).failWith("unknown key \"" + key + "\" (known: gravity, layers, ignore)"); });

  if (const auto g = root.find("gravity")) {
    entry([&] {
      // Bounded so that gravity times a body's largest gravity scale stays a finite number.
      auto usable = [](const JsonValue& v) { return v.isNumber() && std::fabs(v.number()) <= kMaxGravity; };
      if (!g->isArray() || g->size() != 2 || !usable(g->element(0)) || !usable(g->element(1)))
        g->failWith("expected [x, y] in units per second squared, at most 10000 on each axis, got " +
                    g->written());
      cfg.gravity = g->vec2();
    });
  }

  // Names first, from this file and from the engine's standing ones, so "ignore" can use both.
  std::array<std::string, 32> names;
  for (int i = 0; i < 32; ++i) names[static_cast<std::size_t>(i)] = Layers::name(i);
  if (const auto l = root.find("layers")) {
    entry([&] {
      l->expectObject("an object of layer index to name, like {\"8\": \"Ground\"}");
      for (const std::string& key : l->keys()) {
        entry([&] {
          const JsonValue v = l->member(key);
          int index = -1;
          // Comparing end with the key's end refuses trailing text: "8a" parses as 8 but stops
          // early. "08" is accepted as 8, so it overwrites an earlier "8".
          const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
          if (ec != std::errc() || end != key.data() + key.size() || index < 0 || index > 31)
            v.failWith("expected a layer index from 0 to 31 as the key, got \"" + key + "\"");
          if (!v.isString() || v.string().empty()) v.fail("a layer name");
          cfg.layerNames[static_cast<std::size_t>(index)] = v.string();
          // layerNames keeps just what the file sets, while names is the merged lookup for
          // "ignore". Replacing the entry means a renamed layer is no longer found here under its
          // old name.
          names[static_cast<std::size_t>(index)] = v.string();
        });
      }
    });
  }
  auto indexOf = [&](const std::string& name) {
    // If two layers share a name, the lowest index wins.
    for (int i = 0; i < 32; ++i)
      if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
  };

  if (const auto ig = root.find("ignore")) {
    entry([&] {
      if (!ig->isArray()) ig->fail("an array of layer-name pairs, like [[\"Player\", \"Bullet\"]]");
      for (std::size_t i = 0; i < ig->size(); ++i) {
        entry([&] {
          const JsonValue pair = ig->element(i);
          if (!pair.isArray() || pair.size() != 2 || !pair.element(0).isString() ||
              !pair.element(1).isString())
            pair.fail("a pair of layer names");
          int found[2];
          for (std::size_t k = 0; k < 2; ++k) {
            const std::string name = pair.element(k).string();
            found[k] = indexOf(name);
            // Reported through its own entry so that the loop goes on and a pair with two unknown
            // names gives two errors.
            if (found[k] < 0) entry([&] { pair.element(k).failWith("no layer is named \"" + name + "\""); });
          }
          if (found[0] >= 0 && found[1] >= 0) cfg.ignore(found[0], found[1]);
        });
      }
    });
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
