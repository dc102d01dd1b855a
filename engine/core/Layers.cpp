/*
 * Keeps one table of 32 layer names for the whole program, where a slot's index is also its bit in
 * a LayerMask and an empty string marks an unnamed slot. The table and the note about an unread
 * file are built on first use, so static initialisers elsewhere can call in here.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, 32>& table() {
  // The engine's standing layers; games add their own with define().
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}

std::string& unreadNames() {
  static std::string file;
  return file;
}
}  // namespace

int Layers::index(std::string_view name) {
  const auto& t = table();
  // Skipping empty slots makes index("") return -1 instead of the first unnamed slot. When two
  // slots share a name, the lower index wins.
  for (int i = 0; i < 32; ++i)
    if (!t[static_cast<std::size_t>(i)].empty() && t[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

const std::string& Layers::name(int index) {
  static const std::string none;
  if (index < 0 || index >= 32) return none;
  return table()[static_cast<std::size_t>(index)];
}

void Layers::define(int index, std::string name) {
  if (index < 0 || index >= 32) return;
  table()[static_cast<std::size_t>(index)] = std::move(name);
}

void Layers::noteUnreadNames(std::string file) { unreadNames() = std::move(file); }

std::string Layers::unknownHint() {
  if (unreadNames().empty()) return {};
  return " (the game's layer names come from " + unreadNames() + ", which could not be read)";
}

LayerMask Layers::mask(std::initializer_list<std::string_view> names) {
  LayerMask m;
  for (auto n : names) {
    const int i = index(n);
    if (i >= 0) m.bits |= 1u << i;
  }
  return m;
}

}  // namespace engine
