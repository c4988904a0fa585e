#pragma once
// Running out of memory says nothing about a plan: an allocation failure is never turned into a
// result (a finding, a failure code, an empty value) but passed on to the plan's driver, which
// leaves the plan not verified.

// Called first in a `catch (...)` (or `catch (const std::exception&)`) block that turns a failure
// into a result: rethrows the exception being handled when it is std::bad_alloc, returns otherwise.
void stbMemoire_relancer();

// Throws std::bad_alloc when the host refused a design file for want of memory (its status
// host::kOutOfMemory).
void stbMemoire_verifierStatut(int statutHote);
