#include "host/model_ref.h"
#include "host/model_revision.h"

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <utility>

#include <fstream>
#include <string_view>

#include <time.h>

#include <algorithm>

#include <boost/filesystem/operations.hpp>

#include "host/config.h"
#include "host/design_file_pins.h"

#include "host/paths.h"

namespace fs = boost::filesystem;

namespace host {

namespace {

enum class Kind { Active, Work, Reference };

struct Entry {
  Kind kind = Kind::Work;
  std::shared_ptr<DesignFile> file;       // null: a reference whose file could not be read
  std::optional<std::size_t> modelIndex;  // none: the model was not found
  fs::path path;                          // resolved
  bool readOnly = true;
  bool dirty = false;
  std::uint64_t revision = 0;             // see modelRevision
  std::uint64_t parent = 0;               // references: the attaching model
  std::size_t attachmentIndex = 0;        // references: index in the parent model's attachments
  std::vector<std::uint64_t> references;  // handles of this model's attachments, once walked
  bool referencesLoaded = false;
};

using paths::FileStamp;
using paths::stampOf;

// The active file that the last switch put aside, kept whole (handle, changes, references)
// until it is made active again or another switch puts the next one aside.
struct Parked {
  std::uint64_t handle = 0;        // 0: none
  std::uint32_t group = 1;         // its current graphic group
  std::optional<FileStamp> stamp;  // the file on disk then: it comes back only while it is the same
};

struct State {
  bool refuseAdditions = false;
  std::map<std::uint64_t, Entry> entries;
  std::uint64_t next = 1;
  std::uint64_t active = 0;
  std::uint32_t currentGroup = 1;
  Parked parked;
};

State& state() {
  static State s;
  return s;
}

Entry* entryOf(ModelRef ref) {
  auto& entries = state().entries;
  auto it = entries.find(ref.handle);
  return it == entries.end() ? nullptr : &it->second;
}

Model* modelOf(Entry* e) {
  if (!e || !e->file || !e->modelIndex || *e->modelIndex >= e->file->models.size()) return nullptr;
  return &e->file->models[*e->modelIndex];
}

Model* modelOf(ModelRef ref) { return modelOf(entryOf(ref)); }

// The files last read, shared by read-only opens: checking a file and then opening it, or opening
// the same plan from pass after pass, reads and parses it once. An entry serves while the file is
// the same on disk: same device and inode, size, and modification and change times (a save by
// rename gives a new inode, a write in place new times), and only when the file had not been
// changed for a while when it was read, file times being too coarse to tell apart two writes
// close together: a file changed more recently is read again and known by its bytes. The cache
// holds the files met while a hold lives and the files pinned, whatever their size, the last file
// read always, and others up to a number of bytes of file (CADHOST_DESIGN_CACHE_MB), forgetting the
// least recently used first.


constexpr std::int64_t kSettled = 2'000'000'000;  // nanoseconds: the coarsest file times

std::int64_t now() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return t.tv_sec * 1'000'000'000LL + t.tv_nsec;
}

struct CachedFile {
  std::string path;
  FileStamp stamp;
  bool settled = false;              // changed long enough before it was read
  std::size_t hash = 0;              // of its bytes
  std::shared_ptr<DesignFile> file;  // never changed: writable opens take a copy
};

std::vector<CachedFile>& cache() {
  static std::vector<CachedFile> files;  // most recent first
  return files;
}

std::string& readBuffer() {
  static std::string bytes;
  return bytes;
}

int& readsToFail() {
  static int count = 0;
  return count;
}

DesignFileLoads& loads() {
  static DesignFileLoads counts;
  return counts;
}

void forget(const fs::path& path) {
  std::erase_if(cache(), [&](const CachedFile& c) { return c.path == path.string(); });
}

// Paths (resolved) that the holds and pins keep loaded, with how many of them keep each.
std::map<std::string, int>& pins() {
  static std::map<std::string, int> pinned;
  return pinned;
}

// One hold or pin of the path ends.
void unpin(const std::string& name) {
  if (auto it = pins().find(name); it != pins().end() && --it->second == 0) pins().erase(it);
}

std::uint64_t cacheBudget() { return config::megabytes(L"CADHOST_DESIGN_CACHE_MB", kDefaultDesignCacheMb); }

// Drops what is over the budget, least recently used first; held files and the most recent
// one stay (they count within the budget all the same).
void trim() {
  auto& files = cache();
  const std::uint64_t budget = cacheBudget();
  std::uint64_t held = 0;
  for (std::size_t i = 0; i < files.size(); ++i)
    if (i == 0 || pins().contains(files[i].path)) held += files[i].stamp.size;
  std::size_t kept = files.empty() ? 0 : 1;
  bool full = false;
  for (std::size_t i = 1; i < files.size(); ++i) {
    const bool pinned = pins().contains(files[i].path);
    if (!pinned) {
      full = full || held + files[i].stamp.size > budget;
      if (full) continue;
      held += files[i].stamp.size;
    }
    if (kept != i) files[kept] = std::move(files[i]);
    ++kept;
  }
  files.resize(kept);
}

void keep(CachedFile entry) {
  auto& files = cache();
  files.insert(files.begin(), std::move(entry));
  trim();
}

// No file for an open: the status, and why with the file's path when `error` is asked for.
std::shared_ptr<DesignFile> refused(int* status, int code, std::string* error, const char* why, const fs::path& path) {
  *status = code;
  if (error) *error = why + path.string();
  return nullptr;
}

// What a reader of a file's bytes is shown before they are parsed (see readDesignFile).
using ByteSight = std::function<bool(std::string_view)>;

// Files loaded while a hold lives: each stays pinned until the hold that first met it ends.
std::vector<std::vector<std::string>>& holds() {
  static std::vector<std::vector<std::string>> open;  // innermost last
  return open;
}

void holdLoaded(const fs::path& path) {
  if (holds().empty()) return;
  std::string name = path.string();
  for (const auto& hold : holds())
    if (std::find(hold.begin(), hold.end(), name) != hold.end()) return;
  ++pins()[name];
  holds().back().push_back(std::move(name));
}

std::function<void(const std::string&, bool)>& loadWatcher() {
  static std::function<void(const std::string&, bool)> watcher;
  return watcher;
}

void noteRead(const fs::path& path, bool parsed) {
  ++loads().reads;
  if (parsed) ++loads().parses;
  if (loadWatcher()) loadWatcher()(path.string(), parsed);
}

// Reads (or finds in the cache) a design file. The result must not be changed unless copied.
// A file larger than the limit is refused before it is read; running out of memory refuses
// the file and leaves the host as it was. With `sight`, the bytes are shown to it as read, before
// they are parsed (a file found loaded is read again for it, not parsed), and they are parsed
// only when it answers true: otherwise no file is given, with kSuccess.
std::shared_ptr<DesignFile> loadShared(const fs::path& path, int* status, std::string* error,
                                       const ByteSight* sight = nullptr) {
  const auto stamp = stampOf(path);
  if (!stamp) return refused(status, kFileNotFound, error, "no such file: ", path);
  auto& files = cache();
  auto cached = std::find_if(files.begin(), files.end(), [&](const CachedFile& c) { return c.path == path.string(); });
  if (cached != files.end()) {
    std::rotate(files.begin(), cached, cached + 1);  // most recent first
    cached = files.begin();
    if (cached->stamp == *stamp && cached->settled) {
      if (sight) {
        std::optional<std::string> bytes;
        try {
          bytes = paths::readBytes(path, 0);
        } catch (const std::bad_alloc&) {
          return refused(status, kOutOfMemory, error, "out of memory reading ", path);
        }
        if (!bytes) return refused(status, kFileNotFound, error, "cannot read ", path);
        noteRead(path, false);
        (*sight)(*bytes);
      }
      holdLoaded(path);
      *status = kSuccess;
      return cached->file;
    }
  }
  if (overDesignFileLimit(stamp->size)) {
    forget(path);
    return refused(status, kNotDesignFile, error, "larger than the design-file size limit: ", path);
  }
  try {
    const bool settled = now() - std::max(stamp->modified, stamp->changed) > kSettled;
    std::optional<DesignFile> file;
    std::string why;  // the parser's reason when it refuses the bytes
    std::size_t hash = 0;
    {
      if (readsToFail() > 0) {
        --readsToFail();
        throw std::bad_alloc();
      }
      // A file under the size whose bytes the parser gives back is read into the bytes of the
      // one before: loading plan after plan of about the same size then touches no new memory.
      std::optional<std::string> fresh;
      std::string* bytes = nullptr;
      if (stamp->size < DesignFile::kReleaseFrom) {
        std::string& reused = readBuffer();
        try {
          reused.reserve(stamp->size + DesignFile::kReadPadding);
          reused.resize(stamp->size);
          if (paths::readBytesAgain(path, reused)) bytes = &reused;
        } catch (const std::bad_alloc&) {
          std::string().swap(reused);  // read as any other file below
        }
      }
      if (!bytes) {
        fresh = paths::readBytes(path, DesignFile::kReadPadding);
        if (!fresh) {
          forget(path);
          return refused(status, kFileNotFound, error, "cannot read ", path);
        }
        bytes = &*fresh;
      }
      if (sight && !(*sight)(*bytes)) {
        noteRead(path, false);
        *status = kSuccess;
        return nullptr;
      }
      // A file changed too recently for its times to be trusted is known by its bytes.
      if (!settled) hash = std::hash<std::string_view>{}(*bytes);
      if (!settled && cached != files.end() && !cached->settled && cached->stamp.size == bytes->size() &&
          cached->hash == hash) {
        noteRead(path, false);
        cached->stamp = *stamp;
        cached->settled = settled;
        holdLoaded(path);
        *status = kSuccess;
        return cached->file;
      }
      forget(path);
      noteRead(path, true);
      file = DesignFile::parseFileBytes(*bytes, path, &why);
      if (error && !why.empty()) *error = why;
    }
    if (!file) {
      *status = why == "out of memory" ? kOutOfMemory : kNotDesignFile;
      return nullptr;
    }
    auto shared = std::make_shared<DesignFile>(std::move(*file));
    holdLoaded(path);
    keep(CachedFile{path.string(), *stamp, settled, hash, shared});
    *status = kSuccess;
    return shared;
  } catch (const std::bad_alloc&) {
    forget(path);
    return refused(status, kOutOfMemory, error, "out of memory reading ", path);
  }
}

// A file for an open: shared when read-only, a copy of its own when it may be changed.
std::shared_ptr<DesignFile> loadFile(const fs::path& path, bool readOnly, int* status, std::string* error) {
  auto shared = loadShared(path, status, error);
  if (!shared || readOnly) return shared;
  try {
    return std::make_shared<DesignFile>(*shared);
  } catch (const std::bad_alloc&) {
    return refused(status, kOutOfMemory, error, "out of memory reading ", path);
  }
}

// Revisions are never given twice, whichever model takes them.
std::uint64_t nextRevision() {
  static std::uint64_t last = 0;
  return ++last;
}

std::uint64_t addEntry(Entry e) {
  e.revision = nextRevision();
  const std::uint64_t handle = state().next++;
  state().entries.emplace(handle, std::move(e));
  return handle;
}

// Removes an entry and, first, the references it attaches.
void eraseEntry(std::uint64_t handle) {
  auto& entries = state().entries;
  auto it = entries.find(handle);
  if (it == entries.end()) return;
  const std::vector<std::uint64_t> children = it->second.references;
  for (std::uint64_t child : children) eraseEntry(child);
  entries.erase(handle);
}

// Every change to a file goes through here (its elements also take a revision before they are
// written, so that a change that fails half-way still shows).
void markChanged(Entry* e) {
  if (!e) return;
  e->dirty = true;
  e->revision = nextRevision();
}

// The entry that owns the file a reference's parent chain writes into (a reference itself is
// never written).
bool writable(Entry* e) { return e && e->kind != Kind::Reference && !e->readOnly && modelOf(e); }

Entry makeReferenceEntry(const Entry& parent, const ReferenceAttachment& a, std::size_t index, std::uint64_t parentHandle) {
  Entry r;
  r.kind = Kind::Reference;
  r.parent = parentHandle;
  r.attachmentIndex = index;
  std::wstring name = a.fileName;
  fs::path native = paths::toNative(name);
  if (native.is_relative() && !parent.path.empty()) name = paths::fromNative(parent.path.parent_path() / native);
  r.path = paths::resolve(name);
  int status = 0;
  r.file = loadFile(r.path, true, &status, nullptr);
  if (r.file) {
    if (a.modelName.empty()) r.modelIndex = 0;
    else r.modelIndex = r.file->modelIndex(a.modelName);
  }
  return r;
}

void loadReferences(std::uint64_t handle) {
  Entry* e = entryOf(ModelRef{handle});
  if (!e || e->referencesLoaded) return;
  e->referencesLoaded = true;
  Model* m = modelOf(e);
  if (!m) return;
  const std::vector<ReferenceAttachment> attachments = m->references;
  for (std::size_t i = 0; i < attachments.size(); ++i) {
    Entry r = makeReferenceEntry(*entryOf(ModelRef{handle}), attachments[i], i, handle);
    const std::uint64_t child = addEntry(std::move(r));
    entryOf(ModelRef{handle})->references.push_back(child);  // re-find: the map may have changed
  }
}

}  // namespace

// ---- active file ----

int openActiveFile(const std::wstring& path, std::string* error) {
  State& s = state();
  const fs::path resolved = paths::resolve(path);
  if (const Entry* p = entryOf(ModelRef{s.parked.handle});
      p && p->path == resolved && s.parked.stamp && stampOf(resolved) == s.parked.stamp) {
    // The file put aside comes back as it was left; the one it replaces is dropped unsaved.
    const Parked back = std::exchange(s.parked, Parked{});
    closeActiveFile();
    s.active = back.handle;
    s.currentGroup = back.group;
    return kSuccess;
  }
  const bool readOnly = !paths::hasWriteBit(resolved);
  int status = 0;
  auto file = loadFile(resolved, readOnly, &status, error);
  if (!file) return status;
  const Entry* current = entryOf(ModelRef{s.active});
  if (current && current->path == resolved) {
    // The active file opened again is read again; the file put aside stays.
    closeActiveFile();
  } else {
    if (s.parked.handle) eraseEntry(s.parked.handle);
    s.parked = Parked{s.active, s.currentGroup, current ? stampOf(current->path) : std::nullopt};
    s.active = 0;
  }
  Entry e;
  e.kind = Kind::Active;
  e.file = std::move(file);
  e.modelIndex = 0;
  e.path = resolved;
  e.readOnly = readOnly;
  s.currentGroup = e.file->header.nextGraphicGroup;
  s.active = addEntry(std::move(e));
  return kSuccess;
}

void closeActiveFile() {
  if (state().active) eraseEntry(state().active);
  state().active = 0;
}

ModelRef activeModel() { return ModelRef{state().active}; }

std::wstring activeFileName() {
  Entry* e = entryOf(activeModel());
  return e ? paths::fromNative(e->path) : std::wstring();
}

int saveActiveFile() {
  Entry* e = entryOf(activeModel());
  if (!e || !e->file) return kBadModel;
  if (e->readOnly) return kReadOnly;
  forget(e->path);
  if (!e->file->save(e->path)) return kWriteFailed;
  e->dirty = false;
  return kSuccess;
}

// ---- work files ----

int validateDesignFile(const std::wstring& path, std::uint32_t* format) {
  int status = 0;
  auto file = loadShared(paths::resolve(path), &status, nullptr);
  if (!file) return status;
  if (format) *format = file->header.fileFormat;
  return kSuccess;
}

int openWorkFile(ModelRef* out, std::uint32_t* format, bool* is3dOut, const std::wstring& path,
                 const std::wstring& modelName, bool readOnly) {
  const fs::path resolved = paths::resolve(path);
  const bool openReadOnly = readOnly || !paths::hasWriteBit(resolved);
  int status = 0;
  auto file = loadFile(resolved, openReadOnly, &status, nullptr);
  if (!file) return status;
  Entry e;
  e.kind = Kind::Work;
  e.modelIndex = modelName.empty() ? std::optional<std::size_t>(0) : file->modelIndex(modelName);
  if (!e.modelIndex) return kModelNotFound;
  if (format) *format = file->header.fileFormat;
  if (is3dOut) *is3dOut = file->header.is3d;
  e.file = std::move(file);
  e.path = resolved;
  e.readOnly = openReadOnly;
  const std::uint64_t handle = addEntry(std::move(e));
  if (out) *out = ModelRef{handle};
  return kSuccess;
}

int closeWorkFile(ModelRef ref) {
  Entry* e = entryOf(ref);
  if (!e || e->kind != Kind::Work) return kBadModel;
  int status = kSuccess;
  if (e->dirty && !e->readOnly && e->file) {
    forget(e->path);
    if (!e->file->save(e->path)) status = kWriteFailed;
  }
  eraseEntry(ref.handle);
  return status;
}

ModelRef openMemoryWorkFile(DesignFile file, const std::wstring& path) {
  if (file.models.empty()) return {};
  Entry e;
  e.kind = Kind::Work;
  e.file = std::make_shared<DesignFile>(std::move(file));
  e.modelIndex = 0;
  e.path = paths::resolve(path);
  e.readOnly = true;
  return ModelRef{addEntry(std::move(e))};
}

std::size_t openWorkFileCount() {
  std::size_t n = 0;
  for (const auto& [handle, e] : state().entries) n += e.kind == Kind::Work ? 1 : 0;
  return n;
}

// ---- models ----

bool isValid(ModelRef ref) { return modelOf(ref) != nullptr; }

std::uint32_t modelId(ModelRef ref) {
  Entry* e = entryOf(ref);
  return modelOf(e) ? static_cast<std::uint32_t>(*e->modelIndex) : kInvalidModelId;
}

bool isReadOnly(ModelRef ref) {
  Entry* e = entryOf(ref);
  return !e || e->kind == Kind::Reference || e->readOnly;
}

bool isReference(ModelRef ref) {
  Entry* e = entryOf(ref);
  return e && e->kind == Kind::Reference;
}

bool isActive(ModelRef ref) { return ref.handle != 0 && ref.handle == state().active; }

std::wstring fileName(ModelRef ref) {
  Entry* e = entryOf(ref);
  return e && e->file ? paths::fromNative(e->path) : std::wstring();
}

std::wstring modelName(ModelRef ref) {
  Model* m = modelOf(ref);
  return m ? m->name() : std::wstring();
}

std::size_t modelCount(ModelRef ref) {
  Entry* e = entryOf(ref);
  return e && e->file ? e->file->models.size() : 0;
}

const DesignFile* designFile(ModelRef ref) {
  Entry* e = entryOf(ref);
  return modelOf(e) ? e->file.get() : nullptr;
}

const Model* model(ModelRef ref) { return modelOf(ref); }

bool is3d(ModelRef ref) {
  const DesignFile* f = designFile(ref);
  return f && f->header.is3d;
}

double uorPerSub(ModelRef ref) {
  const DesignFile* f = designFile(ref);
  return f ? f->header.uorPerSub : 1.0;
}

double subPerMaster(ModelRef ref) {
  const DesignFile* f = designFile(ref);
  return f ? f->header.subPerMaster : 1000.0;
}

double masterToUor(ModelRef ref, double master) { return master * uorPerSub(ref) * subPerMaster(ref); }

double uorToMaster(ModelRef ref, double uor) { return uor / (uorPerSub(ref) * subPerMaster(ref)); }

Point3d globalOrigin(ModelRef ref) {
  const DesignFile* f = designFile(ref);
  return f ? f->header.globalOrigin : Point3d{};
}

// ---- elements ----

std::uint64_t modelRevision(ModelRef ref) {
  const Entry* e = entryOf(ref);
  return e ? e->revision : 0;
}

const Element* readElement(ModelRef ref, ElementId id) {
  Model* m = modelOf(ref);
  return m ? m->find(id) : nullptr;
}

ElementId addElement(ModelRef ref, Element e) {
  Entry* entry = entryOf(ref);
  if (!writable(entry) || state().refuseAdditions) return 0;
  entry->revision = nextRevision();
  const ElementId id = entry->file->add(*entry->modelIndex, std::move(e));
  if (id) markChanged(entry);
  return id;
}

int replaceElement(ModelRef ref, const Element& e) {
  Entry* entry = entryOf(ref);
  if (!modelOf(entry)) return kBadModel;
  if (!writable(entry)) return kReadOnly;
  entry->revision = nextRevision();
  if (!modelOf(entry)->replace(e)) return kElementNotFound;
  markChanged(entry);
  return kSuccess;
}

int deleteElement(ModelRef ref, ElementId id) {
  Entry* entry = entryOf(ref);
  if (!modelOf(entry)) return kBadModel;
  if (!writable(entry)) return kReadOnly;
  entry->revision = nextRevision();
  if (!modelOf(entry)->remove(id)) return kElementNotFound;
  markChanged(entry);
  return kSuccess;
}

namespace {

// The criteria a scan of `ref`'s model applies. A 2D file has no depth: whatever z its elements'
// points carry, a scan range meets them by their extent in XY (it is given every z). `flat` holds
// the changed copy.
const ScanCriteria& inFilePlane(ModelRef ref, const ScanCriteria& criteria, std::optional<ScanCriteria>& flat) {
  if (!criteria.range || criteria.range->isNull() || is3d(ref)) return criteria;
  flat = criteria;
  flat->range->low.z = std::numeric_limits<double>::lowest();
  flat->range->high.z = std::numeric_limits<double>::max();
  return *flat;
}

}  // namespace

std::vector<ElementId> scan(ModelRef ref, const ScanCriteria& criteria) {
  std::vector<ElementId> out;
  std::optional<ScanCriteria> flat;
  if (Model* m = modelOf(ref))
    for (const Element* e : m->scan(inFilePlane(ref, criteria, flat))) out.push_back(e->id);
  return out;
}

std::vector<std::uint32_t> scanPositions(ModelRef ref, const ScanCriteria& criteria) {
  std::vector<std::uint32_t> out;
  std::optional<ScanCriteria> flat;
  if (Model* m = modelOf(ref))
    for (const Element* e : m->scan(inFilePlane(ref, criteria, flat))) out.push_back(e->filePosition);
  return out;
}

PositionBatch scanPositionBatch(ModelRef ref, const ScanCriteria& criteria, std::uint32_t start,
                                std::uint32_t* buffer, std::size_t bufferWords) {
  PositionBatch batch;
  const Model* m = modelOf(ref);
  if (!m) {
    batch.status = kScanBadModel;
    return batch;
  }
  if (!buffer || bufferWords < 2) {
    batch.status = kScanBadBuffer;
    batch.next = start;
    return batch;
  }
  bool atEnd = false;
  std::optional<ScanCriteria> flat;
  const auto found = m->scanFrom(inFilePlane(ref, criteria, flat), start, bufferWords / 2, atEnd);
  for (std::size_t i = 0; i < found.size(); ++i) buffer[i] = found[i]->filePosition;
  batch.words = found.size() * 2;
  // A full buffer whose last position is the highest there is leaves nothing to scan after it.
  if (found.size() == bufferWords / 2 && found.back()->filePosition != kScanEndPosition) {
    batch.status = kScanBufferFull;
    batch.next = found.back()->filePosition + 1;
  }
  return batch;
}

Range3d elementRangeOf(ModelRef ref, ElementId id) {
  Model* m = modelOf(ref);
  return m ? m->rangeOf(id) : Range3d{};
}

// ---- levels and line styles ----

std::optional<LevelId> levelIdFromName(ModelRef ref, const std::wstring& name) {
  const DesignFile* f = designFile(ref);
  return f ? f->levelId(name) : std::nullopt;
}

std::optional<std::wstring> levelName(ModelRef ref, LevelId id) {
  const DesignFile* f = designFile(ref);
  const Level* l = f ? f->level(id) : nullptr;
  return l ? std::optional<std::wstring>(l->name) : std::nullopt;
}

std::vector<Level> levels(ModelRef ref) {
  const DesignFile* f = designFile(ref);
  return f ? f->levels : std::vector<Level>{};
}

std::optional<LevelId> createLevel(ModelRef ref, const std::wstring& name) {
  Entry* entry = entryOf(ref);
  if (!writable(entry) || name.empty()) return std::nullopt;
  if (const auto id = entry->file->levelId(name)) return id;
  if (state().refuseAdditions) return std::nullopt;
  const auto id = entry->file->addLevel(name);
  if (id) markChanged(entry);
  return id;
}

namespace {

void mapLevels(Element& e, const DesignFile* source, const DesignFile* destination) {
  const Level* level = source && e.level != 0 ? source->level(e.level) : nullptr;
  const auto mapped = level && destination ? destination->levelId(level->name) : std::nullopt;
  e.level = mapped.value_or(0);
  for (Element& child : e.children) mapLevels(child, source, destination);
}

}  // namespace

Element copyForModel(const Element& e, ModelRef source, ModelRef destination) {
  Element copy = e;
  copy.id = 0;
  copy.filePosition = 0;
  mapLevels(copy, designFile(source), designFile(destination));
  return copy;
}

void setRefuseAdditions(bool refuse) { state().refuseAdditions = refuse; }

std::int32_t lineStyleNumber(ModelRef ref, const std::wstring& name) {
  const DesignFile* f = designFile(ref);
  return f ? f->lineStyleNumber(name) : kUnknownLineStyle;
}

std::wstring lineStyleName(ModelRef ref, std::int32_t number) {
  const DesignFile* f = designFile(ref);
  return f ? f->lineStyleName(number) : std::wstring();
}

// ---- graphic groups ----

std::uint32_t nextGraphicGroup(ModelRef ref) {
  const DesignFile* f = designFile(ref);
  return f ? f->header.nextGraphicGroup : 0;
}

int saveNextGraphicGroup(ModelRef ref, std::uint32_t group) {
  Entry* entry = entryOf(ref);
  if (!modelOf(entry)) return kBadModel;
  if (!writable(entry)) return kReadOnly;
  entry->file->header.nextGraphicGroup = group;
  markChanged(entry);
  return kSuccess;
}

std::uint32_t currentGraphicGroup() { return state().currentGroup; }

void setCurrentGraphicGroup(std::uint32_t group) { state().currentGroup = group; }

// ---- coordinate system ----

std::wstring coordinateSystemKey(ModelRef ref) {
  const DesignFile* f = designFile(ref);
  return f && f->header.coordinateSystem ? *f->header.coordinateSystem : std::wstring();
}

int setCoordinateSystemKey(ModelRef ref, const std::wstring& key) {
  Entry* entry = entryOf(ref);
  if (!modelOf(entry)) return kBadModel;
  if (!writable(entry)) return kReadOnly;
  if (key.empty()) entry->file->header.coordinateSystem.reset();
  else entry->file->header.coordinateSystem = key;
  markChanged(entry);
  return kSuccess;
}

// ---- references ----

std::vector<ModelRef> references(ModelRef parent) {
  std::vector<ModelRef> out;
  loadReferences(parent.handle);
  if (Entry* e = entryOf(parent))
    for (std::uint64_t h : e->references) out.push_back(ModelRef{h});
  return out;
}

const ReferenceAttachment* attachment(ModelRef ref) {
  Entry* e = entryOf(ref);
  if (!e || e->kind != Kind::Reference) return nullptr;
  Model* parent = modelOf(ModelRef{e->parent});
  if (!parent || e->attachmentIndex >= parent->references.size()) return nullptr;
  return &parent->references[e->attachmentIndex];
}

ModelRef parentOf(ModelRef ref) {
  Entry* e = entryOf(ref);
  return e && e->kind == Kind::Reference ? ModelRef{e->parent} : ModelRef{};
}

Transform referenceToMaster(ModelRef ref) {
  Transform t = Transform::identity();
  // Attachment chains are finite: each reference entry was made by walking its parent.
  for (int guard = 0; guard < 64 && isReference(ref); ++guard) {
    const ReferenceAttachment* a = attachment(ref);
    if (!a) break;
    t = a->transform * t;
    ref = parentOf(ref);
  }
  return t;
}

ModelRef attachReference(ModelRef parent, const ReferenceAttachment& a) {
  Entry* e = entryOf(parent);
  if (!writable(e)) return {};
  loadReferences(parent.handle);
  e = entryOf(parent);
  Model* m = modelOf(e);
  m->references.push_back(a);
  markChanged(e);
  Entry r = makeReferenceEntry(*e, a, m->references.size() - 1, parent.handle);
  const std::uint64_t handle = addEntry(std::move(r));
  entryOf(parent)->references.push_back(handle);
  return ModelRef{handle};
}

int detachReference(ModelRef ref) {
  Entry* e = entryOf(ref);
  if (!e || e->kind != Kind::Reference) return kBadModel;
  const std::uint64_t parentHandle = e->parent;
  const std::size_t index = e->attachmentIndex;
  Entry* parent = entryOf(ModelRef{parentHandle});
  if (!writable(parent)) return kReadOnly;
  Model* m = modelOf(parent);
  if (index < m->references.size()) m->references.erase(m->references.begin() + static_cast<std::ptrdiff_t>(index));
  auto& siblings = parent->references;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), ref.handle), siblings.end());
  for (std::uint64_t h : siblings)
    if (Entry* s = entryOf(ModelRef{h}); s && s->attachmentIndex > index) --s->attachmentIndex;
  markChanged(parent);
  eraseEntry(ref.handle);
  return kSuccess;
}

DesignFileLoads designFileLoads() { return loads(); }

void resetDesignFileLoads() { loads() = {}; }

void forgetLoadedDesignFiles() { cache().clear(); }

void releaseLoadedDesignFile(const std::wstring& path) {
  const std::string name = paths::resolve(path).string();
  for (auto& hold : holds()) {
    const auto held = std::find(hold.begin(), hold.end(), name);
    if (held == hold.end()) continue;
    hold.erase(held);
    unpin(name);
  }
  auto& files = cache();
  const auto cached = std::find_if(files.begin(), files.end(), [&](const CachedFile& c) { return c.path == name; });
  if (cached != files.end() && !pins().contains(name)) std::rotate(cached, cached + 1, files.end());  // least recent
  trim();
}

std::optional<paths::FileStamp> loadedDesignFileStamp(const std::wstring& path) {
  const std::string name = paths::resolve(path).string();
  for (const CachedFile& c : cache())
    if (c.path == name) return c.stamp;
  return std::nullopt;
}

void failNextDesignFileReads(int count) { readsToFail() = count; }

DesignFileHold::DesignFileHold() { holds().emplace_back(); }

DesignFileHold::~DesignFileHold() {
  if (holds().empty()) return;
  const std::vector<std::string> held = std::move(holds().back());
  holds().pop_back();
  for (const std::string& name : held)
    unpin(name);
  trim();
}

DesignFilePin::DesignFilePin(const std::wstring& path) : name_(paths::resolve(path).string()) { ++pins()[name_]; }

DesignFilePin::~DesignFilePin() {
  unpin(name_);
  trim();
}

bool heldWithinDesignCacheBudget() {
  std::uint64_t held = 0;
  for (const CachedFile& c : cache())
    if (pins().contains(c.path)) held += c.stamp.size;
  return held <= cacheBudget();
}

bool readDesignFile(const std::wstring& path, const std::function<bool(std::string_view)>& sight) {
  bool seen = false;
  const ByteSight shown = [&](std::string_view bytes) {
    seen = true;
    return sight(bytes);
  };
  int status = 0;
  try {
    loadShared(paths::resolve(path), &status, nullptr, &shown);
  } catch (const std::bad_alloc&) {
  }
  return seen;
}

void watchDesignFileLoads(std::function<void(const std::string&, bool)> watcher) { loadWatcher() = std::move(watcher); }

void resetModels() {
  cache().clear();
  pins().clear();
  for (auto& hold : holds()) hold.clear();
  state().entries.clear();
  state().active = 0;
  state().currentGroup = 1;
  state().parked = {};
  state().refuseAdditions = false;
}

bool overDesignFileLimit(std::uint64_t bytes) {
  return bytes > config::megabytes(L"CADHOST_DESIGN_FILE_MAX_MB", kDefaultDesignFileMaxMb);
}

}  // namespace host
