#include "engine/core/Assets.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
std::string& rootPath() {
  static std::string root = [] {
    if (const char* env = std::getenv("SNARE_ASSETS"); env && *env) return std::string(env);
#ifdef SNARE_SOURCE_DIR
    return std::string(SNARE_SOURCE_DIR) + "/assets";
#else
    return std::string("assets");
#endif
  }();
  return root;
}

Assets::Reader& reader() {
  static Assets::Reader r = [](const std::string& full) -> std::optional<std::string> {
    std::ifstream in(full, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  };
  return r;
}
}  // namespace

const std::string& Assets::root() { return rootPath(); }
void Assets::setRoot(std::string root) { rootPath() = std::move(root); }
void Assets::setReader(Reader r) { reader() = std::move(r); }

std::string Assets::fullPath(std::string_view path) {
  if (!path.empty() && path.front() == '/') return std::string(path);
  return rootPath() + "/" + std::string(path);
}

std::optional<std::string> Assets::read(std::string_view path) { return reader()(fullPath(path)); }

bool Assets::isAssetPath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view segment = path.substr(start, end - start);
    if (segment.empty() || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace engine
