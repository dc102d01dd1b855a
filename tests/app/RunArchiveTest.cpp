// The folder of kept runs: the names a run gets, a free name beside one taken, the clears a run's
// header lists, and which runs the rotation keeps (the newest ones and each stage's fastest clear).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/app/RunArchive.h"
#include "tests/support/TempFolder.h"

using engine::RunArchive;
namespace fs = std::filesystem;

namespace {

std::tm at(int year, int month, int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  return t;
}

class KeptRunsFolder : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = test_support::freshTempFolder("archive"); }
  void TearDown() override { fs::remove_all(dir_); }
  /// A run file with an optional clears note, last written `age` seconds before the newest.
  void run(const std::string& name, int age, const std::string& clears = "") {
    std::ofstream out(dir_ / name);
    out << "# snare: --scene 0 --dt 0.02 --frames 10 --seed 1\n# Recorded in a window: snare\n";
    if (!clears.empty()) out << "# " << clears << "\n";
    out << "3 +d\n";
    out.close();
    fs::last_write_time(dir_ / name, base_ - std::chrono::seconds(age));
  }
  std::set<std::string> names() const {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) out.insert(e.path().filename().string());
    return out;
  }
  fs::path dir_;
  fs::file_time_type base_ = fs::file_time_type::clock::now();
};

TEST(RunArchiveNames, SayWhenWhereHowOftenAndHowLong) {
  struct Case {
    RunArchive::Facts facts;
    const char* name;
  } cases[] = {
      {{4, 12, 331.9, {}}, "2026-12-25_0132_stage4_d12_0-05-31.input"},
      {{0, 0, 0.0, {}}, "2026-12-25_0132_stage0_d0_0-00-00.input"},
      {{7, 250, 3 * 3600 + 61.0, {}}, "2026-12-25_0132_stage7_d250_3-01-01.input"},
      // Nonsense from a broken counter is never a name with a minus sign or "nan" in it.
      {{-1, -3, -5.0, {}}, "2026-12-25_0132_stage0_d0_0-00-00.input"},
  };
  for (const auto& c : cases) EXPECT_EQ(RunArchive::fileName(at(2026, 12, 25, 1, 32), c.facts), c.name);
  EXPECT_EQ(RunArchive::liveName(at(2027, 1, 2, 23, 5)), "2027-01-02_2305_playing.input");
}

TEST_F(KeptRunsFolder, AFreeNameNeverTakesAnExistingFile) {
  EXPECT_EQ(RunArchive::freePath(dir_.string(), "a.input"), (dir_ / "a.input").string());
  run("a.input", 0);
  run("a-2.input", 0);
  EXPECT_EQ(RunArchive::freePath(dir_.string(), "a.input"), (dir_ / "a-3.input").string());
}

TEST_F(KeptRunsFolder, TheClearsNoteReadsBackAndBrokenWordsAreSkipped) {
  RunArchive::Facts f;
  f.clears = {{1, 12.34}, {3, 40.5}};
  EXPECT_EQ(RunArchive::clearsNote(f), "clears: 1=12.34 3=40.5");
  run("good.input", 0, RunArchive::clearsNote(f));
  EXPECT_EQ(RunArchive::readClears((dir_ / "good.input").string()), f.clears);
  run("broken.input", 0, "clears: 2=fast x 4=-1 5=7.5 6=1e999 =3");
  EXPECT_EQ(RunArchive::readClears((dir_ / "broken.input").string()), (std::map<int, double>{{5, 7.5}}));
  // A note after the header (in the input part) is not the run's.
  std::ofstream(dir_ / "late.input") << "# snare: --scene 0\n3 +d\n# clears: 1=1\n";
  EXPECT_TRUE(RunArchive::readClears((dir_ / "late.input").string()).empty());
  EXPECT_TRUE(RunArchive::readClears((dir_ / "missing.input").string()).empty());
}

TEST_F(KeptRunsFolder, RotationKeepsTheNewestAndEachStagesFastestClear) {
  struct Case {
    const char* what;
    int runs;                                         // plain runs, run i is i seconds old
    std::vector<std::pair<int, std::string>> clears;  // (age, note) of runs with clears
    std::set<int> keptAges;
  };
  std::set<int> newest;
  for (int i = 0; i < 20; ++i) newest.insert(i);
  std::set<int> newestAnd30 = newest, newestAnd25And30 = newest;
  newestAnd30.insert(30);
  newestAnd25And30.insert({25, 30});
  const Case cases[] = {
      {"20 runs: all stay", 20, {}, newest},
      {"25 runs: the 5 oldest go", 25, {}, newest},
      {"an old fastest clear stays", 25, {{30, "clears: 3=40"}, {22, "clears: 3=41"}}, newestAnd30},
      {"a slower old clear goes",
       25,
       {{30, "clears: 3=41"}, {22, "clears: 3=40"}},
       [&] {
         auto s = newest;
         s.insert(22);
         return s;
       }()},
      {"each stage keeps its own", 25, {{30, "clears: 1=9"}, {25, "clears: 1=10 2=5"}}, newestAnd25And30},
      {"a new fastest clear is among the newest anyway",
       25,
       {{30, "clears: 2=9"}, {3, "clears: 2=8"}},
       newest},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::set<std::string> expected;
    auto nameOf = [](int age) { return "run" + std::to_string(1000 - age) + ".input"; };
    for (int i = 0; i < c.runs; ++i) run(nameOf(i), i);
    for (const auto& [age, note] : c.clears) run(nameOf(age), age, note);
    for (int age : c.keptAges) expected.insert(nameOf(age));
    // Other files of the folder are no runs and are left alone.
    std::ofstream(dir_ / "notes.txt") << "mine";
    expected.insert("notes.txt");
    std::vector<std::string> problems;
    RunArchive::rotate(dir_.string(), &problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(names(), expected);
  }
}

TEST_F(KeptRunsFolder, RotationOfAMissingFolderDoesNothing) {
  EXPECT_TRUE(RunArchive::rotate((dir_ / "none").string()).empty());
}

}  // namespace
