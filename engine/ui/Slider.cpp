/*
 * Holds a number in a range whose ends may come in either order. Arrow keys and the mouse both end
 * in setValue, which clamps, ignores a result equal to the current value and otherwise stores it
 * before notifying. Pointer input and painting both let the knob travel over the width less one
 * knob, so a position on the track means the same to both.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiDraw.h"

namespace engine {

namespace {
constexpr float kKnobWidth = 12.0f;
}

float Slider::clamp(float v) const {
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  if (wholeNumbers) v = std::round(v);
  return std::clamp(v, lo, hi);
}

// NaN would pass through std::clamp because its comparisons are false, so such a value starts at
// the lower end.
void Slider::awake() { value = std::isnan(value) ? clamp(std::min(minValue, maxValue)) : clamp(value); }

void Slider::setValueWithoutNotify(float v) {
  if (!std::isnan(v)) value = clamp(v);
}

void Slider::setValue(float v) {
  if (std::isnan(v)) return;
  const float next = clamp(v);
  if (next == value) return;
  value = next;
  onValueChanged.invoke(value);
}

float Slider::normalizedValue() const {
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  // Ends that coincide would divide by zero, so that range reads as 0.
  return hi > lo ? clampf((value - lo) / (hi - lo), 0.0f, 1.0f) : 0.0f;
}

bool Slider::navigate(UiNav nav) {
  if (nav != UiNav::Left && nav != UiNav::Right) return false;
  const float range = std::fabs(maxValue - minValue);
  float s = step > 0.0f ? step : range / 10.0f;
  // A range of 0 to 4 gives a default step of 0.4, which rounds to 0; the minimum of 1 keeps the
  // keys working.
  if (wholeNumbers) s = std::max(1.0f, std::round(s));
  setValue(value + (nav == UiNav::Right ? s : -s));
  // Used even at the end of the range, so Left and Right do not move the focus away.
  return true;
}

PointerEffect Slider::setFromPointer(Vec2 at) {
  const UiRect r = rect();
  const float usable = r.w - kKnobWidth;
  if (usable <= 0) return {};
  // Half a knob is taken off so that the knob's centre follows the mouse: on a track 112 wide, 31
  // pixels from the left gives 25 / 100, which is 2 in a range of 0 to 8.
  const float t = clampf((at.x - r.x - kKnobWidth * 0.5f) / usable, 0.0f, 1.0f);
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  const float v = lo + t * (hi - lo);
  // Judged before setValue: its notification may move the value again.
  const bool changes = clamp(v) != value;
  setValue(v);
  return changes ? PointerEffect::numberSet(v) : PointerEffect{};
}

PointerEffect Slider::pointerDown(Vec2 at) {
  Selectable::pointerDown(at);
  return setFromPointer(at);
}

PointerEffect Slider::pointerDrag(Vec2 at) { return pressed_ ? setFromPointer(at) : PointerEffect{}; }

void Slider::paint(UiPaint& p, const UiRect& r) {
  const float shade = stateShade();
  const Rgba tint{shade, shade, shade, 1};
  const float trackH = 8.0f;
  const UiRect track{r.x, r.y + (r.h - trackH) * 0.5f, r.w, trackH};
  paintUiSprite(p, trackSprite.name, track, tint, 2);
  const float t = normalizedValue();
  const float knobX = r.x + t * (r.w - kKnobWidth);
  // Ends under the middle of the knob, inset 2 pixels from the track: width 112 at a quarter gives
  // 25 + 6 - 2 = 29.
  const UiRect fill{track.x + 2, track.y + 2, knobX + kKnobWidth * 0.5f - track.x - 2, trackH - 4};
  if (fill.w > 0) paintUiSprite(p, fillSprite.name, fill, tint);
  const float knobH = std::min(20.0f, r.h);
  paintUiSprite(p, focused() ? knobFocusedSprite.name : knobSprite.name,
                {knobX, r.y + (r.h - knobH) * 0.5f, kKnobWidth, knobH}, tint);
}

}  // namespace engine
