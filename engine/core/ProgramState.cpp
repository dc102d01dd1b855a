#include "engine/core/ProgramState.h"

#include <algorithm>

#include "engine/core/JsonText.h"

namespace engine {

ProgramState& ProgramState::instance() {
  static ProgramState state;
  return state;
}

void ProgramState::add(std::string name, std::function<void(std::string&)> write,
                       std::function<void()> reset) {
  // Registering twice (a second registration pass in tests) replaces the entry.
  for (auto& e : entries_) {
    if (e.name == name) {
      e.write = std::move(write);
      e.reset = std::move(reset);
      return;
    }
  }
  entries_.push_back({std::move(name), std::move(write), std::move(reset)});
}

void ProgramState::addBool(std::string name, bool* value, bool start) {
  add(std::move(name), [value](std::string& out) { out += *value ? "true" : "false"; },
      [value, start] { *value = start; });
}

void ProgramState::addInt(std::string name, int* value, int start) {
  add(std::move(name), [value](std::string& out) { json::appendNumber(out, std::int64_t{*value}); },
      [value, start] { *value = start; });
}

void ProgramState::addFloat(std::string name, float* value, float start) {
  add(std::move(name), [value](std::string& out) { json::appendNumber(out, *value); },
      [value, start] { *value = start; });
}

void ProgramState::addVec3(std::string name, Vec3* value, Vec3 start) {
  add(std::move(name), [value](std::string& out) { json::appendVec3(out, *value); },
      [value, start] { *value = start; });
}

void ProgramState::addReadOnly(std::string name, std::function<void(std::string&)> write) {
  add(std::move(name), std::move(write), [] {});
}

void ProgramState::appendFields(std::string& out) const {
  bool first = true;
  for (const auto& e : entries_) {
    if (!first) out.push_back(',');
    first = false;
    json::appendString(out, e.name);
    out.push_back(':');
    e.write(out);
  }
}

void ProgramState::resetAll() {
  for (auto& e : entries_) e.reset();
}

bool ProgramState::has(const std::string& name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
}

}  // namespace engine
