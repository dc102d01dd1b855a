/*
 * Turns the JSON of scene, template and placed files into a Tree, a flat record of objects,
 * components and compiled fields, and plays that Tree into a Scene. SceneFile::parse checks the
 * top of the file, compiles its templates and then its objects. Compiler walks the objects twice,
 * first collecting records and ids, then compiling fields in the same order. The compilers of one
 * load share a LoadContext, which caches the files they read and gathers asset names. Errors are
 * thrown as SceneError with the file and the path inside it; warnings go to the log or to a
 * per-thread holder.
 */
#include "engine/core/SceneFile.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonDocumentDetail.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneError.h"
#include "engine/core/SceneFileDetail.h"
#include "engine/core/WorldLimits.h"

namespace engine {

namespace scene_detail {

namespace {

// Object trees deeper than this are refused rather than risking the stack.
constexpr int kMaxDepth = 200;

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Scene and template files are the largest data files: room for big stages and for objects
// nested as deep as the loader allows (each level is an object and its "children" array).
constexpr JsonLimits kFileLimits{.maxBytes = 16 << 20, .maxDepth = 2 * kMaxDepth + 64};

// [x, y, z] with every component at most `limit` in size (see WorldLimits.h); `expected` is a
// printf format for the message, with %g for the limit.
Vec3 within(const FieldSource& s, float limit, const char* expected) {
  // The limit applies to each axis by itself and a value equal to it passes; the message quotes
  // both the limit and what the file has.
  const Vec3 v = s.vec3();
  if (std::fabs(v.x) > limit || std::fabs(v.y) > limit || std::fabs(v.z) > limit) {
    char what[128];
    std::snprintf(what, sizeof what, expected, static_cast<double>(limit));
    s.failWith("expected " + std::string(what) + ", got " + s.written());
  }
  return v;
}

}  // namespace

// The depth limit comes to 2 * 200 + 64 = 464 levels. A chain of objects just over the loader's
// 200 takes a little more than 400, so it still parses and is refused by collect, which can name
// the object.
Json parseJson(std::string_view text, const std::string& fileName) {
  JsonDocument doc = JsonDocument::parse(text, fileName, kFileLimits);
  return std::move(doc.data().json);
}

bool isAssetPath(std::string_view path) { return Assets::isAssetPath(path); }

namespace {
// One pointer per thread, so scenes parsed side by side keep their warnings apart. Null means that
// warn() logs at once.
thread_local HeldWarnings* heldWarnings = nullptr;
thread_local AssetWatch* assetWatch = nullptr;
}  // namespace

// Without an engine there is no log to write to, so the line goes to stderr.
void logWarning(const std::string& line) {
  if (Engine::exists())
    Engine::current().log().warn(line);
  else
    std::fprintf(stderr, "warning: %s\n", line.c_str());
}

// One holder at a time per thread: the destructor sets the pointer to null and does not bring back
// an earlier holder.
HeldWarnings::HeldWarnings() { heldWarnings = this; }
HeldWarnings::~HeldWarnings() { heldWarnings = nullptr; }

// Bound to the constructing thread, with the same rule of one at a time as HeldWarnings, so it has
// to be created on the thread that parses.
AssetWatch::AssetWatch(Seen s) : seen(std::move(s)) { assetWatch = this; }
AssetWatch::~AssetWatch() { assetWatch = nullptr; }

// Runs the callback on the parsing thread, in the middle of the parse. An empty callback is
// skipped, because calling an empty std::function throws.
void tellAssetWatch(const std::type_info& kind, const std::string& name) {
  if (assetWatch && assetWatch->seen) assetWatch->seen(kind, name);
}

// ---------------------------------------------------------------------------------------------

Object* Tree::build(Scene& scene) const {
  // Holds the new objects and components at the same indices as their records, which is how the
  // compiled fields find their targets.
  BuildRefs refs;
  refs.objects.resize(objects.size());
  refs.components.resize(components.size());
  // Records are in parent-first order, so the parent's entry in refs is already filled when a
  // child asks for it.
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const ObjectRecord& r = objects[i];
    Object& o = scene.createObject(
        r.name, r.parent >= 0 ? refs.objects[static_cast<std::size_t>(r.parent)] : nullptr);
    refs.objects[i] = &o;
    if (r.tag) o.setTag(*r.tag);
    o.setLayer(r.layer);
    Transform& t = o.transform();
    t.setLocalPosition(r.position);
    if (r.rotation) t.setLocalRotation(*r.rotation);
    if (r.scale) t.setLocalScale(*r.scale);
    for (int k = r.firstComponent; k < r.firstComponent + r.componentCount; ++k) {
      const ComponentRecord& cr = components[static_cast<std::size_t>(k)];
      auto c = cr.type->make();
      if (!cr.enabled) c->setEnabled(false);
      // Copied before the move below, as the second loop still needs the component to apply its
      // fields.
      refs.components[static_cast<std::size_t>(k)] = c;
      o.attach(std::move(c));
    }
  }
  // Every object exists before any field is set, so references may point forwards.
  for (std::size_t k = 0; k < components.size(); ++k)
    for (const auto& f : components[k].fields) f->apply(*refs.components[k], refs);
  // Done after the fields are applied, yet still ahead of Scene::finishBuild(), which this
  // function leaves to its caller and which wakes only active objects.
  for (std::size_t i = 0; i < objects.size(); ++i)
    if (!objects[i].active) refs.objects[i]->setActive(false);
  // The first record is the first root, which for a template is its only one. An empty scene gives
  // nullptr.
  return refs.objects.empty() ? nullptr : refs.objects.front();
}

// ---------------------------------------------------------------------------------------------

const ComponentRegistry& Compiler::registry() const { return context_.registry; }

// The names live in the shared context, so those written in templates and placed files end up in
// the same collection as the scene's own.
AssetNames& Compiler::assets() { return context_.assets; }

void Compiler::fail(const std::string& path, std::string problem) const {
  throw SceneError(fileName(), path, std::move(problem));
}

void Compiler::warn(const std::string& path, const std::string& problem) const {
  // Borrows the error's formatting, so warnings and errors name a place in a file in the same way.
  const std::string line = SceneError(fileName(), path, problem).what();
  if (heldWarnings)
    heldWarnings->lines.push_back(line);
  else
    logWarning(line);
}

// Gives an id's object index as seen from the file now being compiled, or -1. An id is visible if
// that file declares it or lists it under "outside": a placed file reaches the scene's "door" only
// after listing "door".
int Compiler::objectIndex(std::string_view id) const {
  auto it = ids_.find(id);
  if (it == ids_.end()) return -1;
  if (it->second.file == scope_ || scope_->outside.count(id)) return it->second.index;
  return -1;
}

// Completes the message for an id that objectIndex refused. It is empty when no object has the id,
// and otherwise tells how to make the existing one visible.
std::string Compiler::idHint(std::string_view id) const {
  auto it = ids_.find(id);
  if (it == ids_.end()) return "";
  const std::string& where = *it->second.file->fileName;
  return "; it is in " + where + ", so list " + inQuotes(id) + " under \"outside\" in " + fileName() +
         " to reach it";
}

namespace {

// Built on first use, which C++ makes once even when two threads parse at the same time. Being a
// sorted set, it gives the error message its keys in alphabetical order.
const std::set<std::string, std::less<>>& objectKeys() {
  static const std::set<std::string, std::less<>> keys{"id",         "name",     "tag",      "layer",
                                                       "active",     "position", "rotation", "scale",
                                                       "components", "children", "place"};
  return keys;
}

std::string keyList(const std::set<std::string, std::less<>>& keys) {
  std::string s;
  for (const auto& k : keys) s += (s.empty() ? "" : ", ") + k;
  return s;
}

}  // namespace

std::shared_ptr<Tree> Compiler::compileObjects(const Json& objects, const std::string& path) {
  if (!objects.is_array()) FieldSource(&objects, this, path).fail("an array of objects");
  std::vector<std::pair<const Json*, std::string>> roots;
  for (std::size_t i = 0; i < objects.size(); ++i)
    roots.emplace_back(&objects[i], path + "[" + std::to_string(i) + "]");
  return compileRoots(roots);
}

std::shared_ptr<Tree> Compiler::compileRoot(const Json& object, const std::string& path) {
  return compileRoots({{&object, path}});
}

// Starts a new tree and drops the ids and placings of an earlier call. Records of the walk point
// into the JSON, and placings are keyed by the address of the placing object, so the JSON must
// stay in place until this returns.
std::shared_ptr<Tree> Compiler::compileRoots(const std::vector<std::pair<const Json*, std::string>>& roots) {
  tree_ = std::make_shared<Tree>();
  ids_.clear();
  placed_.clear();
  scope_ = &top_;
  // Pass 1: every object, id and component type, so that references may point anywhere.
  for (const auto& [json, path] : roots) collect(*json, path, -1, 0);
  // Has to wait for the whole first pass, because an outside id may belong to an object that comes
  // after the placing one.
  checkOutside();
  // Pass 2: the fields.
  int index = 0;
  // index runs on across the roots: if the first root has two children, the second root starts at
  // 3.
  for (const auto& [json, path] : roots) compileFields(*json, path, index, 0);
  return std::move(tree_);
}

// Gives the scope for one placing and creates it on the first call for that object. The caller has
// made sure that j has "place", which the const operator[] requires. The parsed file is shared by
// its placings, but each placing has a scope of its own.
FileScope& Compiler::placedFile(const Json& j, const std::string& path, int depth) {
  if (auto it = placed_.find(&j); it != placed_.end()) return it->second->scope;
  FieldSource src(&j["place"], this, path);
  const std::string file = src.string();
  if (!isAssetPath(file)) src.fail("a path inside the assets folder");
  // placing_ holds the placed files being walked from the outside in. If a.json places b.json and
  // that places a.json again, the message reads a.json -> b.json -> a.json.
  for (const auto& f : placing_)
    if (f == file) {
      std::string chain;
      for (const auto& n : placing_) chain += n + " -> ";
      src.failWith("placing cycle: " + chain + file);
    }
  if (depth > kMaxDepth) fail(path, "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
  LoadContext::Parsed& parsed = context_.placedFile(file, fileName(), path);
  auto placed = std::make_unique<Placed>();
  placed->fileName = file;
  placed->json = &parsed.json;
  placed->placedAt = path;
  placed->placedFrom = scope_;
  placed->scope.fileName = &placed->fileName;
  placed->scope.templates = &parsed.templates;
  // readTop has already checked that this is an array of non-empty strings.
  if (parsed.outside)
    for (std::size_t i = 0; i < parsed.outside->size(); ++i)
      placed->scope.outside.insert((*parsed.outside)[i].get<std::string>());
  // Taken before the unique_ptr moves into the map; the Placed itself stays where it is on the
  // heap, so the reference remains good.
  FileScope& scope = placed->scope;
  placed_.emplace(&j, std::move(placed));
  // Its templates are checked in its own name, as any file's are.
  const FileScope* before = scope_;
  scope_ = &scope;
  // A file placed a second time finds its templates already Done, since their state is kept with
  // the shared parsed file.
  compileAllTemplates();
  scope_ = before;
  return scope;
}

// Checks the "outside" lists even where no field uses an id. Each listed id must exist in the tree
// and must come from a file other than the one that lists it.
void Compiler::checkOutside() const {
  for (const auto& [json, placed] : placed_) {
    auto o = placed->json->find("outside");
    if (o == placed->json->end()) continue;
    const Json* list = &*o;
    for (std::size_t i = 0; i < list->size(); ++i) {
      const std::string id = (*list)[i].get<std::string>();
      auto it = ids_.find(id);
      const std::string where = "outside[" + std::to_string(i) + "]";
      if (it == ids_.end())
        throw SceneError(placed->fileName, where,
                         "no object with id " + inQuotes(id) + " in the scene that places this file");
      if (it->second.file == &placed->scope)
        throw SceneError(placed->fileName, where, "id " + inQuotes(id) + " is this file's own");
    }
  }
}

// Records one object and then all below it: own children first, then the roots of a placed file.
// compileFields counts records in this same order, so a change to the order here must be made
// there too.
void Compiler::collect(const Json& j, const std::string& path, int parent, int depth) {
  if (depth > kMaxDepth) fail(path, "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
  if (!j.is_object()) FieldSource(&j, this, path).fail("an object");
  for (const auto& [key, value] : j.items())
    if (!objectKeys().count(key))
      fail(path + "." + key,
           "unknown key " + inQuotes(key) + " (an object has " + keyList(objectKeys()) + ")");

  // The index this record will get. It holds because no other object is added before the push_back
  // below.
  const int index = static_cast<int>(tree_->objects.size());
  ObjectRecord r;
  r.parent = parent;
  auto read = [&](const char* key) -> std::optional<FieldSource> {
    auto it = j.find(key);
    if (it == j.end()) return std::nullopt;
    return FieldSource(&*it, this, path + "." + key);
  };
  std::string id;
  if (auto s = read("id")) {
    id = s->string();
    if (id.empty() || id.find(':') != std::string::npos) s->fail("a non-empty id without ':'");
    // One map serves the whole tree, placed files included, so a placed file that gives its
    // objects ids can be placed only once in a tree.
    auto [it, fresh] = ids_.emplace(id, IdEntry{index, s->path(), scope_});
    if (!fresh)
      s->failWith("duplicate id " + inQuotes(id) + " (first at " +
                  (it->second.file == scope_ ? "" : *it->second.file->fileName + ": ") + it->second.path +
                  ")");
  }
  // An object with id "door" and no name is called "door"; with neither it is called "Object".
  if (auto s = read("name"))
    r.name = s->string();
  else
    r.name = id.empty() ? "Object" : id;
  if (auto s = read("tag")) r.tag = s->string();
  if (auto s = read("layer")) {
    const std::string name = s->string();
    r.layer = Layers::index(name);
    if (r.layer < 0) s->failWith("unknown layer " + inQuotes(name) + Layers::unknownHint());
  }
  if (auto s = read("active")) r.active = s->boolean();
  if (auto s = read("position"))
    r.position = within(*s, kWorldExtent, "a position within %g units of the origin on each axis");
  if (auto s = read("rotation")) r.rotation = Quat::fromEuler(s->vec3());
  if (auto s = read("scale")) r.scale = within(*s, kMaxScale, "a scale of at most %g on each axis");

  // All components of an object are added before its children are visited, so they lie side by
  // side. An object with two components and a child with three get the ranges 0 to 1 and 2 to 4.
  r.firstComponent = static_cast<int>(tree_->components.size());
  if (auto it = j.find("components"); it != j.end()) {
    const std::string cpath = path + ".components";
    if (!it->is_array()) FieldSource(&*it, this, cpath).fail("an array of components");
    for (std::size_t k = 0; k < it->size(); ++k) {
      const Json& c = (*it)[k];
      const std::string kpath = cpath + "[" + std::to_string(k) + "]";
      if (!c.is_object()) FieldSource(&c, this, kpath).fail("a component {\"type\": ...}");
      auto t = c.find("type");
      if (t == c.end()) fail(kpath, "missing \"type\"");
      FieldSource ts(&*t, this, kpath + ".type");
      const std::string typeName = ts.string();
      ComponentRecord cr;
      // The type is looked up in this pass so that the second pass can compile a field that refers
      // to a component of a later object.
      cr.type = registry().find(typeName);
      if (!cr.type) ts.failWith("unknown component type " + inQuotes(typeName));
      if (auto e = c.find("enabled"); e != c.end())
        cr.enabled = FieldSource(&*e, this, kpath + ".enabled").boolean();
      tree_->components.push_back(std::move(cr));
    }
  }
  r.componentCount = static_cast<int>(tree_->components.size()) - r.firstComponent;
  // Stored before the children are walked, which keeps every parent at a lower index than its
  // children, as Tree::build needs.
  tree_->objects.push_back(std::move(r));

  if (auto it = j.find("children"); it != j.end()) {
    const std::string cpath = path + ".children";
    if (!it->is_array()) FieldSource(&*it, this, cpath).fail("an array of objects");
    for (std::size_t k = 0; k < it->size(); ++k)
      collect((*it)[k], cpath + "[" + std::to_string(k) + "]", index, depth + 1);
  }
  // A placed file's roots follow the object's own children, in the placed file's name.
  if (j.contains("place")) {
    // depth runs on into the placed file, so the nesting limit covers the combined tree and not
    // each file alone.
    FileScope& scope = placedFile(j, path + ".place", depth);
    const Json& placed = *placed_.at(&j)->json;
    const FileScope* before = scope_;
    scope_ = &scope;
    placing_.push_back(*scope.fileName);
    if (auto o = placed.find("objects"); o != placed.end()) {
      if (!o->is_array()) FieldSource(&*o, this, "objects").fail("an array of objects");
      // Paths start again at "objects", because with scope_ switched they are places in the placed
      // file.
      for (std::size_t k = 0; k < o->size(); ++k)
        collect((*o)[k], "objects[" + std::to_string(k) + "]", index, depth + 1);
    }
    placing_.pop_back();
    scope_ = before;
  }
}

// Second pass over the shape that collect has checked, so arrays and types are not tested again.
// objectIndex is shared by the whole walk and moves on by one for each object, which pairs the
// JSON with its record; r stays valid because no objects are added in this pass.
void Compiler::compileFields(const Json& j, const std::string& path, int& objectIndex, int depth) {
  const ObjectRecord& r = tree_->objects[static_cast<std::size_t>(objectIndex++)];
  if (auto it = j.find("components"); it != j.end()) {
    for (std::size_t k = 0; k < it->size(); ++k) {
      const Json& c = (*it)[k];
      const std::string kpath = path + ".components[" + std::to_string(k) + "]";
      ComponentRecord& cr = tree_->components[static_cast<std::size_t>(r.firstComponent) + k];
      for (const auto& [key, value] : c.items()) {
        // collect has already used both keys, and they are not fields of the component.
        if (key == "type" || key == "enabled") continue;
        const FieldInfo* f = cr.type->field(key);
        FieldSource src(&value, this, kpath + "." + key);
        if (!f) {
          std::string known;
          for (const auto& n : cr.type->fieldNames()) known += (known.empty() ? "" : ", ") + n;
          src.failWith("unknown field " + inQuotes(key) + " of " + cr.type->name() +
                       (known.empty() ? " (it has no fields)" : " (fields: " + known + ")"));
        }
        cr.fields.push_back(f->compile(src));
      }
    }
  }
  if (auto it = j.find("children"); it != j.end())
    for (std::size_t k = 0; k < it->size(); ++k)
      compileFields((*it)[k], path + ".children[" + std::to_string(k) + "]", objectIndex, depth + 1);
  // The placing is found by the address of j, the key it was stored under in the first pass, and
  // comes after the children as it did there.
  if (auto p = placed_.find(&j); p != placed_.end()) {
    const FileScope* before = scope_;
    scope_ = &p->second->scope;
    if (auto o = p->second->json->find("objects"); o != p->second->json->end())
      for (std::size_t k = 0; k < o->size(); ++k)
        compileFields((*o)[k], "objects[" + std::to_string(k) + "]", objectIndex, depth + 1);
    scope_ = before;
  }
}

// Compiles a template the first time it is asked for and returns the kept value after that, so
// templates may use each other whatever their order in the file.
Template Compiler::templateNamed(std::string_view name, const std::string& path) {
  FileTemplates& templates = *scope_->templates;
  auto it = templates.entries.find(name);
  if (it == templates.entries.end()) fail(path, "no template named " + inQuotes(name) + " in \"templates\"");
  FileTemplates::Entry& e = it->second;
  using State = FileTemplates::Entry::State;
  if (e.state == State::Done) return e.value;
  const std::string tpath = "templates." + it->first;
  // Meeting an entry that is still being compiled means that it leads back to itself. With A using
  // B and B using A, the chain reads A -> B -> A.
  if (e.state == State::Compiling) {
    std::string chain;
    for (const auto& n : context_.compiling) chain += n + " -> ";
    fail(path, "template cycle: " + chain + std::string(name));
  }
  e.state = State::Compiling;
  if (e.json->is_string()) {
    const std::string file = e.json->get<std::string>();
    if (!isAssetPath(file)) FieldSource(e.json, this, tpath).fail("a path inside the assets folder");
    context_.compiling.push_back(it->first);
    e.value = context_.templateFile(file, fileName(), tpath);
    context_.compiling.pop_back();
  } else if (e.json->is_object()) {
    // Inline: its own tree, so its ids and references stay within each copy.
    context_.compiling.push_back(it->first);
    // A separate compiler is needed because this one may be halfway through a tree of its own. It
    // shares the templates, and with them their states, so a cycle through an inline template is
    // still noticed.
    Compiler inner(context_, fileName(), templates);
    auto tree = inner.compileRoot(*e.json, tpath);
    std::string rootName = tree->objects.front().name;
    // Without this the root would carry the default name "Object" instead of the template's.
    if (!e.json->contains("name") && !e.json->contains("id")) rootName = it->first;
    tree->objects.front().name = rootName;
    e.value = Template{std::make_shared<TreeTemplate>(std::move(tree), rootName)};
    context_.compiling.pop_back();
  } else {
    FieldSource(e.json, this, tpath).fail("a template file path or an object");
  }
  e.state = State::Done;
  return e.value;
}

// Compiles templates that nothing uses as well, so that a mistake in one is reported when the file
// loads.
void Compiler::compileAllTemplates() {
  for (auto& [name, entry] : scope_->templates->entries) templateNamed(name, "templates." + name);
}

// ---------------------------------------------------------------------------------------------

void LoadContext::readTop(Parsed& parsed, const std::string& fileName, bool placed) {
  // Checks the top level and fills parsed with pointers into its own json. After this call that
  // json must not be replaced or moved, or the template entries and the outside list would dangle.
  const Json& j = parsed.json;
  if (!j.is_object()) throw SceneError(fileName, "", "expected an object {\"objects\": [...]} at the top");
  for (const auto& [key, value] : j.items())
    if (key != "templates" && key != "objects" && !(placed && key == "outside"))
      throw SceneError(fileName, key,
                       "unknown key " + inQuotes(key) +
                           (placed ? " (a placed file's top has templates, objects, outside)"
                                   : " (the top has templates, objects; outside is for placed files)"));
  if (auto o = j.find("outside"); o != j.end()) {
    if (!o->is_array()) throw SceneError(fileName, "outside", "expected an array of ids [\"kid\", ...]");
    for (std::size_t i = 0; i < o->size(); ++i)
      if (!(*o)[i].is_string() || (*o)[i].get<std::string>().empty())
        throw SceneError(fileName, "outside[" + std::to_string(i) + "]", "expected an id string");
    parsed.outside = &*o;
  }
  if (auto t = j.find("templates"); t != j.end()) {
    if (!t->is_object())
      throw SceneError(fileName, "templates", "expected an object {\"Name\": \"path\" or {...}}");
    for (const auto& [name, value] : t->items()) parsed.templates.entries[name].json = &value;
  }
}

// Reads a placed file once per load, however often it is placed. A file that cannot be read is
// reported at the place that asked for it, while mistakes inside it are reported under its own
// name.
LoadContext::Parsed& LoadContext::placedFile(const std::string& path, const std::string& fromFile,
                                             const std::string& fromPath) {
  if (auto it = placed_.find(path); it != placed_.end()) return *it->second;
  std::optional<std::string> text = Assets::read(path);
  if (!text) throw SceneError(fromFile, fromPath, "cannot read placed file " + inQuotes(path));
  auto parsed = std::make_unique<Parsed>();
  parsed->json = parseJson(*text, path);
  readTop(*parsed, path, true);
  // Kept on the heap, so references handed out earlier stay good as more files are added.
  return *placed_.emplace(path, std::move(parsed)).first->second;
}

Template LoadContext::templateFile(const std::string& path, const std::string& fromFile,
                                   const std::string& fromPath) {
  // The entry is made before the file is compiled, so a nested request for the same path finds it.
  // f is used across such nested calls, which may add entries, so files_ must be a map that leaves
  // its elements in place.
  auto [it, fresh] = files_.try_emplace(path);
  FileEntry& f = it->second;
  if (!fresh) {
    // The file is asked for while its own templates or objects are being compiled, so it contains
    // itself.
    if (f.compiling) {
      std::string chain;
      for (const auto& n : compiling) chain += (chain.empty() ? "" : " -> ") + n;
      throw SceneError(fromFile, fromPath, "template cycle: " + chain + " (through " + path + ")");
    }
    return f.value;
  }
  std::optional<std::string> text = Assets::read(path);
  if (!text) throw SceneError(fromFile, fromPath, "cannot read template file " + inQuotes(path));
  f.compiling = true;
  f.fileName = path;
  f.parsed = std::make_unique<Parsed>();
  f.parsed->json = parseJson(*text, f.fileName);
  readTop(*f.parsed, f.fileName);
  Compiler compiler(*this, f.fileName, f.parsed->templates);
  compiler.compileAllTemplates();
  auto o = f.parsed->json.find("objects");
  if (o == f.parsed->json.end())
    throw SceneError(f.fileName, "", "a template file needs \"objects\" with one root object");
  if (!o->is_array() || o->size() != 1)
    FieldSource(&*o, &compiler, "objects").fail("an array of exactly one root object");
  auto tree = compiler.compileRoot((*o)[0], "objects[0]");
  // A root without a name or an id is called after its file ("templates/Bullet.json": "Bullet").
  if (!(*o)[0].contains("name") && !(*o)[0].contains("id")) {
    // With no '/' in the path, npos + 1 wraps to 0 and the whole path is used; with no '.' the
    // second substr keeps the full name.
    std::string stem = path.substr(path.rfind('/') + 1);
    tree->objects.front().name = stem.substr(0, stem.rfind('.'));
  }
  const std::string name = tree->objects.front().name;
  f.value = Template{std::make_shared<TreeTemplate>(std::move(tree), name)};
  f.compiling = false;
  return f.value;
}

}  // namespace scene_detail

// ---------------------------------------------------------------------------------------------

SceneFile::SceneFile(std::string fileName, std::shared_ptr<const scene_detail::Tree> tree)
    : fileName_(std::move(fileName)), tree_(std::move(tree)) {}

std::shared_ptr<const SceneFile> SceneFile::load(std::string_view path, const ComponentRegistry& registry) {
  std::optional<std::string> text = Assets::read(path);
  if (!text) throw SceneError(std::string(path), "", "cannot read the file");
  return parse(*text, std::string(path), registry);
}

std::shared_ptr<const SceneFile> SceneFile::parse(std::string_view text, std::string fileName,
                                                  const ComponentRegistry& registry) {
  using namespace scene_detail;
  // Lives for this one call, so a later load reads template and placed files afresh.
  LoadContext context(registry);
  LoadContext::Parsed parsed;
  parsed.json = parseJson(text, fileName);
  LoadContext::readTop(parsed, fileName);
  Compiler compiler(context, fileName, parsed.templates);
  compiler.compileAllTemplates();
  // A file without "objects" is valid and gives an empty tree, from which build() creates nothing.
  static const Json kNone = Json::array();
  auto o = parsed.json.find("objects");
  auto tree = compiler.compileObjects(o == parsed.json.end() ? kNone : *o, "objects");
  // The name is moved only now that compiling is done, since errors raised before this point still
  // quote it.
  auto file = std::make_shared<SceneFile>(std::move(fileName), std::move(tree));
  file->assets_ = std::move(context.assets);
  return file;
}

// The tree is only read, so one SceneFile can be built any number of times.
void SceneFile::build(Scene& scene) const { tree_->build(scene); }

// Counts children and the objects of placed files, but not those inside templates, which have
// trees of their own.
std::size_t SceneFile::objectCount() const { return tree_->objects.size(); }

}  // namespace engine
