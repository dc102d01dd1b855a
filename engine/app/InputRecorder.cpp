#include "engine/app/InputRecorder.h"

#include "engine/app/InputScript.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {

// Room for any frame count, so the count can be rewritten in place while the run goes.
constexpr std::size_t kFramesWidth = 20;
constexpr std::string_view kFramesOption = " --frames ";
constexpr std::string_view kPrefix = "# snare: ";

// Text as one line of a file or of the error stream: control characters (a widget name may hold
// a line break) as \xNN.
std::string oneLine(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u != 0x7f) {
      out += c;
      continue;
    }
    out += "\\x";
    out += kHex[u >> 4];
    out += kHex[u & 15];
  }
  return out;
}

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
  return out;
}

bool InputRecorder::open(const std::string& path, Header header) {
  path_ = path;
  header_ = std::move(header);
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) return false;
  const std::string text = headerText(0, true);
  const bool ok = std::fwrite(text.data(), 1, text.size(), file_) == text.size() && std::fflush(file_) == 0;
  if (!ok) {
    std::fclose(file_);
    file_ = nullptr;
  }
  return ok;
}

void InputRecorder::record(std::uint64_t frame, const InputDevices::Change& change, const InputDevices& devices) {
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

void InputRecorder::writeLine(std::string line) {
  lines_.push_back(std::move(line));
  if (!file_) return;
  const std::string text = lines_.back() + "\n";
  std::fwrite(text.data(), 1, text.size(), file_);
  std::fflush(file_);
}

void InputRecorder::writeFrames(std::uint64_t frames) {
  if (!file_ || frames == framesWritten_) return;
  framesWritten_ = frames;
  const long at = static_cast<long>(kPrefix.size() + header_.replayArgs.size() + kFramesOption.size());
  std::string count = std::to_string(frames);
  count.append(kFramesWidth - count.size(), ' ');
  if (std::fseek(file_, at, SEEK_SET) == 0) std::fwrite(count.data(), 1, count.size(), file_);
  std::fseek(file_, 0, SEEK_END);
  std::fflush(file_);
}

void InputRecorder::frameBegin(Engine& engine) { writeFrames(engine.time().frame); }

bool InputRecorder::finish(std::uint64_t frames) {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  std::FILE* f = std::fopen(path_.c_str(), "wb");
  if (!f) return false;
  std::string text = headerText(frames, false);
  for (const auto& l : lines_) text += l + "\n";
  const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace engine
