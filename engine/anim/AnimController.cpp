/*
 * Turns the JSON text of an animation controller into linked data and answers timing and name
 * lookups on it. parse reads parameters, clips, states and transitions in that order, since later
 * sections name entries of earlier ones and those names become indices on the spot. A broken rule
 * throws, so a controller that parse returns has at least one state, clips that are not empty,
 * frame rates above 0 and indices in range. Animator and the clip timing index without further
 * checks because of this.
 */
#include "engine/anim/AnimController.h"

#include <cmath>

#include "engine/core/JsonDocument.h"

namespace engine {

namespace {

// Frame boundaries land on sums of frame times (0.02 + 0.02 + ...), which miss exact values by
// an ulp or so; this keeps a frame from flickering a step early or late.
constexpr double kTimeSlack = 1e-6;

// An optional array member, read as empty when absent.
std::size_t optionalSize(const JsonValue& o, const char* key) {
  const auto v = o.find(key);
  return v ? v->size() : 0;
}

}  // namespace

// Multiplies the time by fps to get a frame count, then wraps or clamps it. With 4 frames at 10
// fps, 0.55 s gives 5: a looping clip shows 5 % 4 = 1, another holds min(5, 3) = 3. Negative times
// count as 0. The clip must not be empty, as n would be 0 in both the remainder and n - 1; parse
// ensures that.
std::size_t AnimController::Clip::frameAt(double seconds) const {
  const std::size_t n = length();
  const double f = std::floor(std::max(0.0, seconds) * fps + kTimeSlack);
  const auto i = static_cast<std::size_t>(f);
  return loop ? i % n : std::min(i, n - 1);
}

// The slack is in seconds here, while frameAt adds it to a frame count. A 4-frame clip at 10 fps
// has played out from 0.4 s on, once its last frame has had its full 0.1 s.
bool AnimController::Clip::playedOut(double seconds) const {
  return !loop && seconds + kTimeSlack >= duration();
}

int AnimController::findParameter(std::string_view n) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == n) return static_cast<int>(i);
  return -1;
}

int AnimController::findState(std::string_view n) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<const AnimController> AnimController::parse(std::string_view text, std::string name,
                                                            std::string_view source) {
  const JsonDocument doc = JsonDocument::parse(text, std::string(source));
  const JsonValue root = doc.root();
  root.expectObject("an object {\"clips\": {...}, \"states\": [...]}");
  auto c = std::make_shared<AnimController>();
  c->name = std::move(name);

  // With the member absent the count is 0, so the loop body never asks root for a missing key.
  for (std::size_t i = 0, n = optionalSize(root, "parameters"); i < n; ++i) {
    const JsonValue pj = root.member("parameters").element(i);
    Parameter param;
    param.name = pj.member("name").string();
    const JsonValue type = pj.member("type");
    if (type.string() == "bool")
      param.type = Parameter::Type::Bool;
    else if (type.string() == "trigger")
      param.type = Parameter::Type::Trigger;
    else
      type.fail("\"bool\" or \"trigger\"");
    // Checked before the push, so the search sees only earlier parameters. findParameter returns
    // the first match, which would leave a second one unreachable.
    if (c->findParameter(param.name) >= 0)
      pj.member("name").failWith("a second parameter \"" + param.name + "\"");
    c->parameters.push_back(std::move(param));
  }

  const JsonValue clips = root.member("clips");
  clips.expectObject("an object of named clips");
  for (const std::string& clipName : clips.keys()) {
    const JsonValue cj = clips.member(clipName);
    cj.expectObject("a clip {\"frames\" or \"offsets\", \"fps\", \"loop\"}");
    Clip clip;
    clip.name = clipName;
    const bool hasFrames = cj.has("frames");
    // Equal flags mean that both members are present or neither is. Clip::length and Animator tell
    // the two kinds apart by which list is empty.
    if (hasFrames == cj.has("offsets")) cj.failWith("a clip has either \"frames\" or \"offsets\"");
    if (hasFrames) {
      const JsonValue frames = cj.member("frames");
      for (std::size_t i = 0; i < frames.size(); ++i) {
        const JsonValue f = frames.element(i);
        if (!f.isString() || f.string().empty()) f.fail("a sprite name \"sheet/frame\"");
        clip.frames.push_back(SpriteRef{f.string()});
      }
    } else {
      const JsonValue offsets = cj.member("offsets");
      for (std::size_t i = 0; i < offsets.size(); ++i) clip.offsets.push_back(offsets.element(i).vec2());
    }
    if (clip.length() == 0) cj.failWith("a clip needs at least one frame or offset");
    const JsonValue fps = cj.member("fps");
    clip.fps = fps.number();
    // Written as a negation so that NaN is refused too; duration() divides by this value.
    if (!(clip.fps > 0.0)) fps.fail("a number above 0");
    clip.loop = cj.member("loop").boolean();
    c->clips.push_back(std::move(clip));
  }

  const JsonValue states = root.member("states");
  if (states.size() == 0) states.failWith("a controller needs at least one state");
  for (std::size_t i = 0; i < states.size(); ++i) {
    const JsonValue sj = states.element(i);
    State s;
    s.name = sj.member("name").string();
    const JsonValue clipName = sj.member("clip");
    const std::string clip = clipName.string();
    bool found = false;
    for (std::size_t k = 0; k < c->clips.size() && !found; ++k)
      if (c->clips[k].name == clip) {
        s.clip = k;
        found = true;
      }
    if (!found) clipName.failWith("no clip named \"" + clip + "\"");
    if (c->findState(s.name) >= 0) sj.member("name").failWith("a second state \"" + s.name + "\"");
    c->states.push_back(std::move(s));
  }

  // The states are complete by now, so a transition may lead to any of them, whatever their order
  // in the file.
  for (std::size_t i = 0, n = optionalSize(root, "transitions"); i < n; ++i) {
    const JsonValue tj = root.member("transitions").element(i);
    Transition t;
    const JsonValue fromValue = tj.member("from");
    const std::string from = fromValue.string();
    if (from != "*") {
      t.from = c->findState(from);
      // findState's failure value equals kAny, so without this throw a misspelt name would become
      // a transition from any state.
      if (t.from < 0) fromValue.failWith("no state named \"" + from + "\"");
    }
    const JsonValue toValue = tj.member("to");
    const std::string to = toValue.string();
    const int toIndex = c->findState(to);
    if (toIndex < 0) toValue.failWith("no state named \"" + to + "\"");
    t.to = static_cast<std::size_t>(toIndex);
    if (const auto atEnd = tj.find("atClipEnd")) t.atClipEnd = atEnd->boolean();
    for (std::size_t k = 0, m = optionalSize(tj, "conditions"); k < m; ++k) {
      const JsonValue cj = tj.member("conditions").element(k);
      const JsonValue paramValue = cj.member("param");
      const std::string param = paramValue.string();
      const int pi = c->findParameter(param);
      if (pi < 0) paramValue.failWith("no parameter named \"" + param + "\"");
      Condition cond;
      cond.param = static_cast<std::size_t>(pi);
      cond.trigger = c->parameters[cond.param].type == Parameter::Type::Trigger;
      if (const auto equals = cj.find("equals")) {
        if (cond.trigger) equals->failWith("a trigger is tested without \"equals\"");
        cond.equals = equals->boolean();
      } else if (!cond.trigger) {
        cj.failWith("a bool condition needs \"equals\"");
      }
      t.conditions.push_back(cond);
    }
    // Animator::advance counts an empty condition list as holding, so only atClipEnd could then
    // keep the transition back.
    if (t.conditions.empty() && !t.atClipEnd)
      tj.failWith("a transition needs conditions or \"atClipEnd\" (it would fire every frame)");
    c->transitions.push_back(std::move(t));
  }
  return c;
}

}  // namespace engine
