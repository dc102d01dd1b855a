/*
 * Turns the text of an input script into a list of events in frame order, and writes names and
 * controls in a form the same parser can read back. load() reads a file whole and hands its text
 * to parse(), which goes line by line and cuts words off the front of a shrinking view with
 * nextWord(). The first problem throws with the file name and line number, so a caller gets a
 * complete script or none. The quoting that nameWord() writes and nextWord() reads has to stay
 * matched.
 */
#include "engine/app/InputScript.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/MessageText.h"
#include "engine/input/BindingOverrides.h"

namespace engine {

namespace {

// The carriage return counts as a space so that files with CRLF line ends parse like the others:
// parse() splits at the line feed, and trim() then drops what is left.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

constexpr std::string_view kControlsPrefix = "# controls:";
constexpr std::string_view kFocusLost = "focus-lost";

std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Splits off the next word of `rest` ("" when none). A word that opens with '"' runs to the
// closing quote; `unclosed` is set when there is none.
std::string_view nextWord(std::string_view& rest, bool& quoted, bool& unclosed) {
  rest = trim(rest);
  quoted = false;
  unclosed = false;
  if (rest.empty()) return {};
  if (rest.front() == '"') {
    quoted = true;
    // For `"Start Button" 0.5` the word is `Start Button` and ` 0.5` stays in `rest`. For `""` the
    // word is empty but `quoted` is set, which is how callers tell it from the end of the line.
    const auto close = rest.find('"', 1);
    if (close == std::string_view::npos) {
      unclosed = true;
      return {};
    }
    std::string_view word = rest.substr(1, close - 1);
    rest.remove_prefix(close + 1);
    return word;
  }
  // A quote inside a word that does not start with one is an ordinary character here, which lets
  // nameWord() write a name like a"b unquoted.
  std::size_t n = 0;
  while (n < rest.size() && !isSpace(rest[n])) ++n;
  std::string_view word = rest.substr(0, n);
  rest.remove_prefix(n);
  return word;
}

}  // namespace

InputScript InputScript::parse(std::string_view text, std::string fileName, const ControlCheck& known) {
  InputScript script;
  script.fileName_ = std::move(fileName);
  int lineNo = 0;
  std::uint64_t lastFrame = 0;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark some editors write
  auto fail = [&](const std::string& problem) {
    throw InputScriptError(messageText(script.fileName_, kMessagePathMax) + ":" + std::to_string(lineNo) +
                           ": " + problem);
  };

  while (!text.empty()) {
    const auto nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    ++lineNo;
    line = trim(line);
    // This has to come before the test for '#', which would skip the controls line as a comment.
    if (line.starts_with(kControlsPrefix)) {
      if (script.controls_) fail("a second controls line (a script is made with one set of controls)");
      const std::string_view controls = trim(line.substr(kControlsPrefix.size()));
      std::string why;
      if (!BindingOverrides::parse(controls, &why))
        fail("the controls line is damaged: " + messageText(why) +
             " (it reads '# controls: Row=key:NAME,...;...')");
      script.controls_ = std::string(controls);
      continue;
    }
    if (line.empty() || line.front() == '#') continue;

    std::string_view rest = line;
    bool quoted = false;
    bool unclosed = false;
    const std::string_view frameWord = nextWord(rest, quoted, unclosed);
    ScriptEvent ev;
    ev.line = lineNo;
    // The whole word must be consumed: "12a" stops at the 'a' and is refused, as is a number too
    // large for the frame's 64 bits.
    const auto res = std::from_chars(frameWord.data(), frameWord.data() + frameWord.size(), ev.frame);
    if (quoted || frameWord.empty() || frameWord.front() == '-' || frameWord.front() == '+' ||
        res.ec != std::errc() || res.ptr != frameWord.data() + frameWord.size())
      fail("expected a frame number (0 or more) at the start of the line, got '" + messageText(frameWord) +
           "' (lines read 'FRAME +CONTROL', 'FRAME -CONTROL' or 'FRAME ui NAME [VALUE]')");
    // Equal frames are allowed, so several events can share a frame and keep their file order.
    if (!script.events_.empty() && ev.frame < lastFrame)
      fail("frame " + std::to_string(ev.frame) + " comes after frame " + std::to_string(lastFrame) +
           " (frames must not decrease)");

    const std::string_view action = nextWord(rest, quoted, unclosed);
    if (action.empty() && !quoted) fail("expected +CONTROL, -CONTROL or ui NAME after the frame number");
    if (!quoted && action == kFocusLost) {
      if (!trim(rest).empty())
        fail("unexpected '" + messageText(trim(rest)) + "' after focus-lost (one event per line)");
      ev.kind = ScriptEvent::Kind::FocusLost;
    } else if (!quoted && action == "ui") {
      const std::string_view name = nextWord(rest, quoted, unclosed);
      if (unclosed) fail("the widget name has no closing '\"'");
      if (name.empty()) fail("expected a widget name after 'ui'");
      ev.kind = ScriptEvent::Kind::Ui;
      ev.name = std::string(name);
      const std::string_view value = nextWord(rest, quoted, unclosed);
      if (unclosed) fail("the value has no closing '\"'");
      // `ui Name ""` hands over an empty value, while `ui Name` leaves the value unset, as for a
      // plain click.
      if (!value.empty() || quoted) ev.value = std::string(value);
      if (!trim(rest).empty())
        fail("unexpected '" + messageText(trim(rest)) +
             "' after the value (lines read 'FRAME ui NAME [VALUE]')");
    } else {
      // `quoted` is tested first because a quoted action can be empty, and front() must not be
      // called on an empty view.
      if (quoted || (action.front() != '+' && action.front() != '-'))
        fail("expected +CONTROL, -CONTROL or ui NAME after the frame number, got '" + messageText(action) +
             "'");
      const std::string_view control = action.substr(1);
      if (control.empty()) fail("expected a control name after '" + std::string(1, action.front()) + "'");
      if (!trim(rest).empty())
        fail("unexpected '" + messageText(trim(rest)) + "' after the control (one event per line)");
      // An empty `known` function turns this check off, and any control name is then accepted.
      if (known && !known(control)) fail("unknown control '" + messageText(control) + "'");
      ev.kind = action.front() == '+' ? ScriptEvent::Kind::Press : ScriptEvent::Kind::Release;
      ev.name = std::string(control);
    }
    lastFrame = ev.frame;
    script.events_.push_back(std::move(ev));
  }
  return script;
}

std::optional<std::string> InputScript::nameWord(std::string_view name, std::string& why) {
  if (name.empty()) {
    why = "an empty name cannot be written";
    return std::nullopt;
  }
  // Unquoted, a leading quote would make nextWord() read a quoted word. Such a name also fails the
  // search for a quote below, so it ends up refused.
  bool needsQuotes = name.front() == '"';
  for (const char c : name) {
    // Where char is signed, the bytes of non-ASCII UTF-8 text are negative and would pass for
    // control characters without this cast.
    const auto u = static_cast<unsigned char>(c);
    if (c == ' ' || c == '\t') {
      needsQuotes = true;
    } else if (u < 0x20 || u == 0x7f) {
      why = "the name holds a control character (such as a line break), which no line can carry";
      return std::nullopt;
    }
  }
  if (!needsQuotes) return std::string(name);
  if (name.find('"') != std::string_view::npos) {
    why =
        "the name needs double quotes (a space, a tab or a leading quote) and holds a quote, which a quoted "
        "name cannot";
    return std::nullopt;
  }
  return "\"" + std::string(name) + "\"";
}

std::string InputScript::controlsLine(std::string_view controls) {
  return std::string(kControlsPrefix) + " " + std::string(controls);
}

InputScript InputScript::load(const std::string& path, const ControlCheck& known) {
  // With an error code the folder test does not throw; a path it cannot examine goes on to the
  // open below, which reports it.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec))
    throw InputScriptError(messageText(path, kMessagePathMax) + ": is a folder, not an input script");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw InputScriptError(messageText(path, kMessagePathMax) + ": cannot read the input script");
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) throw InputScriptError(messageText(path, kMessagePathMax) + ": cannot read the input script");
  return parse(ss.str(), path, known);
}

}  // namespace engine
