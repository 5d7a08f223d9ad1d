/*
 * Adds the props that tell the four room dressings apart to mesh kits owned by the caller. Each
 * public method is a switch over RoomDressing that appends shapes for one spot in the room;
 * nothing is stored between calls and no colliders are made. The board drawing and the decoration
 * above it use fixed x and y in room coordinates and take only their depth from the caller, while
 * the desk and corner pieces are built around a given point. The switches have no default, so a
 * new dressing draws nothing until it gets a case in each.
 */
#include "content/ClassroomDressing.h"

#include <cmath>
#include <initializer_list>

#include "content/MeshKit.h"
#include "content/Palette.h"

namespace {

constexpr float kPi = 3.14159265f;

// Keeps alpha and does not clamp. Factors above 1, such as the 1.25 on every other vine leaf,
// brighten the colour.
Color Shade(const Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// A chalk outline through `points`, closed back to the first one when `closed`.
void ChalkLines(MeshKit& k, std::initializer_list<Vector3> points, const Color& color, bool closed = false) {
    // Points into the caller's list, which lives until the call returns. It is null only before
    // the first point, so a single point draws nothing.
    const Vector3* prev = nullptr;
    for (const Vector3& p : points) {
        if (prev) k.Bar(*prev, p, 0.02f, color);
        prev = &p;
    }
    // With fewer than three points there is nothing to close: two would only draw the same line
    // again, and none would leave `prev` null.
    if (closed && points.size() > 2) k.Bar(*prev, *points.begin(), 0.02f, color);
}

// A chalk ellipse on the board, turned by `degrees`.
void ChalkEllipse(MeshKit& k, const Vector3& c, float rx, float ry, float degrees, const Color& color) {
    // Fourteen straight bars stand in for the curve. The loop runs to kSegments inclusive because
    // the last point falls on the first again and closes the ring.
    constexpr int kSegments = 14;
    const float turn = glm::radians(degrees);
    Vector3 prev{};
    for (int i = 0; i <= kSegments; ++i) {
        const float a = (2.0f * kPi) * static_cast<float>(i) / kSegments;
        // The point is found on the upright ellipse first and then turned about the centre.
        // Turning the angle `a` instead would only shift the starting point along the same
        // outline.
        const float x = rx * std::cos(a), y = ry * std::sin(a);
        const Vector3 p =
            c + Vector3(x * std::cos(turn) - y * std::sin(turn), x * std::sin(turn) + y * std::cos(turn), 0);
        // The first round only sets `prev`, as a bar needs two ends.
        if (i > 0) k.Bar(prev, p, 0.02f, color);
        prev = p;
    }
}

}  // namespace

// The drawings under the board's writing.
void ClassroomDressing::BoardDrawing(MeshKit& k, float z, RoomDressing dressing) {
    const Color white = Palette::kChalk, yellow = Palette::kChalkYellow;
    switch (dressing) {
        case RoomDressing::Classic:
            // A sun and a little house.
            for (int i = 0; i < 8; ++i) {
                // Eight rays, 45 degrees apart, run from 0.1 to 0.17 from the centre. The disc has
                // a radius of 0.07, so a gap of 0.03 stays between them.
                const float a = glm::radians(45.f * static_cast<float>(i));
                const Vector3 sun{-1.2f, 1.25f, z};
                k.Bar(sun + Vector3(std::cos(a), std::sin(a), 0) * 0.1f,
                      sun + Vector3(std::cos(a), std::sin(a), 0) * 0.17f, 0.02f, yellow);
            }
            // Turned 90 degrees about x so that the round face looks at the class instead of the
            // ceiling.
            k.Cylinder({-1.2f, 1.25f, z}, 0.07f, 0.02f, yellow, 10, {90, 0, 0});
            // Left wall, floor and right wall in one open line. The roof below starts at the same
            // height, 1.3, and overhangs by 0.05 on both sides.
            ChalkLines(k, {{1.1f, 1.3f, z}, {1.1f, 1.05f, z}, {1.45f, 1.05f, z}, {1.45f, 1.3f, z}}, white);
            ChalkLines(k, {{1.05f, 1.3f, z}, {1.275f, 1.48f, z}, {1.5f, 1.3f, z}}, white);
            break;
        case RoomDressing::Jungle: {
            // A palm tree and a bunch of bananas.
            const Color green{0.6f, 0.95f, 0.55f};
            ChalkLines(k, {{-1.25f, 1.0f, z}, {-1.22f, 1.2f, z}, {-1.17f, 1.4f, z}}, white);
            // Palm leaves fan out from the top of the trunk. Halving the sine flattens the fan: at
            // 60 degrees a leaf goes 0.11 across but only about 0.095 up. The one at 200 degrees
            // hangs slightly down.
            for (float a : {20.f, 60.f, 120.f, 160.f, 200.f})
                k.Bar({-1.17f, 1.4f, z},
                      Vector3(-1.17f, 1.4f, z) +
                          Vector3(std::cos(glm::radians(a)), std::sin(glm::radians(a)) * 0.5f, 0) * 0.22f,
                      0.02f, green);
            // The same curved line three times, each 0.08 further right, reads as a bunch.
            for (int i = 0; i < 3; ++i) {
                const float dx = 0.08f * static_cast<float>(i);
                ChalkLines(k,
                           {{1.1f + dx, 1.4f, z},
                            {1.05f + dx, 1.25f, z},
                            {1.1f + dx, 1.1f, z},
                            {1.22f + dx, 1.05f, z}},
                           yellow);
            }
            break;
        }
        case RoomDressing::Science: {
            // An atom and a flask.
            const Color blue{0.6f, 0.9f, 1.0f};
            // An ellipse looks the same after half a turn, so 0, 60 and 120 degrees spread the
            // three orbits evenly.
            for (float turn : {0.f, 60.f, 120.f})
                ChalkEllipse(k, {-1.15f, 1.25f, z}, 0.22f, 0.07f, turn, blue);
            k.Cylinder({-1.15f, 1.25f, z}, 0.035f, 0.02f, yellow, 8, {90, 0, 0});
            // The outline starts and ends at the neck and is left open there.
            ChalkLines(k,
                       {{1.2f, 1.45f, z},
                        {1.2f, 1.3f, z},
                        {1.05f, 1.05f, z},
                        {1.5f, 1.05f, z},
                        {1.35f, 1.3f, z},
                        {1.35f, 1.45f, z}},
                       white);
            // The liquid's surface. At height 1.13 the slanting sides are at about x 1.10 and
            // 1.45, so the line just meets them. It has to be adjusted if the flask's outline
            // changes.
            ChalkLines(k, {{1.1f, 1.13f, z}, {1.45f, 1.13f, z}}, blue);
            break;
        }
        case RoomDressing::Art: {
            // A right-angled triangle and a circle.
            const Color pink{1.0f, 0.65f, 0.7f};
            // Closing the line adds the upright side. The right angle is at the first point,
            // (-1.4, 1.05).
            ChalkLines(k, {{-1.4f, 1.05f, z}, {-0.95f, 1.05f, z}, {-1.4f, 1.45f, z}}, white, true);
            // The small square that marks the right angle, 0.07 on a side. The triangle's own
            // sides supply its other two edges.
            ChalkLines(k, {{-1.33f, 1.05f, z}, {-1.33f, 1.12f, z}, {-1.4f, 1.12f, z}}, white);
            ChalkEllipse(k, {1.25f, 1.25f, z}, 0.18f, 0.18f, 0, pink);
            // A radius: from the circle's centre at x 1.25 to its rim at 1.43.
            ChalkLines(k, {{1.25f, 1.25f, z}, {1.43f, 1.25f, z}}, yellow);
            break;
        }
    }
}

// The piece at the right-hand end of the teacher's desk (`c` is where it stands on the top).
void ClassroomDressing::DeskPiece(MeshKit& k, const Vector3& c, RoomDressing dressing) {
    switch (dressing) {
        case RoomDressing::Classic:  // a globe
            // Foot, stem and ball overlap a little so that no gap shows. The green patch is
            // centred inside the ball, towards the class, and bulges out through its surface.
            k.Cylinder(c + Vector3(0, 0.02f, 0), 0.07f, 0.04f, Shade(Palette::kTeacherDesk, 0.7f), 8)
                .Cylinder(c + Vector3(0, 0.09f, 0), 0.01f, 0.12f, Palette::kBrass, 6)
                .Sphere(c + Vector3(0, 0.21f, 0), 0.12f, Color(0.3f, 0.55f, 0.85f), 12, 8)
                .Ellipsoid(c + Vector3(-0.02f, 0.25f, -0.08f), {0.06f, 0.05f, 0.05f},
                           Color(0.35f, 0.7f, 0.35f), 8, 5);
            break;
        case RoomDressing::Jungle:  // a bunch of bananas in a bowl
            k.Cylinder(c + Vector3(0, 0.03f, 0), 0.14f, 0.06f, Color(0.55f, 0.35f, 0.2f), 10);
            // Five bananas 0.04 apart, each turned 10 degrees further than the last. Every other
            // one is shifted by 0.01 in z so that they do not lie in one line.
            for (int i = 0; i < 5; ++i)
                k.Capsule(c + Vector3(-0.08f + 0.04f * static_cast<float>(i), 0.1f,
                                      0.01f * static_cast<float>(i % 2)),
                          0.025f, 0.2f, Color(0.98f, 0.85f, 0.2f), 6, {0, 10.f * static_cast<float>(i), 70});
            break;
        case RoomDressing::Science:  // a flask and a rack of test tubes
            // The neck starts at 0.15, just below the cone's tip at 0.16, and so hides the point.
            k.Cone(c + Vector3(0, 0.08f, 0), 0.09f, 0.16f, Color(0.45f, 0.9f, 0.5f), 10)
                .Cylinder(c + Vector3(0, 0.2f, 0), 0.025f, 0.1f, Color(0.8f, 0.92f, 0.95f), 8)
                .Box(c + Vector3(-0.2f, 0.04f, 0.05f), {0.22f, 0.02f, 0.08f}, Palette::kDeskMetal);
            // Tubes 0.14 long, centred at 0.1, reach from 0.03 to 0.17 and pass through the rack's
            // board at 0.04. The middle one is red.
            for (int i = 0; i < 3; ++i)
                k.Cylinder(c + Vector3(-0.28f + 0.08f * static_cast<float>(i), 0.1f, 0.05f), 0.015f, 0.14f,
                           i == 1 ? Color(0.95f, 0.4f, 0.3f) : Color(0.4f, 0.6f, 0.95f), 6);
            break;
        case RoomDressing::Art:  // a vase of flowers
            k.Cylinder(c + Vector3(0, 0.08f, 0), 0.06f, 0.16f, Color(0.25f, 0.45f, 0.8f), 10);
            // Stems share one starting point just below the vase's rim at 0.16 and spread to four
            // heads, 90 degrees apart on a circle of radius 0.06.
            for (int i = 0; i < 4; ++i) {
                const float a = glm::radians(90.f * static_cast<float>(i) + 20.f);
                const Vector3 head = c + Vector3(0.06f * std::cos(a), 0.32f, 0.06f * std::sin(a));
                k.Bar(c + Vector3(0, 0.15f, 0), head, 0.01f, Color(0.3f, 0.6f, 0.3f))
                    .Sphere(head, 0.035f, i % 2 ? Color(0.95f, 0.35f, 0.45f) : Color(1.0f, 0.85f, 0.25f), 8,
                            5);
            }
            break;
    }
}

// The piece in the front corner by the board (a box of 0.5 x 1.0 x 0.5 around `c` on the floor).
void ClassroomDressing::CornerPiece(MeshKit& k, const Vector3& c, RoomDressing dressing) {
    switch (dressing) {
        case RoomDressing::Classic:  // a pot plant
            // The leaves reach 0.35 from the centre, beyond the 0.25 of the collision box, but at
            // the place BuildClassroom uses they still end short of both walls.
            k.Cylinder(c + Vector3(0, 0.2f, 0), 0.2f, 0.4f, Palette::kPot, 10)
                .Sphere(c + Vector3(0, 0.75f, 0), 0.35f, Palette::kPlantGreen, 10, 6)
                .Sphere(c + Vector3(-0.1f, 1.05f, 0.05f), 0.22f, Shade(Palette::kPlantGreen, 1.15f), 8, 5);
            break;
        case RoomDressing::Jungle:  // a palm in a tub
            k.Cylinder(c + Vector3(0, 0.2f, 0), 0.22f, 0.4f, Color(0.55f, 0.35f, 0.2f), 10)
                .Cylinder(c + Vector3(0, 0.9f, 0), 0.05f, 1.1f, Color(0.5f, 0.36f, 0.22f), 6);
            for (int i = 0; i < 6; ++i) {
                const float a = 60.f * static_cast<float>(i);
                const Vector3 out(std::cos(glm::radians(a)), 0, std::sin(glm::radians(a)));
                // The yaw is -a because a positive turn about y takes +x towards -z, while `out`
                // goes from +x towards +z. With the sign changed, the leaves would no longer point
                // away from the trunk.
                k.Ellipsoid(c + Vector3(0, 1.45f, 0) + out * 0.28f, {0.32f, 0.04f, 0.1f},
                            Shade(Palette::kPlantGreen, i % 2 ? 1.0f : 1.2f), 8, 4, {0, -a, -25});
            }
            break;
        case RoomDressing::Science:  // an aquarium on a cabinet
            k.Box(c + Vector3(0, 0.35f, 0), {0.5f, 0.7f, 0.45f}, Color(0.4f, 0.5f, 0.62f))
                .Box(c + Vector3(0, 0.9f, 0), {0.48f, 0.4f, 0.4f}, Color(0.45f, 0.75f, 0.9f))
                .Box(c + Vector3(0, 0.73f, 0), {0.46f, 0.05f, 0.38f}, Color(0.9f, 0.82f, 0.55f))
                .Box(c + Vector3(0, 1.11f, 0), {0.5f, 0.03f, 0.42f}, Color(0.2f, 0.22f, 0.25f));
            // The tank is one solid box whose face towards the class is at z -0.2. The fish are
            // centred at -0.21, so they show on that face instead of being buried inside.
            for (int i = 0; i < 3; ++i)
                k.Ellipsoid(c + Vector3(-0.12f + 0.12f * static_cast<float>(i),
                                        0.85f + 0.07f * static_cast<float>(i % 2), -0.21f),
                            {0.05f, 0.025f, 0.01f}, Color(1.0f, 0.55f, 0.15f), 6, 4);
            break;
        case RoomDressing::Art: {  // an easel with a painting
            const Color wood{0.7f, 0.5f, 0.3f};
            // Two front legs and a rear one lean together near the top. Canvas and painted shapes
            // share the same tilt of -8 degrees, so the picture must be tilted as a whole.
            k.Bar(c + Vector3(-0.2f, 0, -0.1f), c + Vector3(0, 1.5f, 0.05f), 0.04f, wood)
                .Bar(c + Vector3(0.2f, 0, -0.1f), c + Vector3(0, 1.5f, 0.05f), 0.04f, wood)
                .Bar(c + Vector3(0, 0, 0.25f), c + Vector3(0, 1.4f, 0.05f), 0.04f, wood)
                .Box(c + Vector3(0, 1.05f, -0.06f), {0.5f, 0.4f, 0.03f}, Color(0.98f, 0.97f, 0.92f),
                     {-8, 0, 0})
                .Ellipsoid(c + Vector3(-0.1f, 1.1f, -0.085f), {0.1f, 0.08f, 0.01f}, Color(0.95f, 0.4f, 0.35f),
                           8, 4, {-8, 0, 0})
                .Ellipsoid(c + Vector3(0.1f, 1.0f, -0.08f), {0.09f, 0.07f, 0.01f}, Color(0.3f, 0.55f, 0.9f),
                           8, 4, {-8, 0, 0})
                .Box(c + Vector3(0, 0.84f, -0.1f), {0.55f, 0.03f, 0.06f}, wood);
            // Three paint pots on the floor, in front of the easel on the class's side.
            for (int i = 0; i < 3; ++i)
                k.Cylinder(c + Vector3(-0.15f + 0.15f * static_cast<float>(i), 0.05f, -0.3f), 0.05f, 0.1f,
                           i == 0   ? Color(0.95f, 0.3f, 0.3f)
                           : i == 1 ? Color(0.98f, 0.85f, 0.2f)
                                    : Color(0.3f, 0.6f, 0.95f),
                           8);
            break;
        }
    }
}

// What hangs along the top of the board's wall.
void ClassroomDressing::OverTheBoard(MeshKit& k, float z, RoomDressing dressing) {
    // Counts gaps, not pieces: the loops run from 0 to 22 inclusive, giving 23 pieces about 0.345
    // apart from x -3.8 to 3.8.
    constexpr int kLinks = 22;
    switch (dressing) {
        case RoomDressing::Jungle:  // a vine of leaves
            for (int i = 0; i <= kLinks; ++i) {
                const float t = static_cast<float>(i) / kLinks, x = -3.8f + 7.6f * t;
                // The remainder restarts three times along the wall, so the vine hangs in three
                // arcs from 2.95. In the middle, t = 0.5 gives sin(pi / 2) = 1 and the lowest
                // height, 2.77. At t = 1 the remainder is 0 and the end is back up at 2.95.
                const float y = 2.95f - 0.18f * std::sin(kPi * std::fmod(t * 3.0f, 1.0f));
                k.Ellipsoid({x, y, z}, {0.1f, 0.06f, 0.03f},
                            Shade(Palette::kPlantGreen, i % 2 ? 1.0f : 1.25f), 6, 4,
                            {0, 0, i % 2 ? 30.f : -30.f});
            }
            break;
        case RoomDressing::Art:  // bunting
            for (int i = 0; i <= kLinks; ++i) {
                const float t = static_cast<float>(i) / kLinks, x = -3.8f + 7.6f * t;
                // Like the vine, but in two arcs with a sag of 0.15.
                const float y = 3.0f - 0.15f * std::sin(kPi * std::fmod(t * 2.0f, 1.0f));
                const Color flags[] = {
                    {0.95f, 0.3f, 0.3f}, {0.98f, 0.85f, 0.2f}, {0.3f, 0.6f, 0.95f}, {0.4f, 0.8f, 0.4f}};
                // A cone with three sides, turned upside down, makes a pennant. Lowering its
                // centre by half its height keeps the wide end on the string's curve.
                k.Cone({x, y - 0.08f, z}, 0.09f, 0.16f, flags[i % 4], 3, {180, 0, 0});
            }
            break;
        case RoomDressing::Science:  // a row of element tiles
            for (int i = 0; i < 12; ++i) {
                const Color tiles[] = {
                    {0.95f, 0.6f, 0.55f}, {0.6f, 0.8f, 0.95f}, {0.7f, 0.9f, 0.6f}, {0.98f, 0.85f, 0.5f}};
                // Tiles 0.45 wide every 0.6 leave gaps of 0.15 and run from -3.3 to 3.3, evenly
                // about the middle of the wall. Since 5 leaves 1 when divided by 4, the colours
                // come in list order and repeat after four tiles.
                k.Box({-3.3f + 0.6f * static_cast<float>(i), 2.85f, z}, {0.45f, 0.4f, 0.01f},
                      tiles[(i * 5) % 4]);
            }
            break;
        // This dressing leaves the wall above the board bare.
        case RoomDressing::Classic:
            break;
    }
}
