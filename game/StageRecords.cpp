/*
 * Measures each stage visit as the difference between RunStats' running totals and the values
 * noted on entry, and keeps the best results in the settings store. entered takes the snapshot,
 * leftByExit turns it into a clear and hands it to offer, and gameFinished offers the whole totals
 * under stage 0. The text functions only format a Best, leaving out whichever half is absent.
 */
#include "game/StageRecords.h"

#include <cmath>
#include <cstdio>

#include "engine/app/SettingsStore.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"
#include "engine/core/ProgramState.h"
#include "game/RunStats.h"
#include "game/StageIndex.h"

namespace {

// Settings hold floats: deaths are whole numbers, stored exactly up to 2^24.
constexpr float kMostDeaths = 16777216.0f;

engine::SettingsStore* settingsOf(engine::Engine& engine) { return engine.system<engine::SettingsStore>(); }

}  // namespace

std::string StageRecords::secondsKey(int stage) {
  return stage == 0 ? "best.game.seconds" : "best.stage" + std::to_string(stage) + ".seconds";
}

std::string StageRecords::deathsKey(int stage) {
  return stage == 0 ? "best.game.deaths" : "best.stage" + std::to_string(stage) + ".deaths";
}

StageRecords::Best StageRecords::best(engine::SettingsStore& settings, int stage) {
  Best b;
  // A value edited by hand into nonsense (negative) counts as no record.
  if (settings.has(secondsKey(stage)))
    if (const float s = settings.get(secondsKey(stage)); s >= 0.0f) b.seconds = s;
  // A count above the limit is treated as no record, and a fraction is cut off: 2.7 reads as 2.
  // NaN fails these comparisons, as it does for the time.
  if (settings.has(deathsKey(stage)))
    if (const float d = settings.get(deathsKey(stage)); d >= 0.0f && d <= kMostDeaths)
      b.deaths = static_cast<int>(std::floor(d));
  return b;
}

bool StageRecords::offer(engine::SettingsStore& settings, int stage, double seconds, int deaths) {
  if (!std::isfinite(seconds) || seconds < 0.0 || deaths < 0) return false;
  // Both halves are compared with this one reading. With 41 s and 2 deaths stored, an offer of 50
  // s and 1 death keeps the time, lowers the deaths to 1 and returns true.
  const Best now = best(settings, stage);
  bool stored = false;
  if (!now.seconds || seconds < *now.seconds) {
    settings.set(secondsKey(stage), static_cast<float>(seconds));
    stored = true;
  }
  if (!now.deaths || deaths < *now.deaths) {
    // Capped so that best still accepts the stored value when it is read back.
    settings.set(deathsKey(stage), std::fmin(static_cast<float>(deaths), kMostDeaths));
    stored = true;
  }
  return stored;
}

std::string StageRecords::shortClock(double seconds) {
  // Negative, infinite and NaN times become 0, which also keeps the cast from seeing a value that
  // is not finite.
  const auto whole = static_cast<long long>(std::isfinite(seconds) && seconds > 0 ? std::floor(seconds) : 0);
  char buf[48];
  // 3723 s gives 1:02:03, while 725 s stays below the hour and gives 12:05.
  if (whole >= 3600)
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
  else
    std::snprintf(buf, sizeof buf, "%lld:%02lld", whole / 60, whole % 60);
  return buf;
}

std::string StageRecords::cardText(int stage, const Best& b) {
  std::string text = "Stage " + std::to_string(stage);
  if (!b.seconds && !b.deaths) return text + " - no clear yet";
  if (b.seconds) text += " - best " + shortClock(*b.seconds);
  if (b.deaths) text += " - fewest deaths " + std::to_string(*b.deaths);
  return text;
}

std::string StageRecords::recordLine(int stage, const Best& b) {
  std::string text = stage == 0 ? "Whole game" : "Stage " + std::to_string(stage);
  if (!b.seconds && !b.deaths) return text + "   -";
  if (b.seconds) text += "   " + shortClock(*b.seconds);
  if (b.deaths) text += "   " + std::to_string(*b.deaths) + (*b.deaths == 1 ? " death" : " deaths");
  return text;
}

void StageRecords::entered(int to) {
  // Repeating the current stage returns before the snapshot, so a replay there keeps its clock and
  // death count running.
  if (to == currentStage || to < 1 || to > StageIndex::kCount) return;
  currentStage = to;
  enteredAt = RunStats::playTime;
  deathsAtEntry = RunStats::deaths;
  if (to > furthest) furthest = to;
  ++entries;
}

// Has to run before entered is called for the next stage, since that replaces currentStage and the
// snapshot this subtracts from.
void StageRecords::leftByExit(engine::Engine& engine, int from) {
  // Only a stage the Kid entered counts, and nothing once the game has ended.
  if (from != currentStage || from < 1 || RunStats::finished) return;
  const double seconds = RunStats::playTime - enteredAt;
  const int deaths = RunStats::deaths - deathsAtEntry;
  // The run's own fastest time is kept even when there is no settings store to offer it to.
  if (auto found = clears.find(from); found == clears.end() || seconds < found->second)
    clears[from] = seconds;
  if (engine::SettingsStore* settings = settingsOf(engine)) offer(*settings, from, seconds, deaths);
}

void StageRecords::gameFinished(engine::Engine& engine) {
  // The caller must set RunStats::finished after this call, otherwise the game's totals are never
  // offered.
  if (RunStats::finished) return;
  if (engine::SettingsStore* settings = settingsOf(engine))
    offer(*settings, 0, RunStats::playTime, RunStats::deaths);
}

engine::RunArchive::Facts StageRecords::facts() {
  engine::RunArchive::Facts f;
  f.stage = furthest;
  f.deaths = RunStats::deaths;
  f.seconds = RunStats::playTime;
  f.clears = clears;
  return f;
}

void StageRecords::registerState() {
  auto& state = engine::ProgramState::instance();
  state.addInt("StageRecords.stage", &currentStage);
  state.addValue("StageRecords.enteredAt", &enteredAt,
                 [](std::string& out) { engine::json::appendNumber(out, static_cast<float>(enteredAt)); });
  state.addInt("StageRecords.deathsAtEntry", &deathsAtEntry);
  state.addInt("StageRecords.furthest", &furthest);
  state.add(
      "StageRecords.clears",
      [](std::string& out) {
        out += '{';
        // Puts a comma before every entry but the first; an empty map gives {}. The map iterates
        // in ascending stage order, so the text does not depend on the order of the clears.
        bool first = true;
        for (const auto& [s, seconds] : clears) {
          if (!first) out += ',';
          first = false;
          out += "\"" + std::to_string(s) + "\":";
          engine::json::appendNumber(out, static_cast<float>(seconds));
        }
        out += '}';
      },
      [] {
        // entries is not part of the written text, but it goes back to zero together with the
        // clears.
        clears.clear();
        entries = 0;
      });
}
