/*
 * Turns asset paths into full paths under one process-wide root and reads them through a
 * replaceable reader. The root, the reader and its flag are function-local statics, made on first
 * use; only that creation is synchronised, so setRoot and setReader belong before other threads
 * read. isAssetPath is a separate check that read and readHead do not make.
 */
#include "engine/core/Assets.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace engine {

namespace {
std::string& rootPath() {
  // The environment is consulted once, on the first call; an empty variable counts as unset.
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
    // The whole file in one read of its size (a stream copy reads it a few kilobytes at a
    // time), then whatever a file that grew meanwhile still holds.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(full.c_str(), "rb"), &std::fclose);
    if (!f) return std::nullopt;
    std::setvbuf(f.get(), nullptr, _IONBF, 0);  // straight into the string, no buffer between
    std::error_code ec;
    const auto size = std::filesystem::file_size(full, ec);
    // With no size known the string starts empty and the loop below collects the whole file.
    std::string out(ec ? 0 : static_cast<std::size_t>(size), '\0');
    out.resize(std::fread(out.data(), 1, out.size(), f.get()));
    char more[4096];
    for (std::size_t n; (n = std::fread(more, 1, sizeof more, f.get())) > 0;) out.append(more, n);
    // fread returns 0 at the end and on failure alike; this tells them apart, so a partial file is
    // not returned.
    if (std::ferror(f.get())) return std::nullopt;
    return out;
  };
  return r;
}

// Whether setReader replaced the plain file reader.
bool& readerInstalled() {
  static bool installed = false;
  return installed;
}
}  // namespace

const std::string& Assets::root() { return rootPath(); }
void Assets::setRoot(std::string root) { rootPath() = std::move(root); }
void Assets::setReader(Reader r) {
  reader() = std::move(r);
  readerInstalled() = true;
}

std::optional<Assets::Head> Assets::readHead(std::string_view path, std::size_t most) {
  const std::string full = fullPath(path);
  // An installed reader may serve paths that fopen cannot open, so it must be used here too.
  if (readerInstalled()) {
    std::optional<std::string> whole = reader()(full);
    if (!whole) return std::nullopt;
    Head h;
    h.size = whole->size();
    whole->resize(std::min(whole->size(), most));
    h.bytes = std::move(*whole);
    return h;
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(full.c_str(), "rb"), &std::fclose);
  if (!f) return std::nullopt;
  std::error_code ec;
  const auto size = std::filesystem::file_size(full, ec);
  // Unlike the whole-file reader, this cannot go on without the size, which is part of the result.
  if (ec) return std::nullopt;
  Head h;
  h.size = size;
  // Compared in the wide type before narrowing: a 10,000-byte file with `most` 64 allocates 64
  // bytes.
  h.bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(size, most)));
  h.bytes.resize(std::fread(h.bytes.data(), 1, h.bytes.size(), f.get()));
  if (std::ferror(f.get())) return std::nullopt;
  return h;
}

std::string Assets::fullPath(std::string_view path) {
  if (!path.empty() && path.front() == '/') return std::string(path);
  return rootPath() + "/" + std::string(path);
}

std::optional<std::string> Assets::read(std::string_view path) { return reader()(fullPath(path)); }

bool Assets::isAssetPath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  std::size_t start = 0;
  // The <= gives a trailing slash its empty last segment: "a/" comes back with start 2, equal to
  // the size, and is refused.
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
