#pragma once
// What every harness shares. A harness is one function that libFuzzer, or the replay driver of
// the normal build, calls with each input; it writes only under its process's temporary folder,
// keeps no clock or randomness of its own and hands every input to its reader. Under libFuzzer a
// crash, a sanitizer report, an exception out or a hang is the fault; the replay of the normal
// build also compares what the reader made of each input (fuzz::issue) with the outcome recorded
// for it in fuzz/attendus/<harness>.tsv. A harness's set-up (fixtures, folders, databases) runs in
// LLVMFuzzerInitialize, before the first input, and stops the process when it fails.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fuzz {

// Records what the reader made of the current input (its status, result code or refusal
// message, as one short line): the replay compares it with the outcome expected for the input.
// Paths under dossierTemporaire() are given relative to it.
void issue(const std::string& texte);

// Stops the process at once with a message naming what failed, its temporary folder removed: a
// harness whose set-up fails must not pass its inputs. No exit handler runs: a failure during an
// input is not reported as that input's fault.
[[noreturn]] void echecPreparation(const std::string& quoi);

// The outcome recorded since the last call, on one line of at most 200 bytes (tabs and line ends
// made spaces, other control characters "?"), and forgotten; "(aucune issue)" when the harness recorded none.
std::string prendreIssue();

// The text of the host's last message (message centre, list or box) since its log was emptied,
// in UTF-8; empty when there is none.
std::string dernierMessage();

// The process's own folder under the system's temporary directory, made at its first use and
// removed with everything in it when the process ends normally. Ends with "/". A harness makes it
// in its set-up: a temporary directory that is missing, no folder or not writable stops the
// process (echecPreparation), naming it.
const std::wstring& dossierTemporaire();

// The input as bytes.
inline std::string_view octets(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The input as UTF-16 units (a trailing odd byte is dropped), joined into wide text as the
// platform's clipboard and wide strings give it: unpaired surrogates and NUL units kept.
std::wstring texteUtf16(const std::uint8_t* data, std::size_t size);

// Writes the bytes as the whole file (made or replaced, its folders made). False when it could not
// be written.
bool ecrire(const std::wstring& chemin, std::string_view contenu);

// Writes the file the input is read from (as `ecrire`); stops the process (echecPreparation),
// naming the file, when it cannot be written: an input its reader never saw must not pass.
void ecrireEntree(const std::wstring& chemin, std::string_view contenu);

// Removes a file or a folder with everything in it; nothing when it is not there.
void supprimer(const std::wstring& chemin);

// Removes everything inside a folder, the folder itself kept.
void vider(const std::wstring& dossier);

}  // namespace fuzz
