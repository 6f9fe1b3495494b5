#include "game/match/BallPointer.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/match/Ball.h"
#include "game/match/Gameplay_Driving.h"
#include "game/shell/Game.h"

#include <algorithm>
#include <cmath>

namespace Tovi {

std::optional<BallPointer::Placement> BallPointer::Place(const vb::Vec3& ballInCamera, float fieldOfView, float aspect,
                                                         const vb::Rect& screen) const {
  // The ball's place in the view, -1 to 1 across each axis, taken before the perspective divide so a
  // ball behind the camera still points the way it lies.
  const float tanHalf = std::tan(fieldOfView * vb::Mathf::Deg2Rad * 0.5f);
  vb::Vec2 across{ballInCamera.x / (tanHalf * aspect), ballInCamera.y / tanHalf};
  const float depth = ballInCamera.z;
  const float reach = 1 + _viewSlack;
  if (depth > 0 && std::abs(across.x) <= reach * depth && std::abs(across.y) <= reach * depth) return std::nullopt;
  if (across.magnitude() < 1e-4f) across = {0, -1}; // straight behind: down, towards the camera's own side
  const vb::Vec2 half{screen.width * 0.5f, screen.height * 0.5f};
  // In pixels the view's axes stretch by the screen's half sizes; the pointer runs out along that
  // direction until it meets the edge kept its margin in.
  const vb::Vec2 onScreen{across.x * half.x, across.y * half.y};
  const float margin = (onScreen.y > 0 ? _topMargin : _edgeMargin) * screen.height;
  const vb::Vec2 room{std::max(half.x - _edgeMargin * screen.height, 1.0f), std::max(half.y - margin, 1.0f)};
  const float scale = std::min(onScreen.x != 0 ? room.x / std::abs(onScreen.x) : vb::Mathf::Infinity,
                               onScreen.y != 0 ? room.y / std::abs(onScreen.y) : vb::Mathf::Infinity);
  return Placement{{screen.x + half.x + onScreen.x * scale, screen.y + half.y + onScreen.y * scale},
                   std::atan2(onScreen.y, onScreen.x) / vb::Mathf::Deg2Rad};
}

void BallPointer::LateUpdate() {
  const Gameplay_Driving* director = Game::gameplay();
  const vb::Camera* cam = _cam.get();
  const Ball* ball = director ? director->_ball.get() : nullptr;
  std::optional<Placement> placement;
  if (cam && cam->isActiveAndEnabled() && ball && director->isPlaying()) {
    const vb::Vec3 inCamera = cam->transform().InverseTransformPoint(ball->transform().drawnPosition());
    placement = Place(inCamera, cam->fieldOfView, cam->aspect(), cam->pixelRect());
  }
  if (vb::Entity* look = _look.get(); look && look->activeSelf() != placement.has_value()) look->SetActive(placement.has_value());
  if (!placement) return;
  if (vb::RectTransform* rect = _rt.get()) rect->transform().SetPosition({placement->position.x, placement->position.y, 0});
  if (vb::Transform* turn = _turn.get()) turn->SetLocalEulerAngles({0, 0, placement->angle});
}

} // namespace Tovi
