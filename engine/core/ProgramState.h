#pragma once
// Program-wide state: the game-wide record and the flags and counters of single classes. It
// lives in static storage for the whole run and a scene load never touches it. Each entry is
// registered once by name ("isGameAlive", "TibboCenter.canBoom") so the headless state dump
// can print it, and with its start value so tests can put it back with resetAll().

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class ProgramState {
 public:
  /// The one registry of the program.
  static ProgramState& instance();

  /// Registers a value: `write` appends it as JSON, `reset` restores its start value.
  void add(std::string name, std::function<void(std::string&)> write, std::function<void()> reset);
  void addBool(std::string name, bool* value, bool start);
  void addInt(std::string name, int* value, int start);
  void addFloat(std::string name, float* value, float start);
  void addVec3(std::string name, Vec3* value, Vec3 start);
  /// For values only the dump shows (references print as their object's name or null).
  void addReadOnly(std::string name, std::function<void(std::string&)> write);

  /// Appends `"name":value` pairs of every entry, in registration order, comma separated.
  void appendFields(std::string& out) const;
  /// Puts every entry back to its start value. For tests only; the game never calls it.
  void resetAll();
  bool has(const std::string& name) const;

 private:
  struct Entry {
    std::string name;
    std::function<void(std::string&)> write;
    std::function<void()> reset;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
