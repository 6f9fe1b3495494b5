#include "game/frontend/AddItemsScreen.h"

namespace Tovi {

void AddItemsScreen::Show(bool show) { GenericScreen::Show(show); }
void AddItemsScreen::Setup() {}
void AddItemsScreen::OnAdPressed() {}
void AddItemsScreen::OnAddItemShowResult(int) {}
void AddItemsScreen::ShowResults() {}

} // namespace Tovi
