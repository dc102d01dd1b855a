#include "engine/core/EventBinding.h"

#include <optional>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

namespace {

void callAll(const EventBinding& binding, std::optional<MethodArg> value) {
  const ComponentRegistry& reg = ComponentRegistry::instance();
  // By index: a listener may change what it is bound to.
  for (std::size_t i = 0; i < binding.targets.size(); ++i) {
    const EventTarget& t = binding.targets[i];
    Object* o = t.target.get();
    if (!o) continue;
    Component* found = nullptr;
    for (const auto& c : o->components())
      if (c->typeName() == t.component) {
        found = c.get();
        break;
      }
    if (!found) continue;
    const ComponentType* type = t.type ? t.type : reg.find(t.component);
    const MethodInfo* m = type ? type->method(t.method) : nullptr;
    // The listener names the class by its scene name: make sure the component really is one.
    if (!m || type->cppType() != std::type_index(typeid(*found))) continue;
    if (!ComponentRegistry::call(*m, *found, value) && Engine::exists())
      Engine::current().log().warn("event: " + t.component + "." + t.method + " on \"" + o->name() +
                                   "\" does not take this kind of value; not called");
  }
}

}  // namespace

void EventBinding::invoke() const { callAll(*this, std::nullopt); }
void EventBinding::invoke(float value) const { callAll(*this, MethodArg{value}); }
void EventBinding::invoke(int value) const { callAll(*this, MethodArg{value}); }
void EventBinding::invoke(bool value) const { callAll(*this, MethodArg{value}); }

}  // namespace engine
