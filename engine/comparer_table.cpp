/*
 * Builds the comparison's compact rows from a model's element table: each element is read into one
 * reused record, then kept as its id, the symbology items a match compares, and a starting state.
 * The name fields first point into that reused record. They are then pointed at copies held in the
 * table's own set, so every row's names outlive the record.
 */
#include "engine/comparer_table.h"

#include "standard/element_symbologie.h"
#include "standard/element_table.h"

comparer_symbologie comparer_symbologieDe(const versymbologie& s) {
  comparer_symbologie c;
  c.nomStyle = &s.nomStyle;
  c.nomCellule = &s.nomCellule;
  c.police = &s.police;
  c.idNiveau = s.idNiveau;
  c.couleur = s.couleur;
  c.epaisseur = s.epaisseur;
  c.style = s.style;
  c.justification = s.justification;
  c.angle = s.angle;
  c.echelleCelluleX = s.echelleCellule.x;
  c.echelleCelluleY = s.echelleCellule.y;
  c.hauteurTexte = s.hauteurTexte;
  c.largeurTexte = s.largeurTexte;
  return c;
}

comparer_table::comparer_table(host::ModelRef modele, const EtatInitial& etatInitial) {
  if (!modele) return;
  const std::vector<host::ElementId> ids = element_idsTable(modele);
  lignes.reserve(ids.size());
  // One record read into again and again: its names keep their room from element to element.
  verelement lue;
  stbNomsSymbologie noms(modele);
  for (const host::ElementId id : ids) {
    const host::Element* e = host::readElement(modele, id);
    // An id the host does not read back is skipped, so the table can hold fewer rows than ids.
    if (!e) continue;
    lue.idElement = id;
    element_lireSymbologie(lue.symbologie, *e, noms);
    comparer_ligne ligne;
    ligne.idElement = id;
    ligne.symbologie = comparer_symbologieDe(lue.symbologie);
    // Needed because `lue` is overwritten by the next element; interned, equal names share one
    // string.
    ligne.symbologie.nomStyle = nom(lue.symbologie.nomStyle);
    ligne.symbologie.nomCellule = nom(lue.symbologie.nomCellule);
    ligne.symbologie.police = nom(lue.symbologie.police);
    // Without a callback the row keeps the default state 0.
    if (etatInitial) ligne.etatComparaison = etatInitial(lue);
    lignes.push_back(ligne);
  }
}

// On a duplicate, insert returns the element already there, so a name met twice gives the same
// pointer; set nodes do not move when the set rehashes.
const std::wstring* comparer_table::nom(const std::wstring& s) { return &*noms_.insert(s).first; }
