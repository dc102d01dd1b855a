/*
 * Names, lists and thins out the folder of recorded runs. The file name carries the date, stage,
 * deaths and play time, which list() takes apart again, so fileName() and list() must change
 * together. Clear times travel in a header comment instead: clearsNote() writes it and
 * readClears() reads it, and rotate() uses them to decide which older runs stay. list() and
 * rotate() both take their files from keptRuns(), so they agree on what a run is and which is
 * newest.
 */
#include "engine/app/RunArchive.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/ClockText.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kClearsPrefix = "clears:";
// Only the header's comment lines are looked at for the clears; a run's input follows them.
constexpr int kHeaderLinesRead = 16;

}  // namespace

std::string RunArchive::defaultFolder() {
  char* base = SDL_GetPrefPath("Snare", "Snare");
  // SDL's path already ends with a separator, so "runs" is appended directly. The string belongs
  // to the caller and is released with SDL_free once copied.
  if (!base) return {};
  std::string folder = std::string(base) + "runs";
  SDL_free(base);
  return folder;
}

std::string RunArchive::stamp(const std::tm& local) {
  char buf[64];
  // std::tm counts years from 1900 and months from 0, so 126 and 11 become 2026 and 12. The fixed
  // widths matter: list() finds the parts by position.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d_%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min);
  return buf;
}

std::string RunArchive::fileName(const std::tm& local, const Facts& facts) {
  // Negative facts are written as 0, since list() accepts only digits there. The clock uses dashes
  // because Windows file names cannot hold a colon; list() turns them back.
  return stamp(local) + "_stage" + std::to_string(std::max(facts.stage, 0)) + "_d" +
         std::to_string(std::max(facts.deaths, 0)) + "_" + clockText(facts.seconds, '-') + kExtension;
}

std::string RunArchive::liveName(const std::tm& local) { return stamp(local) + "_playing" + kExtension; }

std::string RunArchive::freePath(const std::string& folder, const std::string& name) {
  const fs::path base = fs::path(folder) / name;
  std::error_code ec;
  // symlink_status does not follow links, so even a link whose target is gone counts as a taken
  // name.
  if (!fs::exists(fs::symlink_status(base, ec))) return base.string();
  const std::string stem = base.stem().string();
  for (int n = 2;; ++n) {
    const fs::path p = fs::path(folder) / (stem + "-" + std::to_string(n) + base.extension().string());
    if (!fs::exists(fs::symlink_status(p, ec))) return p.string();
  }
}

std::string RunArchive::clearsNote(const Facts& facts) {
  std::string out(kClearsPrefix);
  for (const auto& [stage, seconds] : facts.clears) {
    char buf[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // whatever the locale, so 12.34 stays "12.34".
    const auto res = std::to_chars(buf, buf + sizeof buf, seconds);
    out += " " + std::to_string(stage) + "=" + std::string(buf, res.ptr);
  }
  return out;
}

std::map<int, double> RunArchive::readClears(const std::string& path) {
  std::map<int, double> clears;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  for (int i = 0; i < kHeaderLinesRead && std::getline(in, line); ++i) {
    if (line.rfind("# ", 0) != 0) break;
    const std::string_view text = std::string_view(line).substr(2);
    if (text.rfind(kClearsPrefix, 0) != 0) continue;
    std::istringstream words{std::string(text.substr(kClearsPrefix.size()))};
    for (std::string w; words >> w;) {
      const auto eq = w.find('=');
      if (eq == std::string::npos) continue;
      int stage = 0;
      double seconds = 0;
      const char* end = w.data() + w.size();
      const auto a = std::from_chars(w.data(), w.data() + eq, stage);
      const auto b = std::from_chars(w.data() + eq + 1, end, seconds);
      // Both numbers must fill their side of the '=' entirely. from_chars also accepts "inf" and
      // "nan", hence the isfinite test. A word that fails is skipped and the rest of the line
      // still counts.
      if (a.ec == std::errc() && a.ptr == w.data() + eq && b.ec == std::errc() && b.ptr == end &&
          std::isfinite(seconds) && seconds >= 0)
        clears[stage] = seconds;
    }
    break;
  }
  return clears;
}

namespace {

// The files of `folder` that are kept runs, newest first.
std::vector<fs::path> keptRuns(const std::string& folder) {
  struct Run {
    fs::path path;
    fs::file_time_type time;
  };
  std::vector<Run> runs;
  std::error_code ec;
  // A folder that is missing or cannot be opened sets `ec`, so the loop does not start and the
  // result is empty.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // Only regular files of the runs' naming: a link or a folder of that name is not a run.
    if (!it->is_regular_file(ec) || it->is_symlink(ec) || it->path().extension() != RunArchive::kExtension)
      continue;
    runs.push_back({it->path(), it->last_write_time(ec)});
  }
  std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
    // The file name settles equal times, so the order does not depend on how the folder was
    // walked.
    return a.time != b.time ? a.time > b.time : a.path.filename() > b.path.filename();
  });
  std::vector<fs::path> out;
  for (auto& r : runs) out.push_back(std::move(r.path));
  return out;
}

std::string& liveRun() {
  static std::string path;
  return path;
}

bool digits(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::string RunArchive::Entry::label() const {
  std::string out = played.empty() ? fs::path(path).stem().string() : played;
  if (stage < 0) return out + "  (unfinished)";
  out += "  stage " + std::to_string(stage) + "  " + std::to_string(deaths) +
         (deaths == 1 ? " death" : " deaths");
  return out + "  " + time;
}

void RunArchive::setLiveRun(std::string path) { liveRun() = std::move(path); }

std::vector<RunArchive::Entry> RunArchive::list(const std::string& folder) {
  std::vector<Entry> out;
  std::error_code ec;
  for (const fs::path& p : keptRuns(folder)) {
    // equivalent() asks whether both paths lead to the same file, so a different spelling of the
    // live run's path is still recognized.
    if (!liveRun().empty() && fs::equivalent(p, liveRun(), ec)) continue;
    Entry e;
    e.path = p.string();
    // 2026-12-25_0132_stage4_d12_0-05-31[-2]
    const std::string stem = p.stem().string();
    // "2026-12-25_0132" is exactly 15 characters, so the size test has to come first to keep the
    // indexes in range. The result is "2026-12-25 01:32".
    if (stem.size() >= 15 && stem[4] == '-' && stem[7] == '-' && stem[10] == '_' &&
        digits(std::string_view(stem).substr(11, 4)))
      e.played = stem.substr(0, 10) + " " + stem.substr(11, 2) + ":" + stem.substr(13, 2);
    const auto at = stem.find("_stage");
    const auto d = stem.find("_d", at == std::string::npos ? 0 : at + 6);
    if (at != std::string::npos && d != std::string::npos) {
      // In "..._stage4_d12_0-05-31" the stage is "4", the deaths are "12" and the clock is
      // "0-05-31".
      const std::string stage = stem.substr(at + 6, d - at - 6);
      const auto gap = stem.find('_', d + 2);
      const std::string deaths =
          stem.substr(d + 2, gap == std::string::npos ? std::string::npos : gap - d - 2);
      std::string clock = gap == std::string::npos ? "" : stem.substr(gap + 1);
      // "0-05-31" or "0-05-31-2" (a second run of the same minute): hours, minutes, seconds.
      int dashes = 0;
      std::string shown;
      for (const char c : clock) {
        // The third dash starts the number freePath() added, so "0-05-31-2" is shown as "0:05:31".
        if (c == '-' && ++dashes > 2) break;
        shown += c == '-' ? ':' : c;
      }
      // The length limits keep std::stoi within int: at most 99 stages and 99999999 deaths. A name
      // that fails any test keeps stage -1 and is labelled unfinished.
      if (digits(stage) && digits(deaths) && dashes >= 2 && stage.size() < 3 && deaths.size() < 9) {
        e.stage = std::stoi(stage);
        e.deaths = std::stoi(deaths);
        e.time = shown;
      }
    }
    out.push_back(std::move(e));
  }
  return out;
}

std::vector<std::string> RunArchive::rotate(const std::string& folder, std::vector<std::string>* problems) {
  const std::vector<fs::path> runs = keptRuns(folder);
  std::vector<bool> keep(runs.size(), false);
  // `runs` is sorted newest first, so the first kKeepNewest indexes are the newest runs.
  for (std::size_t i = 0; i < runs.size() && i < kKeepNewest; ++i) keep[i] = true;
  // The fastest clear of each stage; of equal times the newer run.
  std::map<int, std::pair<double, std::size_t>> fastest;
  for (std::size_t i = 0; i < runs.size(); ++i)
    for (const auto& [stage, seconds] : readClears(runs[i].string())) {
      auto found = fastest.find(stage);
      if (found == fastest.end() || seconds < found->second.first) fastest[stage] = {seconds, i};
    }
  // One run can hold the fastest clear of several stages, and it may also be among the newest, so
  // marks can overlap.
  for (const auto& [stage, best] : fastest) keep[best.second] = true;

  std::vector<std::string> removed;
  std::error_code ec;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (keep[i]) continue;
    // The error code keeps a failed removal from throwing, so the remaining runs are still
    // handled.
    if (fs::remove(runs[i], ec))
      removed.push_back(runs[i].string());
    else if (problems)
      problems->push_back("cannot remove '" + runs[i].string() + "': " + ec.message());
  }
  return removed;
}

}  // namespace engine
