// Building scenes and template copies from parsed files: every field kind, references,
// templates and rebuilds.
#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneCatalog.h"
#include "engine/core/SceneCatalogLoad.h"
#include "engine/core/SceneFile.h"
#include "tests/core/SceneTestComponents.h"

using namespace engine;
using scene_test::Base;
using scene_test::Derived;
using scene_test::Mode;
using scene_test::Probe;

namespace {

// Scenes are written as JSON text, built by the real parser and engine, and then checked through
// the live objects and components. A test calls load() first, which parses the text, wraps it in a
// factory and makes it scene 0. After that find() and probe() reach into the running scene by
// object name. The assets root is shared by the whole process, so the fixture saves it and puts it
// back around each test. The registry tests further down need no scene and fill registries of
// their own.
class SceneFileBuildTest : public ::testing::Test {
 protected:
  // The root is read before setUpSceneTests() runs, so that TearDown() returns to whatever was set
  // before this test. Swapping the two lines could save the test's own root instead.
  void SetUp() override {
    savedRoot_ = Assets::root();
    scene_test::setUpSceneTests();
    engine_.log().setQuiet(true);
  }
  void TearDown() override { Assets::setRoot(savedRoot_); }

  // Parses `text` and loads it as scene 0 of the engine.
  void load(const char* text) {
    // The list holds one factory, so index 0 is the scene just parsed. Parsing happens once here,
    // and a later reload of scene 0 builds again from the same parsed file. A failed ASSERT leaves
    // load() but not the test that called it.
    engine_.setScenes({SceneCatalog::factory(SceneFile::parse(text, "test.json"))});
    ASSERT_TRUE(engine_.loadSceneNow(0));
  }
  // Looks up by the object's name, not its id. A scene with id "cam" and name "Camera" is referred
  // to as "@cam" in the text but found with find("Camera") here.
  Object& find(std::string_view name) {
    Object* o = engine_.scene().find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  Probe& probe(std::string_view name) { return *find(name).getComponent<Probe>(); }

  // googletest makes a new fixture object for each test, so every test starts with its own engine,
  // and the warning counts checked below are not carried over from another test.
  Engine engine_;
  std::string savedRoot_;
};

// One Probe carries a value for each of its registered fields, and the other objects exist to be
// pointed at. "@other" and "@d" are used before those objects appear in the text, so references
// must resolve whatever the order. The two templates cover both ways to declare one: a path to a
// file and an inline body.
TEST_F(SceneFileBuildTest, EveryFieldKindReadsBack) {
  load(R"({
    // comments are allowed anywhere
    "templates": { "Spark": "templates/Spark.json", "Puff": { "name": "Puff" } },
    "objects": [
      { "id": "p", "name": "P", "components": [
        { "type": "Probe", "speed": 6.5, "precise": 0.1, "count": -7, "flag": true, "label": "kid/é",
          "v2": [1.5, -2], "v3": [1, 2, 3], "target": "@other", "peer": "@p", "base": "@d",
          "bullet": "$Spark", "mask": ["Ground", "Player"], "mode": "Fly",
          "sprite": "kid/idle_0", "sound": "Jump", "anim": "kid", "video": "final_battle",
          "font": "pixel", "text": "credits",
          "onClick": [{ "target": "@other", "component": "Probe", "method": "Ping" }],
          "speeds": [1, 2.5], "switches": [true, false], "points": [[0, 1, 2]],
          "targets": ["@other", null, "@p"], "bullets": ["$Spark", "$Puff", null],
          "frames": ["a", "b"] } ] },
      { "id": "other", "name": "Other", "components": [ { "type": "Probe" } ] },
      { "id": "d", "name": "D", "components": [ { "type": "Other" }, { "type": "Derived", "hp": 9, "armour": 4 } ] }
    ] })");
  Probe& p = probe("P");
  Object& other = find("Other");
  EXPECT_EQ(p.speed, 6.5f);
  // This compares as double. Had the value passed through a float on its way, it would read back
  // as about 0.1000000015 and fail.
  EXPECT_EQ(p.precise, 0.1);
  EXPECT_EQ(p.count, -7);
  EXPECT_TRUE(p.flag);
  EXPECT_EQ(p.label, "kid/é");
  EXPECT_EQ(p.v2, Vec2(1.5f, -2.0f));
  EXPECT_EQ(p.v3, Vec3(1, 2, 3));
  EXPECT_EQ(p.target.get(), &other);
  // "@p" is the id of the object this Probe sits on. The reference gives no type, so the field's
  // own type picks the component, and here that is the Probe itself.
  EXPECT_EQ(p.peer.get(), &p);
  ASSERT_TRUE(p.base);
  EXPECT_EQ(static_cast<Derived*>(p.base.get())->hp, 9);  // the first Base on "d", past Other
  EXPECT_EQ(p.base->armour, 4);                           // a field Derived has from its base
  ASSERT_TRUE(p.bullet);
  EXPECT_EQ(p.bullet.source->name(), "Spark");
  // Layer names become bit positions: "Ground" is layer 8 and "Player" layer 9, so the mask is 256
  // + 512 = 768.
  EXPECT_EQ(p.mask.bits, (1u << 8) | (1u << 9));
  EXPECT_EQ(p.mode, Mode::Fly);
  EXPECT_EQ(p.sprite.name, "kid/idle_0");
  EXPECT_EQ(p.sound.name, "Jump");
  EXPECT_EQ(p.anim.name, "kid");
  EXPECT_EQ(p.video.name, "final_battle");
  EXPECT_EQ(p.font.name, "pixel");
  EXPECT_EQ(p.text.name, "credits");
  ASSERT_EQ(p.onClick.targets.size(), 1u);
  EXPECT_EQ(p.onClick.targets[0].target.get(), &other);
  EXPECT_EQ(p.speeds, (std::vector<float>{1.0f, 2.5f}));
  EXPECT_EQ(p.switches, (std::vector<bool>{true, false}));
  EXPECT_EQ(p.points, (std::vector<Vec3>{{0, 1, 2}}));
  ASSERT_EQ(p.targets.size(), 3u);
  EXPECT_EQ(p.targets[0].get(), &other);
  // A null inside an array of references keeps its slot as an empty reference. The size stays 3
  // and "@p" is still at index 2.
  EXPECT_FALSE(p.targets[1]);
  EXPECT_EQ(p.targets[2].get(), &p.object());
  ASSERT_EQ(p.bullets.size(), 3u);
  EXPECT_EQ(p.bullets[1].source->name(), "Puff");
  EXPECT_FALSE(p.bullets[2]);
  EXPECT_EQ(p.frames.size(), 2u);
  EXPECT_EQ(p.typeName(), "Probe");
  // The fields were in place before the first callback.
  EXPECT_EQ(p.speedAtAwake, 6.5f);
  EXPECT_TRUE(p.targetAtAwake);
}

// The text leaves out speed and gives null for the other fields checked. Both must leave the field
// as the class set it up. A null for a whole array is accepted like this, while a null inside an
// array of numbers is an error (WrongTypeInArray in the error tests).
TEST_F(SceneFileBuildTest, NullAndMissingKeepDefaults) {
  load(R"({"objects": [{ "name": "P", "components": [
      { "type": "Probe", "target": null, "peer": null, "bullet": null, "sprite": null, "speeds": null } ] }]})");
  Probe& p = probe("P");
  EXPECT_EQ(p.speed, 1.0f);
  EXPECT_FALSE(p.target);
  EXPECT_FALSE(p.peer);
  EXPECT_FALSE(p.bullet);
  EXPECT_FALSE(p.sprite);
  EXPECT_TRUE(p.speeds.empty());
}

TEST_F(SceneFileBuildTest, ObjectPropertiesAndLocalChildPositions) {
  load(R"({"objects": [
      { "id": "root", "name": "Stage", "tag": "Stage", "layer": "Ground", "position": [0, -150, 0],
        "rotation": [0, 180, 0], "scale": [2, 2, 1],
        "children": [ { "name": "Floor", "position": [1, 0, 0] } ] },
      { "name": "Off", "active": false, "components": [ { "type": "Probe" } ] },
      { "name": "Disabled", "components": [ { "type": "Probe", "enabled": false } ] },
      { "components": [] } ]})");
  Object& stage = find("Stage");
  EXPECT_EQ(stage.tag(), "Stage");
  // The layer name is turned into its number, the same 8 that gives bit 8 in the mask of the field
  // test.
  EXPECT_EQ(stage.layer(), 8);
  Object& floor = find("Floor");
  EXPECT_EQ(floor.parent(), &stage);
  EXPECT_EQ(floor.transform().localPosition(), Vec3(1, 0, 0));
  const Vec3 w = floor.transform().position();  // turned about y and scaled by the stage
  // The local (1, 0, 0) is scaled by 2 to (2, 0, 0), turned half a circle about y to (-2, 0, 0),
  // then moved by the stage to (-2, -150, 0). The checks allow a small error because a half turn
  // is not exact in float.
  EXPECT_NEAR(w.x, -2.0f, 1e-5f);
  EXPECT_NEAR(w.y, -150.0f, 1e-5f);
  EXPECT_EQ(floor.tag(), "Untagged");
  // An object with neither name nor id is called "Object", and its empty component list is
  // accepted.
  EXPECT_EQ(find("Object").components().size(), 0u);  // no id, no name

  Object& off = find("Off");
  EXPECT_FALSE(off.activeSelf());
  EXPECT_EQ(off.getComponent<Probe>()->awakes, 0);  // wakes at its first switch-on
  off.setActive(true);
  EXPECT_EQ(off.getComponent<Probe>()->awakes, 1);
  // "enabled" stands beside the fields in the component's body but is not one of Probe's
  // registered fields, so the loader handles it apart from them.
  EXPECT_FALSE(probe("Disabled").enabled());
}

TEST_F(SceneFileBuildTest, ObjectsBornInactiveAreNotTracedAsSwitched) {
  std::vector<std::string> lines;
  // The capture starts before the load, so that lines written while the scene is being built are
  // seen too.
  engine_.trace().capture([&](const std::string& l) { lines.push_back(l); });
  load(R"({"objects": [ { "name": "Off", "active": false } ]})");
  for (const auto& l : lines) EXPECT_EQ(l.find("\"active\""), std::string::npos) << l;
  // A real switch must still be traced. Without this half the loop above would also pass if
  // tracing wrote nothing at all.
  find("Off").setActive(true);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("\"ev\":\"active\""), std::string::npos) << lines.back();
  // The capture holds a reference to the local lines, and engine_ outlives this test body, so the
  // trace is closed while lines still exists.
  engine_.trace().close();
}

TEST_F(SceneFileBuildTest, ReferencesReadAbsentAfterTheirObjectIsDestroyed) {
  // The two references cover both forms: "@b" for an object and "@b:Probe" for a component with
  // its type named.
  load(R"({"objects": [
      { "id": "a", "name": "A", "components": [ { "type": "Probe", "target": "@b", "peer": "@b:Probe" } ] },
      { "id": "b", "name": "B", "components": [ { "type": "Probe" } ] } ]})");
  Probe& a = probe("A");
  ASSERT_TRUE(a.target);
  ASSERT_TRUE(a.peer);
  engine_.scene().destroy(find("B"));
  // The references are read after a step has followed destroy(), so this test does not fix what
  // they give in between.
  engine_.step(0.02);
  EXPECT_FALSE(a.target);
  EXPECT_FALSE(a.peer);
}

TEST_F(SceneFileBuildTest, TemplateCopiesAtAPositionWithTheirOwnRotationAndOwnReferences) {
  load(R"({"templates": { "Shooter": "templates/Shooter.json" },
           "objects": [ { "name": "Gun", "components": [ { "type": "Probe", "bullet": "$Shooter" } ] } ]})");
  // The shooter template names the spark template in its own file.
  const Template& shooter = probe("Gun").bullet;
  // No rotation is passed, as in the first spark copy below. The two spark copies then compare the
  // two ways to call instantiate().
  Object& s = engine_.scene().instantiate(shooter, {0, 0, 0});
  // The template handle is copied out of the shooter's Probe, so the later copies do not depend on
  // that component.
  const Template spark = s.getComponent<Probe>()->bullet;
  ASSERT_TRUE(spark);

  Object& one = engine_.scene().instantiate(spark, {3, 4, 0});
  // A rotation given by the caller replaces the template's own, so this copy stands straight while
  // the first keeps its 45 degrees about z.
  Object& two = engine_.scene().instantiate(spark, {-1, 0, 0}, Quat::identity());
  EXPECT_EQ(one.name(), "Spark");
  EXPECT_EQ(one.tag(), "Enemy");
  EXPECT_EQ(one.transform().position(), Vec3(3, 4, 0));
  const Vec3 e = one.transform().rotation().euler();
  EXPECT_NEAR(e.z, 45.0f, 1e-3f);  // the template's own rotation
  EXPECT_EQ(two.transform().rotation(), Quat::identity());
  // Each copy must point at its own parts: the root at its own glow child, and that child back at
  // its own root. A reference left on the template or shared between copies would fail for at
  // least one of the two.
  for (Object* copy : {&one, &two}) {
    ASSERT_EQ(copy->children().size(), 1u);
    Object* glow = copy->children()[0];
    EXPECT_EQ(copy->getComponent<Probe>()->target.get(), glow);
    EXPECT_EQ(glow->getComponent<Probe>()->target.get(), copy);
    EXPECT_EQ(glow->getComponent<Probe>()->peer.get(), copy->getComponent<Probe>());
    EXPECT_EQ(glow->getComponent<Probe>()->awakes, 1);  // alive at once
  }
  Object* glowOne = one.children()[0];
  // The child's offset is local, so it stays 1 in y although its root was placed at (3, 4, 0) and
  // is turned.
  EXPECT_NEAR(glowOne->transform().localPosition().y, 1.0f, 1e-6f);
}

TEST_F(SceneFileBuildTest, PlacedFilesBecomeChildrenAndReachOnlyWhatTheyListOutside) {
  // The scene text declares no templates, so the "Puff" checked at the end can only come from the
  // placed file. "kid" is the one id here that the placed file reaches from outside.
  load(R"({"objects": [ { "id": "kid", "name": "Kid" },
                         { "name": "Room", "position": [10, 0, 0], "place": "placed/room.json",
                           "children": [ { "name": "Door" } ] } ]})");
  Object& room = find("Room");
  // The room's own children first, then the placed file's roots, in order.
  ASSERT_EQ(room.children().size(), 3u);
  EXPECT_EQ(room.children()[0]->name(), "Door");
  EXPECT_EQ(room.children()[1]->name(), "Lamp");
  EXPECT_EQ(room.children()[2]->name(), "Closet");
  // Room stands at x = 10 with no rotation or scale, so a world position of (11, 2, 0) means the
  // lamp is at (1, 2, 0) in its parent.
  EXPECT_EQ(find("Lamp").transform().position(), Vec3(11, 2, 0));
  EXPECT_EQ(find("Shelf").transform().position(), Vec3(10, -1, 0));
  // References across files go to what each file lists under "outside"; templates stay the
  // placed file's own.
  EXPECT_EQ(probe("Lamp").target.get(), &find("Kid"));
  EXPECT_EQ(probe("Lamp").peer.get(), &probe("Shelf"));
  EXPECT_EQ(probe("Shelf").target.get(), &find("Lamp"));
  ASSERT_TRUE(probe("Lamp").bullet);
  EXPECT_EQ(probe("Lamp").bullet.source->name(), "Puff");
}

// Neither template body gives a name. "Dust" is written inline, so its key is the one name it can
// take, while for "Puff" the key and the file name are the same.
TEST_F(SceneFileBuildTest, NamelessTemplatesAreCalledAfterTheirFileOrKey) {
  load(R"({"templates": { "Puff": "templates/Puff.json", "Dust": { "components": [] } },
           "objects": [ { "name": "P", "components": [ { "type": "Probe", "bullets": ["$Puff", "$Dust"] } ] } ]})");
  const Probe& p = probe("P");
  EXPECT_EQ(engine_.scene().instantiate(p.bullets[0], {}).name(), "Puff");
  EXPECT_EQ(engine_.scene().instantiate(p.bullets[1], {}).name(), "Dust");
}

TEST_F(SceneFileBuildTest, ReloadBuildsFreshObjectsWithSceneValues) {
  load(R"({"objects": [
      { "id": "kid", "name": "Kid", "position": [1, 2, 0],
        "components": [ { "type": "Probe", "speed": 6.5, "target": "@cam" } ] },
      { "id": "cam", "name": "Camera" } ]})");
  Object& kid = find("Kid");
  // The old object is watched through an ObjectRef, which reads as empty once the object is gone.
  // The plain reference kid must not be used after the reload.
  ObjectRef oldKid = kid.ref();
  kid.getComponent<Probe>()->speed = 100.0f;
  kid.transform().setPosition({50, 50, 0});
  // requestLoad() only asks for the load, which takes place during the next step. The changes to
  // speed and position made just before must not reach the new objects.
  engine_.requestLoad(0);
  engine_.step(0.02);
  EXPECT_FALSE(oldKid);
  Object& fresh = find("Kid");
  EXPECT_EQ(fresh.transform().position(), Vec3(1, 2, 0));
  EXPECT_EQ(fresh.getComponent<Probe>()->speed, 6.5f);
  EXPECT_EQ(fresh.getComponent<Probe>()->target.get(), &find("Camera"));
  // Two objects, not four: the old scene is gone and the new one is not added to it.
  EXPECT_EQ(engine_.scene().objects().size(), 2u);
}

TEST_F(SceneFileBuildTest, EventBindingCallsRegisteredMethodsWithTheirValues) {
  // The four listeners take nothing, a float, an int and a bool, in that order, so each call below
  // shows which kinds of value reach which method.
  load(R"({"objects": [
      { "id": "menu", "name": "Menu", "components": [ { "type": "Probe" } ] },
      { "name": "Button", "components": [ { "type": "Probe", "onClick": [
          { "target": "@menu", "component": "Probe", "method": "Ping" },
          { "target": "@menu", "component": "Probe", "method": "SetVolume" },
          { "target": "@menu", "component": "Probe", "method": "Pick" },
          { "target": "@menu", "component": "Probe", "method": "Toggle" } ] } ] } ]})");
  Probe& menu = probe("Menu");
  const EventBinding& click = probe("Button").onClick;
  click.invoke();  // only the method without a value can run
  EXPECT_EQ(menu.pings, 1);
  EXPECT_EQ(menu.volume, -1.0f);
  EXPECT_EQ(engine_.log().warnings().size(), 3u);
  click.invoke(0.25f);
  EXPECT_EQ(menu.pings, 2);
  EXPECT_EQ(menu.volume, 0.25f);
  click.invoke(3);  // an int reaches a float method too
  EXPECT_EQ(menu.picked, 3);
  EXPECT_EQ(menu.volume, 3.0f);
  click.invoke(true);
  EXPECT_TRUE(menu.toggled);
  EXPECT_EQ(menu.pings, 4);

  // Without a value, SetVolume, Pick and Toggle warn. The float is refused by Pick and Toggle, the
  // int by Toggle, and the bool by SetVolume and Pick. That makes 3 + 2 + 1 + 2 = 8, while Ping
  // ran all four times.
  const std::size_t warned = engine_.log().warnings().size();
  EXPECT_EQ(warned, 3u + 2u + 1u + 2u);  // one per listener that cannot take the value
  engine_.scene().destroy(find("Menu"));
  engine_.step(0.02);
  click.invoke();  // the target is gone: nothing happens, not even a warning
  EXPECT_EQ(engine_.log().warnings().size(), warned);
}

TEST_F(SceneFileBuildTest, EventBindingUsesTheRegistryItWasLoadedWith) {
  ComponentRegistry local;  // the program's registry has no "LocalProbe"
  // The same class is registered here under another name, with just the field and the method this
  // scene uses.
  local.add<Probe>("LocalProbe").method("Ping", &Probe::Ping).field("onClick", &Probe::onClick);
  auto file =
      SceneFile::parse(R"({"objects": [{ "id": "a", "name": "A", "components": [{ "type": "LocalProbe",
      "onClick": [{ "target": "@a", "component": "LocalProbe", "method": "Ping" }] }] }]})",
                       "local.json", local);
  engine_.loadSceneNow(SceneCatalog::factory(file), 0);
  Probe& a = probe("A");
  // The call comes after the parse, so the binding itself must still lead to the local registry,
  // where "LocalProbe" is known.
  a.onClick.invoke();
  EXPECT_EQ(a.pings, 1);
}

TEST_F(SceneFileBuildTest, CatalogLoadsTheListAndEveryScene) {
  const SceneCatalog catalog = SceneCatalog::load("scenes.json");
  ASSERT_EQ(catalog.size(), 2);
  EXPECT_EQ(catalog.scene(1).fileName(), "scenes/game.json");
  // The factories keep the order of the list, so index 1 is the scenes/game.json checked above.
  engine_.setScenes(catalog.factories());
  ASSERT_TRUE(engine_.loadSceneNow(1));
  Object& kid = find("Kid");
  EXPECT_EQ(kid.layer(), 9);
  EXPECT_EQ(kid.getComponent<Probe>()->bullet.source->name(), "Spark");
  engine_.requestLoad(0);
  engine_.step(0.02);
  EXPECT_EQ(engine_.sceneIndex(), 0);
  Object* start = engine_.scene().find("Start");
  ASSERT_NE(start, nullptr);
  // The binding is stored on one object of the list's first scene and calls a method on another,
  // so this shows that events work in scenes read from disk too.
  start->getComponent<Probe>()->onClick.invoke();
  EXPECT_EQ(probe("Menu").pings, 1);

  // A file given on the command line, by a path outside the assets.
  engine_.loadSceneNow(SceneCatalog::fileFactory(SNARE_SOURCE_DIR "/tests/fixtures/scenes/scenes/game.json"),
                       -1);
  EXPECT_EQ(find("Kid").getComponent<Probe>()->speed, 6.5f);
}

TEST(ComponentRegistryTest, MakesByNameAndGuardsNames) {
  ComponentRegistry reg;
  scene_test::registerTestComponents(reg);
  scene_test::registerTestComponents(reg);  // a registration function may run twice
  // The count stays at 26 after the second registration, so that run replaces the field list and
  // does not add to it. A new Probe field changes this number and the text of the listing test.
  EXPECT_EQ(reg.find("Probe")->fieldNames().size(), 26u);
  auto c = reg.make("Derived");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->typeName(), "Derived");
  EXPECT_NE(dynamic_cast<Derived*>(c.get()), nullptr);
  // An unknown name gives null from make() and false from invoke(). A name already taken by
  // another class throws, while the same class may register again under it.
  EXPECT_EQ(reg.make("Nope"), nullptr);
  EXPECT_THROW(reg.add<scene_test::Other>("Probe"), std::logic_error);

  Probe p;  // made in code: found by its class
  EXPECT_TRUE(reg.invoke(p, "Ping"));
  EXPECT_TRUE(reg.invoke(p, "Ping", MethodArg{2.0f}));  // a value is ignored by void()
  // A method that takes a value is refused when there is none, and a float is not cut down to an
  // int, nor an int read as a bool. The refused calls change nothing, as the pings and picked
  // checks show.
  EXPECT_FALSE(reg.invoke(p, "SetVolume"));
  EXPECT_FALSE(reg.invoke(p, "Pick", MethodArg{1.0f}));
  EXPECT_FALSE(reg.invoke(p, "Toggle", MethodArg{1}));
  EXPECT_FALSE(reg.invoke(p, "Nope"));
  EXPECT_EQ(p.pings, 2);
  EXPECT_EQ(p.picked, -1);
}

TEST(ComponentRegistryTest, AClassWithARegisteredBaseHasItsFieldsMethodsAndIsOne) {
  ComponentRegistry reg;
  scene_test::registerTestComponents(reg);
  scene_test::registerTestComponents(reg);  // the base's lists start afresh; Derived still has them
  const ComponentType* base = reg.find("Base");
  const ComponentType* derived = reg.find("Derived");
  ASSERT_NE(derived, nullptr);
  EXPECT_EQ(derived->base(), base);
  EXPECT_EQ(base->base(), nullptr);
  // Inherited fields come first, then the class's own. Looking up a field also goes from a class
  // to its base, but not the other way.
  EXPECT_EQ(derived->fieldNames(), (std::vector<std::string>{"armour", "hp"}));
  EXPECT_NE(derived->field("armour"), nullptr);
  EXPECT_EQ(base->field("hp"), nullptr);

  EXPECT_TRUE(derived->isA(typeid(Derived)));
  EXPECT_TRUE(derived->isA(typeid(Base)));
  // Component is the common root of the classes. It counts as a match although base() of Base is
  // null.
  EXPECT_TRUE(derived->isA(typeid(Component)));
  EXPECT_FALSE(base->isA(typeid(Derived)));
  EXPECT_FALSE(reg.find("Other")->isA(typeid(Base)));

  Derived d;  // the base's method, called on the derived class
  EXPECT_TRUE(reg.invoke(d, "Hit"));
  EXPECT_EQ(d.hits, 1);

  // The base is registered first: naming one the registry does not know is a mistake.
  ComponentRegistry fresh;
  // The extra parentheses keep the comma between the template arguments from being read as a
  // second macro argument. The failed add must leave no entry behind, as the next check shows.
  EXPECT_THROW((fresh.add<Derived, Base>("Derived")), std::logic_error);
  EXPECT_EQ(fresh.find("Derived"), nullptr);
}

TEST(ComponentRegistryTest, ListingNamesEveryFieldKindInRegistrationOrder) {
  ComponentRegistry reg;
  scene_test::registerTestComponents(reg);
  // The whole text is compared, including the blank line between types. Derived lists the
  // inherited armour and Hit() again, under the line that names its base.
  EXPECT_EQ(reg.listing(), R"(Base
  armour: whole number
  method Hit()

Derived
  base: Base
  armour: whole number
  hp: whole number
  method Hit()

Other
  (no fields)

Probe
  speed: number
  precise: number
  count: whole number
  flag: bool
  label: string
  v2: 2D vector [x, y]
  v3: 3D vector [x, y, z]
  target: object reference "@id"
  peer: component reference to Probe ("@id" or "@id:Type")
  base: component reference to Base ("@id" or "@id:Type")
  bullet: template "$Name"
  mask: layer mask
  mode: enum, one of "Walk", "Fly", "Swim"
  sprite: sprite
  sound: sound
  anim: animation controller
  video: video
  font: font
  text: text
  onClick: event binding
  speeds: array of number
  switches: array of bool
  points: array of 3D vector [x, y, z]
  targets: array of object reference "@id"
  bullets: array of template "$Name"
  frames: array of sprite
  method Ping()
  method SetVolume(number)
  method Pick(whole number)
  method Toggle(bool)
)");
}

}  // namespace

namespace {

// What a scene will ask for, by kind, from every file of the load: so a new sound or picture in
// any of them is loaded ahead with the rest.
TEST_F(SceneFileBuildTest, ListsTheAssetsItsFilesNameByKind) {
  // No object uses the "Shot" template, "Theme" is named twice, one sound is null and one frame is
  // an empty string. "Hum" and "fx/flash" are not in this text and come from the placed file.
  const auto file = SceneFile::parse(R"({
    "templates": { "Shot": { "components": [ { "type": "Probe", "sound": "Pew", "sprite": "fx/shot" } ] } },
    "objects": [
      { "name": "Kid", "components": [ { "type": "Probe", "sprite": "kid/idle_0", "anim": "kid",
                                         "frames": ["kid/run_0", "kid/run_1", ""], "sound": null } ] },
      { "name": "Music", "components": [ { "type": "Probe", "sound": "Theme", "video": "intro" } ] },
      { "name": "Again", "components": [ { "type": "Probe", "sound": "Theme" } ] },
      { "name": "Stage", "place": "placed/speaker.json" } ]})",
                                     "test.json");
  using namespace engine::asset_kind;
  const AssetNames& names = file->assets();
  // Names are sorted and listed once each, whichever file or template they came from. The null and
  // the empty string add nothing.
  EXPECT_EQ(names.of<Sound>(), (std::vector<std::string>{"Hum", "Pew", "Theme"}));
  EXPECT_EQ(names.of<Sprite>(),
            (std::vector<std::string>{"fx/flash", "fx/shot", "kid/idle_0", "kid/run_0", "kid/run_1"}));
  EXPECT_EQ(names.of<Anim>(), std::vector<std::string>{"kid"});
  EXPECT_EQ(names.of<Video>(), std::vector<std::string>{"intro"});
  EXPECT_TRUE(names.of<Font>().empty());
}

// The run's first scene tells of each asset name as its parse meets it, on its worker, so its
// files can start loading before the parse is done.
TEST_F(SceneFileBuildTest, CatalogLoadTellsTheFirstScenesAssetNamesAsItsParseMeetsThem) {
  std::mutex seenMutex;
  std::vector<std::string> seen;
  // The load is declared after the mutex and the vector, so it is destroyed before them and its
  // callback cannot outlast what it captures.
  SceneCatalogLoad loading(
      "speaker_first.json", 1, ComponentRegistry::instance(),
      [&](const std::type_info& kind, const std::string& name) {
        const std::lock_guard lock(seenMutex);
        // Any kind other than Sound is labelled as a sprite, so the first scene of this list must
        // name just those two kinds.
        seen.push_back((kind == typeid(asset_kind::Sound) ? "sound " : "sprite ") + name);
      });
  ASSERT_NE(loading.first(), nullptr);
  EXPECT_EQ(loading.finish().size(), 2);
  const std::lock_guard lock(seenMutex);
  // The order is that of the parse. Sorted, "sound Hum" would come before "sprite fx/flash".
  EXPECT_EQ(seen, (std::vector<std::string>{"sprite fx/flash", "sound Hum"}));
}

}  // namespace
