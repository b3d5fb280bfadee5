#include "engine/render/material.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/errors.h"
#include "engine/render/renderer.h"

using namespace engine;

TEST(MaterialTest, NamedColourPropertiesAndIdentifiers) {
    Material m("Block");
    EXPECT_FALSE(m.HasProperty("_Color"));
    // Reading a property that was never set gives a default and does not fail. HasProperty and
    // FindColor are the ways to tell a missing colour from one set to clear.
    EXPECT_EQ(m.GetColor("_Color"), Color::Clear());
    EXPECT_FALSE(m.FindColor("_Color").has_value());
    m.SetColor("_Color", {1, 0, 0, 0.75f});
    m.SetColor(Material::PropertyToID("_RimColor"), {1, 0.25f, 0.25f, 1});
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_TRUE(m.HasProperty(Material::PropertyToID("_RimColor")));
    // color() reads the "_Color" property; it is not a separate value.
    EXPECT_EQ(m.color(), Color(1, 0, 0, 0.75f));
    EXPECT_EQ(m.GetColor("_RimColor"), Color(1, 0.25f, 0.25f, 1));
    EXPECT_EQ(Material::PropertyToID("_Color"), Material::PropertyToID("_Color"));
    EXPECT_NE(Material::PropertyToID("_Color"), Material::PropertyToID("_RimColor"));
    EXPECT_EQ(Material::PropertyName(Material::PropertyToID("_MainTex")), "_MainTex");
    EXPECT_THROW(Material::PropertyName(-1), ArgumentOutOfRangeException);

    EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vector2(0, 0));
    EXPECT_EQ(m.GetTextureScale("_MainTex"), Vector2(1, 1));
    // Offset and scale can be set before the property has a texture, and setting the texture
    // afterwards keeps them.
    m.SetTextureOffset("_MainTex", {0.75f, 0});
    m.SetTexture("_MainTex", "stripes");
    EXPECT_EQ(m.GetTextureOffset(Material::PropertyToID("_MainTex")), Vector2(0.75f, 0));
    EXPECT_EQ(m.GetTexture("_MainTex"), "stripes");
    m.SetFloat("_Glossiness", 0.5f);
    EXPECT_EQ(m.GetFloat("_Glossiness"), 0.5f);
    EXPECT_EQ(m.GetFloat("_Missing"), 0.0f);

    auto copy = Material::Instance(m);
    EXPECT_EQ(copy->name(), "Block (Instance)");
    copy->SetColor("_Color", Color::Black());
    // The instance holds its own values: blackening it leaves the source red.
    EXPECT_EQ(m.color(), Color(1, 0, 0, 0.75f));
}

TEST(MeshRendererTest, PerObjectCopiesLeaveTheSharedMaterialAlone) {
    World world;
    auto shared = std::make_shared<Material>("Black");
    shared->SetColor("_Color", Color::Black());
    auto& a = world.CreateObject("a").AddComponent<MeshRenderer>();
    auto& b = world.CreateObject("b").AddComponent<MeshRenderer>();
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    EXPECT_EQ(a.sharedMaterial(), shared);
    EXPECT_FALSE(a.hasOwnMaterial());

    // This call makes the copy, so it has to come after the checks that a still shares. Code that
    // only wants to look at the material should use sharedMaterial().
    Material& own = a.material();
    EXPECT_EQ(&own, &a.material());  // made once
    own.SetColor("_Color", Color::Red());
    EXPECT_TRUE(a.hasOwnMaterial());
    EXPECT_EQ(a.sharedMaterial().get(), &own);  // what it draws with from now on
    EXPECT_EQ(shared->color(), Color::Black());
    EXPECT_EQ(b.sharedMaterial()->color(), Color::Black());

    // Giving a renderer its own copy of another material.
    auto colour = std::make_shared<Material>("Colour");
    colour->SetColor("_Color", Color::Green());
    b.SetMaterial(colour);
    EXPECT_TRUE(b.hasOwnMaterial());
    // SetMaterial copies at once, unlike SetSharedMaterial, so the pointer differs even before
    // anything is changed.
    EXPECT_NE(b.sharedMaterial(), colour);
    b.material().SetColor("_Color", Color::Blue());
    EXPECT_EQ(colour->color(), Color::Green());
    b.SetMaterial(nullptr);
    EXPECT_EQ(b.sharedMaterial(), nullptr);
    // With no material set, material() still returns a usable reference by making an instance of
    // the default one.
    EXPECT_EQ(b.material().name(), "Default-Material (Instance)");
}

TEST(MeshRendererTest, ClonesShareTheTemplatesMaterialUntilTheyCopyIt) {
    World world;
    auto shared = std::make_shared<Material>("Block");
    GameObject& tpl = world.CreateTemplate("Block");
    auto& r = tpl.AddComponent<MeshRenderer>();
    r.mesh = Mesh::Cube({3, 1, 1});
    r.SetSharedMaterial(shared);
    r.material().SetColor("_Color", Color::Red());  // the template's own copy

    GameObject& c1 = world.Instantiate(tpl);
    GameObject& c2 = world.Instantiate(tpl);
    auto& r1 = *c1.GetComponent<MeshRenderer>();
    auto& r2 = *c2.GetComponent<MeshRenderer>();
    EXPECT_EQ(r1.mesh, Mesh::Cube({3, 1, 1}));
    // This is the template's red copy, not the material named shared at the top.
    EXPECT_EQ(r1.sharedMaterial(), r.sharedMaterial());
    // Ownership is not cloned with the pointer. If r1 counted as owner, its material() would
    // return the template's copy and the blue below would colour the template and r2 too.
    EXPECT_FALSE(r1.hasOwnMaterial());
    r1.material().SetColor("_Color", Color::Blue());
    EXPECT_EQ(r2.sharedMaterial()->color(), Color::Red());
    EXPECT_EQ(r.sharedMaterial()->color(), Color::Red());
    EXPECT_EQ(r1.sharedMaterial()->color(), Color::Blue());
}
