// The death map's drawing program, called by tools/deathmap once a stage and once for the sheet:
//
//   snare-deathmap --stage N --out FILE.png [--run DEATHS TRACE]...
//   snare-deathmap --sheet FILE.png STAGE.png...
//   snare-deathmap --runs-folder
//
// A stage is drawn by the game itself: the game scene with a practice start at the stage, its
// first frame through the engine's renderer on SDL's dummy video driver (no display needed),
// with the deaths of every run (the --deaths files of headless runs) marked on top. A run's
// trace says which stages it visited. Exit codes: 0 drawn, 1 the drawing failed, 2 bad
// arguments or a file that cannot be read.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "game/DeathMarks.h"
#include "game/GameComponents.h"
#include "game/PracticeStart.h"
#include "game/StageIndex.h"

namespace fs = std::filesystem;

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// What goes wrong with a file or an argument: one line, and the exit code.
struct Failure {
  int code;
  std::string message;
};

struct Death {
  int stage = 0;
  float x = 0, y = 0;
  std::string by;
};

// One played run: its deaths and the stages its view was put on.
struct Run {
  std::vector<Death> deaths;
  std::set<int> visited;
};

std::vector<std::string> readLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Failure{kExitUsage, "cannot read '" + path + "'"};
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

Run readRun(const std::string& deathsFile, const std::string& traceFile) {
  Run run;
  const auto deathLines = readLines(deathsFile);
  for (std::size_t i = 0; i < deathLines.size(); ++i) {
    if (deathLines[i].empty()) continue;
    const std::string where = deathsFile + ":" + std::to_string(i + 1) + ": ";
    const nlohmann::json j = nlohmann::json::parse(deathLines[i], nullptr, false);
    if (!j.is_object() || !j.contains("stage") || !j["stage"].is_number_integer() || !j.contains("x") ||
        !j["x"].is_number() || !j.contains("y") || !j["y"].is_number() || !j.contains("by") ||
        !j["by"].is_string())
      throw Failure{kExitUsage, where +
                                    "expected a death {\"frame\", \"stage\", \"x\", \"y\", \"by\"}, got " +
                                    deathLines[i].substr(0, 80)};
    Death d{j["stage"].get<int>(), j["x"].get<float>(), j["y"].get<float>(), j["by"].get<std::string>()};
    run.visited.insert(d.stage);
    run.deaths.push_back(std::move(d));
  }
  const auto traceLines = readLines(traceFile);
  for (std::size_t i = 0; i < traceLines.size(); ++i) {
    const nlohmann::json j = nlohmann::json::parse(traceLines[i], nullptr, false);
    if (!j.is_object())
      throw Failure{kExitUsage,
                    traceFile + ":" + std::to_string(i + 1) + ": expected a trace line (a JSON object)"};
    if (j.value("ev", "") == "stage" && j.contains("index") && j["index"].is_number_integer())
      run.visited.insert(j["index"].get<int>());
  }
  return run;
}

std::string plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The game's first frame of the stage, with the marks on it, saved as `out`.
int drawStage(int stage, const std::string& out, const std::vector<Run>& runs) {
  // The game's own settings file must not be read or changed: a scratch one is used.
  const fs::path scratch = fs::temp_directory_path() / ("snare-deathmap-" + std::to_string(getpid()));
  fs::create_directories(scratch);
  struct Cleanup {
    fs::path dir;
    ~Cleanup() {
      std::error_code ec;
      fs::remove_all(dir, ec);
    }
  } cleanup{scratch};

  engine::RunOptions options;
  options.sceneIndex = 1;
  options.frames = 1;
  options.dtGiven = true;
  options.seed = 1;
  options.settingsFile = (scratch / "settings.json").string();
  engine::Runtime runtime(options, {registerGameComponents, registerGameState, {}});
  if (const int code = runtime.start(); code != kExitOk) return code;
  if (const std::string problem = PracticeStart::apply(runtime.engine(), stage); !problem.empty()) {
    std::fprintf(stderr, "snare-deathmap: %s\n", problem.c_str());
    return kExitFailed;
  }
  engine::Engine& e = runtime.engine();
  auto& marks = e.scene().createObject("DeathMarks").addComponent<DeathMarks>();
  e.scene().finishBuild();
  int visits = 0, deaths = 0;
  for (const Run& run : runs) {
    if (run.visited.count(stage)) ++visits;
    for (const Death& d : run.deaths)
      if (d.stage == stage) {
        marks.add({d.x, d.y}, d.by.empty() ? "(unnamed)" : d.by);
        ++deaths;
      }
  }
  marks.caption = "Stage " + std::to_string(stage) + ": ";
  if (visits == 0)
    marks.caption += "no run visits it";
  else
    marks.caption += plural(deaths, "death", "deaths") + " in " + plural(visits, "run", "runs");

  auto* renderer = e.system<engine::Renderer>();
  if (!renderer) {
    std::fprintf(stderr, "snare-deathmap: the game was started without its renderer\n");
    return kExitFailed;
  }
  renderer->requestScreenshot(out);
  if (const int code = runtime.run(); code != kExitOk) return code;
  if (renderer->lastScreenshot() != out) {
    std::fprintf(stderr, "snare-deathmap: cannot write '%s'\n", out.c_str());
    return kExitFailed;
  }
  return kExitOk;
}

// The stage pictures at half size, four to a row, on a dark ground.
int drawSheet(const std::string& out, const std::vector<std::string>& pictures) {
  constexpr int kColumns = 4;
  std::vector<SDL_Surface*> loaded;
  struct Free {
    std::vector<SDL_Surface*>& list;
    ~Free() {
      for (SDL_Surface* s : list) SDL_FreeSurface(s);
    }
  } release{loaded};
  int cellW = 0, cellH = 0;
  for (const std::string& p : pictures) {
    SDL_Surface* raw = IMG_Load(p.c_str());
    if (!raw) throw Failure{kExitUsage, "cannot read the picture '" + p + "': " + IMG_GetError()};
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!argb) throw Failure{kExitFailed, std::string("cannot convert '") + p + "': " + SDL_GetError()};
    loaded.push_back(argb);
    cellW = std::max(cellW, argb->w / 2);
    cellH = std::max(cellH, argb->h / 2);
  }
  const int count = static_cast<int>(loaded.size());
  const int columns = std::min(count, kColumns);
  const int rows = (count + kColumns - 1) / kColumns;
  constexpr int kGap = 4;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(
      0, columns * (cellW + kGap) + kGap, rows * (cellH + kGap) + kGap, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!sheet) throw Failure{kExitFailed, std::string("cannot make the sheet: ") + SDL_GetError()};
  loaded.push_back(sheet);  // freed with the rest
  SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 24, 20, 30));
  for (int i = 0; i < count; ++i) {
    const auto at = static_cast<std::size_t>(i);
    SDL_Rect to{kGap + (i % kColumns) * (cellW + kGap), kGap + (i / kColumns) * (cellH + kGap),
                loaded[at]->w / 2, loaded[at]->h / 2};
    if (SDL_SoftStretchLinear(loaded[at], nullptr, sheet, &to) != 0)
      throw Failure{kExitFailed,
                    std::string("cannot place '") + pictures[at] + "' on the sheet: " + SDL_GetError()};
  }
  if (IMG_SavePNG(sheet, out.c_str()) != 0) throw Failure{kExitFailed, "cannot write '" + out + "'"};
  return kExitOk;
}

int runsFolder() {
  char* base = SDL_GetPrefPath("Snare", "Snare");
  if (!base) throw Failure{kExitFailed, std::string("no per-user folder: ") + SDL_GetError()};
  std::printf("%sruns\n", base);
  SDL_free(base);
  return kExitOk;
}

const char* kUsage =
    "usage: snare-deathmap --stage N --out FILE.png [--run DEATHS TRACE]...\n"
    "       snare-deathmap --sheet FILE.png STAGE.png...\n"
    "       snare-deathmap --runs-folder\n";

int run(const std::vector<std::string>& args) {
  if (args.empty()) throw Failure{kExitUsage, "nothing to do (see --help)"};
  if (args[0] == "--help") {
    std::fputs(kUsage, stdout);
    return kExitOk;
  }
  if (args[0] == "--runs-folder") return runsFolder();
  if (args[0] == "--sheet") {
    if (args.size() < 3)
      throw Failure{kExitUsage, "--sheet: expected FILE.png and at least one stage picture"};
    return drawSheet(args[1], {args.begin() + 2, args.end()});
  }
  int stage = 0;
  std::string out;
  std::vector<Run> runs;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::size_t k) -> const std::string& {
      if (i + k >= args.size()) throw Failure{kExitUsage, a + ": missing a value (see --help)"};
      return args[i + k];
    };
    if (a == "--stage") {
      const std::string& v = value(1);
      stage = v.size() == 1 && v[0] >= '1' && v[0] <= '0' + StageIndex::kCount ? v[0] - '0' : 0;
      if (stage == 0)
        throw Failure{kExitUsage, "--stage: expected a stage from 1 to " +
                                      std::to_string(StageIndex::kCount) + ", got '" + v + "'"};
      i += 1;
    } else if (a == "--out") {
      out = value(1);
      i += 1;
    } else if (a == "--run") {
      runs.push_back(readRun(value(1), value(2)));
      i += 2;
    } else {
      throw Failure{kExitUsage, "unknown argument '" + a + "' (see --help)"};
    }
  }
  if (stage == 0 || out.empty())
    throw Failure{kExitUsage, "expected --stage N and --out FILE.png (see --help)"};
  return drawStage(stage, out, runs);
}

}  // namespace

int main(int argc, char** argv) {
  // Drawing needs no display and makes no sound.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  int code = kExitFailed;
  try {
    code = run({argv + 1, argv + argc});
  } catch (const Failure& f) {
    std::fprintf(stderr, "snare-deathmap: %s\n", f.message.c_str());
    code = f.code;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "snare-deathmap: %s\n", e.what());
  }
  engine::Runtime::shutdownPlatform();
  return code;
}
