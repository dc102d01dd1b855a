#include "engine/app/StateDump.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"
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
  const std::string line = text(engine) + "\n";
  if (path == "-") {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
    return true;
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = "cannot write the state dump to '" + path + "': " + std::strerror(errno);
    return false;
  }
  const bool ok = std::fwrite(line.data(), 1, line.size(), f) == line.size();
  if (std::fclose(f) != 0 || !ok) {
    error = "cannot write the state dump to '" + path + "': " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace engine
