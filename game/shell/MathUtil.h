#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/physics/RaycastHit.h"

#include <limits>
#include <string>
#include <string_view>

namespace vb {
class Camera;
class RectTransform;
} // namespace vb

/// Stateless math shared by cars, ball and cameras: re-mapping, angles, ground-plane distances, direction tests.
class MathUtil {
public:
  /// Zero tolerance of IsZero, IsNotZero, VectorToAngle and VectorToAngleXZ.
  static constexpr float Epsilon = 1e-7f;
  /// Marker for a missing 2D value: (NaN, NaN, 0).
  static constexpr vb::Vec3 INVALID_VECTOR2{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN(),
                                            0.0f};
  /// Marker for a missing position: (NaN, NaN, NaN).
  static constexpr vb::Vec3 INVALID_VECTOR3{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN(),
                                            std::numeric_limits<float>::quiet_NaN()};
  /// The arena floor: normal +y through the origin.
  static const vb::Plane GROUND_PLANE;
  /// A plane 5 units above the floor, normal +y.
  static const vb::Plane FLIGHT_PLANE;

  /// Maps input from [inFrom, inTo] (either direction) onto [outputFrom, outputTo], clamped; outputFrom when
  /// inFrom == inTo.
  static float LerpBetween(float outputFrom, float outputTo, float inFrom, float inTo, float input);
  /// Angle in [0, 360), stepping by 360.
  static float NormalizeAngle360(float angle);
  /// Angle in [-180, 180], stepping by 360; exactly 180 and -180 stay as they are.
  static float NormalizeAngle180(float angle);
  /// NormalizeAngle180 applied to x, y and z.
  static vb::Vec3 NormalizeAngle180(const vb::Vec3& vEuler);
  /// Degrees of a 2D direction, 0 along +y and +90 along +x, in [-180, 180]; 0 for a zero vector.
  static float VectorToAngle(const vb::Vec2& vector);
  /// Heading of a ground direction: degrees from +z towards +x in [-180, 180]; 0 when x and z are zero.
  static float VectorToAngleXZ(const vb::Vec3& vector);
  /// True when |value| <= Epsilon.
  static bool IsZero(float value) { return value >= -Epsilon && value <= Epsilon; }
  /// True when |value| > Epsilon.
  static bool IsNotZero(float value) { return value < -Epsilon || value > Epsilon; }
  /// -1 for negative values, else +1 (0 gives +1).
  static int SignInt(float value) { return value < 0.0f ? -1 : 1; }
  /// `count` + `change`, kept within [0, INT_MAX]: the stored counts (coins, cards, wins, losses) never wrap.
  static int AddToCount(int count, long long change);
  /// Distance between (x1, y1) and (x2, y2).
  static float Distance(float x1, float y1, float x2, float y2);
  /// Squared distance between (x1, y1) and (x2, y2).
  static float DistanceSq(float x1, float y1, float x2, float y2);
  /// Squared distance between two points on all three axes.
  static float DistanceSq(const vb::Vec3& p1, const vb::Vec3& p2) { return (p1 - p2).sqrMagnitude(); }
  /// Distance between two points in the ground plane (y ignored).
  static float Distance_XZ(const vb::Vec3& p1, const vb::Vec3& p2);
  /// Squared distance between two points in the ground plane (y ignored).
  static float DistanceSq_XZ(const vb::Vec3& pos1, const vb::Vec3& pos2);
  /// Squared length of the vector's ground-plane part.
  static float MagnitudeSq_XZ(const vb::Vec3& vec) { return vec.x * vec.x + vec.z * vec.z; }
  /// Length of the vector's ground-plane part.
  static float Magnitude_XZ(const vb::Vec3& vec);
  /// src rotated by angle degrees about axis.
  static vb::Vec3 RotatedVector(const vb::Vec3& src, float angle, const vb::Vec3& axis);
  /// vec scaled to the given length; a (near) zero vector stays zero.
  static vb::Vec3 NormalizeToLength(const vb::Vec3& vec, float length);
  /// True when neither component is NaN.
  static bool IsValidVector2(const vb::Vec2& vec);
  /// True when no component is NaN.
  static bool IsValidVector3(const vb::Vec3& vec);
  /// Direction test, strict: with minTolerance 0 the raw dot product is positive; otherwise the dot of the
  /// normalised vectors exceeds minTolerance. A zero vector is never the same direction.
  static bool IsSameDir(const vb::Vec3& vecA, const vb::Vec3& vecB, float minTolerance);
  /// IsSameDir(forward of t1, position of t2 - position of t1, minTolerance): t2 lies ahead of t1.
  static bool IsInFront(const vb::Transform& t1, const vb::Transform& t2, float minTolerance);
  /// Comparison for sorting ray-cast hits nearest first: -1 when x is nearer than y, else +1 (never 0, so two
  /// hits at the same distance give +1 either way round).
  static int SortRaycastHit_ByDist_Ascending(const vb::RaycastHit& x, const vb::RaycastHit& y);
  /// MD5 digest of the text's UTF-8 bytes as 32 lower-case hex digits; empty if the digest is unavailable.
  static std::string Md5Sum(std::string_view strToEncrypt);

  /// Screen centre in pixels, (width / 2, height / 2, 0), read from the screen size the first time it is asked for.
  static const vb::Vec3& SCREEN_CENTER();
  /// The main camera's ray through a screen point (pixels, origin lower-left); a ray from the origin along +z,
  /// with an error line, when there is no main camera.
  static vb::Ray RayFromScreenPos(const vb::Vec3& screenPos);
  /// ScreenToWorld(scrPos, (0, 0, 0)).
  static vb::Vec3 ScreenToWorld(const vb::Vec3& scrPos);
  /// Where the main camera's ray through a screen point meets the horizontal plane through planeOffset, or
  /// (0, 0, 0) when it meets it behind the camera or never.
  static vb::Vec3 ScreenToWorld(const vb::Vec3& scrPos, const vb::Vec3& planeOffset);
  /// The world point dstCam shows at the viewport position where srcCam shows worldPos (depth carried over).
  static vb::Vec3 ConvertWorldPositionBetweenCameras(const vb::Vec3& worldPos, const vb::Camera& srcCam,
                                                     const vb::Camera& dstCam);
  /// Screen point of screenCam to the screen point at the same viewport position of dstCam.
  static vb::Vec3 ConvertScreenPositionBetweenCameras(const vb::Vec3& screenPos, const vb::Camera& screenCam,
                                                      const vb::Camera& dstCam);
  /// A point of an overlay canvas (its screen point, no camera) in the local coordinates of `to`; `from` is unused.
  static vb::Vec2 SwitchPosToRect(const vb::Vec2& pos, const vb::RectTransform& from, const vb::RectTransform& to);
  /// A world point seen by cam, placed through fromRect's rectangle (viewport times its size, x shifted by half
  /// its width over its x scale) and returned in the local coordinates of toRect.
  static vb::Vec2 WorldPosToRectPos(const vb::Vec3& worldPos, const vb::Camera& cam, const vb::RectTransform& fromRect,
                                    const vb::RectTransform& toRect);
  /// The anchored position that puts `to`'s centre over `from`'s centre (exact on a canvas of one unit per pixel:
  /// the pivot-to-centre offsets are taken in canvas units and added to screen pixels).
  static vb::Vec2 SwitchToRect(const vb::RectTransform& from, const vb::RectTransform& to);
  /// Mean of the rectangle's four world corners.
  static vb::Vec3 GetCenterPos(const vb::RectTransform& rectTransform);
};
