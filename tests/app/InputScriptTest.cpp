// Input scripts: what a good script holds, the errors of bad lines with their line numbers, and
// the player that hands each frame's events on before the input system reads its devices.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/InputScript.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

// The tests feed short script texts to the parser with a small set of accepted control names, then
// compare the resulting events or the full error text. Parsing calls this check for control names,
// so a name outside its three is refused, as 'q' is in the bad-line cases. Widget names are also
// taken the other way, from a name to the word a line needs and back through the parser. The
// player tests pass a parsed script to an engine system and step the engine; a recorder stamps
// what arrives with the current frame number, which shows both order and timing.
bool known(std::string_view c) { return c == "d" || c == "space" || c == "pad/buttonSouth"; }

TEST(InputScript, ReadsPressesReleasesUiLinesAndSkipsComments) {
  // The text opens with a UTF-8 byte order mark directly before a comment, and its fourth line has
  // leading spaces, a tab and a carriage return. All of these must be skipped without becoming
  // part of a name.
  const InputScript s = InputScript::parse(
      "\xEF\xBB\xBF# a run\n"
      "\n"
      "0 +d\n"
      "  3\t+space   \r\n"
      "3 -space\n"
      "# the pad\n"
      "10 +pad/buttonSouth\n"
      "12 ui StartButton\n"
      "12 ui VolumeSlider 0.25\n"
      "14 ui \"Quit Button\"\n"
      "15 ui Name \"\"\n",
      "run.input", known);
  const auto& ev = s.events();
  ASSERT_EQ(ev.size(), 8u);
  EXPECT_EQ(ev[0].frame, 0u);
  EXPECT_EQ(ev[0].kind, ScriptEvent::Kind::Press);
  EXPECT_EQ(ev[0].name, "d");
  EXPECT_EQ(ev[0].line, 3);
  EXPECT_EQ(ev[1].frame, 3u);
  EXPECT_EQ(ev[1].name, "space");
  EXPECT_EQ(ev[2].kind, ScriptEvent::Kind::Release);
  EXPECT_EQ(ev[3].name, "pad/buttonSouth");
  EXPECT_EQ(ev[3].line, 7);
  EXPECT_EQ(ev[4].kind, ScriptEvent::Kind::Ui);
  EXPECT_EQ(ev[4].name, "StartButton");
  // A ui line with no value leaves the optional empty, which is how a click is told from setting a
  // value.
  EXPECT_FALSE(ev[4].value.has_value());
  EXPECT_EQ(ev[5].value, "0.25");
  EXPECT_EQ(ev[6].name, "Quit Button");
  EXPECT_EQ(ev[7].value, "");  // an empty value is a value, not a click
}

// A recording's header may carry the controls it was made with; the window's focus losses are
// lines of their own.
TEST(InputScript, ReadsTheControlsLineAndFocusLosses) {
  const InputScript s = InputScript::parse(
      "# snare: --scene 1 --dt 0.02 --frames 40 --seed 3\n"
      "# controls: Jump=key:x,pad:buttonSouth;Replay=\n"
      "4 focus-lost\n"
      "5 +d\n",
      "run.input", known);
  EXPECT_EQ(s.controls(), "Jump=key:x,pad:buttonSouth;Replay=");
  ASSERT_EQ(s.events().size(), 2u);
  EXPECT_EQ(s.events()[0].kind, ScriptEvent::Kind::FocusLost);
  EXPECT_EQ(s.events()[0].frame, 4u);
  // The two header lines above it count too, so the event on the third line of text reports 3.
  EXPECT_EQ(s.events()[0].line, 3);
  EXPECT_EQ(InputScript::controlsLine("Jump=key:x"), "# controls: Jump=key:x");
  // An ordinary comment leaves the controls unset, which differs from a controls line that is
  // present.
  EXPECT_EQ(InputScript::parse("# a comment\n0 +d\n", "run.input", known).controls(), std::nullopt);
}

struct BadScript {
  const char* text;
  const char* error;
};

class BadScripts : public ::testing::TestWithParam<BadScript> {};

// Each row must throw InputScriptError. The whole message is compared, so a change to its wording,
// the file prefix or the line number fails the row.
TEST_P(BadScripts, NameTheFileAndLine) {
  try {
    InputScript::parse(GetParam().text, "runs/a.input", known);
    FAIL() << "parsed: " << GetParam().text;
  } catch (const InputScriptError& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().error);
  }
}

INSTANTIATE_TEST_SUITE_P(
    InputScript, BadScripts,
    ::testing::Values(
        BadScript{"0 +d\nd +space\n",
                  "runs/a.input:2: expected a frame number (0 or more) at the start of the line, got 'd' "
                  "(lines read "
                  "'FRAME +CONTROL', 'FRAME -CONTROL' or 'FRAME ui NAME [VALUE]')"},
        BadScript{
            "-1 +d\n",
            "runs/a.input:1: expected a frame number (0 or more) at the start of the line, got '-1' (lines "
            "read 'FRAME +CONTROL', 'FRAME -CONTROL' or 'FRAME ui NAME [VALUE]')"},
        BadScript{"# header\n\n5\n",
                  "runs/a.input:3: expected +CONTROL, -CONTROL or ui NAME after the frame number"},
        BadScript{"5 d\n",
                  "runs/a.input:1: expected +CONTROL, -CONTROL or ui NAME after the frame number, got 'd'"},
        BadScript{"5 +\n", "runs/a.input:1: expected a control name after '+'"},
        BadScript{"5 +d +space\n",
                  "runs/a.input:1: unexpected '+space' after the control (one event per line)"},
        BadScript{"5 +q\n", "runs/a.input:1: unknown control 'q'"},
        BadScript{"5 -pad/buttonNorthWest\n", "runs/a.input:1: unknown control 'pad/buttonNorthWest'"},
        BadScript{"5 +d\n6 -d\n4 +space\n",
                  "runs/a.input:3: frame 4 comes after frame 6 (frames must not decrease)"},
        BadScript{"1 ui\n", "runs/a.input:1: expected a widget name after 'ui'"},
        BadScript{"1 ui \"Start\n", "runs/a.input:1: the widget name has no closing '\"'"},
        BadScript{"1 ui Slider 0.5 more\n",
                  "runs/a.input:1: unexpected 'more' after the value (lines read 'FRAME ui NAME [VALUE]')"},
        BadScript{"2 focus-lost now\n",
                  "runs/a.input:1: unexpected 'now' after focus-lost (one event per line)"},
        BadScript{"# snare: --scene 1\n# controls: Jump=key:nosuch\n",
                  "runs/a.input:2: the controls line is damaged: unknown control 'key:nosuch' "
                  "(it reads '# controls: Row=key:NAME,...;...')"},
        BadScript{"# controls: Jump=key:x\n# controls: Jump=key:y\n",
                  "runs/a.input:2: a second controls line (a script is made with one set of controls)"}));

// A widget name is written so that a line reads it back as it is, or refused when none can.
TEST(InputScript, NameWordsReadBackAsTheNameOrAreRefused) {
  struct Row {
    // A std::string, because one row holds a NUL byte that a plain C string would end at; that row
    // passes its length, 4, explicitly.
    std::string name;
    const char* word;  // nullptr: refused
    const char* whyPart;
  };
  const Row rows[] = {
      {"StartButton", "StartButton", ""},
      {"Quit Button", "\"Quit Button\"", ""},
      {"tab\there", "\"tab\there\"", ""},
      {" padded ", "\" padded \"", ""},    // the quotes keep the spaces at both ends
      {"say\"what\"", "say\"what\"", ""},  // a quote inside a plain word is only a letter
      {"\u00e9t\u00e9 #1", "\"\u00e9t\u00e9 #1\"", ""},
      {"", nullptr, "empty"},
      {"two\nlines", nullptr, "control character"},
      {"cr\r", nullptr, "control character"},
      {std::string("nul\0", 4), nullptr, "control character"},
      {"\"quoted", nullptr, "holds a quote"},
      {"say \"hi\"", nullptr, "holds a quote"},
  };
  for (const Row& r : rows) {
    std::string why;
    const std::optional<std::string> word = InputScript::nameWord(r.name, why);
    if (!r.word) {
      // The dereference in the message is evaluated only when the expectation fails, which is just
      // when the word holds a value.
      EXPECT_FALSE(word.has_value()) << r.name << " -> " << *word;
      EXPECT_NE(why.find(r.whyPart), std::string::npos) << r.name << ": " << why;
      continue;
    }
    ASSERT_TRUE(word.has_value()) << r.name << ": " << why;
    EXPECT_EQ(*word, r.word);
    // Each accepted word is tried both as a click and with a value after it. "Quit Button", for
    // instance, becomes 3 ui "Quit Button" 0.25, which shows that the closing quote ends the name
    // and the value stays separate.
    for (const char* value : {"", " 0.25"}) {
      const InputScript s = InputScript::parse("3 ui " + *word + value + "\n", "run.input", known);
      ASSERT_EQ(s.events().size(), 1u);
      EXPECT_EQ(s.events()[0].name, r.name);
      EXPECT_EQ(s.events()[0].value.has_value(), *value != '\0') << r.name;
    }
  }
}

TEST(InputScript, MissingFileIsAnError) {
  try {
    InputScript::load("/nonexistent/run.input", known);
    FAIL();
  } catch (const InputScriptError& e) {
    // A file that cannot be read has no line to blame, so the message carries only the path.
    EXPECT_EQ(std::string(e.what()), "/nonexistent/run.input: cannot read the input script");
  }
}

// Records what the player hands on, with the frame it was in.
struct Recorder {
  explicit Recorder(Engine& e) : engine(&e) {}
  Engine* engine;
  std::vector<std::string> got;
  // Both callbacks capture this, so the recorder must stay alive and unmoved for as long as the
  // player may call them.
  ScriptPlayer::Targets targets() {
    ScriptPlayer::Targets t;
    t.control = [this](std::string_view c, bool down) {
      got.push_back(std::to_string(engine->time().frame) + (down ? " +" : " -") + std::string(c));
      // An empty string reports success; any text returned is taken as the error to report.
      return std::string();
    };
    t.ui = [this](std::string_view name, const std::optional<std::string>& v) {
      // Returns before anything is stored, so a failed action leaves no entry in got.
      if (name == "Missing") return std::string("no widget 'Missing'");
      got.push_back(std::to_string(engine->time().frame) + " ui " + std::string(name) + (v ? " " + *v : ""));
      return std::string();
    };
    return t;
  }
};

TEST(ScriptPlayer, HandsOnEachFramesEventsInOrderAtTheStartOfThatFrame) {
  Engine engine;
  engine.log().setQuiet(true);
  Recorder rec(engine);
  std::ostringstream errors;
  const InputScript script =
      InputScript::parse("0 +d\n2 +space\n2 -d\n2 ui Slider 1\n5 -space\n", "s.input", known);
  // The engine takes ownership of the player, and the returned reference is used to query it
  // afterwards. The recorder and the error stream stay local to the test and must outlast the
  // stepping.
  auto& player = engine.addSystem(std::make_unique<ScriptPlayer>(script, rec.targets(), errors));
  // Four steps run frames 0 to 3. The event of frame 5 is still waiting, so the player is not
  // finished.
  for (int i = 0; i < 4; ++i) engine.step(0.02);
  // Within frame 2 the press, the release and the ui action keep the order of their lines and are
  // not grouped by kind.
  EXPECT_EQ(rec.got, (std::vector<std::string>{"0 +d", "2 +space", "2 -d", "2 ui Slider 1"}));
  EXPECT_FALSE(player.finished());
  engine.step(0.02);
  // The first of these two steps runs frame 4, which has no events, and the second runs frame 5
  // and hands on the last one.
  engine.step(0.02);
  EXPECT_EQ(rec.got.back(), "5 -space");
  EXPECT_TRUE(player.finished());
  EXPECT_TRUE(errors.str().empty());
}

TEST(ScriptPlayer, AFailedActionIsReportedAndTracedAndTheRunGoesOn) {
  Engine engine;
  engine.log().setQuiet(true);
  std::vector<std::string> trace;
  // The callback holds trace by reference and is installed before the first step, so lines from
  // every frame are collected.
  engine.trace().capture([&](const std::string& line) { trace.push_back(line); });
  Recorder rec(engine);
  std::ostringstream errors;
  const InputScript script = InputScript::parse("# ui\n1 ui Missing\n2 +d\n", "ui.input", known);
  engine.addSystem(std::make_unique<ScriptPlayer>(script, rec.targets(), errors));
  // Frames 0, 1 and 2 run: the missing widget fails in frame 1, and the press in frame 2 must
  // still arrive.
  for (int i = 0; i < 3; ++i) engine.step(0.02);
  EXPECT_EQ(errors.str(), "ui.input:2: no widget 'Missing'\n");
  // The whole list is compared, so this must be the only trace line of the run. Its time is 0.02
  // because one step of that length precedes frame 1, and its line is 2 because the comment above
  // the event counts.
  EXPECT_EQ(trace, (std::vector<std::string>{
                       R"({"frame":1,"t":0.02,"ev":"script","line":2,"error":"no widget 'Missing'"})"}));
  EXPECT_EQ(rec.got, (std::vector<std::string>{"2 +d"}));
}

}  // namespace
