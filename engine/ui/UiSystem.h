#pragma once
// Focus and input for the interface widgets. The focus moves between the widgets of the active
// canvases with the arrows, the pad's d-pad or its left stick (to the nearest widget in that
// direction, within 45 degrees of it; with none there the focus stays); Enter or the pad's south
// button activates the focused one; the mouse hovers, clicks and drags. When a panel with widgets is switched
// on, the focus moves into it and stays there until it is switched off again, then returns to where it was.
//
// Keys and pad buttons are read from the input devices, not from the window's events: each frame,
// once the input system has read the devices, the presses of that frame navigate in the order
// they came. So a key a player presses, one an input script presses and one a replay presses act
// alike, in the same frame, headless or in a window. A held key or button acts once (nothing
// repeats); with a pad, only the first pad to press a button acts, as a recording keeps one pad.
//
// The headless runner drives the widgets by object name through scriptAction, which acts as a
// player would: notifications fire. A recording hears each change the mouse or a script makes as
// the scriptAction that repeats it; changes made with keys or a pad are not reported, as a
// recording writes those keys themselves.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/input/InputControls.h"
#include "engine/ui/Selectable.h"

union SDL_Event;

namespace engine {

class Renderer;

class UiSystem : public System {
 public:
  SystemOrder order() const override { return SystemOrder::Ui; }
  explicit UiSystem(Engine& engine) : engine_(&engine) {}

  /// The focused widget, or null.
  Selectable* focused() const;
  /// Moves the focus (null clears it).
  void setFocus(Selectable* widget);

  /// A navigation input from the keyboard or a pad.
  void navigate(UiNav nav);
  /// The navigation a key or pad button gives when pressed, or none. Arrows, Enter (either one)
  /// and Escape; the d-pad, the left stick's directions, south and east.
  static std::optional<UiNav> navigationOf(Key key);
  static std::optional<UiNav> navigationOf(PadButton button);
  /// Mouse input at `at`, logical pixels of the picture.
  void pointerMove(Vec2 at);
  void pointerDown(Vec2 at);
  void pointerUp(Vec2 at);

  /// Turns a window's mouse event into the pointer inputs above. `renderer` maps window points
  /// into the picture; without one mouse events are ignored. Returns true when it used the
  /// event. Keys and pads are not read here: see navigateFromDevices.
  bool handleEvent(const SDL_Event& event, const Renderer* renderer);

  /// Acts on the widget of the active object named `objectName` as a player would: presses a
  /// button (no value), sets a drop-down's index or a slider's value (notifying on a change).
  /// Returns false with a message in `error` when there is no such widget or the value does not fit.
  bool scriptAction(std::string_view objectName, std::optional<std::string> value, std::string& error);

  /// A change the mouse or scriptAction made to a widget, as the scriptAction that makes it
  /// again.
  struct WidgetChange {
    /// The widget's object name.
    std::string name;
    /// None for a button's click; a list's index or the number handed to a slider.
    std::optional<std::string> value;
    /// Why scriptAction(name, value) would not reach this widget ("" when it would), judged
    /// before the change acted (a click may switch its own panel off).
    std::string problem;
  };
  /// `watcher` hears every widget change the mouse makes and every scriptAction that acts, in
  /// order, once the change (and its notification) has acted. One watcher at a time; an empty
  /// function removes it.
  void setChangeWatcher(std::function<void(const WidgetChange&)> watcher) {
    changeWatcher_ = std::move(watcher);
  }

  /// While held, the frame's key and pad presses do not navigate (a panel waiting for the key a
  /// player binds takes them itself); the mouse and scriptAction still act. Released, the
  /// presses of the frame in which it was released still do not: they were the panel's.
  void holdNavigation(bool on);
  bool navigationHeld() const { return navigationHeld_; }

  /// The widgets the focus can move to now: selectable, under an active canvas of this
  /// engine's scene, inside the open panel if one holds the focus.
  std::vector<Selectable*> candidates() const;

  /// Also navigates by the frame's key and pad presses (see navigateFromDevices).
  void frameBegin(Engine& engine) override;
  void objectActivated(Object& object) override;
  void sceneUnloading(Engine& engine) override;
  void sceneLoaded(Engine& engine) override;

 private:
  struct Ref {
    std::weak_ptr<Component> weak;
    Selectable* raw = nullptr;
    Selectable* get() const;
  };
  static Ref refOf(Selectable* s);
  Selectable* widgetAt(Vec2 at) const;
  Object* scope() const;
  void ensureFocus();
  Selectable* firstIn(const std::vector<Selectable*>& widgets) const;
  /// Navigates by the key and pad presses the engine's input devices took this frame, in
  /// order; keys not while an Alt key is down (Alt+Enter is the full-screen switch). Run in
  /// frameBegin, which comes after the input system's when the UI is added after it (as the
  /// program does; added before it, a press would act one frame late). Without an input
  /// system there is nothing to read.
  void navigateFromDevices();
  /// The object scriptAction acts on for `name`: the first active one of that name.
  Object* scriptTarget(std::string_view name, bool& inactiveFound) const;
  std::string scriptProblem(const Selectable& widget) const;
  /// Runs one pointer entry of `widget` and tells the watcher what it changed.
  template <class Entry>
  void pointerInto(Selectable& widget, Entry entry);

  Engine* engine_ = nullptr;
  Ref focus_;
  std::vector<Ref> history_;       // earlier focus, to return to when a panel closes
  std::vector<ObjectRef> scopes_;  // open panels holding the focus, newest last
  Ref pressed_;                    // where the mouse button went down
  std::function<void(const WidgetChange&)> changeWatcher_;
  bool loaded_ = false;
  bool navigationHeld_ = false;
  std::optional<std::uint64_t> releasedInFrame_;
  // Where the pointer last was on the screen, to tell a moved pointer from a moved window.
  bool pointerKnown_ = false;
  int pointerX_ = 0;
  int pointerY_ = 0;
};

}  // namespace engine
