/*
 * Keeps allocation failures flowing: one rethrows a handled bad_alloc, one maps the host's status.
 */
#include "toolbox/stb_memoire.h"

#include <new>

#include "host/model_ref.h"

void stbMemoire_relancer() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (...) {
  }
}

void stbMemoire_verifierStatut(int statutHote) {
  if (statutHote == host::kOutOfMemory) throw std::bad_alloc();
}
