#pragma once
// The list of component classes that scene files may name, with the fields a file may set and
// the methods UI notifications may call. Each engine module and the game register their
// classes through one explicit function (registerPhysicsComponents(reg) and the like), never
// at static-initialisation time.
//
//   auto& reg = engine::ComponentRegistry::instance();
//   reg.add<Rigidbody2D>("Rigidbody2D")
//       .field("gravityScale", &Rigidbody2D::gravityScale)
//       .field("bodyType", &Rigidbody2D::bodyType,
//              {{"Dynamic", BodyType::Dynamic}, {"Kinematic", BodyType::Kinematic}});
//   reg.add<MainMenu>("MainMenu").method("StartGame", &MainMenu::StartGame);
//
// A class derived from a registered class names that base once; it takes over the base's
// fields and methods, and a reference to a base in a scene file accepts it:
//
//   reg.add<EnemyTibbo, EnemyApple>("EnemyTibbo").field("flag", &EnemyTibbo::flag);
//
// Fields are set after the component is constructed and before any of its callbacks runs.

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"

namespace engine {

/// A value handed to a registered method by a UI notification.
using MethodArg = std::variant<float, int, bool>;

/// A field a scene file may set on one component class.
struct FieldInfo {
  std::string name;
  /// What a file writes for it ("number", "array of sprite"); a component reference names its
  /// class as `registry` knows it.
  std::function<std::string(const ComponentRegistry& registry)> kind;
  /// Reads and checks the file's value; the setter it returns applies it to each new component.
  std::function<std::unique_ptr<FieldSetter>(const FieldSource&)> compile;
};

/// A public operation UI notifications may call.
struct MethodInfo {
  enum class Arg { None, Float, Int, Bool };
  std::string name;
  /// What the method takes.
  Arg arg = Arg::None;
  /// Calls it on a component of the registered class; the argument is already converted.
  std::function<void(Component&, const MethodArg&)> call;
  /// The component is of the registered class (or derives from it).
  bool (*accepts)(const Component&) = nullptr;
};

/// One registered component class.
class ComponentType {
 public:
  /// The name scene files use ("Rigidbody2D").
  const std::string& name() const { return name_; }
  /// A fresh, default-constructed component, with its typeName() set.
  std::shared_ptr<Component> make() const;
  /// The field of this name, its own or a registered base's, or nullptr.
  const FieldInfo* field(std::string_view name) const;
  /// The method of this name, its own or a registered base's, or nullptr.
  const MethodInfo* method(std::string_view name) const;
  /// Field names, the bases' first, each class's in registration order (for error messages
  /// and tools).
  std::vector<std::string> fieldNames() const;
  /// The registered base the registration named, or nullptr.
  const ComponentType* base() const { return base_; }
  /// The registered class is `cls`, or derives from it through the named bases (every
  /// component is a Component). Component references in scene files go by this.
  bool isA(const std::type_info& cls) const;
  /// The registered C++ class.
  std::type_index cppType() const { return cppType_; }

 private:
  friend class ComponentRegistry;
  template <class C>
  friend class ComponentTypeBuilder;
  ComponentType(std::string name, std::type_index cpp) : name_(std::move(name)), cppType_(cpp) {}

  std::string name_;
  std::type_index cppType_;
  std::function<std::shared_ptr<Component>()> factory_;
  const ComponentType* base_ = nullptr;
  std::vector<FieldInfo> fields_;
  std::vector<MethodInfo> methods_;
};

/// Adds fields and methods to a class being registered; each call returns the builder again.
template <class C>
class ComponentTypeBuilder {
 public:
  explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}

  /// A field of any supported kind (see FieldCodec.h); `member` may belong to a base of C.
  template <class M, class B>
  ComponentTypeBuilder& field(std::string name, M B::*member) {
    static_assert(std::is_base_of_v<B, C>, "the field must belong to the class or one of its bases");
    static_assert(!std::is_function_v<M>, "use method() for operations");
    static_assert(!std::is_enum_v<M>,
                  "enum fields need their names: field(name, member, {{\"Name\", Value}})");
    type_.fields_.push_back({std::move(name), &FieldCodec<M>::kind,
                             [member](const FieldSource& src) -> std::unique_ptr<FieldSetter> {
                               return std::make_unique<Setter<M, B>>(member, FieldCodec<M>::compile(src));
                             }});
    return *this;
  }

  /// A plain-value field whose value must also pass `check`, which throws through the source
  /// (src.failWith, or src.element(i).failWith for one element) when the value cannot be used,
  /// so the error names the file and the JSON path like any other bad value.
  template <class M, class B>
  ComponentTypeBuilder& field(std::string name, M B::*member, void (*check)(const FieldSource&, const M&)) {
    static_assert(std::is_base_of_v<B, C>, "the field must belong to the class or one of its bases");
    static_assert(std::is_same_v<typename FieldCodec<M>::Compiled, M>, "checks are for plain values");
    type_.fields_.push_back({std::move(name), &FieldCodec<M>::kind,
                             [member, check](const FieldSource& src) -> std::unique_ptr<FieldSetter> {
                               M value = FieldCodec<M>::compile(src);
                               check(src, value);
                               return std::make_unique<Setter<M, B>>(member, std::move(value));
                             }});
    return *this;
  }

  /// An enum field read by name: the file writes one of `names`' strings.
  template <class E, class B>
  requires std::is_enum_v<E> ComponentTypeBuilder& field(
      std::string name, E B::*member,
      std::initializer_list<std::pair<std::string_view, std::type_identity_t<E>>> names) {
    static_assert(std::is_base_of_v<B, C>, "the field must belong to the class or one of its bases");
    std::vector<std::pair<std::string, E>> table;
    for (const auto& [n, v] : names) table.emplace_back(std::string(n), v);
    std::string oneOf = "one of";
    for (std::size_t i = 0; i < table.size(); ++i) oneOf += (i ? ", \"" : " \"") + table[i].first + "\"";
    type_.fields_.push_back(
        {std::move(name), [oneOf](const ComponentRegistry&) { return "enum, " + oneOf; },
         [member, table = std::move(table), oneOf](const FieldSource& src) -> std::unique_ptr<FieldSetter> {
           const std::string got = src.string();
           for (const auto& [n, v] : table)
             if (n == got) return std::make_unique<EnumSetter<E, B>>(member, v);
           src.fail(oneOf);
         }});
    return *this;
  }

  /// A public operation without a value (buttons).
  template <class B>
  ComponentTypeBuilder& method(std::string name, void (B::*fn)()) {
    static_assert(std::is_base_of_v<B, C>);
    return addMethod(std::move(name), MethodInfo::Arg::None,
                     [fn](Component& c, const MethodArg&) { (static_cast<C&>(c).*fn)(); });
  }
  /// A public operation taking a float (sliders).
  template <class B>
  ComponentTypeBuilder& method(std::string name, void (B::*fn)(float)) {
    static_assert(std::is_base_of_v<B, C>);
    return addMethod(std::move(name), MethodInfo::Arg::Float, [fn](Component& c, const MethodArg& a) {
      (static_cast<C&>(c).*fn)(std::get<float>(a));
    });
  }
  /// A public operation taking an int (drop-down lists).
  template <class B>
  ComponentTypeBuilder& method(std::string name, void (B::*fn)(int)) {
    static_assert(std::is_base_of_v<B, C>);
    return addMethod(std::move(name), MethodInfo::Arg::Int,
                     [fn](Component& c, const MethodArg& a) { (static_cast<C&>(c).*fn)(std::get<int>(a)); });
  }
  /// A public operation taking a bool (toggles).
  template <class B>
  ComponentTypeBuilder& method(std::string name, void (B::*fn)(bool)) {
    static_assert(std::is_base_of_v<B, C>);
    return addMethod(std::move(name), MethodInfo::Arg::Bool,
                     [fn](Component& c, const MethodArg& a) { (static_cast<C&>(c).*fn)(std::get<bool>(a)); });
  }

 private:
  template <class M, class B>
  class Setter final : public FieldSetter {
   public:
    Setter(M B::*member, typename FieldCodec<M>::Compiled value)
        : member_(member), value_(std::move(value)) {}
    void apply(Component& c, const BuildRefs& refs) const override {
      static_cast<C&>(c).*member_ = FieldCodec<M>::make(value_, refs);
    }

   private:
    M B::*member_;
    typename FieldCodec<M>::Compiled value_;
  };
  template <class E, class B>
  class EnumSetter final : public FieldSetter {
   public:
    EnumSetter(E B::*member, E value) : member_(member), value_(value) {}
    void apply(Component& c, const BuildRefs&) const override { static_cast<C&>(c).*member_ = value_; }

   private:
    E B::*member_;
    E value_;
  };

  static bool isC(const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; }

  ComponentTypeBuilder& addMethod(std::string name, MethodInfo::Arg arg,
                                  std::function<void(Component&, const MethodArg&)> call) {
    type_.methods_.push_back({std::move(name), arg, std::move(call), &isC});
    return *this;
  }

  ComponentType& type_;
};

class ComponentRegistry {
 public:
  /// The program's registry, which the scene loader reads.
  static ComponentRegistry& instance();

  ComponentRegistry() = default;
  ComponentRegistry(const ComponentRegistry&) = delete;
  ComponentRegistry& operator=(const ComponentRegistry&) = delete;

  /// Registers class C under `typeName`, the name scene files use. Registering the same class
  /// under the same name again starts its field and method lists afresh (so a registration
  /// function may run more than once); another class under a taken name throws
  /// std::logic_error. `Base`, when given, is a registered class C derives from: C has its
  /// fields and methods and is one for component references. A base not registered yet
  /// throws std::logic_error.
  template <class C, class Base = Component>
  ComponentTypeBuilder<C> add(std::string typeName) {
    static_assert(std::is_base_of_v<Component, C>, "only components can be registered");
    static_assert(std::is_default_constructible_v<C>,
                  "scene files make components with their default constructor");
    static_assert(std::is_base_of_v<Base, C> && !std::is_same_v<Base, C>,
                  "the base must be a base class of C");
    const ComponentType* base = nullptr;
    if constexpr (!std::is_same_v<Base, Component>) base = baseOf(typeName, typeid(Base));
    ComponentType& t = addType(std::move(typeName), typeid(C));
    t.base_ = base;
    t.factory_ = [] {
      auto c = std::make_shared<C>();
      c->Component::frameHooks_ = hooksOf<C>();
      return std::static_pointer_cast<Component>(c);
    };
    return ComponentTypeBuilder<C>(t);
  }

  /// The class registered under `typeName`, or nullptr.
  const ComponentType* find(std::string_view typeName) const;
  /// The registration of a component's class (by its typeName(), else by its C++ class), or
  /// nullptr for a class never registered.
  const ComponentType* typeOf(const Component& component) const;
  /// A fresh component of the class named `typeName`, or nullptr when there is none.
  std::shared_ptr<Component> make(std::string_view typeName) const;
  /// Every registered type name, sorted.
  std::vector<std::string> typeNames() const;
  /// Every registered class as plain text for whoever writes scene files, sorted by name, one
  /// block each and a blank line between: the name, then "  base: Name" for a class with a
  /// registered base, "  field: kind" per field and "  method Name(kind)" per method, the
  /// bases' first, in registration order. `snare --list-components`.
  std::string listing() const;

  /// Calls the registered method `method` of the component's class. A `void()` method ignores
  /// a given value; a `void(float)` method takes an int value as a float; anything else that
  /// does not match (no such method, a value missing or of the wrong kind) calls nothing and
  /// returns false.
  bool invoke(Component& component, std::string_view method, std::optional<MethodArg> value = {}) const;
  /// The same for a method already looked up (ComponentType::method()); `component` must be
  /// of the class it was registered on (checked, see Check.h).
  static bool call(const MethodInfo& method, Component& component, std::optional<MethodArg> value);

 private:
  ComponentType& addType(std::string name, std::type_index cpp);
  // The registration of `base` for the class being registered as `typeName`; throws when
  // there is none.
  const ComponentType* baseOf(const std::string& typeName, std::type_index base) const;

  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types_;
  std::map<std::type_index, const ComponentType*> byCpp_;
};

}  // namespace engine
