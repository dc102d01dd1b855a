#pragma once
// A named control scheme of an action asset: the binding group it stands for and the devices
// it asks for. Schemes are data for whoever wants to choose one; no binding is switched off by
// a scheme unless someone sets the asset's binding mask.

#include <string>
#include <vector>

namespace engine {

struct InputControlScheme {
  struct Device {
    std::string devicePath;   ///< "<XInputController>"
    bool isOptional = false;  ///< the scheme also works without this device
    bool isOR = false;        ///< this device is an alternative to the one before it
  };
  std::string name;          ///< "Keyboard"
  std::string bindingGroup;  ///< the group its bindings carry, usually the name
  std::vector<Device> devices;
};

}  // namespace engine
