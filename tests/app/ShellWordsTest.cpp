// The recording header's words: quoted as a shell reads them back, and read back without one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/ShellWords.h"

using engine::ShellWords;

namespace {

// Quotes each sample word, checks the exact text, then splits a command line holding it to show
// that the word comes back unchanged; two more tests split hand-typed text and unfinished input.
struct Word {
  const char* word;
  const char* quoted;
};

class Words : public ::testing::TestWithParam<Word> {};

TEST_P(Words, QuoteAndReadBack) {
  const Word& w = GetParam();
  EXPECT_EQ(ShellWords::quote(w.word), w.quoted);
  std::string error;
  // Plain words on both sides show that the quoted one neither swallows its neighbours nor, when
  // it is empty and quoted as '', drops out of the list.
  const auto back = ShellWords::split("--scene " + ShellWords::quote(w.word) + " --dt 0.02", error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, (std::vector<std::string>{"--scene", w.word, "--dt", "0.02"}));
}

INSTANTIATE_TEST_SUITE_P(
    ShellWords, Words,
    ::testing::Values(Word{"scenes/game.json", "scenes/game.json"},  // simple words stay as they were
                      Word{"1", "1"}, Word{"/tmp/a b/stage.json", "'/tmp/a b/stage.json'"},
                      Word{"it's", "'it'\\''s'"}, Word{"say \"hi\"", "'say \"hi\"'"},
                      Word{"$HOME*?~[x]", "'$HOME*?~[x]'"}, Word{"back\\slash", "'back\\slash'"},
                      Word{"tab\there", "'tab\there'"}, Word{"", "''"}),
    [](const auto& test) { return "Word" + std::to_string(test.index); });

TEST(ShellWords, ReadsWhatAPersonTypes) {
  std::string error;
  // Outside quotes a backslash makes the space part of the word; inside double quotes it escapes a
  // quote but stays in front of x. Touching pieces join, so e'f'g gives efg.
  const auto words = ShellWords::split("  a\\ b \"c \\\"d\\\" \\x\" e'f'g  ", error);
  ASSERT_TRUE(words) << error;
  EXPECT_EQ(*words, (std::vector<std::string>{"a b", "c \"d\" \\x", "efg"}));
}

TEST(ShellWords, UnclosedQuotesAndATrailingBackslashAreErrors) {
  for (const char* line : {"--scene 'a b", "--scene \"a b", "--scene a\\"}) {
    std::string error;
    EXPECT_FALSE(ShellWords::split(line, error)) << line;
    EXPECT_FALSE(error.empty()) << line;
  }
}

}  // namespace
