#pragma once
// A reference to an asset by name, as a component field holds it. Scene files write it as a plain
// string ("kid/idle_0"); the module that draws, plays or animates it resolves the name when it
// first needs it, so a missing asset is reported there, once, and never stops a scene loading.

#include <string>
#include <string_view>

namespace engine {

/// Tag types that keep the kinds of asset apart at compile time.
namespace asset_kind {
struct Sprite {};
struct Sound {};
struct Anim {};
struct Video {};
struct Font {};
struct Text {};
/// How a component listing (snare --list-components) names a field of each kind.
constexpr std::string_view kindName(Sprite) { return "sprite"; }
constexpr std::string_view kindName(Sound) { return "sound"; }
constexpr std::string_view kindName(Anim) { return "animation controller"; }
constexpr std::string_view kindName(Video) { return "video"; }
constexpr std::string_view kindName(Font) { return "font"; }
constexpr std::string_view kindName(Text) { return "text"; }
}  // namespace asset_kind

template <class Kind>
struct AssetRef {
  /// The asset's name, relative to its kind's folder and without extension; empty for none.
  std::string name;

  /// True when a name is set (whether the asset exists is the resolving module's business).
  explicit operator bool() const { return !name.empty(); }
  bool operator==(const AssetRef&) const = default;
};

/// A sprite frame, e.g. "kid/idle_0".
using SpriteRef = AssetRef<asset_kind::Sprite>;
/// A sound clip, e.g. "Jump".
using SoundRef = AssetRef<asset_kind::Sound>;
/// An animation controller, e.g. "kid".
using AnimRef = AssetRef<asset_kind::Anim>;
/// A video, e.g. "final_battle".
using VideoRef = AssetRef<asset_kind::Video>;
/// A font for UI text.
using FontRef = AssetRef<asset_kind::Font>;
/// A text asset (a block of lines shipped as data).
using TextRef = AssetRef<asset_kind::Text>;

}  // namespace engine
