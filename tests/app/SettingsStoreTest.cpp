// The settings file: round trip, damaged and odd files, writes only on change, atomic writes,
// and hostile files and paths: deep or huge files, folders, devices, FIFOs, links, leftovers.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <memory>
#include <sstream>

#include "engine/app/CommandLine.h"
#include "engine/app/Runtime.h"
#include "engine/app/SettingsStore.h"
#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

using engine::CommandLine;
using engine::Log;
using engine::SettingsStore;
namespace fs = std::filesystem;

namespace {

// {"x": [[...]]}: `depth` arrays and objects inside one another.
std::string nested(int depth) {
  return "{\"x\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
}

bool hasWarning(const Log& log, const std::string& part) {
  return std::any_of(log.warnings().begin(), log.warnings().end(),
                     [&](const std::string& w) { return w.find(part) != std::string::npos; });
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test_support::freshTempFolder("settings");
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

// Files past the bounds are damaged: set aside with their bytes, one warning saying why.
TEST_F(SettingsStoreTest, FilesPastTheBoundsAreSetAsideWithTheReason) {
  const std::string padding(SettingsStore::kMaxFileBytes, ' ');
  struct Case {
    const char* name;
    std::string text;
    const char* reason;
  };
  const Case cases[] = {
      {"one level too deep", nested(SettingsStore::kMaxDepth + 1), "(nested deeper than 32 levels)"},
      {"100000 deep", nested(100000), "(nested deeper than 32 levels)"},
      {"one level too deep inside", "{\"v\": 1, \"x\": {\"y\":" + nested(SettingsStore::kMaxDepth - 1) + "}}",
       "(nested deeper than 32 levels)"},
      {"one byte too large", "{}" + padding.substr(1), "(more than 1048576 bytes)"},
      {"far too large", "{\"v\": 1}" + padding + padding, "(more than 1048576 bytes)"},
      {"not an object", "[0.5]", "(expected an object of settings, got an array of 1)"},
      {"a syntax error", "{\"v\": 1,}", "(line 1, column 9: syntax error while parsing object key"},
      {"a key twice", "{\"v\": 1, \"x\": {\"y\": 1, \"y\": 2}}", "(x.y: duplicate key \"y\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    writeFile(c.text);
    const std::size_t before = log_.warnings().size();
    auto s = open();
    EXPECT_FALSE(s->has("v"));
    ASSERT_EQ(log_.warnings().size(), before + 1);
    EXPECT_NE(log_.warnings().back().find("settings file " + file() + " is damaged " + c.reason),
              std::string::npos)
        << log_.warnings().back();
    EXPECT_TRUE(readFile(dir_ / "settings.json.damaged") == c.text);
    EXPECT_TRUE(s->set("v", 0.5f));
    EXPECT_EQ(readFile(file()), "{\n  \"v\": 0.5\n}\n");
  }
}

// At the bounds a file loads, and its rewrite is about as large as it was: only the top-level
// entries get a line and an indent, values below them are written compactly.
TEST_F(SettingsStoreTest, FilesAtTheBoundsLoadAndTheirRewriteDoesNotGrow) {
  const std::string deep = "{\"v\": 0.5, \"x\": {\"y\":" + nested(SettingsStore::kMaxDepth - 2) + "}}";
  std::string full = "{\"v\": 0.5}";
  full += std::string(SettingsStore::kMaxFileBytes - full.size(), '\n');
  for (const std::string& text : {deep, full}) {
    SCOPED_TRACE(text.size());
    writeFile(text);
    auto s = open();
    EXPECT_EQ(s->get("v"), 0.5f);
    ASSERT_TRUE(s->set("v", 0.25f));
    const std::string rewritten = readFile(file());
    EXPECT_LE(rewritten.size(), text.size() + 10) << rewritten;  // 2 entries: 2 lines, 2 indents
    auto again = open();
    EXPECT_EQ(again->get("v"), 0.25f);
    EXPECT_TRUE(again->set("v", 0.5f));
    EXPECT_TRUE(again->set("v", 0.25f));
    EXPECT_EQ(readFile(file()), rewritten);  // the deep value came back as it went out
    EXPECT_TRUE(log_.warnings().empty()) << log_.warnings().front();
  }
  EXPECT_EQ(readFile(file()), "{\n  \"v\": 0.25\n}\n");
  writeFile(deep);
  open()->set("v", 0.25f);
  EXPECT_NE(readFile(file()).find("\n  \"x\": {\"y\":{\"x\":[[["), std::string::npos) << readFile(file());
}

// Numbers such as 1e14 come back longer (100000000000000.0): a file near the bound can load but
// not be written again within it. The write is refused rather than leave a file the next
// start would set aside.
TEST_F(SettingsStoreTest, ARewritePastTheSizeBoundIsRefusedAndTheFileKept) {
  std::string text = "{";
  for (int i = 0; text.size() < SettingsStore::kMaxFileBytes - 100; ++i)
    text += "\"k" + std::to_string(i) + "\":1e14,";
  text += "\"v\":1}";
  writeFile(text);
  auto s = open();
  EXPECT_EQ(s->get("k7"), 1e14f);
  EXPECT_FALSE(s->set("v", 0.5f));
  EXPECT_EQ(s->get("v"), 0.5f);  // for this run
  ASSERT_EQ(log_.warnings().size(), 1u);
  EXPECT_NE(
      log_.warnings()[0].find("more than the 1048576 a settings file may hold): they hold for this run only"),
      std::string::npos)
      << log_.warnings()[0];
  EXPECT_TRUE(readFile(file()) == text);
  EXPECT_EQ(filesInDir(), std::vector<std::string>{"settings.json"});
}

// A folder, a device, a FIFO or a loop of links is never read, replaced or set aside: the
// command line refuses it at start with exit code 2, and the store itself (the per-user
// file) warns and keeps the settings for the run.
TEST_F(SettingsStoreTest, PathsThatAreNotRegularFilesAreRefusedAndLeftAlone) {
  struct Case {
    const char* name;
    std::function<bool(const fs::path&)> make;  // false: cannot be made here (skipped)
    std::string what;
  };
  const Case cases[] = {
      {"a folder", [](const fs::path& p) { return fs::create_directory(p); }, "is a folder"},
      {"a link to a folder",
       [](const fs::path& p) {
         fs::create_directory(p.string() + "-dir");
         fs::create_directory_symlink(p.filename().string() + "-dir", p);
         return true;
       },
       "is a folder"},
      {"a FIFO", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; },
       "is not a regular file (a FIFO)"},
      // The same device as /dev/null, but this test's own node: nothing of the system's is at stake.
      {"a device", [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0; },
       "is not a regular file (a character device)"},
      {"a loop of links",
       [](const fs::path& p) {
         fs::create_symlink(p.filename().string() + "-b", p);
         fs::create_symlink(p.filename(), p.string() + "-b");
         return true;
       },
       "is a loop of symbolic links"},
  };
  const std::string tweens = std::string(SNARE_SOURCE_DIR) + "/tests/fixtures/headless/tweens.json";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    if (!c.make(file())) {
      std::cout << "skipped " << c.name << ": " << std::strerror(errno) << "\n";
      continue;
    }
    const auto listing = filesInDir();
    const auto kind = fs::symlink_status(file()).type();
    EXPECT_EQ(SettingsStore::checkPath(file()), "'" + file() + "' " + c.what);

    engine::RunOptions o;
    o.headless = true;
    o.sceneFile = tweens;
    o.frames = 1;
    o.settingsFile = file();
    std::ostringstream errors;
    engine::Runtime rt(o, {}, errors);
    rt.sceneList.clear();
    EXPECT_EQ(rt.run(), CommandLine::kExitUsage);
    EXPECT_EQ(errors.str(), "snare: --settings: '" + file() + "' " + c.what + "\n");

    const std::size_t before = log_.warnings().size();
    auto s = open();
    EXPECT_FALSE(s->has("musicVolume"));
    EXPECT_FALSE(s->set("musicVolume", 0.5f));
    EXPECT_EQ(s->get("musicVolume"), 0.5f);
    EXPECT_EQ(log_.warnings().size(), before + 1);
    const bool loop = c.what.find("loop") != std::string::npos;
    EXPECT_TRUE(hasWarning(log_, "settings file " + file() + " " +
                                     (loop ? "cannot be read (Too many levels of symbolic links)" : c.what)))
        << log_.warnings().back();
    EXPECT_EQ(filesInDir(), listing);
    EXPECT_EQ(fs::symlink_status(file()).type(), kind);
  }
  EXPECT_EQ(SettingsStore::checkPath((dir_ / "missing.json").string()), "");
  EXPECT_EQ(SettingsStore::checkPath("/dev/null"), "'/dev/null' is not a regular file (a character device)");
}

// A link is followed: the file it points to is read, replaced and set aside, and the link
// stays a link (a settings file kept elsewhere stays there). A link to nothing yet makes
// the file it names.
TEST_F(SettingsStoreTest, ALinkedFileIsReadAndReplacedWhereItIs) {
  fs::create_directories(dir_ / "real");
  std::ofstream(dir_ / "real" / "s.json") << "{\"musicVolume\": 0.3}";
  fs::create_symlink("real/s.json", file());
  EXPECT_EQ(SettingsStore::checkPath(file()), "");
  auto s = open();
  EXPECT_EQ(s->get("musicVolume"), 0.3f);
  ASSERT_TRUE(s->set("musicVolume", 0.6f));
  EXPECT_TRUE(fs::is_symlink(file()));
  EXPECT_EQ(readFile(dir_ / "real" / "s.json"), "{\n  \"musicVolume\": 0.6\n}\n");
  EXPECT_EQ(filesInDir(), (std::vector<std::string>{"real", "settings.json"}));

  std::ofstream(dir_ / "real" / "s.json") << "{damaged";
  s = open();
  EXPECT_FALSE(s->has("musicVolume"));
  EXPECT_TRUE(hasWarning(log_, "is damaged (line 1, column 2: syntax error"));
  EXPECT_EQ(readFile(dir_ / "real" / "s.json.damaged"), "{damaged");
  ASSERT_TRUE(s->set("musicVolume", 0.7f));
  EXPECT_TRUE(fs::is_symlink(file()));
  EXPECT_EQ(open()->get("musicVolume"), 0.7f);

  fs::remove(dir_ / "real" / "s.json");
  EXPECT_FALSE(open()->has("musicVolume"));  // dangling: a first run
  ASSERT_TRUE(open()->set("musicVolume", 0.8f));
  EXPECT_TRUE(fs::is_symlink(file()));
  EXPECT_EQ(readFile(dir_ / "real" / "s.json"), "{\n  \"musicVolume\": 0.8\n}\n");
  EXPECT_EQ(log_.warnings().size(), 1u);
}

// A rewrite keeps the file's permission bits; a new file gets 0666 under the umask.
TEST_F(SettingsStoreTest, ARewriteKeepsTheFilesPermissions) {
  const auto modeOf = [this] {
    struct stat st {};
    ::stat(file().c_str(), &st);
    return st.st_mode & 07777;
  };
  for (const mode_t mode : {0644, 0600, 0640, 0664, 0444}) {
    SCOPED_TRACE(mode);
    writeFile("{\"v\": 1}");
    ASSERT_EQ(::chmod(file().c_str(), mode), 0);
    ASSERT_TRUE(open()->set("v", 2.0f));  // the owner reads all of these; the folder is writable
    EXPECT_EQ(modeOf(), mode);
    EXPECT_EQ(open()->get("v"), 2.0f);
  }
  for (const mode_t mask : {022, 077, 002}) {
    SCOPED_TRACE(mask);
    fs::remove(file());
    const mode_t previous = ::umask(mask);
    const bool written = open()->set("v", 1.0f);
    ::umask(previous);
    ASSERT_TRUE(written);
    EXPECT_EQ(modeOf(), 0666 & ~mask);
  }
}

// Killed runs leave "settings.json.tmp-XXXXXX" behind. The first read removes those of that
// naming that are regular files, older than kStaleTemporarySeconds and not locked by a live
// writer; anything else stays.
TEST_F(SettingsStoreTest, StaleTemporariesOfOurNamingGoAtTheFirstRead) {
  enum Kind { File, Folder, Link };
  struct Entry {
    const char* name;
    Kind kind;
    bool old;
    bool locked;
    bool removed;
  };
  const Entry entries[] = {
      {"settings.json.tmp-AbC123", File, true, false, true},
      {"settings.json.tmp-zzzzzz", File, true, false, true},
      {"settings.json.tmp-Fresh1", File, false, false, false},   // another run may be writing it
      {"settings.json.tmp-Locked", File, true, true, false},     // a live writer holds it
      {"settings.json.tmp-Folder", Folder, true, false, false},  // not a file
      {"settings.json.tmp-Linked", Link, true, false, false},    // not a file (nor its target)
      {"settings.json.tmp-abc12", File, true, false, false},     // other naming from here on
      {"settings.json.tmp-abc1234", File, true, false, false},
      {"settings.json.tmp-ab.123", File, true, false, false},
      {"other.json.tmp-AbC123", File, true, false, false},
      {"xsettings.json.tmp-AbC123", File, true, false, false},
      {"settings.json.damaged", File, true, false, false},
  };
  const auto longAgo =
      fs::file_time_type::clock::now() - std::chrono::seconds(SettingsStore::kStaleTemporarySeconds + 60);
  std::vector<int> locks;
  for (const Entry& e : entries) {
    const fs::path p = dir_ / e.name;
    if (e.kind == Folder) fs::create_directory(p);
    if (e.kind == Link) {
      std::ofstream(dir_ / "target") << "kept";
      fs::last_write_time(dir_ / "target", longAgo);
      fs::create_symlink("target", p);
    }
    if (e.kind == File) std::ofstream(p) << "{";
    if (e.old && e.kind != Link) fs::last_write_time(p, longAgo);
    if (e.locked) {
      locks.push_back(::open(p.c_str(), O_RDONLY));
      ASSERT_EQ(::flock(locks.back(), LOCK_EX | LOCK_NB), 0);
    }
  }
  writeFile("{\"v\": 0.5}");
  auto s = open();
  EXPECT_EQ(s->get("v"), 0.5f);
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(!fs::exists(fs::symlink_status(dir_ / e.name)), e.removed);
  }
  EXPECT_EQ(readFile(dir_ / "target"), "kept");
  EXPECT_TRUE(log_.warnings().empty());
  for (const int fd : locks) ::close(fd);
}

}  // namespace

// Short texts (the player's controls) sit beside the floats: kept across a restart, bounded,
// removable, and an entry of the other kind reads as absent without being touched.
TEST_F(SettingsStoreTest, TextsSurviveARestartStayBoundedAndLeaveTheFloatsAlone) {
  {
    auto s = open();
    EXPECT_TRUE(s->set("musicVolume", 0.25f));
    EXPECT_EQ(s->getText("controls"), std::nullopt);
    EXPECT_TRUE(s->setText("controls", "Jump=key:x"));
    EXPECT_FALSE(s->setText("big", std::string(SettingsStore::kMaxTextBytes + 1, 'a')));
    EXPECT_TRUE(s->setText("edge", std::string(SettingsStore::kMaxTextBytes, 'a')));
  }
  auto s = open();
  EXPECT_EQ(s->getText("controls"), "Jump=key:x");
  EXPECT_EQ(s->getText("big"), std::nullopt);
  EXPECT_EQ(s->getText("edge")->size(), SettingsStore::kMaxTextBytes);
  EXPECT_EQ(s->get("musicVolume"), 0.25f);
  EXPECT_FALSE(s->has("controls"));                    // a text is no float
  EXPECT_EQ(s->getText("musicVolume"), std::nullopt);  // nor a float a text
  EXPECT_TRUE(s->remove("controls"));
  EXPECT_TRUE(s->remove("never there"));
  EXPECT_EQ(open()->getText("controls"), std::nullopt);
  EXPECT_EQ(open()->get("musicVolume"), 0.25f);

  // A text past the bound that another writer left reads as absent and stays in the file.
  writeFile("{\"controls\": \"" + std::string(SettingsStore::kMaxTextBytes + 1, 'b') +
            "\", \"musicVolume\": 0.5}");
  auto damaged = open();
  EXPECT_EQ(damaged->getText("controls"), std::nullopt);
  EXPECT_TRUE(damaged->set("musicVolume", 0.75f));
  EXPECT_NE(readFile(file()).find(std::string(SettingsStore::kMaxTextBytes + 1, 'b')), std::string::npos);
  EXPECT_TRUE(log_.warnings().empty());
}
