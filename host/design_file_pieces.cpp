/*
 * Finds, in one forward scan over a JSON document's bytes, where each model's elements array lies
 * and where each of its items ends (the comma or bracket after it), without checking any value.
 * The scan jumps from one stop-table byte to the next and keeps the open brackets in a string. It
 * remembers the last string it met as the candidate key. A document of any other shape gives
 * nothing. itemStart turns these offsets into where each item begins.
 */
#include "host/design_file_pieces.h"

#include <array>
#include <cstdint>
#include <string>

namespace host::design_pieces {

namespace {

// The bytes the pass stops at; every other byte is passed over. Inside an element (deeper than
// the elements arrays) only strings and brackets matter.
constexpr std::array<std::uint8_t, 256> stopsAt(std::string_view bytes) {
  std::array<std::uint8_t, 256> t{};
  for (unsigned char c : bytes) t[c] = 1;
  return t;
}
constexpr auto kStops = stopsAt("\"[]{},:");
constexpr auto kStopsInside = stopsAt("\"[]{}");
constexpr std::size_t kElementDepth = 4;  // the depth of an elements array's items

bool blank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

}  // namespace

std::optional<std::vector<ElementsArray>> findElementsArrays(std::string_view text) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* p = begin;
  while (p < end && blank(*p)) ++p;
  if (p == end || *p != '{') return std::nullopt;

  std::vector<ElementsArray> found;
  std::string open;  // the brackets open, outermost first
  std::string_view lastString;
  std::size_t lastStringDepth = 0;
  bool lastStringEscaped = false;
  std::string_view key1, key3;  // the current keys of the document and of a model
  bool inModels = false;
  std::size_t modelsKeys = 0, elementsKeys = 0, model = 0;
  bool inElements = false, itemHasContent = false;
  ElementsArray current;

  for (; p < end; ++p) {
    // Deeper than an item's own level, commas and colons belong to the element itself and are
    // passed over.
    const auto& stops = open.size() > kElementDepth ? kStopsInside : kStops;
    while (p < end && !stops[static_cast<unsigned char>(*p)]) ++p;
    if (p == end) break;
    const char c = *p;
    const std::size_t depth = open.size();
    switch (c) {
      case '"': {
        const char* s = ++p;
        bool escaped = false;
        while (p < end && *p != '"') {
          // A backslash skips the byte after it, so an escaped quote never ends the string; a key
          // holding any escape is later refused.
          if (*p == '\\') {
            escaped = true;
            ++p;
          }
          ++p;
        }
        if (p >= end) return std::nullopt;  // not closed
        lastString = std::string_view(s, static_cast<std::size_t>(p - s));
        lastStringDepth = depth;
        lastStringEscaped = escaped;
        if (inElements && depth == 4) itemHasContent = true;
        break;
      }
      case ':':
        // Only the keys of the document object (depth 1) and of a model object (depth 3) are
        // tracked, and each must be the last string met at that depth.
        if (depth == 1 || depth == 3) {
          if (lastStringDepth != depth) return std::nullopt;
          if (lastStringEscaped) return std::nullopt;  // a key that may unescape to one of ours
          if (depth == 1) {
            key1 = lastString;
            // A repeated models key, or a repeated elements key within one model, gives nothing.
            if (key1 == "models" && ++modelsKeys > 1) return std::nullopt;
          } else if (inModels) {
            key3 = lastString;
            if (key3 == "elements" && ++elementsKeys > 1) return std::nullopt;
          }
        }
        break;
      case '{':
      case '[':
        if (inElements && depth == 4) itemHasContent = true;
        if (c == '[' && depth == 1 && key1 == "models") inModels = true;
        if (c == '{' && depth == 2 && inModels) {
          elementsKeys = 0;
          key3 = {};
        }
        // open[2] is the model's own bracket, so an elements array counts only inside a model
        // object.
        if (c == '[' && depth == 3 && inModels && open[2] == '{' && key3 == "elements") {
          inElements = true;
          itemHasContent = false;
          current = ElementsArray{};
          current.model = model;
          current.open = static_cast<std::size_t>(p - begin);
        }
        open.push_back(c);
        break;
      case '}':
      case ']': {
        if (open.empty() || open.back() != (c == '}' ? '{' : '[')) return std::nullopt;
        open.pop_back();
        // On the elements array's closing bracket, a last item with content ends there. An empty
        // array is kept with no ends, while a comma just before the bracket gives nothing.
        if (c == ']' && inElements && depth == 4) {
          if (itemHasContent) current.ends.push_back(static_cast<std::size_t>(p - begin));
          else if (!current.ends.empty()) return std::nullopt;  // a comma before the bracket
          current.close = static_cast<std::size_t>(p - begin);
          found.push_back(std::move(current));
          inElements = false;
        }
        // Depth 2 here is the models array's own bracket, so leaving it ends inModels.
        if (c == ']' && depth == 2 && inModels) inModels = false;
        if (open.empty()) {
          // Nothing but blanks may follow the document.
          for (++p; p < end; ++p)
            if (!blank(*p)) return std::nullopt;
          return found;
        }
        break;
      }
      case ',':
        if (inElements && depth == 4) {
          if (!itemHasContent) return std::nullopt;  // an empty item
          // For [{...},{...}] the ends are the comma's offset, then the closing bracket's.
          current.ends.push_back(static_cast<std::size_t>(p - begin));
          itemHasContent = false;
        } else if (inModels && depth == 2) {
          // A comma between model objects moves on to the next model's index.
          ++model;
        }
        break;
      default: break;
    }
  }
  return std::nullopt;  // brackets left open
}

std::size_t itemStart(std::string_view text, const ElementsArray& array, std::size_t k) {
  // Item 0 starts past the '[' and item k past the end of item k-1. With open 3 and ends {10, 25},
  // item 1 starts at 11, then moves past any blanks.
  std::size_t at = (k == 0 ? array.open : array.ends[k - 1]) + 1;
  while (at < text.size() && blank(text[at])) ++at;
  return at;
}

}  // namespace host::design_pieces
