#pragma once
// Mutations of plans as plans: a design file (docs/design-file.md) is read, one thing a real plan
// could carry is changed (a number, a level, cell or text name, a point, an element, a graphic
// group, a cell's children, an element's type, a font, a text's kind, a trace's direction or
// disconnects, a cell moved whole, a point put just inside or just outside a tolerance of the
// checks, a cell or text of the standard's catalogues added, the file made 3D or given a second
// model) and the file written back, so that most mutated plans still load and pass the early
// checks, and the fuzzer spends its time in the later stages. Any other JSON document gets its
// numbers and texts changed. Deterministic: the same text and seed give the same result.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Names a real plan could carry besides those of the mutated file itself (UTF-8): the standard's
// level catalogues, cell and text names. Near misses of them are made by the mutator.
struct NomsPlan {
  std::vector<std::string> niveaux;  // required: a level of these keeps its name but one time in eight
  std::vector<std::string> cellules;
  std::vector<std::string> textes;
  std::vector<std::string> polices;
  // Cells whose change stops a plan before its later stages (title blocks, frame): they and what
  // they hold are changed one mutation in eight only.
  std::vector<std::string> proteges;
  // Points of the files delivered with the mutated one (trace ends, cell origins: x, y), that a
  // point may be put on or near.
  std::vector<std::array<double, 2>> points;
  // The distances the checks compare with (UORs), approached from both sides; 2 UORs, the
  // distance of the trace checks, when none is given.
  std::vector<double> tolerances;
};

// The mutations of a plan, one by one, for the tests that check each makes the fault it is for.
// muterPlan draws them, most often those that keep a plan through the early checks.
enum class Mutation {
  nomNiveau, nomCellule, nombre, niveauElement, texte, pointSurExtremite, supprimer, dupliquer, groupe,
  enfants,
  typeElement,        // another type its fields still describe: a line, line string or curve...
  typeComposant,      // ...or a component of a complex element made one the complex refuses
  police,             // a text's font
  genreTexte,         // a text run's kind, plain or enter-data field
  inverser,           // a trace's vertices in the reverse order
  deconnecter,        // a disconnect added in a trace
  deplacerCellule,    // a cell's origin and all it holds moved alike
  sommetDedans,       // a vertex put just inside a tolerance from the vertex before it...
  sommetDehors,       // ...or just outside
  extremiteDedans,    // a trace's end put just inside a tolerance from a point of this file or
  extremiteDehors,    // those delivered with it, or just outside
  celluleCatalogue,   // a cell of the standard's catalogues added
  texteCatalogue,     // a text of the standard's network words added
  fichier3D,          // the header made 3D
  secondModele,       // a second model added
};

// The document changed by that one mutation; nothing when it is no plan or the mutation finds
// nothing to change.
std::optional<std::string> muterPlanPar(Mutation mutation, std::string_view texte, std::uint32_t graine,
                                        const NomsPlan& noms = {});

// The ends of a plan's traces and the origins of its cells (x, y); none when it is no plan.
std::vector<std::array<double, 2>> pointsDuPlan(std::string_view texte);

// A mutated plan brought back towards the clean plan it was made from, so that its descendants
// reach the later stages again: the header, the level table, the models' count and the protected
// cells (NomsPlan::proteges) put back as the clean plan has them, the rest kept. Nothing when
// either is no plan or nothing changed.
std::optional<std::string> reparerPlan(std::string_view texte, std::string_view propre, const NomsPlan& noms);

// The document changed in one thing; nothing when the text is no JSON document (or one nested
// too deep to be a plan).
std::optional<std::string> muterPlan(std::string_view texte, std::uint32_t graine, const NomsPlan& noms = {});

// What a harness whose prefix tells what the plan after it stands for gives the mutator, so that
// a plan mostly keeps standing for what it was mutated as and stays a plan.
struct SensPrefixe {
  // A new value for one byte of the prefix, from its old value and a random number.
  std::uint8_t (*muter)(std::uint8_t ancien, std::uint32_t tirage) = nullptr;
  // The clean plan that the bytes after this prefix stand for: an input whose plan no longer
  // parses starts again from it, mutated, one time in two, instead of having its bytes mutated.
  std::string_view (*planPropre)(const std::uint8_t* prefixe) = nullptr;
};

// The custom mutator of a harness whose input is `prefixe` bytes of its own, then a JSON plan:
// mostly muterPlan on the plan (the prefix changed now and then: by `sens.muter` when given, else
// to any value; one time in ten, with `sens.planPropre`, the plan repaired: reparerPlan), otherwise, and for inputs that do not parse, libFuzzer's own byte mutator (none
// in the replay build: the input is left as it is). The new size, at most maxSize.
std::size_t muterEntree(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned int graine,
                        std::size_t prefixe, const NomsPlan& noms = {}, const SensPrefixe& sens = {});

}  // namespace fuzz
