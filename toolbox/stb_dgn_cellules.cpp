#include "toolbox/stb_dgn_cellules.h"

#include <algorithm>

#include "host/model_revision.h"
#include "toolbox/stb_dgn.h"
#include "toolbox/stb_memoire.h"

namespace {

// The lists of the models read last, most recent first. An entry is known by its handle, which
// the host never gives twice, by its model, so that a closed handle's list is never used, and by
// the model's revision, so that a model changed since (an element added, replaced or deleted) is
// read again.
struct Retenue {
  std::uint64_t handle = 0;
  const host::Model* modele = nullptr;
  std::uint64_t revision = 0;
  std::shared_ptr<const stbCellules> cellules;
};
constexpr std::size_t kRetenues = 8;

std::vector<Retenue>& retenues() {
  static std::vector<Retenue> r;
  return r;
}

// The model's elements walked in file order, as a scan of type 2 gives them: a model asked only
// for its cells (a file opened by the folder's set-up) builds no index for it.
std::shared_ptr<const stbCellules> lire(const host::Model& modele) { return std::make_shared<const stbCellules>(modele); }

}  // namespace

stbCellules::stbCellules(const host::Model& modele) {
  std::vector<std::uint32_t> nombres;
  for (const host::Element* e : modele.elements()) {
    if (e->type != host::ElementType::Cell || !e->cell) continue;
    const std::wstring_view nom = std::wstring_view(e->cell->name).substr(0, 512);
    const auto [it, nouveau] = parNom_.try_emplace(nom, static_cast<std::uint32_t>(noms_.size()));
    if (nouveau) {
      noms_.push_back(nom);
      nombres.push_back(0);
    }
    ++nombres[it->second];
    cellules_.push_back({e->id, e, nom, it->second});
  }
  // The ranks of each name's cells side by side, in scan order.
  debuts_.assign(noms_.size() + 1, 0);
  for (std::size_t k = 0; k < noms_.size(); ++k) debuts_[k + 1] = debuts_[k] + nombres[k];
  std::vector<std::uint32_t> suivant(debuts_.begin(), debuts_.end() - 1);
  rangs_.resize(cellules_.size());
  for (std::size_t i = 0; i < cellules_.size(); ++i)
    rangs_[suivant[cellules_[i].nomRang]++] = static_cast<std::uint32_t>(i);
}

std::span<const std::uint32_t> stbCellules::nommees(std::wstring_view nom) const {
  const auto it = parNom_.find(nom);
  if (it == parNom_.end()) return {};
  const std::uint32_t debut = debuts_[it->second];
  return std::span<const std::uint32_t>(rangs_).subspan(debut, debuts_[it->second + 1] - debut);
}

std::shared_ptr<const stbCellules> stbDgn_cellules(host::ModelRef modele) {
  try {
    const host::Model* m = host::model(modele);
    if (!m) return std::make_shared<const stbCellules>();
    const std::uint64_t revision = host::modelRevision(modele);
    auto& r = retenues();
    const auto it = std::find_if(r.begin(), r.end(), [&](const Retenue& e) { return e.handle == modele.handle; });
    if (it != r.end() && it->modele == m && it->revision == revision) {
      std::rotate(r.begin(), it, it + 1);
      return r.front().cellules;
    }
    if (it != r.end()) r.erase(it);
    auto cellules = lire(*m);
    r.insert(r.begin(), Retenue{modele.handle, m, revision, cellules});
    if (r.size() > kRetenues) r.resize(kRetenues);
    return cellules;
  } catch (...) {
    stbMemoire_relancer();
    return std::make_shared<const stbCellules>();
  }
}
