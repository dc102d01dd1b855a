#pragma once
// An animation controller as data: bool and trigger parameters, clips of sprite frames or of
// offsets, states that play a clip, and transitions between them with conditions on the
// parameters. The file format is docs/anim-format.md; one parsed controller is shared by every
// Animator that names it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Math.h"

namespace engine {

struct AnimController {
  struct Parameter {
    enum class Type { Bool, Trigger };
    std::string name;        ///< the name game code sets it by
    Type type = Type::Bool;  ///< a bool stays as set; a trigger is used up by a transition
  };
  struct Clip {
    std::string name;               ///< the clip's key in the file
    std::vector<SpriteRef> frames;  ///< a sprite clip; empty for an offset clip
    std::vector<Vec2> offsets;      ///< an offset clip (world units); empty for a sprite clip
    double fps = 1.0;               ///< frames (or offsets) per second, > 0
    bool loop = false;
    /// Number of frames or offsets (at least 1).
    std::size_t length() const { return frames.empty() ? offsets.size() : frames.size(); }
    /// Seconds until a non-looping clip has played out.
    double duration() const { return static_cast<double>(length()) / fps; }
    /// Index of the frame shown `seconds` after the clip started: looping clips wrap, others
    /// hold their last frame.
    std::size_t frameAt(double seconds) const;
    /// Whether a non-looping clip has played out after `seconds`; never for a looping one.
    bool playedOut(double seconds) const;
  };
  struct State {
    std::string name;      ///< the state's name in the file
    std::size_t clip = 0;  ///< index into clips
  };
  struct Condition {
    std::size_t param = 0;  ///< index into parameters
    bool trigger = false;   ///< tests that a trigger is raised (then `equals` is unused)
    bool equals = true;     ///< the value a bool must have
  };
  struct Transition {
    static constexpr int kAny = -1;
    int from = kAny;  ///< index into states, or kAny ("*": any state other than `to`)
    std::size_t to = 0;
    std::vector<Condition> conditions;  ///< all must hold
    bool atClipEnd = false;             ///< also waits until the current clip has played out
  };

  std::string name;  ///< the controller's name ("kid")
  std::vector<Parameter> parameters;
  std::vector<Clip> clips;
  std::vector<State> states;            ///< the first is the default
  std::vector<Transition> transitions;  ///< tried in this order

  /// Index of the parameter with this name, or -1.
  int findParameter(std::string_view name) const;
  /// Index of the state with this name, or -1.
  int findState(std::string_view name) const;

  /// Parses and checks a controller file (through JsonDocument). Throws DataFileError naming
  /// `source`, the JSON path and what was expected.
  static std::shared_ptr<const AnimController> parse(std::string_view text, std::string name,
                                                     std::string_view source);
};

}  // namespace engine
