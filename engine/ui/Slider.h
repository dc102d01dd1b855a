#pragma once
// A horizontal slider over a range. While focused, Left and Right move it by one step; the mouse
// drags the knob or clicks on the track. Its value always lies in [minValue, maxValue]; any
// change of the value, by the player or by setValue, calls onValueChanged with the new value,
// and a move that leaves the value as it was calls nothing.

#include "engine/core/AssetRef.h"
#include "engine/core/EventBinding.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable {
 public:
  /// Lower end of the range.
  float minValue = 0.0f;
  /// Upper end of the range (a range given upside down is read the right way round).
  float maxValue = 1.0f;
  /// The value, kept within the range.
  float value = 0.0f;
  /// Only whole numbers.
  bool wholeNumbers = false;
  /// What one Left or Right press moves, in the value's units; 0 moves a tenth of the range.
  float step = 0.0f;
  /// Called with the new value when the value changes.
  EventBinding onValueChanged;
  /// Pictures of the track, its filled part, and the knob at rest and focused.
  SpriteRef trackSprite{"ui/slider_track"};
  SpriteRef fillSprite{"ui/slider_fill"};
  SpriteRef knobSprite{"ui/slider_knob"};
  SpriteRef knobFocusedSprite{"ui/slider_knob_focused"};

  /// Sets the value (clamped to the range, rounded for whole numbers) and notifies when it
  /// changed. A value that is not a number is ignored.
  void setValue(float v);
  /// Sets the value, clamped, without notifying.
  void setValueWithoutNotify(float v);
  /// Where the value lies in the range, 0 to 1.
  float normalizedValue() const;

  bool navigate(UiNav nav) override;
  PointerEffect pointerDown(Vec2 at) override;
  PointerEffect pointerDrag(Vec2 at) override;
  void paint(UiPaint& p, const UiRect& r) override;

 protected:
  void awake() override;

 private:
  float clamp(float v) const;
  PointerEffect setFromPointer(Vec2 at);
};

}  // namespace engine
