#include "engine/core/BoundedJson.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace engine::json {

namespace {

using Json = nlohmann::json;

// Builds the value as the parser reads it, and stops the parse at the first container past the
// depth bound, before anything below it is read.
class BoundedBuilder {
 public:
  BoundedBuilder(Json& root, int maxDepth) : root_(root), maxDepth_(maxDepth) {}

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
    slot_ = &(*open_.back())[k];  // a repeated key keeps its last value, as the library's own reader does
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const Json::exception& ex) {
    error_ = ex.what();
    // "[json.exception.parse_error.101] parse error at line 1, ..." reads better without the tag.
    if (const auto tagEnd = error_.find("] "); error_.starts_with("[json.") && tagEnd != std::string::npos)
      error_.erase(0, tagEnd + 2);
    return false;
  }

  bool tooDeep() const { return tooDeep_; }
  const std::string& error() const { return error_; }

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
    return true;
  }
  bool close() {
    open_.pop_back();
    return true;
  }

  Json& root_;
  int maxDepth_;
  std::vector<Json*> open_;  // the arrays and objects being filled, outermost first
  Json* slot_ = nullptr;
  bool tooDeep_ = false;
  std::string error_;
};

}  // namespace

std::string parseBounded(std::string_view text, nlohmann::json& out, const ReadLimits& limits) {
  out = nullptr;
  if (text.size() > limits.maxBytes)
    return std::to_string(text.size()) + " bytes, more than the " + std::to_string(limits.maxBytes) +
           " allowed";
  Json value;
  BoundedBuilder builder(value, limits.maxDepth);
  const bool read = Json::sax_parse(text.data(), text.data() + text.size(), &builder,
                                    nlohmann::json::input_format_t::json, true, limits.comments);
  if (builder.tooDeep()) return "nested deeper than " + std::to_string(limits.maxDepth) + " levels";
  if (!read) return builder.error().empty() ? std::string("not JSON") : builder.error();
  out = std::move(value);
  return {};
}

}  // namespace engine::json
