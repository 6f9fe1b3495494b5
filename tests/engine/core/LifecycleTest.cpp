#include "Recorder.h"

#include "engine/core/Entity.h"
#include "engine/core/EntityTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace vb::test {
namespace {

using Entries = std::vector<std::string>;

/// Adds a recorder the way content does: inside a build batch, so its fields are set before Awake.
RecordingComponent& AddRecorder(Entity& entity, Journal& journal, std::string label) {
  BuildBatch batch;
  auto& recorder = entity.AddComponent<RecordingComponent>();
  recorder.journal = &journal;
  recorder.label = std::move(label);
  return recorder;
}

/// Sequence that marks where the loop resumes plain waits and end-of-frame waits.
class PhaseMarker : public Component {
public:
  Journal* journal = nullptr;

protected:
  void Start() override { StartSequence(Mark()); }

private:
  Sequence Mark() {
    for (;;) {
      co_await NextFrame();
      journal->Add("sequence.NextFrame");
      co_await EndOfFrame();
      journal->Add("sequence.EndOfFrame");
    }
  }
};

TEST(Lifecycle, OneFrameRunsEveryPhaseInOrder) {
  Journal journal; // outlives the world, whose teardown still writes to it
  World world;
  RecordingSystem system(journal);
  world.AddSystem(system);
  Entity& entity = Entity::Create("Recorder");
  auto& marker = entity.AddComponent<PhaseMarker>();
  marker.journal = &journal;
  AddRecorder(entity, journal, "c");
  world.RunFrame(0.02); // starts the marker's sequence
  journal.entries.clear();

  world.RunFrame(0.02);
  EXPECT_EQ(journal.entries,
            (Entries{"system.PollInput", "c.FixedUpdate", "system.PhysicsStep", "c.Update", "sequence.NextFrame", "c.LateUpdate",
                     "system.AfterFrame", "system.Draw", "sequence.EndOfFrame", "system.Present"}));
}

/// A recorder that exists only to be seen, and one that inherits that from it.
class SeenRecorder : public RecordingComponent {
public:
  static constexpr bool PRESENTATION = true;
};
class SeenRecorderKind : public SeenRecorder {};

TEST(Lifecycle, PresentationGetsNoFrameCallbacksInAWorldWithoutAView) {
  const struct {
    bool hasView;
    Entries seen; ///< what each presentation recorder writes over two frames with a physics step
  } rows[] = {
      {true, {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "FixedUpdate", "Update", "LateUpdate"}},
      {false, {"Awake", "OnEnable", "Start"}},
      {true, {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "FixedUpdate", "Update", "LateUpdate"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.hasView);
    Journal journal; // outlives the world, whose teardown still writes to it
    {
      World world;
      world.SetHasView(row.hasView);
      EXPECT_EQ(world.hasView(), row.hasView);
      {
        BuildBatch batch; // the journals are set before Awake
        Entity& entity = Entity::Create("E");
        for (auto [recorder, label] :
             {std::pair<RecordingComponent*, const char*>{&entity.AddComponent<RecordingComponent>(), "rule"},
              {&entity.AddComponent<SeenRecorder>(), "seen"},
              {&entity.AddComponent<SeenRecorderKind>(), "kind"}}) {
          recorder->journal = &journal;
          recorder->label = label;
        }
      }
      world.RunFrame(0.01);
      world.RunFrame(0.015);
      EXPECT_EQ(journal.With("rule.").size(), 8u) << "the rules run either way";
    }
    for (const std::string label : {"seen.", "kind."}) {
      Entries written;
      for (const std::string& entry : journal.With(label))
        if (entry != label + "OnDisable" && entry != label + "OnDestroy") written.push_back(entry.substr(label.size()));
      EXPECT_EQ(written, row.seen) << label;
    }
  }
}

TEST(Lifecycle, CallbacksFromCreationToDestruction) {
  Journal journal; // outlives the world, whose teardown still writes to it
  World world;
  Entity& entity = Entity::Create("E");
  AddRecorder(entity, journal, "c");
  EXPECT_EQ(journal.entries, (Entries{"c.Awake", "c.OnEnable"}));
  world.RunFrame(0.01); // no physics step is due yet
  EXPECT_EQ(journal.entries, (Entries{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));

  journal.entries.clear();
  entity.SetActive(false);
  world.RunFrame(0.01);
  entity.SetActive(true);
  Destroy(entity);
  EXPECT_EQ(journal.entries, (Entries{"c.OnDisable", "c.OnEnable"}));
  world.RunFrame(0.01);
  EXPECT_EQ(journal.With("c.On"), (Entries{"c.OnDisable", "c.OnEnable", "c.OnDisable", "c.OnDestroy"}));
  EXPECT_EQ(journal.IndexOf("c.Update"), -1) << "a component being destroyed gets no more frames";
}

TEST(Lifecycle, DisabledComponentGetsNoFramesAndInactiveEntityIsNotWoken) {
  Journal journal; // outlives the world, whose teardown still writes to it
  World world;
  Entity& entity = Entity::Create("E");
  auto& recorder = AddRecorder(entity, journal, "c");
  recorder.SetEnabled(false);
  world.RunFrame(0.05);
  EXPECT_EQ(journal.entries, (Entries{"c.Awake", "c.OnEnable", "c.OnDisable"}));

  Entity& sleeper = Entity::Create("Sleeper");
  sleeper.SetActive(false);
  AddRecorder(sleeper, journal, "s");
  world.RunFrame(0.05);
  EXPECT_TRUE(journal.With("s.").empty());
  sleeper.SetActive(true);
  EXPECT_EQ(journal.With("s."), (Entries{"s.Awake", "s.OnEnable"}));
}

TEST(Lifecycle, EntityWokenInsideABuildBatchWakesOnceWhenTheBatchCloses) {
  // Switches applied inside the batch to an entity made (inactive) earlier, e.g. by a scene being built.
  for (const std::vector<bool>& switches : {std::vector<bool>{true}, std::vector<bool>{true, false, true}}) {
    SCOPED_TRACE(switches.size());
    Journal journal; // outlives the world, whose teardown still writes to it
    World world;
    Entity& sleeper = Entity::Create("Sleeper");
    sleeper.SetActive(false);
    AddRecorder(sleeper, journal, "s");
    {
      BuildBatch batch;
      for (bool active : switches) sleeper.SetActive(active);
      EXPECT_TRUE(journal.entries.empty()) << "nothing wakes while the batch is open";
    }
    EXPECT_EQ(journal.entries, (Entries{"s.Awake", "s.OnEnable"}));
    world.RunFrame(0.01);
    EXPECT_EQ(journal.IndexOf("s.Start"), 2);
  }
}

TEST(Lifecycle, ChildFollowsParentActivation) {
  Journal journal; // outlives the world, whose teardown still writes to it
  World world;
  Entity& parent = Entity::Create("Parent");
  Entity& child = Entity::Create("Child", &parent.transform());
  AddRecorder(child, journal, "child");
  parent.SetActive(false);
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_EQ(journal.With("child.OnDisable").size(), 1u);
  parent.SetActive(true);
  EXPECT_TRUE(child.activeInHierarchy());
}

TEST(Lifecycle, SceneLoadWakesEveryEntityBeforeAnyStarts) {
  Journal journal; // outlives the world, whose teardown still writes to it
  World world;
  world.scenes().Register("Level", [&](Scene&) {
    for (const char* label : {"a", "b", "c"}) AddRecorder(Entity::Create(label), journal, label);
  });
  auto load = world.scenes().LoadSceneAsync("Level");
  EXPECT_FALSE(load->isDone);
  world.RunFrame(0.01);
  EXPECT_TRUE(load->isDone);
  world.RunFrame(0.01);
  const int lastAwake = std::max({journal.IndexOf("a.Awake"), journal.IndexOf("b.Awake"), journal.IndexOf("c.Awake")});
  const int firstStart = std::min({journal.IndexOf("a.Start"), journal.IndexOf("b.Start"), journal.IndexOf("c.Start")});
  ASSERT_GE(lastAwake, 0);
  EXPECT_LT(lastAwake, firstStart);
}

TEST(Lifecycle, DestroyIsDeferredAndHandlesReadEmptyAfter) {
  Journal journal; // outlives the world, whose teardown still writes to it
  World world;
  Entity& entity = Entity::Create("E");
  Ref<RecordingComponent> handle = AddRecorder(entity, journal, "c");
  Ref<Entity> entityHandle = entity;
  Destroy(*handle);
  EXPECT_TRUE(handle) << "destruction waits for the end of the frame";
  world.RunFrame(0.01);
  EXPECT_FALSE(handle);
  EXPECT_EQ(handle.get(), nullptr);
  EXPECT_TRUE(entityHandle);
  EXPECT_EQ(entity.GetComponent<RecordingComponent>(), nullptr);

  Destroy(entity, 0.5f);
  world.RunFrame(0.4);
  EXPECT_TRUE(entityHandle);
  world.RunFrame(0.2);
  EXPECT_FALSE(entityHandle);
}

TEST(Lifecycle, DestroyingAParentDestroysItsSubtree) {
  World world;
  Entity& parent = Entity::Create("Parent");
  Ref<Entity> child = Entity::Create("Child", &parent.transform());
  Ref<Entity> grandchild = Entity::Create("Grandchild", &child->transform());
  Destroy(parent);
  world.RunFrame(0.01);
  EXPECT_FALSE(child);
  EXPECT_FALSE(grandchild);
  EXPECT_TRUE(world.scenes().activeScene().entities().empty());
}

/// Holds references inside its own tree and to something outside it.
class Linker : public Component {
public:
  Ref<Entity> inside;
  Ref<Linker> peer;
  Ref<Entity> outside;
  std::vector<Ref<Transform>> list;
  int awakeCount = 0;
  int value = 0;

protected:
  void Awake() override { awakeCount = value; }
};

TEST(Templates, CopyPointsInternalReferencesIntoTheCopy) {
  World world;
  Entity& outsider = Entity::Create("Outsider");
  Entity& root = Entity::Create("Root");
  Entity& wheel = Entity::Create("Wheel", &root.transform());
  wheel.transform().SetLocalPosition({1, 0, 2});
  auto& rootLink = root.AddComponent<Linker>();
  auto& wheelLink = wheel.AddComponent<Linker>();
  rootLink.inside = wheel;
  rootLink.peer = wheelLink;
  rootLink.outside = outsider;
  rootLink.list = {wheel.transform(), root.transform()};
  rootLink.value = 7;

  Entity& copy = Instantiate(root, Vec3(10, 0, 0), Quat::identity());
  auto* copyLink = copy.GetComponent<Linker>();
  ASSERT_NE(copyLink, nullptr);
  Transform* copyWheel = copy.transform().Find("Wheel");
  ASSERT_NE(copyWheel, nullptr);
  EXPECT_EQ(copyLink->inside.get(), &copyWheel->entity());
  EXPECT_EQ(copyLink->peer.get(), copyWheel->entity().GetComponent<Linker>());
  EXPECT_EQ(copyLink->outside.get(), &outsider) << "references out of the tree stay";
  EXPECT_EQ(copyLink->list[0].get(), copyWheel);
  EXPECT_EQ(copyLink->list[1].get(), &copy.transform());
  EXPECT_EQ(copyLink->awakeCount, 7) << "the copy wakes after its fields are set";
  EXPECT_EQ(copyWheel->position(), Vec3(11, 0, 2));
  EXPECT_EQ(rootLink.inside.get(), &wheel) << "the original is untouched";
}

TEST(Templates, RecipeSetsFieldsBeforeAwake) {
  World world;
  EntityTemplate recipe([](Transform* parent) -> Entity& {
    Entity& e = Entity::Create("Made", parent);
    e.AddComponent<Linker>().value = 3;
    return e;
  });
  Entity& a = recipe.Instantiate();
  Entity& b = recipe.Instantiate(Vec3(0, 0, 5), Quat::Euler(0, 90, 0));
  EXPECT_EQ(a.GetComponent<Linker>()->awakeCount, 3);
  EXPECT_NE(&a, &b);
  EXPECT_EQ(b.transform().forward(), Vec3(1, 0, 0));
}

} // namespace
} // namespace vb::test
