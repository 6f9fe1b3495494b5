#pragma once

class Arena;

namespace vb {
class Entity;
}

/// The arena's looks (day stadium, neon night, sunset beach): floor materials, colours, sky domes and
/// decorations, and the table of looks for the first matches.
namespace ArenaLooks {

/// Number of looks Fill adds.
constexpr int LOOK_COUNT = 3;

/// Adds the looks and their decorations (under `root`) to the arena, with the table for the first matches.
void Fill(Arena& arena, vb::Entity& root);

} // namespace ArenaLooks
