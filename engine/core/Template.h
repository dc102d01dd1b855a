#pragma once
// An object template (prefab): data from which copies of an object tree are built at run time.
// Scene files declare templates; code can make them too (tests do).

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Object;
class Scene;

/// What a template is built from. The scene loader provides one per declared template.
class TemplateSource {
 public:
  virtual ~TemplateSource() = default;
  /// Builds a fresh copy as a root object of `scene`, without running any callbacks yet.
  virtual Object& build(Scene& scene) const = 0;
  /// The name copies get (for traces and lookups).
  virtual const std::string& name() const = 0;
};

/// A reference to a template, as a component field holds it. Empty when unset.
struct Template {
  std::shared_ptr<const TemplateSource> source;
  explicit operator bool() const { return source != nullptr; }
};

}  // namespace engine
