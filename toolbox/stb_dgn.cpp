/*
 * Wraps the host's design-file calls: recognising the active file, opening and closing work files,
 * scanning, model range and names. Opening the active file hands back the active model, and
 * closing the active model does nothing, so a matched open and close never closes it. Most calls
 * catch every exception, call stbMemoire_relancer and return failure or an empty result; closing
 * returns failure without that call.
 */
#include "toolbox/stb_dgn.h"

#include "host/paths.h"
#include "toolbox/stb_fichier.h"
#include "toolbox/stb_memoire.h"
#include "toolbox/stb_reference.h"
#include "toolbox/stb_str.h"

namespace {

constexpr int kEchec = 0x8000;
// The host gives reference names in buffers of this many characters.
constexpr std::size_t kLongueurNomReference = 1024;

std::wstring tronquer(const std::wstring& texte, std::size_t longueur) {
  // Shorter texts are kept whole.
  return texte.size() > longueur ? texte.substr(0, longueur) : texte;
}

}  // namespace

bool stbDgn_estFichierActif(const std::wstring& chemin) {
  const std::wstring actif = host::activeFileName();
  if (actif.empty() || chemin.empty()) return false;
  // A cheap comparison of the names first; the disk check runs only when it fails.
  if (stbStr_comparer(actif, chemin, false) == 0) return true;
  // The host keeps the active file's name as it was given: the same file named another way
  // (relative path, "." or "..", a link, other case) is recognised on disk.
  return stbFichier_memeFichier(actif, chemin);
}

int stbDgn_ouvrirFichier(host::ModelRef* modele, std::uint32_t* format, bool* est3d, const std::wstring& chemin,
                         const std::wstring& /*inutilise*/, bool lectureSeuleAcceptee) {
  try {
    std::uint32_t numeroFormat = 0;
    const int valide = host::validateDesignFile(chemin, &numeroFormat);
    stbMemoire_verifierStatut(valide);
    // Only format numbers 1 to 4 are accepted.
    if (valide != host::kSuccess || numeroFormat < 1 || numeroFormat > 4) return kEchec;
    // The active file is not reopened; this path returns its model without checking whether it is
    // read-only.
    if (stbDgn_estFichierActif(chemin) && host::isValid(host::activeModel())) {
      const host::ModelRef actif = host::activeModel();
      if (est3d) *est3d = host::is3d(actif);
      if (format) *format = numeroFormat;
      if (modele) *modele = actif;
      return 0;
    }
    host::ModelRef ouvert;
    const int ouverture = host::openWorkFile(&ouvert, format, est3d, chemin, L"", lectureSeuleAcceptee);
    stbMemoire_verifierStatut(ouverture);
    if (ouverture != host::kSuccess) return kEchec;
    // A read-only file refused here is closed unless active, so no refused work file stays open.
    if (!lectureSeuleAcceptee && host::isReadOnly(ouvert)) {
      if (!host::isActive(ouvert)) host::closeWorkFile(ouvert);
      return kEchec;
    }
    if (modele) *modele = ouvert;
    return 0;
  } catch (...) {
    stbMemoire_relancer();
    return kEchec;
  }
}

int stbDgn_fermerFichier(host::ModelRef modele) {
  try {
    if (!modele) return kEchec;
    // The active model is never closed, and that is reported as success.
    if (host::isActive(modele)) return 0;
    return host::closeWorkFile(modele) == host::kSuccess ? 0 : kEchec;
  } catch (...) {
    return kEchec;
  }
}

// A null model or an id at or above the host's invalid id counts as invalid.
bool stbDgn_modeleValide(host::ModelRef modele) { return modele && host::modelId(modele) < host::kInvalidModelId; }

void stbDgn_scanner(std::vector<host::ElementId>& elements, host::ScanCriteria& criteres, host::ModelRef modele) {
  elements.clear();
  // An invalid model gives an empty list rather than a scan.
  if (!stbDgn_modeleValide(modele)) return;
  try {
    elements = host::scan(modele, criteres);
  } catch (...) {
    stbMemoire_relancer();
    elements.clear();
  }
}

void stbDgn_elementsDuGroupe(std::vector<host::ElementId>& elements, std::uint32_t groupe, host::ModelRef modele) {
  host::ScanCriteria criteres;
  criteres.drawnOnly = true;
  criteres.graphicGroup = groupe;
  stbDgn_scanner(elements, criteres, modele);
}

int stbDgn_etendueModele(host::Range3d& etendue, host::ModelRef modele) {
  try {
    etendue = host::Range3d{};
    host::ScanCriteria criteres;
    criteres.drawnOnly = true;
    std::vector<host::ElementId> elements;
    stbDgn_scanner(elements, criteres, modele);
    // With no drawn element the range stays empty and the call fails.
    if (elements.empty()) return kEchec;
    // The range is the union of every drawn element's range.
    for (host::ElementId id : elements) etendue.extend(host::elementRangeOf(modele, id));
    return 0;
  } catch (...) {
    stbMemoire_relancer();
    etendue = host::Range3d{};
    return kEchec;
  }
}

int stbDgn_trouverReference(host::ModelRef& reference, const std::wstring& nomFichier, const std::wstring& nomModele,
                            const std::wstring& prefixeNomLogique, host::ModelRef parent) {
  return stbDgn_chercherAttachement(&reference, nomFichier, nomModele, prefixeNomLogique, parent);
}

const std::wstring& stbDgn_nomFichier(std::wstring& nom, host::ModelRef modele) {
  try {
    nom.clear();
    if (host::isReference(modele)) {
      const host::ReferenceAttachment* a = host::attachment(modele);
      // A skipped attachment gives an empty name.
      if (a && !a->skip) nom = tronquer(a->fileName, kLongueurNomReference);
    } else {
      nom = host::fileName(modele);
    }
    return nom;
  } catch (...) {
    stbMemoire_relancer();
    nom.clear();
    return nom;
  }
}

const std::wstring& stbDgn_nomModele(std::wstring& nom, host::ModelRef modele) {
  try {
    nom.clear();
    if (host::isReference(modele)) {
      const host::ReferenceAttachment* a = host::attachment(modele);
      // The attachment's own model name is preferred; an empty one falls back to the host's model
      // name.
      if (a && !a->skip) nom = a->modelName.empty() ? host::modelName(modele) : tronquer(a->modelName, kLongueurNomReference);
    } else {
      nom = host::modelName(modele);
    }
    return nom;
  } catch (...) {
    stbMemoire_relancer();
    nom.clear();
    return nom;
  }
}

const host::Range3d& stbGeom_plageAutourPoint(host::Range3d& plage, const host::Point3d& point, double tolerance) {
  // The point is flattened to z = 0 while the z tolerance is kept, so (10, 20, 5) with tolerance 1
  // gives (9, 19, -1) to (11, 21, 1).
  const host::Point3d p{point.x, point.y, 0.0};
  const host::Point3d d{tolerance, tolerance, tolerance};
  plage = host::Range3d::from(p - d, p + d);
  return plage;
}
