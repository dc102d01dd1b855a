// Fuzzes the command line: the bytes split at NUL into a --replay file's first line, then the
// words of argv. Every line must either parse or give one usage line of bounded length with no
// raw control byte, and nothing may exit the process; every word, quoted as a recording's
// header quotes it, reads back as itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/ShellWords.h"
#include "engine/core/MessageText.h"
#include "game/GameProgram.h"
#include "game/StageIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> pieces;
  while (true) {
    const auto nul = rest.find('\0');
    pieces.emplace_back(rest.substr(0, nul));
    if (nul == std::string_view::npos) break;
    rest.remove_prefix(nul + 1);
  }
  const std::string header = pieces.front();
  const std::vector<std::string> args(pieces.begin() + 1, pieces.end());

  static const std::vector<engine::ExtraOption> gameOptions = gameCommandLineOptions();
  // Every --replay reads the same made-up recording; no file is opened.
  const engine::CommandLine::FirstLineReader reader =
      [&header](const std::string& path, std::string& error) -> std::optional<std::string> {
    if (path == "missing") {
      error = "cannot read the file";
      return std::nullopt;
    }
    return header.substr(0, header.find('\n'));
  };
  const engine::CommandLineResult r = engine::CommandLine::parse(args, reader, gameOptions);
  if (r.ok()) {
    const engine::RunOptions& o = r.options;
    if (!(o.dt > 0.0 && o.dt <= 1.0)) std::abort();
    if (const auto stage = practiceStage(o); stage && (*stage < 1 || *stage > StageIndex::kCount))
      std::abort();
    if (o.extras.contains("--stage") && !practiceStage(o)) std::abort();
    if (!o.replayFile.empty() && o.inputFile.empty()) std::abort();
  } else {
    if (r.error.size() > engine::kMessageLineMax) std::abort();
    for (const char c : r.error)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
  }

  std::string error;
  for (const auto& word : args) {
    const auto back = engine::ShellWords::split(engine::ShellWords::quote(word), error);
    if (!back || back->size() != 1 || (*back)[0] != word) std::abort();
  }
  return 0;
}
