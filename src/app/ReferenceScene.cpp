/*
 * Builds a fixed picture: camera and sun first, then the meshes, a marker, a timed splash and the
 * HUD. AddMesh and AddRect make the objects, and the names and colours the check relies on come
 * from the reference namespace. Positions, scales and the random seed are constants, so a changed
 * number here changes the checked picture.
 */
#include "app/ReferenceScene.h"

#include "content/ParticlePresets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outlines.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace reference;

namespace {

// Position and scale are local, so under a parent they are multiplied by its scale; without a
// parent they are world values. The returned renderer lets the caller turn or outline the object
// afterwards.
MeshRenderer& AddMesh(Scene& scene, const char* name, const MeshPtr& mesh, Vector3 pos, Vector3 scale,
                      Color color, Transform* parent = nullptr) {
    GameObject& go = parent ? GameObject::Create(name, parent) : scene.CreateGameObject(name);
    go.transform().localPosition(pos);
    go.transform().localScale(scale);
    auto& r = go.AddComponent<MeshRenderer>();
    r.mesh = mesh;
    r.color = color;
    return r;
}

// The anchor doubles as the pivot, so the position is the offset between matching corners. With
// anchor {1, 1} and position {-30, -40}, the rect's top right corner lies 30 left of and 40 below
// its parent's.
RectTransform& AddRect(GameObject& parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject& go = GameObject::Create(name, &parent.transform());
    auto& rt = go.AddComponent<RectTransform>();
    rt.pivot(anchor);
    rt.Place(anchor, pos, size);
    return rt;
}

void BuildHud(Scene& scene) {
    GameObject& canvas = scene.CreateGameObject("HUD");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();

    RectTransform& title = AddRect(canvas, kTitle, {0, 1}, {30, -30}, {700, 92});
    Image& panel = title.gameObject().AddComponent<Image>();
    panel.color({0.08f, 0.09f, 0.14f, 0.78f});
    panel.cornerRadius = 18;
    GameObject& label = GameObject::Create("Label", &title.transform());
    // Insets of 26 on both sides leave the label 648 of the panel's 700 units.
    label.AddComponent<RectTransform>().Stretch({26, 0}, {-26, 0});
    Text& text = label.AddComponent<Text>();
    text.text("Reference scene");
    text.fontSize = 52;
    text.bold = true;
    text.alignment = TextAlign::Left;
    text.color(kText);

    // An anger bar half full: a dark slot and a filled image over it.
    RectTransform& slot = AddRect(canvas, kBarSlot, {1, 1}, {-30, -40}, {560, 46});
    Image& back = slot.gameObject().AddComponent<Image>();
    back.color(kSlot);
    // Half the slot's height of 46, which makes the ends round; the fill uses the same radius to
    // follow the slot's outline.
    back.cornerRadius = 23;
    GameObject& fillGo = GameObject::Create("Fill", &slot.transform());
    fillGo.AddComponent<RectTransform>().Stretch();
    Image& fill = fillGo.AddComponent<Image>();
    fill.color(kBarFill);
    fill.cornerRadius = 23;
    fill.type = Image::Type::Filled;
    fill.fillMethod = FillMethod::Horizontal;
    // At 0.5 the fill covers 280 of the slot's 560 units.
    fill.fillAmount(kBarFillAmount);

    // The slot ends at -40 - 46 = -86, so a caption starting at -96 leaves a gap of 10.
    RectTransform& caption = AddRect(canvas, "Anger", {1, 1}, {-30, -96}, {560, 44});
    Text& anger = caption.gameObject().AddComponent<Text>();
    // Fixed text that agrees with kBarFillAmount (100 of 200 is 0.5); change the two together.
    anger.text("Anger 100 / 200");
    anger.fontSize = 32;
    anger.alignment = TextAlign::Right;
    anger.color(kText);
}

}  // namespace

void BuildReferenceScene(Scene& scene) {
    GameObject& camGo = scene.CreateGameObject("Main Camera");
    camGo.tag("MainCamera");
    camGo.transform().position({0, 4.6f, -7.5f});
    camGo.transform().LookAt(Vector3(0, 0.6f, 1.5f));
    Camera& cam = camGo.AddComponent<Camera>();
    cam.fieldOfView = 55;
    cam.backgroundColor = {0.62f, 0.76f, 0.9f, 1};

    GameObject& sun = scene.CreateGameObject("Sun");
    // For each unit of height the light moves 0.45 toward -x and 0.3 toward +z, which decides
    // where the shadows fall on the floor.
    sun.transform().forward(glm::normalize(Vector3(-0.45f, -1.0f, 0.3f)));
    Light& light = sun.AddComponent<Light>();
    light.color = {1.0f, 0.95f, 0.86f, 1};
    light.intensity = 1.1f;
    light.ambient = {0.6f, 0.62f, 0.7f, 1};

    // One cube mesh is shared by the wall, the board and the three coloured boxes; their sizes
    // come from the scales alone.
    const MeshPtr cube = Mesh::Create(MakeBox(), "cube");
    const MeshPtr plane = Mesh::Create(MakePlane({14, 14}), "floor");
    const MeshPtr ball = Mesh::Create(MakeSphere(0.5f, 14, 9), "ball");

    AddMesh(scene, "Floor", plane, {0, 0, 0}, {1, 1, 1}, kFloor);
    AddMesh(scene, "Back Wall", cube, {0, 3, 6.5f}, {14, 6, 0.3f}, {0.74f, 0.84f, 0.74f, 1});
    // With a unit cube, the wall's front face is at z = 6.5 - 0.15 = 6.35, just where the back of
    // the board ends (6.3 + 0.05).
    AddMesh(scene, "Board", cube, {0, 2.6f, 6.3f}, {4.5f, 1.7f, 0.1f}, {0.18f, 0.32f, 0.24f, 1});

    // The box whose shadow the check looks at.
    AddMesh(scene, kRedBox, cube, {1.6f, 0.5f, 0.6f}, {1, 1, 1}, kRed);
    // A box under a scaled parent: its size on screen comes from both scales.
    GameObject& stack = scene.CreateGameObject("Stack");
    stack.transform().position({-1.9f, 0, 1.4f});
    stack.transform().localScale({2, 2, 2});
    stack.transform().localEulerAngles({0, 25, 0});
    // The parent's scale of 2 makes the box 0.8 wide and lifts its centre to 0.4, half its height,
    // so it rests on the floor.
    AddMesh(scene, kBlueBox, cube, {0, 0.2f, 0}, {0.4f, 0.4f, 0.4f}, kBlue, &stack.transform());
    // The radius is 0.5 * 0.9 = 0.45, equal to the centre's height, so the ball touches the floor.
    AddMesh(scene, "Ball", ball, {-0.4f, 0.45f, 2.6f}, {0.9f, 0.9f, 0.9f}, {0.96f, 0.96f, 0.92f, 1});

    // The selected prank item.
    MeshRenderer& selected =
        AddMesh(scene, kOutlinedBox, cube, {0.1f, 0.35f, -1.5f}, {0.7f, 0.7f, 0.7f}, kGreen);
    selected.transform().localEulerAngles({0, 20, 0});
    Outlines::Add(selected.gameObject(), kOutline, 4);

    GameObject& marker = scene.CreateGameObject(kMarker);
    // Same x and z as the red box, so the marker hovers above it.
    marker.transform().position({1.6f, 1.65f, 0.6f});
    SpriteRenderer& dot = marker.AddComponent<SpriteRenderer>();
    dot.size = {0.5f, 0.5f};
    dot.color = kMarkerColor;

    GameObject& splashGo = scene.CreateGameObject(kSplash);
    splashGo.transform().position({-2.7f, 1.0f, -1.3f});
    ParticleSystem& splash = splashGo.AddComponent<ParticleSystem>();
    // The preset goes first; the duration, burst and seed set after it then hold whatever it
    // chose. The fixed seed keeps the particles the same from run to run.
    ParticlePresets::Splash(splash);
    splash.duration = 2;
    splash.bursts = {{kSplashAt, 36}};
    splash.randomSeed = 7;

    BuildHud(scene);
}
