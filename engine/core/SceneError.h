#pragma once
// The one error a scene or template file can raise while it is read and checked. Its message is
// a single line for the developer: the file, the JSON path and what was expected, e.g.
//   scenes/game.json: objects[3].components[0].runSpeed: expected a number, got "fast"

#include <stdexcept>
#include <string>

namespace engine {

class SceneError : public std::runtime_error {
 public:
  /// `path` is the JSON path ("objects[3].components[0].runSpeed"), or "line L, column C" for
  /// a syntax error, or empty when the whole file is at fault.
  SceneError(std::string file, std::string path, std::string problem);

  /// The file at fault, as it was named (relative to the assets folder, or as given).
  const std::string& file() const { return file_; }
  /// Where in the file.
  const std::string& path() const { return path_; }
  /// What was wrong, without the file and the path.
  const std::string& problem() const { return problem_; }

 private:
  std::string file_;
  std::string path_;
  std::string problem_;
};

}  // namespace engine
