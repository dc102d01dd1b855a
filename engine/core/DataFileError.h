#pragma once
// The one error a data file raises while it is read and checked: a scene or template, an
// animation controller, a sprite sheet index, the action map, the physics settings, the game
// config or the settings file. Its message is a single line for the developer: the file, the
// JSON path and what was expected, e.g.
//   scenes/game.json: objects[3].components[0].runSpeed: expected a number, got "fast"
//   anim/kid.json: line 4, column 12: syntax error while parsing object key - ...

#include <stdexcept>
#include <string>

namespace engine {

class DataFileError : public std::runtime_error {
 public:
  /// `path` is the JSON path ("objects[3].components[0].runSpeed"), or "line L, column C" for
  /// a syntax error, or empty when the whole file is at fault.
  DataFileError(std::string file, std::string path, std::string problem);

  /// The file at fault, as it was named (relative to the assets folder, or as given).
  const std::string& file() const { return file_; }
  /// Where in the file.
  const std::string& path() const { return path_; }
  /// What was wrong, without the file and the path.
  const std::string& problem() const { return problem_; }
  /// The message without the file: "PATH: problem", or the problem alone.
  std::string where() const;

 private:
  std::string file_;
  std::string path_;
  std::string problem_;
};

}  // namespace engine
