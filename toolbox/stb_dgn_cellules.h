#pragma once
// The cells of a model read in one pass and kept: the frame, title-block and identification-cell
// searches, the network graph, the connection and PTR cells and the pairing of annotation cells
// look at a plan file's cells many times over. Each cell is named once when the list is read, and
// the cells of each name are listed apart, so that a search for a name, or a classing of the
// cells by name, meets each distinct name once rather than each cell.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/element.h"
#include "host/model_ref.h"

struct stbCellule {
  host::ElementId id = 0;
  const host::Element* element = nullptr;  // the model's own, valid while the model is open and unchanged
  std::wstring_view nomLu;                 // see nom()
  std::uint32_t nomRang = 0;               // the rank of its name in stbCellules::noms()

  // The cell's name as stbElem_lireCellule gives it (its first 512 characters), without a copy.
  std::wstring_view nom() const { return nomLu; }
};

// A model's cells in scan order, with their distinct names.
class stbCellules {
 public:
  stbCellules() = default;
  explicit stbCellules(const host::Model& modele);

  using const_iterator = std::vector<stbCellule>::const_iterator;
  const_iterator begin() const { return cellules_.begin(); }
  const_iterator end() const { return cellules_.end(); }
  std::size_t size() const { return cellules_.size(); }
  bool empty() const { return cellules_.empty(); }
  const stbCellule& operator[](std::size_t k) const { return cellules_[k]; }

  // The distinct names, in the order of their first cell; a cell's nomRang is its name's rank.
  const std::vector<std::wstring_view>& noms() const { return noms_; }

  // The cells named `nom` (exactly), as ranks in the list, in scan order.
  std::span<const std::uint32_t> nommees(std::wstring_view nom) const;

  // Each distinct name's class, `classer(nom)` called once per name: indexed by nomRang.
  template <typename Classer>
  auto classerNoms(Classer&& classer) const {
    std::vector<decltype(classer(std::wstring_view{}))> classes;
    classes.reserve(noms_.size());
    for (const std::wstring_view nom : noms_) classes.push_back(classer(nom));
    return classes;
  }

 private:
  std::vector<stbCellule> cellules_;
  std::vector<std::wstring_view> noms_;
  std::vector<std::uint32_t> debuts_;  // the cells of name k: rangs_[debuts_[k], debuts_[k + 1])
  std::vector<std::uint32_t> rangs_;
  std::unordered_map<std::wstring_view, std::uint32_t> parNom_;
};

// The cells (type 2) of the model, in scan order. Kept while the model is open and unchanged: a
// call after any change to its elements reads it again. Hold the list returned while using it
// (it may have no other owner). Empty for an invalid model.
std::shared_ptr<const stbCellules> stbDgn_cellules(host::ModelRef modele);
