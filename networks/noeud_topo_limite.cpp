#include "networks/noeud_topo_limite.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include "engine/plan_construire.h"
#include "networks/postes.h"
#include "networks/raccords.h"
#include "networks/vertolerances.h"
#include "standard/element_table.h"
#include "titleblock/cart_zone_utile.h"
#include "toolbox/stb_dgn.h"
#include "toolbox/stb_elem.h"
#include "toolbox/stb_geom.h"

using host::Point3d;

namespace {

constexpr std::uint32_t kCodeNoeudSurLimite = 2044;
constexpr std::uint32_t kMasqueElectricite = 62;

bool estNoeud(const std::wstring& nom) {
  return std::find(noeud_cellules.begin(), noeud_cellules.end(), nom) != noeud_cellules.end();
}

// A raccord without usable line keeps both ends at the origin: that is no stretch of limit.
bool aUneLigne(const verraccord& r) { return !(r.debutLigne == Point3d{} && r.finLigne == Point3d{}); }

bool surRaccord(const verraccord& r, const Point3d& origine) {
  Point3d proche;
  stbGeom_projeterSurPolyligne(proche, {r.debutLigne, r.finLigne}, origine);
  return proche.distanceXY(origine) < noeud_distanceRaccord;
}

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using PointXY = bg::model::point<double, 2, bg::cs::cartesian>;
using BoiteXY = bg::model::box<PointXY>;

// The raccord lines of a one-file plan, each under its range grown by the distance to a raccord
// and the projection's slack: a node's origin is tested against the lines whose grown range holds
// it, the others being too far.
class LignesRaccords {
 public:
  explicit LignesRaccords(const std::vector<verraccord>& raccords) : raccords_(raccords), arbre_(boites(raccords)) {}

  // Distances are measured in XY: any z.
  bool surLimite(const Point3d& origine) const {
    for (auto it = arbre_.qbegin(bgi::intersects(PointXY(origine.x, origine.y))); it != arbre_.qend(); ++it)
      if (surRaccord(raccords_[it->second], origine)) return true;
    return false;
  }

 private:
  using Valeur = std::pair<BoiteXY, std::size_t>;  // grown range, index in the list

  static std::vector<Valeur> boites(const std::vector<verraccord>& raccords) {
    // A projection counts up to half the slack past an end, and a node within the distance of it
    // is on the limit: on a slanted line that reaches past the line's range grown by the distance
    // alone.
    constexpr double marge = noeud_distanceRaccord + noeud_distanceRaccord;
    std::vector<Valeur> v;
    for (std::size_t i = 0; i < raccords.size(); ++i) {
      if (!aUneLigne(raccords[i])) continue;
      const host::Range3d r = host::Range3d::from(raccords[i].debutLigne, raccords[i].finLigne);
      v.emplace_back(BoiteXY({r.low.x - marge, r.low.y - marge}, {r.high.x + marge, r.high.y + marge}), i);
    }
    return v;
  }

  const std::vector<verraccord>& raccords_;
  bgi::rtree<Valeur, bgi::rstar<16>> arbre_;
};

}  // namespace

void ctrl_noeudTopoSurLimite(std::vector<vererreur>& erreurs, const verplanfichiers& fichiers) {
  verplaninfo plan;
  plan_copierIdentite(plan, fichiers, kMasqueElectricite);
  vertolerances tolerances;
  tol_initialiser(tolerances);
  if (plan.type != 1 && plan.type != 2) return;
  const verfichier& fichier = fichiers.fichiers[plan.type == 1 ? 0 : 1];

  std::vector<verraccord> raccords;
  std::vector<Point3d> contour;
  if (plan.type == 1) rac_collecterRaccords(raccords, plan.modeleTheme, tolerances);
  else cart_zoneUtile(contour, plan, true);
  if (!fichier.existe || !stbDgn_modeleValide(plan.modeleTheme)) return;
  // No outline (the frame could not be read): its nearest point would be the world origin.
  if (plan.type == 2 && contour.size() < 2) return;
  if (plan.type == 1 && std::none_of(raccords.begin(), raccords.end(), aUneLigne)) return;

  const std::vector<host::ElementId> noeudsPostes = poste_noeudsDesPostes(plan);
  const std::unordered_set<host::ElementId> exclus(noeudsPostes.begin(), noeudsPostes.end());

  // Every cell, chosen by its origin below: a cell's range is its drawing's, which may lie away
  // from the origin that is measured.
  std::vector<host::ElementId> cellules;
  host::ScanCriteria criteres;
  criteres.types = {host::ElementType::Cell};
  stbDgn_scanner(cellules, criteres, plan.modeleTheme);
  const LignesRaccords lignes(raccords);

  for (const host::ElementId id : cellules) {
    const host::ElementHandle cellule(id, plan.modeleTheme);
    if (!cellule.isValid() || exclus.contains(id)) continue;
    Point3d origine;
    if (stbElem_lireCellule(&origine, nullptr, nullptr, nullptr, cellule) != 0) continue;
    bool surLimite = false;
    if (plan.type == 2) {
      Point3d proche;
      stbGeom_projeterSurPolyligne(proche, contour, origine);
      surLimite = proche.distanceXY(origine) < noeud_distanceContour;
    } else {
      surLimite = lignes.surLimite(origine);
    }
    // The name last: few cells lie on the limit.
    std::wstring nom;
    if (surLimite && stbElem_lireCellule(nullptr, nullptr, nullptr, &nom, cellule) == 0 && estNoeud(nom))
      element_signalerParId(erreurs, fichier, id, kCodeNoeudSurLimite);
  }
}
