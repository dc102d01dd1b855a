#pragma once
// How each kind of component field is read from a scene file and set on a fresh component.
// A field is read and checked once, when the file is parsed ("compiled" into a value or a
// reference slot); building a scene then only copies values and resolves slots, with no JSON
// work. The registry picks the codec from the field's C++ type; supported kinds:
//   float, double, int, bool, std::string, Vec2, Vec3, ObjectRef, ComponentRef<T>, Template,
//   LayerMask, AssetRef<Kind>, EventBinding, and std::vector of any of these.
// Enum fields are read by name through ComponentRegistry's field(name, member, names).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/EventBinding.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace engine {

class Component;
class ComponentRegistry;
class ComponentType;
class Object;

namespace scene_detail {
class Compiler;
}

/// Where an object reference points inside one built tree (a scene, or one template copy).
struct ObjectSlot {
  int index = -1;  // place of the object in the file, depth first; -1 for none
};
/// Where a component reference points inside one built tree.
struct ComponentSlot {
  int index = -1;  // place of the component in the file, depth first; -1 for none
};
/// A listener of an EventBinding, with its target as a slot.
struct EventTargetSlot {
  ObjectSlot target;
  std::string component;
  std::string method;
  const ComponentType* type = nullptr;
};

/// The objects and components of the tree being built, in file order. Reference fields
/// resolve through it, which keeps a template copy's references inside that copy.
class BuildRefs {
 public:
  /// A weak handle to the object in `slot`, or an empty one for none.
  ObjectRef object(ObjectSlot slot) const;
  /// The component in `slot`, or nullptr for none.
  const std::shared_ptr<Component>& component(ComponentSlot slot) const;

  /// The fresh objects, by their place in the file.
  std::vector<Object*> objects;
  /// The fresh components, by their place in the file.
  std::vector<std::shared_ptr<Component>> components;
};

/// One value of a scene file while it is being compiled. Knows its file and JSON path, so
/// every reader throws a SceneError that names both; plain values (numbers, strings, vectors)
/// read as JsonValue reads them in every data file. Only valid during parsing.
class FieldSource {
 public:
  /// Made by the scene loader only: `json` is a value of the document it is compiling.
  FieldSource(const void* json, scene_detail::Compiler* compiler, std::string path)
      : json_(json), compiler_(compiler), path_(std::move(path)) {}

  /// JSON path of this value ("objects[0].components[1].runSpeed").
  const std::string& path() const { return path_; }

  /// The value is JSON null.
  bool isNull() const;
  /// The value is a JSON array.
  bool isArray() const;
  /// Any number, as a double; throws "expected a number".
  double number() const;
  /// A whole number in the range of int; throws "expected an integer".
  int integer() const;
  /// true or false; throws "expected true or false".
  bool boolean() const;
  /// A string; throws "expected a string".
  std::string string() const;
  /// An asset name: a string, or null for none. A name that leaves the assets folder (see
  /// Assets::isAssetPath) is warned about with the file and the JSON path and kept as written:
  /// the module that resolves it treats it as missing.
  std::string assetName() const;
  /// [x, y]; throws "expected [x, y]".
  Vec2 vec2() const;
  /// [x, y, z]; throws "expected [x, y, z]".
  Vec3 vec3() const;
  /// Number of elements of an array; throws "expected an array".
  std::size_t size() const;
  /// Element `i` of an array (path gets "[i]").
  FieldSource element(std::size_t i) const;

  /// "@id" (or null for none); throws when no object of this tree has that id.
  ObjectSlot objectRef() const;
  /// "@id:Type" or "@id" (the object's first component whose registered class is a `wanted`,
  /// see ComponentType::isA), or null.
  ComponentSlot componentRef(const std::type_info& wanted) const;
  /// "$Name" of a template declared in this file (or null); loads and checks it.
  Template templateRef() const;
  /// An array of layer names (or a single name); throws on an unknown layer.
  LayerMask layerMask() const;
  /// An array of {"target": "@id", "component": "Type", "method": "Name"} (or null).
  std::vector<EventTargetSlot> eventTargets() const;

  /// The value as the file writes it, compact and cut short, for messages ("[1e+20, 2]").
  std::string written() const;
  /// Adds an asset name of the kind `kind` (an asset_kind tag) to the file's asset list.
  void noteAsset(const std::type_info& kind, const std::string& name) const;

  /// Throws "expected <what>, got <this value>".
  [[noreturn]] void fail(std::string_view expected) const;
  /// Throws `problem` as it stands.
  [[noreturn]] void failWith(std::string problem) const;

 private:
  const void* json_;  // a nlohmann::json inside the parsed document
  scene_detail::Compiler* compiler_;
  std::string path_;
};

/// Sets one compiled field on a freshly made component.
class FieldSetter {
 public:
  virtual ~FieldSetter() = default;
  /// `component` is of the class the field was registered on.
  virtual void apply(Component& component, const BuildRefs& refs) const = 0;
};

/// The name scene files use for C++ class `cls`: its registered name, else its C++ name.
std::string componentClassName(const std::type_info& cls, const ComponentRegistry& registry);

/// The codec of field type T: `Compiled` is what parsing keeps; `compile` reads the value;
/// `make` turns the kept form into the field's value for one build; `kind` says what a file
/// writes, in the words of the scene format's table of field kinds (for --list-components).
template <class T, class = void>
struct FieldCodec {
  static_assert(sizeof(T) == 0,
                "this field type cannot be read from a scene file (enums need their names: "
                "field(name, member, {{\"Name\", Enum::Value}, ...}))");
};

/// Codecs of plain values: the value is fixed when the file is parsed.
template <class T>
struct ValueCodec {
  using Compiled = T;
  static const T& make(const T& v, const BuildRefs&) { return v; }
};

template <>
struct FieldCodec<float> : ValueCodec<float> {
  static std::string kind(const ComponentRegistry&) { return "number"; }
  static float compile(const FieldSource& s) { return static_cast<float>(s.number()); }
};
template <>
struct FieldCodec<double> : ValueCodec<double> {
  static std::string kind(const ComponentRegistry&) { return "number"; }
  static double compile(const FieldSource& s) { return s.number(); }
};
template <>
struct FieldCodec<int> : ValueCodec<int> {
  static std::string kind(const ComponentRegistry&) { return "whole number"; }
  static int compile(const FieldSource& s) { return s.integer(); }
};
template <>
struct FieldCodec<bool> : ValueCodec<bool> {
  static std::string kind(const ComponentRegistry&) { return "bool"; }
  static bool compile(const FieldSource& s) { return s.boolean(); }
};
template <>
struct FieldCodec<std::string> : ValueCodec<std::string> {
  static std::string kind(const ComponentRegistry&) { return "string"; }
  static std::string compile(const FieldSource& s) { return s.string(); }
};
template <>
struct FieldCodec<Vec2> : ValueCodec<Vec2> {
  static std::string kind(const ComponentRegistry&) { return "2D vector [x, y]"; }
  static Vec2 compile(const FieldSource& s) { return s.vec2(); }
};
template <>
struct FieldCodec<Vec3> : ValueCodec<Vec3> {
  static std::string kind(const ComponentRegistry&) { return "3D vector [x, y, z]"; }
  static Vec3 compile(const FieldSource& s) { return s.vec3(); }
};
template <>
struct FieldCodec<LayerMask> : ValueCodec<LayerMask> {
  static std::string kind(const ComponentRegistry&) { return "layer mask"; }
  static LayerMask compile(const FieldSource& s) { return s.layerMask(); }
};
template <>
struct FieldCodec<Template> : ValueCodec<Template> {
  static std::string kind(const ComponentRegistry&) { return "template \"$Name\""; }
  static Template compile(const FieldSource& s) { return s.templateRef(); }
};
template <class Kind>
struct FieldCodec<AssetRef<Kind>> : ValueCodec<AssetRef<Kind>> {
  static std::string kind(const ComponentRegistry&) { return std::string(kindName(Kind{})); }
  // null reads as no asset. The name is noted for the file's asset list.
  static AssetRef<Kind> compile(const FieldSource& s) {
    AssetRef<Kind> ref{s.assetName()};
    s.noteAsset(typeid(Kind), ref.name);
    return ref;
  }
};

/// Codecs of references: parsing keeps a slot, each build resolves it within its own tree.
template <>
struct FieldCodec<ObjectRef> {
  using Compiled = ObjectSlot;
  static std::string kind(const ComponentRegistry&) { return "object reference \"@id\""; }
  static ObjectSlot compile(const FieldSource& s) { return s.objectRef(); }
  static ObjectRef make(ObjectSlot slot, const BuildRefs& refs) { return refs.object(slot); }
};

template <class T>
struct FieldCodec<ComponentRef<T>> {
  using Compiled = ComponentSlot;
  static ComponentSlot compile(const FieldSource& s) { return s.componentRef(typeid(T)); }
  static std::string kind(const ComponentRegistry& reg) {
    return "component reference to " + componentClassName(typeid(T), reg) + " (\"@id\" or \"@id:Type\")";
  }
  static ComponentRef<T> make(ComponentSlot slot, const BuildRefs& refs) {
    const auto& c = refs.component(slot);
    return c ? ComponentRef<T>(std::dynamic_pointer_cast<T>(c)) : ComponentRef<T>();
  }
};

template <>
struct FieldCodec<EventBinding> {
  using Compiled = std::vector<EventTargetSlot>;
  static std::string kind(const ComponentRegistry&) { return "event binding"; }
  static Compiled compile(const FieldSource& s) { return s.eventTargets(); }
  static EventBinding make(const Compiled& slots, const BuildRefs& refs) {
    EventBinding b;
    b.targets.reserve(slots.size());
    for (const auto& t : slots) b.targets.push_back({refs.object(t.target), t.component, t.method, t.type});
    return b;
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  using Element = FieldCodec<T>;
  using Compiled = std::vector<typename Element::Compiled>;
  static std::string kind(const ComponentRegistry& reg) { return "array of " + Element::kind(reg); }
  // null reads as an empty list.
  static Compiled compile(const FieldSource& s) {
    Compiled out;
    if (s.isNull()) return out;
    const std::size_t n = s.size();
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) out.push_back(Element::compile(s.element(i)));
    return out;
  }
  static std::vector<T> make(const Compiled& c, const BuildRefs& refs) {
    std::vector<T> out;
    out.reserve(c.size());
    for (const auto& e : c) out.push_back(Element::make(e, refs));
    return out;
  }
};

}  // namespace engine
