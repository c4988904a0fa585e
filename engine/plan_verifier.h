#pragma once
// The per-plan driver: builds the plan's file set, runs every check in a fixed order, stops
// early where a stage finds errors, and leaves the plan's statuses, error list and comparison
// list filled. The order, the stops and the statuses are this file's alone.
#include <cstdint>

#include "engine/halvorn.h"
#include "engine/vercontexte.h"

// What became of a plan's verification.
enum class plan_issue {
  faite,                   // the statuses and lists say what was found (or that it could not be verified)
  faiteComparaisonEcrite,  // the same, and the compare CSV written anew (mode 2)
  memoireInsuffisante,     // stopped for want of memory: nothing of it stands, and nothing was written
};

// Verifies `plan` in the context's Livre directory; mode 1 verify, 2 verify and write the compare
// CSV (of a plan that reaches the comparison, once its verification is through). The caller has
// emptied the plan's lists and rebuilt the context. Every work file opened here is closed before
// the return unless it is the host's active model. Never throws: a plan whose verification fails
// unexpectedly gets `statuts`[0] = 2. A plan that cannot be verified for want of memory, wherever
// an allocation fails ("Mémoire insuffisante pour vérifier le plan %s." in the message list), or
// of a work file (told by the stage) gets 2 with no finding: none would say anything about it.
void plan_verifier(verplan& plan, std::int32_t mode, vercontexte& contexte, drapeauxVerification drapeaux);
// The same, telling what became of it.
plan_issue plan_verifierIssue(verplan& plan, std::int32_t mode, vercontexte& contexte, drapeauxVerification drapeaux);
