/*
 * Checks that a three-file plan's sheet sits on its title block's useful area. The sheet's scale
 * must equal the plan's version, and both outlines must have the same number of corners. Every
 * sheet corner, converted from the active model's master units to UORs, must lie within 10 UORs in
 * XY of some zone corner. Any failed step, or an exception caught below, gives 0x8000.
 */
#include "engine/ctrl_positionPlan.h"

#include <cmath>
#include <vector>

#include "engine/case_grille.h"
#include "engine/plan_construire.h"
#include "titleblock/cart_zone_utile.h"
#include "toolbox/stb_memoire.h"

namespace {

constexpr std::int32_t incoherent = 0x8000;

// How close, in UORs, a corner of the sheet must lie to a corner of the useful area.
constexpr double toleranceCoin = 10.0;

}  // namespace

std::int32_t ctrl_positionPlan(const verplanfichiers& fichiers) {
  if (fichiers.type != 2) return 0;
  try {
    std::vector<host::Point3d> feuille;
    std::uint32_t echelle = 0;
    if (case_calculerRectangle(&feuille, &echelle, nullptr, fichiers.nom) != 0) return incoherent;
    verplaninfo plan;
    plan_copierIdentite(plan, fichiers, 0);
    if (echelle != plan.version) return incoherent;
    std::vector<host::Point3d> zone;
    if (cart_zoneUtile(zone, plan, false) != 0) return incoherent;
    if (feuille.size() != zone.size()) return incoherent;
    const host::ModelRef actif = host::activeModel();
    for (const host::Point3d& coin : feuille) {
      const double x = host::masterToUor(actif, coin.x);
      const double y = host::masterToUor(actif, coin.y);
      bool trouve = false;
      // Corners are matched independently: two sheet corners may both match the same zone corner.
      for (const host::Point3d& z : zone) trouve = trouve || std::hypot(z.x - x, z.y - y) < toleranceCoin;
      if (!trouve) return incoherent;
    }
    return 0;
  } catch (...) {
    stbMemoire_relancer();
    return incoherent;
  }
}
