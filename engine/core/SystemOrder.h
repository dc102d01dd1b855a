#pragma once
// The one place that says in which order the engine's systems take their turn in each hook of a
// frame (frameBegin, fixedStep, afterUpdate, draw) and in the scene and object reports. A system
// names its place by overriding System::order(); Engine::addSystem keeps the list sorted by it,
// so the order does not depend on when a system happens to be added (the tweening facility, say,
// joins on first use). Systems of the same place keep the order they were added in.

namespace engine {

enum class SystemOrder : int {
  Recorder,      // writes down the input of the frames before this one, before anything reads more
  ScriptPlayer,  // scripted presses and releases, before the devices are read
  Input,         // device events, then the actions' callbacks
  Physics,       // the fixed steps, trigger reports; drops and rebuilds bodies on scene changes
  Audio,         // sounds and music (no frame hooks)
  Renderer,      // draws the frame once it has ended
  Ui,            // the interface: pointer and focus after the input, its widgets on scene loads
  App,           // window services (screen mode, web pages), after the frame is drawn
  Settings,      // the settings file (no frame hooks)
  AssetIndex,    // the asset names of the listed scenes (no frame hooks)
  Video,         // videos read and opened ahead (no frame hooks)
  Tweens,        // tweens advance after every component's update
  Unlisted,      // systems of tests and tools: after all the engine's, in the order added
};

}  // namespace engine
