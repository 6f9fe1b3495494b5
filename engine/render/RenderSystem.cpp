#include "engine/render/RenderSystem.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderCollector.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"

#include <algorithm>
#include <utility>

namespace vb {
namespace {

RenderSystem* g_active = nullptr;

LightSetup SceneLight() {
  LightSetup setup;
  const Light* light = Light::main();
  if (!light) {
    // Without a light the scene is lit from above and behind the default view.
    setup.direction = Quat::Euler(50, -30, 0) * Vec3::forward();
    return setup;
  }
  setup.direction = light->transform().forward();
  setup.color = light->color;
  setup.intensity = light->intensity;
  setup.ambient = light->ambientColor;
  setup.shadowStrength = light->shadowStrength;
  setup.shadowPlaneHeight = light->shadowPlaneHeight;
  return setup;
}

/// Views of one scene under its one light need one shadow map: the first shadow-mapped pass draws it for the
/// casters of them all, and the later ones use it (each still darkens the floor under its own casters).
void ShareShadowMap(std::vector<RenderPass>& passes) {
  RenderPass* first = nullptr;
  for (RenderPass& pass : passes) {
    if (!pass.shadowMapped) continue;
    if (!first) {
      first = &pass;
      continue;
    }
    pass.shadowMapShared = true;
    for (const ShadowCaster& caster : pass.casters) {
      const auto same = [&caster](const ShadowCaster& c) { return c.mesh == caster.mesh && c.centre == caster.centre; };
      if (std::none_of(first->casters.begin(), first->casters.end(), same)) first->casters.push_back(caster);
    }
  }
}

bool Culled(const Camera& camera, const Renderer& renderer) {
  return (camera.cullingMask & (1u << static_cast<uint32_t>(renderer.entity().layer()))) == 0;
}

} // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : _backend(std::move(backend)), _previous(g_active) {
  g_active = this;
  ApplyQuality(_quality);
}

RenderSystem::~RenderSystem() {
  if (g_active == this) g_active = _previous;
}

RenderSystem* RenderSystem::active() { return g_active; }

bool RenderSystem::ReadPixels(const Rect& pixels, PixelImage& image) { return _backend->ReadPixels(pixels, image); }

void RenderSystem::RequestScreenshot(std::string path, std::function<void(bool)> done) {
  _screenshotPath = std::move(path);
  _screenshotDone = std::move(done);
}

void RenderSystem::SetQuality(RenderQuality quality) {
  _auto.reset();
  ApplyQuality(quality);
}

void RenderSystem::ChooseQualityAutomatically() {
  _auto.emplace();
  _drewPass = false;
  ApplyQuality(_auto->level());
  // Without a picture there are no frames to measure, and nothing is timed.
  if (!_backend->wantsPasses()) _auto.reset();
}

void RenderSystem::ApplyQuality(RenderQuality quality) {
  _quality = quality;
  _backend->SetQuality(QualitySettings::For(quality));
}

void RenderSystem::Draw() {
  _stats = {};
  _backend->BeginFrame(Screen::width(), Screen::height());
  if (World::Exists() && _backend->wantsPasses()) {
    std::vector<Camera*> cameras = World::Current().FindAll<Camera>();
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    const std::vector<Renderer*> renderers = World::Current().FindAll<Renderer>();
    // Every pass is gathered before any is drawn, so that views of the one scene can share what they have in common.
    std::vector<RenderPass> passes;
    size_t scratchUsed = 0;
    for (const Camera* camera : cameras)
      passes.push_back(BuildPass(*camera, renderers, _stats.passes.emplace_back().culled, scratchUsed));
    ShareShadowMap(passes);
    for (size_t i = 0; i < passes.size(); ++i) {
      const RenderPass& pass = passes[i];
      RenderStats::Pass& stats = _stats.passes[i];
      stats.camera = pass.cameraName;
      stats.opaque = static_cast<int>(pass.opaque.size());
      stats.blended = static_cast<int>(pass.blended.size());
      stats.casters = pass.shadowMapShared ? 0 : static_cast<int>(pass.casters.size());
      stats.sharesShadowMap = pass.shadowMapShared;
      _backend->DrawPass(pass);
    }
  }
  _stats.overlayTriangles = _overlay.indices().size() / 3;
  _backend->DrawOverlay(_overlay);
  _overlay.Clear();
}

RenderPass RenderSystem::BuildPass(const Camera& camera, const std::vector<Renderer*>& renderers, int& culled,
                                   size_t& scratchUsed) {
  RenderPass pass;
  pass.cameraName = camera.entity().name();
  pass.viewport = camera.pixelRect();
  pass.view = camera.worldToCameraMatrix();
  pass.projection = camera.projectionMatrix();
  const Quat cameraRotation = camera.transform().drawnRotation();
  pass.cameraPosition = camera.transform().drawnPosition();
  pass.background = camera.backgroundColor;
  pass.clearColor = camera.clearColor;
  pass.light = SceneLight();
  pass.shadowMapped = QualitySettings::For(_quality).shadowMapped();
  RenderCollector collector(pass, cameraRotation * Vec3::right(), cameraRotation * Vec3::up(), _scratchMeshes, scratchUsed);
  for (const Renderer* renderer : renderers)
    if (!Culled(camera, *renderer)) renderer->Collect(collector);
  collector.Finish();
  culled = collector.culled();
  scratchUsed = collector.scratchUsed();
  return pass;
}

void RenderSystem::Present() {
  SavePendingScreenshot();
  _backend->Present();
  MeasureFrame();
}

// Whole frames from one present to the next, counting only runs of frames that draw a scene (menus
// with nothing but the interface, or a run without a picture, say nothing about the scene's cost).
void RenderSystem::MeasureFrame() {
  if (!_auto || _auto->settled()) return;
  const auto now = std::chrono::steady_clock::now();
  const bool measurable = _drewPass;
  _drewPass = !_stats.passes.empty();
  const double ms = std::chrono::duration<double, std::milli>(now - _lastPresent).count();
  _lastPresent = now;
  if (!measurable || !_drewPass) return;
  if (const std::optional<RenderQuality> chosen = _auto->AddFrame(ms)) {
    Log::Info("Render", "frame times chose " + std::string(QualityName(*chosen)) + " quality");
    ApplyQuality(*chosen);
  }
}

void RenderSystem::SavePendingScreenshot() {
  if (_screenshotPath.empty()) return;
  const bool saved = Screenshot::SavePng(_screenshotPath);
  _screenshotPath.clear();
  if (auto done = std::exchange(_screenshotDone, {})) done(saved);
}

} // namespace vb
