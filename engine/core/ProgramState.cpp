/*
 * Keeps a list of named entries, each with two callbacks: one appends the current value to a dump
 * as JSON, the other puts the start value back. The typed add functions wrap a pointer to a plain
 * value in such a pair, and registration ends in one function that replaces an entry whose name is
 * already there. The dump and the resets then walk the list in registration order.
 */
#include "engine/core/ProgramState.h"

#include <algorithm>

#include "engine/core/JsonText.h"

namespace engine {

ProgramState& ProgramState::instance() {
  static ProgramState state;
  return state;
}

void ProgramState::add(std::string name, std::function<void(std::string&)> write, std::function<void()> reset,
                       Scope scope) {
  // An empty reset means "keep the old one" to addKeepingStart, so a no-op takes its place here
  // and a replaced entry loses its former reset.
  if (!reset) reset = [] {};
  addKeepingStart(std::move(name), std::move(write), std::move(reset), scope);
}

void ProgramState::addKeepingStart(std::string name, std::function<void(std::string&)> write,
                                   std::function<void()> reset, Scope scope) {
  // Registering twice (a second registration pass in tests) replaces the entry.
  for (auto& e : entries_) {
    if (e.name == name) {
      e.write = std::move(write);
      if (reset) e.reset = std::move(reset);
      e.scope = scope;
      return;
    }
  }
  entries_.push_back({std::move(name), std::move(write), std::move(reset), scope});
}

void ProgramState::addBool(std::string name, bool* value, Scope scope) {
  // The pointer is captured, not the value: a dump reads what the variable holds at that moment,
  // so the variable must outlive its entry.
  addValue(
      std::move(name), value, [value](std::string& out) { out += *value ? "true" : "false"; }, scope);
}

void ProgramState::addInt(std::string name, int* value, Scope scope) {
  addValue(
      std::move(name), value, [value](std::string& out) { json::appendNumber(out, std::int64_t{*value}); },
      scope);
}

void ProgramState::addFloat(std::string name, float* value, Scope scope) {
  addValue(
      std::move(name), value, [value](std::string& out) { json::appendNumber(out, *value); }, scope);
}

void ProgramState::addVec3(std::string name, Vec3* value, Scope scope) {
  addValue(
      std::move(name), value, [value](std::string& out) { json::appendVec3(out, *value); }, scope);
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

void ProgramState::resetForReplay() {
  for (auto& e : entries_)
    if (e.scope == Scope::Replay) e.reset();
}

bool ProgramState::has(const std::string& name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
}

}  // namespace engine
