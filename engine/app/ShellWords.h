#pragma once
// Words of a command line as a POSIX shell writes and reads them, for the recording's header
// ("# snare: --scene 'levels/my stage.json' --dt 0.02 ..."): a header a shell pastes back as the
// same words, and one --replay reads back without a shell.
//
//   ShellWords::quote("my stage.json")            -> 'my stage.json'
//   ShellWords::split("--scene 'a b' --dt 0.02")  -> {"--scene", "a b", "--dt", "0.02"}

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ShellWords {
 public:
  /// `word` as it stands when it holds only letters, digits and @%+=:,./_- (so simple headers read
  /// as before, and split on spaces), otherwise in single quotes, a quote in it as '\''.
  static std::string quote(std::string_view word);

  /// The words of `line` as a shell reads them: separated by spaces and tabs, with '...'
  /// (taken as it stands), "..." (where \ escapes " \ $ and `) and \ before any character.
  /// Nothing else is special: a header never holds $, `, * or ~ outside quotes, and they are
  /// taken as they stand. Nothing, with the reason in `error`, for an unclosed quote or a
  /// backslash at the end.
  static std::optional<std::vector<std::string>> split(std::string_view line, std::string& error);
};

}  // namespace engine
