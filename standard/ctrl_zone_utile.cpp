/*
 * Reports the elements of a plan's files that lie outside the plan's useful zone, and those whose
 * class, components, stroke, component symbology, closed-shape size or line-style width the
 * standard rejects. ctrl_zoneUtile reads the zone through the electricity identity and widens it
 * by 10 UORs on three-file plans. It cuts each existing file against that zone, then runs
 * ctrl_elementsFichier on every existing file. ctrl_elementsFichier reads each recorded element
 * once and runs six passes over that list. Each pass appends its own code, so one element can
 * gather several findings, in pass order.
 */
#include "standard/ctrl_zone_utile.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/erreur.h"
#include "engine/plan_construire.h"
#include "host/curve_element.h"
#include "host/element.h"
#include "standard/element_table.h"
#include "standard/emprise_decouper.h"
#include "titleblock/cart_zone_utile.h"
#include "toolbox/stb_dgn.h"
#include "toolbox/stb_elem.h"
#include "toolbox/stb_elem_composant.h"
#include "toolbox/stb_geom.h"
#include "toolbox/stb_symbologie.h"
#include "toolbox/stb_memoire.h"

using host::Element;
using host::ElementHandle;
using host::ElementType;

namespace {

constexpr std::uint32_t codeHorsZone = 1203;
constexpr std::uint32_t codeClasse = 2021;
constexpr std::uint32_t codeDiscontinuite = 2022;
constexpr std::uint32_t codeSymbologieComplexe = 2023;
constexpr std::uint32_t codeTypeComplexe = 2024;
constexpr std::uint32_t codeFormeFermee = 1267;
constexpr std::uint32_t codeLargeurStyle = 2036;

constexpr double kMargeTroisFichiers = 10.0;  // UORs
// A closed shape is reported only when both its area and its length fall below this.
constexpr double kFormeMinimale = 10.0;       // area and length, UORs
constexpr std::uint32_t kLargeurDebut = 8;    // line-style modifier bits
constexpr std::uint32_t kLargeurFin = 16;

// One cut of the plan: each id that the file's table holds is one 1203.
void signalerDehors(std::vector<vererreur>& erreurs, const verfichier& fichier, const verplaninfo& vue,
                    std::uint32_t mode, const std::vector<host::Point3d>& zone) {
  std::vector<std::uint64_t> dehors;
  // When the cut fails, nothing is reported for this file.
  if (emprise_decouperPlan(dehors, vue, mode, zone) != 0) return;
  for (const std::uint64_t id : dehors) element_signalerParId(erreurs, fichier, id, codeHorsZone);
}

bool estComplexe(int type) { return type == ElementType::ComplexChain || type == ElementType::ComplexShape; }

bool composantAccepte(int type) {
  return type == ElementType::Line || type == ElementType::LineString || type == ElementType::Shape ||
         type == ElementType::Ellipse || type == ElementType::Arc;
}

// Class: 0 primary, 1 pattern component, 3 dimension and 5 linear patterned are accepted.
bool classeAcceptee(std::int32_t classe) { return classe == 0 || classe == 1 || classe == 3 || classe == 5; }

// The symbology reporter's class for a significant element, the raw property otherwise.
std::int32_t classeDe(const verelement& r, const Element& e) {
  // The element's own class is taken when the record's class is -1 or when stbElem_compteElement
  // does not count the element.
  return r.symbologie.classe != -1 && stbElem_compteElement(e) ? r.symbologie.classe : e.elementClass;
}

// A line string or shape whose stroke holds a disconnect point.
bool discontinu(const Element& e) {
  // Only line strings and shapes are tested here; complex elements test each component through
  // this function.
  if (e.type != ElementType::LineString && e.type != ElementType::Shape) return false;
  // The host splits a point list at its disconnect points, and only a curve so split strokes
  // with one: a list without any is whole, with no curve to build.
  if (std::none_of(e.points.begin(), e.points.end(), [](const host::Point3d& p) { return host::isDisconnect(p); }))
    return false;
  const auto courbe = host::curveOfElement(e);
  if (!courbe) return false;
  std::vector<host::Point3d> points;
  // A curve that cannot be stroked is not reported.
  if (stbGeom_discretiserCourbe(points, &*courbe, fc_1, true) != 0) return false;
  return std::any_of(points.begin(), points.end(), [](const host::Point3d& p) { return host::isDisconnect(p); });
}

struct SymbologieComposant {
  std::uint32_t niveau = 0, couleur = 0, epaisseur = 0, style = 0;
  std::wstring nomStyle;
};

SymbologieComposant symbologieDe(const ElementHandle& h, host::ModelRef modele) {
  SymbologieComposant s;
  s.niveau = stbElem_niveau(h);
  stbElem_symbologie(&s.couleur, &s.epaisseur, &s.style, h);
  stbElem_styleLigne(s.nomStyle, nullptr, h, modele);
  return s;
}

// A named style on either side decides by name alone, and only two unnamed styles compare style
// numbers. Example: a header and a component both named X but with numbers 0 and 3 are equal.
bool symbologiesDifferent(const SymbologieComposant& a, const SymbologieComposant& b) {
  if (a.niveau != b.niveau || a.couleur != b.couleur || a.epaisseur != b.epaisseur) return true;
  if (!a.nomStyle.empty() || !b.nomStyle.empty()) return a.nomStyle != b.nomStyle;
  return a.style != b.style;
}

}  // namespace

void ctrl_elementsFichier(std::vector<vererreur>& erreurs, verfichier& fichier) {
  const host::ModelRef modele = fichier.modele;
  // Without a valid model, nothing is checked.
  if (!stbDgn_modeleValide(modele)) return;
  // The records whose element the model still holds, each looked up once for every pass (the
  // model does not change while they run).
  std::vector<std::pair<const verelement*, const Element*>> lus;
  lus.reserve(fichier.elements.size());
  for (const verelement& r : fichier.elements)
    if (const Element* e = host::readElement(modele, r.idElement)) lus.emplace_back(&r, e);
  // Runs one check over every read element, handing any std::exception a check throws to
  // stbMemoire_relancer.
  const auto passe = [&](const auto& controle) {
    for (const auto& [r, e] : lus) {
      try {
        controle(*r, ElementHandle(r->idElement, modele), *e);
      } catch (const std::exception&) {
        stbMemoire_relancer();
      }
    }
  };
  // Pass 1: any class other than 0, 1, 3 or 5 gives 2021.
  passe([&](const verelement& r, const ElementHandle&, const Element& e) {
    if (!classeAcceptee(classeDe(r, e))) element_signaler(erreurs, fichier, r, codeClasse);
  });
  passe([&](const verelement& r, const ElementHandle&, const Element& e) {
    if (!estComplexe(e.type)) return;
    // One finding per complex element, carrying the type of its first rejected component.
    const auto it = std::find_if(e.children.begin(), e.children.end(),
                                 [](const Element& c) { return !composantAccepte(c.type); });
    if (it != e.children.end()) element_signaler(erreurs, fichier, r, codeTypeComplexe, std::to_wstring(it->type));
  });
  // Pass 3: a disconnect in the stroke of a line string, a shape or any component of a complex
  // element gives one 2022.
  passe([&](const verelement& r, const ElementHandle&, const Element& e) {
    bool trouve = false;
    if (e.type == ElementType::LineString || e.type == ElementType::Shape) {
      trouve = discontinu(e);
    } else if (estComplexe(e.type)) {
      trouve = std::any_of(e.children.begin(), e.children.end(), discontinu);
    }
    if (trouve) element_signaler(erreurs, fichier, r, codeDiscontinuite);
  });
  // Pass 4: the first component whose symbology differs from the header's gives one 2023 and ends
  // this element's check.
  passe([&](const verelement& r, const ElementHandle& h, const Element& e) {
    if (!estComplexe(e.type)) return;
    const SymbologieComposant entete = symbologieDe(h, modele);
    for (const Element& c : e.children) {
      if (symbologiesDifferent(entete, symbologieDe(ElementHandle(c, modele), modele))) {
        element_signaler(erreurs, fichier, r, codeSymbologieComplexe);
        return;
      }
    }
  });
  // Pass 5: shapes, complex shapes and ellipses. Example: area 4 and length 8 give 1267, while
  // area 4 and length 12 give none.
  passe([&](const verelement& r, const ElementHandle&, const Element& e) {
    if (e.type != ElementType::Shape && e.type != ElementType::ComplexShape && e.type != ElementType::Ellipse) return;
    const auto courbe = host::curveOfElement(e);
    if (!courbe) return;
    // The signed area depends on the outline's direction, so its magnitude is tested.
    const double aire = std::abs(courbe->signedAreaXY());
    const double longueur = std::abs(courbe->length());
    if (aire < kFormeMinimale && longueur < kFormeMinimale) element_signaler(erreurs, fichier, r, codeFormeFermee);
  });
  passe([&](const verelement& r, const ElementHandle& h, const Element& e) {
    if (!stbElem_compteElement(e)) return;
    // Only a style widened at its start or end is reported: the style's name is looked up for
    // those alone.
    if ((stbElem_porteurSymbologie(e).lineStyleParams.modifiers & (kLargeurDebut | kLargeurFin)) == 0) return;
    std::wstring nom;
    host::LineStyleParams parametres;
    // A style that cannot be read or has no name is not reported; the width bits are tested again
    // on the parameters returned with the name.
    if (stbElem_styleLigne(nom, &parametres, h, modele) != 0 || nom.empty()) return;
    if ((parametres.modifiers & (kLargeurDebut | kLargeurFin)) != 0) element_signaler(erreurs, fichier, r, codeLargeurStyle);
  });
}

void ctrl_zoneUtile(std::vector<vererreur>& erreurs, verplanfichiers& plan) {
  // Two identities of the plan, with themes 62 and 6144: the zone and the first two files use the
  // first, the third file the second.
  verplaninfo electricite, autres;
  plan_copierIdentite(electricite, plan, 62);
  plan_copierIdentite(autres, plan, 6144);
  std::vector<host::Point3d> zone;
  // No finding at all, not even from the element passes, when the zone cannot be read or has fewer
  // than five points.
  if (cart_zoneUtile(zone, electricite, true) != 0 || zone.size() < 5) return;
  // On a three-file plan the first four points are pushed 10 UORs outwards, following the signs
  // applied to each corner, and the closing point is added again. Example: a first corner (0, 100)
  // becomes (-10, 110).
  if (plan.type == 2) {
    const double m = kMargeTroisFichiers;
    zone = {{zone[0].x - m, zone[0].y + m, 0.0}, {zone[1].x + m, zone[1].y + m, 0.0},
            {zone[2].x + m, zone[2].y - m, 0.0}, {zone[3].x - m, zone[3].y - m, 0.0}};
    zone.push_back(zone.front());
  }
  // The first file is cut in mode 1; on three-file plans the other two files, when present, are
  // cut in mode 2.
  signalerDehors(erreurs, plan.fichiers[0], electricite, 1, zone);
  if (plan.type == 2) {
    if (plan.fichiers[1].existe) signalerDehors(erreurs, plan.fichiers[1], electricite, 2, zone);
    if (plan.fichiers[2].existe) signalerDehors(erreurs, plan.fichiers[2], autres, 2, zone);
  }
  for (verfichier& f : plan.fichiers)
    if (f.existe) ctrl_elementsFichier(erreurs, f);
}
