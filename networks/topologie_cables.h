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
// file's comparison records. Closes the work files it opens; writes nothing in Temp. 0, or 0x8000
// without any finding when the plan's neighbours are not known (cable_ouvrirPlansVoisins), or a
// cable end could not be brought into a neighbour's system (geo_voisinInconnu): "Impossible de
// convertir les coordonnées du plan %s." with the plan's name in the message list then.
std::int32_t ctrl_topologieCables(std::vector<vererreur>& erreurs, const std::vector<verecart>& ecarts,
                                  const vercontexte& contexte, const verplaninfo& plan, verfichier& fichier);

// The open network files of the plans whose footprints lie within 10.0 UORs of the plan's
// footprint (each plan once, never the plan itself), in the order the footprints are found; empty
// without a footprint shape or footprint drawing. Each is read in its declared projection: a
// neighbour whose file carries another system key than its declared projection (or none, when it
// declares another than the plan's) is listed as an extract made in memory carrying the declared
// projection's key (nothing is written). 0; or 0x8000 with no neighbour when they are not known,
// told in the message list: the footprint drawing does not carry the folder's system (a footprint
// could not be brought into it: "Impossible de convertir les coordonnées du plan %s." with the
// plan's name), or a footprint near the plan's names no plan of the folder (a plan set aside at
// the folder's opening: "Le plan %s n'est pas vérifié : son voisin %s ne l'est pas."). The
// caller closes every model but the host's active one and those of the request's index.
// With the request's index (contexte.voisins), each neighbour's file is opened once and what the
// neighbour search can accept of it kept there as an extract (as it is, or in its declared
// projection) for the later plans of the request (the active file excepted), and the listed model
// is that extract; the index is first told that the plan asks, and is left the extract of the
// plan's own network file when a bordering plan of the request is still to come.
std::int32_t cable_ouvrirPlansVoisins(std::vector<host::ModelRef>& voisins, const verplaninfo& plan,
                                      const vercontexte& contexte);

// Whether the model is one the request's index keeps open.
bool cable_voisinIndexe(const vercontexte& contexte, host::ModelRef modele);
