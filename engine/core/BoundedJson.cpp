#include "engine/core/BoundedJson.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

namespace engine::json {

namespace {

using Json = nlohmann::json;

// Builds the value as the parser reads it, and stops the parse at the first container past the
// depth bound, before anything below it is read.
class BoundedBuilder {
 public:
  BoundedBuilder(Json& root, int maxDepth, bool uniqueKeys)
      : root_(root), maxDepth_(maxDepth), uniqueKeys_(uniqueKeys) {}

  bool null() { return put(nullptr); }
  bool boolean(bool v) { return put(v); }
  bool number_integer(Json::number_integer_t v) { return put(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return put(v); }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return put(v); }
  bool string(Json::string_t& v) { return put(std::move(v)); }
  bool binary(Json::binary_t& v) { return put(Json::binary(std::move(v))); }
  bool start_object(std::size_t) { return open(Json::object()); }
  bool start_array(std::size_t) { return open(Json::array()); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool key(Json::string_t& k) {
    // One lookup finds the key's place or makes it; a repeated key keeps its last value, as
    // the library's own reader does.
    auto [at, added] = open_.back()->get_ref<Json::object_t&>().try_emplace(std::move(k));
    if (uniqueKeys_ && !added) {
      duplicate_ = path() + (open_.size() > 1 ? "." : "") + at->first;
      duplicateKey_ = at->first;
      return false;
    }
    keys_.back() = &at->first;
    slot_ = &at->second;
    return true;
  }
  bool parse_error(std::size_t position, const std::string& lastToken, const Json::exception& ex) {
    error_ = ex.what();
    // "[json.exception.parse_error.101] parse error at line 1, ..." reads better without the tag.
    if (const auto tagEnd = error_.find("] "); error_.starts_with("[json.") && tagEnd != std::string::npos)
      error_.erase(0, tagEnd + 2);
    // A syntax error knows its byte; a number past a double is where the reader stopped, at
    // its last digit: the message points at its first.
    if (const auto* syntax = dynamic_cast<const Json::parse_error*>(&ex))
      errorByte_ = syntax->byte;
    else
      errorByte_ = position > lastToken.size() ? position - lastToken.size() + 1 : position;
    return false;
  }

  bool tooDeep() const { return tooDeep_; }
  const std::string& error() const { return error_; }
  std::size_t errorByte() const { return errorByte_; }
  /// The JSON path of a repeated key, or "" when there is none.
  const std::string& duplicate() const { return duplicate_; }
  const std::string& duplicateKey() const { return duplicateKey_; }

 private:
  // Where the next value goes: the root, the slot of the last key, or the end of an array.
  Json* place(Json&& v) {
    if (open_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Json& container = *open_.back();
    if (container.is_array()) {
      container.push_back(std::move(v));
      return &container.back();
    }
    *slot_ = std::move(v);
    return slot_;
  }
  bool put(Json&& v) {
    place(std::move(v));
    return true;
  }
  bool open(Json&& container) {
    if (static_cast<int>(open_.size()) >= maxDepth_) {
      tooDeep_ = true;
      return false;
    }
    open_.push_back(place(std::move(container)));
    keys_.push_back(nullptr);
    return true;
  }
  bool close() {
    open_.pop_back();
    keys_.pop_back();
    return true;
  }
  // The path of the innermost open container, in the scene notation ("objects[3].components").
  std::string path() const {
    std::string p;
    for (std::size_t i = 0; i + 1 < open_.size(); ++i) {
      if (open_[i]->is_array())
        p += "[" + std::to_string(open_[i]->size() - 1) + "]";
      else
        p += (p.empty() ? "" : ".") + *keys_[i];
    }
    return p;
  }

  Json& root_;
  int maxDepth_;
  bool uniqueKeys_;
  std::vector<Json*> open_;               // the arrays and objects being filled, outermost first
  std::vector<const std::string*> keys_;  // for each of them that is an object, its last key
  Json* slot_ = nullptr;
  bool tooDeep_ = false;
  std::string error_;
  std::size_t errorByte_ = 0;
  std::string duplicate_;
  std::string duplicateKey_;
};

// Line and column of the byte a syntax error names (the library counts from 1, past the byte).
std::string lineAndColumn(std::string_view text, std::size_t byte) {
  std::size_t line = 1;
  std::size_t column = 1;
  const std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Both forms of a refusal: `why` in parts, `message` in one phrase with the library's own
// wording of a syntax error.
bool parse(std::string_view text, Json& out, const ReadLimits& limits, Refusal& why, std::string& message) {
  out = nullptr;
  why = {};
  if (text.size() > limits.maxBytes) {
    why.problem =
        std::to_string(text.size()) + " bytes, more than the " + std::to_string(limits.maxBytes) + " allowed";
    message = why.problem;
    return false;
  }
  Json value;
  BoundedBuilder builder(value, limits.maxDepth, limits.uniqueKeys);
  const bool read = Json::sax_parse(text.data(), text.data() + text.size(), &builder,
                                    nlohmann::json::input_format_t::json, true, limits.comments);
  if (read) {
    out = std::move(value);
    return true;
  }
  if (builder.tooDeep()) {
    why.problem = "nested deeper than " + std::to_string(limits.maxDepth) + " levels";
    message = why.problem;
  } else if (!builder.duplicate().empty()) {
    why.path = builder.duplicate();
    why.problem = "duplicate key \"" + builder.duplicateKey() + "\"";
    message = why.path + ": " + why.problem;
  } else if (builder.error().empty()) {
    why.problem = message = "not JSON";
  } else {
    message = builder.error();
    why.path = lineAndColumn(text, builder.errorByte());
    // "parse error at line 3, column 20: syntax error ..." without the position, given apart.
    why.problem = message;
    if (const auto c = why.problem.find("column"); c != std::string::npos)
      if (const auto colon = why.problem.find(": ", c); colon != std::string::npos)
        why.problem.erase(0, colon + 2);
  }
  return false;
}

}  // namespace

bool parseBounded(std::string_view text, nlohmann::json& out, const ReadLimits& limits, Refusal& why) {
  std::string message;
  return parse(text, out, limits, why, message);
}

std::string parseBounded(std::string_view text, nlohmann::json& out, const ReadLimits& limits) {
  Refusal why;
  std::string message;
  return parse(text, out, limits, why, message) ? std::string() : message;
}

}  // namespace engine::json
