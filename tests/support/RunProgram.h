#pragma once
// Starts a program of the build as tools do: from the source folder, on SDL's dummy drivers,
// through the cross build's emulator where there is one. Needs the SNARE_* folders every test
// program is built with.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace test_support {

struct ProgramRun {
  int code = -1;        // the exit code; -1 when it did not exit (a signal) or could not start
  std::string errors;   // all it wrote to standard error
  std::string command;  // the shell line, for a failure's message
};

// Runs the built `program` with `args` (shell words, quoted by the caller); its standard output
// is dropped.
inline ProgramRun runProgram(const std::string& program, const std::string& args) {
  const std::string path = std::string(SNARE_BINARY_DIR) + "/" + program;
  EXPECT_TRUE(std::filesystem::exists(path)) << path << " is not built";
  ProgramRun r;
  r.command = "cd '" + std::string(SNARE_SOURCE_DIR) + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
              SNARE_LAUNCHER + "'" + path + "' " + args;
  // Standard error into the pipe, standard output away.
  std::FILE* p = ::popen((r.command + " 2>&1 >/dev/null").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.errors.append(buf, n);
  const int status = ::pclose(p);
  r.code = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace test_support
