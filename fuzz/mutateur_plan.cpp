#include "fuzz/mutateur_plan.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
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
  bool racine;   // an element of a model (with id and position), not a component
  bool protege;  // a protected cell or inside one
};

bool contient(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

std::string nomCelluleDe(const json& e) {
  const auto it = e.find("cell");
  if (it == e.end() || !it->is_object()) return {};
  const auto nom = it->find("name");
  return nom != it->end() && nom->is_string() ? nom->get<std::string>() : std::string();
}

void elements(json& tableau, bool racine, bool protege, const std::vector<std::string>& proteges,
              std::vector<Place>& sortie, int profondeur) {
  if (!tableau.is_array() || profondeur > 40) return;
  for (std::size_t i = 0; i < tableau.size(); ++i) {
    json& e = tableau[i];
    if (!e.is_object()) continue;
    const bool p = protege || (!proteges.empty() && contient(proteges, nomCelluleDe(e)));
    sortie.push_back({&e, &tableau, i, racine, p});
    if (auto it = e.find("children"); it != e.end()) elements(*it, false, p, proteges, sortie, profondeur + 1);
  }
}

int type(const json& e) {
  const auto it = e.find("type");
  return it != e.end() && it->is_number_integer() ? it->get<int>() : -1;
}

bool points(const json& e) { return e.contains("points") && e["points"].is_array() && !e["points"].empty(); }

bool point(const json& p) { return p.is_array() && p.size() >= 2 && p[0].is_number() && p[1].is_number(); }

// Every point and origin under `e` moved by (dx, dy).
void translater(json& e, double dx, double dy, int profondeur = 0) {
  if (!e.is_object() || profondeur > 40) return;
  const auto decaler = [&](json& p) {
    if (!point(p)) return;
    p[0] = p[0].get<double>() + dx;
    p[1] = p[1].get<double>() + dy;
  };
  if (auto it = e.find("points"); it != e.end() && it->is_array())
    for (json& p : *it) decaler(p);
  for (const char* cle : {"cell", "text"})
    if (auto it = e.find(cle); it != e.end() && it->is_object() && it->contains("origin")) decaler((*it)["origin"]);
  if (auto it = e.find("arc"); it != e.end() && it->is_object() && it->contains("centre")) decaler((*it)["centre"]);
  if (auto it = e.find("children"); it != e.end() && it->is_array())
    for (json& c : *it) translater(c, dx, dy, profondeur + 1);
}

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
  std::vector<Place> places;  // those a mutation may change
  std::vector<Place> tous;    // every element, the protected ones too

  // Those of `dans` (the places a mutation may change, by default) that `garder` keeps.
  std::vector<Place> filtrer(bool (*garder)(const Place&), const std::vector<Place>* dans = nullptr) const {
    std::vector<Place> v;
    for (const Place& p : dans ? *dans : places)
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
    // The header's numbers (units, origin) one time in twenty: they stop a plan at its first checks.
    if (tirer(alea, 20) == 0) {
      if (auto it = doc.find("header"); it != doc.end()) nombres(*it, v);
    } else if (!places.empty()) {
      nombres(*choisir(alea, places).element, v);
    }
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
    // A required level renamed stops the plan at its first checks: one time in eight.
    if (niveau.contains("name") && niveau["name"].is_string() && contient(noms.niveaux, niveau["name"].get<std::string>()) &&
        tirer(alea, 8) != 0)
      return false;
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

  // A run of a text element drawn at random: null when no text has runs, or the run drawn is no object.
  json* runDeTexte() {
    auto textes = filtrer([](const Place& p) {
      const json& e = *p.element;
      return e.contains("text") && e["text"].is_object() && e["text"].contains("runs") && e["text"]["runs"].is_array() &&
             !e["text"]["runs"].empty();
    });
    if (textes.empty()) return nullptr;
    json& runs = (*choisir(alea, textes).element)["text"]["runs"];
    json& run = runs[tirer(alea, runs.size())];
    return run.is_object() ? &run : nullptr;
  }

  bool texte() {
    json* choisi = runDeTexte();
    if (!choisi) return false;
    json& run = *choisi;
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

  // A copy of the element beside it (a component) or at the model's end with the next id and
  // position; the copy, or null when the ids are spent.
  json* copier(const Place& p) {
    json copie = *p.element;
    if (!p.racine) {
      const std::size_t k = tirer(alea, p.tableau->size() + 1);
      p.tableau->insert(p.tableau->begin() + static_cast<std::ptrdiff_t>(k), std::move(copie));
      return &(*p.tableau)[k];
    }
    const auto [id, position] = maxIdPosition(*p.tableau);
    if (id >= std::numeric_limits<std::uint32_t>::max() || position >= std::numeric_limits<std::uint32_t>::max())
      return nullptr;
    copie["id"] = id + 1;
    copie["pos"] = position + 1;
    p.tableau->push_back(std::move(copie));
    if (auto h = doc.find("header"); h != doc.end() && h->is_object()) (*h)["nextElementId"] = id + 2;
    return &p.tableau->back();
  }

  bool dupliquer() {
    if (places.empty()) return false;
    return copier(choisir(alea, places)) != nullptr;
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

  bool typeElement() {
    auto v = filtrer([](const Place& p) {
      const int t = type(*p.element);
      return t == 3 || t == 4 || t == 6 || t == 11 || t == 12 || t == 14 || t == 15 || t == 16;
    });
    if (v.empty()) return false;
    json& e = *choisir(alea, v).element;
    const std::size_t n = points(e) ? e["points"].size() : 0;
    const bool deux = tirer(alea, 2) == 0;
    switch (type(e)) {
      case 3: e["type"] = deux ? 4 : 11; break;
      case 4: e["type"] = n == 2 && deux ? 3 : 11; break;
      case 11: e["type"] = n == 2 && deux ? 3 : 4; break;
      case 6: e["type"] = deux ? 4 : 11; break;
      case 12: e["type"] = 14; break;
      case 14: e["type"] = 12; break;
      case 15:
        e["type"] = 16;
        if (e.contains("arc") && e["arc"].is_object()) e["arc"]["sweep"] = std::numbers::pi;
        break;
      default:
        e["type"] = 15;
        if (e.contains("arc") && e["arc"].is_object()) e["arc"]["sweep"] = 2.0 * std::numbers::pi;
        break;
    }
    return true;
  }

  // A component of a complex chain or shape made a curve, or a text: types it refuses.
  bool typeComposant() {
    auto complexes = filtrer([](const Place& p) {
      const json& e = *p.element;
      const int t = type(e);
      return (t == 12 || t == 14) && e.contains("children") && e["children"].is_array() && !e["children"].empty();
    });
    if (complexes.empty()) return false;
    json& enfants = (*choisir(alea, complexes).element)["children"];
    json& c = enfants[tirer(alea, enfants.size())];
    if (!c.is_object()) return false;
    const auto textes = filtrer([](const Place& p) { return type(*p.element) == 17; });
    if (points(c) && (textes.empty() || tirer(alea, 2) == 0)) {
      c["type"] = 11;
      if (c["points"].size() < 2) c["points"].push_back(c["points"][0]);
      return true;
    }
    if (textes.empty()) return false;
    json texte = *textes[tirer(alea, textes.size())].element;
    texte.erase("id");
    texte.erase("pos");
    if (c.contains("level")) texte["level"] = c["level"];
    c = std::move(texte);
    return true;
  }

  std::vector<Place> textes(const std::vector<Place>* dans = nullptr) const {
    return filtrer(
        [](const Place& p) {
          const json& e = *p.element;
          return type(e) == 17 && e.contains("text") && e["text"].is_object();
        },
        dans);
  }

  bool police() {
    auto v = textes();
    if (v.empty()) return false;
    std::vector<std::string> propres;
    for (const Place& p : v)
      if (const json& t = (*p.element)["text"]; t.contains("font") && t["font"].is_string())
        propres.push_back(t["font"].get<std::string>());
    (*choisir(alea, v).element)["text"]["font"] = nomDe(alea, propres, noms.polices);
    return true;
  }

  bool genreTexte() {
    json* choisi = runDeTexte();
    if (!choisi) return false;
    json& run = *choisi;
    run["kind"] = run.contains("kind") && run["kind"] == "field" ? "plain" : "field";
    return true;
  }

  // The lines, line strings, shapes and curves with at least `auMoins` points.
  std::vector<Place> traces(std::size_t auMoins) const {
    std::vector<Place> v;
    for (const Place& p : places) {
      const json& e = *p.element;
      const int t = type(e);
      if ((t == 3 || t == 4 || t == 6 || t == 11) && points(e) && e["points"].size() >= auMoins) v.push_back(p);
    }
    return v;
  }

  bool inverser() {
    auto v = traces(2);
    if (v.empty()) return false;
    json& pts = (*choisir(alea, v).element)["points"];
    json inverse = json::array();
    for (auto it = pts.rbegin(); it != pts.rend(); ++it) inverse.push_back(*it);
    pts = std::move(inverse);
    return true;
  }

  // A disconnect (null point) between two points of a line string, shape or curve: never first,
  // last or beside another.
  bool deconnecter() {
    auto v = filtrer([](const Place& p) {
      const json& e = *p.element;
      const int t = type(e);
      return (t == 4 || t == 6 || t == 11) && points(e) && e["points"].size() >= 3;
    });
    if (v.empty()) return false;
    json& pts = (*choisir(alea, v).element)["points"];
    const std::size_t k = 1 + tirer(alea, pts.size() - 1);
    if (pts[k - 1].is_null() || pts[k].is_null()) return false;
    pts.insert(pts.begin() + static_cast<std::ptrdiff_t>(k), nullptr);
    return true;
  }

  // A distance just inside (below) or just outside (above) one of the tolerances.
  double presDe(bool dedans) {
    const std::vector<double> t = noms.tolerances.empty() ? std::vector<double>{2.0} : noms.tolerances;
    return t[tirer(alea, t.size())] * (dedans ? 0.999 : 1.001);
  }

  bool deplacerCellule() {
    auto v = filtrer([](const Place& p) { return type(*p.element) == 2; });
    if (v.empty()) return false;
    const double d = tirer(alea, 3) == 0 ? (tirer(alea, 2) == 0 ? 1000.0 : -1000.0) : presDe(tirer(alea, 2) == 0);
    json& cellule = *choisir(alea, v).element;
    if (tirer(alea, 2) == 0) translater(cellule, d, 0.0);
    else translater(cellule, 0.0, d);
    return true;
  }

  // `p` put at `distance` from `cible`: along an axis, or on the line from `cible` to where `p` was.
  void placer(json& p, const json& cible, double distance) {
    double ux = 1.0, uy = 0.0;
    const double dx = p[0].get<double>() - cible[0].get<double>(), dy = p[1].get<double>() - cible[1].get<double>();
    const double l = std::hypot(dx, dy);
    if (tirer(alea, 2) == 0 && l > 0.0 && std::isfinite(l)) {
      ux = dx / l;
      uy = dy / l;
    } else {
      const std::size_t axe = tirer(alea, 4);
      ux = axe == 0 ? 1.0 : axe == 1 ? -1.0 : 0.0;
      uy = axe == 2 ? 1.0 : axe == 3 ? -1.0 : 0.0;
    }
    p[0] = cible[0].get<double>() + distance * ux;
    p[1] = cible[1].get<double>() + distance * uy;
  }

  // An interior vertex of a trace put just inside or just outside a tolerance from the vertex
  // before it.
  bool sommet(bool dedans) {
    auto v = traces(3);
    if (v.empty()) return false;
    json& pts = (*choisir(alea, v).element)["points"];
    const std::size_t k = 1 + tirer(alea, pts.size() - 2);
    if (!point(pts[k]) || !point(pts[k - 1])) return false;
    placer(pts[k], pts[k - 1], presDe(dedans));
    return true;
  }

  // A trace's end put just inside or just outside a tolerance from another trace's end or a
  // cell's origin, of this file or of those delivered with it.
  bool extremite(bool dedans) {
    auto v = traces(2);
    std::vector<json> cibles = extremites(places);
    for (const auto& p : noms.points) cibles.push_back(json::array({p[0], p[1]}));
    if (v.empty() || cibles.empty()) return false;
    json& e = *choisir(alea, v).element;
    json& pts = e["points"];
    const std::size_t n = pts.size();
    const std::size_t k = tirer(alea, 2) == 0 ? 0 : n - 1;
    if (!point(pts[k])) return false;
    placer(pts[k], choisir(alea, cibles), presDe(dedans));
    if (type(e) == 6) pts[k == 0 ? n - 1 : 0] = pts[k];  // a shape stays closed
    return true;
  }

  // A copy of one of the plan's cells, or texts, named after the catalogues.
  bool catalogue(bool cellule) {
    const std::vector<std::string>& liste = cellule ? noms.cellules : noms.textes;
    // Copied from any element, the protected ones too: the copy is renamed.
    std::vector<Place> v =
        cellule ? filtrer([](const Place& p) { return type(*p.element) == 2 && p.element->contains("cell"); }, &tous)
                : textes(&tous);
    if (v.empty() || liste.empty()) return false;
    std::string nom = liste[tirer(alea, liste.size())];
    json* copie = copier(choisir(alea, v));
    if (copie == nullptr) return false;
    if (cellule) (*copie)["cell"]["name"] = std::move(nom);
    else (*copie)["text"]["runs"] = json::array({{{"kind", "plain"}, {"text", std::move(nom)}}});
    return true;
  }

  bool fichier3D() {
    auto h = doc.find("header");
    if (h == doc.end() || !h->is_object()) return false;
    (*h)["is3d"] = !(h->contains("is3d") && (*h)["is3d"] == true);
    return true;
  }

  bool secondModele() {
    auto it = doc.find("models");
    if (it == doc.end() || !it->is_array() || it->empty() || !(*it)[0].is_object()) return false;
    json modele = (*it)[0];
    modele["elements"] = json::array();
    if (modele.contains("name") && modele["name"].is_string()) modele["name"] = modele["name"].get<std::string>() + "2";
    it->push_back(std::move(modele));
    return true;
  }

  bool appliquer(Mutation m) {
    switch (m) {
      case Mutation::nomNiveau: return nomNiveau();
      case Mutation::nomCellule: return nomCellule();
      case Mutation::nombre: return nombre();
      case Mutation::niveauElement: return niveauElement();
      case Mutation::texte: return texte();
      case Mutation::pointSurExtremite: return pointSurExtremite();
      case Mutation::supprimer: return supprimer();
      case Mutation::dupliquer: return dupliquer();
      case Mutation::groupe: return groupe();
      case Mutation::enfants: return enfants();
      case Mutation::typeElement: return typeElement();
      case Mutation::typeComposant: return typeComposant();
      case Mutation::police: return police();
      case Mutation::genreTexte: return genreTexte();
      case Mutation::inverser: return inverser();
      case Mutation::deconnecter: return deconnecter();
      case Mutation::deplacerCellule: return deplacerCellule();
      case Mutation::sommetDedans: return sommet(true);
      case Mutation::sommetDehors: return sommet(false);
      case Mutation::extremiteDedans: return extremite(true);
      case Mutation::extremiteDehors: return extremite(false);
      case Mutation::celluleCatalogue: return catalogue(true);
      case Mutation::texteCatalogue: return catalogue(false);
      case Mutation::fichier3D: return fichier3D();
      case Mutation::secondModele: return secondModele();
    }
    return false;
  }

  // The file's elements; those of the protected cells one time in eight only.
  void recenser() {
    if (auto it = doc.find("models"); it != doc.end() && it->is_array())
      for (json& modele : *it)
        if (modele.is_object() && modele.contains("elements"))
          elements(modele["elements"], true, false, noms.proteges, tous, 0);
    places = tous;
    if (tirer(alea, 8) != 0) std::erase_if(places, [](const Place& p) { return p.protege; });
  }

  bool muter() {
    recenser();
    // Weighted so that most plans still pass the early checks: a required level renamed, a
    // header's units or the frame's name changed, a 3D file or a second model stop a plan before
    // its network stages.
    using enum Mutation;
    static constexpr std::array<std::pair<Mutation, int>, 25> kPoids = {{
        {nomNiveau, 1}, {nomCellule, 2}, {nombre, 6}, {niveauElement, 4}, {texte, 4}, {pointSurExtremite, 5},
        {supprimer, 3}, {dupliquer, 3}, {groupe, 4}, {enfants, 6}, {typeElement, 2}, {typeComposant, 1},
        {police, 2}, {genreTexte, 2}, {inverser, 2}, {deconnecter, 2}, {deplacerCellule, 2}, {sommetDedans, 2},
        {sommetDehors, 2}, {extremiteDedans, 3}, {extremiteDehors, 3}, {celluleCatalogue, 2}, {texteCatalogue, 2},
        {fichier3D, 1}, {secondModele, 1},
    }};
    int total = 0;
    for (const auto& [m, poids] : kPoids) total += poids;
    // A plan whose elements are all protected (a file that holds its title block only) is given
    // the mutations that add elements, and its protected elements after those tries only.
    for (int essai = 0; essai < 24; ++essai) {
      if (essai == 16) places = tous;
      int tirage = static_cast<int>(tirer(alea, static_cast<std::size_t>(total)));
      std::size_t i = 0;
      while (tirage >= kPoids[i].second) tirage -= kPoids[i++].second;
      const Mutation m = kPoids[i].first;
      // A 3D file and a second model stop the plan at its first checks: a quarter of their draws.
      if ((m == fichier3D || m == secondModele) && tirer(alea, 4) != 0) continue;
      if (appliquer(m)) return true;
    }
    return false;
  }
};

// Any other JSON document: one of its numbers or texts changed, or an array's entry dropped or
// doubled.
void feuilles(json& v, std::vector<json*>& sortie) {
  if (!v.is_object() && !(v.is_array() && v.empty())) sortie.push_back(&v);
  if (v.is_array() || v.is_object())
    for (json& x : v) feuilles(x, sortie);
}

void muterDocument(json& doc, Alea& alea, const NomsPlan& noms) {
  std::vector<json*> v;
  feuilles(doc, v);
  if (v.empty()) return;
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

// The design file's document; discarded when it is none or nested too deep to be a plan.
json lire(std::string_view texte) {
  if (tropProfond(texte)) return json(json::value_t::discarded);
  return json::parse(texte, nullptr, false);
}

std::string ecrire(const json& doc) { return doc.dump(-1, ' ', false, json::error_handler_t::replace); }

// The model's elements without its protected cells, then the clean model's protected cells, in
// file position order.
json elementsRepares(const json& elements, const json& propres, const std::vector<std::string>& proteges) {
  json sortie = json::array();
  for (const json& e : elements)
    if (!contient(proteges, nomCelluleDe(e))) sortie.push_back(e);
  for (const json& e : propres)
    if (contient(proteges, nomCelluleDe(e))) sortie.push_back(e);
  const auto position = [](const json& e) {
    return e.is_object() && e.contains("pos") && e["pos"].is_number_unsigned() ? e["pos"].get<std::uint64_t>() : 0;
  };
  std::stable_sort(sortie.begin(), sortie.end(), [&](const json& a, const json& b) { return position(a) < position(b); });
  return sortie;
}

}  // namespace

std::optional<std::string> muterPlanPar(Mutation mutation, std::string_view texte, std::uint32_t graine,
                                        const NomsPlan& noms) {
  json doc = lire(texte);
  if (doc.is_discarded()) return std::nullopt;
  Alea alea(graine);
  Plan plan{doc, alea, noms, {}, {}};
  plan.recenser();
  if (!plan.appliquer(mutation)) return std::nullopt;
  return ecrire(doc);
}

std::vector<std::array<double, 2>> pointsDuPlan(std::string_view texte) {
  json doc = lire(texte);
  std::vector<std::array<double, 2>> sortie;
  if (!doc.is_object()) return sortie;
  Alea alea(0);
  const NomsPlan aucun;
  Plan plan{doc, alea, aucun, {}, {}};
  plan.recenser();
  for (const json& p : extremites(plan.tous)) sortie.push_back({p[0].get<double>(), p[1].get<double>()});
  return sortie;
}

std::optional<std::string> reparerPlan(std::string_view texte, std::string_view propre, const NomsPlan& noms) {
  json doc = lire(texte);
  const json ref = lire(propre);
  if (!doc.is_object() || !ref.is_object()) return std::nullopt;
  const json avant = doc;
  if (ref.contains("header")) {
    json entete = ref["header"];
    // Ids and groups given since stay free.
    if (doc.contains("header") && doc["header"].is_object() && entete.is_object())
      for (const char* cle : {"nextElementId", "nextGraphicGroup"})
        if (doc["header"].contains(cle) && doc["header"][cle].is_number_unsigned() && entete.contains(cle) &&
            entete[cle].is_number_unsigned())
          entete[cle] = std::max(entete[cle].get<std::uint64_t>(), doc["header"][cle].get<std::uint64_t>());
    doc["header"] = std::move(entete);
  }
  if (ref.contains("levels")) doc["levels"] = ref["levels"];
  if (doc.contains("models") && doc["models"].is_array() && ref.contains("models") && ref["models"].is_array()) {
    json& modeles = doc["models"];
    const json& propres = ref["models"];
    while (modeles.size() > propres.size()) modeles.erase(modeles.size() - 1);
    for (std::size_t m = 0; m < modeles.size(); ++m)
      if (modeles[m].is_object() && modeles[m].contains("elements") && modeles[m]["elements"].is_array() &&
          propres[m].is_object() && propres[m].contains("elements") && propres[m]["elements"].is_array())
        modeles[m]["elements"] = elementsRepares(modeles[m]["elements"], propres[m]["elements"], noms.proteges);
  }
  if (doc == avant) return std::nullopt;
  return ecrire(doc);
}

std::optional<std::string> muterPlan(std::string_view texte, std::uint32_t graine, const NomsPlan& noms) {
  json doc = lire(texte);
  if (doc.is_discarded()) return std::nullopt;
  Alea alea(graine);
  Plan plan{doc, alea, noms, {}, {}};
  if (!plan.muter()) muterDocument(doc, alea, noms);
  return ecrire(doc);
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
  if (sens.planPropre && tirage == 2) {
    // A plan stopped early gets its descendants back to the later stages.
    const auto repare = reparerPlan(std::string_view(reinterpret_cast<const char*>(data) + prefixe, size - prefixe),
                                    sens.planPropre(data), noms);
    if (repare && prefixe + repare->size() <= maxSize) {
      std::memcpy(data + prefixe, repare->data(), repare->size());
      return prefixe + repare->size();
    }
  }
  auto r = muterPlan(std::string_view(reinterpret_cast<const char*>(data) + prefixe, size - prefixe), grainePlan, noms);
  if (!r && sens.planPropre && tirer(alea, 2) == 0) r = muterPlan(sens.planPropre(data), grainePlan, noms);
  if (!r || prefixe + r->size() > maxSize) return octets();
  std::memcpy(data + prefixe, r->data(), r->size());
  return prefixe + r->size();
}

}  // namespace fuzz
