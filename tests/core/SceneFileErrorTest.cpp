// Broken scene files and the one-line messages they give.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Assets.h"
#include "engine/core/SceneCatalog.h"
#include "engine/core/SceneError.h"
#include "engine/core/SceneFile.h"
#include "tests/core/SceneTestComponents.h"

using namespace engine;

namespace {

// Broken input goes in and the exact text of the resulting error is checked. Each row of the table
// below pairs a small scene with its message, and one parameterised test parses the scene and
// compares what was thrown. Two plain tests follow for what does not fit the table: texts past the
// size and depth bounds, and scene lists or files that cannot be read. The parser opens template
// and placed files under the assets root, so the tests that need those set the root up first and
// restore it afterwards.
struct BrokenCase {
  // Used as the last part of the test's name. googletest therefore needs it to be unique in the
  // table and made of letters, digits and underscores.
  const char* name;
  // Parsed as a file called "broken.json", which is why most messages begin with that name. When
  // the fault lies in a template or placed file, the message begins with that file's path instead.
  const char* text;
  // After the file name comes the path to the value, with indexes from 0, and then the reason:
  // "objects[0].components[0].flag" is the flag field of the first component of the first object.
  // A text that is not valid JSON gets a line and column instead.
  const char* message;  // the whole message
};

// A one-object scene around a component's body.
#define ONE(component) "{\"objects\": [{\"id\": \"a\", \"components\": [" component "]}]}"

const BrokenCase kBroken[] = {
    {"SyntaxErrorHasLineAndColumn", "{\n  \"objects\": [\n    { \"name\": \"a\", }\n  ]\n}",
     "broken.json: line 3, column 20: syntax error while parsing object key - unexpected '}'; expected "
     "string "
     "literal"},
    {"NumberBeyondDouble", ONE("{\"type\": \"Probe\", \"speed\": 1e999}"),
     "broken.json: line 1, column 68: number overflow parsing '1e999'"},
    {"TopIsNotAnObject", "[1, 2]", "broken.json: expected an object {\"objects\": [...]} at the top"},
    {"UnknownTopKey", "{\"object\": []}",
     "broken.json: object: unknown key \"object\" (the top has templates, objects; outside is for placed "
     "files)"},
    {"UnknownComponentType", ONE("{\"type\": \"Prob\"}"),
     "broken.json: objects[0].components[0].type: unknown component type \"Prob\""},
    {"MissingType", ONE("{\"speed\": 1}"), "broken.json: objects[0].components[0]: missing \"type\""},
    {"UnknownField", "{\"objects\": [{\"components\": [{\"type\": \"Derived\", \"hit\": 1}]}]}",
     "broken.json: objects[0].components[0].hit: unknown field \"hit\" of Derived (fields: armour, hp)"},
    {"WrongTypeNumber", ONE("{\"type\": \"Probe\", \"speed\": \"fast\"}"),
     "broken.json: objects[0].components[0].speed: expected a number, got \"fast\""},
    {"WrongTypeInteger", ONE("{\"type\": \"Probe\", \"count\": 2.5}"),
     "broken.json: objects[0].components[0].count: expected an integer, got 2.5"},
    {"WrongTypeBool", ONE("{\"type\": \"Probe\", \"flag\": 1}"),
     "broken.json: objects[0].components[0].flag: expected true or false, got 1"},
    {"WrongVectorSize", ONE("{\"type\": \"Probe\", \"v3\": [1, 2]}"),
     "broken.json: objects[0].components[0].v3: expected [x, y, z], got an array of 2"},
    {"WrongTypeInArray", ONE("{\"type\": \"Probe\", \"speeds\": [1, null]}"),
     "broken.json: objects[0].components[0].speeds[1]: expected a number, got null"},
    {"NumberOutOfFloatRange", ONE("{\"type\": \"Probe\", \"speed\": 1e300}"),
     "broken.json: objects[0].components[0].speed: expected a number in the range of float, got 1e+300"},
    {"DanglingObjectReference", ONE("{\"type\": \"Probe\", \"target\": \"@camera\"}"),
     "broken.json: objects[0].components[0].target: no object with id \"camera\" (for \"@camera\")"},
    {"ObjectReferenceWithoutAt", ONE("{\"type\": \"Probe\", \"target\": \"camera\"}"),
     "broken.json: objects[0].components[0].target: expected an object reference \"@id\" or null, got "
     "\"camera\""},
    {"ComponentMissingOnTarget", ONE("{\"type\": \"Probe\", \"base\": \"@a\"}"),
     "broken.json: objects[0].components[0].base: object \"a\" has no Base component (for \"@a\")"},
    {"ComponentReferenceOfWrongClass",
     ONE("{\"type\": \"Other\"}, {\"type\": \"Probe\", \"base\": \"@a:Other\"}"),
     "broken.json: objects[0].components[1].base: expected a reference to a Base, got \"@a:Other\", which is "
     "not one"},
    {"DuplicateId", "{\"objects\": [{\"id\": \"kid\"}, {\"children\": [{\"id\": \"kid\"}]}]}",
     "broken.json: objects[1].children[0].id: duplicate id \"kid\" (first at objects[0].id)"},
    {"DuplicateKey", ONE("{\"type\": \"Probe\", \"speed\": 1, \"speed\": 2}"),
     "broken.json: objects[0].components[0].speed: duplicate key \"speed\""},
    {"UnknownObjectKey", "{\"objects\": [{\"positon\": [0, 0, 0]}]}",
     "broken.json: objects[0].positon: unknown key \"positon\" (an object has active, children, components, "
     "id, "
     "layer, name, place, position, rotation, scale, tag)"},
    {"UnknownLayer", "{\"objects\": [{\"layer\": \"Plyer\"}]}",
     "broken.json: objects[0].layer: unknown layer \"Plyer\""},
    {"UnknownLayerInMask", ONE("{\"type\": \"Probe\", \"mask\": [\"Ground\", \"Water2\"]}"),
     "broken.json: objects[0].components[0].mask[1]: unknown layer \"Water2\""},
    {"UnknownEnumName", ONE("{\"type\": \"Probe\", \"mode\": \"Run\"}"),
     "broken.json: objects[0].components[0].mode: expected one of \"Walk\", \"Fly\", \"Swim\", got \"Run\""},
    {"UndeclaredTemplate", ONE("{\"type\": \"Probe\", \"bullet\": \"$Bullet\"}"),
     "broken.json: objects[0].components[0].bullet: no template named \"Bullet\" in \"templates\""},
    {"MissingTemplateFile", "{\"templates\": {\"Bullet\": \"templates/Bullet.json\"}}",
     "broken.json: templates.Bullet: cannot read template file \"templates/Bullet.json\""},
    {"TemplatePathOutsideAssets", "{\"templates\": {\"Up\": \"../secret.json\"}}",
     "broken.json: templates.Up: expected a path inside the assets folder, got \"../secret.json\""},
    {"ErrorInsideTemplateFileNamesThatFile", "{\"templates\": {\"Bad\": \"templates/BadField.json\"}}",
     "templates/BadField.json: objects[0].components[0].speed: expected a number, got \"fast\""},
    {"KeyTwiceInATemplateFileNamesThatFile", "{\"templates\": {\"T\": \"templates/KeyTwice.json\"}}",
     "templates/KeyTwice.json: objects[0].components[0].speed: duplicate key \"speed\""},
    {"TemplateFileWithTwoRoots", "{\"templates\": {\"T\": \"templates/TwoRoots.json\"}}",
     "templates/TwoRoots.json: objects: expected an array of exactly one root object, got an array of 2"},
    {"TemplateFileCycle", "{\"templates\": {\"A\": \"templates/LoopA.json\"}}",
     "templates/LoopB.json: templates.A: template cycle: A -> B -> A (through templates/LoopA.json)"},
    {"InlineTemplateCycle",
     "{\"templates\": {\"A\": {\"components\": [{\"type\": \"Probe\", \"bullet\": \"$B\"}]},"
     " \"B\": {\"components\": [{\"type\": \"Probe\", \"bullet\": \"$A\"}]}}}",
     "broken.json: templates.B.components[0].bullet: template cycle: A -> B -> A"},
    {"InlineTemplateReferenceLeavesItsCopy",
     "{\"templates\": {\"T\": {\"components\": [{\"type\": \"Probe\", \"target\": \"@kid\"}]}},"
     " \"objects\": [{\"id\": \"kid\"}]}",
     "broken.json: templates.T.components[0].target: no object with id \"kid\" (for \"@kid\")"},
    {"EventUnknownMethod",
     ONE("{\"type\": \"Probe\", \"onClick\": [{\"target\": \"@a\", \"component\": \"Probe\", \"method\": "
         "\"Pong\"}]}"),
     "broken.json: objects[0].components[0].onClick[0].method: Probe has no method \"Pong\" that events can "
     "call"},
    {"EventComponentNotOnTarget",
     ONE("{\"type\": \"Probe\", \"onClick\": [{\"target\": \"@a\", \"component\": \"Other\", \"method\": "
         "\"Ping\"}]}"),
     "broken.json: objects[0].components[0].onClick[0].component: the target object has no Other component"},
    {"EventMissingTarget",
     ONE("{\"type\": \"Probe\", \"onClick\": [{\"component\": \"Probe\", \"method\": \"Ping\"}]}"),
     "broken.json: objects[0].components[0].onClick[0]: missing \"target\""},
    // Files placed under an object (tests/fixtures/scenes/placed/).
    {"PlacedFileMissing", "{\"objects\": [{\"name\": \"R\", \"place\": \"placed/none.json\"}]}",
     "broken.json: objects[0].place: cannot read placed file \"placed/none.json\""},
    {"PlacedPathLeavesTheAssets", "{\"objects\": [{\"name\": \"R\", \"place\": \"../room.json\"}]}",
     "broken.json: objects[0].place: expected a path inside the assets folder, got \"../room.json\""},
    {"ErrorInAPlacedFileNamesThatFile", "{\"objects\": [{\"place\": \"placed/bad_field.json\"}]}",
     "placed/bad_field.json: objects[0].components[0].speed: expected a number, got \"fast\""},
    {"ReferenceOutOfAPlacedFileNeedsOutside",
     "{\"objects\": [{\"id\": \"kid\"}, {\"place\": \"placed/stranger.json\"}]}",
     "placed/stranger.json: objects[0].components[0].target: no object with id \"kid\" (for \"@kid\"; it is "
     "in broken.json, so list \"kid\" under \"outside\" in placed/stranger.json to reach it)"},
    {"OutsideIdNotInTheScene", "{\"objects\": [{\"place\": \"placed/unknown_outside.json\"}]}",
     "placed/unknown_outside.json: outside[0]: no object with id \"nobody\" in the scene that places this "
     "file"},
    {"DuplicateIdAcrossFiles", "{\"objects\": [{\"id\": \"kid\"}, {\"place\": \"placed/own_id.json\"}]}",
     "placed/own_id.json: objects[0].id: duplicate id \"kid\" (first at broken.json: objects[0].id)"},
    {"PlacingCycle", "{\"objects\": [{\"place\": \"placed/loop.json\"}]}",
     "placed/loop.json: objects[0].place: placing cycle: placed/loop.json -> placed/loop.json"},
    {"OutsideOnlyInPlacedFiles", "{\"outside\": [], \"objects\": []}",
     "broken.json: outside: unknown key \"outside\" (the top has templates, objects; outside is for placed "
     "files)"},
    {"ChildrenNotAnArray", "{\"objects\": [{\"children\": {}}]}",
     "broken.json: objects[0].children: expected an array of objects, got an object"},
};

// A fixture is needed although the texts are in memory, because many rows name component types,
// layers or files that must be set up before the parse.
class SceneFileErrorTest : public ::testing::TestWithParam<BrokenCase> {
 protected:
  // As in the build tests, the old root is saved before the setup call, so TearDown() can put it
  // back even when a row fails.
  void SetUp() override {
    savedRoot_ = Assets::root();
    scene_test::setUpSceneTests();
  }
  void TearDown() override { Assets::setRoot(savedRoot_); }
  std::string savedRoot_;
};

// The parse alone must find each fault. No engine is made and no scene is built, so a check that
// moved to build time would make its rows fail here.
TEST_P(SceneFileErrorTest, FailsAtParseWithItsMessage) {
  const BrokenCase& c = GetParam();
  try {
    SceneFile::parse(c.text, "broken.json");
    // Reached when parse() returns normally. An exception of another type is not caught below, and
    // googletest reports it as a failure of that row.
    FAIL() << "parsed without error";
  } catch (const SceneError& e) {
    // One side is turned into a std::string so that the characters are compared and not two
    // pointers.
    EXPECT_EQ(std::string(e.what()), c.message);
  }
}

// The last argument names each run after its row, so a single one can be picked with a filter such
// as "Broken/SceneFileErrorTest.FailsAtParseWithItsMessage/MissingType". Without it the runs would
// be numbered and shift whenever a row is added.
INSTANTIATE_TEST_SUITE_P(Broken, SceneFileErrorTest, ::testing::ValuesIn(kBroken),
                         [](const auto& test) { return std::string(test.param.name); });

// Scenes are read within bounds too: room for objects nested as deep as the loader allows, no
// more. A file past them is refused before any of it is read.
TEST(SceneFileBoundsTest, TextPastTheBoundsIsRefused) {
  // The brackets are balanced, so this is valid JSON and depth is what stops it. The message must
  // be about nesting, not about speeds holding arrays where numbers belong.
  const std::string deep =
      "{\"objects\": [{\"components\": [{\"type\": \"Probe\", \"speeds\": " + std::string(1000, '[') +
      std::string(1000, ']') + "}]}]}";
  // A valid empty scene of 15 characters followed by 16 << 20 = 16777216 spaces. The total of
  // 16777231 is 15 bytes over the limit, and the padding alone would just fit.
  const std::string large = "{\"objects\": []}" + std::string(16 << 20, ' ');
  const struct {
    // A reference, so the 16 MB text is not copied into the table. The strings deep and large are
    // declared above it and outlive it.
    const std::string& text;
    std::string message;
  } cases[] = {
      {deep, "broken.json: nested deeper than 464 levels"},
      {large, "broken.json: " + std::to_string(large.size()) + " bytes, more than the 16777216 allowed"},
  };
  for (const auto& c : cases) {
    try {
      SceneFile::parse(c.text, "broken.json");
      // This does not end the test, unlike FAIL(), so the second case still runs when the first
      // parses by mistake.
      ADD_FAILURE() << "parsed without error";
    } catch (const SceneError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// There is no fixture here, so the root is saved and restored by hand. The expected messages
// contain the root, so it is read again after the setup call.
TEST(SceneCatalogErrorTest, UnreadableFilesAreNamed) {
  const std::string saved = Assets::root();
  scene_test::setUpSceneTests();
  // Each names the path it looked for too.
  const std::string root = Assets::root();
  const struct {
    const char* list;
    // Built at run time because the full path depends on where the assets are. The first case
    // fails on the list itself. The second reads its list and then fails on entry [1], the second
    // one counting from 0.
    std::string message;
  } cases[] = {
      {"nothing.json", "nothing.json: cannot read the scene list (looked for " + root + "/nothing.json)"},
      {"bad_list.json", "bad_list.json: [1]: cannot read scene file \"scenes/missing.json\" (looked for " +
                            root + "/scenes/missing.json)"},
  };
  for (const auto& c : cases) {
    try {
      // Loading a list also reads the scenes it names, so a missing scene file shows up here and
      // not when that scene is first entered.
      SceneCatalog::load(c.list);
      ADD_FAILURE() << c.list << " loaded";
    } catch (const SceneError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // The exception comes from the call that makes the factory, before anything runs it.
  EXPECT_THROW(SceneCatalog::fileFactory("scenes/none.json"), SceneError);
  // The checks above are of the kind that carry on after a failure, so this line is still reached.
  // An ASSERT that failed earlier would return first and leave the test's root in place for later
  // tests.
  Assets::setRoot(saved);
}

}  // namespace
