/*
 * Builds trace lines and hands them out. An Event opens its JSON object in the constructor, the
 * chained setters append fields to that same string, and the destructor adds the closing brace and
 * passes the line to Trace::write. There the hash is fed first, then the sink or else the file. An
 * Event with no trace pointer takes the same calls and does nothing.
 */
#include "engine/core/Trace.h"

#include "engine/core/JsonText.h"

namespace engine {

Trace::Event::Event(Trace* trace, std::string_view ev) : trace_(trace), hashed_(!isMachineEvent(ev)) {
  line_.reserve(96);
  line_ += "{\"frame\":";
  json::appendNumber(line_, static_cast<std::int64_t>(trace->frame_));
  line_ += ",\"t\":";
  json::appendNumber(line_, static_cast<float>(trace->time_));
  line_ += ",\"ev\":";
  json::appendString(line_, ev);
}

Trace::Event::~Event() {
  // A moved-from Event has a null trace_, so a line is written once, by its last holder.
  if (!trace_) return;
  line_.push_back('}');
  trace_->write(line_, hashed_);
}

void Trace::Event::key(std::string_view k) {
  line_.push_back(',');
  json::appendString(line_, k);
  line_.push_back(':');
}

Trace::Event& Trace::Event::str(std::string_view k, std::string_view value) {
  if (trace_) {
    key(k);
    json::appendString(line_, value);
  }
  return *this;
}

Trace::Event& Trace::Event::num(std::string_view k, float value) {
  if (trace_) {
    key(k);
    json::appendNumber(line_, value);
  }
  return *this;
}

Trace::Event& Trace::Event::integer(std::string_view k, std::int64_t value) {
  if (trace_) {
    key(k);
    json::appendNumber(line_, value);
  }
  return *this;
}

Trace::Event& Trace::Event::boolean(std::string_view k, bool value) {
  if (trace_) {
    key(k);
    line_ += value ? "true" : "false";
  }
  return *this;
}

Trace::Event& Trace::Event::vec3(std::string_view k, Vec3 value) {
  if (trace_) {
    key(k);
    json::appendVec3(line_, value);
  }
  return *this;
}

Trace::~Trace() { close(); }

bool Trace::open(const std::string& path, std::string* error) {
  // Also drops a sink, so after a failed open no earlier output goes on receiving lines.
  close();
  std::string why;
  if (out_.open(path, why)) return true;
  if (error) *error = why;
  return false;
}

void Trace::capture(std::function<void(const std::string&)> sink) {
  close();
  sink_ = std::move(sink);
}

bool Trace::close(std::string& error) {
  // hash_ is left alone, so hash() still answers after a close, and enabled() stays true while
  // hashing.
  sink_ = nullptr;
  return out_.close(error);
}

void Trace::close() {
  std::string ignored;
  close(ignored);
}

bool Trace::isMachineEvent(std::string_view ev) {
  return ev == "frametime" || ev == "shown" || ev == "volume" || ev == "screen" || ev == "controls";
}

void Trace::startHash() { hash_ = std::make_unique<Sha256>(); }

void Trace::write(const std::string& line, bool hashed) {
  // Must come before the sink's early return, or captured lines would miss the hash.
  if (hash_ && hashed) {
    hash_->add(line);
    hash_->add("\n");
  }
  if (sink_) {
    sink_(line);
    return;
  }
  if (out_.isOpen()) {
    out_.write(line);
    out_.write("\n");
  }
}

}  // namespace engine
