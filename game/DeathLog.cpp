/*
 * Appends one JSON line per death to a single output file shared by the whole process. record()
 * returns at once unless open() has succeeded; otherwise it collects the frame, place, killer and
 * stage, formats them with line() and flushes.
 */
#include "game/DeathLog.h"

#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/StageIndex.h"

engine::OutputFile& DeathLog::file() {
  // Built on the first call, so it does not depend on the order of static initialisation.
  static engine::OutputFile out;
  return out;
}

bool DeathLog::open(const std::string& path, std::string& error) {
  file().close();
  return file().open(path, error);
}

bool DeathLog::close(std::string& error) { return file().close(error); }

bool DeathLog::isOpen() { return file().isOpen(); }

void DeathLog::record(engine::Engine& engine, engine::Vec2 at, std::string_view killer) {
  if (!isOpen()) return;
  Death d;
  d.frame = engine.time().frame;
  d.at = at;
  d.by = std::string(killer);
  // Without a tagged rig the stage stays 0.
  if (const engine::Object* rig = engine.scene().findWithTag("CameraFollow"))
    d.stage = StageIndex::of(rig->transform().position().xy());
  const std::string text = line(d) + "\n";
  file().write(text);
  // A run that is killed later still leaves every death it had.
  file().flush();
}

// Gives, for example, {"frame":120,"stage":2,"x":1.5,"y":2.5,"by":"Spike"}.
std::string DeathLog::line(const Death& d) {
  std::string out = "{\"frame\":";
  engine::json::appendNumber(out, static_cast<std::int64_t>(d.frame));
  out += ",\"stage\":";
  engine::json::appendNumber(out, std::int64_t{d.stage});
  out += ",\"x\":";
  engine::json::appendNumber(out, d.at.x);
  out += ",\"y\":";
  engine::json::appendNumber(out, d.at.y);
  out += ",\"by\":";
  engine::json::appendString(out, d.by);
  out += '}';
  return out;
}
