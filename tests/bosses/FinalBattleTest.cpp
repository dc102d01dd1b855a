// The final battle on a small fixture: the battle's zone (video, notices, the rain's flag a
// second later), the fight's 42-second timeline (two eye waves, four dives of the general that
// follow the Kid, the central eye's two barrages), a Kid that moves, dies or replays meanwhile,
// and zones left bare in the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "bosses/BossBullets.h"
#include "bosses/GodEyeAutoRo.h"
#include "bosses/Lv6Trigger1.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/video/VideoPlayer.h"
#include "game/GameController.h"
#include "tests/audio/AudioTestSupport.h"
#include "tests/bosses/SpawnerRun.h"

using namespace boss_test;

namespace {

using Story = std::vector<std::string>;

constexpr float kGeneralX = 0.0f;  // the general's place in the scene
constexpr float kGeneralY = 6.0f;
constexpr float kOffsetY = 3.0f;  // its dive
constexpr float kFloorY = 0.45f;  // the Kid's centre standing on the floor
const char* const kGeneralParts[] = {"GeneralHead", "GeneralBody", "GeneralArmLeft", "GeneralArmRight",
                                     "GeneralLegs"};

Story eyes(const std::string& what, const std::string& wave) {
  Story out;
  for (int i = 0; i < 6; ++i) out.push_back(what + " " + wave + std::to_string(i));
  return out;
}
Story operator+(Story a, const Story& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class FinalBattle : public SpawnerRun {
 protected:
  void SetUp() override {
    SpawnerRun::SetUp();
    // The battle's screen plays the 2 s test clip, served as the asset "video/tone.webm".
    const std::string clip = std::string(SNARE_SOURCE_DIR) + "/tests/fixtures/video/tone_2s.webm";
    const auto bytes = snare_test::readFile(clip);
    ASSERT_TRUE(bytes.has_value()) << clip;
    assets_.add("video/tone.webm", *bytes);
  }
  void startBattle() {
    startBosses("final_battle.json");
    frames(2);
  }
  void putKid(float x) { liveKid().transform().setPosition({x, kFloorY, 0}); }
  /// Puts the Kid on `zone` and runs frames until the zone reports it; the frame it did.
  int enter(const std::string& zone) {
    putKid(object(zone).transform().position().x);
    const std::size_t before = entries(zone);
    for (int i = 0; i < 5; ++i) {
      frames(1);
      if (entries(zone) > before) return frameNow() - 1;
    }
    ADD_FAILURE() << "the Kid never entered " << zone;
    return frameNow();
  }
  /// How often the trace shows `other` entering `zone`.
  std::size_t entries(const std::string& zone, const std::string& other = "Kid") const {
    std::size_t n = 0;
    for (const auto& e : events("trigger"))
      if (e.line.find("\"zone\":\"" + zone + "\",\"other\":\"" + other + "\",\"on\":true") !=
          std::string::npos)
        ++n;
    return n;
  }
  /// Enters the fight's zone; times below count from this entry.
  void enterFight() { entry_ = enter("FightZone"); }
  /// The frame in which timeline time `t` is reached.
  int frameAt(double t) const { return entry_ + static_cast<int>(std::lround(t * 50.0)); }
  /// Runs frames until the frame of time `t` has run.
  void runTo(double t) {
    while (frameNow() <= frameAt(t)) frames(1);
  }

  /// The fight's own events by frames after the entry: sounds, spawns, destroys and switches,
  /// without the central eye's bombs and "Block" ticks.
  std::map<int, Story> fightStory() const {
    std::map<int, Story> out;
    for (const auto& e : events()) {
      if (e.frame < entry_ || e.what == "Block" || e.what == "Bomb") continue;
      std::string s = e.ev + " " + e.what;
      if (e.ev == "active") s += e.line.find("\"on\":true") != std::string::npos ? " on" : " off";
      if (e.ev == "sound" || e.ev == "spawn" || e.ev == "destroy" || e.ev == "active")
        out[e.frame - entry_].push_back(s);
    }
    return out;
  }
  static float number(const std::string& line, const std::string& key) {
    const auto at = line.find("\"" + key + "\":");
    return at == std::string::npos ? NAN : std::strtof(line.c_str() + at + key.size() + 3, nullptr);
  }

  engine::Vec3 general() { return object("General").transform().position(); }
  float alphaOf(const std::string& name) {
    return object(name).getComponent<engine::SpriteRenderer>()->alpha();
  }
  GodEyeAutoRo& centralEye() { return *object("CentralEye").getComponent<GodEyeAutoRo>(); }
  int warnings(const std::string& text) {
    return static_cast<int>(
        std::count(engine().log().warnings().begin(), engine().log().warnings().end(), text));
  }
  int logLines(const std::string& text) {
    return static_cast<int>(std::count(engine().log().lines().begin(), engine().log().lines().end(), text));
  }

  int entry_ = 0;
  snare_test::MemoryAssets assets_;
};

// Every event of the fight, at its time and nothing in between: the waves, the eyes' removal
// 10 s after each was made, a hide sound for each of the five fades out, and each dive's voice
// line followed at once by "AppleMove".
TEST_F(FinalBattle, TheFightsEntriesComeAtTheirTimes) {
  startBattle();
  // The zone goes with the entry; its component lives on with the timeline until the end.
  std::weak_ptr<engine::Component> script =
      object("FightZone").getComponent<Lv6Trigger1>()->shared_from_this();
  enterFight();
  // A spawn point moved after the entry: the second wave reads it when it is made.
  runTo(3.0);
  object("EyePoint2").transform().setPosition({-1.5f, 9.0f, 0});
  runTo(41.98);
  EXPECT_FALSE(script.expired()) << "the timeline keeps the script alive";
  runTo(44.0);
  EXPECT_TRUE(script.expired()) << "and lets go of it after its last entry";

  const std::vector<std::pair<double, Story>> want{
      {0.0, eyes("spawn", "SlowEye") + Story{"destroy FightZone"}},
      {7.0, eyes("spawn", "FastEye")},
      {10.0, eyes("destroy", "SlowEye")},
      {15.0, {"sound 物品消失"}},
      {16.3, {"sound Zeltra-Verdict", "sound AppleMove"}},
      {17.0, eyes("destroy", "FastEye")},
      {18.0, {"sound 物品消失"}},
      {19.3, {"sound Zeltra-Cornered", "sound AppleMove"}},
      {21.0, {"sound 物品消失"}},
      {22.2, {"sound Zeltra-Cornered", "sound AppleMove"}},
      {24.0, {"sound 物品消失"}},
      {25.2, {"sound Zeltra-Unveil", "sound AppleMove"}},
      {27.0, {"sound 物品消失"}},
      {42.12, {"active WayOn on"}},  // the central eye's second barrage is over
  };
  std::map<int, Story> got = fightStory();
  for (const auto& [t, story] : want) {
    const int frame = static_cast<int>(std::lround(t * 50.0));
    EXPECT_EQ(got[frame], story) << "at " << t << " s";
    got.erase(frame);
  }
  for (const auto& [frame, story] : got)
    ADD_FAILURE() << "unexpected " << story.front() << " at " << frame / 50.0 << " s";

  // Each eye at its own spawn point; no wave looks at the Kid.
  for (const auto& e : events("spawn")) {
    if (e.what == "Bomb") continue;
    const int i = e.what.back() - '0';
    const bool moved = e.what == "FastEye2";
    EXPECT_FLOAT_EQ(number(e.line, "x"), -7.5f + 3.0f * static_cast<float>(i)) << e.what;
    EXPECT_FLOAT_EQ(number(e.line, "y"), moved ? 9.0f : 8.0f) << e.what;
  }
  EXPECT_EQ(engine::tweens().timelineCount(), 0u) << "the timeline ends with its last entry";
}

// Where the general stands and how visible it is while the Kid walks about: each placing takes
// the Kid's x of that moment (a step after it changes nothing until the next placing), the
// height changes only by the dive and the rise, and the fight ends with the general back at its
// start, visible, and the central eye faded in.
TEST_F(FinalBattle, TheGeneralDivesWhereTheKidStoodAtEachPlacing) {
  startBattle();
  enterFight();
  struct Moment {
    double at;
    float kidTo;  // NAN: the Kid stays
    float x;
    float dy;  // below its start height
    float alpha;
    float centralAlpha;
  };
  const Moment moments[] = {
      {14.98, NAN, kGeneralX, 0, 1, 0},
      {15.5, -3.0f, kGeneralX, 0, 0, 0},  // hidden, then the Kid steps to -3
      {16.0, NAN, -3.0f, 0, 0, 0},
      {16.2, 4.0f, -3.0f, 0, NAN, 0},  // the Kid moves on before the dive: it stays where placed
      {16.4, NAN, -3.0f, -0.75f * kOffsetY, NAN, 0},  // half-way through the dive, eased out
      {16.5, NAN, -3.0f, -kOffsetY, NAN, 0},
      {16.6, NAN, -3.0f, -kOffsetY, 1, 0},
      {17.2, NAN, -3.0f, 0, 1, 0},
      {18.5, 2.0f, -3.0f, 0, 0, 0},
      {19.0, NAN, 2.0f, 0, 0, 0},
      {19.5, NAN, 2.0f, -kOffsetY, NAN, 0},
      {20.2, NAN, 2.0f, 0, 1, 0},
      {21.5, 6.0f, 2.0f, 0, 0, 0},
      {22.0, NAN, 6.0f, 0, 0, 0},
      {22.4, NAN, 6.0f, -kOffsetY, NAN, 0},
      {23.2, NAN, 6.0f, 0, 1, 0},
      {24.5, -1.0f, 6.0f, 0, 0, 0},
      {25.0, NAN, -1.0f, 0, 0, 0},
      {25.4, NAN, -1.0f, -kOffsetY, NAN, 0},
      {26.2, NAN, -1.0f, 0, 1, 0},
      {27.5, 8.0f, -1.0f, 0, 0, 0},
      {28.0, NAN, kGeneralX, 0, 0, 0},  // back at its start, not at the Kid
      {28.6, NAN, kGeneralX, 0, 1, 0},
      {29.0, NAN, kGeneralX, 0, 1, 0},
      {29.5, NAN, kGeneralX, 0, 1, 1},
      {44.0, NAN, kGeneralX, 0, 1, 1},
  };
  for (const Moment& m : moments) {
    runTo(m.at);
    const engine::Vec3 g = general();
    EXPECT_NEAR(g.x, m.x, 1e-5f) << "at " << m.at << " s";
    EXPECT_NEAR(g.y - kGeneralY, m.dy, 1e-4f) << "at " << m.at << " s";
    EXPECT_FLOAT_EQ(g.z, 0.5f) << "at " << m.at << " s";
    if (!std::isnan(m.alpha)) {
      for (const char* part : kGeneralParts)
        EXPECT_NEAR(alphaOf(part), m.alpha, 1e-6f) << part << " at " << m.at << " s";
    }
    EXPECT_NEAR(alphaOf("CentralEye"), m.centralAlpha, 1e-6f) << "at " << m.at << " s";
    if (!std::isnan(m.kidTo)) putKid(m.kidTo);
  }
  EXPECT_EQ(general(), (engine::Vec3{kGeneralX, kGeneralY, 0.5f})) << "exactly at its start";
}

// With the Kid gone the timeline goes on: the general dives where it last stood, speaks all
// four lines, and the central eye still starts.
TEST_F(FinalBattle, AfterTheKidsDeathTheGeneralDivesAtTheLastPlace) {
  startBattle();
  enterFight();
  runTo(15.5);
  putKid(-3.0f);
  runTo(18.5);
  putKid(object("Hazard").transform().position().x);
  runTo(18.6);
  ASSERT_EQ(kid(), nullptr);
  ASSERT_EQ(GameController::playerTransform.get(), nullptr);
  EXPECT_EQ(sounds("Death"), 1);
  for (const double placing : {19.0, 22.0, 25.0}) {
    runTo(placing);
    EXPECT_NEAR(general().x, -3.0f, 1e-5f) << "at " << placing << " s";
    EXPECT_NEAR(general().y, kGeneralY, 1e-4f) << "at " << placing << " s";
    runTo(placing + 0.5);
    EXPECT_NEAR(general().y, kGeneralY - kOffsetY, 1e-4f) << "dived at " << placing + 0.5 << " s";
  }
  runTo(30.0);
  EXPECT_TRUE(centralEye().canBomb);
  runTo(44.0);
  EXPECT_EQ(sounds("Zeltra-Verdict"), 1);
  EXPECT_EQ(sounds("Zeltra-Cornered"), 2);
  EXPECT_EQ(sounds("Zeltra-Unveil"), 1);
  EXPECT_EQ(sounds("AppleMove"), 4);
  EXPECT_EQ(sounds("物品消失"), 5);
  EXPECT_EQ(general(), (engine::Vec3{kGeneralX, kGeneralY, 0.5f}));
}

// The central eye is set off twice through its component; it takes each request in its next
// frame, throwing its bomb with "Block".
TEST_F(FinalBattle, TheCentralEyeIsSetOffAt30And42Seconds) {
  startBattle();
  enterFight();
  for (const double at : {30.0, 42.0}) {
    runTo(at - 0.02);
    EXPECT_FALSE(centralEye().canBomb) << "before " << at << " s";
    runTo(at);
    EXPECT_TRUE(centralEye().canBomb) << "at " << at << " s";
    const std::size_t bombs = events("spawn", "Bomb").size();
    runTo(at + 0.02);
    EXPECT_FALSE(centralEye().canBomb) << "taken at " << at + 0.02 << " s";
    EXPECT_EQ(events("spawn", "Bomb").size(), bombs + 1) << "thrown at " << at + 0.02 << " s";
    EXPECT_EQ(frameStory(frameAt(at + 0.02)), (Story{"spawn Bomb", "sound Block"}));
  }
  EXPECT_EQ(events("spawn", "Bomb").size(), 2u);
}

// A replay in the middle of the dives stops the timeline for good; the reloaded scene has the
// zone again and a fresh script whose first dive speaks the first line.
TEST_F(FinalBattle, AReplayAt20SecondsEndsTheFightAndTheNextStartsAfresh) {
  startBattle();
  enterFight();
  runTo(20.0);
  ASSERT_EQ(sounds("物品消失"), 2);
  ASSERT_EQ(sounds("AppleMove"), 2);
  tap("r");
  frames(2);
  ASSERT_EQ(events("scene").size(), 2u) << "the replay reloaded the scene";
  ASSERT_NE(engine().scene().find("FightZone"), nullptr);
  EXPECT_EQ(engine::tweens().timelineCount(), 0u);
  const std::size_t before = events().size();
  frames(30 * 50);  // past every time the old timeline had left
  std::vector<Event> after = events();
  after.erase(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(before));
  for (const Event& e : after) EXPECT_TRUE(e.ev != "sound" && e.ev != "spawn" && e.ev != "destroy") << e.line;
  EXPECT_FALSE(centralEye().canBomb);

  clearTrace();
  EXPECT_EQ(object("FightZone").getComponent<Lv6Trigger1>()->n, 0);
  enterFight();
  runTo(16.3);
  EXPECT_EQ(frameStory(frameAt(16.3)), (Story{"sound Zeltra-Verdict", "sound AppleMove"}));
  EXPECT_EQ(sounds("Zeltra-Verdict"), 1);
}

// The battle's zone: "Block", then the video and both notices in that order, all at the entry;
// a second later "222", the rain's flag and the zone's removal, all in one frame.
TEST_F(FinalBattle, TheBattleZoneStartsTheVideoAndOneSecondLaterTheRain) {
  startBattle();
  const int at = enter("BattleZone");
  EXPECT_EQ(frameStory(at), (Story{"sound Block", "active BattleVideo on", "active VideoNotice on",
                                   "active AudioNotice on"}));
  EXPECT_TRUE(object("BattleVideo").getComponent<engine::VideoPlayer>()->isPlaying());
  ASSERT_EQ(events("video").size(), 1u);
  EXPECT_EQ(events("video")[0].frame, at);
  while (frameNow() <= at + 49) frames(1);
  EXPECT_FALSE(BossBullets::canShoot) << "49 frames after the entry";
  EXPECT_EQ(logLines("222"), 0);
  frames(1);
  EXPECT_TRUE(BossBullets::canShoot);
  EXPECT_EQ(logLines("222"), 1);
  ASSERT_EQ(events("log").size(), 1u);
  EXPECT_EQ(events("log")[0].frame, at + 50);
  EXPECT_EQ(frameStory(at + 50), (Story{"destroy BattleZone"}));
  EXPECT_EQ(engine().scene().find("BattleZone"), nullptr);
}

// Out and back in within the second: "Block" again and a second countdown, which the first
// one's removal of the zone ends before it comes to anything.
TEST_F(FinalBattle, ReenteringTheBattleZoneWithinItsSecondPlaysBlockAgainAndStillRainsOnce) {
  startBattle();
  const int first = enter("BattleZone");
  putKid(-15.0f);
  frames(10);
  const int second = enter("BattleZone");
  ASSERT_LT(second, first + 50);
  EXPECT_EQ(frameStory(second), (Story{"sound Block"}));
  frames(100);
  EXPECT_EQ(sounds("Block"), 2);
  EXPECT_EQ(logLines("222"), 1);
  ASSERT_EQ(events("destroy", "BattleZone").size(), 1u);
  EXPECT_EQ(events("destroy", "BattleZone")[0].frame, first + 50);
  EXPECT_EQ(events("active").size(), 3u) << "the three are switched on once";
}

// Both zones: another body changes nothing; the Kid fires each once per load.
struct ZoneRow {
  const char* name;
  const char* zone;
  Story atEntry;
};
void PrintTo(const ZoneRow& row, std::ostream* os) { *os << row.name; }

class FinalBattleZone : public FinalBattle, public ::testing::WithParamInterface<ZoneRow> {};

TEST_P(FinalBattleZone, IgnoresAStrangerAndFiresOnceForTheKid) {
  const ZoneRow& row = GetParam();
  startBattle();
  const engine::Vec3 zoneAt = object(row.zone).transform().position();
  object("Stranger").transform().setPosition(zoneAt);
  frames(60);
  object("Stranger").transform().setPosition({-100, -100, 0});
  frames(2);
  EXPECT_EQ(entries(row.zone, "Stranger"), 1u) << "the zone saw it";
  EXPECT_TRUE(events("sound").empty());
  EXPECT_TRUE(events("active").empty());
  EXPECT_TRUE(events("destroy").empty());
  EXPECT_EQ(engine::tweens().timelineCount(), 0u);
  EXPECT_FALSE(BossBullets::canShoot);

  const int at = enter(row.zone);
  EXPECT_EQ(frameStory(at), row.atEntry);
  frames(60);
  putKid(-15.0f);
  frames(2);
  ASSERT_EQ(engine().scene().find(row.zone), nullptr);
  const std::size_t sounded = events("sound").size();
  putKid(zoneAt.x);
  frames(5);
  EXPECT_EQ(events("sound").size(), sounded) << "the zone is gone";
}

INSTANTIATE_TEST_SUITE_P(Zones, FinalBattleZone,
                         ::testing::Values(ZoneRow{"Battle",
                                                   "BattleZone",
                                                   {"sound Block", "active BattleVideo on",
                                                    "active VideoNotice on", "active AudioNotice on"}},
                                           ZoneRow{"Fight", "FightZone",
                                                   eyes("spawn", "SlowEye") + Story{"destroy FightZone"}}),
                         [](const auto& test) { return std::string(test.param.name); });

// Zones with nothing filled in: each missing piece is named once at start, and the battle goes
// on with what there is.
TEST_F(FinalBattle, BareZonesWarnOnceAndPlayWhatTheyCan) {
  startBattle();
  const std::string battle = "Lv6Trigger on 'BareBattleZone': ";
  const std::string fight = "Lv6Trigger1 on 'BareFightZone': ";
  for (const std::string& w :
       {battle + "videoPlayer is not set", battle + "videoCopyRight is not set",
        battle + "audioCopyRight is not set", fight + "posList1 holds 2 entries, needs 6",
        fight + "godEyesSlow holds 1 entries, needs 6", fight + "godEyesFast holds 0 entries, needs 6",
        fight + "posList1[1] is not set", fight + "sr1 is not set", fight + "sr5 is not set",
        fight + "sr6 is not set", fight + "jiangJunTrans is not set",
        fight + "sr6GB 'WayOn' has no GodEyeAutoRo; the central eye never bombs"})
    EXPECT_EQ(warnings(w), 1) << w;
  for (const std::string& w : engine().log().warnings())
    for (const char* full : {"'BattleZone'", "'FightZone'", "'CentralEye'"})
      EXPECT_EQ(w.find(full), std::string::npos) << "the full zones are complete: " << w;

  const int battleAt = enter("BareBattleZone");
  EXPECT_EQ(frameStory(battleAt), (Story{"sound Block"}));
  entry_ = enter("BareFightZone");
  runTo(44.0);
  EXPECT_EQ(logLines("222"), 1);
  EXPECT_TRUE(BossBullets::canShoot);
  const auto spawns = events("spawn");
  ASSERT_EQ(spawns.size(), 1u) << "one template at one point";
  EXPECT_EQ(spawns[0].what, "SlowEye0");
  EXPECT_EQ(spawns[0].frame, entry_);
  EXPECT_EQ(sounds("Zeltra-Verdict") + sounds("Zeltra-Cornered") + sounds("Zeltra-Unveil"), 4);
  EXPECT_EQ(sounds("AppleMove"), 4);
  EXPECT_EQ(sounds("物品消失"), 5);
  EXPECT_FALSE(object("WayOn").activeSelf());
  EXPECT_EQ(engine::tweens().timelineCount(), 0u);
}

}  // namespace
