/*
 * Paces the playback of a recording and paints its progress panel. Scancodes become commands, and
 * commands only set flags or the speed; framesForNextPicture turns that state into a frame budget.
 * The budget moves nothing by itself: the frames that were run must be reported through advanced,
 * since the next budget and the bar are computed from that count. Once ended is called the budget
 * stays 0, and paint shows the stored problem above the panel.
 */
#include "engine/app/RunWatcher.h"

#include <SDL_scancode.h>

#include <algorithm>
#include <cctype>

#include "engine/render/DrawContext.h"
#include "engine/render/Letterbox.h"

namespace engine {

RunWatcher::RunWatcher(std::uint64_t totalFrames) : total_(totalFrames) {}

void RunWatcher::command(Command c) {
  switch (c) {
    case Command::TogglePause:
      paused_ = !paused_;
      // Drops a step not yet taken; otherwise step, resume and pause again before the next picture
      // would still run one frame.
      stepWanted_ = false;
      break;
    case Command::Speed1:
      speed_ = 1;
      break;
    case Command::Speed2:
      speed_ = 2;
      break;
    case Command::Speed4:
      speed_ = 4;
      break;
    case Command::Step:
      // A flag, not a count: several presses before the next picture give one frame.
      if (paused_) stepWanted_ = true;
      break;
    case Command::Leave:
      leaving_ = true;
      break;
  }
}

bool RunWatcher::commandOfScancode(int scancode, Command& out) {
  switch (scancode) {
    case SDL_SCANCODE_SPACE:
    case SDL_SCANCODE_P:
      out = Command::TogglePause;
      return true;
    case SDL_SCANCODE_1:
    case SDL_SCANCODE_KP_1:
      out = Command::Speed1;
      return true;
    case SDL_SCANCODE_2:
    case SDL_SCANCODE_KP_2:
      out = Command::Speed2;
      return true;
    case SDL_SCANCODE_4:
    case SDL_SCANCODE_KP_4:
      out = Command::Speed4;
      return true;
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_PERIOD:
      out = Command::Step;
      return true;
    case SDL_SCANCODE_ESCAPE:
      out = Command::Leave;
      return true;
    default:
      // `out` keeps its old value here, so callers must test the result first.
      return false;
  }
}

int RunWatcher::framesForNextPicture() {
  if (ended_ || leaving_) return 0;
  int n = 0;
  if (!paused_) {
    n = speed_;
  } else if (stepWanted_) {
    // Asking uses the step up, so call this once per picture: a second call while paused returns
    // 0.
    stepWanted_ = false;
    n = 1;
  }
  // At frame 2398 of 2400 and speed 4 this gives min(4, 2) = 2. The inner min keeps the unsigned
  // subtraction from wrapping if frame_ has passed total_.
  if (total_ > 0)
    n = static_cast<int>(
        std::min<std::uint64_t>(static_cast<std::uint64_t>(n), total_ - std::min(frame_, total_)));
  return n;
}

// A negative count adds 0; cast directly, it would wrap to a huge number.
void RunWatcher::advanced(int n) { frame_ += static_cast<std::uint64_t>(std::max(n, 0)); }

void RunWatcher::ended(std::string problem) {
  ended_ = true;
  problem_ = std::move(problem);
}

std::string RunWatcher::progressText() const {
  std::string out = "frame " + std::to_string(frame_);
  if (total_ > 0) out += " / " + std::to_string(total_);
  return out;
}

std::string RunWatcher::stateText() const {
  // Tested first because paused_ may still be set when the run ends.
  if (ended_) return "end of the run";
  if (paused_) return "paused";
  return "playing " + std::to_string(speed_) + "x";
}

std::string RunWatcher::keysText() { return "Space pause   1 2 4 speed   Right step (paused)   Esc leave"; }

void RunWatcher::paint(DrawContext& dc, const Letterbox& box) const {
  const float scale = box.scale > 0 ? box.scale : 1.0f;
  const float left = static_cast<float>(box.x);
  const float width = static_cast<float>(box.w);
  const float bottom = static_cast<float>(box.y + box.h);
  const float pad = 6.0f * scale;
  const float textHeight = 12.0f * scale;
  const float keysHeight = 9.0f * scale;
  const float barHeight = 5.0f * scale;
  // Four pads: above the bar, between the three rows and below the keys. At scale 1 that is 24 +
  // 12 + 9 + 5 = 50.
  const float panelHeight = pad * 4 + textHeight + keysHeight + barHeight;
  const float top = bottom - panelHeight;
  dc.rect({left, top}, {width, panelHeight}, {0.03f, 0.03f, 0.06f, 0.78f});

  // The bar: the part played so far filled.
  const float barLeft = left + pad;
  const float barWidth = width - 2 * pad;
  const float barTop = top + pad;
  dc.rect({barLeft, barTop}, {barWidth, barHeight}, {0.25f, 0.25f, 0.3f, 1.0f});
  // An unknown length leaves the bar empty and avoids dividing by zero; the min keeps the fill
  // inside the bar.
  const float done =
      total_ > 0 ? static_cast<float>(std::min(frame_, total_)) / static_cast<float>(total_) : 0.0f;
  dc.rect({barLeft, barTop}, {barWidth * done, barHeight}, {0.95f, 0.75f, 0.2f, 1.0f});

  const float textTop = barTop + barHeight + pad;
  dc.text(progressText(), "default", textHeight, {barLeft, textTop}, TextAlign::Left, {1, 1, 1, 1});
  const Rgba stateColour =
      ended_ && !problem_.empty() ? Rgba{1.0f, 0.4f, 0.35f, 1.0f} : Rgba{0.95f, 0.75f, 0.2f, 1.0f};
  dc.text(stateText(), "default", textHeight, {barLeft + barWidth, textTop}, TextAlign::Right, stateColour);
  dc.text(keysText(), "default", keysHeight, {barLeft, textTop + textHeight + pad}, TextAlign::Left,
          {0.75f, 0.75f, 0.8f, 1.0f});

  if (ended_ && !problem_.empty()) {
    // The difference stays on screen above the bar, as long as the run is shown.
    const float h = 10.0f * scale;
    // The player's words on screen: what happened and why it may have; the frames and hashes go
    // to the log.
    std::string shown = problem_.substr(0, problem_.find(": "));
    // toupper is undefined for negative char values, hence the unsigned cast.
    if (!shown.empty()) shown[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(shown[0])));
    if (const auto why = problem_.rfind(" ("); why != std::string::npos && problem_.back() == ')') {
      // Skips the " (" and drops the final ")": "ab: c (de)" has why = 5 and size 10, so two
      // characters from 7 give "de".
      std::string reason = problem_.substr(why + 2, problem_.size() - why - 3);
      if (!reason.empty()) reason[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(reason[0])));
      shown += "\n" + reason;
    }
    const Vec2 size = dc.measureText(shown, "default", h);
    const float boxWidth = std::min(width - 2 * pad, size.x + 2 * pad);
    // The text's top centre; with its padding the box ends two pads above the panel.
    const Vec2 at{left + width * 0.5f, top - size.y - 3 * pad};
    dc.rect({at.x - boxWidth * 0.5f, at.y - pad}, {boxWidth, size.y + 2 * pad}, {0.35f, 0.05f, 0.05f, 0.9f});
    dc.text(shown, "default", h, at, TextAlign::Center, {1, 1, 1, 1});
  }
}

}  // namespace engine
