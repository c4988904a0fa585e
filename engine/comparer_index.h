#pragma once
// The previous version's elements as the comparison's candidates, indexed once per file: grouped
// by level, type and range (coincident elements share a group, in file order), the groups found
// through grids of their ranges kept for each level and type, the finest sized by the density of
// that level and type's ranges, each coarser one for the ranges too large for the one below. A
// query gives the same element as a scan of the previous model on that level and type within the
// range, tested in file order, and an element once matched leaves its group, so that coincident
// elements cost near linear time. An unchanged element's candidate, the group of its own range,
// is tried first: only the groups whose first row comes before it in the file are searched then,
// and a group whose rows are all taken leaves the grid cells it is met in. The index is laid out
// flat (arrays, and a grid hashed in place, each cell's groups with their boxes) so that a query
// reads few cache lines. Internal to the library.
#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/comparer_table.h"
#include "host/geom_types.h"
#include "host/model_ref.h"

class comparer_index {
 public:
  // The candidates: the rows of `table` (the previous version's element table) at state 0 whose
  // element `modele` holds with a range. The table is read here only.
  comparer_index(const std::vector<comparer_ligne>& table, host::ModelRef modele);

  // A candidate's test, referred to without a copy (the callable outlives the query).
  class Test {
   public:
    template <typename F>
      requires(!std::is_same_v<std::remove_cvref_t<F>, Test>)
    Test(F&& f)  // implicit: made from a lambda at the call
        : objet_(const_cast<void*>(static_cast<const void*>(&f))),
          appel_([](void* o, std::int32_t rang) { return (*static_cast<std::remove_reference_t<F>*>(o))(rang); }) {}
    bool operator()(std::int32_t rang) const { return appel_(objet_, rang); }

   private:
    void* objet_;
    bool (*appel_)(void*, std::int32_t);
  };

  // The row of the first element in file order, among the candidates left of level `niveau` and
  // type `type` whose range meets `plage` (bounds included; x, y and z in a 3D file, x and y in a
  // 2D one, as a scan of the file meets it), for which `accepte` holds; -1 when none. The row
  // given leaves the candidates. `propre`, the range of the element sought (within `plage`), is
  // where an unchanged element's candidate lies: it is tried first, and only what comes before
  // it in the file is searched then.
  std::int32_t premier(host::LevelId niveau, int type, host::Range3d plage, host::Range3d propre, Test accepte);

 private:
  struct Groupe {
    host::Range3d plage;
    std::uint32_t debut = 0;     // its rows in `lignes_`: [debut, fin), those before debut taken
    std::uint32_t fin = 0;
    std::uint32_t position = 0;  // the file position of its row at debut
  };
  struct Ligne {
    std::uint32_t rang = 0;      // table row; kPris once given
    std::uint32_t position = 0;  // file position
  };
  struct Cle {
    std::uint64_t genre = 0;  // level and type
    std::int64_t x = 0, y = 0;
    std::int32_t niveau = 0;  // the grid: 0 the finest
    friend bool operator==(const Cle&, const Cle&) = default;
  };
  struct Grilles {  // a level and type's groups
    std::uint64_t genre = 0;
    double cote = 0.0;                  // the finest grid's cell side, UORs; each next one 16 times
    int niveaux = 0;                    // grids in use
    std::vector<std::uint32_t> grands;  // groups on no grid (too large, or not finite)
    std::vector<std::uint32_t> tous;    // every group
  };
  struct Entree {  // a group in a grid cell's list, with its box in XY rounded outwards
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::uint32_t groupe = 0;
  };
  struct Case {  // a grid cell of a level and type: its groups in `listes_`, [debut, fin), by number
    Cle cle;
    std::uint32_t debut = 0, fin = 0;  // fin 0: an empty slot of the table
  };

  static std::uint64_t hachage(const Cle& cle);
  void construireGrille(const std::vector<std::pair<Cle, Entree>>& entrees);
  Case* trouver(const Cle& cle);
  std::uint32_t groupeDePlage(std::uint64_t genre, const host::Range3d& plage) const;  // UINT32_MAX: none

  bool plan_ = false;  // a 2D file: ranges meet in XY
  std::vector<Groupe> groupes_;
  std::vector<std::uint64_t> genresGroupes_;       // each group's level and type
  std::vector<std::uint32_t> premieresPositions_;  // each group's first row's file position, ascending
  std::vector<std::uint32_t> parPlage_;            // groups by level, type and range: open addressing
  std::vector<Ligne> lignes_;
  std::vector<Case> cases_;                 // open addressing, a power of two long
  std::vector<Entree> listes_;              // groups of each grid cell
  std::vector<Grilles> grilles_;              // each level and type met
  std::vector<std::uint32_t> placesGrilles_;  // grilles_ by level and type: open addressing
  std::vector<std::pair<std::uint32_t, std::uint32_t>> ordre_;  // query scratch: groups by first position
};
