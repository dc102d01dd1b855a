#pragma once
// The run trace: one JSON object per line with "frame", "t" (game seconds), "ev" and the
// event's own fields. Tools and tests read it; with the same arguments a headless run writes
// the same bytes every time. Costs nothing while no trace file is open.
//
//   if (auto e = engine.trace().event("spawn")) e.str("name", n).num("x", p.x).num("y", p.y);

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/OutputFile.h"

namespace engine {

class Trace {
 public:
  class Event {
   public:
    Event() = default;
    Event(Trace* trace, std::string_view ev);
    Event(Event&& o) noexcept : trace_(o.trace_), line_(std::move(o.line_)) { o.trace_ = nullptr; }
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
  bool enabled() const { return out_.isOpen() || sink_ != nullptr; }

  /// A new event; empty (and free) when tracing is off. The line is written when it goes.
  Event event(std::string_view ev) { return enabled() ? Event(this, ev) : Event(); }

  /// The frame and time stamped on every line (the engine keeps these current).
  void setClock(std::uint64_t frame, double t) {
    frame_ = frame;
    time_ = t;
  }

 private:
  void write(const std::string& line);

  OutputFile out_;
  std::function<void(const std::string&)> sink_;
  std::uint64_t frame_ = 0;
  double time_ = 0.0;
};

}  // namespace engine
