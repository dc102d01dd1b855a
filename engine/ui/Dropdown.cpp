/*
 * Runs a list of options of which at most one in the whole program is open, the one g_expanded
 * points to. Opening puts the highlight on the current value; the arrows then move only the
 * highlight, and Submit or a click on a row closes the list and hands the row to setValue, which
 * clamps, compares and notifies. Painting and hit testing both start from listRect, so they agree
 * on where the list lies.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/ui/UiDraw.h"

namespace engine {

namespace {
Dropdown* g_expanded = nullptr;
// Has static lifetime, so selectedText can return a reference to it when no option matches.
const std::string kNone;
}  // namespace

Dropdown* Dropdown::expanded() { return g_expanded; }

int Dropdown::clampIndex(int index) const {
  // Without options the upper bound would be -1, below the lower one, which std::clamp does not
  // allow.
  if (options.empty()) return 0;
  return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::awake() { value = clampIndex(value); }

void Dropdown::onDisable() {
  // A disabled or destroyed list must not stay in g_expanded, which paintAll follows.
  close();
  Selectable::onDisable();
}

void Dropdown::setValueWithoutNotify(int index) { value = clampIndex(index); }

void Dropdown::setValue(int index) {
  const int next = clampIndex(index);
  if (next == value) return;
  value = next;
  onValueChanged.invoke(value);
}

const std::string& Dropdown::selectedText() const {
  // Checked again here because value and options are public and can change without passing
  // clampIndex.
  if (value < 0 || value >= static_cast<int>(options.size())) return kNone;
  return options[static_cast<std::size_t>(value)];
}

void Dropdown::open() {
  if (options.empty() || !selectable()) return;
  // Overwriting the pointer also closes any other open list, since being open is nothing more than
  // being the one pointed to.
  g_expanded = this;
  highlight_ = clampIndex(value);
}

void Dropdown::close() {
  if (g_expanded == this) g_expanded = nullptr;
}

UiRect Dropdown::listRect() const {
  const UiRect r = rect();
  // The extra 4 pixels are a margin of 2 above and 2 below the rows: five rows of 18 give 94.
  const float h = itemHeight * static_cast<float>(options.size()) + 4.0f;
  // Below the box, or above it when it would leave the picture.
  const float below = r.y + r.h;
  const float y = below + h > static_cast<float>(kLogicalHeight) ? r.y - h : below;
  return {r.x, y, r.w, h};
}

int Dropdown::rowAt(Vec2 at) const {
  const UiRect l = listRect();
  if (!l.contains(at)) return -1;
  // With rows of 18, a point 40 below the top gives 38 / 18, so row 2. The cast truncates toward
  // zero, so the top margin counts as row 0; the bottom margin gives a row past the last and ends
  // as -1.
  const int row = static_cast<int>((at.y - l.y - 2.0f) / itemHeight);
  return row >= 0 && row < static_cast<int>(options.size()) ? row : -1;
}

bool Dropdown::navigate(UiNav nav) {
  const int n = static_cast<int>(options.size());
  if (isExpanded()) {
    switch (nav) {
      case UiNav::Up:
        highlight_ = std::max(0, highlight_ - 1);
        return true;
      case UiNav::Down:
        highlight_ = std::min(n - 1, highlight_ + 1);
        return true;
      case UiNav::Submit:
        // Closed before the value is set, so an onValueChanged callback finds the list closed and
        // may open it again without that being undone.
        close();
        setValue(highlight_);
        return true;
      case UiNav::Cancel:
        close();
        return true;
      default:
        return true;  // the open list keeps the focus
    }
  }
  if (n == 0 || nav != UiNav::Submit) return false;
  open();
  return true;
}

PointerEffect Dropdown::pointerUp(Vec2 at, bool inside) {
  const bool wasPressed = pressed_;
  Selectable::pointerUp(at, inside);
  // Opening and closing the list changes no value: nothing for a script to repeat.
  if (wasPressed && inside) {
    if (isExpanded())
      close();
    else
      open();
  }
  return {};
}

PointerEffect Dropdown::listClick(Vec2 at) {
  const int row = rowAt(at);
  close();
  // A click outside the rows or on the option already selected only closes the list and reports no
  // effect.
  if (row < 0 || clampIndex(row) == value) return {};
  setValue(row);
  return PointerEffect::picked(row);
}

void Dropdown::paint(UiPaint& p, const UiRect& r) {
  const float shade = stateShade();
  const Rgba tint{shade, shade, shade, 1};
  paintUiSprite(p, isExpanded() ? openSprite.name : boxSprite.name, r, tint, 4);
  if (focused() && !isExpanded())
    paintUiSprite(p, highlightSprite.name, {r.x + 2, r.y + 2, r.w - 4, r.h - 4}, {1, 1, 1, 0.35f});
  // Keeps 8 pixels free on the left and 20 on the right: a box 120 wide leaves 92 for the text.
  UiRect label{r.x + 8, r.y, r.w - 28, r.h};
  paintUiText(p, selectedText(), "default", fontSize, label, TextAlign::Left, {shade, shade, shade, 1});
}

void Dropdown::paintList(UiPaint& p) {
  const UiRect l = listRect();
  paintUiSprite(p, listSprite.name, l, {1, 1, 1, 1}, 2);
  for (int i = 0; i < static_cast<int>(options.size()); ++i) {
    const UiRect row{l.x + 2, l.y + 2 + itemHeight * static_cast<float>(i), l.w - 4, itemHeight};
    if (i == highlight_) paintUiSprite(p, highlightSprite.name, row, {1, 1, 1, 1});
    // The text colour marks the selected option, while the highlight picture marks the row Submit
    // would pick; the two part once the arrows move.
    const Vec3 c = i == value ? Vec3{0.96f, 0.83f, 0.29f} : Vec3{1, 1, 1};
    paintUiText(p, options[static_cast<std::size_t>(i)], "default", fontSize,
                {row.x + 6, row.y, row.w - 12, row.h}, TextAlign::Left, rgba(c, 1));
  }
}

}  // namespace engine
