#include "engine/services/SavedFiles.h"

namespace vb {

void SavedFiles::Persist() {}

} // namespace vb
