// The render system keeps each renderer's draw between frames and takes the placement again only
// when the transform moved: the frame must still be the one a fresh walk over the scene makes.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "RenderSceneTest.h"
#include "platform/render/Light.h"
#include "platform/render/RenderColors.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/gl/CameraMath.h"
#include "support/AllocationCounter.h"

namespace {

// The mesh and sprite draws as a walk over every enabled renderer makes them, with nothing kept
// from earlier frames.
struct FreshDraws {
    std::vector<MeshDraw> meshes;
    std::vector<SpriteDraw> sprites;
    uint32_t culled = 0;
};

// Walks the renderer lists in their own order and filters each entry step by step; that order
// matters because DiffAgainstFresh compares draws index by index. Without a view camera the result
// stays empty, so a frame collected then must be empty too.
FreshDraws CollectFresh(bool cullMeshes, glm::ivec2 size) {
    FreshDraws out;
    Camera* cam = Camera::view();
    if (!cam) return out;
    const Light* light = Light::main();
    // A light with zero intensity counts as no shadows at all, so its casters lose the exemptions
    // below.
    const bool shadows = light && light->Describe().shadows && light->Describe().intensity > 0;
    const Frustum frustum = FrustumFromMatrix(ComputeCamera(cam->Describe(), size).viewProj);
    const auto& meshes = MeshRenderer::all();
    for (size_t i = 0; i < meshes.size(); ++i) {
        MeshRenderer* r = meshes[i];
        if (!r->mesh || !r->isActiveAndEnabled()) continue;
        const bool casts = shadows && r->castShadows;
        // A fully transparent mesh still goes into the list while it casts a shadow; only one that
        // neither shows nor casts is dropped. It leaves before the culling test, so it does not
        // add to the culled count.
        if (r->color.a <= 0 && !casts) continue;
        const Matrix4x4& model = r->transform().localToWorldMatrix();
        // Casters are not culled: one outside the view can still throw its shadow into it.
        if (cullMeshes && !casts) {
            const Vector3 c = Vector3(model * Vector4(r->mesh->sphereCenter(), 1));
            // The longest model column is the largest stretch along a local axis, so the scaled
            // sphere still encloses the mesh when the axes differ. A scale of (1, 2, 3) gives 3.
            // The maximum is taken over squared lengths, which needs just one square root.
            const float scale = std::sqrt(std::max({glm::dot(Vector3(model[0]), Vector3(model[0])),
                                                    glm::dot(Vector3(model[1]), Vector3(model[1])),
                                                    glm::dot(Vector3(model[2]), Vector3(model[2]))}));
            if (!SphereInFrustum(frustum, c, r->mesh->sphereRadius() * scale)) {
                ++out.culled;
                continue;
            }
        }
        const MeshId id = r->mesh->GpuId();
        // The id is asked for after culling, so a mesh without one is skipped here but still
        // counts as culled when it lies outside the frustum.
        if (!id) continue;
        out.meshes.push_back({id, model, ToRgba(r->color), r->castShadows, r->receiveShadows, r->unlit});
    }
    const auto& sprites = SpriteRenderer::all();
    for (size_t i = 0; i < sprites.size(); ++i) {
        SpriteRenderer* s = sprites[i];
        // Sprites have neither a frustum test nor a shadow exemption: active and not fully
        // transparent is enough.
        if (!s->isActiveAndEnabled() || s->color.a <= 0) continue;
        // A mirrored parent makes a scale component negative; the absolute value below keeps the
        // sprite's size positive.
        const Vector3 scale = s->transform().lossyScale();
        out.sprites.push_back({s->transform().position(),
                               {s->size.x * std::abs(scale.x), s->size.y * std::abs(scale.y)},
                               ToRgba(s->color),
                               s->texture ? s->texture->GpuId() : TextureId{},
                               glm::radians(s->rotation)});
    }
    return out;
}

// Floats are compared exactly, with no tolerance: a kept draw must hold the very numbers a new
// calculation gives, so even a slightly stale matrix shows up.
bool Same(const MeshDraw& a, const MeshDraw& b) {
    return a.mesh == b.mesh && a.model == b.model && a.color == b.color && a.castShadows == b.castShadows &&
           a.receiveShadows == b.receiveShadows && a.unlit == b.unlit;
}
bool Same(const SpriteDraw& a, const SpriteDraw& b) {
    return a.position == b.position && a.size == b.size && a.color == b.color && a.texture == b.texture &&
           a.rotationRadians == b.rotationRadians;
}

// Empty when the frame holds exactly the fresh walk's draws, in its order; else what differs.
std::string DiffAgainstFresh(const RenderSystem& render) {
    // The walk takes the culling switch and the drawable size from the render system itself, so
    // both sides test against the same frustum.
    const FreshDraws want = CollectFresh(render.cullMeshes, render.renderer().DrawableSize());
    const RenderFrame& f = render.frame();
    std::string diff;
    // A wrong count is reported first and then the shared prefix is compared. One draw missing
    // from the middle shifts the rest, so the first index named is the useful one.
    if (f.meshes.size() != want.meshes.size())
        diff +=
            "meshes " + std::to_string(f.meshes.size()) + " != " + std::to_string(want.meshes.size()) + "; ";
    for (size_t i = 0; i < std::min(f.meshes.size(), want.meshes.size()); ++i)
        if (!Same(f.meshes[i], want.meshes[i])) diff += "mesh draw " + std::to_string(i) + " differs; ";
    if (f.sprites.size() != want.sprites.size())
        diff += "sprites " + std::to_string(f.sprites.size()) + " != " + std::to_string(want.sprites.size()) +
                "; ";
    for (size_t i = 0; i < std::min(f.sprites.size(), want.sprites.size()); ++i)
        if (!Same(f.sprites[i], want.sprites[i])) diff += "sprite draw " + std::to_string(i) + " differs; ";
    if (render.meshesCulled() != want.culled) diff += "culled count differs; ";
    return diff;
}

// Finds a renderer's draw by its exact world matrix, as a draw holds no link to its renderer.
// Renderers looked up this way must therefore not share a placement. The pointer leads into the
// frame's own list, so use it before the next collection.
const MeshDraw* DrawAt(const RenderFrame& f, const MeshRenderer& r) {
    const Matrix4x4& m = r.transform().localToWorldMatrix();
    for (const MeshDraw& d : f.meshes)
        if (d.model == m) return &d;
    return nullptr;
}

// The rows run in order on one scene and build on each other: "moved while disabled" needs the box
// that the row before it disabled. Inserting or reordering rows changes what later ones start
// from.
TEST_F(RenderSceneTest, KeptDrawsFollowEveryChange) {
    MakeCamera("cam", {0, 2, -8}, {0, 0, 0});
    GameObject& desk = GameObject::Create("desk");
    MeshRenderer& box = MakeBox("box", {1, 0, 0}, &desk.transform());
    MeshRenderer& other = MakeBox("other", {-1, 0, 0});
    const MeshPtr ball = Mesh::Create(MakeSphere(0.5f), "ball");
    // Collects once before the table, so that the first change already meets draws kept from an
    // earlier frame.
    render->Collect();

    struct Case {
        const char* what;
        std::function<void()> change;
        bool boxDrawn;
    };
    // Runs a change between BeginBuild and EndBuild. EndBuild is handed a new object of its own,
    // so the box and the desk are not what is being built.
    const auto built = [&](const std::function<void()>& change) {
        engine->BeginBuild();
        change();
        engine->EndBuild(GameObject::Create("built"));
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"the parent moves",            [&] { desk.transform().position({0, 1, 2}); }, true},
        {"the box turns",               [&] { box.transform().localEulerAngles({0, 30, 0}); }, true},
        {"the colour changes",          [&] { box.color = {1, 0, 0, 0.5f}; }, true},
        {"the flags change",            [&] { box.unlit = true; box.receiveShadows = false; }, true},
        {"the mesh changes",            [&] { box.mesh = ball; }, true},
        {"disabled",                    [&] { box.enabled(false); }, false},
        {"moved while disabled",        [&] { desk.transform().position({0, 0, 1}); }, false},
        {"enabled again",               [&] { box.enabled(true); }, true},
        {"the parent is deactivated",   [&] { desk.SetActive(false); }, false},
        {"and scaled",                  [&] { desk.transform().localScale({2, 2, 2}); }, false},
        {"the parent is active again",  [&] { desk.SetActive(true); }, true},
        // Changes made while something is being built call no OnDisable, so the renderer stays
        // listed: the walk itself must pass over it.
        {"disabled during a build",     [&] { built([&] { box.enabled(false); }); }, false},
        {"enabled again after it",      [&] { box.enabled(true); }, true},
        {"deactivated during a build",  [&] { built([&] { desk.SetActive(false); }); }, false},
        {"active again after it",       [&] { desk.SetActive(true); }, true},
        {"moved to another parent",     [&] { box.transform().SetParent(&other.transform(), false); }, true},
        {"that parent moves",           [&] { other.transform().position({-2, 0, 1}); }, true},
        {"no mesh",                     [&] { box.mesh = nullptr; }, false},
        {"a mesh again",                [&] { box.mesh = cube; }, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        render->Collect();
        const MeshDraw* d = DrawAt(render->frame(), box);
        // Stops the test at the first wrong row, since the rows after it start from the state this
        // one leaves.
        ASSERT_EQ(d != nullptr, c.boxDrawn);
        if (d) {
            // Compares with the renderer's own fields as well, so this check does not depend on
            // CollectFresh being right.
            EXPECT_EQ(d->mesh, box.mesh->GpuId());
            EXPECT_EQ(d->color, ToRgba(box.color));
            EXPECT_EQ(d->unlit, box.unlit);
            EXPECT_EQ(d->receiveShadows, box.receiveShadows);
        }
        // The second box is the control: no row may make it vanish, not even those that hide or
        // move the first one.
        EXPECT_TRUE(DrawAt(render->frame(), other));
        EXPECT_EQ(DiffAgainstFresh(*render), "");
    }

    // Destroyed (at the frame's end): it leaves the frame, the other one stays.
    Destroy(box.gameObject());
    Frames(1);
    render->Collect();
    // The box hangs below the other one since the table re-parented it, so this also shows that
    // destroying a child leaves its parent drawn.
    EXPECT_EQ(render->frame().meshes.size(), 1u);
    EXPECT_TRUE(DrawAt(render->frame(), other));
}

TEST_F(RenderSceneTest, AMeshMadeWhereAFreedOneWasIsToldApart) {
    // A freed mesh's memory is often handed straight to the next one: the kept draw must not
    // take the newcomer for the mesh it was made from (its id and its culling sphere differ).
    MakeCamera("cam", {0, 0, -10}, {0, 0, 0});
    MeshRenderer& r = MakeBox("box", {13, 0, 0});  // out of view as a small box, in view as a big one
    // Casters can be exempt from culling, so this is turned off to let the bounding sphere alone
    // decide. The big box has corners 3 * sqrt(3), about 5.2, from its centre, the small one about
    // 0.17.
    r.castShadows = false;
    r.mesh = Mesh::Create(::MakeBox(glm::vec3(0.2f)), "small");
    for (int i = 0; i < 6; ++i) {
        // Passes alternate small, big, small and so on, so from the second pass on the sphere of
        // the previous mesh would give the wrong answer.
        const bool big = i % 2 == 1;
        // Makes a kept draw from the outgoing mesh; without it there would be nothing stale to mix
        // up with the newcomer.
        render->Collect();
        // Lets go of the old mesh before the new one is made. Plain assignment would keep the old
        // one alive until Create had returned, and its memory could not be reused.
        r.mesh.reset();
        r.mesh = Mesh::Create(big ? ::MakeBox(glm::vec3(6.0f)) : ::MakeBox(glm::vec3(0.2f)),
                              big ? "big" : "small");
        render->Collect();
        SCOPED_TRACE(i);
        // The count exposes a stale sphere: a big box judged by the small one's would be missing,
        // and a small box judged by the big one's would be drawn.
        ASSERT_EQ(render->frame().meshes.size(), big ? 1u : 0u);
        if (big) {
            EXPECT_EQ(render->frame().meshes[0].mesh, r.mesh->GpuId());
        }
        EXPECT_EQ(DiffAgainstFresh(*render), "");
    }
}

// Random changes of every kind the kept draws depend on, each followed by a collection that must
// equal the fresh walk's.
class KeptDrawsFuzz : public RenderSceneTest {
protected:
    // The helpers below all draw from this one engine, so a seed replays the same run. Adding or
    // removing a single draw changes everything that follows it.
    std::mt19937 rng;
    // Slots stay in the list after their object is destroyed, and get() then gives null, so check
    // it before use.
    std::vector<Ref<GameObject>> objects;
    // Holds an owner for each shared mesh, so these outlive the renderers that drop them, unlike
    // the "fresh" ones made in Change.
    std::vector<MeshPtr> meshes;
    std::vector<TexturePtr> textures;
    // The test body sets both for each seed before the first Change, which uses them without a
    // null check.
    Light* sun = nullptr;
    Camera* cam = nullptr;

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    // Gives 0 to n - 1, so n must be at least 1.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    bool Chance(float p) { return Uniform(0, 1) < p; }
    // Null when the chosen slot's object is gone or already on its way out, so callers need a
    // fallback.
    GameObject* AnyObject() {
        GameObject* go = objects[static_cast<size_t>(Pick(static_cast<int>(objects.size())))].get();
        return go && !go->isDestroying() ? go : nullptr;
    }
    Color AnyColor() {
        // The second chance applies only when the first fails: 20% are invisible, 0.8 * 0.3 = 24%
        // half transparent and 56% opaque.
        const float alpha = Chance(0.2f) ? 0.0f : Chance(0.3f) ? 0.5f : 1.0f;
        return {Uniform(0, 1), Uniform(0, 1), Uniform(0, 1), alpha};
    }

    GameObject& MakeObject() {
        // The empty check comes first because AnyObject cannot pick from an empty list. The new
        // object joins the list only at the end, so it cannot be chosen as its own parent.
        GameObject* parent = objects.empty() || Chance(0.4f) ? nullptr : AnyObject();
        GameObject& go = GameObject::Create("thing", parent ? &parent->transform() : nullptr);
        go.transform().localPosition({Uniform(-6, 6), Uniform(-3, 3), Uniform(-4, 8)});
        // The two chances are independent, so about 0.2 * 0.7 = 14% of the objects carry neither
        // renderer and serve only as transforms in the hierarchy.
        if (Chance(0.8f)) {
            MeshRenderer& r = go.AddComponent<MeshRenderer>();
            r.mesh = meshes[static_cast<size_t>(Pick(static_cast<int>(meshes.size())))];
            r.castShadows = Chance(0.5f);
        }
        if (Chance(0.3f)) go.AddComponent<SpriteRenderer>().size = {Uniform(0.1f, 1), Uniform(0.1f, 1)};
        objects.emplace_back(&go);
        return go;
    }

    // Makes one random change. A pick that finds no usable object creates one instead, which also
    // refills the scene as slots die off.
    void Change() {
        GameObject* go = AnyObject();
        if (!go) {
            MakeObject();
            return;
        }
        Transform& t = go->transform();
        MeshRenderer* r = go->GetComponent<MeshRenderer>();
        SpriteRenderer* s = go->GetComponent<SpriteRenderer>();
        // The number must equal the count of cases below; a case added without raising it would
        // not run.
        switch (Pick(15)) {
            case 0:
                t.localPosition({Uniform(-8, 8), Uniform(-3, 3), Uniform(-12, 10)});
                break;
            case 1:
                t.localEulerAngles({Uniform(-180, 180), Uniform(-180, 180), Uniform(-180, 180)});
                break;
            case 2:
                // Negative x mirrors the object and y can come close to flat, which tries the
                // absolute sprite size and the longest-column radius.
                t.localScale({Uniform(-2, 2), Uniform(0, 2), Uniform(0.1f, 3)});
                break;
            case 3: {
                GameObject* p = Chance(0.3f) ? nullptr : AnyObject();
                t.SetParent(p ? &p->transform() : nullptr, Chance(0.5f));
                break;
            }
            case 4:
                go->SetActive(!go->activeSelf());
                break;
            case 5:
                if (r) r->enabled(!r->enabled());
                if (s && Chance(0.5f)) s->enabled(!s->enabled());
                break;
            case 6:
                if (r) r->color = AnyColor();
                if (s) s->color = AnyColor();
                break;
            case 7:
                if (!r) break;
                r->castShadows = !r->castShadows;
                r->receiveShadows = Chance(0.5f);
                r->unlit = Chance(0.3f);
                break;
            case 8:
                if (!r) break;
                // 20% end with no mesh, 40% with a new one and 40% with a shared one.
                if (Chance(0.2f)) {
                    r->mesh = nullptr;
                } else if (Chance(0.5f)) {
                    // A new mesh, the old one (if no one else holds it) freed just before.
                    r->mesh.reset();
                    r->mesh = Mesh::Create(::MakeBox(glm::vec3(Uniform(0.1f, 3))), "fresh");
                } else {
                    r->mesh = meshes[static_cast<size_t>(Pick(static_cast<int>(meshes.size())))];
                }
                break;
            case 9:
                // The destroy lands only at a frame's end, so the collection after this step still
                // meets the dying object. The replacement keeps the scene populated.
                Destroy(*go);
                MakeObject();
                break;
            case 10:
                // With a renderer present, half of the picks change nothing; the add happens only
                // where there is none.
                if (r && Chance(0.5f))
                    Destroy(r);
                else if (!r)
                    go->AddComponent<MeshRenderer>().mesh = meshes[0];
                break;
            case 11:
                if (!s) break;
                s->size = {Uniform(0, 1), Uniform(0, 1)};
                s->rotation = Uniform(-180, 180);
                s->texture = Chance(0.5f) ? nullptr : textures[static_cast<size_t>(Pick(2))];
                break;
            case 12:
                // Touches no renderer, yet changes the result for many: shadows decide whether
                // casters escape culling and whether invisible ones are drawn.
                if (Chance(0.5f))
                    sun->shadows = !sun->shadows;
                else
                    sun->intensity = Chance(0.3f) ? 0.0f : 1.0f;
                break;
            case 13:
                // Only the frustum moves here, so culling must be decided again for meshes whose
                // own transform stayed put.
                cam->transform().position({Uniform(-3, 3), Uniform(0, 4), Uniform(-12, -6)});
                cam->transform().LookAt({Uniform(-2, 2), 0, Uniform(-1, 3)});
                break;
            case 14:
                render->cullMeshes = Chance(0.8f);
                break;
        }
    }
};

TEST_F(KeptDrawsFuzz, FramesEqualAFreshWalkAfterRandomChanges) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Seeding comes before the scene is built, so the starting objects are replayed along with
        // the changes.
        rng.seed(seed);
        cam = &MakeCamera("cam", {0, 2, -9}, {0, 0, 0});
        sun = &GameObject::Create("sun").AddComponent<Light>();
        meshes = {Mesh::Create(::MakeBox(), "box"), Mesh::Create(MakeSphere(0.7f), "ball"),
                  Mesh::Create(MakeCylinder(0.3f, 3), "pole")};
        const std::vector<uint8_t> pixels(4 * 4 * 4, 200);
        textures = {Texture::Create(4, 4, pixels), Texture::Create(4, 4, pixels)};
        for (int i = 0; i < 30; ++i) MakeObject();
        // Sums over all 300 steps; the floor of 5000 mesh draws below, for example, means about 17
        // a frame on average.
        size_t drawn = 0, sprites = 0, culled = 0;
        for (int step = 0; step < 300; ++step) {
            // Pick(4) gives 0 to 3 and the loop includes zero, so one to four changes pile up
            // before each collection.
            for (int n = Pick(4); n >= 0; --n) Change();
            render->Collect();
            ASSERT_EQ(DiffAgainstFresh(*render), "") << "after step " << step;
            if (Chance(0.3f)) {
                // Through a whole frame: destroys land, and the system collects on its own.
                Frames(1);
                render->Collect();
                ASSERT_EQ(DiffAgainstFresh(*render), "") << "after the frame of step " << step;
            }
            for (const Ref<GameObject>& o : objects) {
                if (GameObject* go = o.get()) {
                    // Checked on each object still alive, including inactive ones and those
                    // without a renderer, which CollectFresh never reaches.
                    ASSERT_EQ(go->transform().worldVersion(), go->transform().version());
                }
            }
            drawn += render->frame().meshes.size();
            sprites += render->frame().sprites.size();
            culled += render->meshesCulled();
        }
        // The walk saw real scenes, not empty frames.
        EXPECT_GT(drawn, 5000u);
        EXPECT_GT(sprites, 2000u);
        EXPECT_GT(culled, 200u);

        for (const Ref<GameObject>& o : objects)
            if (GameObject* go = o.get()) Destroy(*go);
        Destroy(cam->gameObject());
        Destroy(sun->gameObject());
        objects.clear();
        // Lets the destroys land before the next seed makes its own camera and sun, so the old
        // scene does not mix with the new one.
        Frames(1);
    }
}

TEST_F(RenderSceneTest, CollectingAMovingSceneAllocatesNothing) {
    MakeCamera("cam", {0, 2, -8}, {0, 0, 0});
    GameObject::Create("sun").AddComponent<Light>();
    std::vector<MeshRenderer*> boxes;
    // The integer division runs before the multiplication, giving rows of eight: box 10 stands at
    // x = -2, z = 1.5.
    for (int i = 0; i < 40; ++i) boxes.push_back(&MakeBox("box", {i % 8 - 4.0f, 0, i / 8 * 1.5f}));
    for (int i = 0; i < 10; ++i) {
        // The sprites are children of the first ten boxes, so some of them turn with their parent.
        GameObject& dot = GameObject::Create("dot", &boxes[static_cast<size_t>(i)]->transform());
        dot.AddComponent<SpriteRenderer>();
    }
    // Turns every third box to a new angle and changes one box's alpha. That alpha is never 0, so
    // all 40 boxes remain drawable.
    auto frame = [&](int tick) {
        for (size_t i = 0; i < boxes.size(); i += 3)
            boxes[i]->transform().localEulerAngles({0, static_cast<float>(tick * 7 + i), 0});
        boxes[static_cast<size_t>(tick) % boxes.size()]->color.a = tick % 2 ? 0.5f : 1.0f;
        render->Collect();
    };
    // Warm-up frames run outside the count, so storage that grows on first use has its size before
    // counting starts.
    for (int i = 0; i < 5; ++i) frame(i);
    alloc_counter::Begin();
    for (int i = 5; i < 65; ++i) frame(i);
    EXPECT_EQ(alloc_counter::End(), 0);
    // Shows that the counted frames did real work: an empty frame would allocate nothing either.
    EXPECT_EQ(render->frame().meshes.size(), 40u);
    EXPECT_EQ(render->frame().sprites.size(), 10u);
}

}  // namespace
