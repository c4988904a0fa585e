#include "engine/comparer_index.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace {

constexpr double kCelluleGrille = 8192.0;  // UORs: about 8 m of a plan
constexpr std::int64_t kCellulesMax = 256;  // a range over more cells is kept apart
constexpr double kCoordonneeMax = 1e15;     // UORs; beyond, the grid's cell numbers would not hold
constexpr std::uint32_t kPris = UINT32_MAX;  // a row given by a query
constexpr std::uint32_t kAucun = UINT32_MAX;  // an empty slot of a hash table

std::uint64_t genreDe(host::LevelId niveau, int type) {
  return (static_cast<std::uint64_t>(niveau) << 32) | static_cast<std::uint32_t>(type);
}

bool meets(const host::Range3d& a, const host::Range3d& b) {
  return !a.isNull() && !b.isNull() && a.low.x <= b.high.x && b.low.x <= a.high.x && a.low.y <= b.high.y &&
         b.low.y <= a.high.y && a.low.z <= b.high.z && b.low.z <= a.high.z;
}

// A 2D file has no depth: a scan of it meets elements by their extent in XY, whatever z their
// points carry, its range given every z. The range as such a scan sees it.
void aplatir(host::Range3d& r) {
  r.low.z = std::numeric_limits<double>::lowest();
  r.high.z = std::numeric_limits<double>::max();
}

// Whether a scan of a 2D file meets an element of that range by its z (not a NaN, not an
// infinite one).
bool zAtteint(const host::Range3d& r) {
  return std::numeric_limits<double>::lowest() <= r.high.z && r.low.z <= std::numeric_limits<double>::max();
}

// The grid cells a range covers in x and y; false when it covers too many or cannot be gridded.
bool cellules(const host::Range3d& r, std::int64_t& x0, std::int64_t& y0, std::int64_t& x1, std::int64_t& y1) {
  for (const double v : {r.low.x, r.low.y, r.high.x, r.high.y})
    if (!std::isfinite(v) || std::abs(v) > kCoordonneeMax) return false;
  x0 = static_cast<std::int64_t>(std::floor(r.low.x / kCelluleGrille));
  y0 = static_cast<std::int64_t>(std::floor(r.low.y / kCelluleGrille));
  x1 = static_cast<std::int64_t>(std::floor(r.high.x / kCelluleGrille));
  y1 = static_cast<std::int64_t>(std::floor(r.high.y / kCelluleGrille));
  if (x1 < x0 || y1 < y0 || x1 - x0 >= kCellulesMax || y1 - y0 >= kCellulesMax) return false;
  return (x1 - x0 + 1) * (y1 - y0 + 1) <= kCellulesMax;
}

std::uint64_t melanger(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  return h ^ (h >> 33);
}

// A table of open addressing for `n` keys: a power of two, at most half full.
std::size_t tailleTable(std::size_t n) { return std::bit_ceil(std::max<std::size_t>(2 * n, 16)); }

// A candidate before grouping.
struct Brut {
  host::Range3d plage;
  std::uint64_t genre = 0;
  std::uint32_t position = 0;
  std::uint32_t rang = 0;
};

// A group's key: level and type, and the range's bits, so that equal ranges (bit for bit) make one
// group.
std::uint64_t hachageGroupe(std::uint64_t genre, const host::Range3d& r) {
  std::uint64_t mots[6];
  std::memcpy(mots, &r, sizeof mots);
  std::uint64_t h = genre * 0x9E3779B97F4A7C15ull;
  for (const std::uint64_t m : mots) h = (h ^ m) * 0xFF51AFD7ED558CCDull + (h >> 29);
  return melanger(h);
}

}  // namespace

comparer_index::comparer_index(const std::vector<verelement>& table, host::ModelRef modele)
    : plan_(!host::is3d(modele)) {
  static_assert(sizeof(host::Range3d) == 6 * sizeof(std::uint64_t));
  std::vector<Brut> bruts;
  bruts.reserve(table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].etatComparaison != 0) continue;
    const host::Element* e = host::readElement(modele, table[i].idElement);
    if (!e) continue;
    host::Range3d r = host::elementRangeOf(modele, table[i].idElement);
    if (r.isNull()) continue;  // meets nothing
    if (plan_) {
      if (!zAtteint(r)) continue;
      aplatir(r);  // one group for the same extent in XY
    }
    bruts.push_back({r, genreDe(e->level, e->type), e->filePosition, static_cast<std::uint32_t>(i)});
  }
  // In file order, so that each group's rows come in file order.
  std::sort(bruts.begin(), bruts.end(), [](const Brut& a, const Brut& b) {
    return a.position != b.position ? a.position < b.position : a.rang < b.rang;
  });

  // The groups, numbered by their first row; `genres` and `groupeDe` for the time of the build.
  std::vector<std::uint64_t> genres;
  std::vector<std::uint32_t> groupeDe(bruts.size());
  std::vector<std::uint32_t> nombres;
  std::vector<std::uint32_t> places(tailleTable(bruts.size()), kAucun);
  const std::size_t masque = places.size() - 1;
  for (std::size_t k = 0; k < bruts.size(); ++k) {
    const Brut& b = bruts[k];
    std::size_t p = hachageGroupe(b.genre, b.plage) & masque;
    while (places[p] != kAucun &&
           (genres[places[p]] != b.genre || std::memcmp(&groupes_[places[p]].plage, &b.plage, sizeof b.plage) != 0))
      p = (p + 1) & masque;
    if (places[p] == kAucun) {
      places[p] = static_cast<std::uint32_t>(groupes_.size());
      groupes_.push_back({b.plage, 0, 0});
      genres.push_back(b.genre);
      nombres.push_back(0);
    }
    groupeDe[k] = places[p];
    ++nombres[places[p]];
  }
  std::vector<std::uint32_t>().swap(places);

  // Each group's rows side by side, in file order.
  std::uint32_t debut = 0;
  for (std::size_t g = 0; g < groupes_.size(); ++g) {
    groupes_[g].debut = groupes_[g].fin = debut;
    debut += nombres[g];
  }
  lignes_.resize(bruts.size());
  for (std::size_t k = 0; k < bruts.size(); ++k) lignes_[groupes_[groupeDe[k]].fin++] = {bruts[k].rang, bruts[k].position};

  std::vector<std::pair<Cle, std::uint32_t>> entrees;
  for (std::uint32_t g = 0; g < groupes_.size(); ++g) {
    std::int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (cellules(groupes_[g].plage, x0, y0, x1, y1)) {
      for (std::int64_t x = x0; x <= x1; ++x)
        for (std::int64_t y = y0; y <= y1; ++y) entrees.push_back({Cle{genres[g], x, y}, g});
    } else {
      grands_[genres[g]].push_back(g);
    }
    parGenre_[genres[g]].push_back(g);
  }
  construireGrille(entrees);
}

std::uint64_t comparer_index::hachage(const Cle& c) {
  return melanger(c.genre * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(c.x) * 0x94D049BB133111EBull ^
                  static_cast<std::uint64_t>(c.y));
}

void comparer_index::construireGrille(const std::vector<std::pair<Cle, std::uint32_t>>& entrees) {
  // Each distinct cell counted in its slot, then given its share of `listes_`.
  cases_.assign(tailleTable(entrees.size()), Case{});
  const std::size_t masque = cases_.size() - 1;
  std::vector<std::uint32_t> places(entrees.size());
  for (std::size_t k = 0; k < entrees.size(); ++k) {
    const Cle& cle = entrees[k].first;
    std::size_t p = hachage(cle) & masque;
    while (cases_[p].fin != 0 && !(cases_[p].cle == cle)) p = (p + 1) & masque;
    cases_[p].cle = cle;
    ++cases_[p].fin;
    places[k] = static_cast<std::uint32_t>(p);
  }
  std::uint32_t debut = 0;
  for (Case& c : cases_) {
    if (c.fin == 0) continue;
    const std::uint32_t nombre = c.fin;
    c.debut = c.fin = debut;
    debut += nombre;
  }
  listes_.resize(entrees.size());
  for (std::size_t k = 0; k < entrees.size(); ++k) listes_[cases_[places[k]].fin++] = entrees[k].second;
}

const comparer_index::Case* comparer_index::trouver(const Cle& cle) const {
  if (cases_.empty()) return nullptr;
  const std::size_t masque = cases_.size() - 1;
  std::size_t p = hachage(cle) & masque;
  for (; cases_[p].fin != 0; p = (p + 1) & masque)
    if (cases_[p].cle == cle) return &cases_[p];
  return nullptr;
}

std::int32_t comparer_index::premier(host::LevelId niveau, int type, host::Range3d plage, Test accepte) {
  if (plan_ && !plage.isNull()) aplatir(plage);
  const std::uint64_t genre = genreDe(niveau, type);
  vus_.clear();
  std::int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (cellules(plage, x0, y0, x1, y1)) {
    for (std::int64_t x = x0; x <= x1; ++x)
      for (std::int64_t y = y0; y <= y1; ++y)
        if (const Case* c = trouver(Cle{genre, x, y}))
          vus_.insert(vus_.end(), listes_.begin() + c->debut, listes_.begin() + c->fin);
    if (x0 != x1 || y0 != y1) {  // a group over several cells is listed in each
      std::sort(vus_.begin(), vus_.end());
      vus_.erase(std::unique(vus_.begin(), vus_.end()), vus_.end());
    }
    if (const auto it = grands_.find(genre); it != grands_.end()) vus_.insert(vus_.end(), it->second.begin(), it->second.end());
  } else if (const auto it = parGenre_.find(genre); it != parGenre_.end()) {
    vus_ = it->second;
  }

  // The groups met, by the file position of their first row left.
  std::vector<std::pair<std::uint32_t, std::uint32_t>>& ordre = ordre_;  // position, group
  ordre.clear();
  for (const std::uint32_t g : vus_) {
    Groupe& groupe = groupes_[g];
    if (!meets(plage, groupe.plage)) continue;
    while (groupe.debut < groupe.fin && lignes_[groupe.debut].rang == kPris) ++groupe.debut;
    if (groupe.debut < groupe.fin) ordre.emplace_back(lignes_[groupe.debut].position, g);
  }
  std::sort(ordre.begin(), ordre.end());
  std::uint64_t meilleure = UINT64_MAX;
  Ligne* trouvee = nullptr;
  for (const auto& [debut, g] : ordre) {
    if (debut >= meilleure) break;
    const Groupe& groupe = groupes_[g];
    for (std::uint32_t k = groupe.debut; k < groupe.fin && lignes_[k].position < meilleure; ++k) {
      Ligne& ligne = lignes_[k];
      if (ligne.rang == kPris || !accepte(static_cast<std::int32_t>(ligne.rang))) continue;
      meilleure = ligne.position;
      trouvee = &ligne;
      break;
    }
  }
  if (!trouvee) return -1;
  const auto rang = static_cast<std::int32_t>(trouvee->rang);
  trouvee->rang = kPris;
  return rang;
}
