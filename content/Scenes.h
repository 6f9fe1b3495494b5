#pragma once

namespace vb {
class SceneManager;
}

/// Registers the game's scenes: the boot scene at index 0, then "Game".
void RegisterScenes(vb::SceneManager& scenes);
