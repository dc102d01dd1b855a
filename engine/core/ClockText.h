#pragma once
// A play time as people read it: hours, minutes and seconds, "0:05:31". The separator is the
// caller's, as a file name cannot carry a ':' ("0-05-31").

#include <string>

namespace engine {

/// `seconds` as whole hours (unbounded), minutes and seconds, each pair of digits after
/// `separator`; a negative or non-finite time reads as zero.
std::string clockText(double seconds, char separator = ':');

}  // namespace engine
