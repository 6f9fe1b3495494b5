#include "engine/core/Scene.h"
#include "engine/core/Assert.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vb {
namespace {

class Marker : public Component {};
class Other : public Component {};

struct Scenes {
  World world;
  Scenes() {
    world.scenes().Register("Boot", [](Scene&) { Entity::Create("BootThing"); });
    world.scenes().Register("Game", [](Scene&) { Entity::Create("GameThing").AddComponent<Marker>(); });
  }
  void Load(std::string_view name) {
    auto op = world.scenes().LoadSceneAsync(name);
    world.RunFrame(0.02);
    ASSERT_TRUE(op->isDone);
  }
  std::vector<std::string> ActiveNames() {
    std::vector<std::string> names;
    for (Entity* e : world.scenes().activeScene().rootEntities()) names.push_back(e->name());
    return names;
  }
};

TEST(Scenes, LoadReplacesTheActiveSceneAndSurvivorsStay) {
  Scenes s;
  s.Load("Boot");
  EXPECT_EQ(s.world.scenes().activeScene().name(), "Boot");
  EXPECT_EQ(s.world.scenes().activeScene().buildIndex(), 0);
  Entity& survivor = Entity::Create("Survivor");
  survivor.DontDestroyOnLoad();
  Entity::Create("Child", &survivor.transform());
  Ref<Entity> survivorRef = survivor;

  s.Load("Game");
  EXPECT_EQ(s.ActiveNames(), std::vector<std::string>{"GameThing"});
  ASSERT_TRUE(survivorRef);
  EXPECT_EQ(survivorRef->transform().childCount(), 1);

  auto restart = s.world.scenes().LoadSceneAsync(0);
  s.world.RunFrame(0.02);
  EXPECT_TRUE(restart->isDone);
  EXPECT_EQ(s.ActiveNames(), std::vector<std::string>{"BootThing"});
  EXPECT_TRUE(survivorRef);
}

TEST(Scenes, UnknownSceneFailsAtOnceAndTheSceneStays) {
  Scenes s;
  s.Load("Boot");
  auto op = s.world.scenes().LoadSceneAsync("Nowhere");
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(op->failed);
  s.world.RunFrame(0.02);
  EXPECT_EQ(s.world.scenes().activeScene().name(), "Boot");
}

TEST(Scenes, DestroyAllEntitiesTakesSurvivorsToo) {
  Scenes s;
  s.Load("Game");
  Entity& survivor = Entity::Create("Survivor");
  survivor.DontDestroyOnLoad();
  Ref<Entity> ref = survivor;
  s.world.scenes().DestroyAllEntities();
  s.world.RunFrame(0.02);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(s.ActiveNames().empty());
}

TEST(Scenes, FindFirstSeesOnlyActiveEnabledComponents) {
  Scenes s;
  s.Load("Game");
  EXPECT_NE(FindFirst<Marker>(), nullptr);
  EXPECT_EQ(FindFirst<Other>(), nullptr);
  Entity& hidden = Entity::Create("Hidden");
  Other& other = hidden.AddComponent<Other>();
  hidden.SetActive(false);
  EXPECT_EQ(FindFirst<Other>(), nullptr);
  hidden.SetActive(true);
  EXPECT_EQ(FindFirst<Other>(), &other);
  other.SetEnabled(false);
  EXPECT_EQ(FindFirst<Other>(), nullptr);
}

/// Counts its frames; the world learns that Marker and Other have none and stops calling them.
class Ticker : public Component {
public:
  int updates = 0;

protected:
  void Update() override { ++updates; }
};

TEST(Scenes, SearchesAndFramePassesFollowCreationAndDestruction) {
  World world;
  std::vector<Ticker*> tickers;
  std::vector<Entity*> entities;
  for (int i = 0; i < 6; ++i) {
    Entity& entity = Entity::Create("Thing" + std::to_string(i));
    entity.AddComponent<Marker>();
    tickers.push_back(&entity.AddComponent<Ticker>());
    entities.push_back(&entity);
  }
  world.RunFrame(0.02);
  EXPECT_EQ(world.FindAll<Ticker>(), tickers);
  // Destroy every other one: the lists are compacted at the end of the frame and keep their order.
  for (int i = 0; i < 6; i += 2) Destroy(*entities[i]);
  world.RunFrame(0.02);
  const std::vector<Ticker*> survivors{tickers[1], tickers[3], tickers[5]};
  EXPECT_EQ(world.FindAll<Ticker>(), survivors);
  // A component made after the compaction joins the searches and the frames.
  Entity& late = Entity::Create("Late");
  late.AddComponent<Other>();
  Ticker& lateTicker = late.AddComponent<Ticker>();
  EXPECT_EQ(world.FindFirst<Other>(), late.GetComponent<Other>());
  world.RunFrame(0.02);
  world.RunFrame(0.02);
  EXPECT_EQ(world.FindAll<Ticker>().back(), &lateTicker);
  EXPECT_EQ(world.FindAll<Marker>().size(), 3u);
  const std::vector<int> updates{tickers[1]->updates, tickers[3]->updates, tickers[5]->updates, lateTicker.updates};
  EXPECT_EQ(updates, (std::vector<int>{4, 4, 4, 2}));
}

TEST(Transforms, ParentingKeepsOrResetsTheWorldPose) {
  World world;
  Entity& parent = Entity::Create("Parent");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetRotation(Quat::Euler(0, 90, 0));
  Entity& child = Entity::Create("Child");
  child.transform().SetPosition({10, 0, 5});

  child.transform().SetParent(&parent.transform(), true);
  EXPECT_EQ(child.transform().position(), Vec3(10, 0, 5));
  EXPECT_EQ(child.transform().localPosition(), Vec3(-5, 0, 0));

  child.transform().SetParent(nullptr, false);
  EXPECT_EQ(child.transform().position(), Vec3(-5, 0, 0)) << "without keeping the world pose the local pose stays";

  child.transform().SetParent(&parent.transform(), false);
  EXPECT_EQ(child.transform().position(), Vec3(10, 0, 5));
  EXPECT_EQ(child.transform().forward(), Vec3(0, 0, 1)) << "the local turn of -90 kept under a parent turned 90";
  EXPECT_EQ(parent.transform().InverseTransformPoint(child.transform().position()), child.transform().localPosition());
  EXPECT_FALSE(parent.transform().SetParent(&child.transform())) << "no cycles";
}

TEST(Transforms, LookAtAndDirections) {
  World world;
  Transform& t = Entity::Create("Eye").transform();
  t.SetPosition({0, 0, 0});
  t.LookAt(Vec3(5, 0, 0));
  EXPECT_EQ(t.forward(), Vec3(1, 0, 0));
  EXPECT_EQ(t.right(), Vec3(0, 0, -1));
  EXPECT_EQ(t.up(), Vec3(0, 1, 0));
  EXPECT_NEAR(t.eulerAngles().y, 90, 1e-3);
  t.Translate(Vec3(0, 0, 2));
  EXPECT_EQ(t.position(), Vec3(2, 0, 0));
  EXPECT_EQ(t.TransformDirection(Vec3(0, 0, 1)), Vec3(1, 0, 0));
}

/// A second, non-component base, so the component part and the listener part sit at different addresses.
struct Listener {
  virtual ~Listener() = default;
  int heard = 7;
};
class ListeningMarker : public Marker, public Listener {};

TEST(Components, LookupsByTypeFindBasesAndSecondBasesOnly) {
  World world;
  Entity& entity = Entity::Create("Mixed");
  entity.AddComponent<Other>();
  ListeningMarker& listening = entity.AddComponent<ListeningMarker>();
  for (int pass = 0; pass < 2; ++pass) { // the second pass reads the remembered answers
    EXPECT_EQ(entity.GetComponent<Marker>(), &listening);
    EXPECT_EQ(entity.GetComponent<ListeningMarker>(), &listening);
    Listener* listener = ComponentCast<Listener>(&listening);
    ASSERT_EQ(listener, static_cast<Listener*>(&listening));
    EXPECT_EQ(listener->heard, 7);
    EXPECT_EQ(ComponentCast<Listener>(entity.GetComponent<Other>()), nullptr);
    EXPECT_EQ(world.FindAll<Marker>().size(), 1u);
  }
}

TEST(Components, FailedPreconditionsAreReportedAndReturnSafely) {
  std::vector<std::string> reports;
  AssertHook previous = SetAssertHook([&](std::string_view, std::string_view message) { reports.emplace_back(message); });
  EXPECT_EQ(World::Current().time().frameCount, 0u) << "no world: a detached one answers";
  {
    World world;
    Entity& entity = Entity::Create("Thing");
    entity.SetLayer(40);
    EXPECT_EQ(entity.layer(), 0);
    Entity::Create("Child", &entity.transform()).DontDestroyOnLoad();
    world.EndBuild();
    EXPECT_EQ(&World::Current(), &world);
  }
  SetAssertHook(previous);
  EXPECT_EQ(reports, (std::vector<std::string>{"no world exists", "layers run from 0 to 31",
                                               "only a root entity can survive scene loads", "EndBuild without BeginBuild"}));
}

} // namespace
} // namespace vb
