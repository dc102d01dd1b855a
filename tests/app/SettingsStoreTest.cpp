// The settings file: round trip, damaged and odd files, writes only on change, atomic writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>

#include "engine/app/SettingsStore.h"
#include "engine/core/Log.h"

using engine::Log;
using engine::SettingsStore;
namespace fs = std::filesystem;

namespace {

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("snare_settings_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    log_.setQuiet(true);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string file() const { return (dir_ / "settings.json").string(); }
  void writeFile(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }
  std::string readFile(const fs::path& p) const {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::vector<std::string> filesInDir() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::unique_ptr<SettingsStore> open() {
    auto s = std::make_unique<SettingsStore>(log_);
    s->setPath(file());
    return s;
  }

  fs::path dir_;
  Log log_;
};

TEST_F(SettingsStoreTest, ValuesSurviveARestartAndTheFileIsPlainJson) {
  {
    SettingsStore s(log_);
    s.setPath(file());
    EXPECT_FALSE(s.has("musicVolume"));
    EXPECT_EQ(s.get("musicVolume", 0.5f), 0.5f);
    EXPECT_TRUE(s.set("musicVolume", 0.2f));
    EXPECT_TRUE(s.set("other", -3.25f));
  }
  SettingsStore again(log_);
  again.setPath(file());
  EXPECT_TRUE(again.has("musicVolume"));
  EXPECT_EQ(again.get("musicVolume"), 0.2f);
  EXPECT_EQ(again.get("other"), -3.25f);
  const std::string text = readFile(file());
  EXPECT_NE(text.find("\"musicVolume\": 0.2"), std::string::npos) << text;  // shortest form
  // Atomic write: only the file itself is left, no temporary.
  EXPECT_EQ(filesInDir(), std::vector<std::string>{"settings.json"});
  EXPECT_TRUE(log_.warnings().empty());
}

TEST_F(SettingsStoreTest, ADamagedFileIsKeptAsideWithOneWarningAndDefaultsAreUsed) {
  for (const char* damaged : {"{\"musicVolume\": 0.7", "[0.7]", "", "\"musicVolume\"", "{\"a\": inf}"}) {
    SCOPED_TRACE(damaged);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const std::size_t warningsBefore = log_.warnings().size();
    writeFile(damaged);
    SettingsStore s(log_);
    s.setPath(file());
    EXPECT_FALSE(s.has("musicVolume"));
    EXPECT_EQ(s.get("musicVolume", 0.5f), 0.5f);
    EXPECT_EQ(log_.warnings().size(), warningsBefore + 1);
    EXPECT_EQ(readFile(dir_ / "settings.json.damaged"), damaged);  // the old bytes, untouched
    EXPECT_TRUE(s.set("musicVolume", 0.5f));                       // a fresh file from now on
    EXPECT_EQ(filesInDir(), (std::vector<std::string>{"settings.json", "settings.json.damaged"}));
    EXPECT_EQ(log_.warnings().size(), warningsBefore + 1);
  }
}

TEST_F(SettingsStoreTest, AnOlderDamagedCopyIsNotOverwritten) {
  std::ofstream(dir_ / "settings.json.damaged") << "first";
  writeFile("second {");
  auto s = open();
  EXPECT_FALSE(s->has("x"));
  EXPECT_EQ(readFile(dir_ / "settings.json.damaged"), "first");
  EXPECT_EQ(readFile(dir_ / "settings.json.damaged.1"), "second {");
}

TEST_F(SettingsStoreTest, NonFiniteAndNonNumberEntriesReadAsAbsentButStayInTheFile) {
  writeFile(R"({
    // a comment is allowed
    "huge": 1e999, "negHuge": -1e400, "beyondFloat": 1e39, "nan": NaN, "inf": -Infinity,
    "text": "1.5", "flag": true, "nothing": null, "list": [1], "nested": {"a": 1},
    "url": "http://example.org/1e999", "good": 0.75, "whole": 3
  })");
  auto store = open();
  SettingsStore& s = *store;
  for (const char* absent : {"huge", "negHuge", "beyondFloat", "nan", "inf", "text", "flag", "nothing",
                             "list", "nested", "url", "missing"}) {
    SCOPED_TRACE(absent);
    EXPECT_FALSE(s.has(absent));
    EXPECT_EQ(s.get(absent, -1.0f), -1.0f);
  }
  EXPECT_EQ(s.get("good"), 0.75f);
  EXPECT_EQ(s.get("whole"), 3.0f);
  EXPECT_TRUE(log_.warnings().empty());  // not damaged: nothing set aside
  EXPECT_EQ(filesInDir(), std::vector<std::string>{"settings.json"});

  EXPECT_TRUE(s.set("huge", 2.0f));  // an absent value is replaced by a real one
  const std::string text = readFile(file());
  EXPECT_NE(text.find("\"text\": \"1.5\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"url\": \"http://example.org/1e999\""), std::string::npos) << text;
  EXPECT_EQ(open()->get("huge"), 2.0f);
}

TEST_F(SettingsStoreTest, WritesOnlyWhenTheValueChangesAndRefusesNonFiniteValues) {
  auto store = open();
  SettingsStore& s = *store;
  ASSERT_TRUE(s.set("musicVolume", 0.4f));
  fs::remove(file());  // a write would bring it back
  EXPECT_TRUE(s.set("musicVolume", 0.4f));
  EXPECT_FALSE(fs::exists(file()));
  EXPECT_FALSE(s.set("musicVolume", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_FALSE(s.set("musicVolume", std::numeric_limits<float>::infinity()));
  EXPECT_EQ(s.get("musicVolume"), 0.4f);
  EXPECT_FALSE(fs::exists(file()));
  EXPECT_TRUE(s.set("musicVolume", 0.45f));
  EXPECT_TRUE(fs::exists(file()));
}

TEST_F(SettingsStoreTest, AFileThatCannotBeWrittenWarnsOnceAndTheValueHoldsForTheRun) {
  SettingsStore s(log_);
  s.setPath((dir_ / "no-such-folder" / "settings.json").string());
  EXPECT_FALSE(s.set("musicVolume", 0.3f));
  EXPECT_FALSE(s.set("musicVolume", 0.6f));
  EXPECT_EQ(s.get("musicVolume"), 0.6f);
  EXPECT_EQ(log_.warnings().size(), 1u);
  EXPECT_TRUE(filesInDir().empty());  // no temporary left behind
}

}  // namespace
