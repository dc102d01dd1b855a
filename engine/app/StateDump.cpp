#include "engine/app/StateDump.h"

#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"
#include "engine/core/OutputFile.h"
#include "engine/core/ProgramState.h"

namespace engine {

std::string StateDump::text(Engine& engine) {
  std::string out = "{";
  ProgramState::instance().appendFields(out);
  if (out.size() > 1) out.push_back(',');
  out += "\"scene\":";
  json::appendNumber(out, std::int64_t{engine.sceneIndex()});
  out += ",\"kid\":";
  if (Object* kid = engine.scene().findWithTag("Player"))
    json::appendVec3(out, kid->transform().position());
  else
    out += "null";
  out.push_back('}');
  return out;
}

bool StateDump::write(Engine& engine, const std::string& path, std::string& error) {
  // Whole or not at all: a tool must never read half a dump as the run's end state.
  return OutputFile::replace(path, text(engine) + "\n", error);
}

}  // namespace engine
