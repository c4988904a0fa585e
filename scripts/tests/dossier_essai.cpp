// dossier_essai <racine>: the delivery folders of the main command's tests, made in code.
//   <racine>/Parametres               the parameter folder
//   <racine>/propre/Livre             the clean one-file plan: every plan verified, no finding
//   <racine>/non_verifie/Livre        the clean one-file plan and a three-file plan whose frame
//                                     cell has a scale that the frame table lacks (the library
//                                     finds it malformed and does not verify it)
// Exit status 0, or 1 with a message on stderr.
#include <cstdio>
#include <string>

#include "engine/fixture/parametres_fixture.h"
#include "engine/fixture/plan_fixture.h"
#include "host/text.h"
#include "toolbox/stb_fichier.h"

namespace pf = plan_fixture;

int main(int argc, char** argv) {
  if (argc != 2 || argv[1][0] == '\0') {
    std::fputs("usage : dossier_essai <dossier>\n", stderr);
    return 1;
  }
  const std::wstring racine = host::text::fromUtf8(argv[1]);
  pf::PlanTroisFichiers malForme = pf::planTroisFichiers();
  malForme.echelleCadre = 2.5;
  const std::wstring propre = racine + L"/propre/Livre", nonVerifie = racine + L"/non_verifie/Livre";
  const bool ecrit = pf::ecrireParametres(racine + L"/Parametres") && stbFichier_creerDossier(propre) == 0 &&
                     stbFichier_creerDossier(nonVerifie) == 0 && !pf::enregistrer(pf::planUnique(), propre).empty() &&
                     !pf::enregistrer(pf::planUnique(), nonVerifie).empty() &&
                     !pf::enregistrer(malForme, nonVerifie).fp2.empty();
  if (!ecrit) {
    std::fprintf(stderr, "Impossible d'\u00e9crire les dossiers d'essai sous %s.\n", argv[1]);
    return 1;
  }
  return 0;
}
