#pragma once
// The Controls panel, the same piece in the main menu and the pause overlay: a row button per
// row of ControlsLayout showing its keys and pad buttons. Clicking a row waits for the next key
// or pad button pressed anywhere (Escape keeps the row as it was); a control another row uses
// is swapped, not duplicated. Pad layout gives a pad the full set in one press, Reset goes back
// to the built-in map. Every change is stored at once (see ControlsSettings) and reaches every
// copy of the action map; in a replay, which plays with its recording's controls, a change holds
// for the replay only and the status line says so.
//
// While it waits, the interface does not navigate and the action map is held quiet, so the key
// picked neither moves the focus nor quits. It listens to the device layer itself, so it works
// while the world is paused.
//
// Trace: "controls" {change: "pick", "padLayout" or "reset"; row for a pick; controls: the
// stored text} after each change.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/InputDevices.h"
#include "engine/ui/Text.h"
#include "menus/ControlsLayout.h"

class ControlsPanel : public engine::Component, private engine::ControlListener {
 public:
  ~ControlsPanel() override;

  /// The row buttons (each with a Button and a ControlsRow), in any order.
  std::vector<engine::ObjectRef> rowButtons;
  /// The panel's status line: what to press, or what the last change did.
  engine::ComponentRef<engine::Text> statusText;

  /// Waits for the next key or pad button for `row` (a ControlsRow's click).
  void beginPick(const std::string& row);
  /// Stops waiting; the row stays as it was.
  void CancelPick();
  /// Gives the pad the full layout (see ControlsLayout::takePadLayout).
  void TakePadLayout();
  /// Back to the built-in controls.
  void Reset();
  /// Hides the panel: the object it is placed under (the one its scene opens), or its own.
  void Close();

  /// The row waited for, or "" when not waiting.
  const std::string& pickingRow() const { return picking_; }
  /// The controls as the panel shows them.
  ControlsLayout layout() const;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void controlChanged() override;
  void listen(bool on);
  void finishPick(const std::optional<std::string>& control);
  void apply(const ControlsLayout& layout, const char* change, const std::string& row);
  void refresh();
  void setStatus(const std::string& line);

  std::string picking_;
  std::weak_ptr<engine::InputDevices> devices_;
  std::uint64_t changesSeen_ = 0;  // the device layer's change count when last looked
};
