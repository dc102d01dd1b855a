#include "engine/ui/UiSystem.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"

namespace engine {

namespace {

bool isUnder(const Object& o, const Object& root) {
  for (const Object* p = &o; p; p = p->parent())
    if (p == &root) return true;
  return false;
}

bool containsSelectable(const Object& o) {
  for (Selectable* s : Selectable::all())
    if (s->hasObject() && isUnder(s->object(), o)) return true;
  return false;
}

// Reading order: top to bottom, then left to right.
bool readsBefore(const Selectable* a, const Selectable* b) {
  const Vec2 ca = a->rect().center();
  const Vec2 cb = b->rect().center();
  if (std::fabs(ca.y - cb.y) > 1.0f) return ca.y < cb.y;
  return ca.x < cb.x;
}

// Whether `key` was down when the frame began: a key that changed this frame was the opposite
// of its first change, one that did not is as it is now.
bool heldAtFrameStart(const InputDevices& devices, Key key) {
  const auto& changes = devices.changesThisFrame();
  const auto first = std::find_if(changes.begin(), changes.end(),
                                  [key](const InputDevices::Change& c) { return !c.pad && c.key == key; });
  return first != changes.end() ? !first->down : devices.keyHeld(key);
}

// The shortest text that reads back as the same float, so a replay hands over the same number.
std::string numberText(float v) {
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

}  // namespace

Selectable* UiSystem::Ref::get() const {
  if (!raw || weak.expired() || !raw->hasObject()) return nullptr;
  return raw;
}

UiSystem::Ref UiSystem::refOf(Selectable* s) {
  Ref r;
  if (s) {
    r.weak = s->weak_from_this();
    r.raw = s;
  }
  return r;
}

Object* UiSystem::scope() const {
  for (auto it = scopes_.rbegin(); it != scopes_.rend(); ++it)
    if (Object* o = it->get(); o && o->activeInHierarchy()) return o;
  return nullptr;
}

std::vector<Selectable*> UiSystem::candidates() const {
  std::vector<Selectable*> out;
  const Object* within = scope();
  for (Selectable* s : Selectable::all()) {
    if (!s->hasObject() || &s->engine() != engine_ || !s->selectable()) continue;
    const Canvas* c = Canvas::of(s->object());
    if (!c || !c->isActiveAndEnabled()) continue;
    if (within && !isUnder(s->object(), *within)) continue;
    out.push_back(s);
  }
  return out;
}

Selectable* UiSystem::firstIn(const std::vector<Selectable*>& widgets) const {
  if (widgets.empty()) return nullptr;
  return *std::min_element(widgets.begin(), widgets.end(), readsBefore);
}

Selectable* UiSystem::focused() const { return focus_.get(); }

void UiSystem::setFocus(Selectable* widget) {
  Selectable* current = focus_.get();
  if (current == widget) return;
  if (Dropdown* open = Dropdown::expanded(); open && open == current) open->close();
  if (current) history_.push_back(focus_);
  if (history_.size() > 16) history_.erase(history_.begin());
  focus_ = refOf(widget);
}

void UiSystem::ensureFocus() {
  Selectable* f = focus_.get();
  const auto live = candidates();
  if (f && std::find(live.begin(), live.end(), f) != live.end()) return;
  // Back to the most recent earlier focus that can still take it, else the first widget.
  while (!history_.empty()) {
    Selectable* back = history_.back().get();
    history_.pop_back();
    if (back && std::find(live.begin(), live.end(), back) != live.end()) {
      focus_ = refOf(back);
      return;
    }
  }
  focus_ = refOf(firstIn(live));
}

void UiSystem::navigate(UiNav nav) {
  ensureFocus();
  Selectable* f = focus_.get();
  if (!f) return;
  if (f->navigate(nav)) return;
  if (nav == UiNav::Cancel) {
    // Within an open panel only its own widgets are candidates, so this is its way out.
    for (Selectable* s : candidates())
      if (auto* b = dynamic_cast<Button*>(s); b && b->cancel && b->click()) return;
    return;
  }
  if (nav == UiNav::Submit) return;
  // The nearest widget in that direction, weighing sideways distance double.
  const Vec2 from = f->rect().center();
  Selectable* best = nullptr;
  float bestScore = 0;
  for (Selectable* s : candidates()) {
    if (s == f) continue;
    const Vec2 d = s->rect().center() - from;
    float along = 0;
    float across = 0;
    switch (nav) {
      case UiNav::Up:
        along = -d.y;
        across = d.x;
        break;
      case UiNav::Down:
        along = d.y;
        across = d.x;
        break;
      case UiNav::Left:
        along = -d.x;
        across = d.y;
        break;
      case UiNav::Right:
        along = d.x;
        across = d.y;
        break;
      default:
        break;
    }
    // Only widgets that lie more that way than sideways: Down from the last button of a
    // column does not jump across the screen to whatever sits lower in another.
    if (along <= 0.5f || std::fabs(across) > along) continue;
    const float score = along + 2.0f * std::fabs(across);
    if (!best || score < bestScore) {
      best = s;
      bestScore = score;
    }
  }
  if (best) setFocus(best);
}

Selectable* UiSystem::widgetAt(Vec2 at) const {
  // The topmost piece under the point wins; a panel's background hides what lies behind it.
  const Object* within = scope();
  std::vector<Canvas*> canvases;
  for (Canvas* c : Canvas::all())
    if (c->hasObject() && &c->engine() == engine_ && c->isActiveAndEnabled()) canvases.push_back(c);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  UiElement* top = nullptr;
  struct Walk {
    static void visit(const Object& o, Vec2 at, UiElement*& top) {
      if (!o.activeSelf()) return;
      for (const auto& c : o.components())
        if (auto* e = dynamic_cast<UiElement*>(c.get());
            e && e->enabled() && e->blocksPointer() && e->rect().contains(at))
          top = e;
      for (const Object* child : o.children()) visit(*child, at, top);
    }
  };
  for (Canvas* c : canvases) Walk::visit(c->object(), at, top);
  auto* s = dynamic_cast<Selectable*>(top);
  if (!s || !s->selectable() || (within && !isUnder(s->object(), *within))) return nullptr;
  return s;
}

template <class Entry>
void UiSystem::pointerInto(Selectable& widget, Entry entry) {
  if (!changeWatcher_) {
    entry();
    return;
  }
  // The name is read and judged first: the change's own notification may rename, switch off or
  // destroy the widget, and a replay judges the line before it acts, too.
  WidgetChange change{widget.object().name(), std::nullopt, scriptProblem(widget)};
  const PointerEffect effect = entry();
  switch (effect.kind) {
    case PointerEffect::Kind::None:
      return;
    case PointerEffect::Kind::Click:
      break;
    case PointerEffect::Kind::Index:
      change.value = std::to_string(effect.index);
      break;
    case PointerEffect::Kind::Number:
      change.value = numberText(effect.number);
      break;
  }
  changeWatcher_(change);
}

void UiSystem::pointerMove(Vec2 at) {
  if (Selectable* p = pressed_.get()) {
    pointerInto(*p, [&] { return p->pointerDrag(at); });
    return;
  }
  if (Dropdown* open = Dropdown::expanded(); open && open->hasObject() && &open->engine() == engine_) return;
  if (Selectable* s = widgetAt(at)) setFocus(s);
}

void UiSystem::pointerDown(Vec2 at) {
  if (Dropdown* open = Dropdown::expanded(); open && open->hasObject() && &open->engine() == engine_) {
    // A click on the open list picks a row; a click on its box closes it (on release);
    // anywhere else closes it and does nothing more.
    if (!open->rect().contains(at)) {
      pointerInto(*open, [&] { return open->listClick(at); });
      return;
    }
  }
  Selectable* s = widgetAt(at);
  if (!s) return;
  setFocus(s);
  pressed_ = refOf(s);
  pointerInto(*s, [&] { return s->pointerDown(at); });
}

void UiSystem::pointerUp(Vec2 at) {
  Selectable* s = pressed_.get();
  pressed_ = {};
  if (s) pointerInto(*s, [&] { return s->pointerUp(at, s->rect().contains(at)); });
}

bool UiSystem::handleEvent(const SDL_Event& event, const Renderer* renderer) {
  const auto toPicture = [&](int x, int y, Vec2& out) {
    if (!renderer || !renderer->window()) return false;
    int winW = 0, winH = 0, outW = 0, outH = 0;
    SDL_GetWindowSize(renderer->window()->sdl(), &winW, &winH);
    SDL_GetRendererOutputSize(renderer->sdl(), &outW, &outH);
    if (winW <= 0 || winH <= 0) return false;
    // Mouse points are in window coordinates; the picture is placed in output pixels.
    const Vec2 px{static_cast<float>(x) * static_cast<float>(outW) / static_cast<float>(winW),
                  static_cast<float>(y) * static_cast<float>(outH) / static_cast<float>(winH)};
    out = computeLetterbox(outW, outH).toLogical(px);
    return true;
  };
  switch (event.type) {
    case SDL_MOUSEMOTION: {
      Vec2 at;
      if (!toPicture(event.motion.x, event.motion.y, at)) return false;
      // A window that opens, changes size or moves under a resting pointer reports a motion as
      // well; only a pointer that really moved may take the focus from the keyboard's choice.
      // Where it is on the desktop comes from the event and the window's place: the desktop's
      // own pointer query can lag behind (some X servers keep an old answer).
      int windowX = 0;
      int windowY = 0;
      SDL_GetWindowPosition(renderer->window()->sdl(), &windowX, &windowY);
      const int screenX = windowX + event.motion.x;
      const int screenY = windowY + event.motion.y;
      const bool moved = pointerKnown_ && (screenX != pointerX_ || screenY != pointerY_);
      pointerKnown_ = true;
      pointerX_ = screenX;
      pointerY_ = screenY;
      if (moved || pressed_.get()) pointerMove(at);
      return true;
    }
    case SDL_WINDOWEVENT:
      // The window moved or changed size (a new screen mode): the next motion it reports under
      // a resting pointer only finds the pointer again.
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
          pointerKnown_ = false;
          break;
        default:
          break;
      }
      return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.button != SDL_BUTTON_LEFT) return false;
      Vec2 at;
      if (!toPicture(event.button.x, event.button.y, at)) return false;
      if (event.type == SDL_MOUSEBUTTONDOWN)
        pointerDown(at);
      else
        pointerUp(at);
      return true;
    }
    default:
      return false;
  }
}

Object* UiSystem::scriptTarget(std::string_view name, bool& inactiveFound) const {
  inactiveFound = false;
  for (const auto& o : engine_->scene().objects()) {
    if (o->name() != name || o->destroyPending()) continue;
    if (o->activeInHierarchy()) return o.get();
    inactiveFound = true;
  }
  return nullptr;
}

std::string UiSystem::scriptProblem(const Selectable& widget) const {
  const Object& o = widget.object();
  bool inactiveFound = false;
  const Object* target = scriptTarget(o.name(), inactiveFound);
  if (!target) return "'" + o.name() + "' is not active";
  if (target != &o)
    return "another active object named '" + o.name() +
           "' comes first, so a script line would act on that one";
  if (target->getComponent<Selectable>() != &widget)
    return "its object '" + o.name() + "' holds another widget before it, which a script line would act on";
  if (!widget.selectable()) return "'" + o.name() + "' is not interactable";
  return {};
}

bool UiSystem::scriptAction(std::string_view objectName, std::optional<std::string> value,
                            std::string& error) {
  bool inactiveFound = false;
  Object* target = scriptTarget(objectName, inactiveFound);
  const std::string name(objectName);
  if (!target) {
    error = inactiveFound ? "ui: '" + name + "' is not active" : "ui: no object named '" + name + "'";
    return false;
  }
  Selectable* widget = target->getComponent<Selectable>();
  if (!widget) {
    error = "ui: '" + name + "' has no button, drop-down list or slider";
    return false;
  }
  if (!widget->selectable()) {
    error = "ui: '" + name + "' is not interactable";
    return false;
  }
  if (auto* button = dynamic_cast<Button*>(widget)) {
    if (value) {
      error = "ui: '" + name + "' is a button and takes no value";
      return false;
    }
    setFocus(button);
    button->click();
    if (changeWatcher_) changeWatcher_({name, std::nullopt, {}});
    return true;
  }
  if (!value) {
    error = "ui: '" + name + "' needs a value";
    return false;
  }
  if (auto* list = dynamic_cast<Dropdown*>(widget)) {
    int index = 0;
    const char* first = value->data();
    const char* last = first + value->size();
    auto [end, ec] = std::from_chars(first, last, index);
    if (ec != std::errc() || end != last) {
      error = "ui: '" + name + "' needs a whole number, not '" + *value + "'";
      return false;
    }
    if (index < 0 || index >= static_cast<int>(list->options.size())) {
      error = "ui: '" + name + "' has options 0 to " +
              std::to_string(static_cast<int>(list->options.size()) - 1) + ", not " + std::to_string(index);
      return false;
    }
    setFocus(list);
    list->setValue(index);
    if (changeWatcher_) changeWatcher_({name, std::to_string(index), {}});
    return true;
  }
  if (auto* slider = dynamic_cast<Slider*>(widget)) {
    char* end = nullptr;
    const float v = std::strtof(value->c_str(), &end);
    if (value->empty() || end != value->c_str() + value->size() || !std::isfinite(v)) {
      error = "ui: '" + name + "' needs a number, not '" + *value + "'";
      return false;
    }
    setFocus(slider);
    slider->setValue(v);
    if (changeWatcher_) changeWatcher_({name, numberText(v), {}});
    return true;
  }
  error = "ui: '" + name + "' cannot be driven by a script";
  return false;
}

std::optional<UiNav> UiSystem::navigationOf(Key key) {
  switch (key) {
    case Key::UpArrow:
      return UiNav::Up;
    case Key::DownArrow:
      return UiNav::Down;
    case Key::LeftArrow:
      return UiNav::Left;
    case Key::RightArrow:
      return UiNav::Right;
    case Key::Enter:
    case Key::NumpadEnter:
      return UiNav::Submit;
    case Key::Escape:
      return UiNav::Cancel;
    default:
      return std::nullopt;
  }
}

std::optional<UiNav> UiSystem::navigationOf(PadButton button) {
  switch (button) {
    case PadButton::DpadUp:
    case PadButton::LeftStickUp:
      return UiNav::Up;
    case PadButton::DpadDown:
    case PadButton::LeftStickDown:
      return UiNav::Down;
    case PadButton::DpadLeft:
    case PadButton::LeftStickLeft:
      return UiNav::Left;
    case PadButton::DpadRight:
    case PadButton::LeftStickRight:
      return UiNav::Right;
    case PadButton::South:
      return UiNav::Submit;
    case PadButton::East:
      return UiNav::Cancel;
    default:
      return std::nullopt;
  }
}

void UiSystem::holdNavigation(bool on) {
  if (navigationHeld_ && !on) releasedInFrame_ = engine_->time().frame;
  navigationHeld_ = on;
}

void UiSystem::navigateFromDevices() {
  const InputSystem* input = engine_->system<InputSystem>();
  if (!input || navigationHeld_) return;
  if (releasedInFrame_ && *releasedInFrame_ == engine_->time().frame) return;
  releasedInFrame_.reset();
  const InputDevices& devices = input->devices();
  // The Alt keys as they were at each press, not as the frame left them.
  bool leftAlt = heldAtFrameStart(devices, Key::LeftAlt);
  bool rightAlt = heldAtFrameStart(devices, Key::RightAlt);
  // A copy: what a press sets off may change the devices.
  const std::vector<InputDevices::Change> changes = devices.changesThisFrame();
  for (const InputDevices::Change& c : changes) {
    if (!c.pad && c.key == Key::LeftAlt) leftAlt = c.down;
    if (!c.pad && c.key == Key::RightAlt) rightAlt = c.down;
    if (!c.down) continue;
    std::optional<UiNav> nav;
    if (c.pad) {
      // A second pad pressing a button another one holds is no new press to a recording.
      if (c.padsHolding == 1) nav = navigationOf(c.button);
    } else if (!leftAlt && !rightAlt) {
      nav = navigationOf(c.key);
    }
    if (nav) navigate(*nav);
  }
}

void UiSystem::frameBegin(Engine& /*engine*/) {
  ensureFocus();
  navigateFromDevices();
}

void UiSystem::objectActivated(Object& object) {
  // A panel switched on during play takes the focus until it is switched off.
  if (!loaded_ || !object.parent() || !containsSelectable(object)) return;
  scopes_.push_back(object.ref());
  std::vector<Selectable*> inside;
  for (Selectable* s : candidates())
    if (isUnder(s->object(), object)) inside.push_back(s);
  if (Selectable* first = firstIn(inside)) setFocus(first);
}

void UiSystem::sceneUnloading(Engine& /*engine*/) {
  loaded_ = false;
  focus_ = {};
  pressed_ = {};
  history_.clear();
  scopes_.clear();
}

void UiSystem::sceneLoaded(Engine& /*engine*/) {
  loaded_ = true;
  ensureFocus();
}

}  // namespace engine
