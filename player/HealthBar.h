#pragma once
// Shows the Kid's health count as a filled bar and a "3/5" label. The two counters are
// program-wide: a reload of the game scene and the replay leave them as they are. While the
// maximum is 0 there is nothing to show: the bar, its frame and its label are hidden.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class HealthBar : public engine::Component {
 public:
  /// The label that shows "current/max".
  engine::ComponentRef<engine::Text> healthText;
  /// The health count shown; written by PlayerHealth::DamagePlayer.
  static inline int HealthCurrent = 0;
  /// The maximum shown; nothing in the game sets it.
  static inline int HealthMax = 0;
  /// The bar itself: the filled image on this component's object.
  engine::ComponentRef<engine::Image> healthBar;
  /// The bar's frame, hidden with it (optional).
  engine::ComponentRef<engine::Image> healthFrame;

  /// The fill for a count and a maximum: their ratio, and empty (0) while the maximum is 0,
  /// where the ratio has no value.
  static float fillFor(int current, int max);
  /// Whether the bar shows at all: only with a maximum to measure against.
  static bool shownFor(int max) { return max != 0; }

  /// Lists the two counters in the program-wide state.
  static void registerState();

 protected:
  void start() override;
  void update() override;
};
