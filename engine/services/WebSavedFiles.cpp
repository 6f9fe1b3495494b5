#include "engine/services/SavedFiles.h"

#include <emscripten/emscripten.h>

namespace vb {

void SavedFiles::Persist() {
  // The page mounted the user folder on IndexedDB; this copies the changed files there. Saves that
  // come while a copy runs are taken by one more copy after it.
  EM_ASM({
    if (typeof IDBFS == 'undefined') return;
    if (Module.vbSaving) {
      Module.vbSaveAgain = true;
      return;
    }
    const copy = function() {
      Module.vbSaving = true;
      FS.syncfs(
          false, function(error) {
            Module.vbSaving = false;
            if (error) console.warn('VroomBall: saving to the browser failed: ' + error);
            if (Module.vbSaveAgain) {
              Module.vbSaveAgain = false;
              copy();
            }
          });
    };
    copy();
  });
}

} // namespace vb
