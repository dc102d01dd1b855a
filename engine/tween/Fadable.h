#pragma once
// Something whose alpha the tweening facility can fade: sprites, UI images, text labels.

namespace engine {

class Fadable {
 public:
  virtual ~Fadable() = default;
  /// Current alpha, 0 (invisible) to 1 (opaque).
  virtual float alpha() const = 0;
  /// Sets the alpha, 0 to 1.
  virtual void setAlpha(float alpha) = 0;
};

}  // namespace engine
