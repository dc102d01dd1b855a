#pragma once
// Best times per stage. A clear of a stage is the Kid leaving it through its exit to the next
// stage (the last stage's exit is the ending); its time is the game seconds from entering the
// stage to leaving it, its deaths those in between, replays included. The best clear time and
// the fewest deaths of a clear are kept apart, in the settings ("best.stage3.seconds",
// "best.stage3.deaths"), with the whole game's best ("best.game.seconds", "best.game.deaths").
// Entries and clears of this program run are kept here too, for the kept run's name.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/app/RunArchive.h"

namespace engine {
class Engine;
class SettingsStore;
}  // namespace engine

class StageRecords {
 public:
  StageRecords() = delete;

  /// A stage's stored best, or the whole game's (stage 0).
  struct Best {
    std::optional<double> seconds;
    std::optional<int> deaths;
  };

  /// The settings keys: "best.stage3.seconds" / "best.stage3.deaths"; stage 0 is "best.game...".
  static std::string secondsKey(int stage);
  static std::string deathsKey(int stage);

  /// The stored best of `stage` (0: the whole game).
  static Best best(engine::SettingsStore& settings, int stage);
  /// Stores a clear of `stage` (0: the whole game) when it beats the stored time or deaths;
  /// each is judged on its own. Returns whether anything was stored.
  static bool offer(engine::SettingsStore& settings, int stage, double seconds, int deaths);

  /// A time as the card and the records show it: "0:41", "12:05", "1:02:03" (whole seconds).
  static std::string shortClock(double seconds);
  /// The card shown on entering a stage: "Stage 3 - best 0:41 - fewest deaths 2", or
  /// "Stage 3 - no clear yet".
  static std::string cardText(int stage, const Best& best);
  /// A line of the Records panel: "Stage 3   0:41   2 deaths", "Whole game   -".
  static std::string recordLine(int stage, const Best& best);

  /// The view has been put on `stage` (the camera's start, an exit). A stage other than the
  /// one the Kid was in is a new entry: its clock and death count start here and its card shows.
  static void entered(int stage);
  /// The Kid leaves `stage` through its exit to the next stage, or the last one through the
  /// ending: a clear when the Kid entered it in this run and the run has not ended.
  static void leftByExit(engine::Engine& engine, int stage);
  /// The whole game is done (the ending): its time and deaths are offered as the game's best.
  static void gameFinished(engine::Engine& engine);

  /// What this program run did, for the kept run's name.
  static engine::RunArchive::Facts facts();

  /// The stage the Kid is in (0 before the game scene's camera starts).
  static inline int currentStage = 0;
  /// Play time (RunStats::playTime) and deaths when the Kid entered it.
  static inline double enteredAt = 0.0;
  static inline int deathsAtEntry = 0;
  /// The furthest stage reached in this run.
  static inline int furthest = 0;
  /// Counts entries, so the card can tell a new one.
  static inline std::uint64_t entries = 0;
  /// This run's fastest clear of each stage, seconds.
  static inline std::map<int, double> clears;

  /// Lists the run's entries in the program-wide state.
  static void registerState();
};
