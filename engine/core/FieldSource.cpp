// Reading single values of a scene file, with errors that name the file and the JSON path.
// Plain values read through JsonValue, as in every data file; references, templates, layers and
// events need the scene being compiled.
#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Assets.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/JsonValue.h"
#include "engine/core/MessageText.h"
#include "engine/core/Object.h"
#include "engine/core/SceneError.h"
#include "engine/core/SceneFileDetail.h"

namespace engine {

using scene_detail::Json;

namespace {

// The header keeps the value as a void pointer, so this cast holds only because each source is
// made from a Json value.
const Json& J(const void* p) { return *static_cast<const Json*>(p); }

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// The generic reader of the same value: plain values read the way every data file reads them.
// It lives for one read, within the source's own life, so it shares the source's path.
JsonValue plain(const void* json, const scene_detail::Compiler* compiler, const std::string& path) {
  return JsonValue::withPathOf(json, &compiler->fileName(), path);
}

}  // namespace

// Walks the registered names until one belongs to exactly this class. An unregistered class falls
// back to its readable C++ name.
std::string componentClassName(const std::type_info& t, const ComponentRegistry& reg) {
  for (const auto& n : reg.typeNames())
    if (const ComponentType* ct = reg.find(n); ct && ct->cppType() == std::type_index(t)) return n;
  int status = 0;
  char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  std::string s = (status == 0 && d) ? d : t.name();
  // The demangler allocates its result with malloc, so it is released with free, which also
  // accepts the null of a failed call.
  std::free(d);
  // Drops the eight characters of the leading namespace, so "engine::Mover" becomes "Mover".
  if (s.rfind("engine::", 0) == 0) s = s.substr(8);
  return s;
}

// Any index from 0 up must lie within objects, so that list has to be filled before references are
// resolved.
ObjectRef BuildRefs::object(ObjectSlot slot) const {
  if (slot.index < 0) return {};
  return objects[static_cast<std::size_t>(slot.index)]->ref();
}

const std::shared_ptr<Component>& BuildRefs::component(ComponentSlot slot) const {
  // The result is returned by reference, so the empty case needs a pointer that outlives the call.
  static const std::shared_ptr<Component> none;
  if (slot.index < 0) return none;
  return components[static_cast<std::size_t>(slot.index)];
}

std::string FieldSource::written() const { return plain(json_, compiler_, path_).written(); }

void FieldSource::fail(std::string_view expected) const {
  failWith("expected " + std::string(expected) + ", got " + plain(json_, compiler_, path_).described());
}

// The compiler's fail must throw, since this method is declared never to return and callers go on
// to use the value they just checked.
void FieldSource::failWith(std::string problem) const { compiler_->fail(path_, std::move(problem)); }

void FieldSource::noteAsset(const std::type_info& kind, const std::string& name) const {
  // A name that leaves the assets folder counts as missing: nothing loads it ahead either.
  if (!Assets::isAssetPath(name)) return;
  compiler_->assets().add(kind, name);
  scene_detail::tellAssetWatch(kind, name);
}

bool FieldSource::isNull() const { return J(json_).is_null(); }
bool FieldSource::isArray() const { return J(json_).is_array(); }

double FieldSource::number() const { return plain(json_, compiler_, path_).number(); }
int FieldSource::integer() const { return plain(json_, compiler_, path_).integer(); }
bool FieldSource::boolean() const { return plain(json_, compiler_, path_).boolean(); }
std::string FieldSource::string() const { return plain(json_, compiler_, path_).string(); }

std::string FieldSource::assetName() const {
  // Null gives an empty name without a warning. A name that leaves the folder only warns, so the
  // rest of the file is still read.
  if (J(json_).is_null()) return {};
  std::string name = string();
  if (!name.empty() && !Assets::isAssetPath(name))
    compiler_->warn(
        path_, "asset name " + plain(json_, compiler_, path_).described() +
                   " leaves the assets folder (it must be relative, without \"..\"); it counts as missing");
  return name;
}

Vec2 FieldSource::vec2() const { return plain(json_, compiler_, path_).vec2(); }
Vec3 FieldSource::vec3() const { return plain(json_, compiler_, path_).vec3(); }
std::size_t FieldSource::size() const { return plain(json_, compiler_, path_).size(); }

// Points into the parsed document without copying, so i must be below size(). Element 2 of "items"
// gets the path "items[2]".
FieldSource FieldSource::element(std::size_t i) const {
  return FieldSource(&J(json_)[i], compiler_, path_ + "[" + std::to_string(i) + "]");
}

ObjectSlot FieldSource::objectRef() const {
  const Json& j = J(json_);
  if (j.is_null()) return {};
  if (!j.is_string()) fail("an object reference \"@id\" or null");
  const std::string s = j.get<std::string>();
  // A lone "@" has no id, and a colon belongs to component references, so "@menu:MainMenu" is
  // refused here.
  if (s.size() < 2 || s.front() != '@' || s.find(':') != std::string::npos)
    fail("an object reference \"@id\" or null");
  const int index = compiler_->objectIndex(std::string_view(s).substr(1));
  if (index < 0)
    failWith("no object with id " + inQuotes(s.substr(1)) + " (for " + inQuotes(s) +
             compiler_->idHint(s.substr(1)) + ")");
  return {index};
}

// Resolves to the component's place in the file. With a type in the text, exactly that type is
// looked for; without one, the first component that is a wanted class is taken.
ComponentSlot FieldSource::componentRef(const std::type_info& wanted) const {
  const Json& j = J(json_);
  if (j.is_null()) return {};
  // The class's name is for the messages only, and finding it takes a walk over the registry.
  const auto want = [&] { return componentClassName(wanted, compiler_->registry()); };
  if (!j.is_string()) fail("a component reference \"@id\" or \"@id:" + want() + "\" or null");
  const std::string s = j.get<std::string>();
  if (s.size() < 2 || s.front() != '@')
    fail("a component reference \"@id\" or \"@id:" + want() + "\" or null");
  const std::size_t colon = s.find(':');
  // For "@kid:Mover" the colon is at 4, so three characters from position 1 give "kid". Without a
  // colon the rest of the string is the id.
  const std::string id = s.substr(1, colon == std::string::npos ? std::string::npos : colon - 1);
  const int index = compiler_->objectIndex(id);
  if (index < 0)
    failWith("no object with id " + inQuotes(id) + " (for " + inQuotes(s) + compiler_->idHint(id) + ")");
  const scene_detail::ObjectRecord& o = compiler_->object(index);
  if (colon != std::string::npos) {
    const std::string typeName = s.substr(colon + 1);
    const ComponentType* t = compiler_->registry().find(typeName);
    if (!t) failWith("unknown component type " + inQuotes(typeName) + " (for " + inQuotes(s) + ")");
    // Checked before the object is searched, so a type that can't fit the field is reported as
    // such even if the object has one.
    if (!t->isA(wanted))
      failWith("expected a reference to a " + want() + ", got " + inQuotes(s) + ", which is not one");
    // An object's components lie in one run of the file's list: first 4 and count 3 means places
    // 4, 5 and 6. The matching place is itself the slot.
    for (int k = o.firstComponent; k < o.firstComponent + o.componentCount; ++k)
      if (compiler_->component(k).type == t) return {k};
    failWith("object " + inQuotes(id) + " has no " + typeName + " component (for " + inQuotes(s) + ")");
  }
  // Classes derived from the wanted one count here too, and the earliest in the file wins.
  for (int k = o.firstComponent; k < o.firstComponent + o.componentCount; ++k)
    if (compiler_->component(k).type->isA(wanted)) return {k};
  failWith("object " + inQuotes(id) + " has no " + want() + " component (for " + inQuotes(s) + ")");
}

Template FieldSource::templateRef() const {
  const Json& j = J(json_);
  if (j.is_null()) return {};
  if (!j.is_string()) fail("a template \"$Name\" or null");
  const std::string s = j.get<std::string>();
  if (s.size() < 2 || s.front() != '$') fail("a template \"$Name\" or null");
  // The "$" is stripped before the lookup, and the path of this value goes along with the name.
  return compiler_->templateNamed(std::string_view(s).substr(1), path_);
}

LayerMask FieldSource::layerMask() const {
  const Json& j = J(json_);
  LayerMask m;
  auto add = [&](const FieldSource& src) {
    const std::string name = src.string();
    const int layer = Layers::index(name);
    // Fails through the element's own source, so the path names the bad entry of the array and not
    // the array as a whole.
    if (layer < 0) src.failWith("unknown layer " + inQuotes(name) + Layers::unknownHint());
    // Each layer sets its own bit, layer 3 adding 8, so order and repeated names make no
    // difference.
    m.bits |= 1u << layer;
  };
  if (j.is_null()) return m;
  if (j.is_string()) {
    add(*this);
    return m;
  }
  if (!j.is_array()) fail("an array of layer names");
  for (std::size_t i = 0; i < j.size(); ++i) add(element(i));
  return m;
}

// Checks each listener fully against the file and the registry, so a wrong name stops the load
// instead of being passed over when the event fires.
std::vector<EventTargetSlot> FieldSource::eventTargets() const {
  const Json& j = J(json_);
  std::vector<EventTargetSlot> out;
  if (j.is_null()) return out;
  if (!j.is_array()) fail("an array of {\"target\", \"component\", \"method\"}");
  for (std::size_t i = 0; i < j.size(); ++i) {
    const FieldSource e = element(i);
    const Json& ej = j[i];
    if (!ej.is_object()) e.fail("{\"target\": \"@id\", \"component\": \"Type\", \"method\": \"Name\"}");
    // Runs before the members are fetched, so a misspelled "metod" is reported as an unknown key
    // and not as a missing "method".
    for (const auto& [key, value] : ej.items())
      if (key != "target" && key != "component" && key != "method")
        e.failWith("unknown key " + inQuotes(key) + " (a listener has target, component, method)");
    // Gives each member its own path, such as "onClick[0].target", so later errors point at the
    // exact value.
    auto member = [&](const char* key) {
      auto it = ej.find(key);
      if (it == ej.end()) e.failWith(std::string("missing \"") + key + "\"");
      return FieldSource(&*it, compiler_, e.path() + "." + key);
    };
    const FieldSource target = member("target");
    const FieldSource component = member("component");
    const FieldSource method = member("method");
    EventTargetSlot slot;
    // objectRef accepts null and returns -1, which must not reach the object lookup below, so null
    // is refused first.
    if (target.isNull()) target.fail("an object reference \"@id\"");
    slot.target = target.objectRef();
    slot.component = component.string();
    slot.method = method.string();
    const ComponentType* t = compiler_->registry().find(slot.component);
    if (!t) component.failWith("unknown component type " + inQuotes(slot.component));
    const scene_detail::ObjectRecord& o = compiler_->object(slot.target.index);
    bool present = false;
    // Only presence matters here: invoking the event finds the first component of that type name
    // by itself. The type must match exactly, so a derived class does not count.
    for (int k = o.firstComponent; k < o.firstComponent + o.componentCount; ++k)
      present = present || compiler_->component(k).type == t;
    if (!present) component.failWith("the target object has no " + slot.component + " component");
    if (!t->method(slot.method))
      method.failWith(slot.component + " has no method " + inQuotes(slot.method) + " that events can call");
    // Keeping the registration spares the event a lookup by name on each call.
    slot.type = t;
    out.push_back(std::move(slot));
  }
  return out;
}

}  // namespace engine
