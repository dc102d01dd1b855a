/*
 * Builds the one-line message when the error is made and also keeps its parts, so callers can show
 * them without the file.
 */
#include "engine/core/DataFileError.h"

namespace engine {

namespace {
std::string oneLine(const std::string& file, const std::string& path, const std::string& problem) {
  std::string s = file;
  if (!path.empty()) s += ": " + path;
  return s + ": " + problem;
}
}  // namespace

// The base is initialized first, so oneLine reads the strings before they are moved.
DataFileError::DataFileError(std::string file, std::string path, std::string problem)
    : std::runtime_error(oneLine(file, path, problem)),
      file_(std::move(file)),
      path_(std::move(path)),
      problem_(std::move(problem)) {}

std::string DataFileError::where() const { return path_.empty() ? problem_ : path_ + ": " + problem_; }

}  // namespace engine
