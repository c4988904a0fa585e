#include "engine/comparer_index.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace {

constexpr double kCelluleMax = 8192.0;      // UORs (about 8 m of a plan): the finest grid's cell at most
constexpr double kCelluleMin = 1.0;         // UORs: and at least
constexpr double kGroupesParCellule = 4.0;  // what the finest grid's cell is sized for
constexpr double kFacteurNiveau = 16.0;     // each coarser grid's cell side over the one below
constexpr int kNiveauxMax = 8;              // grids of a level and type; a range too large for all is kept apart
constexpr std::int64_t kCellulesMax = 256;  // a range over more cells goes to a coarser grid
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

// Whether the range can be put on a grid: finite, within the coordinates whose cell numbers hold.
bool quadrillable(const host::Range3d& r) {
  for (const double v : {r.low.x, r.low.y, r.high.x, r.high.y})
    if (!std::isfinite(v) || std::abs(v) > kCoordonneeMax) return false;
  return true;
}

std::int64_t cellule(double v, double cote) { return static_cast<std::int64_t>(std::floor(v / cote)); }

// The cells of side `cote` a quadrillable range covers in x and y; false when it covers too many.
bool cellules(const host::Range3d& r, double cote, std::int64_t& x0, std::int64_t& y0, std::int64_t& x1,
              std::int64_t& y1) {
  x0 = cellule(r.low.x, cote);
  y0 = cellule(r.low.y, cote);
  x1 = cellule(r.high.x, cote);
  y1 = cellule(r.high.y, cote);
  if (x1 < x0 || y1 < y0 || x1 - x0 >= kCellulesMax || y1 - y0 >= kCellulesMax) return false;
  return (x1 - x0 + 1) * (y1 - y0 + 1) <= kCellulesMax;
}

// The finest grid's cell side for the ranges of one level and type that can be gridded, from their
// density: about kGroupesParCellule ranges a cell over the area where most of them lie (their
// middle 80 % in x and in y, so that a few far or long ones do not spread it), never under twice
// their median size (a range then lies in one to four cells, and so does a query), within
// [kCelluleMin, kCelluleMax] unless that size is larger.
double coteGrille(const std::vector<const host::Range3d*>& plages) {
  if (plages.empty()) return kCelluleMax;
  std::vector<double> tailles, xs, ys;
  tailles.reserve(plages.size());
  xs.reserve(plages.size());
  ys.reserve(plages.size());
  for (const host::Range3d* r : plages) {
    tailles.push_back(std::max(r->high.x - r->low.x, r->high.y - r->low.y));
    xs.push_back(0.5 * (r->low.x + r->high.x));
    ys.push_back(0.5 * (r->low.y + r->high.y));
  }
  const auto rang = [&](std::vector<double>& v, double fraction) {
    const auto it = v.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), it, v.end());
    return *it;
  };
  const double taille = std::max(2.0 * rang(tailles, 0.5), kCelluleMin);
  const double largeur = rang(xs, 0.9) - rang(xs, 0.1), hauteur = rang(ys, 0.9) - rang(ys, 0.1);
  const double aire = std::max(largeur, taille) * std::max(hauteur, taille);
  const double dedans = std::max(1.0, 0.64 * static_cast<double>(plages.size()));
  const double densite = std::sqrt(aire * kGroupesParCellule / dedans);
  return std::max(taille, std::clamp(densite, kCelluleMin, kCelluleMax));
}

// A range's box in XY in floats, rounded outwards: a box that meets a query's rounded the same
// way whenever the ranges meet, tested in a cell's list without reading the group.
float versLeBas(double v) {
  float f = static_cast<float>(v);
  if (static_cast<double>(f) > v) f = std::nextafter(f, -std::numeric_limits<float>::infinity());
  return f;
}
float versLeHaut(double v) {
  float f = static_cast<float>(v);
  if (static_cast<double>(f) < v) f = std::nextafter(f, std::numeric_limits<float>::infinity());
  return f;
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

comparer_index::comparer_index(const std::vector<comparer_ligne>& table, host::ModelRef modele)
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

  // The groups, numbered by their first row, found by their level, type and range in `places`;
  // `groupeDe` for the time of the build.
  std::vector<std::uint64_t>& genres = genresGroupes_;
  std::vector<std::uint32_t> groupeDe(bruts.size());
  std::vector<std::uint32_t> nombres;
  std::vector<std::uint32_t>& places = parPlage_;
  places.assign(tailleTable(bruts.size()), kAucun);
  const std::size_t masque = places.size() - 1;
  for (std::size_t k = 0; k < bruts.size(); ++k) {
    const Brut& b = bruts[k];
    std::size_t p = hachageGroupe(b.genre, b.plage) & masque;
    while (places[p] != kAucun &&
           (genres[places[p]] != b.genre || std::memcmp(&groupes_[places[p]].plage, &b.plage, sizeof b.plage) != 0))
      p = (p + 1) & masque;
    if (places[p] == kAucun) {
      places[p] = static_cast<std::uint32_t>(groupes_.size());
      groupes_.push_back({b.plage, 0, 0, 0});
      genres.push_back(b.genre);
      nombres.push_back(0);
    }
    groupeDe[k] = places[p];
    ++nombres[places[p]];
  }

  // Each group's rows side by side, in file order.
  std::uint32_t debut = 0;
  for (std::size_t g = 0; g < groupes_.size(); ++g) {
    groupes_[g].debut = groupes_[g].fin = debut;
    debut += nombres[g];
  }
  lignes_.resize(bruts.size());
  for (std::size_t k = 0; k < bruts.size(); ++k) lignes_[groupes_[groupeDe[k]].fin++] = {bruts[k].rang, bruts[k].position};
  premieresPositions_.reserve(groupes_.size());
  for (Groupe& g : groupes_) {
    g.position = lignes_[g.debut].position;
    premieresPositions_.push_back(g.position);
  }

  // Each level and type's groups on grids of their own density: the finest whose cells a
  // group's range covers few enough of, or none (kept apart) when it is too large or not finite.
  {
    std::unordered_map<std::uint64_t, std::uint32_t> numeros;
    for (std::uint32_t g = 0; g < groupes_.size(); ++g) {
      const auto [it, nouveau] = numeros.try_emplace(genres[g], static_cast<std::uint32_t>(grilles_.size()));
      if (nouveau) {
        grilles_.emplace_back();
        grilles_.back().genre = genres[g];
      }
      grilles_[it->second].tous.push_back(g);
    }
    // The levels and types found by open addressing: a query looks its own up first.
    placesGrilles_.assign(tailleTable(grilles_.size()), kAucun);
    const std::size_t masqueGrilles = placesGrilles_.size() - 1;
    for (std::uint32_t i = 0; i < grilles_.size(); ++i) {
      std::size_t p = melanger(grilles_[i].genre) & masqueGrilles;
      while (placesGrilles_[p] != kAucun) p = (p + 1) & masqueGrilles;
      placesGrilles_[p] = i;
    }
  }
  std::vector<std::pair<Cle, Entree>> entrees;
  std::vector<const host::Range3d*> plages;
  for (Grilles& grilles : grilles_) {
    const std::uint64_t genre = grilles.genre;
    plages.clear();
    for (const std::uint32_t g : grilles.tous)
      if (quadrillable(groupes_[g].plage)) plages.push_back(&groupes_[g].plage);
    grilles.cote = coteGrille(plages);
    for (const std::uint32_t g : grilles.tous) {
      const host::Range3d& r = groupes_[g].plage;
      std::int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      int niveau = quadrillable(r) ? 0 : kNiveauxMax;
      double cote = grilles.cote;
      for (; niveau < kNiveauxMax && !cellules(r, cote, x0, y0, x1, y1); ++niveau) cote *= kFacteurNiveau;
      if (niveau == kNiveauxMax) {
        grilles.grands.push_back(g);
        continue;
      }
      grilles.niveaux = std::max(grilles.niveaux, niveau + 1);
      const Entree entree{versLeBas(r.low.x), versLeBas(r.low.y), versLeHaut(r.high.x), versLeHaut(r.high.y), g};
      for (std::int64_t x = x0; x <= x1; ++x)
        for (std::int64_t y = y0; y <= y1; ++y) entrees.push_back({Cle{genre, x, y, niveau}, entree});
    }
  }
  construireGrille(entrees);
}

std::uint64_t comparer_index::hachage(const Cle& c) {
  return melanger((c.genre + static_cast<std::uint64_t>(c.niveau)) * 0x9E3779B97F4A7C15ull ^
                  static_cast<std::uint64_t>(c.x) * 0x94D049BB133111EBull ^ static_cast<std::uint64_t>(c.y));
}

void comparer_index::construireGrille(const std::vector<std::pair<Cle, Entree>>& entrees) {
  // The distinct cells first, numbered as met, so that the table of cells is sized by their
  // number rather than by the entries' (a range lies in several cells, a cell holds several).
  std::vector<std::uint32_t> numeroDe(entrees.size());
  std::vector<Cle> cles;
  std::vector<std::uint32_t> nombres;
  {
    std::vector<std::uint32_t> places(tailleTable(entrees.size()), kAucun);
    const std::size_t masque = places.size() - 1;
    for (std::size_t k = 0; k < entrees.size(); ++k) {
      const Cle& cle = entrees[k].first;
      std::size_t p = hachage(cle) & masque;
      while (places[p] != kAucun && !(cles[places[p]] == cle)) p = (p + 1) & masque;
      if (places[p] == kAucun) {
        places[p] = static_cast<std::uint32_t>(cles.size());
        cles.push_back(cle);
        nombres.push_back(0);
      }
      numeroDe[k] = places[p];
      ++nombres[places[p]];
    }
  }
  // Each cell in its slot with its share of `listes_`, in the order the cells were met.
  cases_.assign(tailleTable(cles.size()), Case{});
  const std::size_t masque = cases_.size() - 1;
  std::uint32_t debut = 0;
  for (std::size_t i = 0; i < cles.size(); ++i) {
    std::size_t p = hachage(cles[i]) & masque;
    while (cases_[p].fin != 0) p = (p + 1) & masque;  // a cell's end is never 0: it holds a group
    cases_[p] = Case{cles[i], debut, debut + nombres[i]};
    nombres[i] = debut;  // now where its next group goes
    debut = cases_[p].fin;
  }
  listes_.resize(entrees.size());
  for (std::size_t k = 0; k < entrees.size(); ++k) listes_[nombres[numeroDe[k]]++] = entrees[k].second;
}

comparer_index::Case* comparer_index::trouver(const Cle& cle) {
  if (cases_.empty()) return nullptr;
  const std::size_t masque = cases_.size() - 1;
  std::size_t p = hachage(cle) & masque;
  for (; cases_[p].fin != 0; p = (p + 1) & masque)
    if (cases_[p].cle == cle) return &cases_[p];
  return nullptr;
}

std::uint32_t comparer_index::groupeDePlage(std::uint64_t genre, const host::Range3d& plage) const {
  const std::size_t masque = parPlage_.size() - 1;
  for (std::size_t p = hachageGroupe(genre, plage) & masque; parPlage_[p] != kAucun; p = (p + 1) & masque) {
    const std::uint32_t g = parPlage_[p];
    if (genresGroupes_[g] == genre && std::memcmp(&groupes_[g].plage, &plage, sizeof plage) == 0) return g;
  }
  return kAucun;
}

std::int32_t comparer_index::premier(host::LevelId niveau, int type, host::Range3d plage, host::Range3d propre,
                                     Test accepte) {
  if (plan_ && !plage.isNull()) aplatir(plage);
  const std::uint64_t genre = genreDe(niveau, type);
  const Grilles* trouvees = nullptr;
  for (std::size_t p = melanger(genre) & (placesGrilles_.size() - 1); placesGrilles_[p] != kAucun;
       p = (p + 1) & (placesGrilles_.size() - 1))
    if (grilles_[placesGrilles_[p]].genre == genre) {
      trouvees = &grilles_[placesGrilles_[p]];
      break;
    }
  if (!trouvees) return -1;
  const Grilles& grilles = *trouvees;

  // The rows of a group left, in file order, before the best found: the first the test takes.
  std::uint64_t meilleure = UINT64_MAX;
  std::uint32_t trouvee = 0, groupeTrouve = kAucun;
  const auto essayer = [&](std::uint32_t g) {
    const Groupe& groupe = groupes_[g];
    for (std::uint32_t k = groupe.debut; k < groupe.fin && lignes_[k].position < meilleure; ++k) {
      const Ligne& ligne = lignes_[k];
      if (ligne.rang == kPris || !accepte(static_cast<std::int32_t>(ligne.rang))) continue;
      meilleure = ligne.position;
      trouvee = k;
      groupeTrouve = g;
      return;
    }
  };

  // First the group of the element's own range, an unchanged element's: a row of it that the test
  // takes bounds the search to the groups whose first row comes before it in the file (the
  // groups are numbered in that order), those the scan would have tested first.
  if (plan_ && !propre.isNull()) aplatir(propre);
  const std::uint32_t propreGroupe = parPlage_.empty() || propre.isNull() ? kAucun : groupeDePlage(genre, propre);
  if (propreGroupe != kAucun && meets(plage, groupes_[propreGroupe].plage)) essayer(propreGroupe);
  const auto borne = static_cast<std::uint32_t>(
      meilleure == UINT64_MAX ? groupes_.size()
                              : std::lower_bound(premieresPositions_.begin(), premieresPositions_.end(), meilleure) -
                                    premieresPositions_.begin());

  // The other groups met, below the bound, by the file position of their first row left.
  std::vector<std::pair<std::uint32_t, std::uint32_t>>& ordre = ordre_;  // position, group
  ordre.clear();
  const auto retenir = [&](std::uint32_t g) {
    const Groupe& groupe = groupes_[g];
    if (g != propreGroupe && groupe.debut < groupe.fin && groupe.position < meilleure)
      ordre.emplace_back(groupe.position, g);
  };

  // The query's cells on each grid, unless they outnumber the groups (or the range cannot be
  // gridded): every group of the level and type is then tested.
  bool parCellules = !plage.isNull() && quadrillable(plage);
  if (parCellules) {
    double cote = grilles.cote;
    for (int n = 0; n < grilles.niveaux && parCellules; ++n, cote *= kFacteurNiveau) {
      const double nx = std::floor(plage.high.x / cote) - std::floor(plage.low.x / cote) + 1.0;
      const double ny = std::floor(plage.high.y / cote) - std::floor(plage.low.y / cote) + 1.0;
      parCellules = nx * ny <= static_cast<double>(grilles.tous.size());
    }
  }
  if (!parCellules) {
    for (const std::uint32_t g : grilles.tous) {
      if (g >= borne) break;
      if (meets(plage, groupes_[g].plage)) retenir(g);
    }
  } else {
    const float qx0 = versLeBas(plage.low.x), qy0 = versLeBas(plage.low.y), qx1 = versLeHaut(plage.high.x),
                qy1 = versLeHaut(plage.high.y);
    double cote = grilles.cote;
    for (int n = 0; n < grilles.niveaux; ++n, cote *= kFacteurNiveau) {
      const std::int64_t x0 = cellule(plage.low.x, cote), y0 = cellule(plage.low.y, cote);
      const std::int64_t x1 = cellule(plage.high.x, cote), y1 = cellule(plage.high.y, cote);
      const bool plusieurs = x0 != x1 || y0 != y1;
      for (std::int64_t x = x0; x <= x1; ++x)
        for (std::int64_t y = y0; y <= y1; ++y) {
          Case* c = trouver(Cle{genre, x, y, n});
          if (!c) continue;
          // The cell's groups below the bound, walked from the last: a group whose rows are all
          // taken leaves the list for good, the others close up towards the bound, in order.
          std::uint32_t fin = c->debut;
          while (fin < c->fin && listes_[fin].groupe < borne) ++fin;
          std::uint32_t garde = fin;
          for (std::uint32_t k = fin; k-- > c->debut;) {
            const Entree entree = listes_[k];
            if (entree.x0 > qx1 || qx0 > entree.x1 || entree.y0 > qy1 || qy0 > entree.y1) {
              listes_[--garde] = entree;
              continue;
            }
            const std::uint32_t g = entree.groupe;
            const Groupe& groupe = groupes_[g];
            if (groupe.debut == groupe.fin) continue;  // all taken
            listes_[--garde] = entree;
            const host::Range3d& r = groupe.plage;
            if (!meets(plage, r)) continue;
            // A group over several cells is listed in each: it is taken in the first cell of
            // both it and the query, the one of their common lower corner.
            if (plusieurs &&
                (x != std::max(x0, cellule(r.low.x, cote)) || y != std::max(y0, cellule(r.low.y, cote))))
              continue;
            retenir(g);
          }
          c->debut = garde;
        }
    }
    for (const std::uint32_t g : grilles.grands) {
      if (g >= borne) break;
      if (meets(plage, groupes_[g].plage)) retenir(g);
    }
  }
  std::sort(ordre.begin(), ordre.end());
  for (const auto& [debut, g] : ordre) {
    if (debut >= meilleure) break;
    essayer(g);
  }
  if (groupeTrouve == kAucun) return -1;
  const auto rang = static_cast<std::int32_t>(lignes_[trouvee].rang);
  lignes_[trouvee].rang = kPris;
  // The group's first row left, and its position, kept for the next queries.
  Groupe& groupe = groupes_[groupeTrouve];
  while (groupe.debut < groupe.fin && lignes_[groupe.debut].rang == kPris) ++groupe.debut;
  if (groupe.debut < groupe.fin) groupe.position = lignes_[groupe.debut].position;
  return rang;
}
