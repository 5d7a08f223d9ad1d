// What the render system collects into the frame from the scene's components.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "RenderSceneTest.h"
#include "platform/render/Light.h"
#include "platform/render/SpriteRenderer.h"

namespace {

// Returns the largest absolute difference among the sixteen elements, so a single tolerance bounds
// them all.
float MaxDiff(const glm::mat4& a, const glm::mat4& b) {
    float d = 0;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) d = std::max(d, std::abs(a[c][r] - b[c][r]));
    return d;
}

// A draw is matched to its renderer by mesh id and by the translation column of its matrix. Boxes
// that share a mesh must therefore stand at different positions to be told apart. The result is
// null when nothing matches, and otherwise points into the frame's own list, so it should not be
// kept across frames.
const MeshDraw* DrawOf(const RenderFrame& f, const MeshRenderer& r, MeshId id) {
    for (const MeshDraw& d : f.meshes)
        if (d.mesh == id && glm::distance(Vector3(d.model[3]), r.transform().position()) < 1e-4f) return &d;
    return nullptr;
}

TEST_F(RenderSceneTest, MeshRenderersDrawAtTheirWorldPlacement) {
    MakeCamera("cam", {0, 3, -8}, {0, 0, 0});
    GameObject& parent = GameObject::Create("desk");
    parent.transform().position({2, 0, 1});
    parent.transform().localEulerAngles({0, 90, 0});
    parent.transform().localScale({2, 2, 2});
    MeshRenderer& child = MakeBox("drawer", {0, 0, 0}, &parent.transform());
    child.transform().localPosition({0.5f, 0.25f, 0});
    child.transform().localScale({1, 0.5f, 1});
    child.color = {0.2f, 0.4f, 0.6f, 0.5f};
    child.receiveShadows = false;
    child.unlit = true;
    Frames(1);

    ASSERT_EQ(render->frame().meshes.size(), 1u);
    const MeshDraw& d = render->frame().meshes[0];
    // Built parent first: move, turn and scale of the desk, then move and scale of the drawer.
    // Each glm call multiplies on the right, so the last one acts on a vertex first. The drawer's
    // offset (0.5, 0.25, 0) is doubled to (1, 0.5, 0), turned to (0, 0.5, -1) and moved to (2,
    // 0.5, 0).
    glm::mat4 want = glm::translate(glm::mat4(1), {2, 0, 1});
    want = glm::rotate(want, glm::radians(90.0f), {0, 1, 0});
    want = glm::scale(want, {2, 2, 2});
    want = glm::translate(want, {0.5f, 0.25f, 0});
    want = glm::scale(want, {1, 0.5f, 1});
    EXPECT_LT(MaxDiff(d.model, want), 1e-5f);
    // +y of the turned, squashed drawer: a unit box's top sits 0.5 above its centre.
    const glm::vec3 top = glm::vec3(d.model * glm::vec4(0, 0.5f, 0, 1));
    // The centre is at 0.25 * 2 = 0.5, and the half height is 0.5 * 0.5 * 2 = 0.5, which puts the
    // top at 1.
    EXPECT_NEAR(top.y, 0.5f + 0.5f, 1e-5f);
    EXPECT_EQ(d.color, RenderColor(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_FALSE(d.receiveShadows);
    EXPECT_TRUE(d.unlit);
    EXPECT_EQ(renderer->stats().meshDraws, 1u);

    // It follows the object from frame to frame.
    parent.transform().position({-1, 0, 0});
    Frames(1);
    // The quarter turn points the drawer's x offset along z, so its world x equals the desk's,
    // here -1.
    EXPECT_NEAR(render->frame().meshes[0].model[3].x, -1.0f, 1e-5f);
}

TEST_F(RenderSceneTest, OnlyVisibleRenderersAreDrawn) {
    MakeCamera("cam", {0, 2, -6}, {0, 0, 0});
    MeshRenderer& shown = MakeBox("shown", {0, 0, 0});
    MeshRenderer& off = MakeBox("off", {1, 0, 0});
    MeshRenderer& hidden = MakeBox("hidden", {-1, 0, 0});
    MeshRenderer& empty = MakeBox("no mesh", {0, 1, 0});
    MeshRenderer& invisible = MakeBox("clear, casts no shadow", {0, 0, 2});
    // Behind the camera: left out unless it may throw a shadow into view.
    MeshRenderer& behind = MakeBox("behind", {0, 2, -20});
    // Shifted by 0.5 in x so that DrawOf can tell it from the other box behind the camera, which
    // uses the same mesh.
    MeshRenderer& behindCaster = MakeBox("behind, casting", {0.5f, 2, -20});
    // From here each renderer gets its own reason to be left out: component off, object inactive,
    // no mesh, or fully transparent without a shadow.
    off.enabled(false);
    hidden.gameObject().SetActive(false);
    empty.mesh = nullptr;
    invisible.color.a = 0;
    invisible.castShadows = false;
    behind.castShadows = false;
    GameObject& sun = GameObject::Create("sun");
    sun.AddComponent<Light>();
    Frames(1);

    const RenderFrame& f = render->frame();
    const MeshId id = shown.mesh->GpuId();
    EXPECT_TRUE(DrawOf(f, shown, id));
    EXPECT_TRUE(DrawOf(f, behindCaster, id));
    EXPECT_EQ(f.meshes.size(), 2u);
    // Only "behind" counts as culled. The four that are switched off, hidden, without a mesh or
    // invisible are left out without being counted.
    EXPECT_EQ(render->meshesCulled(), 1u);

    // Without shadows nothing behind the camera can matter.
    sun.GetComponent<Light>()->shadows = false;
    Frames(1);
    EXPECT_EQ(render->frame().meshes.size(), 1u);
    // With shadows off, "behind, casting" loses its reason to be drawn and joins "behind", which
    // makes two.
    EXPECT_EQ(render->meshesCulled(), 2u);

    // No camera: nothing of the room, and the screen is cleared to black.
    Destroy(Camera::main()->gameObject());
    Frames(2);
    EXPECT_TRUE(render->frame().meshes.empty());
    EXPECT_EQ(render->frame().clearColor, RenderColor(0, 0, 0, 1));
}

TEST_F(RenderSceneTest, MeshesUploadOnceAndAgainForANewRenderer) {
    MakeCamera("cam", {0, 2, -6}, {0, 0, 0});
    for (int i = 0; i < 3; ++i) MakeBox("box", {i - 1.0f, 0, 0});
    Frames(3);
    EXPECT_EQ(renderer->liveMeshes(), 1u);  // one shared mesh, uploaded once
    EXPECT_EQ(renderer->stats().meshDraws, 3u);

    auto fresh = std::make_unique<NullRenderer>(glm::ivec2(640, 480));
    NullRenderer* second = fresh.get();
    // The cube already holds an id from the old renderer. That id means nothing to the new one, so
    // the mesh has to be uploaded again before the next draw.
    render->SetRenderer(std::move(fresh));
    renderer = nullptr;  // gone with its meshes
    Frames(1);
    EXPECT_EQ(second->liveMeshes(), 1u);
    EXPECT_EQ(second->stats().meshDraws, 3u);  // ids from the new renderer, not stale ones

    // The GPU copy goes with the last owner of the asset.
    for (GameObject* go : scene->GetRootGameObjects())
        if (go->name() == "box") Destroy(go);
    Frames(1);
    // After the frame above the destroyed boxes no longer hold the mesh, which leaves the
    // fixture's pointer as the last owner. Dropping it releases the GPU copy at once, with no
    // further frame.
    cube.reset();
    EXPECT_EQ(second->liveMeshes(), 0u);
}

TEST_F(RenderSceneTest, MalformedMeshIsSkippedWithOneWarning) {
    MakeCamera("cam", {0, 2, -6}, {0, 0, 0});
    MeshRenderer& r = MakeBox("broken", {0, 0, 0});
    MeshData bad = ::MakeBox();
    // Three indices are added so that the count stays a multiple of three and the out-of-range
    // 9999 is the only thing wrong with the mesh.
    bad.indices.push_back(9999);  // a triangle pointing past the vertices
    bad.indices.push_back(0);
    bad.indices.push_back(1);
    r.mesh = Mesh::Create(std::move(bad), "broken box");
    // Capturing starts after Mesh::Create, so the warning counted below comes from running frames.
    // Five frames must give one line, not five.
    LogCapture log;
    Frames(5);
    EXPECT_TRUE(render->frame().meshes.empty());
    int warnings = 0;
    // The comparison adds 1 for each log line that names the mesh and 0 for others.
    for (const LogLine& l : log.lines()) warnings += l.text.find("broken box") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(RenderSceneTest, LightAndSpritesComeFromTheirComponents) {
    MakeCamera("cam", {0, 2, -6}, {0, 0, 0});
    Frames(1);
    EXPECT_EQ(render->frame().light.intensity, 0.0f);  // no light: ambient only
    EXPECT_FALSE(render->frame().light.shadows);

    GameObject& sun = GameObject::Create("sun");
    // The light has no direction of its own in this test; it shines along its object's forward
    // axis.
    sun.transform().forward(glm::normalize(Vector3(1, -2, 0.5f)));
    Light& light = sun.AddComponent<Light>();
    light.color = {1, 0.5f, 0.25f, 1};
    light.intensity = 1.5f;
    light.ambient = {0.1f, 0.2f, 0.3f, 1};

    GameObject& marker = GameObject::Create("marker");
    marker.transform().position({0, 1.5f, 0});
    marker.transform().localScale({2, 3, 1});
    SpriteRenderer& sprite = marker.AddComponent<SpriteRenderer>();
    sprite.size = {0.5f, 0.25f};
    sprite.color = {1, 0.45f, 0.1f, 1};
    sprite.rotation = 90;
    const std::vector<uint8_t> pixels(4 * 4 * 4, 200);
    sprite.texture = Texture::Create(4, 4, pixels, true, "marker");
    Frames(1);

    const RenderFrame& f = render->frame();
    EXPECT_LT(glm::distance(f.light.direction, glm::normalize(glm::vec3(1, -2, 0.5f))), 1e-5f);
    EXPECT_EQ(f.light.color, RenderColor(1, 0.5f, 0.25f, 1));
    EXPECT_FLOAT_EQ(f.light.intensity, 1.5f);
    EXPECT_EQ(f.light.ambient, RenderColor(0.1f, 0.2f, 0.3f, 1));
    ASSERT_EQ(f.sprites.size(), 1u);
    EXPECT_LT(glm::distance(f.sprites[0].position, glm::vec3(0, 1.5f, 0)), 1e-5f);
    // The object's scale multiplies the sprite's size per axis: 0.5 * 2 = 1 and 0.25 * 3 = 0.75.
    EXPECT_LT(glm::distance(f.sprites[0].size, glm::vec2(1.0f, 0.75f)), 1e-5f);
    // The component takes degrees and the frame carries radians, so 90 becomes half pi.
    EXPECT_NEAR(f.sprites[0].rotationRadians, glm::half_pi<float>(), 1e-5f);
    EXPECT_TRUE(f.sprites[0].texture);
    EXPECT_EQ(renderer->liveTextures(), 1u);

    // A texture whose pixels do not fit its size draws as a plain dot, and says why.
    LogCapture log;
    // 4x5 pixels need 80 bytes, but the buffer holds 4 * 4 * 4 = 64. The sprite stays in the frame
    // with an empty texture id.
    sprite.texture = Texture::Create(4, 5, pixels, true, "torn");
    Frames(1);
    EXPECT_FALSE(render->frame().sprites[0].texture);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "torn"));
}

}  // namespace
