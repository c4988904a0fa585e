#include "fuzz/mutateur_plan.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <random>
#include <utility>

#include <nlohmann/json.hpp>

// libFuzzer's byte mutator; absent from the replay build.
extern "C" __attribute__((weak)) std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size,
                                                              std::size_t maxSize);

namespace fuzz {

namespace {

using nlohmann::json;
using Alea = std::mt19937;

// Deeper than any plan (cells nest up to 32): left to the byte mutator, whose output the
// readers refuse at once.
constexpr int kProfondeurMax = 96;

std::size_t tirer(Alea& alea, std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(alea); }

template <typename T>
T& choisir(Alea& alea, std::vector<T>& v) {
  return v[tirer(alea, v.size())];
}

bool tropProfond(std::string_view texte) {
  int profondeur = 0;
  bool chaine = false;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const char c = texte[i];
    if (chaine) {
      if (c == '\\') ++i;
      else if (c == '"') chaine = false;
    } else if (c == '"') {
      chaine = true;
    } else if (c == '[' || c == '{') {
      if (++profondeur > kProfondeurMax) return true;
    } else if (c == ']' || c == '}') {
      --profondeur;
    }
  }
  return false;
}

// ---- numbers ----

// A boundary, huge, tiny, negative or non-finite-looking value in place of `v`; one time in four
// a value the reader refuses (beyond its coordinate or integer ranges, or no number at all), the
// others values a plan may hold.
json nombreLimite(Alea& alea, const json& v) {
  const double x = v.is_number() ? v.get<double>() : 0.0;
  if (tirer(alea, 4) == 0) {
    switch (tirer(alea, 6)) {
      case 0: return 1.0000000000000002e15;  // just past the greatest coordinate a file may hold
      case 1: return std::numeric_limits<double>::max();
      case 2: return -std::numeric_limits<double>::max();
      case 3: return 4294967296u;
      case 4: return x * 1e6;
      default: return nullptr;  // what a writer gives for a non-finite value
    }
  }
  switch (tirer(alea, 13)) {
    case 0: return 0;
    case 1: return -x;
    case 2: return x / 1e6;
    case 3: return 1e15;
    case 4: return -1e15;
    case 5: return 1e-300;
    case 6: return std::numeric_limits<double>::denorm_min();
    case 7: return 4294967295u;
    case 8: return -1;
    case 9: return 2147483647;
    case 10: return -2147483648LL;
    case 11: return x * 1.000001;
    default: return x + (tirer(alea, 2) == 0 ? 1.0 : -0.5);
  }
}

// The numbers under `v`, but element ids, file positions and types.
void nombres(json& v, std::vector<json*>& sortie) {
  if (v.is_number()) {
    sortie.push_back(&v);
  } else if (v.is_array()) {
    for (json& x : v) nombres(x, sortie);
  } else if (v.is_object()) {
    for (auto it = v.begin(); it != v.end(); ++it)
      if (it.key() != "id" && it.key() != "pos" && it.key() != "type" && it.key() != "children") nombres(*it, sortie);
  }
}

// ---- names ----

// Drops the last character of UTF-8 text, whole.
void retirerDernier(std::string& s) {
  while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
  if (!s.empty()) s.pop_back();
}

// A name a user could have typed in place of `nom`: a case changed, a character dropped or
// doubled, an accent lost, a blank added.
std::string presque(Alea& alea, std::string nom) {
  switch (tirer(alea, 6)) {
    case 0:
      for (char& c : nom)
        if (c >= 'a' && c <= 'z') {
          c = static_cast<char>(c - 'a' + 'A');
          if (tirer(alea, 2) == 0) break;
        }
      return nom;
    case 1: retirerDernier(nom); return nom;
    case 2:
      if (!nom.empty()) nom.insert(nom.begin() + static_cast<std::ptrdiff_t>(tirer(alea, nom.size())), nom[0]);
      return nom;
    case 3:
      for (std::size_t i = 0; i < nom.size(); ++i)
        if (static_cast<unsigned char>(nom[i]) >= 0xC0) {
          std::size_t fin = i + 1;
          while (fin < nom.size() && (static_cast<unsigned char>(nom[fin]) & 0xC0) == 0x80) ++fin;
          nom.replace(i, fin - i, "e");
          return nom;
        }
      return nom + "\xC3\xA9";
    case 4: return tirer(alea, 2) == 0 ? nom + " " : " " + nom;
    default: return nom + std::to_string(tirer(alea, 10));
  }
}

// A name of the list (the file's own and the given ones), as it is or nearly.
std::string nomDe(Alea& alea, std::vector<std::string> propres, const std::vector<std::string>& donnes) {
  propres.insert(propres.end(), donnes.begin(), donnes.end());
  if (propres.empty()) propres.push_back("");
  std::string nom = choisir(alea, propres);
  return tirer(alea, 2) == 0 ? nom : presque(alea, std::move(nom));
}

// ---- elements ----

struct Place {
  json* element;
  json* tableau;  // the array holding it
  std::size_t index;
  bool racine;  // an element of a model (with id and position), not a component
};

void elements(json& tableau, bool racine, std::vector<Place>& sortie, int profondeur) {
  if (!tableau.is_array() || profondeur > 40) return;
  for (std::size_t i = 0; i < tableau.size(); ++i) {
    json& e = tableau[i];
    if (!e.is_object()) continue;
    sortie.push_back({&e, &tableau, i, racine});
    if (auto it = e.find("children"); it != e.end()) elements(*it, false, sortie, profondeur + 1);
  }
}

int type(const json& e) {
  const auto it = e.find("type");
  return it != e.end() && it->is_number_integer() ? it->get<int>() : -1;
}

bool point(const json& p) { return p.is_array() && p.size() >= 2 && p[0].is_number() && p[1].is_number(); }

// The ends of the elements drawn by points, and the origins of cells.
std::vector<json> extremites(const std::vector<Place>& places) {
  std::vector<json> sortie;
  for (const Place& p : places) {
    const json& e = *p.element;
    if (auto it = e.find("points"); it != e.end() && it->is_array() && !it->empty()) {
      if (point(it->front())) sortie.push_back(it->front());
      if (point(it->back())) sortie.push_back(it->back());
    }
    if (auto it = e.find("cell"); it != e.end() && it->is_object() && it->contains("origin") && point((*it)["origin"]))
      sortie.push_back((*it)["origin"]);
  }
  return sortie;
}

struct Plan {
  json& doc;
  Alea& alea;
  const NomsPlan& noms;
  std::vector<Place> places;

  std::vector<Place> filtrer(bool (*garder)(const Place&)) const {
    std::vector<Place> v;
    for (const Place& p : places)
      if (garder(p)) v.push_back(p);
    return v;
  }

  std::vector<std::uint64_t> idsNiveaux() const {
    std::vector<std::uint64_t> ids;
    if (auto it = doc.find("levels"); it != doc.end() && it->is_array())
      for (const json& l : *it)
        if (l.is_object() && l.contains("id") && l["id"].is_number_unsigned()) ids.push_back(l["id"].get<std::uint64_t>());
    return ids;
  }

  // The names at `cle`/"name" of the file's elements (cells), or the texts of its runs.
  std::vector<std::string> nomsDuFichier(const char* cle) const {
    std::vector<std::string> v;
    for (const Place& p : places) {
      const json& e = *p.element;
      const auto it = e.find(cle);
      if (it == e.end() || !it->is_object()) continue;
      if (auto nom = it->find("name"); nom != it->end() && nom->is_string()) v.push_back(nom->get<std::string>());
      if (auto runs = it->find("runs"); runs != it->end() && runs->is_array())
        for (const json& r : *runs)
          if (r.is_object() && r.contains("text") && r["text"].is_string()) v.push_back(r["text"].get<std::string>());
    }
    return v;
  }

  bool nombre() {
    std::vector<json*> v;
    if (!places.empty() && tirer(alea, 20) != 0) nombres(*choisir(alea, places).element, v);
    else if (auto it = doc.find("header"); it != doc.end()) nombres(*it, v);
    if (v.empty()) return false;
    json* n = choisir(alea, v);
    *n = nombreLimite(alea, *n);
    return true;
  }

  bool nomNiveau() {
    auto it = doc.find("levels");
    if (it == doc.end() || !it->is_array() || it->empty()) return false;
    std::vector<std::string> propres;
    for (const json& l : *it)
      if (l.is_object() && l.contains("name") && l["name"].is_string()) propres.push_back(l["name"].get<std::string>());
    json& niveau = (*it)[tirer(alea, it->size())];
    if (!niveau.is_object()) return false;
    niveau["name"] = nomDe(alea, propres, noms.niveaux);
    return true;
  }

  bool niveauElement() {
    if (places.empty()) return false;
    std::vector<std::uint64_t> ids = idsNiveaux();
    if (ids.empty() || tirer(alea, 8) == 0) ids = {0, ids.size() + 1000};  // no level, or one the table lacks
    (*choisir(alea, places).element)["level"] = choisir(alea, ids);
    return true;
  }

  bool nomCellule() {
    auto cellules = filtrer([](const Place& p) { return p.element->contains("cell") && (*p.element)["cell"].is_object(); });
    if (cellules.empty()) return false;
    (*choisir(alea, cellules).element)["cell"]["name"] = nomDe(alea, nomsDuFichier("cell"), noms.cellules);
    return true;
  }

  bool texte() {
    auto textes = filtrer([](const Place& p) {
      const json& e = *p.element;
      return e.contains("text") && e["text"].is_object() && e["text"].contains("runs") && e["text"]["runs"].is_array() &&
             !e["text"]["runs"].empty();
    });
    if (textes.empty()) return false;
    json& runs = (*choisir(alea, textes).element)["text"]["runs"];
    json& run = runs[tirer(alea, runs.size())];
    if (!run.is_object()) return false;
    std::vector<std::string> autres = {"", " ", "31/02/2024", "15/03/2024", "00/00/0000", "PRJ=C47", "0", "-1"};
    autres.insert(autres.end(), noms.textes.begin(), noms.textes.end());
    run["text"] = nomDe(alea, nomsDuFichier("text"), autres);
    return true;
  }

  bool pointSurExtremite() {
    auto traits = filtrer([](const Place& p) {
      const json& e = *p.element;
      return e.contains("points") && e["points"].is_array() && !e["points"].empty();
    });
    std::vector<json> cibles = extremites(places);
    if (traits.empty() || cibles.empty()) return false;
    json& e = *choisir(alea, traits).element;
    json& points = e["points"];
    const std::size_t n = points.size();
    const std::size_t k = tirer(alea, 3) == 0 ? tirer(alea, n) : (tirer(alea, 2) == 0 ? 0 : n - 1);
    if (points[k].is_null()) return false;
    points[k] = choisir(alea, cibles);
    if (type(e) == 6 && (k == 0 || k == n - 1)) points[k == 0 ? n - 1 : 0] = points[k];  // a shape stays closed
    return true;
  }

  // The greatest id and file position of the model's elements held by `tableau`.
  std::pair<std::uint64_t, std::uint64_t> maxIdPosition(const json& tableau) const {
    std::uint64_t id = 0, position = 0;
    for (const json& e : doc["models"]) {
      if (!e.is_object() || !e.contains("elements")) continue;
      for (const json& x : e["elements"]) {
        if (!x.is_object()) continue;
        if (x.contains("id") && x["id"].is_number_unsigned()) id = std::max(id, x["id"].get<std::uint64_t>());
        if (&e["elements"] == &tableau && x.contains("pos") && x["pos"].is_number_unsigned())
          position = std::max(position, x["pos"].get<std::uint64_t>());
      }
    }
    return {id, position};
  }

  bool supprimer() {
    if (places.empty()) return false;
    const Place p = choisir(alea, places);
    if (!p.racine && p.tableau->size() < 2) return false;
    p.tableau->erase(p.index);
    return true;
  }

  bool dupliquer() {
    if (places.empty()) return false;
    const Place p = choisir(alea, places);
    json copie = *p.element;
    if (!p.racine) {
      p.tableau->insert(p.tableau->begin() + static_cast<std::ptrdiff_t>(tirer(alea, p.tableau->size() + 1)), copie);
      return true;
    }
    const auto [id, position] = maxIdPosition(*p.tableau);
    if (id >= std::numeric_limits<std::uint32_t>::max() || position >= std::numeric_limits<std::uint32_t>::max())
      return false;
    copie["id"] = id + 1;
    copie["pos"] = position + 1;
    p.tableau->push_back(std::move(copie));
    if (auto h = doc.find("header"); h != doc.end() && h->is_object()) (*h)["nextElementId"] = id + 2;
    return true;
  }

  bool groupe() {
    if (places.empty()) return false;
    std::vector<json> groupes = {0};
    for (const Place& p : places)
      if (p.element->contains("group")) groupes.push_back((*p.element)["group"]);
    json& e = *choisir(alea, places).element;
    auto h = doc.find("header");
    if (tirer(alea, 3) == 0 && h != doc.end() && h->is_object()) {
      // A group of its own, the next free one.
      const std::uint64_t n = h->contains("nextGraphicGroup") && (*h)["nextGraphicGroup"].is_number_unsigned()
                                  ? (*h)["nextGraphicGroup"].get<std::uint64_t>()
                                  : 1;
      e["group"] = std::max<std::uint64_t>(n, 1);
      (*h)["nextGraphicGroup"] = std::max<std::uint64_t>(n, 1) + 1;
    } else {
      e["group"] = choisir(alea, groupes);
    }
    return true;
  }

  bool enfants() {
    auto parents = filtrer([](const Place& p) {
      const json& e = *p.element;
      return e.contains("children") && e["children"].is_array() && !e["children"].empty();
    });
    if (parents.empty()) return false;
    json& e = *choisir(alea, parents).element;
    json& v = e["children"];
    const std::size_t n = v.size();
    switch (tirer(alea, 4)) {
      case 0:
        if (n < 2) return false;
        std::swap(v[tirer(alea, n)], v[tirer(alea, n)]);
        return true;
      case 1: {
        json copie = v[tirer(alea, n)];
        v.insert(v.begin() + static_cast<std::ptrdiff_t>(tirer(alea, n + 1)), std::move(copie));
        return true;
      }
      case 2:
        if (n < 2) return false;
        v.erase(tirer(alea, n));
        return true;
      default: {
        // A child of another cell moved into this one.
        if (type(e) != 2) return false;
        auto cellules = filtrer([](const Place& p) { 
          const json& c = *p.element;
          return type(c) == 2 && c.contains("children") && c["children"].is_array() && c["children"].size() > 1;
        });
        if (cellules.empty()) return false;
        json& autre = (*choisir(alea, cellules).element)["children"];
        if (&autre == &v) return false;
        const std::size_t k = tirer(alea, autre.size());
        v.push_back(autre[k]);
        autre.erase(k);
        return true;
      }
    }
  }

  bool muter() {
    if (auto it = doc.find("models"); it != doc.end() && it->is_array())
      for (json& modele : *it)
        if (modele.is_object() && modele.contains("elements")) elements(modele["elements"], true, places, 0);
    for (int essai = 0; essai < 8; ++essai) {
      bool fait = false;
      // Weighted so that most plans still pass the early checks: a required level renamed, a
      // header's units or the frame's name changed stop a plan before its network stages.
      switch (tirer(alea, 40)) {
        case 0: fait = nomNiveau(); break;
        case 1: case 2: fait = nomCellule(); break;
        case 3: case 4: case 5: case 6: case 7: case 8: fait = nombre(); break;
        case 9: case 10: case 11: case 12: fait = niveauElement(); break;
        case 13: case 14: case 15: case 16: fait = texte(); break;
        case 17: case 18: case 19: case 20: case 21: case 22: fait = pointSurExtremite(); break;
        case 23: case 24: case 25: fait = supprimer(); break;
        case 26: case 27: case 28: fait = dupliquer(); break;
        case 29: case 30: case 31: case 32: fait = groupe(); break;
        default: fait = enfants(); break;
      }
      if (fait) return true;
    }
    return false;
  }
};

// Any other JSON document: one of its numbers or texts changed, or an array's entry dropped or
// doubled.
void feuilles(json& v, std::vector<json*>& sortie) {
  sortie.push_back(&v);
  if (v.is_array() || v.is_object())
    for (json& x : v) feuilles(x, sortie);
}

void muterDocument(json& doc, Alea& alea, const NomsPlan& noms) {
  std::vector<json*> v;
  feuilles(doc, v);
  json& x = *choisir(alea, v);
  if (x.is_number() || x.is_null()) {
    x = nombreLimite(alea, x);
  } else if (x.is_string()) {
    std::vector<std::string> propres;
    for (const json* f : v)
      if (f->is_string()) propres.push_back(f->get<std::string>());
    x = nomDe(alea, propres, noms.textes);
  } else if (x.is_array() && !x.empty()) {
    const std::size_t k = tirer(alea, x.size());
    if (tirer(alea, 2) == 0) x.erase(k);
    else x.push_back(x[k]);
  }
}

}  // namespace

std::optional<std::string> muterPlan(std::string_view texte, std::uint32_t graine, const NomsPlan& noms) {
  if (tropProfond(texte)) return std::nullopt;
  json doc = json::parse(texte, nullptr, false);
  if (doc.is_discarded()) return std::nullopt;
  Alea alea(graine);
  Plan plan{doc, alea, noms, {}};
  if (!plan.muter()) muterDocument(doc, alea, noms);
  return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::size_t muterEntree(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned int graine,
                        std::size_t prefixe, const NomsPlan& noms, const SensPrefixe& sens) {
  Alea alea(graine);
  const auto octets = [&] { return LLVMFuzzerMutate ? LLVMFuzzerMutate(data, size, maxSize) : size; };
  const std::size_t tirage = tirer(alea, 10);
  if (size < prefixe || tirage == 0) return octets();
  if (prefixe > 0 && tirage == 1) {
    std::uint8_t& octet = data[tirer(alea, prefixe)];
    const auto valeur = static_cast<std::uint32_t>(alea());
    octet = sens.muter ? sens.muter(octet, valeur) : static_cast<std::uint8_t>(valeur);
    return size;
  }
  const auto grainePlan = static_cast<std::uint32_t>(alea());
  auto r = muterPlan(std::string_view(reinterpret_cast<const char*>(data) + prefixe, size - prefixe), grainePlan, noms);
  if (!r && sens.planPropre && tirer(alea, 2) == 0) r = muterPlan(sens.planPropre(data), grainePlan, noms);
  if (!r || prefixe + r->size() > maxSize) return octets();
  std::memcpy(data + prefixe, r->data(), r->size());
  return prefixe + r->size();
}

}  // namespace fuzz
