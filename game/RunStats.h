#pragma once
// The deaths and the play time of this program run, shown in the window title as
// "Snare - Deaths: 3 - Time: 0:04:12". A death is the game going from alive to not alive;
// the time is game time spent in the game scene, so it stops whenever the game does (while
// paused, and while the app in the background steps no frames). Sits on the game scene's overlay; the
// counters are program-wide and survive the replay. They stop for good at the end of the game.

#include <string>

#include "engine/core/Component.h"

class RunStats : public engine::Component {
 public:
  /// Deaths in this program run.
  static inline int deaths = 0;
  /// Game seconds spent in the game scene in this program run.
  static inline double playTime = 0.0;
  /// Whether the game was alive when last looked at (a replay turns it back on, and a fresh
  /// overlay must not count the death that came before the reload).
  static inline bool wasAlive = true;
  /// Set when the congratulation banner shows: the run is over, and from then on neither
  /// counter moves (a replay after the banner plays on uncounted).
  static inline bool finished = false;

  /// The title for a count of deaths and a play time: "Snare - Deaths: 3 - Time: 0:04:12"
  /// (whole seconds, hours unbounded).
  static std::string titleFor(int deaths, double seconds);
  /// A play time as the title shows it: whole seconds as "0:04:12", hours unbounded.
  static std::string clockFor(double seconds);

  /// Lists the counters in the program-wide state.
  static void registerState();

 protected:
  void update() override;
};
