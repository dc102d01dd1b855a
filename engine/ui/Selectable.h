#pragma once
// Base of the widgets that take focus and input: buttons, drop-down lists, sliders. The UiSystem
// moves the focus between them and hands them the player's navigation and pointer input.

#include <vector>

#include "engine/ui/UiElement.h"

namespace engine {

/// A navigation input, from the keyboard (arrows, Enter, Escape) or a pad (d-pad, south, east).
enum class UiNav { Up, Down, Left, Right, Submit, Cancel };

/// What one pointer input did to a widget that a script can do again: nothing, a click, a list's
/// option picked, or a number handed to a slider (as handed, before its range applies, so the
/// same number gives the same value again).
struct PointerEffect {
  enum class Kind { None, Click, Index, Number };
  Kind kind = Kind::None;
  int index = 0;
  float number = 0.0f;

  static PointerEffect click() { return {Kind::Click}; }
  static PointerEffect picked(int i) { return {Kind::Index, i}; }
  static PointerEffect numberSet(float v) { return {Kind::Number, 0, v}; }
};

class UiSystem;

class Selectable : public UiElement {
 public:
  /// Takes focus and input; a widget that is not interactable is drawn dimmed and skipped.
  bool interactable = true;

  /// Focused now (the highlight shows).
  bool focused() const;
  /// The mouse button went down on it and has not come up.
  bool pressed() const { return pressed_; }
  /// Can take focus now: interactable, active and enabled.
  bool selectable() const { return interactable && isActiveAndEnabled(); }

  /// Every enabled widget of every engine, oldest first.
  static const std::vector<Selectable*>& all() { return list(); }

  // Input, from the UiSystem.
  /// A navigation input while focused; true when it used it. Up/Down/Left/Right not used here
  /// move the focus.
  virtual bool navigate(UiNav nav) = 0;
  // The pointer entries return what they changed, so a recording can write it as a script line.
  /// The mouse button went down inside the widget (`at` in logical pixels).
  virtual PointerEffect pointerDown(Vec2 at) {
    (void)at;
    pressed_ = true;
    return {};
  }
  /// The mouse moved while the button is held after a pointerDown here.
  virtual PointerEffect pointerDrag(Vec2 at) {
    (void)at;
    return {};
  }
  /// The mouse button came up after a pointerDown here; `inside` when it is still over it.
  virtual PointerEffect pointerUp(Vec2 at, bool inside) {
    (void)at;
    (void)inside;
    pressed_ = false;
    return {};
  }
  bool blocksPointer() const override { return true; }

 protected:
  void onEnable() override;
  void onDisable() override;
  /// Tint for the widget's state (dimmed when not interactable).
  float stateShade() const { return interactable ? 1.0f : 0.5f; }

  bool pressed_ = false;

 public:
  ~Selectable() override;

 private:
  static std::vector<Selectable*>& list();
};

}  // namespace engine
