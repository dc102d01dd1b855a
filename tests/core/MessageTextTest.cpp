// Input shown in a message: control bytes escaped, long input cut, never inside a character.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/MessageText.h"

using engine::messageText;

namespace {

struct Case {
  const char* name;
  std::string input;
  std::size_t max;
  std::string shown;
};

class MessageTextCases : public ::testing::TestWithParam<Case> {};

TEST_P(MessageTextCases, Show) {
  const Case& c = GetParam();
  EXPECT_EQ(messageText(c.input, c.max), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    MessageText, MessageTextCases,
    ::testing::Values(
        Case{"PlainTextAsItStands", "scenes/game.json", 40, "scenes/game.json"},
        Case{"ControlBytesEscaped", "a\nb\x1b[31m\x7f", 40, "a\\x0ab\\x1b[31m\\x7f"},
        // U+009B is a control sequence introducer to some terminals.
        Case{"C1ControlsEscaped", "x\xc2\x9by\xc2\xa0", 40, "x\\xc2\\x9by\xc2\xa0"},
        Case{"CutAtTheLimitLikeSceneErrors", std::string(41, 'x'), 40, std::string(37, 'x') + "..."},
        Case{"ExactlyTheLimitIsKept", std::string(40, 'x'), 40, std::string(40, 'x')},
        // "é" is two bytes; the cut falls between them and moves back before it.
        Case{"NoHalfCharacter", std::string(36, 'x') + "\xc3\xa9yyyy", 40, std::string(36, 'x') + "..."},
        Case{"EmptyStaysEmpty", "", 40, ""}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(MessageText, AHugeInputGivesAShortLine) {
  const std::string shown = messageText(std::string(50'000'000, '\x1b'));
  EXPECT_EQ(shown.size(), 37u * 4 + 3);
  EXPECT_EQ(shown.find('\x1b'), std::string::npos);
}

}  // namespace
