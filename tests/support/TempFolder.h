#pragma once
// A fresh, empty folder for one test's files: <temp>/snare_<tag>_<pid>_<test>, so that test
// programs running side by side, and the cases of one program, never share one.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace test_support {

// Removes what an earlier, broken run left under the name; the caller removes the folder when done.
inline std::filesystem::path freshTempFolder(const std::string& tag) {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = "snare_" + tag + "_" + std::to_string(getpid()) + "_" + (info ? info->name() : "");
  // A parameterised case's name holds a '/', which is no part of a folder name.
  std::replace(name.begin(), name.end(), '/', '_');
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace test_support
