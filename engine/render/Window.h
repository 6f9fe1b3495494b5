#pragma once

#include "engine/core/EngineSystem.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace vb {

/// How the game window opens.
struct WindowSettings {
  std::string title = "VroomBall"; ///< in the title bar
  int width = 1280;                ///< client size in pixels
  int height = 720;                ///< client size in pixels
  bool fullscreen = false;         ///< desktop-sized fullscreen
  bool vsync = true;               ///< best effort: drivers that cannot sync say so in the log and run free
};

/// The desktop window with its OpenGL 3.3 core context. As a system it pumps the SDL events in the
/// input phase: it handles closing, resizing (keeping Screen's size current) and the fullscreen toggle
/// (F11 or Alt+Enter) itself and hands every event to its listeners, in the order they were added.
class Window final : public EngineSystem {
public:
  /// Receives each SDL event of the frame; SDL's headers are the listener's business.
  using EventListener = std::function<void(const SDL_Event&)>;

  /// Opens the window and its context; null (with an error line in the log) when that fails.
  static std::unique_ptr<Window> Open(const WindowSettings& settings);
  /// Closes the context and the window.
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Adds a listener; the returned id removes it again.
  int AddEventListener(EventListener listener);
  /// Removes a listener (harmless for an unknown id).
  void RemoveEventListener(int id);

  /// True once the player closed the window (or the game asked to quit).
  bool quitRequested() const { return _quitRequested; }
  /// Asks the game loop to stop.
  void RequestQuit() { _quitRequested = true; }

  /// True in desktop fullscreen.
  bool fullscreen() const { return _fullscreen; }
  /// Switches between desktop fullscreen and the windowed size; false when the system refuses.
  bool SetFullscreen(bool fullscreen);
  /// True when buffer swaps wait for the display's refresh.
  bool vsync() const { return _vsync; }

  /// Size of the drawable surface in pixels (what Screen reports).
  int drawableWidth() const { return _drawableWidth; }
  /// Height of the drawable surface in pixels.
  int drawableHeight() const { return _drawableHeight; }

  /// Shows the back buffer.
  void SwapBuffers();

  /// Phase 1: drains the SDL event queue.
  void PollInput() override;

private:
  Window() = default;
  void HandleEvent(const SDL_Event& event);
  void RefreshDrawableSize();

  struct Listener {
    int id;
    EventListener callback;
  };

  SDL_Window* _window = nullptr;
  void* _context = nullptr; ///< SDL_GLContext
  std::vector<Listener> _listeners;
  int _nextListenerId = 1;
  int _drawableWidth = 0;
  int _drawableHeight = 0;
  bool _quitRequested = false;
  bool _fullscreen = false;
  bool _vsync = false;
};

} // namespace vb
