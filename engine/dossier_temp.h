#pragma once
// The folder's Temp directory and the work files written into it. Temp is a folder of the
// delivery: a supplier may have left files there, and it may be a symbolic link (to Livre, say).
// Only a directory that is no link is ever written into, and a work file never replaces an
// entry that is already there: what the system removes again is only what it wrote.
#include <cstdint>
#include <string>
#include <vector>

// True when `repertoire` names a directory that is not a symbolic link (the path resolved without
// regard to case, a separator at its end or not).
bool dossier_repertoireReel(const std::wstring& repertoire);

// False when `chemin` names a symbolic link (a work file is never written through one, which
// could lead onto a delivered file); true otherwise, nothing there included.
bool dossier_fichierTravailReel(const std::wstring& chemin);

// Copies `source` into the Temp directory as a new file under the source's own name (the name
// tells the plan's kind): in Temp itself or, when Temp holds an entry of that name (without regard
// to case), in a new folder of Temp "<name>_<n>". The copy's path in `copie` (set even on failure,
// for the message); the entries made are appended to `crees`, in the order that removes them
// (the copy, then its folder). 0, or 0x8000 when Temp is no real directory
// (dossier_repertoireReel), no folder can be made or the copy fails; nothing is left behind then.
std::int32_t dossier_copierDansTemp(std::vector<std::wstring>& crees, std::wstring& copie, const std::wstring& source,
                                    const std::wstring& repTemp);

// Removes the entries listed (what dossier_copierDansTemp made), in order, and empties the list.
void dossier_supprimerDeTemp(std::vector<std::wstring>& crees);

// Tells the user in the message list that a file could not be written: "Impossible d'écrire le
// fichier %s.".
void dossier_signalerEcritureImpossible(const std::wstring& chemin);
