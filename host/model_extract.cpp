/*
 * Builds an extract as a new in-memory design file. It copies the source's header, level and
 * line-style tables and next element id, and adds one model, named as the source's, holding copies
 * of the kept elements. That file is opened as a read-only work file under the source's file name.
 * Both openExtract overloads go through makeExtract, and only the second replaces the coordinate
 * system.
 */
#include "host/model_extract.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace host {

namespace {

ModelRef makeExtract(ModelRef source, const std::function<bool(const Element&)>& keep,
                     const std::optional<std::wstring>& coordinateSystemKey) {
  const DesignFile* file = designFile(source);
  const Model* from = model(source);
  if (!file || !from) return {};
  DesignFile extract;
  extract.header = file->header;
  // No key keeps the source's system, an empty key clears it, and any other key replaces it.
  if (coordinateSystemKey)
    extract.header.coordinateSystem =
        coordinateSystemKey->empty() ? std::nullopt : std::optional<std::wstring>(*coordinateSystemKey);
  extract.levels = file->levels;
  extract.lineStyles = file->lineStyles;
  extract.setNextElementId(file->nextElementId());
  std::vector<Element> kept;
  // Elements keep the source model's order, and each is copied whole along with its children.
  for (const Element* e : from->elements())
    if (keep(*e)) kept.push_back(*e);
  Model m(from->name());
  m.assign(std::move(kept));
  extract.models.push_back(std::move(m));
  return openMemoryWorkFile(std::move(extract), fileName(source));
}

}  // namespace

ModelRef openExtract(ModelRef source, const std::function<bool(const Element&)>& keep) {
  return makeExtract(source, keep, std::nullopt);
}

ModelRef openExtract(ModelRef source, const std::function<bool(const Element&)>& keep,
                     const std::wstring& coordinateSystemKey) {
  return makeExtract(source, keep, coordinateSystemKey);
}

}  // namespace host
