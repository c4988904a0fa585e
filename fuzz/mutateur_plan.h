#pragma once
// Mutations of plans as plans: a design file (docs/design-file.md) is read, one thing a real plan
// could carry is changed (a number, a level, cell or text name, a point, an element, a graphic
// group, a cell's children) and the file written back, so that most mutated plans still load and
// pass the early checks, and the fuzzer spends its time in the later stages. Any other JSON
// document gets its numbers and texts changed. Deterministic: the same text and seed give the
// same result.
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
  std::vector<std::string> niveaux;
  std::vector<std::string> cellules;
  std::vector<std::string> textes;
};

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
// to any value), otherwise, and for inputs that do not parse, libFuzzer's own byte mutator (none
// in the replay build: the input is left as it is). The new size, at most maxSize.
std::size_t muterEntree(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned int graine,
                        std::size_t prefixe, const NomsPlan& noms = {}, const SensPrefixe& sens = {});

}  // namespace fuzz
