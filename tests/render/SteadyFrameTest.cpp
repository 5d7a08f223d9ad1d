// A steady frame must not allocate: the renderers reuse every buffer once warmed up.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/gl/GLRenderer.h"
#include "platform/render/gl/NullRenderer.h"
#include "platform/render/gl/RenderDevice.h"
#include "support/AllocationCounter.h"

namespace {

// A typical frame: a room of meshes, an outline, sprites, particles and a UI with text.
void FillFrame(RenderFrame& f, MeshId cube, int tick) {
    f.Clear();
    f.camera.position = {0, 4, -8};
    f.camera.rotation = glm::quatLookAtLH(glm::normalize(glm::vec3(0, -4, 8)), glm::vec3(0, 1, 0));
    for (int i = 0; i < 60; ++i) {
        const glm::mat4 m = glm::translate(glm::mat4(1.0f), {(i % 10) - 5.0f, 0.5f, (i / 10) * 1.5f});
        f.meshes.push_back({cube, m, RenderColor(0.5f, 0.4f, 0.3f, i % 7 == 0 ? 0.5f : 1.0f)});
    }
    f.outlines.push_back({cube, glm::mat4(1.0f)});
    f.sprites.push_back({{0, 2, 0}, glm::vec2(0.5f), RenderColor(1, 0.5f, 0, 1)});
    for (int i = 0; i < 200; ++i) f.particles.push_back({{i * 0.01f, 1, 0}, 0.05f, RenderColor(1)});
    UiDraw& bar = f.AddQuad({10, 10, 200, 20}, RenderColor(1, 0, 0, 1));
    bar.fill = FillMethod::Radial360;
    bar.fillAmount = 0.3f + 0.01f * (tick % 10);
    f.AddText({10, 40, 300, 30}, "Anger 120 / 200", 24, RenderColor(1), TextAlign::Center, true);
    f.AddText({10, 80, 300, 30}, tick % 2 ? "Coins 15" : "Coins 51", 20, RenderColor(1));
}

// The GL driver keeps its own heap busy every frame; only the renderer's own allocations count
// there, while the null renderer must not touch the heap at all.
long AllocationsOverFrames(Renderer& r, MeshId cube, long (*total)() = &alloc_counter::Total) {
    RenderFrame f;
    for (int i = 0; i < 3; ++i) {  // warm up: buffers grow, glyphs get baked
        FillFrame(f, cube, i);
        r.Render(f);
    }
    const long before = total();
    for (int i = 3; i < 13; ++i) {
        FillFrame(f, cube, i);
        r.Render(f);
    }
    return total() - before;
}

}  // namespace

TEST(SteadyFrame, NullRendererAllocatesNothing) {
    NullRenderer r;
    const MeshId cube = r.UploadMesh(MakeBox());
    EXPECT_EQ(AllocationsOverFrames(r, cube), 0);
}

TEST(SteadyFrame, GLRendererAllocatesNothing) {
    RenderDeviceOptions o;
    o.width = 320;
    o.height = 240;
    o.hidden = true;
    o.vsync = false;
    static RenderDevice* device = RenderDevice::Create(o).release();  // see GLRendererTest
    if (!device) GTEST_SKIP() << "no OpenGL 3.3 context here";
    auto r = GLRenderer::Create(*device);
    ASSERT_TRUE(r);
    const MeshId cube = r->UploadMesh(MakeBox());
    EXPECT_EQ(AllocationsOverFrames(*r, cube, &alloc_counter::OperatorNewTotal), 0);
}
