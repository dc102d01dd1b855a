#pragma once
// The error the input-action facility throws: a malformed action-map text, or a lookup of a
// map, action or control scheme that the asset does not have. The message names the culprit.

#include <stdexcept>
#include <string>

namespace engine {

class InputActionError : public std::runtime_error {
 public:
  explicit InputActionError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
