#include "engine/render/Material.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

namespace vb {
namespace {

TEST(MaterialTest, PropertiesOfEachKind) {
  const Color red = Color::red(), tint{0.5f, 0.5f, 1, 0.25f};
  struct Row {
    ShaderKind kind;
    bool hasTint;
    Color drawn; ///< after setting _Color to red and _TintColor to tint
  };
  const Row rows[] = {
      {ShaderKind::Lit, false, red},
      {ShaderKind::Unlit, false, red},
      {ShaderKind::Transparent, true, red * tint},
      {ShaderKind::Additive, true, red * tint},
  };
  for (const Row& row : rows) {
    Material material(row.kind);
    SCOPED_TRACE(static_cast<int>(row.kind));
    EXPECT_TRUE(material.HasProperty("_Color"));
    EXPECT_EQ(material.HasProperty("_TintColor"), row.hasTint);
    EXPECT_EQ(material.color(), Color::white());
    material.SetColor(red);
    material.SetColor("_TintColor", tint);
    EXPECT_TRUE(material.HasProperty("_TintColor")) << "setting a property adds it";
    EXPECT_EQ(material.GetColor("_TintColor"), tint);
    EXPECT_EQ(material.drawColor(), row.drawn);
    EXPECT_EQ(material.GetColor("_Missing"), Color::clear());
  }
}

TEST(MaterialTest, SharedAssetChangesEveryRendererInstanceOnlyItsOwn) {
  World world;
  const auto shared = Material::Create(ShaderKind::Lit, Color::gray());
  const auto mesh = MeshBuilder::Box(Vec3::one());
  MeshRenderer& a = Entity::Create("A").AddComponent<MeshRenderer>(mesh, shared);
  MeshRenderer& b = Entity::Create("B").AddComponent<MeshRenderer>(mesh, shared);

  shared->SetColor(Color::blue());
  EXPECT_EQ(b.sharedMaterial()->color(), Color::blue());

  a.material().SetColor(Color::red());
  EXPECT_NE(a.sharedMaterial(), shared) << "a now draws its own instance";
  EXPECT_EQ(a.sharedMaterial()->color(), Color::red());
  EXPECT_EQ(shared->color(), Color::blue());
  EXPECT_EQ(&a.material(), a.sharedMaterial().get()) << "made once";

  shared->SetColor(Color::green());
  EXPECT_EQ(a.material().color(), Color::red()) << "the instance no longer follows the asset";
  EXPECT_EQ(b.sharedMaterial()->color(), Color::green());

  a.SetSharedMaterial(shared);
  EXPECT_EQ(a.sharedMaterial(), shared);
  a.material().SetColor(Color::yellow());
  EXPECT_EQ(shared->color(), Color::green()) << "a fresh instance after going back to the asset";
}

TEST(MaterialTest, CopiedRendererMakesItsOwnInstance) {
  World world;
  Entity& original = Entity::Create("Car");
  MeshRenderer& renderer = original.AddComponent<MeshRenderer>(MeshBuilder::Box(Vec3::one()), Material::Create(ShaderKind::Lit));
  renderer.material().SetColor(Color::red());

  Entity& copy = Entity::CopyTree(original, nullptr);
  MeshRenderer& copied = *copy.GetComponent<MeshRenderer>();
  EXPECT_EQ(copied.sharedMaterial()->color(), Color::red()) << "the copy starts looking like the original";
  copied.material().SetColor(Color::blue());
  EXPECT_EQ(renderer.material().color(), Color::red());
  EXPECT_EQ(copied.material().color(), Color::blue());
}

TEST(MaterialTest, RendererWithoutMaterialInstancesTheDefault) {
  World world;
  MeshRenderer& renderer = Entity::Create("Plain").AddComponent<MeshRenderer>();
  EXPECT_EQ(renderer.sharedMaterial(), nullptr);
  EXPECT_EQ(renderer.material().shader(), ShaderKind::Lit);
  EXPECT_EQ(renderer.material().color(), Color::white());
}

} // namespace
} // namespace vb
