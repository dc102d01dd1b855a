/*
 * Turns script text into a list of events that the player can walk from front to back. Loading
 * reads the whole file and hands it to the parser, which cuts it into lines and words, checks each
 * field and appends one event per line. The first problem throws, so a caller gets a complete
 * script or none. Events hold values rather than views, so the text may go away afterwards.
 */
#include "engine/app/VirtualPadScript.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/app/InputScript.h"
#include "engine/core/MessageText.h"

namespace engine {

namespace {

constexpr std::pair<std::string_view, SdlVirtualPad::Axis> kAxes[] = {
    {"leftx", SdlVirtualPad::Axis::LeftX},
    {"lefty", SdlVirtualPad::Axis::LeftY},
    {"rightx", SdlVirtualPad::Axis::RightX},
    {"righty", SdlVirtualPad::Axis::RightY},
    {"lefttrigger", SdlVirtualPad::Axis::LeftTrigger},
    {"righttrigger", SdlVirtualPad::Axis::RightTrigger},
};

// The returned views point into `line` and are never empty, so callers may use front() on them.
// Counting '\r' as a space lets files with CRLF line ends parse the same.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

// Succeeds only when the entire word is a number that fits T: "12x" stops early at the x, and a
// value too large for T sets res.ec. `out` may have been written even when this returns false.
template <class T>
bool number(std::string_view word, T& out) {
  const auto res = std::from_chars(word.data(), word.data() + word.size(), out);
  return !word.empty() && word.front() != '+' && res.ec == std::errc() &&
         res.ptr == word.data() + word.size();
}

}  // namespace

VirtualPadScript VirtualPadScript::parse(std::string_view text, const std::string& fileName) {
  VirtualPadScript script;
  int lineNo = 0;
  // Always throws, so the code after a failed check can rely on what was checked, such as `b`
  // holding a button. It reads lineNo by reference and so names the current line.
  auto fail = [&](const std::string& problem) {
    throw InputScriptError(messageText(fileName, kMessagePathMax) + ":" + std::to_string(lineNo) + ": " +
                           problem);
  };
  constexpr std::string_view kForms =
      " (lines read 'FRAME button NAME 1|0', 'FRAME axis NAME VALUE', 'FRAME unplug' or 'FRAME plug')";
  while (!text.empty()) {
    const auto nl = text.find('\n');
    const std::string_view line = text.substr(0, nl);
    // A newline at the very end leaves `text` empty and ends the loop, so it adds no extra line.
    // Skipped lines are still counted, which keeps the reported numbers equal to those in the
    // file.
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    ++lineNo;
    const std::vector<std::string_view> w = words(line);
    if (w.empty() || w[0].front() == '#') continue;
    VirtualPadEvent ev;
    ev.line = lineNo;
    if (w[0].front() == '-' || !number(w[0], ev.frame))
      fail("expected a frame number (0 or more) at the start of the line, got '" + messageText(w[0]) + "'" +
           std::string(kForms));
    // Equal frames are allowed and keep their file order. The player depends on this order, since
    // it stops at the first event that is still ahead.
    if (!script.events_.empty() && ev.frame < script.events_.back().frame)
      fail("frame " + std::to_string(ev.frame) + " comes after frame " +
           std::to_string(script.events_.back().frame) + " (frames must not decrease)");
    const std::string_view what = w.size() > 1 ? w[1] : std::string_view();
    // The number of words a complete line has, which is also the index of the first surplus one:
    // in "90 unplug now" it is 2, and w[2] is "now".
    const std::size_t expected = what == "button" || what == "axis" ? 4 : 2;
    if (what == "button") {
      const auto b = padButtonFromName(w.size() > 2 ? w[2] : "");
      // Some names are known to the input system but have no button on the SDL pad; the count
      // check turns those away.
      if (w.size() < 3 || !b || static_cast<int>(*b) >= kSdlPadButtonCount)
        fail(
            "expected a pad button name after 'button' (buttonSouth, start, dpadUp, ...; see docs/input.md), "
            "got '" +
            messageText(w.size() > 2 ? w[2] : "") + "'");
      if (w.size() < 4 || (w[3] != "0" && w[3] != "1"))
        fail("expected 1 (pressed) or 0 (let go) after the button name");
      ev.kind = VirtualPadEvent::Kind::Button;
      ev.button = *b;
      ev.value = w[3] == "1" ? 1 : 0;
    } else if (what == "axis") {
      const std::string_view name = w.size() > 2 ? w[2] : "";
      bool found = false;
      for (const auto& [axisName, axis] : kAxes)
        if (axisName == name) {
          ev.axis = axis;
          found = true;
        }
      if (!found)
        fail(
            "expected an axis after 'axis' (leftx, lefty, rightx, righty, lefttrigger, righttrigger), got '" +
            messageText(name) + "'");
      const bool trigger =
          ev.axis == SdlVirtualPad::Axis::LeftTrigger || ev.axis == SdlVirtualPad::Axis::RightTrigger;
      // Triggers rest at 0 and have no negative half, so -1 is valid for leftx but refused for
      // lefttrigger.
      const int low = trigger ? 0 : -32768;
      if (w.size() < 4 || !number(w[3], ev.value) || ev.value < low || ev.value > 32767)
        fail("expected the axis value, a whole number from " + std::to_string(low) + " to 32767, got '" +
             messageText(w.size() > 3 ? w[3] : "") + "'");
      ev.kind = VirtualPadEvent::Kind::Axis;
    } else if (what == "plug") {
      ev.kind = VirtualPadEvent::Kind::Plug;
    } else if (what == "unplug") {
      ev.kind = VirtualPadEvent::Kind::Unplug;
    } else {
      fail("expected button, axis, unplug or plug after the frame number, got '" + messageText(what) + "'" +
           std::string(kForms));
    }
    // Checked last, so an unknown event kind or a bad value is reported before any surplus word.
    if (w.size() > expected) fail("unexpected '" + messageText(w[expected]) + "' (one event per line)");
    script.events_.push_back(ev);
  }
  return script;
}

VirtualPadScript VirtualPadScript::load(const std::string& path) {
  // Opening a folder as a stream can succeed on some platforms and then read as empty, so it is
  // ruled out first. With `ec` passed, a failed lookup gives false instead of throwing, and the
  // open below reports it.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec))
    throw InputScriptError(messageText(path, kMessagePathMax) + ": is a folder, not a virtual pad script");
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw InputScriptError(messageText(path, kMessagePathMax) + ": cannot read the virtual pad script");
  std::ostringstream ss;
  ss << in.rdbuf();
  return parse(ss.str(), path);
}

}  // namespace engine
