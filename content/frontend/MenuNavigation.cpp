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
  // The groups change only when another screen comes on top; a match frame costs a few checks.
  if (top != _appliedTop || _groups.size() != _layers.size()) Apply(top);
  if (top && top->back && vb::UiInput::current().cancel) top->back();
}

void MenuNavigation::Apply(const Layer* top) {
  _appliedTop = top;
  _groups.resize(_layers.size());
  for (size_t i = 0; i < _layers.size(); ++i) {
    vb::Entity* root = _layers[i].root;
    if (!root) continue;
    vb::CanvasGroup* group = _groups[i].get();
    if (!group) group = root->GetComponent<vb::CanvasGroup>();
    if (!group) group = &root->AddComponent<vb::CanvasGroup>();
    _groups[i] = group;
    const bool operable = !top || &_layers[i] == top;
    // A screen nested in another (the reset confirmation in the settings) answers for itself alone.
    group->SetIgnoreParentGroups(true);
    group->SetInteractable(operable);
    group->SetBlocksRaycasts(operable);
  }
}
