#include "game/cars/DestroyInSecs.h"

#include "engine/core/World.h"

void DestroyInSecs::Start() { vb::Destroy(entity(), delay); }
