#pragma once
// A file a run writes for tools (the trace, the state dump, a recording, a screenshot), or
// standard output for "-", where every write and the close are checked: a full disk or a
// closed output is a failure that says why, never a short file passed off as done. A file that
// was not written whole is removed, so no tool reads half of one.
//
//   OutputFile out;
//   if (!out.open(path, error)) ...;
//   out.write(line);
//   if (!out.close(error)) ...;   // "cannot write 'run.trace': No space left on device ..."

#include <cstdio>
#include <string>
#include <string_view>

namespace engine {

class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  /// Creates (or empties) the file at `path`, or takes standard output for "-". Returns false
  /// and says why in `error` when it cannot.
  bool open(const std::string& path, std::string& error);
  bool isOpen() const { return file_ != nullptr; }
  /// The path given to open() ("-" for standard output).
  const std::string& path() const { return path_; }

  /// Appends `bytes`. After the first failure nothing more is written; close() reports it.
  void write(std::string_view bytes);
  /// Hands what is buffered on (to a terminal, say) now; a failure is kept for close().
  void flush();
  /// A write has failed.
  bool failed() const { return errno_ != 0; }

  /// Flushes and closes. Returns false and says why in `error` when anything was not written;
  /// a file (not standard output) is then removed. Closing what is not open returns true.
  bool close(std::string& error);
  /// Closes without a report (a run given up on); a file not written whole is still removed.
  void close();

  /// Writes `text` as the whole of `path`, or nothing: through a temporary file in the same
  /// folder, synced and renamed over `path`, so the old file stays until the new one is
  /// complete. A symbolic link is followed (the file it names is replaced); a path that is no
  /// regular file (a device, a pipe) and "-" (standard output) are written directly. Returns
  /// false and says why in `error`, leaving no partial file behind.
  static bool replace(const std::string& path, std::string_view text, std::string& error);

  /// How a path is named in messages: 'PATH', or "standard output" for "-".
  static std::string describe(const std::string& path);

 private:
  std::FILE* file_ = nullptr;
  bool ownsFile_ = false;
  int errno_ = 0;
  std::string path_;
};

}  // namespace engine
