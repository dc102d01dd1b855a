/*
 * Draws tile grids in two stages: piece names are chosen when a grid or its sprite prefix differs
 * from the copy kept beside the cells, while sprites are looked up and placed anew on each draw.
 * Grounds are held by component reference, so one whose component is gone is dropped when the next
 * draw starts.
 */
#include "engine/render/detail/TileGroundPainter.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/DrawContext.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TilePieces.h"

namespace engine::detail {

void TileGroundPainter::track(Object& object) {
  ComponentRef<TileGround> ref = object.getComponentRef<TileGround>();
  TileGround* g = ref.get();
  if (!g) return;
  // Objects can be tracked again; a second entry would draw the same ground twice.
  for (const Ground& known : grounds_)
    if (known.ground.get() == g) return;
  grounds_.push_back({ref, {}, {}, {}});
}

void TileGroundPainter::rebuild(Ground& g) {
  const TileGround& t = *g.ground.get();
  g.rows = t.rows;
  g.prefix = t.sprites;
  g.cells.clear();
  for (int r = 0; r < t.rowCount(); ++r)
    for (int c = 0; c < static_cast<int>(t.rows[static_cast<std::size_t>(r)].size()); ++c)
      if (t.solid(c, r))
        g.cells.push_back({c, r,
                           tileSprite(t.sprites, t.solid(c, r - 1), t.solid(c, r + 1), t.solid(c - 1, r),
                                      t.solid(c + 1, r))});
}

void TileGroundPainter::draw(DrawContext& dc) {
  grounds_.erase(std::remove_if(grounds_.begin(), grounds_.end(), [](const Ground& g) { return !g.ground; }),
                 grounds_.end());
  for (Ground& g : grounds_) {
    const TileGround& t = *g.ground.get();
    if (!t.isActiveAndEnabled() || t.sprites.empty() || t.cellSize <= 0) continue;
    // A new entry's prefix is empty and t.sprites is not, so the first draw that gets here builds
    // the cells.
    if (g.rows != t.rows || g.prefix != t.sprites) rebuild(g);
    const Object& o = t.object();
    Vec3 position;
    Quat rotation;
    dc.drawPose(o, position, rotation);
    const Vec3 scale = o.transform().lossyScale();
    for (const Cell& cell : g.cells) {
      const Sprite* s = dc.sprites().find(cell.sprite);
      if (!s) continue;
      const Vec2 local = t.cellCenter(cell.column, cell.row);
      const Vec3 offset = rotation.rotate(Vec3{local.x, local.y, 0}.scaled(scale));
      // A tile stretches to fill its cell whatever the sheet's pixels per unit.
      const Vec3 fit{t.cellSize / s->widthUnits() * scale.x, t.cellSize / s->heightUnits() * scale.y, 1};
      // With cell size 2, a sprite 0.5 units wide and scale 3, fit.x is 2 / 0.5 * 3 = 12.
      drawWorldSprite(dc, *s, position + offset, rotation, fit, false, false, {1, 1, 1, 1});
    }
  }
}

}  // namespace engine::detail
