#include "game/frontend/GenericScreen.h"

namespace Tovi {

void GenericScreen::Show(bool) {}

} // namespace Tovi
