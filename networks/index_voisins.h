#pragma once
// What the neighbours' network files of one request give the cable topology, each file read once:
// every plan of a list that borders a neighbour searches the same extract of its file (as it is, or
// read in the neighbour's declared projection), holding only what the neighbour search can accept,
// instead of opening the file again; the file itself is let go once the extract is made. A plan
// of the list leaves such an extract of its own network file for the plans of the list that border
// it and are still to come. An entry serves while its file is the same on disk (device, inode,
// size, modification and change times) and its extracts are open; it is closed once the
// neighbour and every plan bordering it have asked for their neighbours, or with the index.
//
// A neighbour of the request's list read before its own turn, when that turn is near, also keeps
// its file loaded in the host for that turn, which then opens it without parsing it again: always
// when it is the next plan's, further ahead while the files the host keeps, this one with them,
// come within the cache's budget of loaded files (the memory the cache holds anyway). The file is
// let go once its plan's turn is over, when it changed on disk, or with the index.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/design_file_pins.h"
#include "host/model_ref.h"
#include "host/paths.h"

// One neighbour's network file: the extract of the file itself as opened read-only (when a plan
// took it as it is) and the extract carrying its declared projection's system in place of its
// file's (when a plan needed that), the system key its file carries, and the theme of the plans
// the extracts were made for.
struct entreeVoisin {
  std::wstring nomPlan;
  std::wstring chemin;
  std::optional<host::paths::FileStamp> estampille;  // the file on disk when it was opened
  std::wstring systemeFichier;
  std::uint32_t theme = 0;
  host::ModelRef fichier;
  host::ModelRef declare;
};

// The plans that asked, each with the neighbours its footprint gave it.
struct demandeVoisins {
  std::wstring nomPlan;
  std::vector<std::wstring> voisins;
};

// A neighbour's network file kept loaded for its own plan's turn.
struct gardeTour {
  std::wstring nomPlan;
  std::wstring chemin;
  std::unique_ptr<host::DesignFilePin> fichier;
};

struct indexVoisins {
  std::vector<entreeVoisin> entrees;
  std::vector<demandeVoisins> demandes;
  std::vector<std::wstring> liste;  // the plans of the request, in order (empty: not told)
  std::size_t tour = 0;             // the rank in `liste` of the plan being verified
  std::vector<gardeTour> gardes;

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
  // Whether one of these plans is still to ask: one that has not asked and, when the index was
  // told the request's plans, is one of them.
  bool attendu(const std::vector<std::wstring>& plans) const;
  // Keeps the network file `chemin` of plan `nomPlan`, loaded now and read as a neighbour, loaded
  // for that plan's own turn when it is near enough (see above). Whether it is kept.
  bool garderPourSonTour(const std::wstring& nomPlan, const std::wstring& chemin);
  // The plan's turn in the list is over: the files kept for it are let go, and the next plan of
  // the list is the one verified.
  void tourTermine(const std::wstring& nomPlan);
};

// A new, empty index for a request of those plans (names; empty: not told).
std::shared_ptr<indexVoisins> voisin_nouvelIndex(std::vector<std::wstring> liste = {});
