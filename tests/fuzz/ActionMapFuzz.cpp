// Fuzzes the action-map reader: any text must either give an action map or fail with an
// InputActionError; a map that reads must enable, take key presses, switch binding masks and
// disable again without a fault.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionError.h"
#include "engine/input/InputSystem.h"

namespace {

// Keys the game's own map binds, and a few it does not.
constexpr const char* kKeys[] = {"space", "a",         "d",          "j",     "k",
                                 "z",     "leftArrow", "rightArrow", "shift", "escape"};

struct Input {
  Input() {
    engine.log().setQuiet(true);
    input = &engine.addSystem(std::make_unique<engine::InputSystem>(engine::InputSystem::Options{false}));
  }
  engine::Engine engine;
  engine::InputSystem* input = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Input in;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<engine::InputActionAsset> asset;
  try {
    asset = engine::InputActionAsset::fromJson(text, "fuzz.json");
  } catch (const engine::InputActionError&) {
    return 0;
  }
  asset->enable();
  for (bool down : {true, false}) {
    for (const char* key : kKeys) in.input->scriptControl(key, down);
    in.engine.step(0.02);
  }
  for (const auto& scheme : asset->controlSchemes()) {
    asset->setBindingMask(scheme.bindingGroup);
    in.input->scriptControl("space", true);
    in.engine.step(0.02);
    in.input->scriptControl("space", false);
    in.engine.step(0.02);
  }
  asset->setBindingMask(std::nullopt);
  for (engine::InputAction* action : asset->actions()) (void)action->name();
  asset->disable();
  return 0;
}
