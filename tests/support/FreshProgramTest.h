#pragma once
// A fixture for tests that start runs in this process as the program does: the program-wide
// state is as a launch begins with it before each test and after it (a run leaves its counters
// set), and each test has a fresh folder for the run's files.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/ProgramState.h"
#include "tests/support/TempFolder.h"

namespace test_support {

class FreshProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ProgramState::instance().resetAll();
    dir_ = freshTempFolder(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name());
  }
  void TearDown() override {
    engine::ProgramState::instance().resetAll();
    std::filesystem::remove_all(dir_);
  }

  std::filesystem::path dir_;
};

}  // namespace test_support
