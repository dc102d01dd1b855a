/*
 * Keeps the table of component classes and answers lookups by scene-file name or by C++ class.
 * Registration fills two maps: types_ owns the entries and byCpp_ points into them. Field and
 * method lookups start at a class and climb its base_ chain, which is why a base has to be
 * registered before a class that names it. invoke() goes from component to type to method, then
 * leaves matching the value to call().
 */
#include "engine/core/ComponentRegistry.h"

#include <stdexcept>

#include "engine/core/Check.h"

namespace engine {

namespace {

// A method's value in the words of the field kinds (an event binding passes it on).
const char* argKind(MethodInfo::Arg arg) {
  switch (arg) {
    case MethodInfo::Arg::None:
      return "";
    case MethodInfo::Arg::Float:
      return "number";
    case MethodInfo::Arg::Int:
      return "whole number";
    case MethodInfo::Arg::Bool:
      return "bool";
  }
  return "";
}

}  // namespace

std::shared_ptr<Component> ComponentType::make() const {
  auto c = factory_();
  c->setTypeName(name_);
  return c;
}

const FieldInfo* ComponentType::field(std::string_view name) const {
  // The nearest class wins, so a derived field hides a base's field of the same name. The pointer
  // returned points into a vector: registering more fields on that type, or registering it again,
  // can invalidate it.
  for (const ComponentType* t = this; t; t = t->base_)
    for (const auto& f : t->fields_)
      if (f.name == name) return &f;
  return nullptr;
}

const MethodInfo* ComponentType::method(std::string_view name) const {
  for (const ComponentType* t = this; t; t = t->base_)
    for (const auto& m : t->methods_)
      if (m.name == name) return &m;
  return nullptr;
}

std::vector<std::string> ComponentType::fieldNames() const {
  // Recursion puts the root's names first; a name declared by both base and derived class is
  // listed twice.
  std::vector<std::string> out = base_ ? base_->fieldNames() : std::vector<std::string>{};
  for (const auto& f : fields_) out.push_back(f.name);
  return out;
}

bool ComponentType::isA(const std::type_info& cls) const {
  // Answered up front because a type registered without a base ends its chain at null, not at an
  // entry for Component.
  if (cls == typeid(Component)) return true;
  for (const ComponentType* t = this; t; t = t->base_)
    if (t->cppType_ == std::type_index(cls)) return true;
  return false;
}

ComponentRegistry& ComponentRegistry::instance() {
  static ComponentRegistry registry;
  return registry;
}

ComponentType& ComponentRegistry::addType(std::string name, std::type_index cpp) {
  if (name.empty()) throw std::logic_error("a component type needs a name");
  if (auto it = types_.find(name); it != types_.end()) {
    ComponentType& t = *it->second;
    if (t.cppType_ != cpp)
      throw std::logic_error("component type name \"" + name + "\" is already taken by another class");
    // The entry is emptied in place, not replaced, so pointers to it in byCpp_ and in derived
    // types' base_ stay good.
    t.fields_.clear();
    t.methods_.clear();
    return t;
  }
  // The name is copied here because it is moved into the map below. Holding the type by unique_ptr
  // keeps its address fixed for those who point to it.
  auto t = std::unique_ptr<ComponentType>(new ComponentType(name, cpp));
  ComponentType& ref = *t;
  types_.emplace(std::move(name), std::move(t));
  byCpp_.emplace(cpp, &ref);  // a class under two names: the first one answers typeOf
  return ref;
}

const ComponentType* ComponentRegistry::baseOf(const std::string& typeName, std::type_index base) const {
  // add() calls this before addType(), so a missing base throws before the new type is entered.
  auto it = byCpp_.find(base);
  if (it == byCpp_.end())
    throw std::logic_error("component type \"" + typeName +
                           "\" names a base class that is not registered yet");
  return it->second;
}

const ComponentType* ComponentRegistry::find(std::string_view typeName) const {
  auto it = types_.find(typeName);
  return it == types_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::typeOf(const Component& component) const {
  // The name goes first so that a class registered under two names resolves to the entry that made
  // the component.
  if (!component.typeName().empty())
    if (const ComponentType* t = find(component.typeName())) return t;
  // typeid gives the exact dynamic class, so an unregistered class derived from a registered one
  // finds nothing here.
  auto it = byCpp_.find(std::type_index(typeid(component)));
  return it == byCpp_.end() ? nullptr : it->second;
}

std::shared_ptr<Component> ComponentRegistry::make(std::string_view typeName) const {
  const ComponentType* t = find(typeName);
  return t ? t->make() : nullptr;
}

std::vector<std::string> ComponentRegistry::typeNames() const {
  std::vector<std::string> out;
  out.reserve(types_.size());
  for (const auto& [name, t] : types_) out.push_back(name);
  return out;
}

std::string ComponentRegistry::listing() const {
  std::string out;
  for (const auto& [name, t] : types_) {
    // Each block already ends in a newline, so one more makes the blank line between blocks.
    if (!out.empty()) out += '\n';
    out += name + '\n';
    if (t->base_) out += "  base: " + t->base_->name() + '\n';
    // The bases' fields first, then their methods, as the scene loader looks them up.
    std::vector<const ComponentType*> chain;
    for (const ComponentType* c = t.get(); c; c = c->base_) chain.insert(chain.begin(), c);
    bool any = false;
    for (const ComponentType* c : chain)
      for (const auto& f : c->fields_) {
        out += "  " + f.name + ": " + f.kind(*this) + '\n';
        any = true;
      }
    for (const ComponentType* c : chain)
      for (const auto& m : c->methods_) {
        out += "  method " + m.name + "(" + argKind(m.arg) + ")\n";
        any = true;
      }
    if (!any) out += "  (no fields)\n";
  }
  return out;
}

bool ComponentRegistry::invoke(Component& component, std::string_view method,
                               std::optional<MethodArg> value) const {
  const ComponentType* t = typeOf(component);
  const MethodInfo* m = t ? t->method(method) : nullptr;
  return m && call(*m, component, value);
}

bool ComponentRegistry::call(const MethodInfo& method, Component& component, std::optional<MethodArg> value) {
  const MethodInfo* m = &method;
  SNARE_CHECK(!m->accepts || m->accepts(component),
              "ComponentRegistry::call is given a component of the class the method was registered on");
  using Arg = MethodInfo::Arg;
  switch (m->arg) {
    case Arg::None:
      m->call(component, MethodArg{});
      return true;
    case Arg::Float:
      if (!value) return false;
      // The registered wrapper reads the argument with std::get<float>, which throws on an int; an
      // int 3 is therefore passed on as 3.0f.
      if (const float* f = std::get_if<float>(&*value)) {
        m->call(component, *f);
        return true;
      }
      if (const int* i = std::get_if<int>(&*value)) {
        m->call(component, static_cast<float>(*i));
        return true;
      }
      return false;
    case Arg::Int:
      // No conversion this way: a float 2.0 is refused even though it is whole.
      if (!value || !std::holds_alternative<int>(*value)) return false;
      m->call(component, *value);
      return true;
    case Arg::Bool:
      if (!value || !std::holds_alternative<bool>(*value)) return false;
      m->call(component, *value);
      return true;
  }
  return false;
}

}  // namespace engine
