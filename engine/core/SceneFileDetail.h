#pragma once
// Private to the scene loader: the compiled form of a scene or template file and the compiler
// that reads one. Includes nlohmann; only engine/core .cpp files include this header.

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace engine {
class Scene;
class Object;
}  // namespace engine

namespace engine::scene_detail {

using Json = nlohmann::json;

/// One object of a compiled file, in depth-first order.
struct ObjectRecord {
  std::string name;
  std::optional<std::string> tag;
  int layer = 0;
  bool active = true;
  int parent = -1;
  Vec3 position;
  std::optional<Quat> rotation;
  std::optional<Vec3> scale;
  int firstComponent = 0;
  int componentCount = 0;
};

/// One component of a compiled file, with its fields ready to set.
struct ComponentRecord {
  const ComponentType* type = nullptr;
  bool enabled = true;
  std::vector<std::unique_ptr<FieldSetter>> fields;
};

/// A compiled object tree: everything a build needs and nothing it has to look up.
class Tree {
 public:
  /// Makes the objects in `scene` (no callbacks) and returns the first root (nullptr if none).
  Object* build(Scene& scene) const;

  std::vector<ObjectRecord> objects;
  std::vector<ComponentRecord> components;
};

/// A template made from a compiled tree with one root.
class TreeTemplate final : public TemplateSource {
 public:
  TreeTemplate(std::shared_ptr<const Tree> tree, std::string name)
      : tree_(std::move(tree)), name_(std::move(name)) {}
  Object& build(Scene& scene) const override { return *tree_->build(scene); }
  const std::string& name() const override { return name_; }

 private:
  std::shared_ptr<const Tree> tree_;
  std::string name_;
};

/// Parses text as JSON with comments; syntax errors and duplicate keys throw SceneError.
Json parseJson(std::string_view text, const std::string& fileName);

/// True for a path inside the assets folder: relative, '/'-separated, without "..".
bool isAssetPath(std::string_view path);

class LoadContext;

/// The templates one file declares, compiled on first use.
struct FileTemplates {
  struct Entry {
    const Json* json = nullptr;
    enum class State { Pending, Compiling, Done } state = State::Pending;
    Template value;
  };
  std::map<std::string, Entry, std::less<>> entries;
};

/// Compiles one object tree of one file (a scene, a template file or an inline template).
/// References resolve within the tree; "$Name" resolves in the file's templates.
class Compiler {
 public:
  Compiler(LoadContext& context, const std::string& fileName, FileTemplates& templates)
      : context_(context), fileName_(fileName), templates_(templates) {}

  /// Compiles `objects`, an array at `path` (a scene's roots).
  std::shared_ptr<Tree> compileObjects(const Json& objects, const std::string& path);
  /// Compiles one object at `path` with its children (a template).
  std::shared_ptr<Tree> compileRoot(const Json& object, const std::string& path);
  /// Compiles every template the file declares (errors in unused ones surface too).
  void compileAllTemplates();

  // Used by FieldSource.
  const std::string& fileName() const { return fileName_; }
  const ComponentRegistry& registry() const;
  [[noreturn]] void fail(const std::string& path, std::string problem) const;
  /// The object with this id in the tree, or -1.
  int objectIndex(std::string_view id) const;
  const ObjectRecord& object(int index) const { return tree_->objects[static_cast<std::size_t>(index)]; }
  const ComponentRecord& component(int index) const {
    return tree_->components[static_cast<std::size_t>(index)];
  }
  /// The template "$Name" names, compiled if need be.
  Template templateNamed(std::string_view name, const std::string& path);

 private:
  std::shared_ptr<Tree> compileRoots(const std::vector<std::pair<const Json*, std::string>>& roots);
  void collect(const Json& object, const std::string& path, int parent, int depth);
  void compileFields(const Json& object, const std::string& path, int& objectIndex, int depth);

  LoadContext& context_;
  const std::string& fileName_;
  FileTemplates& templates_;
  std::shared_ptr<Tree> tree_;
  std::map<std::string, std::pair<int, std::string>, std::less<>> ids_;  // id -> object, path
};

/// Shared by everything one load reads: template files are compiled once each.
class LoadContext {
 public:
  explicit LoadContext(const ComponentRegistry& registry) : registry(registry) {}

  /// The template in the file at `path` (an asset path), compiled once.
  Template templateFile(const std::string& path, const std::string& fromFile, const std::string& fromPath);
  /// Top-level "templates" and "objects" of a parsed file.
  struct Parsed {
    Json json;
    FileTemplates templates;
  };
  /// Checks the top level of a file and collects its template declarations.
  static void readTop(Parsed& parsed, const std::string& fileName);

  const ComponentRegistry& registry;
  /// Names of the templates being compiled, outermost first, for cycle messages.
  std::vector<std::string> compiling;

 private:
  struct FileEntry {
    bool compiling = false;
    Template value;
    std::unique_ptr<Parsed> parsed;
    std::string fileName;
  };
  std::map<std::string, FileEntry, std::less<>> files_;
};

}  // namespace engine::scene_detail
