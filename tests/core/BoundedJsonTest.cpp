// Bounded JSON reading: what is read is what the library's own reader gives; text past the
// bounds or broken is refused with the reason.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/BoundedJson.h"

using engine::json::parseBounded;
using engine::json::ReadLimits;

namespace {

// Feeds JSON texts to parseBounded and checks both forms of its answer. One form returns the
// reason as a string, empty when the text reads; the other returns true or false and fills a
// Refusal with a path and a problem. The first test takes nlohmann's own parse as the measure, and
// the other two run tables of limits and expected refusals. The cases share no state, since a new
// result value is made for each.
TEST(BoundedJson, ReadsValuesAsTheLibraryDoes) {
  const char* texts[] = {
      R"({"a": [1, -2, 3.5, 1e300, 18446744073709551615, true, false, null, "s\u00e9\n"], "b": {}})",
      R"([[], [[{"k": [{}]}]], {"x": {"y": [0]}}, "t"])",
      R"({"dup": 1, "dup": [2], "o": {"dup": {}, "dup": "last"}})",
      R"("just a string")",
      "  42  ",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    nlohmann::json got;
    EXPECT_EQ(parseBounded(text, got), "");
    // The text with repeated keys reads too, because the default limits allow them. The library
    // keeps the last value, so "dup" ends as [2] and "o.dup" as "last".
    EXPECT_EQ(got, nlohmann::json::parse(text));
  }
}

TEST(BoundedJson, RefusesWhatIsPastTheBoundsOrBrokenAndSaysWhy) {
  struct Case {
    std::string text;
    ReadLimits limits;
    std::string why;  // "" when it reads
  };
  // Both bounds are inclusive. Three open brackets read and a fourth is refused; 98 spaces plus
  // "{}" make exactly 100 bytes and read, while 99 spaces make 101 and are refused.
  const ReadLimits depth3{.maxBytes = 100, .maxDepth = 3};
  const Case cases[] = {
      {"[[[]]]", depth3, ""},
      {"[[[[]]]]", depth3, "nested deeper than 3 levels"},
      {R"({"a": {"b": [1]}, "c": [[]]})", depth3, ""},
      {R"({"a": {"b": [{}]}})", depth3, "nested deeper than 3 levels"},
      {std::string(100000, '['), {.maxDepth = 3}, "nested deeper than 3 levels"},  // stops at once
      {std::string(98, ' ') + "{}", depth3, ""},
      {std::string(99, ' ') + "{}", depth3, "101 bytes, more than the 100 allowed"},
      {"{} // note", {.comments = true}, ""},
      {"{} // note", {}, "column 4: syntax error while parsing value - invalid literal; last read: '{} /'"},
      {"{\"a\": 1,}", {}, "parse error at line 1, column 9: syntax error while parsing object key"},
      {"", {}, "parse error at line 1, column 1: syntax error while parsing value - unexpected end of input"},
      {"{} {}", {}, "syntax error while parsing value - unexpected '{'; expected end of input"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    // Starts out non-null, so the null check after a refusal shows that parseBounded cleared the
    // value and did not merely leave it alone.
    nlohmann::json got = "left over";
    const std::string why = parseBounded(c.text, got, c.limits);
    if (c.why.empty()) {
      EXPECT_EQ(why, "");
      EXPECT_FALSE(got.is_null());
    } else {
      EXPECT_NE(why.find(c.why), std::string::npos) << why;
      // The reason is worded for the reader of a data file, so the library's exception prefix must
      // not show through.
      EXPECT_EQ(why.find("[json.exception"), std::string::npos) << why;
      EXPECT_TRUE(got.is_null());
    }
  }
}

// The parts of a refusal a data file's message is made of: where, then what.
TEST(BoundedJson, ARefusalSaysWhereApart) {
  struct Case {
    std::string text;
    ReadLimits limits;
    std::string path;
    std::string problem;
  };
  const ReadLimits unique{.uniqueKeys = true};
  const Case cases[] = {
      {R"({"a": [0, {"b": 1, "b": 2}]})", unique, "a[1].b", "duplicate key \"b\""},
      {R"([{"k": 1}, {"k": 2}])", unique, "", ""},  // the same key in two objects is fine
      {"{\n  \"a\": 1,\n}",
       {},
       "line 3, column 1",
       "syntax error while parsing object key - unexpected '}'; expected string literal"},
      {"[1e999]", {}, "line 1, column 2", "number overflow parsing '1e999'"},
      {"[[[[]]]]", {.maxDepth = 3}, "", "nested deeper than 3 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    nlohmann::json got;
    engine::json::Refusal why;
    EXPECT_EQ(parseBounded(c.text, got, c.limits, why), c.problem.empty());
    // What the path holds depends on the refusal: the place of the value for a repeated key
    // (a[1].b), line and column for a syntax or number error, and nothing for text nested too
    // deep.
    EXPECT_EQ(why.path, c.path);
    EXPECT_EQ(why.problem, c.problem);
  }
}

}  // namespace
