/*
 * Keeps one list of enabled drawables shared by all engines, and a change count that tells the
 * renderer when its sorted copy is stale.
 */
#include "engine/render/Drawable.h"

namespace engine {

namespace {
std::vector<Drawable*>& list() {
  static std::vector<Drawable*> drawables;
  return drawables;
}
std::uint64_t g_nextSequence = 1;
std::uint64_t g_changes = 0;
}  // namespace

const std::vector<Drawable*>& Drawable::active() { return list(); }

std::uint64_t Drawable::activeChanges() { return g_changes; }

void Drawable::onEnable() {
  if (slot_ != SIZE_MAX) return;
  if (sequence_ == 0) sequence_ = g_nextSequence++;
  slot_ = list().size();
  list().push_back(this);
  ++g_changes;
}

void Drawable::onDisable() {
  if (slot_ == SIZE_MAX) return;
  auto& l = list();
  // The last entry fills the gap and learns its new index. When this piece is itself last, both
  // lines act on it, so slot_ is reset only afterwards.
  l[slot_] = l.back();
  l[slot_]->slot_ = slot_;
  l.pop_back();
  slot_ = SIZE_MAX;
  ++g_changes;
}

Drawable::~Drawable() { Drawable::onDisable(); }

}  // namespace engine
