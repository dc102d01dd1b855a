#include "engine/anim/AnimController.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {

namespace {

using nlohmann::json;

// Frame boundaries land on sums of frame times (0.02 + 0.02 + ...), which miss exact values by
// an ulp or so; this keeps a frame from flickering a step early or late.
constexpr double kTimeSlack = 1e-6;

struct Reader {
  std::string_view source;
  [[noreturn]] void fail(const std::string& path, const std::string& what) const {
    throw std::runtime_error(std::string(source) + ": " + path + ": " + what);
  }
  const json& get(const json& o, const std::string& path, const char* key) const {
    if (!o.is_object()) fail(path, "expected an object");
    const auto it = o.find(key);
    if (it == o.end()) fail(path, std::string("missing \"") + key + "\"");
    return *it;
  }
  std::string str(const json& o, const std::string& path, const char* key) const {
    const json& v = get(o, path, key);
    if (!v.is_string()) fail(path + "." + key, "expected a string");
    return v.get<std::string>();
  }
  const json& arr(const json& o, const std::string& path, const char* key) const {
    const json& v = get(o, path, key);
    if (!v.is_array()) fail(path + "." + key, "expected an array");
    return v;
  }
};

std::string at(const std::string& base, std::size_t i) { return base + "[" + std::to_string(i) + "]"; }

}  // namespace

std::size_t AnimController::Clip::frameAt(double seconds) const {
  const std::size_t n = length();
  const double f = std::floor(std::max(0.0, seconds) * fps + kTimeSlack);
  const auto i = static_cast<std::size_t>(f);
  return loop ? i % n : std::min(i, n - 1);
}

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
  const Reader r{source};
  json root;
  try {
    root = json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
  } catch (const json::parse_error& e) {
    throw std::runtime_error(std::string(source) + ": not valid JSON: " + e.what());
  }
  auto c = std::make_shared<AnimController>();
  c->name = std::move(name);

  const json& params = root.contains("parameters") ? r.arr(root, "(top)", "parameters") : json::array();
  for (std::size_t i = 0; i < params.size(); ++i) {
    const std::string p = at("parameters", i);
    Parameter param;
    param.name = r.str(params[i], p, "name");
    const std::string type = r.str(params[i], p, "type");
    if (type == "bool")
      param.type = Parameter::Type::Bool;
    else if (type == "trigger")
      param.type = Parameter::Type::Trigger;
    else
      r.fail(p + ".type", "expected \"bool\" or \"trigger\", got \"" + type + "\"");
    if (c->findParameter(param.name) >= 0) r.fail(p + ".name", "a second parameter \"" + param.name + "\"");
    c->parameters.push_back(std::move(param));
  }

  const json& clips = r.get(root, "(top)", "clips");
  if (!clips.is_object()) r.fail("clips", "expected an object of named clips");
  for (const auto& [clipName, cj] : clips.items()) {
    const std::string p = "clips." + clipName;
    Clip clip;
    clip.name = clipName;
    const bool hasFrames = cj.is_object() && cj.contains("frames");
    const bool hasOffsets = cj.is_object() && cj.contains("offsets");
    if (hasFrames == hasOffsets) r.fail(p, "a clip has either \"frames\" or \"offsets\"");
    if (hasFrames) {
      const json& frames = r.arr(cj, p, "frames");
      for (std::size_t i = 0; i < frames.size(); ++i) {
        if (!frames[i].is_string() || frames[i].get<std::string>().empty())
          r.fail(at(p + ".frames", i), "expected a sprite name \"sheet/frame\"");
        clip.frames.push_back(SpriteRef{frames[i].get<std::string>()});
      }
    } else {
      const json& offsets = r.arr(cj, p, "offsets");
      for (std::size_t i = 0; i < offsets.size(); ++i) {
        const json& o = offsets[i];
        if (!o.is_array() || o.size() != 2 || !o[0].is_number() || !o[1].is_number())
          r.fail(at(p + ".offsets", i), "expected [x, y]");
        clip.offsets.emplace_back(o[0].get<float>(), o[1].get<float>());
      }
    }
    if (clip.length() == 0) r.fail(p, "a clip needs at least one frame or offset");
    const json& fps = r.get(cj, p, "fps");
    if (!fps.is_number() || !(fps.get<double>() > 0.0)) r.fail(p + ".fps", "expected a number above 0");
    clip.fps = fps.get<double>();
    const json& loop = r.get(cj, p, "loop");
    if (!loop.is_boolean()) r.fail(p + ".loop", "expected true or false");
    clip.loop = loop.get<bool>();
    c->clips.push_back(std::move(clip));
  }

  const json& states = r.arr(root, "(top)", "states");
  if (states.empty()) r.fail("states", "a controller needs at least one state");
  for (std::size_t i = 0; i < states.size(); ++i) {
    const std::string p = at("states", i);
    State s;
    s.name = r.str(states[i], p, "name");
    const std::string clip = r.str(states[i], p, "clip");
    bool found = false;
    for (std::size_t k = 0; k < c->clips.size() && !found; ++k)
      if (c->clips[k].name == clip) {
        s.clip = k;
        found = true;
      }
    if (!found) r.fail(p + ".clip", "no clip named \"" + clip + "\"");
    if (c->findState(s.name) >= 0) r.fail(p + ".name", "a second state \"" + s.name + "\"");
    c->states.push_back(std::move(s));
  }

  const json& transitions =
      root.contains("transitions") ? r.arr(root, "(top)", "transitions") : json::array();
  for (std::size_t i = 0; i < transitions.size(); ++i) {
    const std::string p = at("transitions", i);
    const json& tj = transitions[i];
    Transition t;
    const std::string from = r.str(tj, p, "from");
    if (from != "*") {
      t.from = c->findState(from);
      if (t.from < 0) r.fail(p + ".from", "no state named \"" + from + "\"");
    }
    const std::string to = r.str(tj, p, "to");
    const int toIndex = c->findState(to);
    if (toIndex < 0) r.fail(p + ".to", "no state named \"" + to + "\"");
    t.to = static_cast<std::size_t>(toIndex);
    if (tj.contains("atClipEnd")) {
      if (!tj["atClipEnd"].is_boolean()) r.fail(p + ".atClipEnd", "expected true or false");
      t.atClipEnd = tj["atClipEnd"].get<bool>();
    }
    const json& conds = tj.contains("conditions") ? r.arr(tj, p, "conditions") : json::array();
    for (std::size_t k = 0; k < conds.size(); ++k) {
      const std::string cp = at(p + ".conditions", k);
      const std::string param = r.str(conds[k], cp, "param");
      const int pi = c->findParameter(param);
      if (pi < 0) r.fail(cp + ".param", "no parameter named \"" + param + "\"");
      Condition cond;
      cond.param = static_cast<std::size_t>(pi);
      cond.trigger = c->parameters[cond.param].type == Parameter::Type::Trigger;
      if (conds[k].contains("equals")) {
        if (cond.trigger) r.fail(cp + ".equals", "a trigger is tested without \"equals\"");
        if (!conds[k]["equals"].is_boolean()) r.fail(cp + ".equals", "expected true or false");
        cond.equals = conds[k]["equals"].get<bool>();
      } else if (!cond.trigger) {
        r.fail(cp, "a bool condition needs \"equals\"");
      }
      t.conditions.push_back(cond);
    }
    if (t.conditions.empty() && !t.atClipEnd)
      r.fail(p, "a transition needs conditions or \"atClipEnd\" (it would fire every frame)");
    c->transitions.push_back(std::move(t));
  }
  return c;
}

}  // namespace engine
