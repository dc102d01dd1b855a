#pragma once
// The bomb figure's full-screen picture: it shows for 2 seconds from the moment it is first
// switched on, then removes itself.

#include "engine/core/Component.h"

class TibboFullScreen : public engine::Component {
 public:
  /// Seconds the picture shows.
  static constexpr double kShowSeconds = 2.0;

 protected:
  void start() override;
};
