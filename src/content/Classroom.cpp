/*
 * Builds the classroom as scene objects: drawn meshes, unseen collision boxes and the marker
 * points that callers get back. Small helpers append boxes, bars and spheres to MeshKits passed by
 * reference, and BuildClassroom turns a kit into a mesh once its last piece is in. Drawing and
 * physics are separate: furniture is solid only where a Solid is placed next to the drawing call,
 * so moving or resizing a piece means changing both. The desk loop fills the seat list, and the
 * player's eye is read from that list afterwards, so the loop has to come first.
 */
#include "content/Classroom.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "content/ClassroomDressing.h"
#include "content/MeshKit.h"
#include "content/Palette.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSurfaceBox.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "shell/GameLayers.h"

namespace {

// Interior of the room.
constexpr float kMinX = -4.0f, kMaxX = 4.0f;
constexpr float kMinZ = -4.6f, kMaxZ = 2.7f;
constexpr float kHeight = 3.2f;
// The walls stand outside the limits above, which are therefore their inner faces: the board's
// wall fills z 2.7 to 2.9.
constexpr float kWallThickness = 0.2f;

// Pupils' double desks.
constexpr float kDeskWidth = 1.3f, kDeskDepth = 0.55f, kDeskTop = Classroom::kDeskTop;
constexpr std::array<float, Classroom::kColumns> kColumnX = {-2.6f, 0.0f, 2.6f};
constexpr std::array<float, Classroom::kRows> kRowZ = {-1.0f, -2.6f};
// Chairs 0.38 wide at this distance cover 0.14 to 0.52 on each side, so the pair stays clear of
// each other and within the desk's half width of 0.65.
constexpr float kSeatOffsetX = 0.33f;  // from the desk's centre to each pupil
// The desk reaches 0.275 back from its centre and a seat is 0.36 deep, so the seat's front edge,
// at 0.25, slips just under the desk top.
constexpr float kSeatBehind = 0.43f;   // from the desk's centre back to the pupil
constexpr float kChairSeat = 0.3f;

// Scales the three colour channels and keeps alpha. A factor above 1 brightens, and nothing is
// clamped here, so a bright channel can come out above 1.
Color Shade(const Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// A static box that balls bounce off, with an optional navigation obstacle.
GameObject& Solid(Transform& parent, const char* name, const Vector3& center, const Vector3& size,
                  bool obstacle, int layer = Layers::Default) {
    // The object gets no mesh, only its collider. Its position is the middle of the box in the
    // parent's space, so something standing on the floor needs half its height as y.
    GameObject& go = GameObject::Create(name, &parent);
    go.layer(layer);
    go.transform().localPosition(center);
    go.AddComponent<BoxCollider>().size(size);
    if (obstacle) go.AddComponent<NavMeshObstacle>().size(size);
    // Returned so that the caller can add to the object, as the floor does with its navigation
    // surface.
    return go;
}

// ---- Chalk writing ------------------------------------------------------------------------------

using Stroke = std::pair<Vector2, Vector2>;

// Gives the strokes of one character in a cell 0.6 wide and 1 high, with the origin at the left
// end of the baseline. Chalk scales them by the letter height.
std::initializer_list<Stroke> Glyph(char c) {
    // These lists have to stay static. Returning an initializer_list copies only a handle to its
    // array, and a static list's array lives on after the return, while a local one's would be
    // gone before Chalk read it.
    static const std::initializer_list<Stroke> A = {
        {{0, 0}, {0.3f, 1}}, {{0.3f, 1}, {0.6f, 0}}, {{0.12f, 0.42f}, {0.48f, 0.42f}}};
    static const std::initializer_list<Stroke> B = {{{0, 0}, {0, 1}},
                                                    {{0, 1}, {0.42f, 1}},
                                                    {{0.42f, 1}, {0.52f, 0.9f}},
                                                    {{0.52f, 0.9f}, {0.52f, 0.62f}},
                                                    {{0.52f, 0.62f}, {0.42f, 0.52f}},
                                                    {{0.42f, 0.52f}, {0, 0.52f}},
                                                    {{0.42f, 0.52f}, {0.56f, 0.42f}},
                                                    {{0.56f, 0.42f}, {0.56f, 0.1f}},
                                                    {{0.56f, 0.1f}, {0.46f, 0}},
                                                    {{0.46f, 0}, {0, 0}}};
    static const std::initializer_list<Stroke> C = {{{0.6f, 0.85f}, {0.45f, 1}}, {{0.45f, 1}, {0.15f, 1}},
                                                    {{0.15f, 1}, {0, 0.8f}},     {{0, 0.8f}, {0, 0.2f}},
                                                    {{0, 0.2f}, {0.15f, 0}},     {{0.15f, 0}, {0.45f, 0}},
                                                    {{0.45f, 0}, {0.6f, 0.15f}}};
    static const std::initializer_list<Stroke> two = {
        {{0, 0.8f}, {0.15f, 1}},      {{0.15f, 1}, {0.45f, 1}}, {{0.45f, 1}, {0.6f, 0.8f}},
        {{0.6f, 0.8f}, {0.6f, 0.6f}}, {{0.6f, 0.6f}, {0, 0}},   {{0, 0}, {0.6f, 0}}};
    static const std::initializer_list<Stroke> three = {
        {{0, 0.9f}, {0.15f, 1}},        {{0.15f, 1}, {0.5f, 1}},         {{0.5f, 1}, {0.6f, 0.85f}},
        {{0.6f, 0.85f}, {0.6f, 0.62f}}, {{0.6f, 0.62f}, {0.45f, 0.52f}}, {{0.45f, 0.52f}, {0.2f, 0.52f}},
        {{0.45f, 0.52f}, {0.6f, 0.4f}}, {{0.6f, 0.4f}, {0.6f, 0.15f}},   {{0.6f, 0.15f}, {0.45f, 0}},
        {{0.45f, 0}, {0.15f, 0}},       {{0.15f, 0}, {0, 0.1f}}};
    static const std::initializer_list<Stroke> plus = {{{0.3f, 0.2f}, {0.3f, 0.8f}},
                                                       {{0, 0.5f}, {0.6f, 0.5f}}};
    static const std::initializer_list<Stroke> equals = {{{0, 0.35f}, {0.6f, 0.35f}},
                                                         {{0, 0.65f}, {0.6f, 0.65f}}};
    static const std::initializer_list<Stroke> question = {
        {{0, 0.8f}, {0.15f, 1}},        {{0.15f, 1}, {0.45f, 1}},       {{0.45f, 1}, {0.6f, 0.85f}},
        {{0.6f, 0.85f}, {0.6f, 0.65f}}, {{0.6f, 0.65f}, {0.3f, 0.45f}}, {{0.3f, 0.45f}, {0.3f, 0.25f}},
        {{0.3f, 0.04f}, {0.3f, 0.1f}}};
    static const std::initializer_list<Stroke> N = {
        {{0, 0}, {0, 1}}, {{0, 1}, {0.6f, 0}}, {{0.6f, 0}, {0.6f, 1}}};
    static const std::initializer_list<Stroke> H = {
        {{0, 0}, {0, 1}}, {{0.6f, 0}, {0.6f, 1}}, {{0, 0.5f}, {0.6f, 0.5f}}};
    static const std::initializer_list<Stroke> O = {
        {{0.15f, 0}, {0.45f, 0}}, {{0.45f, 0}, {0.6f, 0.2f}},  {{0.6f, 0.2f}, {0.6f, 0.8f}},
        {{0.6f, 0.8f}, {0.45f, 1}}, {{0.45f, 1}, {0.15f, 1}}, {{0.15f, 1}, {0, 0.8f}},
        {{0, 0.8f}, {0, 0.2f}},     {{0, 0.2f}, {0.15f, 0}}};
    static const std::initializer_list<Stroke> E = {
        {{0, 0}, {0, 1}}, {{0, 1}, {0.6f, 1}}, {{0, 0.5f}, {0.45f, 0.5f}}, {{0, 0}, {0.6f, 0}}};
    static const std::initializer_list<Stroke> M = {
        {{0, 0}, {0, 1}}, {{0, 1}, {0.3f, 0.5f}}, {{0.3f, 0.5f}, {0.6f, 1}}, {{0.6f, 1}, {0.6f, 0}}};
    static const std::initializer_list<Stroke> X = {{{0, 0}, {0.6f, 1}}, {{0, 1}, {0.6f, 0}}};
    static const std::initializer_list<Stroke> Y = {
        {{0, 1}, {0.3f, 0.5f}}, {{0.6f, 1}, {0.3f, 0.5f}}, {{0.3f, 0.5f}, {0.3f, 0}}};
    static const std::initializer_list<Stroke> Z = {
        {{0, 1}, {0.6f, 1}}, {{0.6f, 1}, {0, 0}}, {{0, 0}, {0.6f, 0}}};
    // The multiplication sign is smaller than the capital X: it spans 0.1 to 0.5 across and 0.15
    // to 0.65 up, and is chosen by a lower-case x.
    static const std::initializer_list<Stroke> times = {{{0.1f, 0.15f}, {0.5f, 0.65f}},
                                                        {{0.1f, 0.65f}, {0.5f, 0.15f}}};
    static const std::initializer_list<Stroke> one = {
        {{0.12f, 0.8f}, {0.3f, 1}}, {{0.3f, 1}, {0.3f, 0}}, {{0.1f, 0}, {0.5f, 0}}};
    static const std::initializer_list<Stroke> four = {
        {{0.45f, 0}, {0.45f, 1}}, {{0.45f, 1}, {0, 0.35f}}, {{0, 0.35f}, {0.6f, 0.35f}}};
    static const std::initializer_list<Stroke> seven = {{{0, 1}, {0.6f, 1}}, {{0.6f, 1}, {0.2f, 0}}};
    static const std::initializer_list<Stroke> minus = {{{0.05f, 0.5f}, {0.55f, 0.5f}}};
    switch (c) {
        case 'E':
            return E;
        case 'M':
            return M;
        case 'N':
            return N;
        case 'H':
            return H;
        case 'O':
            return O;
        case 'X':
            return X;
        case 'Y':
            return Y;
        case 'Z':
            return Z;
        case 'x':
            return times;
        case '1':
            return one;
        case '4':
            return four;
        case '7':
            return seven;
        case '-':
            return minus;
        case 'A':
            return A;
        case 'B':
            return B;
        case 'C':
            return C;
        case '2':
            return two;
        case '3':
            return three;
        case '+':
            return plus;
        case '=':
            return equals;
        case '?':
            return question;
        // A character without strokes, such as a space, gives an empty list. Chalk then draws
        // nothing but still advances, so it leaves a gap as wide as a letter cell.
        default:
            return {};
    }
}

// Chalk text on the board's face (which looks towards -z): x runs to the class's right.
void Chalk(MeshKit& k, const char* text, Vector3 origin, float height, const Color& color) {
    // A glyph is 0.6 of the height wide, so this step leaves 0.25 of it between letters. At height
    // 0.3 the step is 0.255, and the five characters of "2+3=?" starting at x 0.05 end at 0.05 + 4
    // * 0.255 + 0.18 = 1.25. Nothing wraps or clips, so longer lines must be measured against the
    // board's half width of 1.725.
    const float advance = height * 0.85f;
    // `origin` is a copy and serves as the pen. The text has to be a terminated string, and an
    // empty one draws nothing.
    for (const char* c = text; *c; ++c, origin.x += advance)
        for (const Stroke& s : Glyph(*c))
            k.Bar(origin + Vector3(s.first * height, 0), origin + Vector3(s.second * height, 0), 0.022f,
                  color);
}

// ---- Pieces of furniture, appended to merged meshes ---------------------------------------------

void PupilDesk(MeshKit& k, const Vector3& c) {
    // `c` is the point on the floor under the desk's middle. The slab is 0.04 thick and centred
    // 0.02 below kDeskTop, so its upper face is exactly at kDeskTop, where the collider ends too.
    k.Box(c + Vector3(0, kDeskTop - 0.02f, 0), {kDeskWidth, 0.04f, kDeskDepth}, Palette::kDeskTop);
    k.Box(c + Vector3(0, kDeskTop - 0.05f, 0), {kDeskWidth - 0.04f, 0.02f, kDeskDepth - 0.04f},
          Shade(Palette::kDeskTop, 0.8f));
    // Book shelf under the top, with a few books.
    k.Box(c + Vector3(0, kDeskTop - 0.17f, 0.05f), {kDeskWidth - 0.1f, 0.02f, kDeskDepth - 0.15f},
          Palette::kDeskMetal);
    // A panel on the side of the board closes the shelf. The pupils' side stays open.
    k.Box(c + Vector3(0, kDeskTop - 0.11f, 0.24f), {kDeskWidth - 0.1f, 0.12f, 0.02f}, Palette::kDeskMetal);
    const Color books[] = {{0.85f, 0.3f, 0.3f}, {0.3f, 0.5f, 0.85f}, {0.95f, 0.8f, 0.3f}};
    // The books are 0.04 thick and centred 0.14 below the top, which puts their undersides at
    // 0.42, the upper face of the shelf.
    for (int i = 0; i < 3; ++i)
        k.Box(c + Vector3(-0.4f + 0.33f * static_cast<float>(i), kDeskTop - 0.14f, 0.06f),
              {0.18f, 0.04f, 0.24f}, books[i]);
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f}) {
            // Legs run from the floor to the underside of the slab: 0.54 long and centred at 0.27,
            // each set in 0.05 from the desk's edges.
            const Vector3 leg = c + Vector3(sx * (kDeskWidth * 0.5f - 0.05f), (kDeskTop - 0.04f) * 0.5f,
                                            sz * (kDeskDepth * 0.5f - 0.05f));
            k.Box(leg, {0.035f, kDeskTop - 0.04f, 0.035f}, Palette::kDeskMetal);
        }
    k.Box(c + Vector3(0, 0.12f, 0), {kDeskWidth - 0.1f, 0.025f, 0.025f}, Palette::kDeskMetal);
}

// `c` is on the floor under the seat, not at the raised height stored in Classroom::seats. The
// chair faces +z, towards the board, so its back is on the -z side.
void PupilChair(MeshKit& k, const Vector3& c, const Color& frame) {
    k.Box(c + Vector3(0, kChairSeat, 0), {0.38f, 0.035f, 0.36f}, Palette::kChairSeat);
    k.Box(c + Vector3(0, kChairSeat + 0.24f, -0.19f), {0.38f, 0.2f, 0.03f}, Palette::kChairSeat);
    for (float sx : {-1.f, 1.f}) {
        k.Box(c + Vector3(sx * 0.17f, kChairSeat * 0.5f, 0.15f), {0.03f, kChairSeat, 0.03f}, frame);
        // The rear legs are longer than the front ones and carry the back rest: they reach 0.65,
        // and the rest covers 0.44 to 0.64.
        k.Box(c + Vector3(sx * 0.17f, (kChairSeat + 0.35f) * 0.5f, -0.18f),
              {0.03f, kChairSeat + 0.35f, 0.03f}, frame);
    }
}

// `c` is on the floor under the desk's middle. The top's upper face is at 0.765, so what stands on
// it is placed from about 0.77 upwards.
void TeacherDesk(MeshKit& k, const Vector3& c, RoomDressing dressing) {
    const Color wood = Palette::kTeacherDesk;
    k.Box(c + Vector3(0, 0.74f, 0), {1.45f, 0.05f, 0.72f}, Shade(wood, 1.15f));
    k.Box(c + Vector3(-0.5f, 0.36f, 0), {0.42f, 0.72f, 0.66f}, wood);
    k.Box(c + Vector3(0.62f, 0.36f, 0), {0.06f, 0.72f, 0.66f}, wood);
    k.Box(c + Vector3(0.05f, 0.45f, -0.32f), {1.1f, 0.5f, 0.03f}, Shade(wood, 0.9f));  // faces the class
    // Three drawer fronts at heights 0.15, 0.37 and 0.59. They end 0.005 in front of the panel
    // above, which keeps the two faces from lying in one plane and flickering.
    for (int i = 0; i < 3; ++i)
        k.Box(c + Vector3(-0.5f, 0.15f + 0.22f * static_cast<float>(i), -0.335f), {0.34f, 0.16f, 0.01f},
              Shade(wood, 1.25f))
            .Box(c + Vector3(-0.5f, 0.2f + 0.22f * static_cast<float>(i), -0.345f), {0.08f, 0.02f, 0.02f},
                 Palette::kBrass);
    // On top: the chapter's piece, a pile of books, an apple and a pencil cup.
    ClassroomDressing::DeskPiece(k, c + Vector3(0.45f, 0.77f, 0.1f), dressing);
    // Each book's height continues from the one below: the first ends at 0.83, the second fills
    // 0.83 to 0.89 and the third starts just above. Small turns about y make the pile look untidy.
    k.Box(c + Vector3(-0.35f, 0.8f, 0.05f), {0.3f, 0.06f, 0.22f}, Color(0.8f, 0.25f, 0.25f))
        .Box(c + Vector3(-0.33f, 0.86f, 0.04f), {0.28f, 0.06f, 0.2f}, Color(0.25f, 0.45f, 0.75f), {0, 12, 0})
        .Box(c + Vector3(-0.36f, 0.92f, 0.05f), {0.26f, 0.05f, 0.2f}, Color(0.95f, 0.8f, 0.35f), {0, -8, 0})
        .Sphere(c + Vector3(0.05f, 0.81f, -0.15f), 0.045f, Color(0.85f, 0.15f, 0.15f), 8, 6)
        .Cylinder(c + Vector3(0.05f, 0.86f, -0.15f), 0.005f, 0.03f, Color(0.35f, 0.25f, 0.15f), 4)
        .Cylinder(c + Vector3(0.15f, 0.83f, 0.15f), 0.04f, 0.1f, Color(0.3f, 0.3f, 0.35f), 8)
        .Cylinder(c + Vector3(0.14f, 0.9f, 0.15f), 0.006f, 0.12f, Color(0.95f, 0.75f, 0.2f), 4, {0, 0, 8})
        .Cylinder(c + Vector3(0.16f, 0.9f, 0.14f), 0.006f, 0.12f, Color(0.3f, 0.5f, 0.9f), 4, {0, 0, -10});
    // Her chair, behind the desk on the board's side.
    const Vector3 chair = c + Vector3(-0.1f, 0, 0.6f);
    // The back rest is on the +z side because the teacher sits facing the class. The chair's
    // offset from the desk, -0.1 and 0.6, is repeated for its collider in BuildClassroom and has
    // to change there too.
    k.Box(chair + Vector3(0, 0.46f, 0), {0.48f, 0.06f, 0.46f}, Color(0.3f, 0.3f, 0.38f))
        .Box(chair + Vector3(0, 0.8f, 0.22f), {0.46f, 0.55f, 0.06f}, Color(0.3f, 0.3f, 0.38f))
        .Cylinder(chair + Vector3(0, 0.24f, 0), 0.03f, 0.44f, Palette::kDeskMetal, 6)
        .Box(chair + Vector3(0, 0.03f, 0), {0.5f, 0.04f, 0.06f}, Palette::kDeskMetal)
        .Box(chair + Vector3(0, 0.03f, 0), {0.06f, 0.04f, 0.5f}, Palette::kDeskMetal);
}

// Adds one window at `z` along the -x wall. No hole is cut: pane and frame sit just inside the
// wall's inner face. The pane goes into a kit of its own because it is drawn unlit, the frame into
// the lit fixtures.
void Window(MeshKit& frame, MeshKit& glass, float z) {
    const float x = kMinX + 0.02f, bottom = 0.95f, w = 1.3f, h = 1.45f, t = 0.07f;
    glass.Box({x, bottom + h * 0.5f, z}, {0.02f, h, w}, Palette::kGlass);
    const Vector3 c{x + 0.02f, bottom + h * 0.5f, z};
    // Four bars round the pane, then an upright in the middle and a crossbar 0.2 above the middle,
    // which makes the upper panes smaller than the lower ones. The last box is the sill.
    frame.Box(c + Vector3(0, h * 0.5f, 0), {0.06f, t, w + t}, Palette::kWindowFrame)
        .Box(c - Vector3(0, h * 0.5f, 0), {0.06f, t, w + t}, Palette::kWindowFrame)
        .Box(c + Vector3(0, 0, w * 0.5f), {0.06f, h, t}, Palette::kWindowFrame)
        .Box(c - Vector3(0, 0, w * 0.5f), {0.06f, h, t}, Palette::kWindowFrame)
        .Box(c, {0.05f, h, 0.04f}, Palette::kWindowFrame)
        .Box(c + Vector3(0, 0.2f, 0), {0.05f, 0.04f, w}, Palette::kWindowFrame)
        .Box({kMinX + 0.1f, bottom - 0.05f, z}, {0.2f, 0.05f, w + 0.2f}, Palette::kWindowFrame);
    // A pot plant on the sill.
    frame.Cylinder({kMinX + 0.1f, bottom + 0.06f, z + 0.35f}, 0.06f, 0.12f, Palette::kPot, 8)
        .Sphere({kMinX + 0.1f, bottom + 0.17f, z + 0.35f}, 0.09f, Palette::kPlantGreen, 8, 5);
}

void Poster(MeshKit& k, const Vector3& c, const Vector3& size, const Vector3& euler, const Color& bg,
            const Color& fg) {
    // The sheet is centred on `c` and the print is laid over it as thin shapes, so no texture is
    // needed.
    k.Box(c, size, bg, euler);
    const Quaternion q = quat::Euler(euler);
    // The sheets are 0.01 thick, so their face is 0.005 from the centre. Print 0.004 thick,
    // centred 0.006 out, covers 0.004 to 0.008 and so shows in front. For the poster at the back,
    // a yaw of 180 turns -z into +z, again towards the room.
    const Vector3 out = q * Vector3(0, 0, -1) * 0.006f;  // towards the room, for a poster on a +z wall
    const Vector3 right = q * Vector3(1, 0, 0), up = q * Vector3(0, 1, 0);
    const float w = std::max(size.x, size.z), h = size.y;
    k.Ellipsoid(c + out + up * (h * 0.15f), Vector3(w * 0.22f, h * 0.22f, 0.004f), fg, 10, 4, euler);
    k.Box(c + out - up * (h * 0.28f), Vector3(w * 0.7f, h * 0.06f, 0.004f), Shade(fg, 0.7f), euler);
    k.Box(c + out - up * (h * 0.38f) - right * (w * 0.1f), Vector3(w * 0.5f, h * 0.04f, 0.004f),
          Shade(fg, 0.7f), euler);
}

void Bookshelf(MeshKit& k, const Vector3& c) {
    const Color wood = Palette::kShelf;
    k.Box(c + Vector3(0, 0.9f, 0), {2.0f, 1.8f, 0.04f}, Shade(wood, 0.8f));
    for (float sx : {-1.f, 1.f}) k.Box(c + Vector3(sx * 0.98f, 0.9f, -0.15f), {0.04f, 1.8f, 0.34f}, wood);
    const Color spines[] = {{0.85f, 0.3f, 0.3f}, {0.3f, 0.55f, 0.85f}, {0.95f, 0.78f, 0.3f},
                            {0.4f, 0.7f, 0.4f},  {0.65f, 0.4f, 0.75f}, {0.95f, 0.55f, 0.25f}};
    // Boards at heights 0.05, 0.5, 0.95 and 1.4. The topmost gets no books, as the loop leaves
    // right after drawing it.
    for (int shelf = 0; shelf < 4; ++shelf) {
        const float y = 0.05f + 0.45f * static_cast<float>(shelf);
        k.Box(c + Vector3(0, y, -0.15f), {1.96f, 0.03f, 0.32f}, wood);
        if (shelf == 3) break;
        float x = -0.9f;
        // Books are set side by side until x passes 0.85. One that starts just before that is at
        // most 0.09 wide and ends below 0.94, short of the side panel's inner face at 0.96.
        for (int b = 0; x < 0.85f; ++b) {
            // Remainders stand in for chance, so the shelf looks the same on each build. Widths
            // repeat as 0.05, 0.07, 0.09 on each board, while heights start elsewhere in their
            // cycle: 0.26, 0.34, 0.30 on the lowest board and 0.30, 0.26, 0.34 on the next.
            const float width = 0.05f + 0.02f * static_cast<float>((b * 7 + shelf * 3) % 3);
            const float height = 0.26f + 0.04f * static_cast<float>((b * 5 + shelf) % 3);
            k.Box(c + Vector3(x + width * 0.5f, y + 0.015f + height * 0.5f, -0.15f), {width, height, 0.22f},
                  spines[(b + shelf * 2) % 6]);
            x += width + 0.008f;
            // A wider gap after each ninth book breaks up the row.
            if (b % 9 == 8) x += 0.12f;
        }
    }
}

// A still picture: the hands are part of the mesh and never move. The turn of 90 about x points
// the cylinders' axes along z, so their round faces look at the class.
void Clock(MeshKit& k, const Vector3& c) {
    k.Cylinder(c, 0.2f, 0.04f, Color(0.2f, 0.2f, 0.25f), 16, {90, 0, 0})
        .Cylinder(c - Vector3(0, 0, 0.01f), 0.17f, 0.04f, Color(1, 1, 0.97f), 16, {90, 0, 0})
        .Bar(c - Vector3(0, 0, 0.035f), c + Vector3(0, 0.12f, -0.035f), 0.015f, Color(0.1f, 0.1f, 0.1f))
        .Bar(c - Vector3(0, 0, 0.035f), c + Vector3(0.08f, -0.03f, -0.035f), 0.015f, Color(0.1f, 0.1f, 0.1f));
}


}  // namespace

// Creates everything under one "Classroom" object in `scene`. The returned struct holds plain
// pointers into that scene, so they are good only while those objects exist.
Classroom BuildClassroom(Scene& scene, const ClassroomStyle& style) {
    Classroom room;
    GameObject& rootGo = scene.CreateGameObject("Classroom");
    Transform& root = rootGo.transform();
    room.root = &root;

    // ---- Shell: floor, walls, ceiling. It casts no shadows, or the window wall would darken
    // the whole room.
    MeshKit shell;
    // Twenty planks of 0.4 fill the width of 8 exactly, with centres from -3.8 to 3.8. The count
    // does not follow kMinX and kMaxX, so it has to change with them.
    for (int i = 0; i < 20; ++i) {
        const float x = kMinX + 0.2f + 0.4f * static_cast<float>(i);
        shell.Box({x, -0.025f, (kMinZ + kMaxZ) * 0.5f}, {0.4f, 0.05f, kMaxZ - kMinZ},
                  i % 2 ? style.floorA : style.floorB);
    }
    const float cx = (kMinX + kMaxX) * 0.5f, cz = (kMinZ + kMaxZ) * 0.5f;
    const float sx = kMaxX - kMinX, sz = kMaxZ - kMinZ;
    // One table serves both the drawing below and the colliders further down, which keeps them in
    // step. `inward` must be a unit vector along an axis, because its absolute value is used as a
    // mask.
    struct Wall {
        Vector3 center;
        Vector3 size;
        Vector3 inward;
    };
    const Wall walls[] = {
        {{cx, kHeight * 0.5f, kMaxZ + kWallThickness * 0.5f},
         {sx + 0.4f, kHeight, kWallThickness},
         {0, 0, -1}},
        {{cx, kHeight * 0.5f, kMinZ - kWallThickness * 0.5f},
         {sx + 0.4f, kHeight, kWallThickness},
         {0, 0, 1}},
        {{kMinX - kWallThickness * 0.5f, kHeight * 0.5f, cz}, {kWallThickness, kHeight, sz}, {1, 0, 0}},
        {{kMaxX + kWallThickness * 0.5f, kHeight * 0.5f, cz}, {kWallThickness, kHeight, sz}, {-1, 0, 0}},
    };
    for (const Wall& w : walls) {
        shell.Box(w.center, w.size, style.wall);
        // Painted lower band, skirting and a picture rail.
        const Vector3 along = Vector3(1) - glm::abs(w.inward);
        // The middle of the wall's inner face. For the board's wall, z 2.8 moves in by 0.1 to 2.7,
        // which is kMaxZ.
        const Vector3 face = w.center + w.inward * (kWallThickness * 0.5f);
        // The wall's length with a thickness of 0.02 in place of its own: 8.4 x 3.2 x 0.02 for the
        // board's wall. The strips below drop the y part and put in their own height.
        const Vector3 band = along * w.size + glm::abs(w.inward) * 0.02f;
        // Moved in by half its thickness, so its back touches the wall. It covers the lowest 1.0
        // of the height.
        shell.Box(Vector3(face.x, 0.5f, face.z) + w.inward * 0.01f,
                  band * Vector3(1, 0, 1) + Vector3(0, 1.0f, 0), style.wainscot);
        // This strip and the two after it are 0.04 thick, twice the painted band, and stand 0.02
        // proud of it. That keeps them visible where they overlap the band.
        shell.Box(Vector3(face.x, 0.05f, face.z) + w.inward * 0.02f,
                  band * Vector3(1, 0, 1) + Vector3(0, 0.1f, 0) + glm::abs(w.inward) * 0.02f,
                  Palette::kSkirting);
        shell.Box(Vector3(face.x, 1.0f, face.z) + w.inward * 0.02f,
                  band * Vector3(1, 0, 1) + Vector3(0, 0.04f, 0) + glm::abs(w.inward) * 0.02f,
                  Shade(style.wainscot, 0.8f));
        shell.Box(Vector3(face.x, kHeight - 0.04f, face.z) + w.inward * 0.02f,
                  band * Vector3(1, 0, 1) + Vector3(0, 0.08f, 0) + glm::abs(w.inward) * 0.02f,
                  Palette::kCeiling);
    }
    // Wider than the room by 0.4 each way, so that it also covers the tops of the walls, which are
    // 0.2 thick on each side.
    shell.Box({cx, kHeight + 0.05f, cz}, {sx + 0.4f, 0.1f, sz + 0.4f}, Palette::kCeiling);
    MeshObject(root, "Shell", shell.Build("Classroom.Shell"), {}, false);

    // ---- Board, windows, door, decorations.
    MeshKit fixtures, glass, lamps;
    // Depths on this wall are layered towards the class. The frame's front is at 2.645 and the
    // writing surface's at 2.635, so the surface hides the middle of the frame and leaves a rim.
    const float boardZ = kMaxZ - 0.03f;
    fixtures.Box({0, 1.6f, boardZ}, {3.65f, 1.5f, 0.05f}, Palette::kBoardFrame)
        .Box({0, 1.6f, boardZ - 0.02f}, {3.45f, 1.3f, 0.03f}, style.board)
        .Box({0, 0.86f, boardZ - 0.07f}, {3.4f, 0.03f, 0.1f}, Palette::kBoardFrame)
        .Box({-0.6f, 0.885f, boardZ - 0.08f}, {0.08f, 0.02f, 0.02f}, Palette::kChalk)
        .Box({0.9f, 0.885f, boardZ - 0.07f}, {0.16f, 0.05f, 0.07f}, Color(0.55f, 0.35f, 0.25f));
    // At 2.63 the strokes' centre is 0.005 in front of the writing surface. Strokes 0.022 thick
    // are half sunk in the board and still stand out from it.
    const float chalkZ = boardZ - 0.04f;
    for (const BoardLine& line : style.boardText)
        Chalk(fixtures, line.text, {line.at.x, line.at.y, chalkZ}, line.height, line.color);
    ClassroomDressing::BoardDrawing(fixtures, chalkZ, style.dressing);
    ClassroomDressing::OverTheBoard(fixtures, kMaxZ - 0.02f, style.dressing);
    Clock(fixtures, {2.4f, 2.6f, kMaxZ - 0.02f});
    // Windows are 1.3 wide and their centres 2.2 apart, so 0.9 of wall stays between the panes.
    for (float z : {1.2f, -1.0f, -3.2f}) Window(fixtures, glass, z);
    // The door, on the wall opposite the windows.
    const float doorX = kMaxX - 0.03f, doorZ = -3.5f;
    // Door pieces are stacked towards the room: the dark frame first, then the leaf, its two
    // panels and the knob, each reaching further in than the one before.
    fixtures.Box({doorX, 1.07f, doorZ}, {0.06f, 2.14f, 1.1f}, Shade(Palette::kDoor, 0.8f))
        .Box({doorX - 0.02f, 1.05f, doorZ}, {0.05f, 2.05f, 0.98f}, Palette::kDoor)
        .Box({doorX - 0.05f, 1.5f, doorZ}, {0.02f, 0.5f, 0.6f}, Shade(Palette::kDoor, 1.2f))
        .Box({doorX - 0.05f, 0.6f, doorZ}, {0.02f, 0.6f, 0.6f}, Shade(Palette::kDoor, 1.2f))
        .Sphere({doorX - 0.08f, 1.0f, doorZ + 0.38f}, 0.04f, Palette::kBrass, 8, 5);
    // Posters and a map.
    const auto& pc = style.posters;
    Poster(fixtures, {2.9f, 1.7f, kMaxZ - 0.01f}, {0.7f, 0.9f, 0.01f}, {}, pc[0].paper, pc[0].print);
    Poster(fixtures, {-2.9f, 1.75f, kMaxZ - 0.01f}, {0.6f, 0.8f, 0.01f}, {}, pc[1].paper, pc[1].print);
    Poster(fixtures, {kMaxX - 0.01f, 1.8f, 0.3f}, {0.01f, 1.0f, 1.6f}, {0, 90, 0}, pc[2].paper, pc[2].print);
    Poster(fixtures, {kMaxX - 0.01f, 1.75f, -1.8f}, {0.01f, 0.8f, 0.6f}, {0, 90, 0}, pc[3].paper,
           pc[3].print);
    Poster(fixtures, {-1.2f, 1.9f, kMinZ + 0.01f}, {0.7f, 0.9f, 0.01f}, {0, 180, 0}, pc[4].paper,
           pc[4].print);
    // Ceiling lamps glow on their own.
    for (float x : {-2.0f, 2.0f})
        for (float z : {1.0f, -2.6f}) {
            // The lamp's lower face is at 3.15 and its housing's at 3.175, so the lamp hangs out
            // below and the wider housing shows as a rim.
            lamps.Box({x, kHeight - 0.03f, z}, {0.5f, 0.04f, 1.3f}, Color(1, 1, 0.92f));
            fixtures.Box({x, kHeight - 0.01f, z}, {0.58f, 0.03f, 1.38f}, Color(0.85f, 0.85f, 0.85f));
        }
    MeshObject(root, "Fixtures", fixtures.Build("Classroom.Fixtures"), {}, false);
    // `unlit` belongs to a whole renderer, which is why glass and lamps are kept out of the
    // fixtures' mesh. The result of GetComponent is used unchecked, so MeshObject has to supply a
    // MeshRenderer.
    MeshObject(root, "Glass", glass.Build("Classroom.Glass"), {}, false).GetComponent<MeshRenderer>()->unlit =
        true;
    MeshObject(root, "Lamps", lamps.Build("Classroom.Lamps"), {}, false).GetComponent<MeshRenderer>()->unlit =
        true;

    // ---- Furniture: one mesh for every desk, chair and shelf; colliders and obstacles apart.
    MeshKit furniture;
    Transform& solids = GameObject::Create("Solids", &root).transform();
    const Vector3 teacherDesk{-2.5f, 0, 1.55f};
    TeacherDesk(furniture, teacherDesk, style.dressing);
    // The box ends at 0.9, above the desk top at 0.765, so it also takes in the lower part of what
    // stands on the desk.
    Solid(solids, "TeacherDesk", teacherDesk + Vector3(0, 0.45f, 0), {1.45f, 0.9f, 0.72f}, true);
    Solid(solids, "TeacherChair", teacherDesk + Vector3(-0.1f, 0.5f, 0.6f), {0.5f, 1.0f, 0.5f}, true);
    // The nesting fixes the index of a seat: (row * kColumns + col) * 2, plus 1 for the right-hand
    // pupil. The player's seat below relies on it, so changing the order of the loops moves the
    // player.
    for (int row = 0; row < Classroom::kRows; ++row)
        for (int col = 0; col < Classroom::kColumns; ++col) {
            // Pushed aside, row 0 lines the left wall and row 1 the right one, at z -3.6, -2.45
            // and -1.3. Desks then end at x -2.6 and 2.6, leaving a lane 5.2 wide. Seats are
            // worked out from the moved desks, so they and the player's eye move along.
            const Vector3 desk =
                style.desksPushedAside
                    ? Vector3(row == 0 ? -3.25f : 3.25f, 0, -3.6f + 1.15f * static_cast<float>(col))
                    : Vector3(kColumnX[static_cast<size_t>(col)], 0, kRowZ[static_cast<size_t>(row)]);
            PupilDesk(furniture, desk);
            // One block from the floor to the desk top rather than legs and slab, so nothing can
            // pass or roll underneath.
            Solid(solids, "Desk", desk + Vector3(0, kDeskTop * 0.5f, 0), {kDeskWidth, kDeskTop, kDeskDepth},
                  true);
            for (float side : {-1.f, 1.f}) {
                const Vector3 seat = desk + Vector3(side * kSeatOffsetX, 0, -kSeatBehind);
                // The frame colours alternate like a chessboard from desk to desk, and the two
                // chairs of one desk match.
                PupilChair(furniture, seat, (row + col) % 2 ? Palette::kChairFrameA : Palette::kChairFrameB);
                Solid(solids, "Chair", seat + Vector3(0, 0.3f, -0.02f), {0.4f, 0.6f, 0.4f}, true);
                // Only the stored point is raised. The chair and its collider stay on the floor.
                room.seats.push_back(seat + Vector3(0, Classroom::kPupilRootHeight, 0));
            }
        }
    const Vector3 shelf{1.6f, 0, kMinZ + 0.02f};
    Bookshelf(furniture, shelf);
    Solid(solids, "Bookshelf", shelf + Vector3(0, 0.9f, -0.17f), {2.0f, 1.8f, 0.36f}, true);
    // The chapter's corner piece and a waste bin by the teacher's desk.
    ClassroomDressing::CornerPiece(furniture, {3.5f, 0, 2.25f}, style.dressing);
    // The bin is only drawn. It gets no collider or obstacle.
    furniture.Cylinder({-1.55f, 0.17f, 1.9f}, 0.15f, 0.34f, Color(0.35f, 0.4f, 0.5f), 10);
    // The same box stands for the corner piece in each dressing, whatever its name says. Its place
    // must match the one given to CornerPiece above.
    Solid(solids, "Plant", {3.5f, 0.5f, 2.25f}, {0.5f, 1.0f, 0.5f}, true);
    // Build comes after the last piece has been added to this kit, the teacher's desk and corner
    // piece included.
    MeshObject(root, "Furniture", furniture.Build("Classroom.Furniture"));

    // ---- Floor and walls for physics and the navigation surface.
    GameObject& floor = Solid(root, "Floor", {cx, -0.1f, cz}, {sx, 0.2f, sz}, false, GameLayers::Ground);
    // The floor's box is centred at -0.1 and 0.2 thick, so its upper face is at y 0, where all
    // furniture stands. The navigation surface takes the same size as that box.
    floor.AddComponent<NavMeshSurfaceBox>().size({sx, 0.2f, sz});
    // Walls need no navigation obstacle, because the surface ends at their inner faces.
    for (const Wall& w : walls) Solid(solids, "Wall", w.center, w.size, false);
    Solid(solids, "Ceiling", {cx, kHeight + 0.05f, cz}, {sx, 0.1f, sz}, false);

    // ---- The sun comes in through the windows, on the class's left.
    GameObject& sun = GameObject::Create("Sun", &root);
    // Direction, colour and strength come from the style, so a chapter can change the time of day
    // without touching the geometry.
    sun.transform().localEulerAngles(style.sunEuler);
    Light& light = sun.AddComponent<Light>();
    light.color = style.sunColor;
    light.intensity = style.sunIntensity;
    light.ambient = style.ambient;
    light.shadowStrength = 0.6f;
    // More than the room's longest diagonal, which is about 11.3 for 8 x 7.3 x 3.2.
    light.shadowDistance = 14.f;

    GameObject& teaching = GameObject::Create("TeachingPos", &root);
    // Open floor 0.7 in front of the board's wall, clear of the teacher's desk, whose right end is
    // at x -1.775.
    teaching.transform().localPosition({0.4f, 0, 2.0f});
    room.teachingPos = &teaching.transform();
    // Back row, left desk, the aisle seat. The desk-mate sits by the window, on the side away from
    // the board: turned towards the teacher, the player's view never has him at its edge.
    room.playerSeat = Classroom::kColumns * 2 + 1;
    // Index 7 is row 1, column 0, right-hand side. In the usual layout that seat is at (-2.27,
    // 0.15, -3.03), which puts the eye at a height of 0.92. The list must be filled by now, as the
    // index is not checked.
    room.playerEye = room.seats[static_cast<size_t>(room.playerSeat)] + Vector3(0, 0.77f, 0);
    // Created empty, as a parent for objects added later.
    room.specials = &GameObject::Create("SpecialItems", &root).transform();
    return room;
}
