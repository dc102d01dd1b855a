#pragma once
// A player's own controls laid over a built-in action map. A row is an action, or one direction
// of an action bound through 2D-vector composites; an overridden row's controls replace every
// control the map gives that row, the other rows keep the map's. Controls are written
// "key:NAME" or "pad:NAME" with the names of docs/input.md ("key:space", "pad:buttonSouth").
//
// The text form, as the settings keep it, is rows separated by ';', each "Row=control,...":
//   Jump=key:k,pad:buttonSouth;Move.up=key:w,pad:dpadUp;Replay=
// (an empty list leaves the row unbound).

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputActionAssetData.h"

namespace engine {

class BindingOverrides {
 public:
  /// Rows with their controls, by row name ("Jump", "Move.up").
  using Rows = std::map<std::string, std::vector<std::string>>;

  /// The most rows and controls per row a text may hold; more is refused as damaged.
  static constexpr std::size_t kMaxRows = 64;
  static constexpr std::size_t kMaxControlsPerRow = 16;

  BindingOverrides() = default;
  explicit BindingOverrides(Rows rows) : rows_(std::move(rows)) {}

  /// Reads the text form. nullopt, with `error` saying what is wrong (when given), for a row
  /// without '=', an unknown control or too many rows or controls.
  static std::optional<BindingOverrides> parse(std::string_view text, std::string* error = nullptr);
  /// The text form (rows in name order, so equal overrides give equal texts).
  std::string text() const;

  const Rows& rows() const { return rows_; }
  bool empty() const { return rows_.empty(); }

  /// Whether `control` names a key or pad button ("key:z", "pad:dpadUp").
  static bool isControl(std::string_view control);
  /// The controls the map gives a row, each once, in the map's order ("" rows of unknown
  /// actions give none). A pad button bound for several pad kinds is one control.
  static std::vector<std::string> controlsOf(const InputActionAssetData& data, std::string_view row);
  /// Every row of the map: plain actions by name, composite actions as "Action.up", ".down",
  /// ".left" and ".right", in the map's action order.
  static std::vector<std::string> rowsOf(const InputActionAssetData& data);

  /// A copy of `base` with these rows' bindings replaced. Rows naming no action of the map are
  /// ignored. The new pad bindings belong to every control scheme the map's pad bindings did.
  std::shared_ptr<const InputActionAssetData> applyTo(const InputActionAssetData& base) const;

 private:
  Rows rows_;
};

}  // namespace engine
