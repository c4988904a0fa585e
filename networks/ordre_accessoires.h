/*
 * Declares both checks over a built cable graph, each returning 0 with its findings appended to
 * `erreurs`. The end check takes either a prepared index of previous-version ends, which reads
 * each network once and keeps it for later calls, or a model from which a fresh index is built on
 * each call.
 */
#pragma once
// Accessory order at the network cells and dangling cable ends.
#include <cstdint>
#include <vector>
#include "engine/halvorn.h"
#include "engine/verplanfichiers.h"
#include "engine/verplaninfo.h"
#include "host/model_ref.h"
#include "networks/extremites_anterieures.h"
#include "networks/verreseau.h"
#include "standard/verelement.h"

std::int32_t cable_controlerOrdreAccessoires(std::vector<vererreur>& erreurs, const verreseau& reseau,
                                             const verfichier& fichier, const verplaninfo& plan);
// Reuse one index across the ends of a verification rather than calling the model overload for
// each end.
std::int32_t cable_controlerBoutPendant(std::vector<vererreur>& erreurs, const verelement& element,
                                        std::uint8_t debut, std::int32_t noeud, const verreseau& reseau,
                                        const verfichier& fichier, const cable_extremitesAnterieures& precedente,
                                        const std::vector<host::ModelRef>& voisins);
// The same with the previous version's ends read for this end alone.
std::int32_t cable_controlerBoutPendant(std::vector<vererreur>& erreurs, const verelement& element,
                                        std::uint8_t debut, std::int32_t noeud, const verreseau& reseau,
                                        const verfichier& fichier, host::ModelRef modelePrecedent,
                                        const std::vector<host::ModelRef>& voisins);
