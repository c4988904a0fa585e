#include "networks/extremites_anterieures.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include "engine/plan_fichier.h"
#include "host/curve_element.h"
#include "host/element_handle.h"
#include "networks/extremites_niveaux_table.h"
#include "networks/reseau_compteurs.h"
#include "standard/niv_classement.h"
#include "standard/niv_reseaux.h"
#include "toolbox/stb_dgn.h"
#include "toolbox/stb_niveau.h"

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

constexpr std::int32_t kEchec = 0x8000;
constexpr double kPortee = 1.0;  // UORs: an end of the previous version at the same place
// The index is asked a wider square than the range the ends are tested in, so that no end the
// exact tests keep is lost to rounding.
constexpr double kMarge = 2.0 * kPortee;

const std::vector<int> kTypesCables = {host::ElementType::Line, host::ElementType::LineString,
                                       host::ElementType::ComplexChain, host::ElementType::Arc};

// The level masks of the cable levels of one model, kept for the last model asked about: the
// masks are built once per previous version, not once per network. Keyed by the model's handle
// and design file, which a closed and reopened file never shares.
struct MasquesCables {
  std::uint64_t modele = 0;
  const host::DesignFile* fichier = nullptr;
  std::uint32_t typePlan = 0;
  std::array<std::optional<host::LevelMask>, cable_niveauxExtremites.size()> masques;
};

const host::LevelMask* masqueCables(host::ModelRef modele, std::uint32_t typePlan, std::uint32_t reseau) {
  static MasquesCables cache;
  const host::DesignFile* fichier = host::designFile(modele);
  if (cache.modele != modele.handle || cache.fichier != fichier || cache.typePlan != typePlan)
    cache = MasquesCables{modele.handle, fichier, typePlan, {}};
  for (std::size_t i = 0; i < cable_niveauxExtremites.size(); ++i) {
    const cable_niveauxExtremite& ligne = cable_niveauxExtremites[i];
    if (ligne.typePlan != typePlan || ligne.reseau != reseau) continue;
    if (!cache.masques[i]) {
      std::vector<std::wstring> noms;
      for (std::wstring_view nom : ligne.niveaux)
        if (!nom.empty()) noms.emplace_back(nom);
      host::LevelMask masque;
      stbNiveau_masqueVue(masque, L"", noms, modele);
      cache.masques[i] = std::move(masque);
    }
    return &*cache.masques[i];
  }
  return nullptr;
}

// Whether two ranges meet, as the model's range scan tests them.
bool rencontre(const host::Range3d& a, const host::Range3d& b) {
  return !a.isNull() && !b.isNull() && a.low.x <= b.high.x && b.low.x <= a.high.x && a.low.y <= b.high.y &&
         b.low.y <= a.high.y && a.low.z <= b.high.z && b.low.z <= a.high.z;
}

bool finiXY(const host::Point3d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

using pointXY = bg::model::point<double, 2, bg::cs::cartesian>;
using boiteXY = bg::model::box<pointXY>;

}  // namespace

// One network's live cables of the previous version: their range, the flags the key is compared
// on and both ends, with each finite end in the tree.
struct cable_extremitesAnterieures::Reseau {
  struct Cable {
    host::Range3d plage;
    std::uint8_t branchement = 0;
    std::uint32_t protection = 0;
    host::Point3d debut, fin;
  };
  bool valide = false;
  std::vector<Cable> cables;
  bgi::rtree<std::pair<pointXY, std::size_t>, bgi::rstar<16>> arbre;
};

cable_extremitesAnterieures::cable_extremitesAnterieures(host::ModelRef modele) {
  if (!host::isValid(modele)) return;
  modele_ = modele;
  typePlan_ = plan_typeFichierModele(modele);
  plan3d_ = host::is3d(modele);
}

cable_extremitesAnterieures::~cable_extremitesAnterieures() = default;

// The cables the range scans would meet, read and classified once: the cable types on the
// network's cable levels, not abandoned, whose curve has ends.
const cable_extremitesAnterieures::Reseau& cable_extremitesAnterieures::reseau(std::uint32_t reseau) const {
  std::unique_ptr<Reseau>& r = reseaux_[reseau];
  if (r) return *r;
  r = std::make_unique<Reseau>();
  const host::LevelMask* masque = masqueCables(modele_, typePlan_, reseau);
  if (!masque || masque->none()) return *r;
  r->valide = true;
  host::ScanCriteria criteres;
  criteres.types = kTypesCables;
  criteres.levelMask = *masque;
  std::vector<host::ElementId> ids;
  res_scanner(ids, criteres, modele_);
  std::vector<std::pair<pointXY, std::size_t>> points;
  for (host::ElementId id : ids) {
    const host::ElementHandle element(id, modele_);
    verclassement c;
    if (niv_classerElement(&c, element, modele_, typePlan_, nr_ThemeEle) != 0) continue;
    if (c.etat == er_Abandonne) continue;
    const host::Element* e = element.element();
    const std::optional<host::CurveVector> courbe = e ? host::curveOfElement(*e) : std::nullopt;
    Reseau::Cable cable{host::elementRangeOf(modele_, id), c.branchement, c.protection, {}, {}};
    if (!courbe || !courbe->getStartEnd(cable.debut, cable.fin)) continue;
    for (const host::Point3d* p : {&cable.debut, &cable.fin})
      if (finiXY(*p)) points.emplace_back(pointXY(p->x, p->y), r->cables.size());
    r->cables.push_back(cable);
  }
  r->arbre = decltype(r->arbre)(points);
  return *r;
}

std::int32_t cable_extremitesAnterieures::chercher(const versegment& segment) const {
  if (!modele_) return kEchec;
  const std::uint32_t reseau = segment.classement.reseau;
  const Reseau& r = this->reseau(reseau);
  if (!r.valide) return kEchec;
  const host::Point3d& p = segment.extremite();
  if (!finiXY(p)) return kEchec;
  // The range a scan around the end would meet; a 2D file's scan ignores z.
  host::Range3d plage;
  stbGeom_plageAutourPoint(plage, p, kPortee);
  if (!plan3d_) {
    plage.low.z = std::numeric_limits<double>::lowest();
    plage.high.z = std::numeric_limits<double>::max();
  }
  const boiteXY boite(pointXY(p.x - kMarge, p.y - kMarge), pointXY(p.x + kMarge, p.y + kMarge));
  for (auto it = r.arbre.qbegin(bgi::intersects(boite)); it != r.arbre.qend(); ++it) {
    const Reseau::Cable& c = r.cables[it->second];
    if (!rencontre(plage, c.plage)) continue;
    if (reseau == nr_BT && c.branchement != segment.classement.branchement) continue;
    if (reseau == nr_HTA && c.protection != segment.classement.protection) continue;
    if (c.debut.distanceXY(p) < kPortee || c.fin.distanceXY(p) < kPortee) return 0;
  }
  return kEchec;
}

std::int32_t cable_extremiteAnterieure(const versegment& segment, host::ModelRef modelePrecedent) {
  return cable_extremitesAnterieures(modelePrecedent).chercher(segment);
}
