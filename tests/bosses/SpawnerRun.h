#pragma once
// Headless runs of the boss fixtures (tests/fixtures/bosses/) with a readable trace: each
// event's frame, time and the values the spawner tests ask about.

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/game/GameRun.h"

namespace boss_test {

struct Event {
  int frame = 0;
  double t = 0.0;
  std::string ev;    // "sound", "spawn", "destroy", "active"
  std::string what;  // the sound's key, or the object's name
  std::string line;
};

class SpawnerRun : public game_test::GameRun {
 protected:
  engine::Engine& startBosses(const std::string& fixture) { return start("../bosses/" + fixture); }

  /// The trace so far as events, in order.
  std::vector<Event> events() const {
    std::vector<Event> out;
    for (const auto& l : trace_) {
      Event e;
      e.line = l;
      e.frame = std::atoi(field(l, "frame").c_str());
      e.t = std::atof(field(l, "t").c_str());
      e.ev = unquote(field(l, "ev"));
      e.what = unquote(field(l, e.ev == "sound" ? "key" : "name"));
      out.push_back(e);
    }
    return out;
  }
  /// Events of one kind (and, when given, of one key or name).
  std::vector<Event> events(const std::string& ev, const std::string& what = "") const {
    std::vector<Event> out;
    for (const auto& e : events())
      if (e.ev == ev && (what.empty() || e.what == what)) out.push_back(e);
    return out;
  }
  /// "sound Key" / "spawn Name" / "active Name on|off" / "destroy Name" for one frame, in order.
  std::vector<std::string> frameStory(int frame) const {
    std::vector<std::string> out;
    for (const auto& e : events()) {
      if (e.frame != frame) continue;
      if (e.ev == "sound" || e.ev == "spawn" || e.ev == "destroy") out.push_back(e.ev + " " + e.what);
      if (e.ev == "active")
        out.push_back("active " + e.what +
                      (e.line.find("\"on\":true") != std::string::npos ? " on" : " off"));
    }
    return out;
  }
  /// The frame that runs next.
  int frameNow() { return static_cast<int>(engine().time().frame); }

 private:
  static std::string field(const std::string& line, const std::string& key) {
    const std::string k = "\"" + key + "\":";
    const auto at = line.find(k);
    if (at == std::string::npos) return {};
    const auto from = at + k.size();
    if (line[from] == '"') return line.substr(from, line.find('"', from + 1) - from + 1);
    return line.substr(from, line.find_first_of(",}", from) - from);
  }
  static std::string unquote(const std::string& s) {
    return s.size() >= 2 && s.front() == '"' ? s.substr(1, s.size() - 2) : s;
  }
};

}  // namespace boss_test
