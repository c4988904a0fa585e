#pragma once
// The cable topology of a plan's electricity file, against its previous version and its
// neighbouring plans.
#include <cstdint>
#include <vector>

#include "engine/halvorn.h"
#include "engine/vercontexte.h"
#include "engine/verplanfichiers.h"
#include "engine/verplaninfo.h"
#include "host/model_ref.h"

// Errors 2061 to 2067 on the cables of the electricity file (`fichier`: a one-file plan's file,
// a three-file plan's EL2 file); `plan` is the plan record of theme 62 with its theme model open.
// Marks in the file's element table the unchanged elements touching what the delivery changed
// (status 3 and the end at the change), which the later stages read. Reads only the network
// file's comparison records. Closes the work files it opens and deletes the copies it wrote in
// Temp; nothing else of Temp is touched. 0, or 0x8000 without any check made when a neighbour's
// copy could not be written (told in the message list): the plan's neighbours are not known.
std::int32_t ctrl_topologieCables(std::vector<vererreur>& erreurs, const std::vector<verecart>& ecarts,
                                  const vercontexte& contexte, const verplaninfo& plan, verfichier& fichier);

// The open network files of the plans whose footprints lie within 10.0 UORs of the plan's
// footprint (each plan once, never the plan itself), in the order the footprints are found; empty
// without a footprint shape or footprint drawing. A neighbour whose file carries another system
// than its declared projection (or none, when it declares another than the plan's) is copied into the Temp directory as a new file
// (dossier_copierDansTemp, given its write bit), what was made added to `copies`, and the copy, given
// that projection, is listed instead. 0, or 0x8000 when such a copy cannot be written (Temp no
// real directory included): "Impossible d'écrire le fichier %s." with the copy's path in the
// message list, and that neighbour left out. The caller closes every model but the host's active
// one and those of the request's index, and deletes the copies (dossier_supprimerDeTemp).
// With the request's index (contexte.voisins), each neighbour's file, or its copy, is opened or
// written once and what the neighbour search can accept of it kept there as an extract for the
// later plans of the request (the active file excepted), its copies left out of `copies`, and the
// listed model is that extract; the index is first told that the plan asks, and is left the
// extract of the plan's own network file when a bordering plan of the request is still to come.
std::int32_t cable_ouvrirPlansVoisins(std::vector<host::ModelRef>& voisins, std::vector<std::wstring>& copies,
                                      const verplaninfo& plan, const vercontexte& contexte);

// Whether the model is one the request's index keeps open.
bool cable_voisinIndexe(const vercontexte& contexte, host::ModelRef modele);
