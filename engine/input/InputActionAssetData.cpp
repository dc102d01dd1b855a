#include "engine/input/InputActionAssetData.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/input/InputActionError.h"

namespace engine {

namespace {

using nlohmann::json;

// Walks the parsed JSON with the path of the current element, so every error says where.
class Reader {
 public:
  explicit Reader(std::string_view source) : source_(source) {}

  [[noreturn]] void fail(const std::string& path, const std::string& what) const {
    throw InputActionError(std::string(source_) + ": " + path + ": " + what);
  }

  const json& member(const json& obj, const std::string& path, const char* key) const {
    const auto it = obj.find(key);
    if (it == obj.end()) fail(path, std::string("missing \"") + key + "\"");
    return *it;
  }
  const json& array(const json& obj, const std::string& path, const char* key, bool required = true) const {
    static const json empty = json::array();
    if (!required && !obj.contains(key)) return empty;
    const json& v = member(obj, path, key);
    if (!v.is_array()) fail(path + "." + key, "expected an array");
    return v;
  }
  std::string string(const json& obj, const std::string& path, const char* key, bool required = true) const {
    if (!required && !obj.contains(key)) return {};
    const json& v = member(obj, path, key);
    if (!v.is_string()) fail(path + "." + key, "expected a string");
    return v.get<std::string>();
  }
  bool boolean(const json& obj, const std::string& path, const char* key) const {
    if (!obj.contains(key)) return false;
    const json& v = obj.at(key);
    if (!v.is_boolean()) fail(path + "." + key, "expected true or false");
    return v.get<bool>();
  }
  void object(const json& v, const std::string& path) const {
    if (!v.is_object()) fail(path, "expected an object");
  }

 private:
  std::string_view source_;
};

std::string at(const std::string& path, const char* key, std::size_t i) {
  return path + (path.empty() ? "" : ".") + key + "[" + std::to_string(i) + "]";
}

InputControlPath resolvePath(const Reader& r, const std::string& where, const std::string& path) {
  InputControlPath c;
  const auto close = path.find('>');
  if (path.empty() || path.front() != '<' || close == std::string::npos || close + 1 >= path.size() ||
      path[close + 1] != '/')
    r.fail(where, "expected a path of the form \"<Device>/control\", got \"" + path + "\"");
  const std::string device = path.substr(1, close - 1);
  const std::string control = path.substr(close + 2);
  if (device == "Keyboard") {
    const auto key = keyControlFromName(control);
    if (!key) r.fail(where, "unknown keyboard control \"" + control + "\" (see docs/input.md)");
    c.device = InputControlPath::Device::Keyboard;
    c.key = *key;
    return c;
  }
  if (device == "Gamepad" || device == "XInputController") {
    const auto button = padButtonFromName(control);
    if (!button) r.fail(where, "unknown game-pad control \"" + control + "\" (see docs/input.md)");
    c.device = device == "Gamepad" ? InputControlPath::Device::Gamepad : InputControlPath::Device::XboxPad;
    c.button = *button;
    return c;
  }
  r.fail(where, "unknown device \"<" + device + ">\" (known: <Keyboard>, <Gamepad>, <XInputController>)");
}

CompositePart partFromName(std::string_view name) {
  if (name == "up") return CompositePart::Up;
  if (name == "down") return CompositePart::Down;
  if (name == "left") return CompositePart::Left;
  if (name == "right") return CompositePart::Right;
  return CompositePart::None;
}

InputActionAssetData::Map parseMap(const Reader& r, const json& m, const std::string& path) {
  r.object(m, path);
  InputActionAssetData::Map map;
  map.name = r.string(m, path, "name");
  map.id = r.string(m, path, "id", false);

  const json& actions = r.array(m, path, "actions");
  for (std::size_t i = 0; i < actions.size(); ++i) {
    const std::string p = at(path, "actions", i);
    const json& a = actions[i];
    r.object(a, p);
    InputActionAssetData::Action action;
    action.name = r.string(a, p, "name");
    action.type = a.contains("type") ? r.string(a, p, "type") : "Button";
    action.id = r.string(a, p, "id", false);
    action.expectedControlType = r.string(a, p, "expectedControlType", false);
    action.processors = r.string(a, p, "processors", false);
    action.interactions = r.string(a, p, "interactions", false);
    if (action.name.empty()) r.fail(p + ".name", "an action needs a name");
    if (action.type != "Button" && action.type != "Value")
      r.fail(p + ".type", "unsupported action type \"" + action.type + "\" (known: Button, Value)");
    if (!action.processors.empty()) r.fail(p + ".processors", "processors are not supported");
    if (!action.interactions.empty()) r.fail(p + ".interactions", "interactions are not supported");
    for (const auto& other : map.actions)
      if (other.name == action.name) r.fail(p + ".name", "a second action named \"" + action.name + "\"");
    map.actions.push_back(std::move(action));
  }

  const json& bindings = r.array(m, path, "bindings");
  std::size_t composite = SIZE_MAX;  // index of the composite that parts attach to
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    const std::string p = at(path, "bindings", i);
    const json& b = bindings[i];
    r.object(b, p);
    InputBinding binding;
    binding.name = r.string(b, p, "name", false);
    binding.id = r.string(b, p, "id", false);
    binding.path = r.string(b, p, "path");
    binding.interactions = r.string(b, p, "interactions", false);
    binding.processors = r.string(b, p, "processors", false);
    binding.groups = r.string(b, p, "groups", false);
    binding.action = r.string(b, p, "action", false);
    binding.isComposite = r.boolean(b, p, "isComposite");
    binding.isPartOfComposite = r.boolean(b, p, "isPartOfComposite");
    if (!binding.processors.empty()) r.fail(p + ".processors", "processors are not supported");
    if (!binding.interactions.empty()) r.fail(p + ".interactions", "interactions are not supported");
    if (binding.isComposite && binding.isPartOfComposite)
      r.fail(p, "a binding cannot be a composite and a part at once");

    if (binding.isComposite) {
      if (binding.path != "2DVector")
        r.fail(p + ".path", "unknown composite \"" + binding.path + "\" (known: 2DVector)");
    } else if (binding.isPartOfComposite) {
      if (composite == SIZE_MAX) r.fail(p, "a composite part with no composite before it");
      binding.part = partFromName(binding.name);
      if (binding.part == CompositePart::None)
        r.fail(p + ".name", "a 2DVector part is named up, down, left or right, not \"" + binding.name + "\"");
      // A part feeds the action of its composite.
      binding.action = map.bindings[composite].action;
      binding.control = resolvePath(r, p + ".path", binding.path);
    } else {
      binding.control = resolvePath(r, p + ".path", binding.path);
    }

    if (!binding.isPartOfComposite) {
      bool known = false;
      for (const auto& a : map.actions) known = known || a.name == binding.action;
      if (!known)
        r.fail(p + ".action", "no action named \"" + binding.action + "\" in map \"" + map.name + "\"");
    }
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
  while (!list.empty()) {
    const auto semi = list.find(';');
    const std::string_view one = list.substr(0, semi);
    if (!one.empty() && f(one)) return true;
    if (semi == std::string_view::npos) break;
    list.remove_prefix(semi + 1);
  }
  return false;
}
}  // namespace

bool InputBinding::sharesGroup(std::string_view wanted) const {
  return anyGroup(wanted, [&](std::string_view w) {
    return anyGroup(groups, [&](std::string_view g) { return g == w; });
  });
}

std::shared_ptr<const InputActionAssetData> InputActionAssetData::parse(std::string_view text,
                                                                        std::string_view source) {
  const Reader r(source);
  json root;
  try {
    root = json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
  } catch (const json::exception& e) {
    // Also a number too large for a double, which the library reports apart from syntax.
    throw InputActionError(std::string(source) + ": not valid JSON: " + e.what());
  }
  r.object(root, "(top)");
  auto data = std::make_shared<InputActionAssetData>();
  data->name = r.string(root, "(top)", "name", false);

  const json& maps = r.array(root, "(top)", "maps");
  for (std::size_t i = 0; i < maps.size(); ++i) {
    InputActionAssetData::Map map = parseMap(r, maps[i], at("", "maps", i));
    for (const auto& other : data->maps)
      if (other.name == map.name)
        r.fail(at("", "maps", i) + ".name", "a second map named \"" + map.name + "\"");
    data->maps.push_back(std::move(map));
  }

  const json& schemes = r.array(root, "(top)", "controlSchemes", false);
  for (std::size_t i = 0; i < schemes.size(); ++i) {
    const std::string p = at("", "controlSchemes", i);
    const json& s = schemes[i];
    r.object(s, p);
    InputControlScheme scheme;
    scheme.name = r.string(s, p, "name");
    scheme.bindingGroup = r.string(s, p, "bindingGroup", false);
    const json& devices = r.array(s, p, "devices", false);
    for (std::size_t d = 0; d < devices.size(); ++d) {
      const std::string dp = at(p, "devices", d);
      r.object(devices[d], dp);
      scheme.devices.push_back({r.string(devices[d], dp, "devicePath"),
                                r.boolean(devices[d], dp, "isOptional"), r.boolean(devices[d], dp, "isOR")});
    }
    data->controlSchemes.push_back(std::move(scheme));
  }
  return data;
}

}  // namespace engine
