#include "content/match/ArenaBuilder.h"

#include "content/match/ArenaLooks.h"
#include "content/match/ArenaMeshes.h"
#include "content/match/OccluderFader.h"
#include "engine/core/Entity.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/match/Arena.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace ArenaBuilder {
namespace {

constexpr float BOARD_HEIGHT = 2.5f;
constexpr float BOARD_THICKNESS = 1.5f;
constexpr float POST_RADIUS = 0.45f;
// The boards' sloped foot: a ball resting against a board rolls back towards the middle.
constexpr float FOOT_WIDTH = 3;
constexpr float FOOT_HEIGHT = 1;
constexpr int CORNER_STEPS = 6;
// Beside the posts the end boards have no foot, so a low shot at the near post is not lifted.
constexpr float FOOT_CLEAR_OF_POSTS = 4;
// A goal counts once the ball's front is this far behind the line (its centre about on the line).
constexpr float TRIGGER_START = 2.7f;

struct Materials {
  std::shared_ptr<vb::Material> boards = vb::Material::Create(vb::ShaderKind::Lit);
  std::shared_ptr<vb::Material> booster = vb::Material::Create(vb::ShaderKind::Unlit);
  std::shared_ptr<vb::Material> paint = vb::Material::Create(vb::ShaderKind::Lit); ///< colours come per vertex
  std::shared_ptr<vb::Material> lines = vb::Material::Create(vb::ShaderKind::Unlit, {0.97f, 0.98f, 0.96f, 1});
  std::shared_ptr<vb::Material> net = vb::Material::Create(vb::ShaderKind::Transparent, {1, 1, 1, 0.85f});
  std::shared_ptr<vb::PhysicsMaterial> wall = std::make_shared<vb::PhysicsMaterial>();
  std::shared_ptr<vb::PhysicsMaterial> ground = std::make_shared<vb::PhysicsMaterial>();
  Materials() {
    boards->name = "Boards";
    booster->name = "Booster";
    net->mainTexture = ArenaMeshes::NetGrid(ArenaMeshes::NET_CELLS_PER_TILE);
    // Lively boards and a floor that lets the ball roll: the game is about bank shots.
    wall->bounciness = 0.55f;
    wall->dynamicFriction = wall->staticFriction = 0.1f;
    wall->bounceCombine = vb::PhysicsMaterialCombine::Maximum;
    ground->bounciness = 0.35f;
    ground->dynamicFriction = ground->staticFriction = 0.4f;
  }
};

/// One straight stretch of board between two points of its inner face.
struct BoardPiece {
  vb::Vec3 a, b;
  bool userHalf;      ///< in the half the user team defends (z < 0)
  int quarter;        ///< 0 to 3: the quarter of the arena it closes (drawn apart, so each can fade)
  float footTrim = 0; ///< length of the foot left out at the `a` end
};

vb::Entity& Child(vb::Entity& parent, const std::string& name, const vb::Vec3& position = vb::Vec3::zero(),
                  const vb::Quat& rotation = vb::Quat::identity()) {
  vb::Entity& entity = vb::Entity::Create(name, &parent.transform());
  entity.transform().SetPositionAndRotation(position, rotation);
  return entity;
}

vb::MeshRenderer& Draw(vb::Entity& parent, const std::string& name, std::shared_ptr<vb::Mesh> mesh,
                       std::shared_ptr<vb::Material> material, const vb::Vec3& position = vb::Vec3::zero()) {
  return Child(parent, name, position).AddComponent<vb::MeshRenderer>(std::move(mesh), std::move(material));
}

vb::BoxCollider& Solid(vb::Entity& parent, const std::string& name, const vb::Vec3& centre, const vb::Quat& rotation,
                       const vb::Vec3& size, std::shared_ptr<vb::PhysicsMaterial> surface, int layer = 0) {
  vb::Entity& entity = Child(parent, name, centre, rotation);
  entity.SetLayer(layer);
  vb::BoxCollider& box = entity.AddComponent<vb::BoxCollider>();
  box.SetSize(size);
  box.SetMaterial(std::move(surface));
  return box;
}

vb::Vec3 OnArc(const vb::Vec3& centre, float radius, float headingDeg) {
  const float a = headingDeg * vb::Mathf::Deg2Rad;
  return {centre.x + std::sin(a) * radius, 0, centre.z + std::cos(a) * radius};
}

/// The inner face of the boards as straight pieces: per quarter an end board from the post, a rounded
/// corner, and a side board to the halfway line.
std::vector<BoardPiece> BoardOutline() {
  std::vector<BoardPiece> pieces;
  int quarter = -1;
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) {
      const bool user = sz < 0;
      ++quarter;
      const vb::Vec3 centre{sx * (HALF_WIDTH - CORNER_RADIUS), 0, sz * (HALF_LENGTH - CORNER_RADIUS)};
      pieces.push_back(
          {{sx * GOAL_HALF_WIDTH, 0, sz * HALF_LENGTH}, {centre.x, 0, sz * HALF_LENGTH}, user, quarter, FOOT_CLEAR_OF_POSTS});
      // Headings round the corner from the end board (0 or 180) to the side board (90 or -90).
      const float from = sz > 0 ? 0.0f : 180.0f;
      const float to = sx > 0 ? 90.0f : -90.0f;
      const float sweep = vb::Mathf::DeltaAngle(from, to);
      for (int k = 0; k < CORNER_STEPS; ++k)
        pieces.push_back({OnArc(centre, CORNER_RADIUS, from + sweep * static_cast<float>(k) / CORNER_STEPS),
                          OnArc(centre, CORNER_RADIUS, from + sweep * static_cast<float>(k + 1) / CORNER_STEPS), user, quarter});
      pieces.push_back({{sx * HALF_WIDTH, 0, centre.z}, {sx * HALF_WIDTH, 0, 0}, user, quarter});
    }
  return pieces;
}

/// Where one board piece stands: the middle of its inner face, its directions and its turn (forward outward).
struct PiecePose {
  vb::Vec3 mid, along, outward;
  float length; ///< with a little overlap that closes the seams round the corners
  vb::Quat facing;
};

PiecePose PoseOf(const BoardPiece& piece) {
  PiecePose pose;
  pose.along = (piece.b - piece.a).normalized();
  pose.length = (piece.b - piece.a).magnitude() + 0.2f;
  pose.mid = (piece.a + piece.b) * 0.5f;
  pose.outward = vb::Vec3(pose.along.z, 0, -pose.along.x);
  if (vb::Vec3::Dot(pose.outward, pose.mid) < 0) pose.outward = -pose.outward;
  pose.facing = vb::Quat::LookRotation(pose.outward);
  return pose;
}

/// The board's face in panels of alternating brightness (long boards read as a row of panels).
void AddPanels(vb::Mesh& boards, const PiecePose& pose) {
  constexpr float PANEL = 7.5f;
  const int panels = std::max(1, static_cast<int>(std::lround(pose.length / PANEL)));
  const float each = pose.length / static_cast<float>(panels);
  const vb::Vec3 wallCentre = pose.mid + pose.outward * (BOARD_THICKNESS * 0.5f) + vb::Vec3::up() * (BOARD_HEIGHT * 0.5f);
  for (int k = 0; k < panels; ++k) {
    const float shade = panels > 1 && k % 2 ? 0.86f : 1.0f;
    const vb::Vec3 centre = wallCentre + pose.along * (each * (static_cast<float>(k) + 0.5f) - pose.length * 0.5f);
    ArenaMeshes::Append(boards, *vb::MeshBuilder::Box({each, BOARD_HEIGHT, BOARD_THICKNESS}), centre, pose.facing,
                        {shade, shade, shade, 1});
  }
}

/// Per quarter, boards in one mesh and their team-coloured top trim in another, and their colliders: a
/// tall invisible wall (so a flying ball stays in) and the sloped foot on the floor layer. The renderers
/// may fade out of the camera's way where a board stands.
void Boards(vb::Entity& root, const Materials& materials, OccluderFader& fader) {
  vb::Entity& holder = Child(root, "Boards");
  std::array<std::shared_ptr<vb::Mesh>, 4> boardQuarters, trimQuarters;
  std::array<std::vector<vb::Bounds>, 4> walls;
  for (size_t q = 0; q < 4; ++q) {
    boardQuarters[q] = std::make_shared<vb::Mesh>();
    trimQuarters[q] = std::make_shared<vb::Mesh>();
  }
  const float footAngle = std::atan2(FOOT_HEIGHT, FOOT_WIDTH) / vb::Mathf::Deg2Rad;
  const vb::Vec3 footSize{0, 0.5f, std::hypot(FOOT_WIDTH, FOOT_HEIGHT)};
  int index = 0;
  for (const BoardPiece& piece : BoardOutline()) {
    const PiecePose pose = PoseOf(piece);
    const vb::Vec3 wallCentre = pose.mid + pose.outward * (BOARD_THICKNESS * 0.5f);
    // The foot rises from the floor to FOOT_HEIGHT at the board; its top face is the slope.
    const vb::Quat footTurn = pose.facing * vb::Quat::Euler(-footAngle, 0, 0);
    const vb::Vec3 foot{pose.length - piece.footTrim, footSize.y, footSize.z};
    const vb::Vec3 footCentre = pose.mid + pose.along * (piece.footTrim * 0.5f) - pose.outward * (FOOT_WIDTH * 0.5f) +
                                vb::Vec3::up() * (FOOT_HEIGHT * 0.5f) - footTurn * vb::Vec3::up() * (footSize.y * 0.5f);
    const auto quarter = static_cast<size_t>(piece.quarter);
    vb::Mesh& boards = *boardQuarters[quarter];
    const size_t first = boards.vertices.size();
    AddPanels(boards, pose);
    walls[quarter].push_back(boards.BoundsFrom(first));
    ArenaMeshes::Append(boards, *vb::MeshBuilder::Box(foot), footCentre, footTurn);
    ArenaMeshes::Append(*trimQuarters[quarter], *vb::MeshBuilder::Box({pose.length, 0.4f, BOARD_THICKNESS + 0.1f}),
                        wallCentre + vb::Vec3::up() * (BOARD_HEIGHT + 0.2f), pose.facing,
                        piece.userHalf ? USER_COLOR : CPU_COLOR);
    const std::string name = "Board " + std::to_string(index++);
    Solid(holder, name, wallCentre + vb::Vec3::up() * (CEILING_HEIGHT * 0.5f), pose.facing,
          {pose.length, CEILING_HEIGHT, BOARD_THICKNESS}, materials.wall);
    Solid(holder, name + " Foot", footCentre, footTurn, foot, materials.ground, FLOOR_LAYER);
  }
  for (size_t q = 0; q < 4; ++q) {
    const std::string quarter = " " + std::to_string(q);
    fader._screens.push_back({Draw(holder, "Board Faces" + quarter, boardQuarters[q], materials.boards), walls[q]});
    fader._screens.push_back({Draw(holder, "Board Trims" + quarter, trimQuarters[q], materials.paint), walls[q]});
  }
}

/// The goal's posts and crossbar in the defending side's colour, with the posts' colliders.
OccluderFader::Screen GoalFrame(vb::Entity& goal, const Materials& materials, float line, const vb::Color& color) {
  auto frame = std::make_shared<vb::Mesh>();
  std::vector<vb::Bounds> parts;
  const float postX = GOAL_HALF_WIDTH + POST_RADIUS;
  for (float sx : {-1.0f, 1.0f}) {
    const size_t first = frame->vertices.size();
    ArenaMeshes::Append(*frame, *vb::MeshBuilder::Cylinder(POST_RADIUS, GOAL_HEIGHT + POST_RADIUS),
                        {sx * postX, (GOAL_HEIGHT + POST_RADIUS) * 0.5f, line}, vb::Quat::identity(), color);
    parts.push_back(frame->BoundsFrom(first));
    vb::CapsuleCollider& capsule =
        Child(goal, "Post", {sx * postX, GOAL_HEIGHT * 0.5f, line}).AddComponent<vb::CapsuleCollider>();
    capsule.SetRadius(POST_RADIUS);
    capsule.SetHeight(GOAL_HEIGHT + 2 * POST_RADIUS);
    capsule.SetMaterial(materials.wall);
  }
  const size_t bar = frame->vertices.size();
  ArenaMeshes::Append(*frame, *vb::MeshBuilder::Cylinder(POST_RADIUS, 2 * postX), {0, GOAL_HEIGHT + POST_RADIUS * 0.5f, line},
                      vb::Quat::Euler(0, 0, 90), color);
  parts.push_back(frame->BoundsFrom(bar));
  vb::MeshRenderer& drawn = Draw(goal, "Frame", frame, materials.paint);
  drawn.castsShadow = true;
  return {drawn, std::move(parts)};
}

/// Nets at the back, the sides and the roof, each also a wall the ball bounces off softly; above the
/// crossbar the end wall goes on up, so the ball cannot land on the roof. Returns the nets as a screen.
OccluderFader::Screen GoalNets(vb::Entity& goal, const Materials& materials, float line, float side) {
  const float depthMid = line + side * GOAL_DEPTH * 0.5f;
  const float width = 2 * GOAL_HALF_WIDTH;
  struct Panel {
    vb::Vec3 centre, size;
  };
  const Panel panels[] = {{{0, GOAL_HEIGHT * 0.5f, line + side * (GOAL_DEPTH + 0.5f)}, {width + 2, GOAL_HEIGHT + 1, 1}},
                          {{-(GOAL_HALF_WIDTH + 0.5f), GOAL_HEIGHT * 0.5f, depthMid}, {1, GOAL_HEIGHT + 1, GOAL_DEPTH}},
                          {{GOAL_HALF_WIDTH + 0.5f, GOAL_HEIGHT * 0.5f, depthMid}, {1, GOAL_HEIGHT + 1, GOAL_DEPTH}},
                          {{0, GOAL_HEIGHT + 0.5f, depthMid}, {width + 2, 1, GOAL_DEPTH}}};
  for (const Panel& panel : panels) Solid(goal, "Net", panel.centre, vb::Quat::identity(), panel.size, materials.ground);
  // The mesh hangs on the inner faces of those walls: the back, the two sides and the roof.
  auto nets = std::make_shared<vb::Mesh>();
  const float back = line + side * GOAL_DEPTH;
  const vb::Vec3 across{GOAL_HALF_WIDTH, 0, 0}, deep{0, 0, GOAL_DEPTH * 0.5f}, high{0, GOAL_HEIGHT * 0.5f, 0};
  ArenaMeshes::NetPanel(*nets, {0, GOAL_HEIGHT * 0.5f, back}, across, high);
  for (float sx : {-1.0f, 1.0f}) ArenaMeshes::NetPanel(*nets, {sx * GOAL_HALF_WIDTH, GOAL_HEIGHT * 0.5f, depthMid}, deep, high);
  ArenaMeshes::NetPanel(*nets, {0, GOAL_HEIGHT, depthMid}, across, deep);
  nets->MarkChanged();
  Solid(goal, "Above Bar", {0, (GOAL_HEIGHT + CEILING_HEIGHT) * 0.5f + POST_RADIUS, line + side * BOARD_THICKNESS * 0.5f},
        vb::Quat::identity(), {width + 2, CEILING_HEIGHT - GOAL_HEIGHT, BOARD_THICKNESS}, materials.wall);
  std::vector<vb::Bounds> parts;
  for (const Panel& panel : panels) parts.emplace_back(panel.centre, panel.size);
  return {Draw(goal, "Nets", nets, materials.net), std::move(parts)};
}

/// A goal behind the line at side × HALF_LENGTH: frame, nets, colliders and the trigger volume tagged
/// for the side that defends it; its frame and nets may fade out of the camera's way. Returns the
/// placement on the goal line.
vb::Transform& Goal(vb::Entity& root, const Materials& materials, float side, OccluderFader& fader) {
  const bool user = side < 0;
  const float line = side * HALF_LENGTH;
  const char* tag = user ? "UserGoal" : "CpuGoal";
  vb::Entity& goal = Child(root, user ? "User Goal" : "Cpu Goal", {0, 0, line});
  fader._screens.push_back(GoalFrame(goal, materials, line, user ? USER_COLOR : CPU_COLOR));
  fader._screens.push_back(GoalNets(goal, materials, line, side));
  const float triggerDepth = GOAL_DEPTH - TRIGGER_START;
  vb::BoxCollider& trigger = Solid(goal, tag, {0, GOAL_HEIGHT * 0.5f, line + side * (TRIGGER_START + triggerDepth * 0.5f)},
                                   vb::Quat::identity(), {2 * GOAL_HALF_WIDTH, GOAL_HEIGHT, triggerDepth}, nullptr);
  trigger.SetIsTrigger(true);
  trigger.entity().SetTag(tag);
  return goal.transform();
}

constexpr float LINE_WIDTH = 0.35f;
constexpr float LINE_INSET = 1.5f; // the border runs this far inside the boards

/// One end's lines: its part of the border and corners, the goal line, the box with its arc and the spot.
void EndMarkings(ArenaMeshes::Markings& lines, float sz) {
  const float x = HALF_WIDTH - LINE_INSET, r = CORNER_RADIUS - LINE_INSET, z = sz * (HALF_LENGTH - LINE_INSET);
  lines.Line({-(x - r), 0, z}, {x - r, 0, z}, LINE_WIDTH);
  for (float sx : {-1.0f, 1.0f}) {
    lines.Line({sx * x, 0, sz * (HALF_LENGTH - CORNER_RADIUS)}, {sx * x, 0, 0}, LINE_WIDTH);
    const vb::Vec3 centre{sx * (HALF_WIDTH - CORNER_RADIUS), 0, sz * (HALF_LENGTH - CORNER_RADIUS)};
    lines.Arc(centre, r, sz > 0 ? 0.0f : 180.0f, sz > 0 ? sx * 90.0f : 180.0f - sx * 90.0f, LINE_WIDTH);
  }
  lines.Line({-GOAL_HALF_WIDTH, 0, sz * HALF_LENGTH}, {GOAL_HALF_WIDTH, 0, sz * HALF_LENGTH}, LINE_WIDTH * 1.5f);
  const float boxFront = sz * (HALF_LENGTH - 12);
  for (float sx : {-1.0f, 1.0f}) lines.Line({sx * 14, 0, z}, {sx * 14, 0, boxFront}, LINE_WIDTH);
  lines.Line({-14, 0, boxFront}, {14, 0, boxFront}, LINE_WIDTH);
  lines.Arc({0, 0, boxFront}, 6, sz > 0 ? 90.0f : -90.0f, sz > 0 ? 270.0f : 90.0f, LINE_WIDTH);
  lines.Spot({0, 0, sz * (HALF_LENGTH - 18)}, 0.6f);
}

/// The painted lines: both ends, the halfway line and the centre circle with its spot.
ArenaMeshes::Markings PitchMarkings() {
  ArenaMeshes::Markings lines;
  for (float sz : {-1.0f, 1.0f}) EndMarkings(lines, sz);
  const float x = HALF_WIDTH - LINE_INSET;
  lines.Line({-x, 0, 0}, {x, 0, 0}, LINE_WIDTH);
  lines.Arc(vb::Vec3::zero(), 9, 0, 360, LINE_WIDTH);
  lines.Spot(vb::Vec3::zero(), 0.8f);
  return lines;
}

/// The floor collider, the invisible ceiling, the pitch markings and the ground around the arena.
vb::MeshRenderer& Pitch(vb::Entity& root, const Materials& materials) {
  const float length = 2 * (HALF_LENGTH + GOAL_DEPTH);
  Solid(root, "Floor Collider", {0, -1, 0}, vb::Quat::identity(), {2 * HALF_WIDTH + 20, 2, length + 20}, materials.ground,
        FLOOR_LAYER);
  Solid(root, "Ceiling", {0, CEILING_HEIGHT + 1, 0}, vb::Quat::identity(), {2 * HALF_WIDTH + 20, 2, length + 20}, materials.wall);
  vb::MeshRenderer& floor = Draw(root, "Floor", vb::MeshBuilder::Plane(2 * HALF_WIDTH, length, 4), nullptr);
  Draw(root, "Markings", PitchMarkings().Finish(0.02f), materials.lines);
  return floor;
}

/// Glowing pads on the floor, all sharing the booster material.
void Boosters(vb::Entity& root, const Materials& materials) {
  vb::Entity& holder = Child(root, "Boosters");
  auto glow = std::make_shared<vb::Mesh>();
  auto base = std::make_shared<vb::Mesh>();
  const vb::Vec3 spots[] = {{-22, 0, 0}, {22, 0, 0}, {-16, 0, -32}, {16, 0, -32}, {-16, 0, 32}, {16, 0, 32}};
  for (const vb::Vec3& spot : spots) {
    ArenaMeshes::Append(*base, *vb::MeshBuilder::Cylinder(2.4f, 0.04f, 32), spot + vb::Vec3(0, 0.03f, 0), vb::Quat::identity(),
                        {0.12f, 0.13f, 0.18f, 1});
    ArenaMeshes::Append(*glow, *vb::MeshBuilder::Ring(1.7f, 2.2f, 0, 32), spot + vb::Vec3(0, 0.06f, 0));
    // Two chevrons pointing up the pitch, towards the goal in front of the player.
    for (float dz : {-1.2f, 0.2f})
      ArenaMeshes::Append(*glow, *vb::MeshBuilder::Arrow(1.0f, 2.0f, 0), spot + vb::Vec3(0, 0.06f, dz));
  }
  Draw(holder, "Pad Bases", base, materials.paint);
  Draw(holder, "Pad Lights", glow, materials.booster);
}

/// The paddock beside the left boards: tarmac with a bay for each waiting car and a garage wall behind.
void Paddock(vb::Entity& root, const Materials& materials) {
  constexpr float HALF_RUN = 30; // along z, room for eight cars 6.5 apart
  const float width = PADDOCK_OUTER_X - HALF_WIDTH - BOARD_THICKNESS;
  const float middle = -(HALF_WIDTH + BOARD_THICKNESS + width * 0.5f);
  Draw(root, "Paddock", vb::MeshBuilder::Plane(width, 2 * HALF_RUN, 1),
       vb::Material::Create(vb::ShaderKind::Lit, {0.3f, 0.32f, 0.36f, 1}), {middle, 0.01f, 0});
  ArenaMeshes::Markings bays;
  for (int k = 0; k <= 8; ++k) {
    const float z = -26 + 6.5f * static_cast<float>(k);
    bays.Line({middle - 5, 0, z}, {middle + 5, 0, z}, 0.25f);
  }
  Draw(root, "Paddock Bays", bays.Finish(0.03f), materials.lines);
  auto wall = std::make_shared<vb::Mesh>();
  const float face = -PADDOCK_OUTER_X + 0.75f;
  ArenaMeshes::Append(*wall, *vb::MeshBuilder::Box({1.5f, 8, 2 * HALF_RUN}), {-PADDOCK_OUTER_X, 4, 0}, vb::Quat::identity(),
                      {0.9f, 0.92f, 0.97f, 1});
  // Bold stripes along the top in the two ends' colours, and a roll-up door behind each bay.
  ArenaMeshes::Append(*wall, *vb::MeshBuilder::Box({0.2f, 0.7f, 2 * HALF_RUN}), {face, 6.9f, 0}, vb::Quat::identity(),
                      USER_COLOR);
  ArenaMeshes::Append(*wall, *vb::MeshBuilder::Box({0.2f, 0.7f, 2 * HALF_RUN}), {face, 6.1f, 0}, vb::Quat::identity(), CPU_COLOR);
  for (int k = 0; k < 8; ++k) {
    const float z = -22.75f + 6.5f * static_cast<float>(k);
    ArenaMeshes::Append(*wall, *vb::MeshBuilder::Box({0.2f, 4.6f, 5.2f}), {face, 2.3f, z}, vb::Quat::identity(),
                        {0.3f, 0.34f, 0.42f, 1});
    for (int slat = 1; slat < 6; ++slat)
      ArenaMeshes::Append(*wall, *vb::MeshBuilder::Box({0.3f, 0.08f, 5.2f}), {face, 0.77f * static_cast<float>(slat), z},
                          vb::Quat::identity(), {0.2f, 0.22f, 0.28f, 1});
  }
  Draw(root, "Garage Wall", wall, materials.paint);
}

} // namespace

Parts Build() {
  Materials materials;
  vb::Entity& root = vb::Entity::Create("Arena");
  Arena& arena = root.AddComponent<Arena>();
  OccluderFader& fader = root.AddComponent<OccluderFader>();
  vb::MeshRenderer& floor = Pitch(root, materials);
  Boards(root, materials, fader);
  Parts parts{&arena, &Goal(root, materials, 1, fader), &Goal(root, materials, -1, fader)};
  Boosters(root, materials);
  Paddock(root, materials);
  arena._groundRenderer = &floor;
  arena._boardsMaterial = materials.boards;
  arena._boosterMaterial = materials.booster;
  ArenaLooks::Fill(arena, root);
  arena.SetupArena(arena._arenaSettings.front());
  return parts;
}

} // namespace ArenaBuilder
