#include "engine/app/InputRecorder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/app/InputScript.h"
#include "engine/core/Engine.h"
#include "engine/core/MessageText.h"
#include "engine/core/OutputFile.h"

namespace engine {

namespace {

// Room for any frame count, so the count can be rewritten in place while the run goes.
constexpr std::size_t kFramesWidth = 20;
constexpr std::string_view kFramesOption = " --frames ";
constexpr std::string_view kPrefix = "# snare: ";

// Text as one line of a file or of the error stream: control characters (a widget name may hold
// a line break) as \xNN, the whole of it.
std::string oneLine(std::string_view text) { return messageText(text, std::string_view::npos); }

}  // namespace

InputRecorder::~InputRecorder() {
  if (file_) std::fclose(file_);
}

std::string InputRecorder::headerText(std::uint64_t frames, bool padded) const {
  std::string count = std::to_string(frames);
  if (padded && count.size() < kFramesWidth) count.append(kFramesWidth - count.size(), ' ');
  std::string out = std::string(kPrefix) + header_.replayArgs + std::string(kFramesOption) + count +
                    " --seed " + std::to_string(header_.seed) + "\n";
  for (const auto& note : header_.notes) out += "# " + note + "\n";
  if (!controls_.empty()) out += InputScript::controlsLine(controls_) + "\n";
  return out;
}

bool InputRecorder::open(const std::string& path, Header header, std::string* error) {
  path_ = path;
  header_ = std::move(header);
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    if (error) *error = OutputFile::describe(path) + " is a folder";
    return false;
  }
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  const std::string text = headerText(0, true);
  errno = 0;
  const bool ok = std::fwrite(text.data(), 1, text.size(), file_) == text.size() && std::fflush(file_) == 0;
  if (!ok) {
    if (error) *error = std::strerror(errno != 0 ? errno : EIO);
    std::fclose(file_);
    file_ = nullptr;
    // What was made of it is a header cut short: nothing a replay could use.
    if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
  }
  return ok;
}

void InputRecorder::record(std::uint64_t frame, const InputDevices::Change& change,
                           const InputDevices& devices) {
  std::string control;
  if (change.pad) {
    // A script has one pad: a button counts as down while any pad holds it, so two pads
    // pressing the same button make one press and one release.
    const auto b = static_cast<std::size_t>(change.button);
    const bool held = devices.padButtonHeld(change.button);
    if (b >= buttons_.size() || buttons_[b] == held) return;
    buttons_[b] = held;
    control = "pad/" + std::string(padButtonName(change.button));
  } else {
    const auto k = static_cast<std::size_t>(change.key);
    const std::string_view name = keyName(change.key);
    // A key without a script name (the system keys) cannot be bound by anything either.
    if (name.empty() || k >= keys_.size() || keys_[k] == change.down) return;
    keys_[k] = change.down;
    control = std::string(name);
  }
  const bool down = change.pad ? buttons_[static_cast<std::size_t>(change.button)] : change.down;
  writeLine(std::to_string(frame) + (down ? " +" : " -") + control);
}

void InputRecorder::recordPad(std::uint64_t frame, bool plugged, const InputDevices& devices) {
  const std::string at = std::to_string(frame);
  if (plugged) {
    if (++pads_ == 1) writeLine(at + " +pad");
    return;
  }
  if (pads_ == 0) return;
  --pads_;
  // The script's one pad goes, and its buttons with it; one left plugged in comes back at once.
  writeLine(at + " -pad");
  buttons_.reset();
  if (pads_ == 0) return;
  writeLine(at + " +pad");
  for (int b = 0; b < kPadButtonCount; ++b)
    if (devices.padButtonHeld(static_cast<PadButton>(b))) {
      buttons_[static_cast<std::size_t>(b)] = true;
      writeLine(at + " +pad/" + std::string(padButtonName(static_cast<PadButton>(b))));
    }
}

void InputRecorder::recordFocusLost(std::uint64_t frame) {
  // A loss seen twice in one frame (noticed while the window was minimised, then polled) is one.
  if (focusLostFrame_ == frame) return;
  focusLostFrame_ = frame;
  writeLine(std::to_string(frame) + " focus-lost");
}

void InputRecorder::setControls(std::string controls) {
  controls_ = std::move(controls);
  if (!file_ || controls_.empty()) return;
  // The header grows by a line: the file is written again from its start, all of it longer.
  std::string text = headerText(framesWritten_, true);
  for (const auto& l : lines_) text += l + "\n";
  errno = 0;
  if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(text.data(), 1, text.size(), file_) != text.size() ||
      std::fflush(file_) != 0)
    liveWriteFailed();
}

std::string InputRecorder::recordUi(std::uint64_t frame, const UiSystem::WidgetChange& change) {
  std::string why = change.problem;
  std::optional<std::string> word;
  if (why.empty()) word = InputScript::nameWord(change.name, why);
  if (word) {
    writeLine(std::to_string(frame) + " ui " + *word + (change.value ? " " + *change.value : std::string()));
    return {};
  }
  // The file says so at each change left out; the error stream once a widget, as a dragged
  // slider would say it every frame.
  const std::string what =
      oneLine(std::string(change.value ? "the change of widget '" : "the click on widget '") + change.name +
              "' is not written");
  writeLine("# " + std::to_string(frame) + ": " + what + ": " + oneLine(why));
  if (!warned_.insert(change.name).second) return {};
  return "--record: frame " + std::to_string(frame) + ": " + what +
         ", so the replay differs from here: " + oneLine(why);
}

void InputRecorder::liveWriteFailed() {
  if (liveProblem_.empty())
    liveProblem_ = std::string("cannot write ") + OutputFile::describe(path_) +
                   " as the run goes: " + std::strerror(errno != 0 ? errno : EIO);
  // A file cut off in the middle of a line may read as another line: write nothing more to it.
  std::fclose(file_);
  file_ = nullptr;
}

void InputRecorder::writeLine(std::string line) {
  lines_.push_back(std::move(line));
  if (!file_) return;
  const std::string text = lines_.back() + "\n";
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0)
    liveWriteFailed();
}

void InputRecorder::writeFrames(std::uint64_t frames) {
  if (!file_ || frames == framesWritten_) return;
  framesWritten_ = frames;
  const long at = static_cast<long>(kPrefix.size() + header_.replayArgs.size() + kFramesOption.size());
  std::string count = std::to_string(frames);
  count.append(kFramesWidth - count.size(), ' ');
  errno = 0;
  if (std::fseek(file_, at, SEEK_SET) != 0 ||
      std::fwrite(count.data(), 1, count.size(), file_) != count.size() ||
      std::fseek(file_, 0, SEEK_END) != 0 || std::fflush(file_) != 0)
    liveWriteFailed();
}

void InputRecorder::frameBegin(Engine& engine) {
  writeFrames(engine.time().frame);
  if (!liveProblem_.empty() && !liveWarned_) {
    liveWarned_ = true;
    engine.log().warn("--record: " + liveProblem_ + "; it is written again when the run ends");
  }
}

bool InputRecorder::finish(std::uint64_t frames, std::string& error) {
  if (file_) {
    errno = 0;
    if (std::fclose(file_) != 0 && liveProblem_.empty())
      liveProblem_ = std::string("cannot write ") + OutputFile::describe(path_) +
                     " as the run goes: " + std::strerror(errno != 0 ? errno : EIO);
    file_ = nullptr;
  }
  std::string text = headerText(frames, false);
  for (const auto& l : lines_) text += l + "\n";
  if (OutputFile::replace(path_, text, error)) return true;
  std::error_code ec;
  if (!liveProblem_.empty()) {
    // Both copies failed: the one written as the run went is cut short, so it goes too.
    if (std::filesystem::is_regular_file(path_, ec) && std::filesystem::remove(path_, ec))
      error += " (the file, cut short, is removed)";
  } else if (std::filesystem::is_regular_file(path_, ec)) {
    error += " (the file keeps the run as it was written while it went)";
  }
  return false;
}

}  // namespace engine
