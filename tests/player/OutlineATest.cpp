// The outline marker finds the parts the outline renderer draws from, on the object or down its
// active children, and keeps the materials it was first asked for.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outlines.h"
#include "platform/render/SpriteRenderer.h"
#include "player/OutlineA.h"
#include "render/RenderSceneTest.h"

namespace {

class OutlineATest : public RenderSceneTest {
protected:
    void TearDown() override {
        // The outline registrations are reached statically rather than through the fixture, so
        // they are cleared here, before the base takes its scene down, and cannot carry over into
        // the next test.
        Outlines::Clear();
        RenderSceneTest::TearDown();
    }
};

TEST_F(OutlineATest, PartsOnAChildAreFoundAndInactiveChildrenSkipped) {
    engine->BeginBuild();
    GameObject& hive = GameObject::Create("Hive");
    // Created first, so it would win by child order if inactive children were searched.
    MeshRenderer& hidden = MakeBox("Hidden", {0, 0, 0}, &hive.transform());
    hidden.gameObject().SetActive(false);
    MeshRenderer& body = MakeBox("Body", {0, 0, 0}, &hive.transform());
    // Two levels below the outline's object, so finding its sprite needs a search of the whole
    // subtree rather than just the direct children.
    GameObject& deeper = GameObject::Create("Deeper", &body.transform());
    SpriteRenderer& marker = deeper.AddComponent<SpriteRenderer>();
    OutlineA& outline = hive.AddComponent<OutlineA>();
    engine->EndBuild(hive);

    EXPECT_EQ(outline.Renderer(), &body) << "the first active descendant's, in child order";
    EXPECT_EQ(outline.SpriteRenderer(), &marker);
    EXPECT_EQ(outline.MeshFilter(), body.mesh);

    // Its own renderer comes first; nothing at all leaves the parts empty.
    GameObject& chair = GameObject::Create("Chair");
    MeshRenderer& own = chair.AddComponent<MeshRenderer>();
    MakeBox("Leg", {0, 0, 0}, &chair.transform());
    OutlineA& chairOutline = chair.AddComponent<OutlineA>();
    EXPECT_EQ(chairOutline.Renderer(), &own);
    // The mesh is looked up separately from the renderer: the chair's own renderer is chosen
    // although it has no mesh, and the search for a mesh goes on to the leg. Comparing with
    // hidden.mesh works because MakeBox gives its boxes the same mesh.
    EXPECT_EQ(chairOutline.MeshFilter(), hidden.mesh)
        << "the leg holds the mesh; the chair's own renderer none";
    OutlineA& bare = GameObject::Create("Bare").AddComponent<OutlineA>();
    EXPECT_EQ(bare.Renderer(), nullptr);
    EXPECT_EQ(bare.SpriteRenderer(), nullptr);
    EXPECT_FALSE(bare.MeshFilter());
    EXPECT_FALSE(bare.IsVisible());
    EXPECT_TRUE(bare.SharedMaterials().empty());

    // Registering outlines the object, child meshes included.
    outline.Register();
    EXPECT_TRUE(Outlines::Contains(hive));
}

TEST_F(OutlineATest, TheMaterialsAreTheFirstRequestsEvenAfterTheRendererChanges) {
    GameObject& box = GameObject::Create("Box");
    MeshRenderer& r = MakeBox("Mesh", {0, 0, 0}, &box.transform());
    // Set before the first SharedMaterials call, because that call fixes the colours that later
    // ones return.
    r.color = Color(0.2f, 0.4f, 0.6f);
    OutlineA& outline = box.AddComponent<OutlineA>();
    const std::vector<OutlineA::Material>& first = outline.SharedMaterials();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].color, r.color);
    r.color = Color::red();
    const std::vector<OutlineA::Material>& second = outline.SharedMaterials();
    // Comparing addresses shows that no new list was built, so the reference taken earlier still
    // reads the current one.
    EXPECT_EQ(&second, &first) << "the same list";
    EXPECT_EQ(second[0].color, Color(0.2f, 0.4f, 0.6f));
}

TEST_F(OutlineATest, VisibleOnlyWhileDrawnInACamerasView) {
    Camera& cam = MakeCamera("Cam", {0, 1, -5}, {0, 0, 0});
    GameObject& box = GameObject::Create("Box");
    MeshRenderer& r = MakeBox("Mesh", {0, 0, 0}, &box.transform());
    OutlineA& outline = box.AddComponent<OutlineA>();
    EXPECT_TRUE(outline.IsVisible());
    // The camera stands at z = -5 and the box at the origin; looking towards z = -10 puts the box
    // behind it.
    cam.transform().LookAt(Vector3(0, 1, -10));  // turned away
    EXPECT_FALSE(outline.IsVisible());
    // Facing the box again first leaves the disabled renderer as the sole reason for it not being
    // visible.
    cam.transform().LookAt(Vector3(0, 0, 0));
    r.enabled(false);
    EXPECT_FALSE(outline.IsVisible());
}

}  // namespace
