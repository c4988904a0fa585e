#pragma once
// What the comparison keeps of each element of a previous version: its id, the items of its
// symbology that a match compares, and its state, in the rows of the version's element table
// (element_construireTable), without the rest of a full row. Internal to the library.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "host/model_ref.h"
#include "standard/verelement.h"
#include "toolbox/stb_symbologie.h"

// The items of a symbology that comparer_cleGeometrie compares; the names are those of the
// record or of the table it was taken from, which must outlive it.
struct comparer_symbologie {
  const std::wstring* nomStyle = nullptr;
  const std::wstring* nomCellule = nullptr;
  const std::wstring* police = nullptr;
  std::uint32_t idNiveau = 0;
  std::uint32_t couleur = 0;
  std::uint32_t epaisseur = 0;
  std::int32_t style = 0;
  std::uint32_t justification = 0;
  double angle = 0.0;
  double echelleCelluleX = 0.0;
  double echelleCelluleY = 0.0;
  double hauteurTexte = 0.0;
  double largeurTexte = 0.0;
};

// The compared items of a full record, its names referred to in place.
comparer_symbologie comparer_symbologieDe(const versymbologie& s);

struct comparer_ligne {
  std::uint64_t idElement = 0;
  comparer_symbologie symbologie;
  std::uint32_t etatComparaison = 0;  // as verelement::etatComparaison
};

class comparer_table {
 public:
  // A row's state at the start, given the full row as element_construireTable makes it (its
  // symbology read, the rest left at its defaults).
  using EtatInitial = std::function<std::uint32_t(const verelement&)>;

  comparer_table() = default;
  // The rows of the model's element table, in its order (none without a model), each at the
  // state `etatInitial` gives (0 without it).
  explicit comparer_table(host::ModelRef modele, const EtatInitial& etatInitial = {});
  comparer_table(const comparer_table&) = delete;
  comparer_table& operator=(const comparer_table&) = delete;

  std::vector<comparer_ligne> lignes;

 private:
  const std::wstring* nom(const std::wstring& s);
  std::unordered_set<std::wstring> noms_;  // each name met, once
};
