#pragma once
// Debug checks on the contracts the engine's headers document ("only valid while ...", "must
// be ..."): a broken one is a fault in the calling code, so it stops the program at once with
// the place and the contract instead of running on into undefined behaviour.
//
// SNARE_CHECK(condition, "what the contract is") is on where SNARE_CHECKS is 1: the
// optimised-with-checks (RelWithDebInfo), Debug and sanitizer builds. A plain Release build
// compiles it to nothing, the condition included, so a check must have no effect of its own.
// Bad input (a scene file, a settings file) is never checked this way: it gets an error.

#ifndef SNARE_CHECKS
#define SNARE_CHECKS 0
#endif

namespace engine::detail {
/// Writes "file:line: contract broken: what" to the standard error and aborts.
[[noreturn]] void contractBroken(const char* file, int line, const char* what) noexcept;
}  // namespace engine::detail

#if SNARE_CHECKS
#define SNARE_CHECK(condition, what) \
  ((condition) ? static_cast<void>(0) : ::engine::detail::contractBroken(__FILE__, __LINE__, what))
#else
#define SNARE_CHECK(condition, what) static_cast<void>(0)
#endif
