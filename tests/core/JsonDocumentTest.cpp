// The one reader of data files: what a file that reads gives, and the one-line message of each
// way a file can be broken (syntax, a key twice, past the bounds, a value of the wrong kind).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/DataFileError.h"
#include "engine/core/JsonDocument.h"

using namespace engine;

namespace {

// The message `read` fails with, or "" when it reads.
std::string failure(const std::function<void()>& read) {
  // Only DataFileError becomes text. Any other exception passes through and fails the test, so a
  // reader that throws the wrong type is noticed.
  try {
    read();
  } catch (const DataFileError& e) {
    return e.what();
  }
  return "";
}

TEST(JsonDocument, ReadsValuesWithCommentsAndTheirPaths) {
  const JsonDocument doc = JsonDocument::parse(R"({
    // comments are allowed in every data file
    "n": 2.5, "whole": 3.0, "flag": true, "name": "kid", "at": [1, -2], "pos": [1, 2, 3],
    "list": [{"k": 1}, {"k": 2}], /* the same key in two objects is fine */
    "none": null
  })",
                                               "f.json");
  const JsonValue root = doc.root();
  EXPECT_EQ(root.path(), "");
  EXPECT_EQ(root.file(), "f.json");
  EXPECT_EQ(root.member("n").number(), 2.5);
  // 3.0 counts as an integer because it has no fraction; 2.5 is refused in the wrong-kind test
  // below.
  EXPECT_EQ(root.member("whole").integer(), 3);
  EXPECT_TRUE(root.member("flag").boolean());
  EXPECT_EQ(root.member("name").string(), "kid");
  EXPECT_EQ(root.member("at").vec2(), Vec2(1, -2));
  EXPECT_EQ(root.member("pos").vec3(), Vec3(1, 2, 3));
  EXPECT_EQ(root.member("list").size(), 2u);
  // A path grows as the value is reached: member() adds a name, with a dot where one is needed,
  // and element() adds an index in brackets counted from 0.
  EXPECT_EQ(root.member("list").element(1).member("k").path(), "list[1].k");
  EXPECT_EQ(root.member("list").element(1).member("k").integer(), 2);
  // A member that holds null is present and can be fetched. That differs from "missing" on the
  // next line, which is not there at all.
  EXPECT_TRUE(root.member("none").isNull());
  EXPECT_FALSE(root.has("missing"));
  // Keys come back sorted by name, not in file order: "n" is written first but is listed fourth.
  EXPECT_EQ(root.keys(),
            (std::vector<std::string>{"at", "flag", "list", "n", "name", "none", "pos", "whole"}));
}

TEST(JsonDocument, BrokenTextGivesTheFileWhereAndWhat) {
  struct Case {
    const char* name;
    std::string text;
    JsonLimits limits;
    const char* message;
  };
  // The messages are compared whole, so they pin the form: file, then place, then problem. Syntax
  // and number errors give line and column, repeated keys give a path, and the bounds give no
  // place. Columns count from 1: in the third line of the first case, two spaces, "b" in its
  // quotes, a colon and a space fill columns 1 to 7, which puts the brace at 8.
  const Case cases[] = {
      {"syntax error has line and column",
       "{\n  \"a\": 1,\n  \"b\": }",
       {},
       "f.json: line 3, column 8: syntax error while parsing value - unexpected '}'; expected '[', '{', or a "
       "literal"},
      {"empty text",
       "",
       {},
       "f.json: line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', "
       "'{', or a literal"},
      {"number past a double points at it",
       "{\n  \"n\": 1e999}",
       {},
       "f.json: line 2, column 8: number overflow parsing '1e999'"},
      {"key twice at the top", R"({"a": 1, "a": 2})", {}, "f.json: a: duplicate key \"a\""},
      {"key twice deep inside",
       R"({"list": [{}, {"o": {"k": 1, "k": [2]}}]})",
       {},
       "f.json: list[1].o.k: duplicate key \"k\""},
      {"nested past the bound", "[[[]]]", {.maxDepth = 2}, "f.json: nested deeper than 2 levels"},
      {"far past the bound stops at once",
       std::string(100000, '['),
       {.maxDepth = 64},
       "f.json: nested deeper than 64 levels"},
      {"larger than the bound",
       "[1, 2, 3, 4]",
       {.maxBytes = 10},
       "f.json: 12 bytes, more than the 10 allowed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(failure([&] { JsonDocument::parse(c.text, "f.json", c.limits); }), c.message);
  }
  // Right at the bounds it reads.
  EXPECT_EQ(failure([] { JsonDocument::parse("[[1]]", "f.json", {.maxBytes = 5, .maxDepth = 2}); }), "");
}

TEST(JsonDocument, AValueOfTheWrongKindSaysWhatWasExpectedAndWhatWasGot) {
  // The three empty objects put the tested component at objects[3].components[0], so an index that
  // was lost or off by one would show in the messages.
  const JsonDocument doc = JsonDocument::parse(R"({
    "objects": [{}, {}, {}, {"components": [{"runSpeed": "fast", "count": 2.5, "on": 1, "huge": 1e300,
                                             "big": 3000000000, "at": [1, 2, 3], "name": null,
                                             "long": "a very long value that no message should show all of"}]}]
  })",
                                               "scenes/game.json");
  const JsonValue root = doc.root();
  const JsonValue c = root.member("objects").element(3).member("components").element(0);
  // Ends in a dot so that a member name can follow. Cases where the component itself is at fault,
  // such as a missing member, cut that last character off again.
  const std::string at = "scenes/game.json: objects[3].components[0].";
  // The reads are wrapped in lambdas so that they throw inside failure() and not while the table
  // is built. Several values are of the right JSON kind but do not fit: 1e300 is past float, and
  // 3000000000 is above the largest 32-bit int, 2147483647. The long string is cut to 37
  // characters plus "...", which makes 40 between the quotes.
  const struct {
    const char* name;
    std::function<void()> read;
    std::string message;
  } cases[] = {
      {"number", [&] { c.member("runSpeed").number(); }, at + "runSpeed: expected a number, got \"fast\""},
      {"integer", [&] { c.member("count").integer(); }, at + "count: expected an integer, got 2.5"},
      {"bool", [&] { c.member("on").boolean(); }, at + "on: expected true or false, got 1"},
      {"float range", [&] { c.member("huge").number(); },
       at + "huge: expected a number in the range of float, got 1e+300"},
      {"int range", [&] { c.member("big").integer(); },
       at + "big: expected an integer in the range of int, got 3000000000"},
      {"vector size", [&] { c.member("at").vec2(); }, at + "at: expected [x, y], got an array of 3"},
      {"string", [&] { c.member("name").string(); }, at + "name: expected a string, got null"},
      {"long value cut short", [&] { c.member("long").integer(); },
       at + "long: expected an integer, got \"a very long value that no message sho...\""},
      {"array", [&] { c.size(); }, at.substr(0, at.size() - 1) + ": expected an array, got an object"},
      {"object", [&] { c.member("count").find("x"); }, at + "count: expected an object, got 2.5"},
      {"missing member", [&] { c.member("jump"); }, at.substr(0, at.size() - 1) + ": missing \"jump\""},
      {"missing at the top", [&] { root.member("clips"); }, "scenes/game.json: missing \"clips\""},
      {"a reader's own check", [&] { c.member("count").fail("a count above 3"); },
       at + "count: expected a count above 3, got 2.5"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(failure(k.read), k.message);
  }
}

TEST(JsonDocument, TheErrorKeepsItsParts) {
  // Caught here and not through failure(), which would keep only the joined message and lose the
  // separate parts.
  try {
    JsonDocument::parse(R"({"a": {"b": 1, "b": 2}})", "f.json");
    // Without this the test would pass silently if parse() accepted the repeated key.
    FAIL() << "no error";
  } catch (const DataFileError& e) {
    EXPECT_EQ(e.file(), "f.json");
    EXPECT_EQ(e.path(), "a.b");
    EXPECT_EQ(e.problem(), "duplicate key \"b\"");
    // where() joins path and problem but leaves the file out; what() puts the file in front.
    EXPECT_EQ(e.where(), "a.b: duplicate key \"b\"");
  }
  // A file that cannot be read raises the same DataFileError as a broken one, so callers need only
  // one handler. With no position to report, the message has just the file and the problem.
  EXPECT_EQ(failure([] { JsonDocument::load("no/such/file.json"); }),
            "no/such/file.json: cannot read the file");
}

}  // namespace
