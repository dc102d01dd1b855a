#pragma once
// The error a scene or template file raises while it is read and checked: the one error of
// every data file (see DataFileError.h), under the name scene code knows it by.
//   scenes/game.json: objects[3].components[0].runSpeed: expected a number, got "fast"

#include "engine/core/DataFileError.h"

namespace engine {

using SceneError = DataFileError;

}  // namespace engine
