#pragma once
// The root of a screen-space user interface: its object's children (and theirs) are the
// interface's pieces, drawn over the world in child order, later siblings on top. Panels are
// just child objects switched on and off.

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class DrawContext;
class Engine;
class Object;

class Canvas : public Component {
 public:
  /// Canvases with higher numbers are drawn later, on top (scene field "sortingOrder").
  int sortingOrder = 0;

  /// Paints every active canvas of `engine`, in sorting order, then the open drop-down list.
  static void paintAll(Engine& engine, DrawContext& dc);
  /// Every enabled canvas, oldest first.
  static const std::vector<Canvas*>& all() { return list(); }
  /// The enabled canvas that `object` lies under (or carries), or null.
  static Canvas* of(const Object& object);

 protected:
  void onEnable() override;
  void onDisable() override;

 public:
  ~Canvas() override;

 private:
  static std::vector<Canvas*>& list();
};

}  // namespace engine
