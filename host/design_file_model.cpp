// Models: elements in file order with their id, level, type and graphic-group indexes and an
// R-tree over their ranges.
#include <sys/mman.h>

#include <algorithm>
#include <memory>
#include <memory_resource>
#include <unordered_map>
#include <utility>

#include <boost/geometry.hpp>
#include <boost/iterator/function_output_iterator.hpp>
#include <boost/geometry/index/rtree.hpp>

#include "host/design_file.h"

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace host {

namespace {

using BoxPoint = bg::model::point<double, 3, bg::cs::cartesian>;
using Box = bg::model::box<BoxPoint>;
using TreeValue = std::pair<Box, std::size_t>;  // range and slot
using Tree = bgi::rtree<TreeValue, bgi::rstar<16>>;

// Range scans of a model walked before its tree is built (each costs one pass over the stored
// ranges, the tree some tens of them).
constexpr std::uint32_t kRangeWalksBeforeTree = 4;

Box toBox(const Range3d& r) { return Box({r.low.x, r.low.y, r.low.z}, {r.high.x, r.high.y, r.high.z}); }

bool meets(const Range3d& a, const Range3d& b) {
  return !a.isNull() && !b.isNull() && a.low.x <= b.high.x && b.low.x <= a.high.x && a.low.y <= b.high.y &&
         b.low.y <= a.high.y && a.low.z <= b.high.z && b.low.z <= a.high.z;
}

// The slots of one key (a group, a level or a type), sorted (slots grow in file order). A slot
// that leaves the key stays listed, as stale, until the stale ones are half the list: the list is
// then rebuilt, so that removing costs O(log n) amortised where erasing in place would cost the
// list's length. Scans test every candidate's element, so a stale slot is never returned.
// Its list comes from the index's arena (below).
struct SlotList {
  using allocator_type = std::pmr::polymorphic_allocator<std::size_t>;
  explicit SlotList(const allocator_type& a = {}) : slots(a) {}
  SlotList(const SlotList& o, const allocator_type& a) : slots(o.slots, a), stale(o.stale) {}
  SlotList(SlotList&& o, const allocator_type& a) : slots(std::move(o.slots), a), stale(o.stale) {}
  std::pmr::vector<std::size_t> slots;
  std::size_t stale = 0;
  bool hasLive() const { return slots.size() > stale; }
};

void insertSorted(SlotList& list, std::size_t slot) {
  auto it = std::lower_bound(list.slots.begin(), list.slots.end(), slot);
  if (it != list.slots.end() && *it == slot) {
    --list.stale;  // a stale slot of this key holds it again
    return;
  }
  list.slots.insert(it, slot);
}

// Marks `slot` stale; `belongs(s)` tells whether slot s (other than `slot`) still holds the key.
template <typename Belongs>
void eraseSorted(SlotList& list, std::size_t slot, Belongs belongs) {
  if (++list.stale * 2 <= list.slots.size()) return;
  std::erase_if(list.slots, [&](std::size_t s) { return s == slot || !belongs(s); });
  list.stale = 0;
}

// Room for an index's entries, cut from chunks of one size and given back all at once when the
// arena goes (nothing before: an entry an edit erases keeps its room). A request above a quarter
// of a chunk gets a block of its own, so that no chunk is left half-used behind it and an arena
// of any size holds no more than it was asked for plus the end of its last chunk.
class Arena final : public std::pmr::memory_resource {
 public:
  Arena() = default;
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;
  ~Arena() override {
    for (const auto& [at, size] : blocks_) munmap(at, size);
  }

 private:
  static constexpr std::size_t kChunk = std::size_t{256} << 10;

  void* do_allocate(std::size_t bytes, std::size_t align) override {
    if (bytes > kChunk / 4) {
      void* at = block(bytes + align - 1);
      std::size_t room = bytes + align - 1;
      return std::align(align, bytes, at, room);
    }
    void* at = next_;
    std::size_t room = left_;
    if (!std::align(align, bytes, at, room)) {
      at = next_ = block(kChunk);
      room = left_ = kChunk;
      std::align(align, bytes, at, room);
    }
    next_ = static_cast<char*>(at) + bytes;
    left_ = room - bytes;
    return at;
  }
  void do_deallocate(void*, std::size_t, std::size_t) override {}
  bool do_is_equal(const std::pmr::memory_resource& o) const noexcept override { return this == &o; }

  char* block(std::size_t bytes) {
    if (blocks_.size() == blocks_.capacity()) blocks_.reserve(2 * blocks_.size() + 16);  // no block lost below
    const std::size_t size = (bytes + kPage - 1) / kPage * kPage;
    void* at = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED) throw std::bad_alloc();
    blocks_.emplace_back(at, size);
    return static_cast<char*>(at);
  }

  static constexpr std::size_t kPage = 4096;
  std::vector<std::pair<void*, std::size_t>> blocks_;
  char* next_ = nullptr;
  std::size_t left_ = 0;
};

}  // namespace

// Each part is built on its first use from the slots (a loaded model that is only walked never
// pays for them), and kept up to date by edits once built. The maps take their nodes and lists
// from an arena of the index's own, given back in one go with it (an entry erased by an edit
// keeps its room until then, as a removed element keeps its slot).
struct Model::Index {
  Index() = default;
  Index(const Index& o)
      : byId(o.byId, &arena),
        byGroup(o.byGroup, &arena),
        byLevel(o.byLevel, &arena),
        byType(o.byType, &arena),
        tree(o.tree),
        idsBuilt(o.idsBuilt),
        keysBuilt(o.keysBuilt),
        treeBuilt(o.treeBuilt),
        rangeWalks(o.rangeWalks) {}
  Index& operator=(const Index&) = delete;

  Arena arena;
  std::pmr::unordered_map<ElementId, std::size_t> byId{&arena};
  std::pmr::unordered_map<std::uint32_t, SlotList> byGroup{&arena};
  std::pmr::unordered_map<LevelId, SlotList> byLevel{&arena};
  std::pmr::unordered_map<int, SlotList> byType{&arena};
  Tree tree;
  bool idsBuilt = false, keysBuilt = false, treeBuilt = false;
  // Range scans answered by walking the stored ranges before the tree is built: a model asked
  // once or twice (a file checked on opening) never pays for a tree over all its elements.
  std::uint32_t rangeWalks = 0;
};

bool passes(const ScanCriteria& c, const Element& e, const Range3d& range) {
  if (e.type == 0) return false;
  if (!c.types.empty() && std::find(c.types.begin(), c.types.end(), e.type) == c.types.end()) return false;
  if (std::find(c.excludedTypes.begin(), c.excludedTypes.end(), e.type) != c.excludedTypes.end()) return false;
  if (!c.levels.empty() || c.levelMask) {
    const bool listed = std::find(c.levels.begin(), c.levels.end(), e.level) != c.levels.end();
    if (!listed && !(c.levelMask && c.levelMask->testLevel(e.level))) return false;
  }
  if (c.drawnOnly && !isGraphicType(e.type)) return false;
  if (c.graphicGroup && e.graphicGroup != *c.graphicGroup) return false;
  if (c.classMask && (e.elementClass < 0 || e.elementClass > 31 || !((*c.classMask >> e.elementClass) & 1u)))
    return false;
  if (c.range && !meets(*c.range, range)) return false;
  return true;
}

Model::Model(std::wstring name) : name_(std::move(name)), index_(std::make_unique<Index>()) {}

Model::Model(const Model& o)
    : references(o.references),
      name_(o.name_),
      slots_(o.slots_),
      ranges_(o.ranges_),
      liveCount_(o.liveCount_),
      lastPosition_(o.lastPosition_),
      index_(o.index_ ? std::make_unique<Index>(*o.index_) : nullptr) {}

// A moved-from model is left empty and usable (its index made again on its first use: a move
// allocates nothing, and so cannot fail for want of memory).
Model::Model(Model&& o) noexcept
    : references(std::move(o.references)),
      name_(std::move(o.name_)),
      slots_(std::move(o.slots_)),
      ranges_(std::move(o.ranges_)),
      liveCount_(std::exchange(o.liveCount_, 0)),
      lastPosition_(std::exchange(o.lastPosition_, 0)),
      index_(std::move(o.index_)) {
  o.slots_.clear();
  o.ranges_.clear();
}

Model& Model::operator=(Model o) {
  std::swap(references, o.references);
  std::swap(name_, o.name_);
  std::swap(slots_, o.slots_);
  std::swap(ranges_, o.ranges_);
  std::swap(liveCount_, o.liveCount_);
  std::swap(lastPosition_, o.lastPosition_);
  std::swap(index_, o.index_);
  return *this;
}

Model::~Model() = default;

bool operator==(const Model& a, const Model& b) {
  if (a.name_ != b.name_ || a.references != b.references || a.liveCount_ != b.liveCount_) return false;
  const auto ea = a.elements(), eb = b.elements();
  for (std::size_t i = 0; i < ea.size(); ++i)
    if (!(*ea[i] == *eb[i])) return false;
  return true;
}

std::vector<const Element*> Model::elements() const {
  std::vector<const Element*> out;
  out.reserve(liveCount_);
  for (const auto& e : slots_)
    if (e.type != 0) out.push_back(&e);
  return out;
}

Model::Index& Model::index() const {
  if (!index_) index_ = std::make_unique<Index>();
  return *index_;
}

Model::Index& Model::idIndex() const {
  Index& x = index();
  if (!x.idsBuilt) {
    x.byId.reserve(liveCount_);
    for (std::size_t slot = 0; slot < slots_.size(); ++slot)
      if (slots_[slot].type != 0) x.byId.emplace(slots_[slot].id, slot);
    x.idsBuilt = true;
  }
  return x;
}

Model::Index& Model::keyIndex() const {
  Index& x = index();
  if (!x.keysBuilt) {
    // Each list is counted first (in `stale` meanwhile) and given its exact room, so that the
    // arena never holds a list outgrown.
    auto each = [&](auto add) {
      for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
        const Element& e = slots_[slot];
        if (e.type == 0) continue;
        add(x.byGroup[e.graphicGroup], slot);
        add(x.byLevel[e.level], slot);
        add(x.byType[e.type], slot);
      }
    };
    each([](SlotList& list, std::size_t) { ++list.stale; });
    auto reserve = [](auto& map) {
      for (auto& [key, list] : map) list.slots.reserve(std::exchange(list.stale, 0));
    };
    reserve(x.byGroup);
    reserve(x.byLevel);
    reserve(x.byType);
    each([](SlotList& list, std::size_t slot) { list.slots.push_back(slot); });
    x.keysBuilt = true;
  }
  return x;
}

Model::Index& Model::treeIndex() const {
  Index& x = index();
  if (!x.treeBuilt) {
    std::vector<TreeValue> boxes;
    boxes.reserve(liveCount_);
    for (std::size_t slot = 0; slot < slots_.size(); ++slot)
      if (slots_[slot].type != 0 && !ranges_[slot].isNull()) boxes.emplace_back(toBox(ranges_[slot]), slot);
    x.tree = Tree(boxes.begin(), boxes.end());  // packed: faster to build and to query
    x.treeBuilt = true;
  }
  return x;
}

std::optional<std::size_t> Model::slotOf(ElementId id) const {
  const Index& x = idIndex();
  auto it = x.byId.find(id);
  if (it == x.byId.end()) return std::nullopt;
  return it->second;
}

const Element* Model::find(ElementId id) const {
  auto slot = slotOf(id);
  return slot ? &slots_[*slot] : nullptr;
}

const Element* Model::findByPosition(std::uint32_t position) const {
  auto it = std::lower_bound(slots_.begin(), slots_.end(), position,
                             [](const Element& e, std::uint32_t p) { return e.filePosition < p; });
  if (it == slots_.end() || it->filePosition != position || it->type == 0) return nullptr;
  return &*it;
}

Range3d Model::rangeOf(ElementId id) const {
  auto slot = slotOf(id);
  return slot ? ranges_[*slot] : Range3d{};
}

void Model::indexSlot(std::size_t slot) {
  const Element& e = slots_[slot];
  Index& x = index();
  if (x.idsBuilt) x.byId[e.id] = slot;
  if (x.keysBuilt) {
    insertSorted(x.byGroup[e.graphicGroup], slot);
    insertSorted(x.byLevel[e.level], slot);
    insertSorted(x.byType[e.type], slot);
  }
  if (x.treeBuilt && !ranges_[slot].isNull()) x.tree.insert({toBox(ranges_[slot]), slot});
}

void Model::unindexSlot(std::size_t slot) {
  const Element& e = slots_[slot];
  Index& x = index();
  if (x.idsBuilt) x.byId.erase(e.id);
  if (x.keysBuilt) {
    eraseSorted(x.byGroup[e.graphicGroup], slot,
                [&](std::size_t s) { return slots_[s].type != 0 && slots_[s].graphicGroup == e.graphicGroup; });
    eraseSorted(x.byLevel[e.level], slot,
                [&](std::size_t s) { return slots_[s].type != 0 && slots_[s].level == e.level; });
    eraseSorted(x.byType[e.type], slot, [&](std::size_t s) { return slots_[s].type == e.type; });
  }
  if (x.treeBuilt && !ranges_[slot].isNull()) x.tree.remove(TreeValue{toBox(ranges_[slot]), slot});
}

void Model::append(Element e) {
  lastPosition_ = std::max(lastPosition_, e.filePosition);
  ranges_.push_back(elementRange(e));
  slots_.push_back(std::move(e));
  ++liveCount_;
  indexSlot(slots_.size() - 1);
}

void Model::assign(std::vector<Element> elements) {
  std::vector<Range3d> ranges;
  ranges.reserve(elements.size());
  for (const Element& e : elements) ranges.push_back(elementRange(e));
  assign(std::move(elements), std::move(ranges));
}

void Model::assign(std::vector<Element> elements, std::vector<Range3d> ranges) {
  if (ranges.size() != elements.size()) return assign(std::move(elements));  // not one range an element
  slots_ = std::move(elements);
  ranges_ = std::move(ranges);
  index_ = std::make_unique<Index>();  // built as it is used
  liveCount_ = slots_.size();
  lastPosition_ = slots_.empty() ? 0 : slots_.back().filePosition;
}

void Model::shrinkToFit() { ranges_.shrink_to_fit(); }

bool Model::replace(const Element& e) {
  auto slot = slotOf(e.id);
  if (!slot || e.type == 0) return false;
  unindexSlot(*slot);
  const std::uint32_t position = slots_[*slot].filePosition;
  slots_[*slot] = e;
  slots_[*slot].filePosition = position;
  ranges_[*slot] = elementRange(e);
  indexSlot(*slot);
  return true;
}

bool Model::remove(ElementId id) {
  auto slot = slotOf(id);
  if (!slot) return false;
  unindexSlot(*slot);
  // The slot stays, empty, so that later slots keep their place in file order.
  slots_[*slot] = Element{};
  slots_[*slot].filePosition = 0;
  ranges_[*slot] = Range3d{};
  --liveCount_;
  // Keep file positions searchable: an empty slot takes its neighbour's position.
  slots_[*slot].filePosition = *slot == 0 ? 0 : slots_[*slot - 1].filePosition;
  return true;
}

std::vector<const Element*> Model::scan(const ScanCriteria& c) const {
  std::vector<std::size_t> candidates;
  bool narrowed = false;
  // Sum of the sizes of the index lists for the given keys; a union of those lists.
  auto unionOf = [](const auto& map, const auto& keys) {
    std::vector<std::size_t> out;
    for (const auto& k : keys) {
      auto it = map.find(k);
      if (it != map.end()) out.insert(out.end(), it->second.slots.begin(), it->second.slots.end());
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  };
  if (c.graphicGroup) {
    const Index& x = keyIndex();
    auto it = x.byGroup.find(*c.graphicGroup);
    if (it != x.byGroup.end()) candidates.assign(it->second.slots.begin(), it->second.slots.end());
    narrowed = true;
  } else if (c.range) {
    if (Index& x = index(); !x.treeBuilt && x.rangeWalks < kRangeWalksBeforeTree) {
      ++x.rangeWalks;
      return scanByWalk(c);
    }
    if (!c.range->isNull()) {
      treeIndex().tree.query(bgi::intersects(toBox(*c.range)), boost::make_function_output_iterator([&](const TreeValue& v) {
                           candidates.push_back(v.second);
                         }));
      std::sort(candidates.begin(), candidates.end());
    }
    narrowed = true;
  } else if (!c.levels.empty() || c.levelMask || !c.types.empty()) {
    const Index& x = keyIndex();
    std::optional<std::vector<std::size_t>> byLevel, byType;
    if (!c.levels.empty() || c.levelMask) {
      std::vector<LevelId> wanted = c.levels;
      if (c.levelMask)
        for (const auto& [level, list] : x.byLevel)
          if (list.hasLive() && c.levelMask->testLevel(level)) wanted.push_back(level);
      byLevel = unionOf(x.byLevel, wanted);
    }
    if (!c.types.empty()) byType = unionOf(x.byType, c.types);
    if (byLevel && byType) candidates = byLevel->size() <= byType->size() ? std::move(*byLevel) : std::move(*byType);
    else candidates = byLevel ? std::move(*byLevel) : std::move(*byType);
    narrowed = true;
  }
  std::vector<const Element*> out;
  if (!narrowed) return scanByWalk(c);
  for (std::size_t slot : candidates)
    if (passes(c, slots_[slot], ranges_[slot])) out.push_back(&slots_[slot]);
  return out;
}

std::vector<const Element*> Model::scanFrom(const ScanCriteria& c, std::uint32_t start, std::size_t most,
                                            bool& atEnd) const {
  std::vector<const Element*> out;
  auto it = std::lower_bound(slots_.begin(), slots_.end(), start,
                             [](const Element& e, std::uint32_t p) { return e.filePosition < p; });
  auto slot = static_cast<std::size_t>(it - slots_.begin());
  for (; slot < slots_.size() && out.size() < most; ++slot)
    if (passes(c, slots_[slot], ranges_[slot])) out.push_back(&slots_[slot]);
  atEnd = slot == slots_.size();
  return out;
}

std::vector<const Element*> Model::scanByWalk(const ScanCriteria& c) const {
  std::vector<const Element*> out;
  for (std::size_t slot = 0; slot < slots_.size(); ++slot)
    if (passes(c, slots_[slot], ranges_[slot])) out.push_back(&slots_[slot]);
  return out;
}

}  // namespace host
