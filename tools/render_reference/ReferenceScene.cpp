/*
 * Fills a frame with a fixed classroom scene and UI, and returns where a checker should look in
 * the rendered picture and which colours it should find there. Meshes are uploaded to the renderer
 * first, and the frame's draws refer to them by id. Expected positions come from the same rects,
 * model matrices and camera that the frame uses, so moving an object moves its check along with
 * it. Nothing is random or timed, so the same drawable size gives the same frame.
 */
#include "ReferenceScene.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/gl/CameraMath.h"
#include "platform/render/gl/TextLayout.h"

namespace {

// Each glm call multiplies on the right, so a vertex is scaled first, then turned about y, then
// moved. In another order the yaw would skew a non-uniform scale or swing the object around the
// origin.
glm::mat4 At(glm::vec3 p, glm::vec3 scale = glm::vec3(1.0f), float yawDeg = 0.0f) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), p);
    m = glm::rotate(m, glm::radians(yawDeg), glm::vec3(0, 1, 0));
    return glm::scale(m, scale);
}

// Desk: a wooden top on four grey metal legs, merged into one mesh of two colours.
MeshData MakeDesk() {
    MeshData desk;
    const MeshData box = MakeBox();
    AppendMesh(desk, box, At({0, 0.76f, 0}, {1.3f, 0.06f, 0.7f}), RenderColor(0.78f, 0.55f, 0.33f, 1));
    for (float x : {-0.58f, 0.58f}) {
        for (float z : {-0.28f, 0.28f}) {
            // A leg centred at 0.37 and 0.74 high stands on the floor and ends 0.01 inside the
            // top, whose underside is at 0.73, so no gap shows.
            AppendMesh(desk, box, At({x, 0.37f, z}, {0.05f, 0.74f, 0.05f}), RenderColor(0.45f, 0.47f, 0.5f, 1));
        }
    }
    return desk;
}

// A dark panel with a one pixel lighter rim: reads as a pressed-in slot for bars.
void AddSlot(RenderFrame& f, Rect r, float radius) {
    UiDraw& rim = f.AddQuad({r.x - 2, r.y - 2, r.w + 4, r.h + 4}, RenderColor(1, 1, 1, 0.35f));
    // The radius grows by the same 2 pixels as the rect, which keeps the rim equally wide around
    // the corners.
    rim.cornerRadius = radius + 2;
    UiDraw& slot = f.AddQuad(r, RenderColor(0.12f, 0.13f, 0.18f, 1));
    // Each quad is finished before the next one is added, here and below, so no reference has to
    // stay valid across an AddQuad.
    slot.cornerRadius = radius;
}

// A button that looks pressable: soft drop shadow, lit-from-above gradient, bold label.
void AddButton(RenderFrame& f, Rect r, RenderColor top, RenderColor bottom, std::string_view label) {
    // Its lower edge is 7 pixels below the button and its upper edge 1 pixel below the button's
    // top, so the shadow falls downwards.
    UiDraw& shadow = f.AddQuad({r.x - 3, r.y - 7, r.w + 6, r.h + 6}, RenderColor(0, 0, 0, 0.35f));
    shadow.cornerRadius = 18;
    shadow.softness = 8;
    UiDraw& body = f.AddQuad(r, top);
    body.gradient = true;
    body.colorBottom = bottom;
    body.cornerRadius = 14;
    // Covers the button from 55% to 93% of its height, leaving the lower half in the plain
    // gradient.
    UiDraw& shine = f.AddQuad({r.x + 6, r.y + r.h * 0.55f, r.w - 12, r.h * 0.38f}, RenderColor(1, 1, 1, 0.22f));
    shine.cornerRadius = 10;
    // A faint dark copy 2 pixels below the white one gives the label its own shadow; it has to be
    // added first to lie underneath.
    f.AddText({r.x, r.y + 1, r.w, r.h}, label, 30, RenderColor(0, 0, 0, 0.3f), TextAlign::Center, true);
    f.AddText({r.x, r.y + 3, r.w, r.h}, label, 30, RenderColor(1, 1, 1, 1), TextAlign::Center, true);
}

}  // namespace

ReferenceExpectations BuildReferenceScene(Renderer& renderer, RenderFrame& f) {
    ReferenceExpectations e;
    // Used for both the UI layout and the projection of the probes, so the two agree on where a
    // pixel is.
    const glm::ivec2 size = renderer.DrawableSize();
    f.Clear();

    f.camera.position = {0.0f, 5.2f, -8.5f};
    // Left-handed look-at: the camera stands at negative z and looks towards positive z, where the
    // back wall is.
    f.camera.rotation =
        glm::quatLookAtLH(glm::normalize(glm::vec3(0, 0.9f, 1.2f) - f.camera.position), glm::vec3(0, 1, 0));
    f.camera.fovYDegrees = 55;
    f.clearColor = RenderColor(0.62f, 0.76f, 0.9f, 1);
    f.light.direction = glm::normalize(glm::vec3(-0.45f, -1.0f, 0.3f));
    f.light.color = RenderColor(1.0f, 0.95f, 0.86f, 1);
    f.light.intensity = 1.1f;
    f.light.ambient = RenderColor(0.6f, 0.62f, 0.7f, 1);
    f.light.shadows = true;

    // Unit-sized shapes are uploaded once and stretched by each draw's matrix, so one cube serves
    // as walls, board and boxes.
    const MeshId cube = renderer.UploadMesh(MakeBox());
    const MeshId floor = renderer.UploadMesh(MakePlane({16, 16}));
    const MeshId desk = renderer.UploadMesh(MakeDesk());
    const MeshId ball = renderer.UploadMesh(MakeSphere(0.5f, 14, 9));
    const MeshId pillar = renderer.UploadMesh(MakeCylinder(0.5f, 1.0f, 10));
    const MeshId cone = renderer.UploadMesh(MakeCone(0.5f, 1.0f, 10));

    const RenderColor floorColour(0.84f, 0.7f, 0.52f, 1);
    f.meshes.push_back({floor, At({0, 0, 0}), floorColour});
    const RenderColor wall(0.86f, 0.82f, 0.7f, 1);
    f.meshes.push_back({cube, At({0, 4, 7.5f}, {16, 8, 0.3f}), RenderColor(0.74f, 0.84f, 0.74f, 1)});  // back wall
    // The wall's front face is at 7.5 - 0.15 = 7.35 and the board reaches from 7.25 to 7.35, so it
    // stands in front of the wall without flickering through it.
    f.meshes.push_back(
        {cube, At({0, 2.6f, 7.3f}, {5.0f, 1.8f, 0.1f}), RenderColor(0.18f, 0.32f, 0.24f, 1)});  // board
    f.meshes.push_back({cube, At({-7.5f, 4, 0}, {0.3f, 8, 16}), wall});
    f.meshes.push_back({cube, At({7.5f, 4, 0}, {0.3f, 8, 16}), wall});
    // The teacher at the board, back turned: capsule body, sphere head under her hair.
    const MeshId body = renderer.UploadMesh(MakeCapsule(0.35f, 1.5f, 12, 3));
    f.meshes.push_back({body, At({1.6f, 0.75f, 6.3f}), RenderColor(0.6f, 0.3f, 0.55f, 1)});
    f.meshes.push_back({ball, At({1.6f, 1.75f, 6.3f}, glm::vec3(0.5f)), RenderColor(0.95f, 0.78f, 0.65f, 1)});
    // Slightly wider than the head, higher and shifted towards the camera, so the hair covers the
    // side seen from here.
    f.meshes.push_back({ball, At({1.6f, 1.8f, 6.22f}, {0.52f, 0.46f, 0.5f}), RenderColor(0.35f, 0.22f, 0.12f, 1)});
    // No tint is given, as the desk's two colours are already in its mesh.
    for (float x : {-2.6f, 0.0f, 2.6f}) f.meshes.push_back({desk, At({x, 0, 3.4f})});
    f.meshes.push_back({desk, At({-2.6f, 0, 0.9f})});

    // The box whose shadow the check looks at.
    const glm::vec3 crate(1.7f, 0.5f, 0.2f);
    f.meshes.push_back({cube, At(crate), RenderColor(0.85f, 0.25f, 0.22f, 1)});
    f.meshes.push_back({cube, At({2.9f, 0.3f, 1.4f}, {0.6f, 0.6f, 0.6f}, 30), RenderColor(0.25f, 0.45f, 0.85f, 1)});
    // The ball mesh has radius 0.5, so the scale is the diameter: 0.9 with the centre at 0.45
    // rests on the floor.
    f.meshes.push_back({ball, At({-1.0f, 0.45f, 0.4f}, glm::vec3(0.9f)), RenderColor(0.96f, 0.96f, 0.92f, 1)});
    f.meshes.push_back({pillar, At({-4.2f, 0.5f, 2.4f}, {0.7f, 1.0f, 0.7f}), RenderColor(0.55f, 0.35f, 0.6f, 1)});
    // The cone's base is at 1.35 - 0.35 = 1.0, exactly the top of the pillar.
    f.meshes.push_back({cone, At({-4.2f, 1.35f, 2.4f}, {0.6f, 0.7f, 0.6f}), RenderColor(0.95f, 0.75f, 0.2f, 1)});
    // A water balloon, see-through.
    f.meshes.push_back({ball, At({0.0f, 1.25f, 3.4f}, glm::vec3(0.5f)), RenderColor(0.35f, 0.65f, 1.0f, 0.6f)});

    // The selected prank item: outlined.
    const glm::vec3 selected(0.4f, 0.35f, -1.6f);
    const glm::mat4 selectedModel = At(selected, glm::vec3(0.7f), 20);
    f.meshes.push_back({cube, selectedModel, RenderColor(0.3f, 0.75f, 0.35f, 1)});
    e.outlineColour = RenderColor(1.0f, 0.85f, 0.1f, 1);
    // Shares the box's matrix, so the outline follows its position, size and 20 degree turn.
    f.outlines.push_back({cube, selectedModel, e.outlineColour, 4.0f});

    // A target marker above the blue box, and a splash of particles.
    const glm::vec3 marker(2.9f, 1.5f, 1.4f);
    const RenderColor markerColour(1.0f, 0.45f, 0.1f, 1);
    f.sprites.push_back({marker, glm::vec2(0.55f), markerColour});
    for (int i = 0; i < 24; ++i) {
        // A widening spiral: each step turns 0.7 radians, rises 0.04 and moves outwards, so the
        // droplets spread from y = 1.1 to 2.02 in the same places every time.
        const float a = static_cast<float>(i) * 0.7f;
        const glm::vec3 p(-1.0f + 0.7f * std::cos(a) * (0.3f + 0.03f * i), 1.1f + 0.04f * i,
                          0.4f + 0.5f * std::sin(a) * (0.3f + 0.03f * i));
        f.particles.push_back({p, 0.09f + 0.004f * i, RenderColor(0.6f, 0.85f, 1.0f, 0.8f)});
    }

    // UI: title, anger bar, cool-down dial and two buttons.
    const float W = static_cast<float>(size.x), H = static_cast<float>(size.y);
    // UI y runs upwards from the bottom, so H - 78 with a height of 58 leaves 20 pixels to the top
    // edge.
    UiDraw& title = f.AddQuad({20, H - 78, 470, 58}, RenderColor(0.08f, 0.09f, 0.14f, 0.72f));
    title.cornerRadius = 12;
    e.textRect = {36, H - 78, 440, 58};
    e.textColour = RenderColor(1, 1, 1, 1);
    f.AddText(e.textRect, "Paper ball ready!", 34, e.textColour, TextAlign::Left, true);

    const Rect bar{W - 420, H - 64, 380, 30};
    AddSlot(f, bar, 15);
    const RenderColor barFill(0.95f, 0.3f, 0.2f, 1);
    UiDraw& fill = f.AddQuad(bar, barFill);
    fill.cornerRadius = 15;
    fill.fill = FillMethod::Horizontal;
    fill.fillAmount = 0.5f;
    f.AddText({bar.x, bar.y - 34, bar.w, 30}, "Anger 100 / 200", 20, RenderColor(1, 1, 1, 1), TextAlign::Right);
    // The fill ends at half the width, so probes at 20% and 80% are well clear of the boundary. At
    // 1280 wide the bar starts at 860, the fill ends at 1050, and the probes are at x = 936 and
    // 1164.
    e.probes.push_back({"bar fill, left part", {bar.x + bar.w * 0.2f, bar.y + bar.h * 0.5f}, barFill, 0.06f});
    e.probes.push_back({"bar background, right part",
                        {bar.x + bar.w * 0.8f, bar.y + bar.h * 0.5f},
                        RenderColor(0.12f, 0.13f, 0.18f, 1),
                        0.06f});

    const Rect dial{40, 40, 120, 120};
    UiDraw& dialBack = f.AddQuad(dial, RenderColor(0.12f, 0.13f, 0.18f, 1));
    // Half the side of 120 turns the square into a disc; the sweep does the same with 52 for its
    // side of 104.
    dialBack.cornerRadius = 60;
    const RenderColor dialFill(0.25f, 0.8f, 0.95f, 1);
    UiDraw& sweep = f.AddQuad({dial.x + 8, dial.y + 8, dial.w - 16, dial.h - 16}, dialFill);
    sweep.cornerRadius = 52;
    sweep.fill = FillMethod::Radial360;
    sweep.fillOrigin = FillOrigin::Top;
    sweep.fillAmount = 0.5f;
    f.AddText(dial, "50%", 26, RenderColor(1, 1, 1, 1), TextAlign::Center, true);
    const glm::vec2 dc = dial.center();
    // The probe is about 41 pixels from the centre, inside the sweep's radius of 52, and 20 above
    // the middle to keep off the label. The left one mirrors it.
    e.probes.push_back({"radial fill, right half", {dc.x + 36, dc.y + 20}, dialFill, 0.06f});
    e.probes.push_back(
        {"radial empty, left half", {dc.x - 36, dc.y + 20}, RenderColor(0.12f, 0.13f, 0.18f, 1), 0.1f});

    const Rect play{W - 260, 40, 220, 72};
    // Lies close to the middle between the two gradient colours passed below, not at either end.
    e.buttonColour = RenderColor(0.3f, 0.78f, 0.3f, 1);
    AddButton(f, play, RenderColor(0.42f, 0.88f, 0.4f, 1), RenderColor(0.2f, 0.62f, 0.22f, 1), "PLAY");
    // Just outside the rounded corner: the point is 12.5 * sqrt(2), about 17.7, from the arc's
    // centre, more than the radius of 14. Square corners would show the button's colour here.
    e.buttonCorner = {play.x + 1.5f, play.y + 1.5f};
    AddButton(f, {W - 500, 40, 200, 72}, RenderColor(1.0f, 0.72f, 0.25f, 1), RenderColor(0.9f, 0.48f, 0.1f, 1), "Shop");
    f.AddText({200, 40, 500, 40}, "Throw paper balls while her back is turned", 22,
              RenderColor(0.1f, 0.1f, 0.12f, 1), TextAlign::Left);

    // Where the checks look, from the same camera the renderer uses.
    const CameraMatrices cam = ComputeCamera(f.camera, size);
    e.probes.push_back({"sprite dot", WorldToScreen(cam, marker), markerColour, 0.12f});
    // The shadow of the crate's top left edge falls on the floor left of the crate, where the
    // camera (further left) sees it; step a little into the shadow from its edge.
    const glm::vec3 d = f.light.direction;
    const glm::vec3 edge = crate + glm::vec3(-0.5f, 0.5f, 0.0f);
    // Dividing by -d.y brings the edge down to y = 0: from (1.2, 1, 0.2) the light reaches (0.75,
    // 0, 0.5), and the step makes it (0.95, 0, 0.5), still left of the crate's side at 1.2.
    const glm::vec3 shadowPoint = edge + d * (edge.y / -d.y) + glm::vec3(0.2f, 0.0f, 0.0f);
    e.floorShadow = WorldToScreen(cam, shadowPoint);
    e.floorOpen = WorldToScreen(cam, {-1.2f, 0.0f, -2.6f});
    // Start values beyond any screen position, so the first corner replaces both.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        const glm::vec2 p = WorldToScreen(cam, glm::vec3(selectedModel * glm::vec4(corner, 1.0f)));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // The 10 pixel margin leaves room for the outline, which is drawn outside the projected
    // corners.
    e.outlineArea = {lo.x - 10, lo.y - 10, hi.x - lo.x + 20, hi.y - lo.y + 20};
    return e;
}
