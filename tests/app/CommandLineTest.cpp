// The program's command line: what good lines set, and the one-line errors of bad ones.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"

using engine::CommandLine;
using engine::ExtraOption;
using engine::RunOptions;

namespace {

// Splits on the space character alone and knows no quoting, so a word in these tests can't contain
// a space. Runs of spaces give no empty words, which is why the tables write an empty value in the
// '=' form: "--scene=" stays one word.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::string w;
  for (char c : line) {
    if (c == ' ') {
      if (!w.empty()) out.push_back(w);
      w.clear();
    } else {
      w.push_back(c);
    }
  }
  // The last word has no space after it to push it out; without this, "--dt 0.5" would lose its
  // "0.5".
  if (!w.empty()) out.push_back(w);
  return out;
}

TEST(CommandLine, DefaultsWithNoArguments) {
  // The list starts at the first option, with no program name before it; words() gives the same
  // shape.
  const auto r = CommandLine::parse(std::vector<std::string>{});
  ASSERT_TRUE(r.ok());
  EXPECT_FALSE(r.options.headless);
  EXPECT_EQ(r.options.sceneIndex, 0);
  EXPECT_TRUE(r.options.sceneFile.empty());
  // Absent is not the same as zero: "--frames 0" sets a value of 0, while no --frames leaves the
  // optional empty.
  EXPECT_FALSE(r.options.frames.has_value());
  EXPECT_EQ(r.options.dt, 0.02);
  // Tells the default 0.02 apart from a step that was asked for, which dt alone can't show.
  EXPECT_FALSE(r.options.dtGiven);
  EXPECT_FALSE(r.options.seed.has_value());
}

TEST(CommandLine, EveryOptionSetsItsValue) {
  // The two literals join into one line, so the space after "out.json" is needed to keep
  // "--settings" a word of its own. The line has one switch and nine options with a value, 1 + 9 *
  // 2 = 19 words, the count checked below.
  const auto r = CommandLine::parse(words(
      "--headless --scene 1 --frames 300 --dt 0.5 --seed 42 --input run.input --trace - --state out.json "
      "--settings s.json --record rec.input"));
  ASSERT_TRUE(r.ok()) << r.error;
  const RunOptions& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.sceneIndex, 1);
  // An empty optional never equals a number, so this also checks that the value was set.
  EXPECT_EQ(o.frames, 300u);
  EXPECT_EQ(o.dt, 0.5);
  EXPECT_TRUE(o.dtGiven);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.inputFile, "run.input");
  EXPECT_EQ(o.traceFile, "-");
  EXPECT_EQ(o.stateFile, "out.json");
  EXPECT_EQ(o.settingsFile, "s.json");
  EXPECT_EQ(o.recordFile, "rec.input");
  // A recording names the line it was made with.
  EXPECT_EQ(o.arguments.size(), 19u);
  EXPECT_EQ(o.arguments.back(), "rec.input");
}

// The expected results of a line that parses. A frames of 999 stands for "no --frames given", so
// no row may use 999 as a real count.
struct GoodCase {
  const char* line;
  int sceneIndex;
  const char* sceneFile;
  double dt;
  std::uint64_t frames;
};

class GoodLines : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodLines, Parse) {
  const GoodCase& c = GetParam();
  const auto r = CommandLine::parse(words(c.line));
  // Stops here on a failed parse, so that the checks below don't bury the parser's message under
  // mismatches.
  ASSERT_TRUE(r.ok()) << c.line << ": " << r.error;
  EXPECT_EQ(r.options.sceneIndex, c.sceneIndex) << c.line;
  EXPECT_EQ(r.options.sceneFile, c.sceneFile) << c.line;
  // Exact comparison is fine here: the text "1e-3" and the literal 0.001 both round to the same
  // nearest double.
  EXPECT_EQ(r.options.dt, c.dt) << c.line;
  EXPECT_EQ(r.options.frames.value_or(999), c.frames) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, GoodLines,
    ::testing::Values(GoodCase{"--scene 0", 0, "", 0.02, 999},
                      GoodCase{"--scene tests/fixtures/headless/tweens.json", 0,
                               "tests/fixtures/headless/tweens.json", 0.02, 999},
                      GoodCase{"--scene scenes/1.json", 0, "scenes/1.json", 0.02,
                               999},                                           // digits inside a path
                      GoodCase{"--scene a.json --scene 1", 1, "", 0.02, 999},  // the last one wins
                      GoodCase{"--frames 0", 0, "", 0.02, 0},                  // loads, runs no frame
                      GoodCase{"--frames=12 --dt=1", 0, "", 1.0, 12},          // '=' form; dt 1 allowed
                      GoodCase{"--dt 1e-3", 0, "", 0.001, 999}));

struct BadCase {
  const char* line;
  const char* error;  // the whole message
};

class BadLines : public ::testing::TestWithParam<BadCase> {};

// Compares the whole message, so rewording an error in the parser means changing its row in the
// table too.
TEST_P(BadLines, GiveOneLineError) {
  const BadCase& c = GetParam();
  const auto r = CommandLine::parse(words(c.line));
  EXPECT_FALSE(r.ok()) << c.line;
  EXPECT_EQ(r.error, c.error) << c.line;
  // The equality above would accept a line break if the table's own text held one; this keeps both
  // sides to one line.
  EXPECT_EQ(r.error.find('\n'), std::string::npos);
}

// A missing value and an empty one are different errors: "--trace" needs a value, "--trace=" got
// ''. A next word that starts with "--" is not taken as a value, but "-5" is, and is then refused
// as negative. Long values are cut to 37 characters and "...": the 50-digit count is shortened,
// the 23-digit one is shown whole.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, BadLines,
    ::testing::Values(
        BadCase{"--fast", "unknown option '--fast' (see --help)"},
        BadCase{"-x", "unknown option '-x' (see --help)"},
        BadCase{"--headless extra", "unexpected argument 'extra' (options start with --; see --help)"},
        BadCase{"--frames", "--frames needs a value: --frames N"},
        BadCase{"--frames --headless", "--frames needs a value: --frames N"},
        BadCase{"--frames ten", "--frames: expected a number of frames (a whole number), got 'ten'"},
        BadCase{"--frames -5", "--frames: a number of frames must not be negative, got '-5'"},
        BadCase{"--frames 2.5", "--frames: expected a number of frames (a whole number), got '2.5'"},
        BadCase{"--frames 99999999999999999999999",
                "--frames: a number of frames is too large, got '99999999999999999999999'"},
        BadCase{"--dt 0", "--dt: must be more than 0 and at most 1 second, got '0'"},
        BadCase{"--dt -0.02", "--dt: must be more than 0 and at most 1 second, got '-0.02'"},
        BadCase{"--dt 1.5", "--dt: must be more than 0 and at most 1 second, got '1.5'"},
        BadCase{"--dt fast", "--dt: expected a number of seconds, got 'fast'"},
        BadCase{"--dt nan", "--dt: expected a number of seconds, got 'nan'"},
        BadCase{"--dt 0.02s", "--dt: expected a number of seconds, got '0.02s'"},
        BadCase{"--seed -1", "--seed: a seed must not be negative, got '-1'"},
        BadCase{"--seed abc", "--seed: expected a seed (a whole number), got 'abc'"},
        BadCase{"--scene -1", "--scene: a scene index must not be negative, got '-1'"},
        BadCase{"--scene=", "--scene: expected a scene index or a scene file, got ''"},
        BadCase{"--headless=yes", "--headless takes no value"},
        BadCase{"--trace", "--trace needs a value: --trace FILE|-"},
        BadCase{"--record", "--record needs a value: --record FILE"},
        BadCase{"--record -", "--record: expected a file to write the input script to, got '-'"},
        // An empty file name is a slip, not "none".
        BadCase{"--trace=",
                "--trace: expected a file to write the trace to, or '-' for standard output, got ''"},
        BadCase{"--state=",
                "--state: expected a file to write the state dump to, or '-' for standard output, got ''"},
        BadCase{"--input=", "--input: expected an input script file, got ''"},
        BadCase{"--settings=", "--settings: expected a settings file, got ''"},
        BadCase{"--replay=", "--replay: expected a recording to replay, got ''"},
        // What the line holds is shown short and with its control bytes escaped.
        BadCase{"--x\x1b[2J", "unknown option '--x\\x1b[2J' (see --help)"},
        BadCase{
            "--frames=12345678901234567890123456789012345678901234567890",
            "--frames: a number of frames is too large, got '1234567890123456789012345678901234567...'"}));

// A lone "-" starts like an option but has to be accepted as the value of these two; --record
// refuses it.
TEST(CommandLine, StandardOutputDashIsAValue) {
  const auto r = CommandLine::parse(words("--trace - --state -"));
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.options.traceFile, "-");
  EXPECT_EQ(r.options.stateFile, "-");
}

TEST(CommandLine, HelpListsEveryOptionOnItsOwnLine) {
  EXPECT_TRUE(CommandLine::parse(words("--help")).options.help);
  EXPECT_TRUE(CommandLine::parse(words("-h")).options.help);
  const std::string help = CommandLine::helpText();
  for (const char* opt :
       {"--headless", "--scene INDEX|FILE", "--frames N", "--dt SECONDS", "--seed N", "--input FILE",
        "--replay FILE", "--watch FILE", "--record FILE", "--virtual-pad SCRIPT", "--trace FILE|-",
        "--state FILE|-", "--settings FILE", "--help"}) {
    // The two spaces in front tie the match to the indented option column, and the space behind
    // stops a name from matching the start of a longer one.
    const auto at = help.find(std::string("  ") + opt + " ");
    ASSERT_NE(at, std::string::npos) << opt << " missing from:\n" << help;
    // Its explanation is on the same line.
    const auto end = help.find('\n', at);
    // The distance includes the two leading spaces, so more than 8 characters must follow the
    // option. For "--frames N", 10 characters long, the line has to be longer than 20.
    EXPECT_GT(end - at, std::string(opt).size() + 10) << opt;
  }
}

// --replay FILE stands for the words of FILE's header line, then --input FILE.
struct ReplayCase {
  // Becomes the end of the test's name, so it must be unique in the table and made of letters,
  // digits or underscores.
  const char* name;
  const char* line;    // the command line
  const char* header;  // the recording's first line
  const char* error;   // "" for a good line
};

class ReplayLines : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ReplayLines, ReadTheHeaderInPlace) {
  const ReplayCase& c = GetParam();
  std::vector<std::string> opened;
  // Stands in for reading the file, so no recording has to exist on disk. It captures by
  // reference, which holds because parse() is called while opened and c are still alive.
  const CommandLine::FirstLineReader reader = [&](const std::string& path,
                                                  std::string& error) -> std::optional<std::string> {
    opened.push_back(path);
    // A failed read is an empty optional plus a reason in error; the parser puts "--replay:
    // gone.input: " in front of that reason. The row's header is not used then.
    if (path == "gone.input") {
      error = "cannot read the file";
      return std::nullopt;
    }
    return std::string(c.header);
  };
  const auto r = CommandLine::parse(words(c.line), reader);
  EXPECT_EQ(r.error, c.error);
  // Rows that expect an error end here. The good rows share one set of header values, so the
  // numbers below can be fixed.
  if (!r.ok()) return;
  // The recording is opened once, and no other file is asked for.
  EXPECT_EQ(opened, (std::vector<std::string>{"run.input"}));
  // Holds for --watch as well: both options fill replayFile and inputFile with the same path.
  EXPECT_EQ(r.options.replayFile, "run.input");
  EXPECT_EQ(r.options.inputFile, "run.input");
  // Checks the shell-style quoting: in '/tmp/a b/it'\''s.json' the quote closes after "it", an
  // escaped quote follows, and a new quoted part opens. The table doubles the backslash for C++.
  EXPECT_EQ(r.options.sceneFile, "/tmp/a b/it's.json");
  EXPECT_EQ(r.options.dt, 0.05);
  EXPECT_EQ(r.options.seed, 9u);
  // What follows --replay counts over the header, as any later option does.
  EXPECT_EQ(r.options.frames, std::string(c.line).find("--frames 3") != std::string::npos ? 3u : 40u);
  // The arguments stay as they were typed; the header's words are not expanded into them.
  EXPECT_EQ(r.options.arguments, words(c.line));
  // --watch is the same run in a window, with the watcher's keys.
  EXPECT_EQ(r.options.watch, std::string(c.line).find("--watch") != std::string::npos);
}

// The first header has a run of spaces before --seed, which must not produce an empty word. A
// mistake inside the header keeps its usual message, with "--replay: run.input: in its header: "
// in front. A header that names --replay or --watch is refused, so a recording can't lead back to
// itself.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, ReplayLines,
    ::testing::Values(
        ReplayCase{
            "HeaderWithQuotes", "--headless --replay run.input",
            "# snare: --scene '/tmp/a b/it'\\''s.json' --dt 0.05 --frames 40                   --seed 9", ""},
        ReplayCase{"LaterOptionsWin", "--headless --replay run.input --frames 3",
                   "# snare: --scene '/tmp/a b/it'\\''s.json' --dt 0.05 --frames 40 --seed 9", ""},
        ReplayCase{"Unreadable", "--replay gone.input", "", "--replay: gone.input: cannot read the file"},
        ReplayCase{"NotAHeader", "--replay run.input", "0 +d",
                   "--replay: run.input: the first line is not a recording's header ('# snare: ARGS')"},
        ReplayCase{"UnclosedQuote", "--replay run.input", "# snare: --scene 'a b",
                   "--replay: run.input: the header line cannot be read: a quote (') is not closed"},
        ReplayCase{
            "BadWordInTheHeader", "--replay run.input", "# snare: --frames ten",
            "--replay: run.input: in its header: --frames: expected a number of frames (a whole number), got "
            "'ten'"},
        ReplayCase{"NoReplayInsideAReplay", "--replay run.input", "# snare: --replay run.input",
                   "--replay: run.input: the header line names --replay, which it cannot"},
        ReplayCase{"Watch", "--watch run.input",
                   "# snare: --scene '/tmp/a b/it'\\''s.json' --dt 0.05 --frames 40 --seed 9", ""},
        ReplayCase{"WatchIsInAWindow", "--headless --watch run.input", "# snare: --scene 1 --frames 40",
                   "--watch plays a recording in a window; --replay plays it headless"},
        ReplayCase{"NoWatchInsideAWatch", "--watch run.input", "# snare: --watch run.input",
                   "--watch: run.input: the header line names --watch, which it cannot"}),
    [](const auto& test) { return std::string(test.param.name); });

// The option names of the help text, in its order.
std::vector<std::string> listed(const std::string& help) {
  // Takes the lines that start with exactly two spaces and "--", and cuts each at the next space:
  // in "  --scene INDEX|FILE" that space is at 9, so 9 - 2 = 7 characters give "--scene". Other
  // lines are skipped.
  std::vector<std::string> out;
  std::istringstream in(help);
  for (std::string l; std::getline(in, l);)
    if (l.starts_with("  --")) out.push_back(l.substr(2, l.find(' ', 2) - 2));
  return out;
}

// The engine alone knows nothing of the game: no practice start, no deaths file.
TEST(CommandLine, TheEngineAloneHasNoGameOptions) {
  EXPECT_EQ(CommandLine::parse(words("--stage 3")).error, "unknown option '--stage' (see --help)");
  EXPECT_EQ(CommandLine::parse(words("--deaths d.jsonl")).error, "unknown option '--deaths' (see --help)");
  // Compares the full list in order, so adding or moving an engine option means changing this list
  // and the one in ExtraOptionsAreListedWhereTheyAsk.
  EXPECT_EQ(listed(CommandLine::helpText()),
            (std::vector<std::string>{"--headless", "--scene", "--frames", "--dt", "--seed", "--input",
                                      "--replay", "--watch", "--record", "--virtual-pad", "--trace",
                                      "--state", "--settings", "--list-components", "--help"}));
}

// A program's own options, as a game adds them: one with a value that starts a scene and goes
// into recordings, a switch placed after the same option, and one whose place is not listed.
std::vector<ExtraOption> extras() {
  ExtraOption level;
  level.name = "--level";
  level.value = "N";
  level.help = "start at level N";
  level.after = "--scene";
  // Returns an empty string for a good value and the error text for a bad one. It takes the value
  // by reference because it may rewrite it, and the rewritten form is what ends up in the options.
  level.check = [](std::string& v) -> std::string {
    // The empty test is needed on its own: find_first_not_of() finds nothing in an empty string,
    // which would pass as all digits and make std::stoi throw.
    if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos)
      return "expected a level, got '" + v + "'";
    // Drops leading zeros, so "05" is stored as "5".
    v = std::to_string(std::stoi(v));
    return {};
  };
  // Selects scene 1 when the line names no scene itself; a --scene before or after --level wins.
  level.startsScene = 1;
  level.recorded = true;
  // Filled in by position: name, value, help, after. The empty value makes it a switch, so
  // "--quiet=yes" is an error.
  ExtraOption quiet{"--quiet", "", "say less", "--scene", {}, {}, false};
  // No option is called "--nowhere", so this one is listed at the end, after --help.
  ExtraOption log{"--log", "FILE", "write the log to FILE", "--nowhere", {}, {}, false};
  // Clashes with an engine option on purpose: the engine's --frames keeps both its help line and
  // its parsing.
  ExtraOption taken{"--frames", "X", "not the engine's --frames", "", {}, {}, false};
  // The order counts: level and quiet both ask for the place after --scene and are listed in the
  // order given here.
  return {level, quiet, log, taken};
}

TEST(CommandLine, ExtraOptionsAreListedWhereTheyAsk) {
  const std::vector<ExtraOption> x = extras();
  const std::string help = CommandLine::helpText(x);
  EXPECT_EQ(listed(help), (std::vector<std::string>{"--headless", "--scene", "--level", "--quiet", "--frames",
                                                    "--dt", "--seed", "--input", "--replay", "--watch",
                                                    "--record", "--virtual-pad", "--trace", "--state",
                                                    "--settings", "--list-components", "--help", "--log"}));
  // Their help lines line up with the rest; the engine's own --frames is not replaced.
  EXPECT_NE(help.find("\n  --level N             start at level N\n"), std::string::npos) << help;
  // "--quiet" is two characters shorter than "--level N", so it gets two more spaces of padding.
  EXPECT_NE(help.find("\n  --quiet               say less\n"), std::string::npos) << help;
  EXPECT_EQ(help.find("not the engine's"), std::string::npos) << help;
}

struct ExtraCase {
  const char* line;
  const char* error;  // "" for a good line
  // Option name to checked value, with an empty value for a switch. The comparator is part of the
  // map's type, so it has to match that of RunOptions::extras for the two to compare.
  std::map<std::string, std::string, std::less<>> extras;
  int sceneIndex;
};

class ExtraLines : public ::testing::TestWithParam<ExtraCase> {};

TEST_P(ExtraLines, Parse) {
  const ExtraCase& c = GetParam();
  // A --replay header's words are read like the line's own.
  const CommandLine::FirstLineReader reader = [](const std::string&,
                                                 std::string&) -> std::optional<std::string> {
    // Given for whatever path is asked. The "04" goes through the level's check like a typed value
    // and comes out as "4".
    return std::string("# snare: --level 04 --quiet");
  };
  const auto r = CommandLine::parse(words(c.line), reader, extras());
  EXPECT_EQ(r.error, c.error);
  if (!r.ok()) return;
  // Whole maps are compared, so an option that was not given must be absent, not present with an
  // empty value.
  EXPECT_EQ(r.options.extras, c.extras);
  EXPECT_EQ(r.options.sceneIndex, c.sceneIndex);
}

// "--scene 0 --level 2" expects scene 0: an index that was given counts even when it equals the
// default. "--frames 5" expects no extras, since the engine takes that option itself.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, ExtraLines,
    ::testing::Values(
        ExtraCase{"--level 05", "", {{"--level", "5"}}, 1},
        ExtraCase{"--level=2 --level 3", "", {{"--level", "3"}}, 1},
        ExtraCase{"--scene 0 --level 2", "", {{"--level", "2"}}, 0},
        ExtraCase{"--level 2 --scene 4", "", {{"--level", "2"}}, 4},
        ExtraCase{"--quiet --log out.txt", "", {{"--quiet", ""}, {"--log", "out.txt"}}, 0},
        ExtraCase{"--frames 5", "", {}, 0},
        ExtraCase{"--replay run.input", "", {{"--level", "4"}, {"--quiet", ""}}, 1},
        ExtraCase{"--level two", "--level: expected a level, got 'two'", {}, 0},
        ExtraCase{"--level", "--level needs a value: --level N", {}, 0},
        ExtraCase{"--quiet=yes", "--quiet takes no value", {}, 0},
        ExtraCase{"--frames X", "--frames: expected a number of frames (a whole number), got 'X'", {}, 0}));

}  // namespace
