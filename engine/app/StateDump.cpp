#include "engine/app/StateDump.h"

#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"
#include "engine/core/OutputFile.h"
#include "engine/core/ProgramState.h"

namespace engine {

std::string StateDump::text(Engine& engine, const std::vector<StateField>& extra) {
  std::string out = "{";
  ProgramState::instance().appendFields(out);
  if (out.size() > 1) out.push_back(',');
  out += "\"scene\":";
  json::appendNumber(out, std::int64_t{engine.sceneIndex()});
  for (const StateField& field : extra) {
    out += ",";
    json::appendString(out, field.name);
    out += ":";
    const std::size_t before = out.size();
    if (field.write) field.write(engine, out);
    if (out.size() == before) out += "null";  // a field that wrote nothing is still valid JSON
  }
  out.push_back('}');
  return out;
}

bool StateDump::write(Engine& engine, const std::string& path, std::string& error,
                      const std::vector<StateField>& extra) {
  // Whole or not at all: a tool must never read half a dump as the run's end state.
  return OutputFile::replace(path, text(engine, extra) + "\n", error);
}

}  // namespace engine
