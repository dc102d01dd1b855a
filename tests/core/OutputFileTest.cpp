// Output a run writes for tools: a full disk, a closed output, a folder and a missing folder
// each fail with a reason, and what was not written whole is not left behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/OutputFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ReadFile.h"
#include "tests/support/TempFolder.h"

using engine::OutputFile;
namespace fs = std::filesystem;

namespace {

using test_support::limitFileSize;
using test_support::readFile;

class OutputFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test_support::freshTempFolder("output");
    fs::create_symlink("/dev/full", dir_ / "full");
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  // The folder holds exactly these names (no temporary file left over).
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  fs::path dir_;
};

struct Target {
  const char* name;
  const char* file;     // in the test's folder
  bool opens;           // open() succeeds; the failure shows at close()
  const char* message;  // a part of the error
};

class Targets : public OutputFileTest, public ::testing::WithParamInterface<Target> {};

TEST_P(Targets, FailWithTheirReason) {
  const Target& t = GetParam();
  fs::create_directories(dir_ / "folder");
  OutputFile out;
  std::string error;
  ASSERT_EQ(out.open(path(t.file), error), t.opens) << error;
  if (t.opens) {
    out.write(std::string(100'000, 'x'));
    EXPECT_FALSE(out.close(error));
  }
  EXPECT_NE(error.find(t.message), std::string::npos) << error;
  EXPECT_NE(error.find(path(t.file)), std::string::npos) << error;
  // The same through replace(), which also leaves nothing of its own behind.
  error.clear();
  EXPECT_FALSE(OutputFile::replace(path(t.file), "text", error));
  EXPECT_NE(error.find(t.message), std::string::npos) << error;
  EXPECT_EQ(names(), (std::vector<std::string>{"folder", "full"}));
  EXPECT_TRUE(fs::is_symlink(dir_ / "full"));  // a device is never removed
}

INSTANTIATE_TEST_SUITE_P(OutputFile, Targets,
                         ::testing::Values(Target{"FullDisk", "full", true, "No space left on device"},
                                           Target{"MissingFolder", "no/such/file", false, "No such file"},
                                           Target{"AFolder", "folder", false, "it is a folder"}),
                         [](const auto& test) { return std::string(test.param.name); });

// Runs in a child process: the file size limit must not reach the other tests.
TEST_F(OutputFileTest, AFileCutShortByAFullDiskIsRemoved) {
  const std::string file = path("run.trace");
  EXPECT_EXIT(
      {
        limitFileSize(4096);
        OutputFile out;
        std::string error;
        if (!out.open(file, error)) std::_Exit(2);
        for (int i = 0; i < 1000; ++i) out.write("{\"frame\":1,\"ev\":\"probe\"}\n");
        const bool closed = out.close(error);
        limitFileSize(RLIM_INFINITY);  // the test reads what follows from a file
        std::fprintf(stderr, "%s\n", error.c_str());
        std::_Exit(closed || fs::exists(file) ? 1 : 0);
      },
      ::testing::ExitedWithCode(0),
      "cannot write '.*run.trace': File too large \\(the partial file is removed\\)");
}

TEST_F(OutputFileTest, ReplaceKeepsTheOldFileUntilTheNewOneIsWhole) {
  const std::string file = path("run.input");
  std::ofstream(file) << "old\n";
  EXPECT_EXIT(
      {
        limitFileSize(4096);
        std::string error;
        const bool ok = OutputFile::replace(file, std::string(10'000, 'n'), error);
        limitFileSize(RLIM_INFINITY);
        std::fprintf(stderr, "%s\n", error.c_str());
        std::_Exit(ok ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "cannot write '.*run.input': File too large");
  EXPECT_EQ(readFile(file), "old\n");
  EXPECT_EQ(names(), (std::vector<std::string>{"full", "run.input"}));

  std::string error;
  ASSERT_TRUE(OutputFile::replace(file, "new\n", error)) << error;
  EXPECT_EQ(readFile(file), "new\n");
  // Through a link: the file it names is replaced, the link stays.
  fs::create_symlink("run.input", dir_ / "link");
  ASSERT_TRUE(OutputFile::replace(path("link"), "newer\n", error)) << error;
  EXPECT_TRUE(fs::is_symlink(dir_ / "link"));
  EXPECT_EQ(readFile(file), "newer\n");
  EXPECT_EQ(names(), (std::vector<std::string>{"full", "link", "run.input"}));
}

// Standard output closed by the caller (`>&-`) is held read-only, so writes fail as to a
// closed output; one full (`> /dev/full`) fails at the flush.
TEST_F(OutputFileTest, StandardOutputThatIsClosedOrFullFails) {
  EXPECT_EXIT(
      {
        const int held = ::open("/dev/null", O_RDONLY);
        ::dup2(held, STDOUT_FILENO);
        OutputFile out;
        std::string error;
        const bool opened = out.open("-", error);
        std::fprintf(stderr, "%s\n", error.c_str());
        std::_Exit(opened ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "cannot write to standard output: Bad file descriptor");
  EXPECT_EXIT(
      {
        const int full = ::open("/dev/full", O_WRONLY);
        ::dup2(full, STDOUT_FILENO);
        std::string error;
        const bool ok = OutputFile::replace("-", "{\"scene\":1}\n", error);
        std::fprintf(stderr, "%s\n", error.c_str());
        std::_Exit(ok ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "cannot write to standard output: No space left on device");
}

}  // namespace
