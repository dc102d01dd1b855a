// The recorded runs of tests/runs/: each is played through the built program with the
// arguments of its first line ("# snare: ARGS") and must end where its row says, alive. A run
// that breaks means a change made a stage unbeatable as laid out, or the run needs recording
// again on purpose. One row per run.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/support/ReadFile.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

struct RecordedRun {
  const char* file;  // under tests/runs/
  int endStage;      // the last stage the trace reports the view on
  float kidMinY;     // where the Kid must end up (world y)
  float kidMaxY;
  bool banner = false;  // the run ends with the congratulation banner shown
};

std::ostream& operator<<(std::ostream& os, const RecordedRun& r) { return os << r.file; }

using test_support::readFile;

class RecordedRuns : public ::testing::TestWithParam<RecordedRun> {
 protected:
  void SetUp() override { dir_ = test_support::freshTempFolder("runs"); }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_P(RecordedRuns, EndsAliveInItsStage) {
  const RecordedRun& run = GetParam();
  const fs::path input = fs::path(SNARE_SOURCE_DIR) / "tests/runs" / run.file;
  std::ifstream in(input);
  ASSERT_TRUE(in) << "cannot read " << input;
  std::string first;
  std::getline(in, first);
  const std::string prefix = "# snare: ";
  ASSERT_EQ(first.rfind(prefix, 0), 0u) << input << " must start with '" << prefix << "ARGS'";
  const std::string args = first.substr(prefix.size());
  ASSERT_NE(args.find("--frames"), std::string::npos) << "a run names its length: " << first;

  const fs::path trace = dir_ / "trace", state = dir_ / "state";
  const test_support::ProgramRun played =
      test_support::runProgram("snare", "--headless " + args + " --input '" + input.string() + "' --trace '" +
                                            trace.string() + "' --state '" + state.string() + "'");
  ASSERT_EQ(played.code, 0) << played.command << "\n" << played.errors;

  // The stage the view was last put on, any death on the way (for the message), and the
  // congratulation banner.
  int lastStage = 0, deathFrame = -1;
  bool bannerShown = false;
  std::istringstream lines(readFile(trace));
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json e = nlohmann::json::parse(line);
    if (e["ev"] == "stage") lastStage = e["index"].get<int>();
    if (e["ev"] == "destroy" && e["name"] == "Kid" && deathFrame < 0) deathFrame = e["frame"].get<int>();
    if (e["ev"] == "active" && e["name"] == "Congratulations") bannerShown = e["on"].get<bool>();
  }
  EXPECT_EQ(deathFrame, -1) << "the Kid died at frame " << deathFrame;
  EXPECT_EQ(lastStage, run.endStage);
  EXPECT_EQ(bannerShown, run.banner);

  const nlohmann::json s = nlohmann::json::parse(readFile(state));
  EXPECT_EQ(s["isGameAlive"], true);
  ASSERT_TRUE(s["kid"].is_object()) << s.dump();
  const float y = s["kid"]["y"].get<float>();
  EXPECT_GE(y, run.kidMinY) << s["kid"].dump();
  EXPECT_LE(y, run.kidMaxY) << s["kid"].dump();
}

INSTANTIATE_TEST_SUITE_P(Stages, RecordedRuns,
                         ::testing::Values(
                             // From stage 1's entry save point through its traps and out of its
                             // exit: the Kid stands in stage 2.
                             RecordedRun{"stage1.input", 2, -225.0f, -175.0f},
                             // From stage 2's entry save point past the guide figure, the
                             // sliding platform, the switch and the end scene: the Kid stands
                             // in stage 3.
                             RecordedRun{"stage2.input", 3, -275.0f, -225.0f},
                             // From stage 3's entry save point past the Mossas, the bridge and
                             // the slime spawner: the Kid stands in stage 4.
                             RecordedRun{"stage3.input", 4, -325.0f, -275.0f},
                             // From stage 4's entry save point through the 34-second spike
                             // rain, its thrown spikes and flying exits: the Kid stands in
                             // stage 5.
                             RecordedRun{"stage4.input", 5, -375.0f, -325.0f},
                             // From stage 5's entry save point through the text barrage and the
                             // snowflake dance: the Kid stands in stage 6.
                             RecordedRun{"stage5.input", 6, -425.0f, -375.0f},
                             // From stage 6's entry save point through the final battle: the
                             // Kid stands in stage 7.
                             RecordedRun{"stage6.input", 7, -475.0f, -425.0f},
                             // From stage 7's entry save point to the congratulation banner.
                             RecordedRun{"stage7.input", 7, -475.0f, -425.0f, true},
                             // From the menu's first frame, Start pressed, through all seven
                             // stages with a save at each, to the congratulation banner.
                             RecordedRun{"full-game.input", 7, -475.0f, -425.0f, true},
                             // From the first frame of the game scene, with no save, through
                             // stages 1 to 3: the Kid stands in stage 4.
                             RecordedRun{"stages1-3.input", 4, -325.0f, -275.0f}),
                         [](const ::testing::TestParamInfo<RecordedRun>& test) {
                           std::string name = test.param.file;
                           name = name.substr(0, name.find('.'));
                           // Test names take letters, digits and underscores only.
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
