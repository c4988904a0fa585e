// Writing the JSON form of design files (docs/design-file.md); reading is in design_file_read.cpp.
//
// The document is written as it is produced, never held whole in memory: saving a file of
// millions of elements costs the memory of one value at a time, and running out of memory
// part-way is an exception like any other. (A tree of the whole document, freed while such an
// exception unwinds, allocates again to free itself, and the process ends.) The bytes are those
// that nlohmann's dump(1) gives for the same document as a tree, which the files written so far
// hold: keys in byte order, one space of indent per level, every array item on a line of its
// own; each scalar goes through nlohmann's own serializer, so that escapes and number forms are
// its own.
#include <ostream>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "host/design_file.h"
#include "host/design_file_format.h"
#include "host/text.h"

using nlohmann::json;

namespace host {

namespace {

// A pretty-printed JSON document written to a stream piece by piece. The caller gives the keys
// of each object in byte order (the order of the tree's std::map); a key is an ASCII name that
// needs no escape.
class JsonWriter {
 public:
  explicit JsonWriter(std::ostream& out)
      : out_(out), scalars_(nlohmann::detail::output_adapter<char>(out), ' ') {}

  void beginObject() { open('{'); }
  void endObject() { close('}'); }
  void beginArray() { open('['); }
  void endArray() { close(']'); }

  // What goes before a member of an object, its value to follow.
  void key(std::string_view name) {
    item();
    out_.put('"');
    out_.write(name.data(), static_cast<std::streamsize>(name.size()));
    out_.write("\": ", 3);
  }
  // What goes before an item of an array, its value to follow.
  void item() {
    if (first_) out_.put('\n');
    else out_.write(",\n", 2);
    first_ = false;
    indent(depth_);
  }

  // A number, a boolean, a string (UTF-8: invalid bytes throw, as nlohmann's dump does) or null,
  // converted to JSON as the tree converts it.
  template <class T>
  void value(T&& v) {
    scalars_.dump(json(std::forward<T>(v)), false, false, 0);
  }
  template <class T>
  void field(std::string_view name, T&& v) {
    key(name);
    value(std::forward<T>(v));
  }

  void point(const Point3d& p) {
    beginArray();
    for (const double c : {p.x, p.y, p.z}) {
      item();
      value(c);
    }
    endArray();
  }
  // Nine numbers, row by row.
  void matrixItems(const RotMatrix& m) {
    for (const auto& row : m.m)
      for (const double v : row) {
        item();
        value(v);
      }
  }
  void matrix(const RotMatrix& m) {
    beginArray();
    matrixItems(m);
    endArray();
  }

 private:
  void open(char bracket) {
    out_.put(bracket);
    first_ = true;
    ++depth_;
  }
  // An empty container closes on the line it opened; the container around it has had its item
  // or key, hence first_ false after.
  void close(char bracket) {
    --depth_;
    if (!first_) {
      out_.put('\n');
      indent(depth_);
    }
    out_.put(bracket);
    first_ = false;
  }
  void indent(std::size_t n) {
    static constexpr std::string_view spaces = "                                ";
    for (; n > spaces.size(); n -= spaces.size()) out_.write(spaces.data(), spaces.size());
    out_.write(spaces.data(), static_cast<std::streamsize>(n));
  }

  std::ostream& out_;
  nlohmann::detail::serializer<json> scalars_;
  std::size_t depth_ = 0;
  bool first_ = true;  // nothing written yet in the innermost container open
};

void writeElement(JsonWriter& w, const Element& e, bool topLevel) {
  const GeometryKind kind = geometryKind(e.type);
  w.beginObject();
  if (e.arc) {
    w.key("arc");
    w.beginObject();
    w.key("centre");
    w.point(e.arc->centre);
    w.field("primaryRadius", e.arc->primaryRadius);
    w.field("rotation", e.arc->rotation);
    w.field("secondaryRadius", e.arc->secondaryRadius);
    w.field("start", e.arc->start);
    w.field("sweep", e.arc->sweep);
    w.endObject();
  }
  if (e.cell) {
    w.key("cell");
    w.beginObject();
    w.field("name", text::toUtf8(e.cell->name));
    w.key("origin");
    w.point(e.cell->origin);
    if (kind == GeometryKind::SharedCell) {
      const Range3d r = e.cell->range.isNull() ? Range3d::from(e.cell->origin, e.cell->origin) : e.cell->range;
      w.key("range");
      w.beginArray();
      w.item();
      w.point(r.low);
      w.item();
      w.point(r.high);
      w.endArray();
    }
    w.key("rotation");
    w.matrix(e.cell->rotation);
    w.key("scale");
    w.point(e.cell->scale);
    w.endObject();
  }
  if (!e.children.empty()) {
    w.key("children");
    w.beginArray();
    for (const auto& c : e.children) {
      w.item();
      writeElement(w, c, false);
    }
    w.endArray();
  }
  if (e.elementClass) w.field("class", e.elementClass);
  if (e.colour) w.field("colour", e.colour);
  if (!e.data.empty()) w.field("data", toBase64(e.data));
  if (e.fillColour) w.field("fill", *e.fillColour);
  if (e.graphicGroup) w.field("group", e.graphicGroup);
  if (e.hole) w.field("hole", true);
  if (topLevel) w.field("id", e.id);
  if (e.level) w.field("level", e.level);
  if (!e.linkages.empty()) {
    w.key("linkages");
    w.beginArray();
    for (const auto& l : e.linkages) {
      w.item();
      w.beginObject();
      w.field("data", toBase64(l.data));
      w.field("id", l.id);
      w.endObject();
    }
    w.endArray();
  }
  if (e.pattern) {
    w.key("pattern");
    w.beginObject();
    w.field("primaryAngle", e.pattern->primaryAngle);
    w.field("primarySpacing", e.pattern->primarySpacing);
    w.field("secondaryAngle", e.pattern->secondaryAngle);
    w.field("secondarySpacing", e.pattern->secondarySpacing);
    w.endObject();
  }
  if (kind == GeometryKind::Points || kind == GeometryKind::Dimension) {
    w.key("points");
    w.beginArray();
    for (const auto& p : e.points) {
      w.item();
      if (isDisconnect(p)) w.value(nullptr);
      else w.point(p);
    }
    w.endArray();
  }
  if (topLevel) w.field("pos", e.filePosition);
  if (e.priority) w.field("priority", e.priority);
  if (e.lineStyle) w.field("style", e.lineStyle);
  if (e.lineStyleParams != LineStyleParams{}) {
    w.key("styleParams");
    w.beginObject();
    w.field("endWidth", e.lineStyleParams.endWidth);
    w.field("modifiers", e.lineStyleParams.modifiers);
    w.field("scale", e.lineStyleParams.scale);
    w.field("startWidth", e.lineStyleParams.startWidth);
    w.endObject();
  }
  if (e.text) {
    w.key("text");
    w.beginObject();
    w.field("font", text::toUtf8(e.text->font));
    w.field("height", e.text->height);
    w.field("justification", e.text->justification);
    w.field("lineSpacing", e.text->lineSpacing);
    w.key("orientation");
    w.matrix(e.text->orientation);
    w.key("origin");
    w.point(e.text->origin);
    w.key("runs");
    w.beginArray();
    for (const auto& r : e.text->runs) {
      w.item();
      w.beginObject();
      w.field("kind", r.kind == RunKind::EnterData ? "field" : "plain");
      w.field("text", text::toUtf8(r.text));
      w.endObject();
    }
    w.endArray();
    w.field("underline", e.text->underline);
    w.field("width", e.text->width);
    w.endObject();
  }
  if (e.transparency != 0.0) w.field("transparency", e.transparency);
  w.field("type", e.type);
  if (e.weight) w.field("weight", e.weight);
  w.endObject();
}

void writeReference(JsonWriter& w, const ReferenceAttachment& a) {
  w.beginObject();
  w.field("file", text::toUtf8(a.fileName));
  if (!a.hiddenLevels.empty()) {
    w.key("hiddenLevels");
    w.beginArray();
    for (const auto& [view, ids] : a.hiddenLevels) {
      w.item();
      w.beginObject();
      w.key("levels");
      w.beginArray();
      for (const LevelId id : ids) {
        w.item();
        w.value(id);
      }
      w.endArray();
      w.field("view", view);
      w.endObject();
    }
    w.endArray();
  }
  w.field("logicalName", text::toUtf8(a.logicalName));
  w.field("model", text::toUtf8(a.modelName));
  w.field("skip", a.skip);
  // The matrix row by row, then the translation.
  w.key("transform");
  w.beginArray();
  w.matrixItems(a.transform.matrix);
  for (const double c : {a.transform.translation.x, a.transform.translation.y, a.transform.translation.z}) {
    w.item();
    w.value(c);
  }
  w.endArray();
  w.endObject();
}

}  // namespace

bool DesignFile::writeJson(std::ostream& out) const {
  JsonWriter w(out);
  w.beginObject();
  w.field("format", design_format::kFormatTag);
  w.key("header");
  w.beginObject();
  if (header.coordinateSystem) w.field("coordinateSystem", text::toUtf8(*header.coordinateSystem));
  w.field("fileFormat", header.fileFormat);
  w.key("globalOrigin");
  w.point(header.globalOrigin);
  w.field("is3d", header.is3d);
  if (header.masterLevelTables != 1) w.field("masterLevelTables", header.masterLevelTables);
  w.field("nextElementId", nextId_);
  w.field("nextGraphicGroup", header.nextGraphicGroup);
  w.field("subPerMaster", header.subPerMaster);
  w.field("uorPerSub", header.uorPerSub);
  w.endObject();
  w.key("levels");
  w.beginArray();
  for (const auto& l : levels) {
    w.item();
    w.beginObject();
    w.field("id", l.id);
    w.field("name", text::toUtf8(l.name));
    w.endObject();
  }
  w.endArray();
  w.key("lineStyles");
  w.beginArray();
  for (const auto& s : lineStyles) {
    w.item();
    w.beginObject();
    w.field("name", text::toUtf8(s.name));
    w.field("number", s.number);
    w.endObject();
  }
  w.endArray();
  w.key("models");
  w.beginArray();
  for (const auto& m : models) {
    w.item();
    w.beginObject();
    w.key("elements");
    w.beginArray();
    for (const Element* e : m.elements()) {
      // A stream that failed (a full disk) is not fed the rest of a large model.
      if (!out) return false;
      w.item();
      writeElement(w, *e, true);
    }
    w.endArray();
    w.field("name", text::toUtf8(m.name()));
    if (!m.references.empty()) {
      w.key("references");
      w.beginArray();
      for (const auto& a : m.references) {
        w.item();
        writeReference(w, a);
      }
      w.endArray();
    }
    w.endObject();
  }
  w.endArray();
  w.field("version", design_format::kFormatVersion);
  w.endObject();
  return static_cast<bool>(out);
}

std::string DesignFile::toJson() const {
  std::ostringstream out;
  writeJson(out);
  return std::move(out).str();
}

}  // namespace host
