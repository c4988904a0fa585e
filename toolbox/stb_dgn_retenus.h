#pragma once
// What a reading of an open model gave, kept for the few models read last, so that the stages of
// one plan's verification that ask for the same reading of the same unchanged model share one.
// An entry is known by the model's handle (never given twice), the model itself, its revision (a
// model changed since is read again) and the reader's own key: whatever else the reading depends
// on. Most recent first; one thread's own.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/model_ref.h"
#include "host/model_revision.h"

template <typename Cle, typename Valeur, std::size_t N>
class stbRetenus {
 public:
  // What `lire()` gives for the model and key, read only when no entry holds it. A model that is
  // not open is read every time.
  template <typename Lire>
  Valeur lire(host::ModelRef modele, const Cle& cle, Lire&& lire) {
    const host::Model* m = host::model(modele);
    if (!m) return lire();
    const std::uint64_t revision = host::modelRevision(modele);
    const auto meme = [&](const Entree& e) {
      return e.handle == modele.handle && e.modele == m && e.revision == revision && e.cle == cle;
    };
    if (const auto it = std::find_if(entrees_.begin(), entrees_.end(), meme); it != entrees_.end()) {
      std::rotate(entrees_.begin(), it, it + 1);
      return entrees_.front().valeur;
    }
    Valeur valeur = lire();
    entrees_.insert(entrees_.begin(), Entree{modele.handle, m, revision, cle, valeur});
    if (entrees_.size() > N) entrees_.resize(N);
    return valeur;
  }

 private:
  struct Entree {
    std::uint64_t handle = 0;
    const host::Model* modele = nullptr;
    std::uint64_t revision = 0;
    Cle cle;
    Valeur valeur;
  };
  std::vector<Entree> entrees_;
};
