#pragma once
// A number that tells whether an open model changed since it was last read.
#include <cstdint>

#include "host/model_ref.h"

namespace host {

// The model's revision: it changes with every change to its file (an element added, replaced or
// deleted, a level created, ...) and no two open models, nor two states of one, share it, so that
// what was read from the model at a revision still holds while the revision is the same. 0 for a
// handle that is not open.
std::uint64_t modelRevision(ModelRef model);

}  // namespace host
