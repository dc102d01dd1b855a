/*
 * Describes the physics components to the registry: a type name for each, then its fields, some
 * paired with a PhysicsLimits check that rejects bad scene values at load. The three collider
 * types go through one shared helper before adding fields of their own.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/TileGround.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TileCollider2D.h"

namespace engine {

namespace {

// Fields every collider shares.
template <class C>
void colliderFields(ComponentTypeBuilder<C>& b) {
  // These are pointers to members of Collider2D, so C has to derive from it.
  b.field("isTrigger", &Collider2D::isTrigger)
      .field("offset", &Collider2D::offset, &PhysicsLimits::checkOffset)
      .field("friction", &Collider2D::friction)
      .field("bounciness", &Collider2D::bounciness);
}

}  // namespace

void registerPhysicsComponents(ComponentRegistry& reg) {
  reg.add<Rigidbody2D>("Rigidbody2D")
      .field(
          "bodyType", &Rigidbody2D::bodyType,
          {{"Dynamic", BodyType::Dynamic}, {"Kinematic", BodyType::Kinematic}, {"Static", BodyType::Static}})
      .field("gravityScale", &Rigidbody2D::gravityScale, &PhysicsLimits::checkGravityScale)
      .field("mass", &Rigidbody2D::mass, &PhysicsLimits::checkMass)
      .field("freezeRotation", &Rigidbody2D::freezeRotation);

  // The builder is kept in a variable because colliderFields takes it by non-const reference,
  // which a temporary cannot bind to.
  auto box = reg.add<BoxCollider2D>("BoxCollider2D");
  colliderFields(box);
  box.field("size", &BoxCollider2D::size, &PhysicsLimits::checkBoxSize);

  auto polygon = reg.add<PolygonCollider2D>("PolygonCollider2D");
  colliderFields(polygon);
  polygon.field("points", &PolygonCollider2D::points, &PhysicsLimits::checkPolygon);

  auto tiles = reg.add<TileCollider2D>("TileCollider2D");
  // No size or points here: the grid's rows and cellSize are fields of TileGround, registered
  // next.
  colliderFields(tiles);

  reg.add<TileGround>("TileGround")
      .field("rows", &TileGround::rows)
      .field("cellSize", &TileGround::cellSize, &PhysicsLimits::checkCellSize)
      .field("sprites", &TileGround::sprites);
}

}  // namespace engine
