/*
 * Strips the linkages from the element held in a handle while keeping its line style, fill,
 * pattern and cell name. These are read from the untouched element, then written onto a copy
 * without linkages, and that copy replaces the handle's element. An element without linkages is
 * refused with 0x8000 and left as it is.
 */
#include "toolbox/stb_elem_attributs.h"

#include <optional>

#include "toolbox/stb_elem.h"
#include "toolbox/stb_memoire.h"

using host::Element;
using host::ElementType;

namespace {
constexpr int kEchec = 0x8000;

bool aStyleLigne(int type) {
  return type == ElementType::Line || type == ElementType::LineString || type == ElementType::Shape ||
         type == ElementType::ComplexChain || type == ElementType::ComplexShape || type == ElementType::Ellipse ||
         type == ElementType::Arc;
}

bool estZone(int type) {
  return type == ElementType::Shape || type == ElementType::ComplexShape || type == ElementType::Ellipse;
}
}  // namespace

int stbElem_retirerAttributs(host::ElementHandle& element, host::ModelRef modele) {
  try {
    const Element* e = element.element();
    if (!e || e->linkages.empty()) return kEchec;
    // What the stripped copy must keep, read first.
    std::wstring nomStyle;
    host::LineStyleParams parametres;
    // The line style is kept only for linear and area types, and only when stbElem_styleLigne
    // gives it, which needs a counting element.
    const bool avecStyle = aStyleLigne(e->type) && stbElem_styleLigne(nomStyle, &parametres, element, modele) == 0;
    const std::optional<std::uint32_t> remplissage = estZone(e->type) ? e->fillColour : std::nullopt;
    const std::optional<host::Pattern> motif = estZone(e->type) ? e->pattern : std::nullopt;
    std::wstring nomCellule;
    stbElem_lireCellule(nullptr, nullptr, nullptr, &nomCellule, element);

    Element copie = *e;
    copie.linkages.clear();
    // Put back in this order: line style, solid fill, pattern, cell name.
    if (avecStyle && !nomStyle.empty()) {
      // The style is found again by its name in the model. A name the model does not know leaves
      // the copy with the element's own style number and parameters.
      const std::int32_t numero = host::lineStyleNumber(modele ? modele : element.model(), nomStyle);
      if (numero != host::kUnknownLineStyle) {
        copie.lineStyle = numero;
        copie.lineStyleParams = parametres;
      }
    }
    if (remplissage) copie.fillColour = remplissage;
    if (motif) copie.pattern = motif;
    if (!nomCellule.empty() && copie.cell) copie.cell->name = nomCellule;
    element.setElement(std::move(copie));
    return 0;
  } catch (...) {
    stbMemoire_relancer();
    return kEchec;
  }
}
