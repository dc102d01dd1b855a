#pragma once
// Program-wide state: the game-wide record and the flags and counters of single classes. It
// lives in static storage for the whole run and a scene load never touches it. Each entry is
// registered once by name ("isGameAlive", "TibboCenter.canBoom") so the headless state dump
// can print it, with its start value so tests can put it back with resetAll(), and with its
// scope: the entries marked Scope::Replay are what the game's replay puts back
// (resetForReplay), so a new flag that a replay must clear says so where it is registered.
//
// A plain value's start value is the one it holds when it is first registered, that is the
// initialiser it is declared with: the program registers its state before anything runs.

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class ProgramState {
 public:
  /// What puts an entry back to its start value besides resetAll().
  enum class Scope {
    Program,  // nothing: it keeps its value for the whole program run
    Replay,   // the replay (restarting from the last save) as well
  };

  /// The one registry of the program.
  static ProgramState& instance();

  /// Registers a value: `write` appends it as JSON, `reset` restores its start value.
  /// Registering a name again replaces its entry.
  void add(std::string name, std::function<void(std::string&)> write, std::function<void()> reset,
           Scope scope = Scope::Program);
  /// Registers a plain value that `write` prints; its start value is the one `*value` holds at
  /// its first registration (a name registered again keeps the start value it had).
  template <class T>
  void addValue(std::string name, T* value, std::function<void(std::string&)> write,
                Scope scope = Scope::Program) {
    static_assert(std::is_copy_assignable_v<T>, "the start value is kept as a copy");
    const bool known = has(name);
    std::function<void()> reset = [value, start = *value] { *value = start; };
    addKeepingStart(std::move(name), std::move(write), known ? nullptr : std::move(reset), scope);
  }
  void addBool(std::string name, bool* value, Scope scope = Scope::Program);
  void addInt(std::string name, int* value, Scope scope = Scope::Program);
  void addFloat(std::string name, float* value, Scope scope = Scope::Program);
  void addVec3(std::string name, Vec3* value, Scope scope = Scope::Program);
  /// For values only the dump shows (references print as their object's name or null).
  void addReadOnly(std::string name, std::function<void(std::string&)> write);

  /// Appends `"name":value` pairs of every entry, in registration order, comma separated.
  void appendFields(std::string& out) const;
  /// Puts every entry back to its start value. For tests only; the game never calls it.
  void resetAll();
  /// Puts every entry marked Scope::Replay back to its start value; the others keep theirs.
  void resetForReplay();
  bool has(const std::string& name) const;

 private:
  struct Entry {
    std::string name;
    std::function<void(std::string&)> write;
    std::function<void()> reset;
    Scope scope = Scope::Program;
  };
  // As add(), but an empty `reset` keeps the entry's own (and so its start value).
  void addKeepingStart(std::string name, std::function<void(std::string&)> write, std::function<void()> reset,
                       Scope scope);
  std::vector<Entry> entries_;
};

}  // namespace engine
