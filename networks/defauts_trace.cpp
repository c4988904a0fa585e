#include "networks/defauts_trace.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>

#include "engine/erreur.h"
#include "host/curve_element.h"
#include "host/element_handle.h"
#include "networks/reseau_compteurs.h"
#include "standard/niv_classement.h"
#include "standard/niv_masque.h"
#include "standard/niv_reseaux.h"
#include "toolbox/stb_geom.h"
#include "toolbox/stb_symbologie.h"

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

constexpr std::uint32_t codeAllerRetour = 2064;
constexpr std::uint32_t codeSommetsConfondus = 2066;
constexpr std::uint32_t codeSuperposes = 2067;
constexpr double kDeuxPi = 2.0 * std::numbers::pi;

const std::vector<int> kTypesCables = {host::ElementType::Line, host::ElementType::LineString,
                                       host::ElementType::ComplexChain, host::ElementType::Arc};

// A drawn BT or HTA cable that the verification examines.
bool cableExamine(const verelement& e) {
  const verclassement& c = e.classement;
  return (e.etatControle == 2 || e.etatControle == 3) && c.contenu == cn_Lignes &&
         (c.reseau == nr_BT || c.reseau == nr_HTA);
}

// The element's curve in the file's model; none when it cannot be read or has no curve.
std::optional<host::CurveVector> courbeDe(const verfichier& fichier, std::uint64_t idElement) {
  const host::Element* e = host::readElement(fichier.modele, idElement);
  if (!e) return std::nullopt;
  return host::curveOfElement(*e);
}

// The cable's trace stroked within 1.0 UOR, breaks dropped; false when it cannot be read.
bool tracer(std::vector<host::Point3d>& points, const verfichier& fichier, const verelement& e) {
  const std::optional<host::CurveVector> courbe = courbeDe(fichier, e.idElement);
  return courbe && stbGeom_discretiserCourbe(points, &*courbe, fc_1, false) == 0;
}

void signaler(std::vector<vererreur>& erreurs, const verfichier& fichier, const verelement& e, std::uint32_t code,
              const host::Point3d* position) {
  erreur_ajouter(erreurs, fichier.nomFichier, e.idElement, static_cast<std::uint32_t>(e.symbologie.type), code,
                 position, e.categorie, L"");
}

// Whether `p` lies in XY within `marge` of the range.
bool presDePlage(const host::Point3d& p, const host::Range3d& plage, double marge) {
  return p.x >= plage.low.x - marge && p.x <= plage.high.x + marge && p.y >= plage.low.y - marge &&
         p.y <= plage.high.y + marge;
}

// Whether the trace from `debut` to `fin` over `plage` and another may run along each other within
// `distance`: they do only when an end of one lies within `distance` of the other, and so within
// its range grown by as much (twice, for the rounding of the curves). A few comparisons, where
// the test of the traces measures distances to curves.
bool extremitesPres(const host::Point3d& debut, const host::Point3d& fin, const host::Range3d& plage,
                    const host::Point3d& debutAutre, const host::Point3d& finAutre, const host::Range3d& plageAutre,
                    double distance) {
  const double marge = 2.0 * distance;
  return presDePlage(debut, plageAutre, marge) || presDePlage(fin, plageAutre, marge) ||
         presDePlage(debutAutre, plage, marge) || presDePlage(finAutre, plage, marge);
}

// The live cables of the file that a cable may be drawn over: on the live electricity cables'
// levels of the plan's theme file, classified, not abandoned, with a range and a curve. Read and
// indexed by range once for the file, so that each cable asks for its neighbours alone.
class cablesVivants {
 public:
  struct cable {
    host::ElementId id = 0;
    std::uint32_t reseau = 0;
    std::uint8_t branchement = 0;
    host::Range3d plage;
    host::CurveVector courbe;
    double longueur = 0.0;
    host::Point3d debut, fin;
  };

  cablesVivants(const verfichier& fichier, const verplaninfo& plan) {
    host::ScanCriteria criteres;
    criteres.types = kTypesCables;
    criteres.levelMask = niv_masqueAffichage(nr_ThemeEle, er_Classe | er_Normal | er_Incertain, cn_Lignes, 0, plan);
    std::vector<host::ElementId> ids;
    res_scanner(ids, criteres, fichier.modele);
    std::vector<valeur> plages;
    for (host::ElementId id : ids) {
      verclassement c;
      if (niv_classerElement(&c, host::ElementHandle(id, fichier.modele), fichier.modele, plan.type, plan.masqueTheme) != 0)
        continue;
      // The one-file standard draws abandoned cables on the live cables' levels: the level mask
      // alone would let them through.
      if (c.etat == er_Abandonne) continue;
      const host::Range3d plage = host::elementRangeOf(fichier.modele, id);
      std::optional<host::CurveVector> courbe = courbeDe(fichier, id);
      host::Point3d debut, fin;
      // Without ends, a curve shares no stretch of trace with any.
      if (plage.isNull() || !courbe || !courbe->getStartEnd(debut, fin)) continue;
      plages.emplace_back(boite(plage), cables_.size());
      const double longueur = courbe->length();
      cables_.push_back({id, c.reseau, c.branchement, plage, std::move(*courbe), longueur, debut, fin});
    }
    arbre_ = arbre(plages.begin(), plages.end());  // packed: built at once
  }

  // The cables whose range meets `plage` (bounds included, in XYZ, as the host's range scans
  // compare), in file order.
  void rencontrant(std::vector<const cable*>& trouves, const host::Range3d& plage) {
    trouves.clear();
    indices_.clear();
    arbre_.query(bgi::intersects(boite(plage)), boost::make_function_output_iterator(
                                                    [this](const valeur& v) { indices_.push_back(v.second); }));
    std::sort(indices_.begin(), indices_.end());
    for (std::size_t i : indices_)
      if (seRencontrent(cables_[i].plage, plage)) trouves.push_back(&cables_[i]);
  }

 private:
  using point = bg::model::point<double, 3, bg::cs::cartesian>;
  using boiteRtree = bg::model::box<point>;
  using valeur = std::pair<boiteRtree, std::size_t>;  // range and index in cables_
  using arbre = bgi::rtree<valeur, bgi::rstar<16>>;

  static boiteRtree boite(const host::Range3d& r) {
    return {{r.low.x, r.low.y, r.low.z}, {r.high.x, r.high.y, r.high.z}};
  }
  static bool seRencontrent(const host::Range3d& a, const host::Range3d& b) {
    return a.low.x <= b.high.x && b.low.x <= a.high.x && a.low.y <= b.high.y && b.low.y <= a.high.y &&
           a.low.z <= b.high.z && b.low.z <= a.high.z;
  }

  std::vector<cable> cables_;  // file order
  arbre arbre_;
  std::vector<std::size_t> indices_;  // the query's, kept for its room
};

}  // namespace

// Error 2064 at each interior vertex of an examined cable (abandoned ones too) where the trace
// turns back: both legs at least `distance` UORs long in XY and the angle between them below
// `angle` radians. Returns 0.
std::int32_t cable_controlerAllerRetour(std::vector<vererreur>& erreurs, double angle, double distance,
                                        const verfichier& fichier) {
  std::vector<host::Point3d> points;
  for (const verelement& e : fichier.elements) {
    if (!cableExamine(e) || !tracer(points, fichier, e)) continue;
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
      const host::Point3d &a = points[i - 1], &b = points[i], &c = points[i + 1];
      if (a.distanceXY(b) < distance || b.distanceXY(c) < distance) continue;
      double ecart = std::atan2(a.y - b.y, a.x - b.x) - std::atan2(c.y - b.y, c.x - b.x);
      if (ecart < 0.0) ecart += kDeuxPi;
      if (ecart >= kDeuxPi) ecart -= kDeuxPi;
      if (ecart >= std::numbers::pi) ecart = kDeuxPi - ecart;
      if (ecart < angle) signaler(erreurs, fichier, e, codeAllerRetour, &b);
    }
  }
  return 0;
}

// Error 2066 at each interior vertex of an examined live cable that lies less than `distance`
// UORs (XY) from the last vertex kept before it; the first and last points are never reported.
// Returns 0.
std::int32_t cable_controlerSommetsConfondus(std::vector<vererreur>& erreurs, double distance,
                                             const verfichier& fichier) {
  std::vector<host::Point3d> points;
  for (const verelement& e : fichier.elements) {
    if (!cableExamine(e) || e.classement.etat == er_Abandonne || !tracer(points, fichier, e)) continue;
    if (points.size() < 3) continue;
    host::Point3d garde = points.front();
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
      if (points[i].distanceXY(garde) >= distance) garde = points[i];
      else signaler(erreurs, fichier, e, codeSommetsConfondus, &points[i]);
    }
  }
  return 0;
}

// Error 2067 on each examined live (not abandoned) BT or HTA cable of the file, in the table's
// order, without position, once for each live cable of its network and service-connection flag
// whose range meets the cable's grown by `distance`, that is not shorter than the cable by more
// than `distance` and shares a stretch of trace with it within `distance` (lengths and distances
// in UORs), taken in file order. So the shorter of two such cables is reported, or both when
// their lengths differ by no more than `distance`. The live cables are read and indexed once.
// Returns 0.
std::int32_t cable_controlerCablesSuperposes(std::vector<vererreur>& erreurs, double distance,
                                             const verfichier& fichier, const verplaninfo& plan) {
  std::optional<cablesVivants> vivants;
  std::vector<const cablesVivants::cable*> candidats;
  for (const verelement& element : fichier.elements) {
    if (!cableExamine(element) || element.classement.etat == er_Abandonne) continue;
    const std::optional<host::CurveVector> courbe = courbeDe(fichier, element.idElement);
    host::Point3d debut, fin;
    if (!courbe || !courbe->getStartEnd(debut, fin)) continue;
    const double longueur = courbe->length();
    const host::Range3d plage = host::elementRangeOf(fichier.modele, element.idElement);
    if (plage.isNull()) continue;
    host::Range3d autour = plage;
    autour.low = autour.low - host::Point3d{distance, distance, distance};
    autour.high = autour.high + host::Point3d{distance, distance, distance};
    if (!vivants) vivants.emplace(fichier, plan);
    vivants->rencontrant(candidats, autour);
    for (const cablesVivants::cable* autre : candidats) {
      if (autre->id == element.idElement || autre->reseau != element.classement.reseau ||
          autre->branchement != element.classement.branchement || longueur > distance + autre->longueur ||
          !extremitesPres(debut, fin, plage, autre->debut, autre->fin, autre->plage, distance))
        continue;
      if (stbGeom_raccordExtremites(&*courbe, &autre->courbe, distance) == 0)
        signaler(erreurs, fichier, element, codeSuperposes, nullptr);
    }
  }
  return 0;
}
