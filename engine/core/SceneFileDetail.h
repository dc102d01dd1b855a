#pragma once
// Private to the scene loader: the compiled form of a scene or template file and the compiler
// that reads one. Includes nlohmann; only engine/core .cpp files include this header.

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/AssetNames.h"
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

/// Parses text through JsonDocument, within the bounds of a scene file; syntax errors, duplicate
/// keys and text past the bounds throw SceneError.
Json parseJson(std::string_view text, const std::string& fileName);

/// True for a path inside the assets folder (Assets::isAssetPath).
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

/// One file whose objects a tree holds: the scene or template file itself, or a file placed
/// under one of its objects ("place").
struct FileScope {
  const std::string* fileName = nullptr;
  FileTemplates* templates = nullptr;
  /// Ids of other files of the tree this file may reference (its "outside" list).
  std::set<std::string, std::less<>> outside;
};

/// Compiles one object tree of one file (a scene, a template file or an inline template),
/// with the files placed under its objects. References resolve within the tree: within the
/// writing file, or to an id of another file of the tree that the writing file lists under
/// "outside". "$Name" resolves in the writing file's templates.
class Compiler {
 public:
  Compiler(LoadContext& context, const std::string& fileName, FileTemplates& templates)
      : context_(context), top_{&fileName, &templates, {}}, scope_(&top_) {}

  /// Compiles `objects`, an array at `path` (a scene's roots).
  std::shared_ptr<Tree> compileObjects(const Json& objects, const std::string& path);
  /// Compiles one object at `path` with its children (a template).
  std::shared_ptr<Tree> compileRoot(const Json& object, const std::string& path);
  /// Compiles every template the file declares (errors in unused ones surface too).
  void compileAllTemplates();

  // Used by FieldSource.
  const std::string& fileName() const { return *scope_->fileName; }
  const ComponentRegistry& registry() const;
  /// The asset names of everything the load reads.
  AssetNames& assets();
  [[noreturn]] void fail(const std::string& path, std::string problem) const;
  /// Warns about something at `path` that does not stop the file loading: one line in the
  /// running engine's log (standard error without one), in the form of a SceneError's message.
  void warn(const std::string& path, const std::string& problem) const;
  /// The object with this id that the file being compiled may reference, or -1.
  int objectIndex(std::string_view id) const;
  /// Why `id` cannot be referenced from the file being compiled, for an error message: empty
  /// when no file of the tree has it.
  std::string idHint(std::string_view id) const;
  const ObjectRecord& object(int index) const { return tree_->objects[static_cast<std::size_t>(index)]; }
  const ComponentRecord& component(int index) const {
    return tree_->components[static_cast<std::size_t>(index)];
  }
  /// The template "$Name" names, compiled if need be.
  Template templateNamed(std::string_view name, const std::string& path);

 private:
  struct IdEntry {
    int index = 0;
    std::string path;
    const FileScope* file = nullptr;
  };

  std::shared_ptr<Tree> compileRoots(const std::vector<std::pair<const Json*, std::string>>& roots);
  void collect(const Json& object, const std::string& path, int parent, int depth);
  void compileFields(const Json& object, const std::string& path, int& objectIndex, int depth);
  /// The file an object's "place" names, read and checked once per compile.
  FileScope& placedFile(const Json& object, const std::string& path, int depth);
  /// Checks every "outside" id of every placed file against the whole tree.
  void checkOutside() const;

  LoadContext& context_;
  FileScope top_;
  const FileScope* scope_;
  std::shared_ptr<Tree> tree_;
  std::map<std::string, IdEntry, std::less<>> ids_;
  // The files placed in this tree, by the object (its JSON) that places them.
  struct Placed {
    std::string fileName;
    const Json* json = nullptr;
    FileScope scope;
    std::string placedAt;  // the path of the "place" key, in the placing file
    const FileScope* placedFrom = nullptr;
  };
  std::map<const Json*, std::unique_ptr<Placed>> placed_;
  std::vector<std::string> placing_;  // files being placed, outermost first (cycles)
};

/// Shared by everything one load reads: template files are compiled once each.
class LoadContext {
 public:
  explicit LoadContext(const ComponentRegistry& components) : registry(components) {}

  /// The template in the file at `path` (an asset path), compiled once.
  Template templateFile(const std::string& path, const std::string& fromFile, const std::string& fromPath);
  /// Top-level "templates" and "objects" of a parsed file.
  struct Parsed {
    Json json;
    FileTemplates templates;
    const Json* outside = nullptr;  // a placed file's "outside" list, if it has one
  };
  /// Checks the top level of a file and collects its template declarations. A file placed
  /// under an object may also list the ids it reaches outside itself.
  static void readTop(Parsed& parsed, const std::string& fileName, bool placed = false);

  /// A file placed under an object: parsed and checked once per load, kept for the load.
  Parsed& placedFile(const std::string& path, const std::string& fromFile, const std::string& fromPath);

  const ComponentRegistry& registry;
  /// The asset names written in every file of the load: the scene, its placed files and its
  /// templates (all of them, used or not).
  AssetNames assets;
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
  std::map<std::string, std::unique_ptr<Parsed>, std::less<>> placed_;
};

/// A compile warning's line into the running engine's log (standard error without one).
void logWarning(const std::string& line);

/// While one lives, compile warnings on its thread are kept in `lines` instead of logged: a
/// scene parsed on a worker must not write the engine's log, which belongs to the main thread.
/// Whoever made it logs them afterwards.
struct HeldWarnings {
  HeldWarnings();
  ~HeldWarnings();
  HeldWarnings(const HeldWarnings&) = delete;
  HeldWarnings& operator=(const HeldWarnings&) = delete;
  std::vector<std::string> lines;
};

/// While one lives, each asset name the files compiled on this thread note is also told to
/// `seen`, as it comes (a name may come more than once): what the scene needs can start
/// loading before its parse is done.
struct AssetWatch {
  using Seen = std::function<void(const std::type_info& kind, const std::string& name)>;
  explicit AssetWatch(Seen seen);
  ~AssetWatch();
  AssetWatch(const AssetWatch&) = delete;
  AssetWatch& operator=(const AssetWatch&) = delete;
  Seen seen;
};
/// Tells this thread's AssetWatch, if there is one, of a noted asset name.
void tellAssetWatch(const std::type_info& kind, const std::string& name);

}  // namespace engine::scene_detail
