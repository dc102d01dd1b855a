/*
 * Keeps one program-wide list of enabled canvases and draws those of a given engine as trees of
 * rectangles in logical pixels. paintAll filters the list and sorts the result, then paintTree
 * walks down from each canvas's object, handing every object's rectangle to its children as their
 * parent rectangle. Enabling and disabling maintain the list.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/DrawContext.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/UiElement.h"

namespace engine {

namespace {

void paintTree(UiPaint& p, const Object& o, const UiRect& parentRect) {
  if (!o.activeSelf()) return;
  UiRect own = parentRect;
  bool laidOut = false;
  for (const auto& c : o.components()) {
    auto* e = dynamic_cast<UiElement*>(c.get());
    if (!e) continue;
    // The object's first UiElement, even a disabled one, sets the rectangle for its other elements
    // and its children; an object without any passes its parent's rectangle on.
    if (!laidOut) {
      own = e->layout(parentRect);
      laidOut = true;
    }
    if (e->enabled()) e->paint(p, own);
  }
  for (const Object* child : o.children()) paintTree(p, *child, own);
}

}  // namespace

std::vector<Canvas*>& Canvas::list() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

void Canvas::onEnable() {
  auto& l = list();
  if (std::find(l.begin(), l.end(), this) == l.end()) l.push_back(this);
}

void Canvas::onDisable() {
  auto& l = list();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

// Destruction also takes the canvas off the list, so no dangling pointer stays there; if it is
// already off, nothing happens.
Canvas::~Canvas() { Canvas::onDisable(); }

Canvas* Canvas::of(const Object& object) {
  for (const Object* o = &object; o; o = o->parent())
    if (auto* c = o->getComponent<Canvas>(); c && c->enabled()) return c;
  return nullptr;
}

void Canvas::paintAll(Engine& engine, DrawContext& dc) {
  std::vector<Canvas*> canvases;
  for (Canvas* c : list())
    if (c->hasObject() && &c->engine() == &engine && c->isActiveAndEnabled()) canvases.push_back(c);
  // Stable, so canvases with equal sortingOrder keep their list order and the later one lies on
  // top.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  UiPaint p{dc, dc.view().box};
  const UiRect whole{0, 0, static_cast<float>(kLogicalWidth), static_cast<float>(kLogicalHeight)};
  for (Canvas* c : canvases) paintTree(p, c->object(), whole);
  // An open list lies over everything else.
  if (Dropdown* open = Dropdown::expanded();
      open && open->hasObject() && &open->engine() == &engine && open->isActiveAndEnabled())
    open->paintList(p);
}

}  // namespace engine
