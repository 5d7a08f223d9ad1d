/*
 * Draws a whole RenderFrame with OpenGL and can read the result back. Create builds the programs,
 * buffers, shadow map and render targets; meshes and textures are then uploaded and named by ids.
 * Render first turns the frame's lists into sorted batches and uploads mesh instances and
 * billboards, then draws shadow map, opaque meshes, blended meshes, billboards, outlines and UI,
 * and finally copies the scene buffer to the window. The batches, instance arrays and statistics
 * are members rebuilt by each Render, so the preparing steps must run before the matching draws.
 */
#include "platform/render/gl/GLRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/gl/PixelImage.h"
#include "platform/render/gl/RenderDevice.h"
#include "platform/render/gl/ShaderDialect.h"

namespace {

// Mesh vertex as the GPU sees it: 32 bytes.
struct GpuVertex {
    glm::vec3 position;
    glm::vec3 normal;
    // Both byte fields are declared as normalized attributes in UploadMesh, so the shader sees
    // 0..1 for colour and -1..1 for the direction.
    uint8_t color[4];
    int8_t smoothNormal[4];  // averaged over coincident corners: the outline hull stays closed
};

// Rounds to the nearest step after clamping: 0.5 gives 128, and 1.7 gives 255 instead of wrapping.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
// Scales by 127 on both sides, so -1 and 1 become -127 and 127 and zero stays exactly zero.
int8_t ToSnorm(float v) {
    return static_cast<int8_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 127.0f));
}

// Approximates the sRGB curve with a 2.2 power, so 0.5 becomes about 0.22. Negative channels are
// raised to zero first because pow is undefined for them, and alpha is dropped.
glm::vec3 ToLinear(const RenderColor& c) {
    return glm::pow(glm::max(glm::vec3(c), glm::vec3(0.0f)), glm::vec3(2.2f));
}

std::string Hex(unsigned v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%04X", v);
    return buf;
}

// Tests whichever framebuffer is bound to GL_FRAMEBUFFER, so it has to be called before that
// binding changes.
bool CheckFramebuffer(const char* what) {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) return true;
    Log::Error(std::string("GLRenderer: ") + what + " framebuffer incomplete (" + Hex(status) + ")");
    return false;
}

void LogGlErrors(const char* where) {
    // GL may hold several error flags, and each glGetError call clears one, so the loop runs until
    // none is left.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        Log::Error("GL error " + Hex(e) + " in " + where);
    }
}

// The longest of the three axis columns, used to grow a bounding radius. A model scaled by (1, 2,
// 3) turns radius 1 into 3, which still encloses the mesh whatever its rotation.
float MaxScale(const glm::mat4& m) {
    return std::sqrt(
        std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                  glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

// A non-negative float's bits sort as the float does (std::bit_cast is missing from some libc++).
uint32_t FloatBits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

constexpr float kSpriteSoftness = 0.12f;
constexpr float kParticleSoftness = 0.6f;

}  // namespace

// Returns null when Init fails; the half-built renderer is then destroyed here, which releases
// what it had created.
std::unique_ptr<GLRenderer> GLRenderer::Create(RenderDevice& device, const GLRendererOptions& options) {
    std::unique_ptr<GLRenderer> r(new GLRenderer(device, options));
    if (!r->Init()) return nullptr;
    return r;
}

GLRenderer::GLRenderer(RenderDevice& device, const GLRendererOptions& options)
    : device_(device), options_(options) {}

bool GLRenderer::Init() {
    // Each GL call acts on the current context, so this comes before the first one.
    device_.MakeCurrent();
    if (!lit_.Build("lit", shaders::kLitVertex, shaders::kLitFragment) ||
        !shadow_.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment) ||
        !outline_.Build("outline", shaders::kOutlineVertex, shaders::kOutlineFragment) ||
        !billboard_.Build("billboard", shaders::kBillboardVertex, shaders::kBillboardFragment) ||
        !ui_.Build("ui", shaders::kUiVertex, shaders::kUiFragment)) {
        return false;
    }
    // Sampler uniforms keep their value in the program, so the texture units are assigned once:
    // unit 0 for the shadow map and the glyph atlas, unit 1 for sprite and UI images. glUniform1i
    // writes to the program in use, hence each Use call.
    lit_.Use();
    glUniform1i(lit_.Uniform("uShadowMap"), 0);
    billboard_.Use();
    glUniform1i(billboard_.Uniform("uTexture"), 1);
    ui_.Use();
    glUniform1i(ui_.Uniform("uAtlas"), 0);
    glUniform1i(ui_.Uniform("uTexture"), 1);

    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // The request is limited to what the driver offers, and one sample counts as no multisampling.
    // samples_ is therefore either 0 or at least 2, and later code tests it against 0 to decide
    // whether a resolve is needed.
    samples_ = std::clamp(options_.msaaSamples, 0, static_cast<int>(maxSamples));
    if (samples_ <= 1) samples_ = 0;
    // The clamped sizes are written back to options_ because Render uses the same shadow map size
    // for its viewport and texel step.
    options_.shadowMapSize = std::clamp(options_.shadowMapSize, 256, 8192);
    options_.glyphAtlasSize = std::clamp(options_.glyphAtlasSize, 256, 4096);

    glGenBuffers(1, &instanceVbo_);
    glGenBuffers(1, &billboardVbo_);
    glGenBuffers(1, &quadVbo_);
    glGenBuffers(1, &uiVbo_);
    glGenBuffers(1, &uiIbo_);

    // Billboards: one unit quad, everything else per instance.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &billboardVao_);
    glBindVertexArray(billboardVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // Divisor 1 advances these attributes once per billboard and not per corner. Their pointers
    // are left to DrawBillboards, as they depend on where each batch starts.
    for (GLuint a = 1; a <= 3; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }

    glGenVertexArrays(1, &uiVao_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    // The element buffer binding is stored in the vertex array, so uiVao_ remembers uiIbo_ from
    // here on.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, local)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, shape)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, mode)));
    glBindVertexArray(0);

    atlas_.Init(options_.glyphAtlasSize);

    // Shadow map: hardware depth comparison with bilinear filtering gives PCF per tap.
    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, options_.shadowMapSize, options_.shadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With a compare mode set, sampling returns the result of comparing a reference depth with the
    // stored one, not the depth itself. LEQUAL means lit when the reference is no farther than the
    // nearest caster.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    // The shadow framebuffer has depth only, so it must be told that no colour is written or read.
    const GLenum noColour = GL_NONE;  // glDrawBuffer is not in GLES
    glDrawBuffers(1, &noColour);
    glReadBuffer(GL_NONE);
    const bool shadowOk = CheckFramebuffer("shadow");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!shadowOk) return false;

    if (!EnsureTargets(DrawableSize())) return false;
    LogGlErrors("GLRenderer setup");
    Log::Info("GLRenderer: ready, " + std::to_string(samples_) + "x MSAA, shadow map " +
              std::to_string(options_.shadowMapSize));
    return true;
}

GLRenderer::~GLRenderer() {
    // The names below belong to this device's context, which may not be the current one when the
    // renderer goes away.
    device_.MakeCurrent();
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t);
    DestroyTargets();
    const GLuint buffers[] = {instanceVbo_, billboardVbo_, quadVbo_, uiVbo_, uiIbo_};
    glDeleteBuffers(5, buffers);
    glDeleteVertexArrays(1, &billboardVao_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowMap_);
}

glm::ivec2 GLRenderer::DrawableSize() const {
    return device_.DrawableSize();
}

void GLRenderer::DestroyTargets() {
    glDeleteFramebuffers(1, &sceneFbo_);
    glDeleteRenderbuffers(1, &sceneColor_);
    glDeleteRenderbuffers(1, &sceneDepth_);
    glDeleteFramebuffers(1, &resolveFbo_);
    glDeleteRenderbuffers(1, &resolveColor_);
    // GL ignores deletion of name 0, so zeroing the names makes a repeated call harmless and
    // covers the resolve pair, which exists only with MSAA.
    sceneFbo_ = sceneColor_ = sceneDepth_ = resolveFbo_ = resolveColor_ = 0;
    targetSize_ = {0, 0};
}

// Recreates the offscreen buffers when the drawable size changes and returns at once when it has
// not. Sizes below 1 are raised to 1, so a minimised window with a 0 by 0 drawable still gets
// complete framebuffers.
bool GLRenderer::EnsureTargets(glm::ivec2 size) {
    size = glm::max(size, glm::ivec2(1));
    if (size == targetSize_ && sceneFbo_) return true;
    DestroyTargets();
    glGenFramebuffers(1, &sceneFbo_);
    glGenRenderbuffers(1, &sceneColor_);
    glGenRenderbuffers(1, &sceneDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
    // A sample count of 0 allocates ordinary single-sample storage, so this call serves both
    // cases. Colour and depth must use the same count or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    // The stencil bits are there for DrawOutlines, which marks silhouettes in them.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    bool ok = CheckFramebuffer("scene");
    if (samples_ > 0) {
        // Screenshots read a resolved copy; the window gets the multisampled image resolved directly.
        glGenFramebuffers(1, &resolveFbo_);
        glGenRenderbuffers(1, &resolveColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
        ok = CheckFramebuffer("resolve") && ok;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    targetSize_ = size;
    // New storage has undefined contents, so ReadPixels is refused until Render has filled it.
    hasFrame_ = false;
    return ok;
}

// Builds the interleaved vertices, uploads them with the indices, and records a vertex array with
// the layout the mesh shaders share. Bad data returns an empty id before any GL object is made.
MeshId GLRenderer::UploadMesh(const MeshData& mesh) {
    if (mesh.empty() || !mesh.IsValid()) {
        Log::Warning("GLRenderer: refusing an empty or malformed mesh");
        return {};
    }
    device_.MakeCurrent();
    const size_t n = mesh.positions.size();
    std::vector<GpuVertex> verts(n);

    // Average the face normals of corners that share a position: the outline hull needs one
    // direction per corner so pushing it out never opens cracks along flat-shaded edges.
    std::unordered_map<uint64_t, glm::vec3> smooth;
    smooth.reserve(n);
    const auto keyOf = [](glm::vec3 p) {
        // Snaps each coordinate to a grid of 1/4096 and keeps 21 bits of it, so three axes fit in
        // one 64-bit key. For example 0.5 becomes 2048, and -1/4096 becomes 0x1FFFFF. Rounding
        // lets corners that differ by tiny float errors usually share a key.
        const auto q = [](float v) {
            return static_cast<uint64_t>(static_cast<int64_t>(std::lround(v * 4096.0f)) & 0x1FFFFF);
        };
        return q(p.x) | (q(p.y) << 21) | (q(p.z) << 42);
    };
    // The map's operator[] starts a new key at a zero vector, so the normals can simply be added
    // up. All sums must be finished before the next loop reads them.
    for (size_t i = 0; i < n; ++i) smooth[keyOf(mesh.positions[i])] += mesh.normals[i];

    for (size_t i = 0; i < n; ++i) {
        GpuVertex& v = verts[i];
        v.position = mesh.positions[i];
        v.normal = mesh.normals[i];
        // A mesh without colours is white, leaving the draw's own colour to decide.
        const RenderColor c = mesh.colors.empty() ? RenderColor(1.0f) : mesh.colors[i];
        for (int k = 0; k < 4; ++k) v.color[k] = ToByte(c[k]);
        glm::vec3 s = smooth[keyOf(mesh.positions[i])];
        // Three cube faces meeting at a corner sum to (1, 1, 1), which normalizes to about 0.577
        // per axis and is stored as 73. Opposite normals, as on the two sides of a thin sheet,
        // cancel to nearly zero and cannot be normalized, so the corner's own normal is used.
        s = glm::length(s) > 1e-6f ? glm::normalize(s) : mesh.normals[i];
        v.smoothNormal[0] = ToSnorm(s.x);
        v.smoothNormal[1] = ToSnorm(s.y);
        v.smoothNormal[2] = ToSnorm(s.z);
        v.smoothNormal[3] = 0;
    }

    GpuMesh g;
    const MeshBounds b = mesh.bounds();
    g.center = b.center();
    // Half the diagonal of the bounds, so the sphere around the centre encloses the whole box: a
    // size of (2, 2, 1) has diagonal 3 and radius 1.5.
    g.radius = glm::length(b.size()) * 0.5f;
    g.indexCount = static_cast<GLsizei>(mesh.indices.size());
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(GpuVertex)), verts.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
    const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(GpuVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_BYTE, GL_TRUE, stride, at(offsetof(GpuVertex, smoothNormal)));
    // Attributes 4 to 11 carry the per-instance data: four columns of the model matrix, three of
    // the normal matrix, and the colour. They are only enabled here; BindInstances points them at
    // the right place for each batch.
    for (GLuint a = 4; a <= 11; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);

    const uint32_t id = nextMesh_++;
    meshes_.emplace(id, g);
    return MeshId{id};
}

// An unknown or already destroyed id is ignored. Batches from the last Render still hold pointers
// to the erased mesh, but PrepareMeshes rebuilds them before they are drawn again.
void GLRenderer::DestroyMesh(MeshId id) {
    auto it = meshes_.find(id.value);
    if (it == meshes_.end()) return;
    device_.MakeCurrent();
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ibo);
    meshes_.erase(it);
}

TextureId GLRenderer::CreateTexture(int width, int height, std::span<const uint8_t> rgba, bool smooth) {
    // Requires exactly four bytes per pixel, so a 2 by 3 image needs 24. Widening to size_t before
    // multiplying keeps large sizes from overflowing int, and the check stops glTexImage2D from
    // reading past the span.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        Log::Warning("GLRenderer: texture size does not match its pixel data");
        return {};
    }
    device_.MakeCurrent();
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (smooth) glGenerateMipmap(GL_TEXTURE_2D);
    // Only smooth textures have mipmaps. The others need a filter that does not use them, since GL
    // treats a texture with missing levels as incomplete under a mipmap filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const uint32_t id = nextTexture_++;
    textures_.emplace(id, tex);
    return TextureId{id};
}

void GLRenderer::DestroyTexture(TextureId id) {
    auto it = textures_.find(id.value);
    if (it == textures_.end()) return;
    device_.MakeCurrent();
    glDeleteTextures(1, &it->second);
    textures_.erase(it);
}

// Warns once per renderer, not once per draw, because a stale id would otherwise fill the log
// every frame. The pointer stays valid until that mesh is erased.
const GLRenderer::GpuMesh* GLRenderer::FindMesh(MeshId id) {
    auto it = meshes_.find(id.value);
    if (it != meshes_.end()) return &it->second;
    if (!warnedMesh_) {
        Log::Warning("GLRenderer: a draw names mesh " + std::to_string(id.value) +
                     " which does not exist; skipped");
        warnedMesh_ = true;
    }
    return nullptr;
}

GLuint GLRenderer::FindTexture(TextureId id) {
    // An empty id is the normal way to ask for no image, so it gives 0 without a warning. An
    // unknown id also gives 0, which callers draw as untextured.
    if (!id) return 0;
    auto it = textures_.find(id.value);
    if (it != textures_.end()) return it->second;
    if (!warnedTexture_) {
        Log::Warning("GLRenderer: a draw names texture " + std::to_string(id.value) +
                     " which does not exist; drawn plain");
        warnedTexture_ = true;
    }
    return 0;
}

// Leaves the buffer bound to GL_ARRAY_BUFFER. The data pointer may be null when bytes is 0, as
// nothing is copied then.
void GLRenderer::Upload(GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Grows with half as much again to spare, and to at least 4096 bytes: 10000 bytes reserve
    // 15000, so a slowly growing scene does not need a new size each frame. It never shrinks.
    if (bytes > capacity) capacity = std::max(bytes + bytes / 2, size_t{4096});
    // Orphan the old storage so the driver never waits on last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Sorts the frame's meshes into opaque, blended and shadow lists, then writes one instance per
// list entry into a single buffer. A mesh can be in both the shadow list and one of the other two,
// and then has two instances. A null shadow pointer leaves the shadow list empty.
void GLRenderer::PrepareMeshes(const RenderFrame& frame, const CameraMatrices& cam,
                               const ShadowMatrices* shadow) {
    sortOpaque_.clear();
    sortBlend_.clear();
    sortShadow_.clear();
    const Frustum frustum = FrustumFromMatrix(cam.viewProj);
    uint32_t culled = 0;
    for (uint32_t i = 0; i < frame.meshes.size(); ++i) {
        const MeshDraw& d = frame.meshes[i];
        const GpuMesh* m = FindMesh(d.mesh);
        if (!m) continue;
        // Counts each draw whose mesh exists, including those culled or fully transparent further
        // down.
        ++stats_.meshDraws;
        const glm::vec3 c = glm::vec3(d.model * glm::vec4(m->center, 1.0f));
        const float r = m->radius * MaxScale(d.model);
        // Tested before camera culling, because a mesh outside the view can still throw its shadow
        // into it.
        if (shadow && d.castShadows && d.color.w > 0.0f) {
            // Inside the light's box across; anything before its far end may cast into it.
            const glm::vec3 l = glm::vec3(shadow->lightView * glm::vec4(c, 1.0f));
            if (std::abs(l.x) <= shadow->halfExtent + r && std::abs(l.y) <= shadow->halfExtent + r &&
                l.z <= shadow->depth + r && l.z >= -r) {
                sortShadow_.push_back({d.mesh.value, i, m});
            }
        }
        if (d.color.w <= 0.0f) continue;
        if (!SphereInFrustum(frustum, c, r)) {
            ++culled;
            continue;
        }
        if (d.color.w < 1.0f) {
            // Far to near; positive floats order like their bit patterns.
            const float dist = glm::dot(c - cam.position, cam.forward);
            sortBlend_.push_back(
                {~static_cast<uint64_t>(FloatBits(std::max(dist, 0.0f))), i, m});
        } else {
            // Depth testing makes the order of opaque meshes irrelevant to the image, so they are
            // sorted by mesh id to bring equal meshes together.
            sortOpaque_.push_back({d.mesh.value, i, m});
        }
    }
    stats_.meshesCulled = culled;
    const auto byKey = [](const SortItem& a, const SortItem& b) { return a.key < b.key; };
    std::sort(sortOpaque_.begin(), sortOpaque_.end(), byKey);
    std::sort(sortBlend_.begin(), sortBlend_.end(), byKey);
    std::sort(sortShadow_.begin(), sortShadow_.end(), byKey);

    instances_.clear();
    // Appends the instances of one list and returns where they start. Batch positions are relative
    // to that start, so a list at base 3 whose first batch has firstInstance 0 begins at instance
    // 3.
    const auto emit = [&](const std::vector<SortItem>& items, std::vector<MeshBatch>& batches) {
        batches.clear();
        const auto base = static_cast<uint32_t>(instances_.size());
        for (const SortItem& it : items) {
            const MeshDraw& d = frame.meshes[it.index];
            Instance inst;
            inst.model = d.model;
            // The inverse transpose keeps normals perpendicular to their surface under uneven
            // scaling. The model's 3 by 3 part must be invertible, so a zero scale on an axis
            // gives no usable normals.
            const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(d.model)));
            // The spare fourth components carry per-draw flags, so meshes with different shadow or
            // lighting settings can share one instanced draw.
            inst.normal[0] = glm::vec4(nm[0], d.receiveShadows ? 1.0f : 0.0f);
            inst.normal[1] = glm::vec4(nm[1], d.unlit ? 1.0f : 0.0f);
            inst.normal[2] = glm::vec4(nm[2], 0.0f);
            inst.color = d.color;
            const auto local = static_cast<uint32_t>(instances_.size()) - base;
            instances_.push_back(inst);
            // Only neighbours are merged, which keeps the order of the list. Opaque ids 7, 3, 7
            // were sorted to 3, 7, 7 and need two draws; blended meshes merge only when the same
            // mesh follows itself in depth order.
            if (!batches.empty() && batches.back().mesh == it.mesh) {
                ++batches.back().count;
            } else {
                batches.push_back({it.mesh, local, 1});
            }
        }
        return base;
    };
    // The opaque list goes in first, right after the clear, so its base is 0 and Render passes
    // that directly.
    emit(sortOpaque_, opaqueBatches_);
    blendBase_ = emit(sortBlend_, blendBatches_);
    shadowBase_ = emit(sortShadow_, shadowBatches_);
    Upload(instanceVbo_, instanceCapacity_, instances_.data(), instances_.size() * sizeof(Instance));
}

// Expresses the first instance as a byte offset in the attribute pointers, since GL 3.3 and GLES
// 3.0 have no draw call with a base instance. The pointers are stored in the bound vertex array,
// so the mesh's own must be bound before this.
void GLRenderer::BindInstances(uint32_t firstInstance) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    const size_t base = static_cast<size_t>(firstInstance) * sizeof(Instance);
    const auto at = [&](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    // An attribute holds at most four floats, so a matrix takes one location per column.
    for (GLuint k = 0; k < 4; ++k) {
        glVertexAttribPointer(4 + k, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Instance, model) + k * sizeof(glm::vec4)));
    }
    for (GLuint k = 0; k < 3; ++k) {
        glVertexAttribPointer(8 + k, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Instance, normal) + k * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
}

void GLRenderer::DrawMeshBatches(const std::vector<MeshBatch>& batches, uint32_t base) {
    for (const MeshBatch& b : batches) {
        glBindVertexArray(b.mesh->vao);
        BindInstances(base + b.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.count));
        ++stats_.drawCalls;
    }
}

void GLRenderer::DrawOutlines(const RenderFrame& frame, const CameraMatrices& cam) {
    if (frame.outlines.empty()) return;
    outline_.Use();
    glUniformMatrix4fv(outline_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(cam.viewProj));
    glUniform2f(outline_.Uniform("uViewport"), cam.viewportPx.w, cam.viewportPx.h);
    // Looked up once before the loops, because each outlined mesh sets all four in both passes.
    const GLint uModel = outline_.Uniform("uModel"), uNormal = outline_.Uniform("uNormalMatrix");
    const GLint uWidth = outline_.Uniform("uWidth"), uColor = outline_.Uniform("uColor");
    const auto draw = [&](const OutlineDraw& o, const GpuMesh& m, float width) {
        const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(o.model)));
        glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(o.model));
        glUniformMatrix3fv(uNormal, 1, GL_FALSE, glm::value_ptr(nm));
        glUniform1f(uWidth, width);
        glUniform4fv(uColor, 1, glm::value_ptr(o.color));
        glBindVertexArray(m.vao);
        glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
    };
    // Outlines show through everything, so a selected item behind a desk or half sunk in the
    // floor keeps its whole rim: mark every outlined mesh's silhouette in the stencil, then draw
    // the pushed-out hulls only outside those marks.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_STENCIL_TEST);
    // Stencil writes and clears both obey this mask. Leaving it at full also lets the clear in the
    // next Render reset all the bits.
    glStencilMask(0xFF);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    // With depth testing off, each covered pixel takes the last operation and stores the reference
    // value 1. Colour writes are off, so this pass leaves nothing visible.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    for (const OutlineDraw& o : frame.outlines) {
        const GpuMesh* m = FindMesh(o.mesh);
        // Width 0 leaves the hull unpushed, so the mesh's own silhouette is marked. The conditions
        // match those of the second pass: an outline that will not be drawn must not cut a hole in
        // another one's rim.
        if (m && o.widthPx > 0.0f && o.color.w > 0.0f) draw(o, *m, 0.0f);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Pixels marked 1 are rejected, so an outline never covers the body of any outlined mesh, its
    // own or a neighbour's. This depends on the stencil being 0 elsewhere, which Render's clear
    // provides.
    glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const OutlineDraw& o : frame.outlines) {
        const GpuMesh* m = FindMesh(o.mesh);
        if (!m || !(o.widthPx > 0.0f) || o.color.w <= 0.0f) continue;
        ++stats_.outlineDraws;
        // Limits the rim to 64 pixels, whatever width was asked for.
        draw(o, *m, std::min(o.widthPx, 64.0f));
    }
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
}

// Packs sprites and then particles into one instance array, with a batch for each run that shares
// a texture. The batches store positions in the packed array, not in the frame's lists, because
// skipped entries leave no gap.
void GLRenderer::PrepareBillboards(const RenderFrame& frame) {
    billboards_.clear();
    billboardBatches_.clear();
    spriteOrder_.clear();
    for (uint32_t i = 0; i < frame.sprites.size(); ++i) spriteOrder_.push_back(i);
    // Group sprites by texture so each texture is one draw, keeping list order within a group
    // (std::stable_sort would allocate a scratch buffer every frame).
    std::sort(spriteOrder_.begin(), spriteOrder_.end(), [&](uint32_t a, uint32_t b) {
        const uint32_t ta = frame.sprites[a].texture.value, tb = frame.sprites[b].texture.value;
        // Comparing indices when textures are equal makes the order total, which gives the effect
        // of a stable sort. Textures 5, 0, 5 at positions 0, 1, 2 come out as 1, 0, 2.
        return ta != tb ? ta < tb : a < b;
    });
    const auto pack = [](const RenderColor& c, uint8_t out[4]) {
        for (int k = 0; k < 4; ++k) out[k] = ToByte(c[k]);
    };
    for (uint32_t i : spriteOrder_) {
        const SpriteDraw& s = frame.sprites[i];
        // Written as "not greater than zero", so a NaN size is skipped as well.
        if (s.color.w <= 0.0f || !(s.size.x > 0.0f) || !(s.size.y > 0.0f)) continue;
        Billboard b;
        b.posSize = glm::vec4(s.position, s.size.x);
        pack(s.color, b.color);
        b.heightRot = {s.size.y, s.rotationRadians};
        const GLuint tex = FindTexture(s.texture);
        // Compares GL names, not ids, so sprites naming a missing texture get 0 and can join a
        // neighbouring untextured batch.
        if (billboardBatches_.empty() || billboardBatches_.back().texture != tex) {
            billboardBatches_.push_back({tex, static_cast<uint32_t>(billboards_.size()), 0, false});
        }
        ++billboardBatches_.back().count;
        billboards_.push_back(b);
        ++stats_.spriteDraws;
    }
    const auto firstParticle = static_cast<uint32_t>(billboards_.size());
    for (const ParticleDraw& p : frame.particles) {
        if (p.color.w <= 0.0f || !(p.size > 0.0f)) continue;
        Billboard b;
        b.posSize = glm::vec4(p.position, p.size);
        pack(p.color, b.color);
        b.heightRot = {p.size, 0.0f};
        billboards_.push_back(b);
        ++stats_.particleDraws;
    }
    // All particles form one untextured batch after the sprites. They are drawn in list order, and
    // the batch is left out when every particle was skipped.
    if (billboards_.size() > firstParticle) {
        billboardBatches_.push_back(
            {0, firstParticle, static_cast<uint32_t>(billboards_.size()) - firstParticle, true});
    }
    Upload(billboardVbo_, billboardCapacity_, billboards_.data(), billboards_.size() * sizeof(Billboard));
}

void GLRenderer::DrawBillboards(const CameraMatrices& cam) {
    if (billboardBatches_.empty()) return;
    billboard_.Use();
    glUniformMatrix4fv(billboard_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(cam.viewProj));
    // The camera's right and up axes let the vertex shader turn each quad towards the viewer, so
    // the instances need no rotation matrix of their own.
    glUniform3fv(billboard_.Uniform("uRight"), 1, glm::value_ptr(cam.right));
    glUniform3fv(billboard_.Uniform("uUp"), 1, glm::value_ptr(cam.up));
    const GLint uTextured = billboard_.Uniform("uTextured"), uSoft = billboard_.Uniform("uSoftness");
    glBindVertexArray(billboardVao_);
    glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Billboard));
    for (const BillboardBatch& b : billboardBatches_) {
        // The batch start goes into the pointers as a byte offset, as in BindInstances.
        const size_t base = static_cast<size_t>(b.first) * sizeof(Billboard);
        const auto at = [&](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Billboard, posSize)));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Billboard, color)));
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Billboard, heightRot)));
        glUniform1i(uTextured, b.texture ? 1 : 0);
        // Particles get a wider soft edge than sprites, 0.6 against 0.12.
        glUniform1f(uSoft, b.particles ? kParticleSoftness : kSpriteSoftness);
        if (b.texture) {
            // Unit 1 is the one Init assigned to uTexture. Unit 0 is made active again afterwards,
            // so that later binds land where the other passes expect them.
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, b.texture);
            glActiveTexture(GL_TEXTURE0);
        }
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(b.count));
        ++stats_.drawCalls;
    }
}

// Lays out the UI in list order, which is also its painting order, into one vertex and index list.
// Returns false if some glyph found no room in the atlas; the mesh is complete apart from those
// glyphs. Both lists are cleared first, so Render can call it again after resetting the atlas.
bool GLRenderer::BuildUi(const RenderFrame& frame) {
    uiMesh_.clear();
    uiBatches_.clear();
    bool atlasFull = false;
    GLuint batchTexture = 0;
    // A batch starts where the previous one ended and takes all the indices added since, so
    // batches are contiguous. If nothing was added, no batch is made.
    const auto closeBatch = [&]() {
        const uint32_t first =
            uiBatches_.empty() ? 0 : uiBatches_.back().firstIndex + uiBatches_.back().count;
        const auto count = static_cast<uint32_t>(uiMesh_.indices.size()) - first;
        if (count) uiBatches_.push_back({batchTexture, first, count});
    };
    for (const UiDraw& d : frame.ui) {
        if (d.kind == UiDraw::Kind::Quad) {
            const GLuint tex = FindTexture(d.texture);
            // Solid quads and text ride along with any texture; only a change of image breaks a batch.
            if (tex && batchTexture && tex != batchTexture) closeBatch();
            // A batch takes the first image it meets. A solid quad, image 5, some text and image 7
            // give two batches: the first three items with 5, then the last with 7.
            if (tex) batchTexture = tex;
            AppendUiQuad(uiMesh_, d, {0, 0, 1, 1}, tex ? UiMode::Texture : UiMode::Solid);
            ++stats_.uiQuads;
            continue;
        }
        const std::string_view text = frame.TextOf(d);
        if (text.empty() || d.color.w <= 0.0f) continue;
        const Font& font = DefaultFont(d.bold);
        TextLayoutParams p{d.rect, d.fontSize, d.align, d.valign, d.bold, d.wrap};
        LayoutText(font, text, p, glyphs_);
        // The atlas is asked for whole pixel sizes, so 13.6 and 14.2 share the glyphs of size 14.
        // The lower limit keeps a zero or negative size from reaching it.
        const float px = std::clamp(std::round(d.fontSize), 1.0f, 1024.0f);
        glyphUvs_.resize(glyphs_.size());
        for (size_t i = 0; i < glyphs_.size(); ++i) {
            // A miss does not stop the loop: the glyph gets an empty texture rectangle and the
            // rest are still looked up, so that a final frame without enough room lacks only the
            // glyphs that did not fit.
            if (!atlas_.Lookup(font, glyphs_[i].codepoint, px, glyphUvs_[i])) {
                atlasFull = true;
                glyphUvs_[i] = glm::vec4(0.0f);
            }
        }
        AppendUiText(uiMesh_, d, glyphs_, glyphUvs_);
        ++stats_.uiTexts;
    }
    // The last run has no image change after it to close it.
    closeBatch();
    return !atlasFull;
}

void GLRenderer::DrawUi(glm::ivec2 size) {
    if (uiMesh_.indices.empty()) return;
    // Must be bound before the index upload below, because GL_ELEMENT_ARRAY_BUFFER refers to the
    // buffer of the bound vertex array; otherwise another object's indices would be overwritten.
    glBindVertexArray(uiVao_);
    Upload(uiVbo_, uiVboCapacity_, uiMesh_.vertices.data(), uiMesh_.vertices.size() * sizeof(UiVertex));
    const size_t ibytes = uiMesh_.indices.size() * sizeof(uint32_t);
    // Same growth and orphaning as Upload, repeated here because Upload works on GL_ARRAY_BUFFER.
    if (ibytes > uiIboCapacity_) uiIboCapacity_ = std::max(ibytes + ibytes / 2, size_t{4096});
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiIboCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), uiMesh_.indices.data());

    ui_.Use();
    glUniform2f(ui_.Uniform("uScreen"), static_cast<float>(size.x), static_cast<float>(size.y));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_.texture());
    for (const UiBatch& b : uiBatches_) {
        glActiveTexture(GL_TEXTURE1);
        // A batch without an image binds 0; its vertices use only the solid and text modes.
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<size_t>(b.firstIndex) * sizeof(uint32_t)));
        ++stats_.drawCalls;
    }
    glActiveTexture(GL_TEXTURE0);
}

// All lists are prepared before the first draw, because the passes share the uploaded buffers and
// the UI may need a second layout. GL state left by earlier calls is not relied on, so each pass
// sets what it needs.
void GLRenderer::Render(const RenderFrame& frame) {
    device_.MakeCurrent();
    // The frame counter is the only statistic that survives the reset.
    const uint64_t frames = stats_.frames + 1;
    stats_ = RenderStats{};
    stats_.frames = frames;

    const glm::ivec2 size = glm::max(DrawableSize(), glm::ivec2(1));
    if (!EnsureTargets(size)) return;
    const CameraMatrices cam = ComputeCamera(frame.camera, size);
    const LightDesc& light = frame.light;
    const bool shadows = light.shadows && light.intensity > 0.0f;
    // Stays at its defaults when shadows are off. The uniforms are still set from it below, while
    // uShadows tells the shader not to use them.
    ShadowMatrices shadow;
    if (shadows) shadow = ComputeShadow(cam, frame.camera, light, options_.shadowMapSize);

    PrepareMeshes(frame, cam, shadows ? &shadow : nullptr);
    PrepareBillboards(frame);
    if (!BuildUi(frame)) {
        // Out of glyph room: start the atlas over (bigger, once) and lay the text out again.
        const int grown = std::min(atlas_.size() * 2, 4096);
        Log::Info("GLRenderer: glyph atlas full, starting over at " + std::to_string(grown) + " pixels");
        // Resetting invalidates the texture rectangles already handed out, so the whole UI is laid
        // out again and not just the missing glyphs. The UI counters go back to zero so the first
        // attempt is not counted twice.
        atlas_.Reset(grown);
        stats_.uiQuads = stats_.uiTexts = 0;
        if (!BuildUi(frame) && !warnedAtlas_) {
            Log::Warning(
                "GLRenderer: this frame needs more glyphs than the atlas holds; some text is missing");
            warnedAtlas_ = true;
        }
    }

    // Clears and blits obey the scissor, and clears also obey the depth and colour masks, so these
    // are reset before any buffer is cleared.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glFrontFace(GL_CW);  // left-handed meshes wind clockwise seen from outside

    if (shadows) {
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glViewport(0, 0, options_.shadowMapSize, options_.shadowMapSize);
        // Cleared even when nothing casts, because the lit pass samples the map whenever shadows
        // are on and would otherwise see the last frame's depths.
        glClear(GL_DEPTH_BUFFER_BIT);
        if (!shadowBatches_.empty()) {
            // Both sides cast, so open shapes and thin planes still throw a shadow.
            glDisable(GL_CULL_FACE);
            glEnable(GL_POLYGON_OFFSET_FILL);
            // Pushes the stored depths slightly away from the light, more on steep slopes, so that
            // lit surfaces do not shadow themselves through rounding.
            glPolygonOffset(1.5f, 2.0f);
            shadow_.Use();
            glUniformMatrix4fv(shadow_.Uniform("uLightViewProj"), 1, GL_FALSE,
                               glm::value_ptr(shadow.lightViewProj));
            DrawMeshBatches(shadowBatches_, shadowBase_);
            glDisable(GL_POLYGON_OFFSET_FILL);
        }
    }

    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glViewport(0, 0, size.x, size.y);
    const RenderColor& cc = frame.clearColor;
    glClearColor(cc.x, cc.y, cc.z, 1.0f);
    // The clear ignores the viewport, so a camera covering part of the drawable leaves the clear
    // colour around it. Stencil is included because DrawOutlines needs it to start at 0.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    const Rect& vp = cam.viewportPx;
    glViewport(static_cast<GLint>(std::lround(vp.x)), static_cast<GLint>(std::lround(vp.y)),
               static_cast<GLsizei>(std::lround(vp.w)), static_cast<GLsizei>(std::lround(vp.h)));

    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    lit_.Use();
    // Maps clip coordinates from -1..1 to the 0..1 range of texture coordinates and depth. The
    // scale applies first: -1 becomes -0.5 and then 0, while 1 becomes 0.5 and then 1.
    const glm::mat4 bias =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    const glm::mat4 shadowMatrix = bias * shadow.lightViewProj;
    glm::vec3 toLight = -light.direction;
    // A zero direction cannot be normalized, so the light then shines straight down.
    toLight = glm::length(toLight) > 1e-6f ? glm::normalize(toLight) : glm::vec3(0, 1, 0);
    glUniformMatrix4fv(lit_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(cam.viewProj));
    glUniformMatrix4fv(lit_.Uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadowMatrix));
    // One and a half shadow texels in world units, so the offset follows the resolution of the
    // map: a texel of 0.02 gives 0.03.
    glUniform1f(lit_.Uniform("uNormalOffset"), shadow.texelWorld * 1.5f);
    glUniform3fv(lit_.Uniform("uToLight"), 1, glm::value_ptr(toLight));
    const glm::vec3 lightColor = ToLinear(light.color) * std::max(light.intensity, 0.0f);
    glUniform3fv(lit_.Uniform("uLightColor"), 1, glm::value_ptr(lightColor));
    glUniform3fv(lit_.Uniform("uAmbient"), 1, glm::value_ptr(ToLinear(light.ambient)));
    glUniform1i(lit_.Uniform("uShadows"), shadows ? 1 : 0);
    glUniform1f(lit_.Uniform("uShadowStrength"), std::clamp(light.shadowStrength, 0.0f, 1.0f));
    const float texel = 1.0f / static_cast<float>(options_.shadowMapSize);
    glUniform2f(lit_.Uniform("uShadowTexel"), texel, texel);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    DrawMeshBatches(opaqueBatches_, 0);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (!blendBatches_.empty()) {
        // Blended meshes are still tested against the opaque depth, but do not write their own, so
        // one never hides another drawn after it.
        glDepthMask(GL_FALSE);
        lit_.Use();
        glBindTexture(GL_TEXTURE_2D, shadowMap_);
        DrawMeshBatches(blendBatches_, blendBase_);
    }
    // Set again because the block above is skipped when there are no blended meshes, and
    // billboards must not write depth either.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    DrawBillboards(cam);
    DrawOutlines(frame, cam);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Back to the whole drawable, as UI positions are relative to the full size passed to DrawUi
    // and not to the camera's rectangle.
    glViewport(0, 0, size.x, size.y);
    DrawUi(size);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);

    // Hand the image to the window; with MSAA the blit resolves it on the way. GLES only
    // resolves into a buffer of the same format, and a canvas has no alpha: resolve first.
    GLuint present = sceneFbo_;
    if (samples_ > 0 && ShaderDialect::es()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        present = resolveFbo_;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, present);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Source and target rectangles are the same size, which a blit from a multisampled buffer
    // requires.
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    hasFrame_ = true;
}

// Returns the last rendered image as tightly packed RGBA rows. The outputs are left untouched when
// there is no frame to read.
bool GLRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!hasFrame_) {
        Log::Warning("GLRenderer: nothing rendered yet to read back");
        return false;
    }
    device_.MakeCurrent();
    GLuint source = sceneFbo_;
    // glReadPixels cannot read a multisampled framebuffer, so the samples are first averaged into
    // the resolve buffer. Render fills that buffer only on GLES, so it is done here in every case.
    if (samples_ > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        glBlitFramebuffer(0, 0, targetSize_.x, targetSize_.y, 0, 0, targetSize_.x, targetSize_.y,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = resolveFbo_;
    }
    // The size of the frame that was rendered, which can differ from the window's current size
    // after a resize.
    width = targetSize_.x;
    height = targetSize_.y;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    LogGlErrors("ReadPixels");
    // glReadPixels delivers the bottom row first, while image files usually begin at the top.
    FlipRows(rgba, width, height);
    // The screen is opaque whatever alpha blending left in the buffer.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}
