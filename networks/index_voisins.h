#pragma once
// The neighbours' network files of one request, each opened once: the cable topology of every
// plan of a list that borders a neighbour searches the same open model (or the same copy in Temp
// given the neighbour's declared projection) instead of opening the file again. An entry serves
// while its file is the same on disk (device, inode, size, modification and change times) and
// its model is open; it is closed, and its copy deleted from Temp, once the neighbour and every
// plan bordering it have asked for their neighbours, or with the index.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/model_ref.h"
#include "host/paths.h"

// One neighbour's network file: the file itself as opened read-only (when a plan took it as it
// is) and its copy given the declared projection (when a plan needed that), what was written in
// Temp for it, and the system its file carries.
struct entreeVoisin {
  std::wstring nomPlan;
  std::wstring chemin;
  std::optional<host::paths::FileStamp> estampille;  // the file on disk when it was opened
  std::wstring systemeFichier;
  host::ModelRef fichier;
  host::ModelRef copie;
  std::vector<std::wstring> copies;
};

// The plans that asked, each with the neighbours its footprint gave it.
struct demandeVoisins {
  std::wstring nomPlan;
  std::vector<std::wstring> voisins;
};

struct indexVoisins {
  std::vector<entreeVoisin> entrees;
  std::vector<demandeVoisins> demandes;

  indexVoisins() = default;
  indexVoisins(const indexVoisins&) = delete;
  indexVoisins& operator=(const indexVoisins&) = delete;
  ~indexVoisins();

  // The entry of that network file: an entry whose file changed on disk or whose models are no
  // longer open is closed and removed first. Null when there is none.
  entreeVoisin* trouver(const std::wstring& chemin);
  // A new entry of that file, stamped as it is now on disk.
  entreeVoisin& ajouter(const std::wstring& nomPlan, const std::wstring& chemin);
  // Records that the plan asked for these neighbours (plan names), after closing the entries that
  // no plan still to ask can want: a neighbour that asked and whose bordering plans all asked.
  void demander(const std::wstring& nomPlan, const std::vector<std::wstring>& voisins);
};

// A new, empty index for a request.
std::shared_ptr<indexVoisins> voisin_nouvelIndex();
