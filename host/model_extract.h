#pragma once
// A read-only extract of an open model: the elements a caller keeps, in a model of their own that
// answers for them as the source does (file name, header with units, global origin and
// coordinate-system key, level and line-style tables, model name, element ids and file positions,
// file order, ranges), so that a piece of work needing a small part of a large file keeps that
// part and lets the file go. Nothing is read from disk.
#include <functional>

#include "host/element.h"
#include "host/model_ref.h"

namespace host {

// The extract of `source` holding the elements `keep` answers true for (children come with their
// element), opened as a read-only work file of its own (closeWorkFile closes it). None when the
// source is not valid.
ModelRef openExtract(ModelRef source, const std::function<bool(const Element&)>& keep);

// The same extract carrying `coordinateSystemKey` (none when empty) in place of the source's key:
// the elements as they are, read as drawn in that system. Nothing is written anywhere.
ModelRef openExtract(ModelRef source, const std::function<bool(const Element&)>& keep,
                     const std::wstring& coordinateSystemKey);

}  // namespace host
