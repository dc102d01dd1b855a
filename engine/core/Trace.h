#pragma once
// The run trace: one JSON object per line with "frame", "t" (game seconds), "ev" and the
// event's own fields. Tools and tests read it; with the same arguments a headless run writes
// the same bytes every time. Costs nothing while no trace file is open.
//
//   if (auto e = engine.trace().event("spawn")) e.str("name", n).num("x", p.x).num("y", p.y);

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/OutputFile.h"
#include "engine/core/Sha256.h"

namespace engine {

class Trace {
 public:
  class Event {
   public:
    Event() = default;
    Event(Trace* trace, std::string_view ev);
    Event(Event&& o) noexcept : trace_(o.trace_), line_(std::move(o.line_)), hashed_(o.hashed_) {
      o.trace_ = nullptr;
    }
    Event& operator=(Event&&) = delete;
    ~Event();
    explicit operator bool() const { return trace_ != nullptr; }

    Event& str(std::string_view key, std::string_view value);
    Event& num(std::string_view key, float value);
    Event& integer(std::string_view key, std::int64_t value);
    Event& boolean(std::string_view key, bool value);
    Event& vec3(std::string_view key, Vec3 value);

   private:
    void key(std::string_view k);
    Trace* trace_ = nullptr;
    std::string line_;
    bool hashed_ = true;
  };

  Trace() = default;
  ~Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  /// Starts writing to a file, or to standard output for "-". Returns false if it cannot, and
  /// says why in `error` when given.
  bool open(const std::string& path, std::string* error = nullptr);
  /// Sends every line to a function instead (tests).
  void capture(std::function<void(const std::string&)> sink);
  /// Stops tracing. Returns false and says why in `error` when a line could not be written
  /// (a full disk, a closed output); a trace file cut short is then removed.
  bool close(std::string& error);
  void close();
  bool enabled() const { return out_.isOpen() || sink_ != nullptr || hash_ != nullptr; }

  /// Starts hashing every line from now on (SHA-256 of the lines, each with its '\n', as
  /// sha256sum hashes a trace file), whether or not a file or sink takes them too. The lines of
  /// events that the machine rather than the game decides are left out of the hash
  /// (isMachineEvent), so a window run and its headless replay hash alike.
  void startHash();
  /// The hash of the lines so far, 64 hex digits ("" when startHash was not called).
  std::string hash() const { return hash_ ? hash_->hex() : std::string(); }
  /// Whether the hash leaves out events named `ev`: those a window writes and a headless run
  /// never does ("frametime", "shown") and those that follow the player's settings file and
  /// screen rather than the run's input ("volume", "screen", "controls").
  static bool isMachineEvent(std::string_view ev);

  /// A new event; empty (and free) when tracing is off. The line is written when it goes.
  Event event(std::string_view ev) { return enabled() ? Event(this, ev) : Event(); }

  /// The frame and time stamped on every line (the engine keeps these current).
  void setClock(std::uint64_t frame, double t) {
    frame_ = frame;
    time_ = t;
  }

 private:
  void write(const std::string& line, bool hashed);

  OutputFile out_;
  std::unique_ptr<Sha256> hash_;
  std::function<void(const std::string&)> sink_;
  std::uint64_t frame_ = 0;
  double time_ = 0.0;
};

}  // namespace engine
