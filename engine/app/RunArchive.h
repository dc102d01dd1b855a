#pragma once
// The folder of kept runs: every game played in a window is recorded there (InputRecorder's
// format, so `snare --replay FILE` plays it again), named after when it was played and how far
// it went. The folder keeps the newest runs and, for each stage, the run with the fastest clear
// of it; older ones are removed when a run is added.
//
//   runs/2026-12-25_0132_stage4_d12_0-05-31.input    played at 01:32, reached stage 4, 12 deaths

#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace engine {

class RunArchive {
 public:
  RunArchive() = delete;

  /// How many of the newest runs are kept whatever they reached.
  static constexpr std::size_t kKeepNewest = 20;
  /// The extension of kept runs; other files in the folder are never touched.
  static constexpr const char* kExtension = ".input";

  /// What a finished run's name and note say: the furthest stage it reached (0: none), its
  /// deaths, its play time, and its clear time of each stage it cleared (stage to seconds).
  struct Facts {
    int stage = 0;
    int deaths = 0;
    double seconds = 0.0;
    std::map<int, double> clears;
  };

  /// The per-user folder's runs/ subfolder; "" when the platform has no per-user folder.
  static std::string defaultFolder();

  /// "2026-12-25_0132" for a local time.
  static std::string stamp(const std::tm& local);
  /// The name of a run that started at `local`: "2026-12-25_0132_stage4_d12_0-05-31.input".
  static std::string fileName(const std::tm& local, const Facts& facts);
  /// The name a run has while it is played, before its facts are known
  /// ("2026-12-25_0132_playing.input"), so a run that crashes is kept all the same.
  static std::string liveName(const std::tm& local);
  /// `folder`/`name`, or with "-2", "-3", ... before the extension when that file exists.
  static std::string freePath(const std::string& folder, const std::string& name);

  /// The comment line (without "# ") that lists the clears: "clears: 1=12.34 3=40.5".
  static std::string clearsNote(const Facts& facts);
  /// The clears a kept run's note lists (none when it has no such line in its header).
  static std::map<int, double> readClears(const std::string& path);

  /// One kept run as the Replays panel lists it, from its file name.
  struct Entry {
    std::string path;
    /// When it was played, "2026-12-25 01:32" ("" when the name does not say).
    std::string played;
    /// Stage reached, deaths and play time ("0:05:31"); -1 and "" when the name does not say
    /// (a run still being played, or that ended in a crash, is "_playing").
    int stage = -1;
    int deaths = -1;
    std::string time;
    /// The row's text: "2026-12-25 01:32  stage 4  12 deaths  0:05:31".
    std::string label() const;
  };
  /// The kept runs of `folder`, newest first (by the time they were written, then name, as
  /// rotate orders them), without the run this program is recording now (setLiveRun); none when
  /// the folder does not exist.
  static std::vector<Entry> list(const std::string& folder);
  /// The file of the run being kept now ("" when none): the Replays panel does not offer it.
  static void setLiveRun(std::string path);

  /// Removes every kept run of `folder` but the kKeepNewest newest (by modification time, then
  /// name) and the fastest clear of each stage. Returns the paths removed; a file that cannot be
  /// removed is named in `problems`.
  static std::vector<std::string> rotate(const std::string& folder,
                                         std::vector<std::string>* problems = nullptr);
};

}  // namespace engine
