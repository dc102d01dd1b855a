#pragma once
// Input as it may stand in a one-line message for the user: a word from the command line, a
// line of a script, a file name. Whatever the input holds, the message stays one line of
// bounded length, and no raw control byte (a line break, an escape sequence) reaches the
// terminal.
//
//   fail("unknown control '" + messageText(control) + "'");

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// Longest input a message shows by default, in bytes, as scene errors show a value.
inline constexpr std::size_t kMessageTextMax = 40;
/// Longest path a message shows: long enough for any path a person types.
inline constexpr std::size_t kMessagePathMax = 400;

/// Longest whole message line: a path and what is wrong with it.
inline constexpr std::size_t kMessageLineMax = 8 * 1024;

/// `text` with control characters (C0, DEL and the two-byte C1 ones) as \xNN, cut to at most
/// `max` bytes of input, with "..." after a cut (never inside a UTF-8 character).
std::string messageText(std::string_view text, std::size_t max = kMessageTextMax);

}  // namespace engine
