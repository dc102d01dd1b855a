#pragma once
// Turns input into the Kid's motion: runs left and right, jumps from the ground, jumps once
// more in the air, keeps a jump rising while the button is held (up to jumpTime), checks for
// ground and walls with short rays, faces the way it moves and drives the animation flags.
// Velocity rules run every physics step, checks and animation every frame, and both only
// while the game is alive. The rules are short blocks in a fixed order: the order is the
// behaviour, so read them top to bottom.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "player/input/PlayerInputActions.h"

class PlayerController : public engine::Component {
 public:
  /// Horizontal speed at full move input, units per second.
  float runSpeed = 0.0f;
  /// Rising speed of a jump from the ground while it is held, units per second.
  float jumpSpeed = 0.0f;
  /// Rising speed of the air jump while it is held, units per second.
  float doulbJumpSpeed = 0.0f;
  /// Kept for the scene; nothing moves by it.
  float climbSpeed = 0.0f;
  /// Kept for the scene; nothing moves by it.
  float restoreTime = 0.0f;
  /// Layers the ground and wall rays can hit (never the Kid's own).
  engine::LayerMask groundLayer;
  /// Result of the latest ground check.
  bool isGround = false;
  /// Result of the latest wall check (no rule reads it).
  bool isWall = false;
  /// Length of each ground ray, units.
  float groundLength = 0.6f;
  /// Length of each wall ray, units.
  float wallLength = 0.6f;
  /// How long a held jump keeps its rising speed, seconds.
  float jumpTime = 0.0f;
  /// Offset of the two outer ground rays from the Kid's position (added for one, subtracted
  /// for the other), units.
  engine::Vec3 colliderOffset;
  /// Rising time left to the current held jump, seconds.
  float jumpTimeCounter = 0.0f;
  /// Kept for the scene; no rule uses it.
  float doubleJumpTimeCounter = 0.0f;
  /// The Kid's own body.
  engine::ComponentRef<engine::Rigidbody2D> rb2d;
  /// The Kid's own animation controller.
  engine::ComponentRef<engine::Animator> myAnim;
  /// The Kid's own box collider (fetched at start, not used otherwise).
  engine::ComponentRef<engine::BoxCollider2D> myFeet;
  /// A ground jump may still be extended by holding.
  bool jumping = false;
  /// An air jump may still be extended by holding.
  bool doubleJumping = false;
  /// Copies of the animation flags Jump, Fall, DoubleJump and DoubleFall, refreshed every
  /// frame; no rule reads them.
  bool isJumping = false;
  bool isFalling = false;
  bool isDoubleJumping = false;
  bool isDoubleFalling = false;
  /// An air jump is allowed on the next press.
  bool canDoubleJump = false;
  /// The air jump has been used since the Kid last stood on ground.
  bool hasDoubleJump = false;
  /// The Jump action is held.
  bool isJumpHold = false;
  /// The Jump button went down and has not been released since.
  bool isJumpBtnDown = false;
  /// The body's gravity scale, read at start.
  float playerGravity = 0.0f;
  /// This component's own copy of the controls.
  std::unique_ptr<PlayerInputActions> controls;
  /// The latest move input; only x is used.
  engine::Vec2 move;

  /// The jump button went down.
  void JumpBtnDown();
  /// The jump button is held.
  void JumpHolding();
  /// The jump button came up: the held rise ends, and an air jump is allowed unless it was
  /// used already.
  void JumpHoldRelease();

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;
  void fixedUpdate() override;
  void update() override;

 private:
  // Physics step.
  void Run();
  void Jump();
  // Frame.
  void CheckAirStatus();
  void Flip();
  void CheckGround();
  void CheckWall();
  void SwitchAnimation();

  bool flag(const char* name) const;
  void setFlag(const char* name, bool on);
};
