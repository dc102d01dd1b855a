/*
 * Turns JSON text into a document that owns the parsed value and its file name together in one
 * heap block. load() fetches the text and hands it to parse(), which throws a DataFileError
 * instead of returning a partly read document. root() then gives out views that point into that
 * block.
 */
#include "engine/core/JsonDocument.h"

#include <optional>

#include "engine/core/Assets.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/DataFileError.h"
#include "engine/core/JsonDocumentDetail.h"

namespace engine {

JsonDocument::JsonDocument(std::unique_ptr<Data> data) : data_(std::move(data)) {}
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;
JsonDocument::~JsonDocument() = default;

JsonDocument JsonDocument::parse(std::string_view text, std::string file, const JsonLimits& limits) {
  auto data = std::make_unique<Data>();
  data->file = std::move(file);
  json::Refusal why;
  const json::ReadLimits bounds{
      .maxBytes = limits.maxBytes, .maxDepth = limits.maxDepth, .comments = true, .uniqueKeys = true};
  if (!json::parseBounded(text, data->json, bounds, why))
    throw DataFileError(data->file, std::move(why.path), std::move(why.problem));
  return JsonDocument(std::move(data));
}

JsonDocument JsonDocument::load(std::string_view path, const JsonLimits& limits) {
  const std::optional<std::string> text = Assets::read(path);
  if (!text) throw DataFileError(std::string(path), "", "cannot read the file");
  return parse(*text, std::string(path), limits);
}

// The view points into the heap block, so moving the document leaves it valid; destroying the
// document or assigning over it does not.
JsonValue JsonDocument::root() const { return JsonValue(&data_->json, &data_->file, ""); }

const std::string& JsonDocument::file() const { return data_->file; }

}  // namespace engine
