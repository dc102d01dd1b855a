#include "engine/core/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/MessageText.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string why(int err) { return std::strerror(err); }

std::string cannotWrite(const std::string& path) {
  return path == "-" ? "cannot write to standard output" : "cannot write " + OutputFile::describe(path);
}

// Standard output can take bytes: it is open, and not for reading only (how a closed one is
// held, see StandardStreams).
bool stdoutWritable(int& err) {
  const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
  if (flags < 0) {
    err = errno;
    return false;
  }
  if ((flags & O_ACCMODE) == O_RDONLY) {
    err = EBADF;
    return false;
  }
  return true;
}

// Writes all of `text` to `fd`; the errno of the failure, or 0.
int writeAll(int fd, std::string_view text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

// The mode a new file gets from open(2) with 0666: the process's umask applied.
mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

std::string OutputFile::describe(const std::string& path) {
  if (path == "-") return "standard output";
  return "'" + messageText(path, kMessagePathMax) + "'";
}

OutputFile::~OutputFile() { close(); }

bool OutputFile::open(const std::string& path, std::string& error) {
  close();
  path_ = path;
  errno_ = 0;
  if (path == "-") {
    int err = 0;
    if (!stdoutWritable(err)) {
      error = cannotWrite(path) + ": " + why(err);
      return false;
    }
    file_ = stdout;
    ownsFile_ = false;
    return true;
  }
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    error = "cannot write " + describe(path) + ": it is a folder";
    return false;
  }
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    error = cannotWrite(path) + ": " + why(errno);
    return false;
  }
  ownsFile_ = true;
  return true;
}

void OutputFile::write(std::string_view bytes) {
  if (!file_ || errno_ != 0 || bytes.empty()) return;
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) errno_ = errno != 0 ? errno : EIO;
}

void OutputFile::flush() {
  if (!file_ || errno_ != 0) return;
  errno = 0;
  if (std::fflush(file_) != 0) errno_ = errno != 0 ? errno : EIO;
}

bool OutputFile::close(std::string& error) {
  if (!file_) return true;
  flush();
  // The last bytes may only fail to go out at the close (a full disk over the network).
  if (ownsFile_) {
    errno = 0;
    if (std::fclose(file_) != 0 && errno_ == 0) errno_ = errno != 0 ? errno : EIO;
  }
  file_ = nullptr;
  const bool owned = ownsFile_;
  ownsFile_ = false;
  if (errno_ == 0) return true;
  error = cannotWrite(path_) + ": " + why(errno_);
  if (owned) {
    // Only a regular file is ours to take away (a path may name a device such as /dev/full).
    std::error_code ec;
    if (fs::is_regular_file(path_, ec) && fs::remove(path_, ec)) error += " (the partial file is removed)";
  }
  return false;
}

void OutputFile::close() {
  std::string ignored;
  close(ignored);
}

bool OutputFile::replace(const std::string& path, std::string_view text, std::string& error) {
  if (path == "-") {
    OutputFile out;
    if (!out.open(path, error)) return false;
    out.write(text);
    return out.close(error);
  }
  std::error_code ec;
  // Through links to the file they name, so the link stays a link.
  fs::path target(path);
  for (int hops = 0; hops < 40 && fs::is_symlink(target, ec); ++hops) {
    const fs::path to = fs::read_symlink(target, ec);
    if (ec) break;
    target = to.is_absolute() ? to : target.parent_path() / to;
  }
  const fs::file_status status = fs::status(target, ec);
  if (fs::exists(status) && fs::is_directory(status)) {
    error = "cannot write " + describe(path) + ": it is a folder";
    return false;
  }
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    // A device or a pipe cannot be renamed over: it takes the bytes as they come.
    OutputFile out;
    if (!out.open(path, error)) return false;
    out.write(text);
    return out.close(error);
  }

  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::string tmp = (dir / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
  const int fd = ::mkstemp(tmp.data());
  if (fd < 0) {
    error = "cannot write " + describe(path) + ": cannot create a file beside it: " + why(errno);
    return false;
  }
  auto fail = [&](int err, const char* what) {
    ::unlink(tmp.c_str());
    error = cannotWrite(path) + ": " + what + why(err);
    return false;
  };
  // The file keeps the mode the old one had, or gets the usual one (mkstemp's is 0600).
  struct stat old {};
  const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : newFileMode();
  if (::fchmod(fd, mode) != 0) {
    const int err = errno;
    ::close(fd);
    return fail(err, "");
  }
  if (const int err = writeAll(fd, text); err != 0) {
    ::close(fd);
    return fail(err, "");
  }
  if (::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    return fail(err, "");
  }
  if (::close(fd) != 0) return fail(errno, "");
  if (::rename(tmp.c_str(), target.c_str()) != 0) return fail(errno, "cannot put the new file in place: ");
  // The rename itself kept across a crash; a folder that cannot be synced still has the file.
  if (const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY); dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace engine
