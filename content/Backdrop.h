#pragma once

/// The lit arena behind the menus: floor with markings, boards, goals and the ball, a camera and the sun.
namespace Backdrop {

/// Builds it in the active scene. The camera is tagged "MainCamera" and carries the audio listener.
void Build();

} // namespace Backdrop
