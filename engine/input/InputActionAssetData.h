#pragma once
// The parsed form of an action-map text: the maps, their actions and bindings, and the control
// schemes, checked and with every path resolved. Parsed once and shared read-only by every live
// copy built from it (fifty copies of the map need one parse).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputBinding.h"
#include "engine/input/InputControlScheme.h"

namespace engine {

struct InputActionAssetData {
  struct Action {
    std::string name;                 ///< "Move"
    std::string type;                 ///< "Button" or "Value"
    std::string id;                   ///< GUID text
    std::string expectedControlType;  ///< "Button", as written; informative only
    std::string processors;           ///< always ""
    std::string interactions;         ///< always ""
  };
  struct Map {
    std::string name;  ///< "GamePlay"
    std::string id;
    std::vector<Action> actions;
    std::vector<InputBinding> bindings;  ///< in the order of the text
  };

  std::string name;  ///< the asset's name ("PlayerInputActions")
  std::vector<Map> maps;
  std::vector<InputControlScheme> controlSchemes;

  /// Parses and checks an action-map text (JSON; comments allowed). Throws InputActionError
  /// naming `source`, the JSON path and what was expected, for malformed text, an unknown
  /// device or control in a path, a binding that names a missing action, an unsupported action
  /// type, or interactions and processors (the facility has none).
  static std::shared_ptr<const InputActionAssetData> parse(std::string_view text,
                                                           std::string_view source = "action map");
};

}  // namespace engine
