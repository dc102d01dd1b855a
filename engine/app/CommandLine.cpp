/*
 * Turns the words of a command line into RunOptions by way of one table of options, each row
 * holding a name, its help text and a function that checks and stores the value. The program's
 * extra options are merged into a copy of that table, and both parsing and the help text work from
 * the merged copy, so they cannot disagree. parse() walks a list of words that can grow as it
 * goes: a recording's header words are inserted right after the option that named the recording,
 * then read like typed ones. Options are applied in order, so a later one overwrites an earlier
 * one, and the first problem ends the parsing with a single message.
 */
#include "engine/app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "engine/app/ShellWords.h"
#include "engine/core/MessageText.h"

namespace engine {

namespace {

// One option of the table below. Later options are new rows; the program's own come from
// ExtraOption (withExtras).
struct Option {
  // The views own nothing: for the table's own rows they point at literals, for extra options into
  // the caller's ExtraOption objects.
  std::string_view name;
  std::string_view value;  // name of the value in the help text; "" for a switch
  std::string_view help;
  // Stores the value; returns "" or what is wrong with it (without the option's name).
  std::function<std::string(RunOptions&, std::string_view)> apply;
  std::string_view placedAfter = {};  // an extra option's place in the list; "" for the table's own
};

// A word of the line as it stands in a message: short, and no control byte reaches the terminal.
std::string quoted(std::string_view s) { return "'" + messageText(s) + "'"; }

// An option naming a file takes no empty value: "--trace=" is a slip, not "no trace".
std::string fileValue(std::string& target, std::string_view v, std::string_view what) {
  // On a refusal `target` keeps what it held. "-" passes here like any other name.
  if (v.empty()) return "expected " + std::string(what) + ", got ''";
  target = std::string(v);
  return {};
}

// The space at the end is part of the prefix, so a first line reading "# snare:" and nothing more
// is refused.
constexpr std::string_view kHeaderPrefix = "# snare: ";

// A whole number 0 or more, all of `text`.
bool parseCount(std::string_view text, std::uint64_t& out) {
  // The empty test has to come first, as front() on an empty view is undefined.
  if (text.empty() || text.front() == '+' || text.front() == '-') return false;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), out);
  // Both tests are needed: "12x" converts to 12 but stops at the x, and 18446744073709551616 uses
  // every digit but is out of range for 64 bits.
  return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

// A lone "-" is not negative, since it can stand for standard output. Only the first character is
// looked at, so "-abc" counts as negative too.
bool looksNegative(std::string_view text) { return text.size() > 1 && text.front() == '-'; }

// Meant for text parseCount() has already refused, which is why digits alone can only mean
// overflow here. So "-5" must not be negative, "18446744073709551616" is too large, and "ten" or
// an empty value gets the general message.
std::string countError(std::string_view text, std::string_view what) {
  if (looksNegative(text)) return std::string(what) + " must not be negative, got " + quoted(text);
  if (!text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos)
    return std::string(what) + " is too large, got " + quoted(text);
  return "expected " + std::string(what) + " (a whole number), got " + quoted(text);
}

// Built on the first call and shared from then on; withExtras() copies it, so extra options never
// end up in it.
const std::vector<Option>& options() {
  static const std::vector<Option> table = {
      {"--headless", "", "run without a window or sound device, at a fixed frame time",
       [](RunOptions& o, std::string_view) {
         o.headless = true;
         return std::string();
       }},
      {"--scene", "INDEX|FILE", "start with listed scene INDEX (0 the menu, 1 the game) or a scene file",
       [](RunOptions& o, std::string_view v) -> std::string {
         if (v.empty()) return "expected a scene index or a scene file, got ''";
         // Digits alone are taken as an index, so a scene file named "3" has to be given as "./3".
         // "-5" is refused as a negative index, while "-a" is neither and is taken as a file name.
         const bool digits = v.find_first_not_of("0123456789") == std::string_view::npos;
         const bool negative =
             looksNegative(v) && v.find_first_not_of("0123456789", 1) == std::string_view::npos;
         if (negative) return "a scene index must not be negative, got " + quoted(v);
         if (digits) {
           std::uint64_t n = 0;
           // The range is checked before the cast to int: with a 32-bit int, 2147483648 parses as
           // a count but gives "no scene 2147483648".
           if (!parseCount(v, n) || n > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
             return "no scene " + std::string(v);
           o.sceneIndex = static_cast<int>(n);
           // A scene file takes precedence over the index, so an earlier file must be cleared for
           // the last --scene to win. The other branch can leave the index alone for the same
           // reason.
           o.sceneFile.clear();
         } else {
           o.sceneFile = std::string(v);
         }
         return {};
       }},
      {"--frames", "N", "run N frames, then stop (default: until the game quits)",
       [](RunOptions& o, std::string_view v) -> std::string {
         std::uint64_t n = 0;
         if (!parseCount(v, n)) return countError(v, "a number of frames");
         o.frames = n;
         return {};
       }},
      {"--dt", "SECONDS", "game seconds per frame, more than 0 and at most 1 (default 0.02)",
       [](RunOptions& o, std::string_view v) -> std::string {
         double d = 0;
         const auto res = std::from_chars(v.data(), v.data() + v.size(), d);
         // from_chars also reads "inf" and "nan", hence the isfinite test; the pointer test
         // refuses trailing text such as "0.02s".
         if (v.empty() || res.ec != std::errc() || res.ptr != v.data() + v.size() || !std::isfinite(d))
           return "expected a number of seconds, got " + quoted(v);
         if (d <= 0.0 || d > 1.0) return "must be more than 0 and at most 1 second, got " + quoted(v);
         o.dt = d;
         o.dtGiven = true;
         return {};
       }},
      {"--seed", "N", "seed of the random generator (default 1 headless, the clock in a window)",
       [](RunOptions& o, std::string_view v) -> std::string {
         std::uint64_t n = 0;
         if (!parseCount(v, n)) return countError(v, "a seed");
         o.seed = n;
         return {};
       }},
      {"--input", "FILE", "play the input script FILE (presses, releases and UI actions by frame)",
       [](RunOptions& o, std::string_view v) { return fileValue(o.inputFile, v, "an input script file"); }},
      {"--replay", "FILE",
       "play the recording FILE with the arguments of its first line ('# snare: ARGS'), as --input FILE",
       // parse() puts the header's words in its place; this only keeps the name.
       [](RunOptions& o, std::string_view v) { return fileValue(o.replayFile, v, "a recording to replay"); }},
      {"--watch", "FILE",
       "watch the recording FILE in a window (Space pause, 1/2/4 speed, Right step, Esc leaves); not kept",
       [](RunOptions& o, std::string_view v) -> std::string {
         // Shares replayFile with --replay, so whichever of the two comes last names the
         // recording; parse() clears `watch` again when that is --replay.
         if (std::string problem = fileValue(o.replayFile, v, "a recording to watch"); !problem.empty())
           return problem;
         o.watch = true;
         return {};
       }},
      {"--record", "FILE",
       "record every press and release as an input script in FILE (frames of exactly --dt, a fixed seed)",
       [](RunOptions& o, std::string_view v) -> std::string {
         // Unlike --trace and --state, "-" is refused: the input recorder seeks back in its file
         // to rewrite the frame count, which needs a real file.
         if (v.empty() || v == "-") return "expected a file to write the input script to, got " + quoted(v);
         o.recordFile = std::string(v);
         return {};
       }},
      {"--virtual-pad", "SCRIPT",
       "window runs: plug in an SDL virtual game pad played by SCRIPT ('FRAME button NAME 1|0', 'FRAME axis "
       "NAME VALUE', 'FRAME unplug', 'FRAME plug'), to check pad play",
       [](RunOptions& o, std::string_view v) {
         return fileValue(o.virtualPadFile, v, "a virtual pad script");
       }},
      {"--trace", "FILE|-", "write the trace (one JSON object per line) to FILE, or '-' for standard output",
       [](RunOptions& o, std::string_view v) {
         return fileValue(o.traceFile, v, "a file to write the trace to, or '-' for standard output");
       }},
      {"--state", "FILE|-",
       "write the program-wide state as JSON at the end to FILE, or '-' for standard output",
       [](RunOptions& o, std::string_view v) {
         return fileValue(o.stateFile, v, "a file to write the state dump to, or '-' for standard output");
       }},
      {"--settings", "FILE", "read and write the settings in FILE instead of the per-user folder",
       [](RunOptions& o, std::string_view v) { return fileValue(o.settingsFile, v, "a settings file"); }},
      {"--list-components", "",
       "print every component class a scene file may name, with its fields and their kinds, and exit",
       [](RunOptions& o, std::string_view) {
         o.listComponents = true;
         return std::string();
       }},
      {"--help", "", "print this list and exit",
       [](RunOptions& o, std::string_view) {
         o.help = true;
         return std::string();
       }},
  };
  return table;
}

// The pointer leads into `list`, so it holds only until that list changes. withExtras() merely
// tests it for null before inserting, and parse() never alters its table.
const Option* findOption(const std::vector<Option>& list, std::string_view name) {
  for (const auto& o : list)
    if (o.name == name) return &o;
  return nullptr;
}

// The table with the program's extra options in their places, as --help lists them. An extra
// option goes after the one it names and after those placed there before it; the views and the
// stored value point into `extra`, which outlives the list.
std::vector<Option> withExtras(const std::vector<ExtraOption>& extra) {
  std::vector<Option> all = options();
  for (const ExtraOption& x : extra) {
    // `all` already holds the extras placed so far, so of two extras with the same name the first
    // is kept. A nameless one is dropped.
    if (x.name.empty() || findOption(all, x.name)) continue;  // the engine's own name stays its own
    Option opt{x.name, x.value, x.help,
               [&x](RunOptions& o, std::string_view v) -> std::string {
                 // The check may rewrite the value, so it works on a copy, and the result is
                 // stored only once accepted: "03" can be kept as "3".
                 std::string value(v);
                 if (x.check)
                   if (std::string problem = x.check(value); !problem.empty()) return problem;
                 o.extras.insert_or_assign(x.name, std::move(value));
                 return {};
               },
               x.after};
    // The search covers extras already placed, so an extra may follow another extra, provided that
    // one comes earlier in `extra`.
    auto at = std::find_if(all.begin(), all.end(), [&x](const Option& o) { return o.name == x.after; });
    if (x.after.empty() || at == all.end()) {
      all.push_back(std::move(opt));
      continue;
    }
    // Steps past the anchor, then past the extras already put behind it. With A and B both after
    // --scene, B finds A there and goes behind it, giving --scene, A, B and then --frames.
    ++at;
    while (at != all.end() && at->placedAfter == x.after) ++at;
    all.insert(at, std::move(opt));
  }
  return all;
}

// The words --replay stands for: its header's arguments, then --input FILE. "" or what is wrong.
std::string replayWords(const std::string& file, const CommandLine::FirstLineReader& readLine,
                        std::vector<std::string>& out) {
  // `out` is filled only on success; every failure returns before it is touched.
  std::string error;
  const std::optional<std::string> line =
      readLine ? readLine(file, error) : CommandLine::readFirstLine(file, error);
  const std::string named = messageText(file, kMessagePathMax);
  if (!line) return named + ": " + error;
  if (!line->starts_with(kHeaderPrefix))
    return named + ": the first line is not a recording's header ('" + std::string(kHeaderPrefix) + "ARGS')";
  std::optional<std::vector<std::string>> words =
      ShellWords::split(line->substr(kHeaderPrefix.size()), error);
  // A header naming --replay or --watch is refused below because parse() would expand it in turn,
  // and a recording that named itself would never come to an end.
  if (!words) return named + ": the header line cannot be read: " + error;
  for (const auto& w : *words)
    if (w == "--replay" || w.starts_with("--replay=") || w == "--watch" || w.starts_with("--watch="))
      return named + ": the header line names " + (w.starts_with("--replay") ? "--replay" : "--watch") +
             ", which it cannot";
  out = std::move(*words);
  // parse() counts on exactly two words being added here when it works out where the header ends.
  // Coming last, this --input also overrides one in the header.
  out.push_back("--input");
  out.push_back(file);
  return {};
}

}  // namespace

CommandLineResult CommandLine::parse(const std::vector<std::string>& given, const FirstLineReader& readLine,
                                     const std::vector<ExtraOption>& extra) {
  const std::vector<Option> table = withExtras(extra);
  CommandLineResult r;
  // Keeps the words as typed; the header words inserted later go into `args` alone.
  r.options.arguments = given;
  // --replay puts its header's words in its place, so they are read as typed there.
  std::vector<std::string> args = given;
  std::size_t headerEnd = 0;  // args before this index came from a --replay header
  std::string headerOf;
  bool sceneGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Taken before `i` moves on to a value and before any insertion, so a message is attributed by
    // where the option itself stood.
    const bool fromHeader = i < headerEnd;
    auto fail = [&](std::string problem) {
      r.error = fromHeader ? "--replay: " + headerOf + ": in its header: " + problem : std::move(problem);
      return r;
    };
    // `word` and `value` look into the strings of `args`, which the insertion further down can
    // move. Nothing may read them after it; opt->name stays good because it belongs to the table.
    std::string_view word = args[i];
    std::optional<std::string_view> inlineValue;
    // Only the first '=' splits, so "--scene=a=b" has the value "a=b".
    if (const auto eq = word.find('='); word.starts_with("--") && eq != std::string_view::npos) {
      inlineValue = word.substr(eq + 1);
      word = word.substr(0, eq);
    }
    if (word == "-h") word = "--help";
    const Option* opt = findOption(table, word);
    // A --scene in a recording's header counts as well, so an extra option's own starting scene
    // does not replace it.
    sceneGiven = sceneGiven || word == "--scene";
    if (!opt) {
      if (word.starts_with("-")) return fail("unknown option " + quoted(word) + " (see --help)");
      return fail("unexpected argument " + quoted(word) + " (options start with --; see --help)");
    }
    std::string_view value;
    // Even "--headless=" is refused, since an empty inline value is still a value given.
    if (opt->value.empty()) {
      if (inlineValue) return fail(std::string(opt->name) + " takes no value");
    } else if (inlineValue) {
      value = *inlineValue;
    } else {
      // "-" alone is a value (standard output); so is a negative number, which is then refused
      // with its own message. Another option is not.
      const bool missing = i + 1 >= args.size() || (args[i + 1].starts_with("--") && args[i + 1].size() > 2);
      // A value that itself starts with "--" can only be given after '='. This also catches a
      // header ending in an option without its value: the next word is the added --input, so the
      // option is reported as incomplete instead of swallowing it.
      if (missing)
        return fail(std::string(opt->name) + " needs a value: " + std::string(opt->name) + " " +
                    std::string(opt->value));
      // `i` now stands on the value, so in both forms i + 1 is the next unread word, which is
      // where the header's words are inserted.
      value = args[++i];
    }
    if (std::string problem = opt->apply(r.options, value); !problem.empty())
      return fail(std::string(opt->name) + ": " + problem);
    if (opt->name == "--replay" || opt->name == "--watch") {
      if (opt->name == "--replay") r.options.watch = false;
      std::vector<std::string> words;
      if (std::string problem = replayWords(r.options.replayFile, readLine, words); !problem.empty())
        return fail(std::string(opt->name) + ": " + problem);
      // Errors in the header's words name the recording; the --input FILE after them is no part of it.
      args.insert(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, words.begin(), words.end());
      // For "--replay run.txt --seed 7" with the header arguments "--headless --frames 50", i is 1
      // and words has 5 entries, so headerEnd is 5. Indices 2 to 4 are the header, 5 and 6 are
      // --input run.txt, and the typed --seed 7 follows, overriding any seed in the header.
      headerEnd = i + 1 + words.size() - 2;
      headerOf = messageText(r.options.replayFile, kMessagePathMax);
    }
  }
  // Checked after the loop because --headless may come before --watch, after it or out of the
  // header.
  if (r.options.watch && r.options.headless) {
    r.error = "--watch plays a recording in a window; --replay plays it headless";
    return r;
  }
  // An option that starts a scene of its own (the game's practice start) does so unless
  // --scene asks for another.
  if (!sceneGiven)
    for (const ExtraOption& x : extra)
      if (x.startsScene && r.options.extras.contains(x.name)) r.options.sceneIndex = *x.startsScene;
  // When several extras given each start a scene, the one latest in `extra` decides, whatever
  // their order on the command line.
  return r;
}

std::optional<std::string> CommandLine::readFirstLine(const std::string& path, std::string& error) {
  std::error_code ec;
  // Tested first because some systems let a folder be opened and fail only on reading. With `ec`
  // nothing is thrown, and a missing path goes on to the open below.
  if (std::filesystem::is_directory(path, ec)) {
    error = "is a folder, not a recording";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the file";
    return std::nullopt;
  }
  std::string line;
  // Stops one byte past the limit, so a length of 65537 marks a line as too long while 65536 still
  // passes, and a huge file without line breaks is never read whole. Reaching the end of the file
  // is no error here: bad() reports only real read failures.
  for (char c; line.size() <= kMaxHeaderLine && in.get(c) && c != '\n';) line += c;
  if (in.bad()) {
    error = "cannot read the file";
    return std::nullopt;
  }
  if (line.size() > kMaxHeaderLine) {
    error = "the first line is longer than " + std::to_string(kMaxHeaderLine / 1024) + " KiB";
    return std::nullopt;
  }
  // The file is opened in binary, so a Windows line end leaves its '\r' behind.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

CommandLineResult CommandLine::parse(int argc, const char* const* argv,
                                     const std::vector<ExtraOption>& extra) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  // The empty reader makes replayWords() fall back on readFirstLine().
  return parse(args, {}, extra);
}

std::string CommandLine::helpText(const std::vector<ExtraOption>& extra) {
  const std::vector<Option> table = withExtras(extra);
  std::string out = "usage: snare [options]\n";
  std::size_t width = 0;
  // The 1 is the space between name and value. No left column is wider than `width`, so the
  // padding below cannot wrap below zero: with "--virtual-pad SCRIPT" the longest at 20, "--seed
  // N" gets 20 + 2 - 8 = 14 spaces.
  for (const auto& o : table) width = std::max(width, o.name.size() + 1 + o.value.size());
  for (const auto& o : table) {
    std::string left = std::string(o.name);
    if (!o.value.empty()) left += " " + std::string(o.value);
    out += "  " + left + std::string(width + 2 - left.size(), ' ') + std::string(o.help) + "\n";
  }
  out +=
      "exit codes: 0 the run went as asked, 1 it could not start or finish (a scene that does not load),"
      " 2 a bad command line or input script, 3 a replay that ended otherwise than its recording says\n";
  return out;
}

}  // namespace engine
