#pragma once

#include "engine/core/Component.h"

/// Marks a development-only entity (test buttons, read-outs): it switches itself off at creation
/// unless `_showInBuild` is set in the content.
class OnlyInDebug : public vb::Component {
public:
  bool _showInBuild = false;

protected:
  void Awake() override;
};
