#include "engine/render/Window.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/GlApi.h"

#include <SDL.h>

#include <algorithm>

namespace vb {
namespace {

constexpr const char* TAG = "Window";

void RequestContextAttributes() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, GL_CONTEXT_VERSION.major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, GL_CONTEXT_VERSION.minor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      GL_CONTEXT_VERSION.es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8); // floor shadows darken each pixel once
}

bool IsFullscreenToggle(const SDL_KeyboardEvent& key) {
  if (key.repeat) return false;
  if (key.keysym.sym == SDLK_F11) return true;
  return (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT);
}

} // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(TAG, std::string("cannot start the video system: ") + SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<Window> window(new Window());
  RequestContextAttributes();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window->_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                                     settings.height, flags);
  if (!window->_window) {
    Log::Error(TAG, std::string("cannot open the window: ") + SDL_GetError());
    return nullptr;
  }
  window->_context = SDL_GL_CreateContext(window->_window);
  if (!window->_context) {
    Log::Error(TAG, std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
    return nullptr;
  }
  window->_fullscreen = settings.fullscreen;
  Screen::SetFullscreenState(settings.fullscreen);
  Screen::SetFullscreenHandler([raw = window.get()](bool fullscreen) { return raw->SetFullscreen(fullscreen); });
  if (SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0) == 0)
    window->_vsync = settings.vsync;
  else
    Log::Info(TAG, std::string("swap interval not set, running without vsync: ") + SDL_GetError());
  window->RefreshDrawableSize();
  return window;
}

Window::~Window() {
  Screen::SetFullscreenHandler({});
  if (_context) SDL_GL_DeleteContext(_context);
  if (_window) SDL_DestroyWindow(_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::AddEventListener(EventListener listener) {
  _listeners.push_back({_nextListenerId, std::move(listener)});
  return _nextListenerId++;
}

void Window::RemoveEventListener(int id) {
  std::erase_if(_listeners, [id](const Listener& listener) { return listener.id == id; });
}

bool Window::SetFullscreen(bool fullscreen) {
  if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(TAG, std::string("cannot change fullscreen mode: ") + SDL_GetError());
    return false;
  }
  _fullscreen = fullscreen;
  Screen::SetFullscreenState(fullscreen);
  RefreshDrawableSize();
  return true;
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(_window); }

void Window::PollInput() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    HandleEvent(event);
    // A listener may remove itself while being called; walk a copy.
    const std::vector<Listener> listeners = _listeners;
    for (const Listener& listener : listeners) listener.callback(event);
  }
}

void Window::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
  case SDL_QUIT:
    _quitRequested = true;
    break;
  case SDL_WINDOWEVENT:
    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshDrawableSize();
    break;
  case SDL_KEYDOWN:
    if (IsFullscreenToggle(event.key)) SetFullscreen(!_fullscreen);
    break;
  default:
    break;
  }
}

void Window::RefreshDrawableSize() {
  SDL_GL_GetDrawableSize(_window, &_drawableWidth, &_drawableHeight);
  Screen::SetSize(_drawableWidth, _drawableHeight);
}

} // namespace vb
