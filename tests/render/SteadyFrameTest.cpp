// A steady frame must not allocate: the renderers reuse every buffer once warmed up.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <new>

#include "platform/render/gl/GLRenderer.h"
#include "platform/render/gl/NullRenderer.h"
#include "platform/render/gl/RenderDevice.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// Counts every C++ allocation in this test program. All plain and nothrow forms are replaced
// together so whatever allocates with one frees with its partner.
void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept {
    return operator new(n, t);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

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

long AllocationsOverFrames(Renderer& r, MeshId cube) {
    RenderFrame f;
    for (int i = 0; i < 3; ++i) {  // warm up: buffers grow, glyphs get baked
        FillFrame(f, cube, i);
        r.Render(f);
    }
    const long before = allocations.load();
    for (int i = 3; i < 13; ++i) {
        FillFrame(f, cube, i);
        r.Render(f);
    }
    return allocations.load() - before;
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
    EXPECT_EQ(AllocationsOverFrames(*r, cube), 0);
}
