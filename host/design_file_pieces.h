#pragma once
// Where the elements of a design file's models lie in its bytes, found by one pass over them
// that follows strings and brackets only: a large document is then read a piece at a time, its
// elements in runs of a few megabytes and the rest of it apart, instead of indexed whole at once.
// Internal to the reader (design_file_read.cpp).
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace host::design_pieces {

// The elements array of one model: the offsets of its brackets, and where each of its items ends
// (the offset of the comma after it, or of the closing bracket for the last).
struct ElementsArray {
  std::size_t model = 0;  // the model's index in the models array
  std::size_t open = 0;   // '['
  std::size_t close = 0;  // ']'
  std::vector<std::size_t> ends;
};

// The elements arrays of a document of the usual shape: one object holding one "models" array of
// objects, each with at most one "elements" array, keys written without escapes, every string
// closed, brackets matched, no item of an elements array empty. Nothing for any other document
// (which the reader then reads whole): the pass finds where the values lie, it never checks them.
std::optional<std::vector<ElementsArray>> findElementsArrays(std::string_view text);

// Where the item `k` of `array` starts: past the bracket or comma before it and any blank.
std::size_t itemStart(std::string_view text, const ElementsArray& array, std::size_t k);

}  // namespace host::design_pieces
