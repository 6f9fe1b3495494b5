#include "app/GameSession.h"

#include "app/RunClock.h"
#include "content/Scenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/Prefs.h"
#include "game/match/InstantReplay.h"
#include "game/match/SplitScreen.h"
#include "game/shell/GraphicsSetting.h"

namespace vb {
namespace {

std::unique_ptr<RenderSystem> MakeRender(Window* window) {
  std::unique_ptr<RenderBackend> backend;
  if (window) backend = GlRenderBackend::Create(*window);
  // Without a window there is no picture: no passes are built, as in `vroomball --headless`.
  if (!backend) backend = std::make_unique<NullRenderBackend>(NullPasses::Skip);
  return std::make_unique<RenderSystem>(std::move(backend));
}

} // namespace

GameSession::GameSession(const CommandLine& options, bool presented)
    : _options(options),
      _audio(AudioSystem::Create(AudioMode::Silent)),
      _window(options.headless ? nullptr : Window::Open({"VroomBall", options.windowWidth, options.windowHeight, false, false})),
      _render(MakeRender(_window.get())),
      _clock(RunClock::For(_options, _world)) {
  _world.SetHasView(_window != nullptr || presented);
  if (_window) _world.AddSystem(*_window);
  _platform = std::make_unique<Platform>(_world, _options, *_render, _window != nullptr, _stop);
  AdNetworkSettings ads;
  ads.closesItself = true; // nobody closes a full-screen advert here
  if (_options.adFill) ads.fillRate = *_options.adFill;
  _ads = std::make_unique<AdNetwork>(ads);
  _world.AddSystem(*_ads);
  _world.AddSystem(*_audio);
  _world.AddSystem(*_render);
  // As the game's own run does: a graphics level given on the command line is stored before the boot reads it.
  if (_options.graphics) Prefs::SetInt(Tovi::GraphicsSetting::KEY, *_options.graphics);
  if (_options.replays) Tovi::InstantReplay::StoreOn(*_options.replays);
  if (_options.split) Prefs::SetInt(Tovi::SplitScreen::KEY, *_options.split);
  RegisterScenes(_world.scenes());
  _world.scenes().LoadSceneAsync(0);
}

GameSession::~GameSession() { _world.RemoveSystem(*_ads); }

bool GameSession::RunUntil(const std::function<bool()>& done, double seconds, double frameTime) {
  const double until = Time::timeAsDouble() + seconds;
  // Frames count too: while a match is paused no game time passes, and the wait must still end.
  const double frames = seconds / frameTime;
  for (double frame = 0; !done(); ++frame) {
    if (Time::timeAsDouble() > until || frame > 2 * frames) return false;
    _world.RunFrame(frameTime);
  }
  return true;
}

} // namespace vb
