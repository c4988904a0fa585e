// fuzz_releve <input> <n> [first]: the whole-verification harness run on n mutations of one input
// (seeds first to first + n - 1, first 0 by default), each made from the input itself by the harness's own mutator, as the fuzzer makes the
// first generation from a seed. With FUZZ_CODES (and FUZZ_ETAPES) set, the harness prints at exit
// the codes the mutated plans got (and the stages they reached). Without libFuzzer the byte
// mutator is absent: those draws leave the input as it is.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "fuzz/harness.h"
#include "host/paths.h"

extern "C" int fuzz_entree_verification_plan(const std::uint8_t*, std::size_t);
extern "C" int fuzz_preparation_verification_plan(int*, char***);
extern "C" std::size_t fuzz_mutateur_verification_plan(std::uint8_t*, std::size_t, std::size_t, unsigned int);

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage : fuzz_releve <entrée> <nombre de mutations> [première graine]\n";
    return 2;
  }
  const auto entree = host::paths::readBytes(argv[1]);
  const long n = std::strtol(argv[2], nullptr, 10);
  const long premiere = argc == 4 ? std::strtol(argv[3], nullptr, 10) : 0;
  if (!entree || entree->empty() || n <= 0 || premiere < 0) {
    std::cerr << "entrée illisible ou vide, ou nombre invalide\n";
    return 2;
  }
  fuzz::dossierTemporaire();
  fuzz_preparation_verification_plan(&argc, &argv);
  std::vector<std::uint8_t> tampon;
  for (long graine = premiere; graine < premiere + n; ++graine) {
    tampon.assign(entree->begin(), entree->end());
    tampon.resize(2 * entree->size() + 4096);
    const std::size_t taille = fuzz_mutateur_verification_plan(tampon.data(), entree->size(), tampon.size(),
                                                               static_cast<unsigned int>(graine));
    fuzz_entree_verification_plan(tampon.data(), taille);
    fuzz::prendreIssue();
  }
  return 0;
}
