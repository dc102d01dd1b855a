#pragma once
// The interface components scene files may name: Canvas, Image, Text, Button, Dropdown, Slider.

namespace engine {

class ComponentRegistry;

/// Registers the interface components and their fields with `reg`.
void registerUiComponents(ComponentRegistry& reg);

}  // namespace engine
