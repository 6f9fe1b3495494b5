#include "content/frontend/MenuNavigation.h"

#include "engine/core/Entity.h"
#include "engine/input/UiInput.h"
#include "engine/ui/CanvasGroup.h"

const MenuNavigation::Layer* MenuNavigation::Topmost() const {
  for (const Layer& layer : _layers)
    if (layer.shown && layer.shown()) return &layer;
  return nullptr;
}

void MenuNavigation::Update() {
  const Layer* top = Topmost();
  for (const Layer& layer : _layers) {
    if (!layer.root) continue;
    vb::CanvasGroup* group = layer.root->GetComponent<vb::CanvasGroup>();
    if (!group) group = &layer.root->AddComponent<vb::CanvasGroup>();
    const bool operable = !top || &layer == top;
    // A screen nested in another (the reset confirmation in the settings) answers for itself alone.
    group->SetIgnoreParentGroups(true);
    group->SetInteractable(operable);
    group->SetBlocksRaycasts(operable);
  }
  if (top && top->back && vb::UiInput::current().cancel) top->back();
}
