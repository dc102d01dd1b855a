/*
 * Turns the JSON text of an action map into checked data that is read-only once returned. parse
 * walks the maps and then the control schemes; for each map, parseMap reads the actions first, so
 * that the bindings can be checked against them, and resolvePath turns path text into a device and
 * a control. A DataFileError raised on the way leaves parse as an InputActionError, and the caller
 * never receives partly filled data. sharesGroup works on the finished bindings and compares group
 * lists by name.
 */
#include "engine/input/InputActionAssetData.h"

#include <cstdint>

#include "engine/core/DataFileError.h"
#include "engine/core/JsonDocument.h"
#include "engine/input/InputActionError.h"

namespace engine {

namespace {

// An optional string member, read as "" when absent.
std::string optionalString(const JsonValue& o, const char* key) {
  // Callers cannot tell an absent member from one written as "", so both pass the emptiness checks
  // in parseMap.
  const auto v = o.find(key);
  return v ? v->string() : std::string();
}

// An optional flag, read as false when absent.
bool optionalFlag(const JsonValue& o, const char* key) {
  const auto v = o.find(key);
  return v && v->boolean();
}

// An optional array member, read as empty when absent.
std::size_t optionalSize(const JsonValue& o, const char* key) {
  const auto v = o.find(key);
  return v ? v->size() : 0;
}

// Splits at the first '>': in "<Keyboard>/space" it is at 9, so the device is the 8 characters
// from 1 and the control starts at 11, after the slash.
InputControlPath resolvePath(const JsonValue& where) {
  const std::string path = where.string();
  InputControlPath c;
  const auto close = path.find('>');
  // The order matters: the size test guards the read of path[close + 1], so "<Keyboard>" alone
  // (close 9, size 10) stops there. Since position 0 must hold '<', close is at least 1 and close
  // - 1 below cannot wrap.
  if (path.empty() || path.front() != '<' || close == std::string::npos || close + 1 >= path.size() ||
      path[close + 1] != '/')
    where.fail("a path of the form \"<Device>/control\"");
  const std::string device = path.substr(1, close - 1);
  const std::string control = path.substr(close + 2);
  if (device == "Keyboard") {
    const auto key = keyControlFromName(control);
    if (!key) where.failWith("unknown keyboard control \"" + control + "\" (see docs/input.md)");
    c.device = InputControlPath::Device::Keyboard;
    c.key = *key;
    return c;
  }
  // Both pad devices share one set of button names; only the recorded device differs.
  if (device == "Gamepad" || device == "XInputController") {
    const auto button = padButtonFromName(control);
    if (!button) where.failWith("unknown game-pad control \"" + control + "\" (see docs/input.md)");
    c.device = device == "Gamepad" ? InputControlPath::Device::Gamepad : InputControlPath::Device::XboxPad;
    c.button = *button;
    return c;
  }
  where.failWith("unknown device \"<" + device + ">\" (known: <Keyboard>, <Gamepad>, <XInputController>)");
}

// The match is exact and case-sensitive. None marks an unknown name, which parseMap turns into an
// error.
CompositePart partFromName(std::string_view name) {
  if (name == "up") return CompositePart::Up;
  if (name == "down") return CompositePart::Down;
  if (name == "left") return CompositePart::Left;
  if (name == "right") return CompositePart::Right;
  return CompositePart::None;
}

InputActionAssetData::Map parseMap(const JsonValue& m) {
  m.expectObject();
  InputActionAssetData::Map map;
  map.name = m.member("name").string();
  map.id = optionalString(m, "id");

  const JsonValue actions = m.member("actions");
  for (std::size_t i = 0; i < actions.size(); ++i) {
    const JsonValue a = actions.element(i);
    a.expectObject();
    InputActionAssetData::Action action;
    action.name = a.member("name").string();
    // The default applies only when the member is absent; an explicit "" is kept and then rejected
    // by the type check below.
    action.type = a.has("type") ? a.member("type").string() : "Button";
    action.id = optionalString(a, "id");
    action.expectedControlType = optionalString(a, "expectedControlType");
    action.processors = optionalString(a, "processors");
    action.interactions = optionalString(a, "interactions");
    if (action.name.empty()) a.member("name").failWith("an action needs a name");
    if (action.type != "Button" && action.type != "Value")
      a.member("type").failWith("unsupported action type \"" + action.type + "\" (known: Button, Value)");
    if (!action.processors.empty()) a.member("processors").failWith("processors are not supported");
    if (!action.interactions.empty()) a.member("interactions").failWith("interactions are not supported");
    for (const auto& other : map.actions)
      if (other.name == action.name)
        a.member("name").failWith("a second action named \"" + action.name + "\"");
    map.actions.push_back(std::move(action));
  }

  const JsonValue bindings = m.member("bindings");
  // An index rather than a pointer, because map.bindings may reallocate as it grows. SIZE_MAX
  // means no composite is open.
  std::size_t composite = SIZE_MAX;  // index of the composite that parts attach to
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    const JsonValue b = bindings.element(i);
    b.expectObject();
    InputBinding binding;
    binding.name = optionalString(b, "name");
    binding.id = optionalString(b, "id");
    binding.path = b.member("path").string();
    binding.interactions = optionalString(b, "interactions");
    binding.processors = optionalString(b, "processors");
    binding.groups = optionalString(b, "groups");
    binding.action = optionalString(b, "action");
    binding.isComposite = optionalFlag(b, "isComposite");
    binding.isPartOfComposite = optionalFlag(b, "isPartOfComposite");
    if (!binding.processors.empty()) b.member("processors").failWith("processors are not supported");
    if (!binding.interactions.empty()) b.member("interactions").failWith("interactions are not supported");
    if (binding.isComposite && binding.isPartOfComposite)
      b.failWith("a binding cannot be a composite and a part at once");

    if (binding.isComposite) {
      // A composite's path names its kind, not a control, so it is not resolved and control keeps
      // its default.
      if (binding.path != "2DVector")
        b.member("path").failWith("unknown composite \"" + binding.path + "\" (known: 2DVector)");
    } else if (binding.isPartOfComposite) {
      if (composite == SIZE_MAX) b.failWith("a composite part with no composite before it");
      binding.part = partFromName(binding.name);
      if (binding.part == CompositePart::None)
        b.member("name").failWith("a 2DVector part is named up, down, left or right, not \"" + binding.name +
                                  "\"");
      // A part feeds the action of its composite.
      binding.action = map.bindings[composite].action;
      binding.control = resolvePath(b.member("path"));
    } else {
      binding.control = resolvePath(b.member("path"));
    }

    // Parts skip this check because they took their action from a composite that has already
    // passed it.
    if (!binding.isPartOfComposite) {
      bool known = false;
      for (const auto& a : map.actions) known = known || a.name == binding.action;
      if (!known) {
        const std::string problem = "no action named \"" + binding.action + "\" in map \"" + map.name + "\"";
        // Points the error at the action member when there is one, otherwise at the whole binding.
        if (b.has("action")) b.member("action").failWith(problem);
        b.failWith(problem);
      }
    }
    // The size before push_back is the index this binding will get. With a composite at 0, parts
    // at 1 and 2 and a plain binding at 3, both parts attach to 0; the plain one closes the
    // composite, so a part at 4 would be refused.
    if (binding.isComposite)
      composite = map.bindings.size();
    else if (!binding.isPartOfComposite)
      composite = SIZE_MAX;
    map.bindings.push_back(std::move(binding));
  }
  return map;
}

}  // namespace

namespace {
// Calls f on each non-empty ';'-separated name; stops when f returns true.
template <class F>
bool anyGroup(std::string_view list, F&& f) {
  // For "A;;B" the passes see "A", then an empty name that is skipped, then "B". Names are not
  // trimmed, so a space after a semicolon belongs to the name.
  while (!list.empty()) {
    const auto semi = list.find(';');
    const std::string_view one = list.substr(0, semi);
    if (!one.empty() && f(one)) return true;
    // Without this break, npos + 1 would wrap to 0, nothing would be removed and the loop would
    // never end.
    if (semi == std::string_view::npos) break;
    list.remove_prefix(semi + 1);
  }
  return false;
}
}  // namespace

// True when the two lists have at least one name in common: wanted "A;B" matches groups "B;C". An
// empty list on either side gives false, so a binding without groups matches nothing.
bool InputBinding::sharesGroup(std::string_view wanted) const {
  return anyGroup(wanted, [&](std::string_view w) {
    return anyGroup(groups, [&](std::string_view g) { return g == w; });
  });
}

std::shared_ptr<const InputActionAssetData> InputActionAssetData::parse(std::string_view text,
                                                                        std::string_view source) {
  try {
    const JsonDocument doc = JsonDocument::parse(text, std::string(source));
    const JsonValue root = doc.root();
    root.expectObject("an object {\"maps\": [...]}");
    auto data = std::make_shared<InputActionAssetData>();
    data->name = optionalString(root, "name");

    const JsonValue maps = root.member("maps");
    for (std::size_t i = 0; i < maps.size(); ++i) {
      InputActionAssetData::Map map = parseMap(maps.element(i));
      // data->maps holds only the earlier maps, so the error points at the second use of the name.
      // The check follows parseMap, so a fault inside the duplicate map is reported first.
      for (const auto& other : data->maps)
        if (other.name == map.name)
          maps.element(i).member("name").failWith("a second map named \"" + map.name + "\"");
      data->maps.push_back(std::move(map));
    }

    // An absent list has size 0, so the body never asks for a missing controlSchemes member; the
    // devices loop below relies on the same.
    for (std::size_t i = 0, n = optionalSize(root, "controlSchemes"); i < n; ++i) {
      const JsonValue s = root.member("controlSchemes").element(i);
      s.expectObject();
      InputControlScheme scheme;
      scheme.name = s.member("name").string();
      scheme.bindingGroup = optionalString(s, "bindingGroup");
      for (std::size_t d = 0, m = optionalSize(s, "devices"); d < m; ++d) {
        const JsonValue device = s.member("devices").element(d);
        device.expectObject();
        // The device path is kept as text and does not go through resolvePath, so an unknown
        // device is not rejected here.
        scheme.devices.push_back({device.member("devicePath").string(), optionalFlag(device, "isOptional"),
                                  optionalFlag(device, "isOR")});
      }
      data->controlSchemes.push_back(std::move(scheme));
    }
    return data;
  } catch (const DataFileError& e) {
    // Callers of the input facility catch its own error; the message is the one form.
    throw InputActionError(e.what());
  }
}

}  // namespace engine
