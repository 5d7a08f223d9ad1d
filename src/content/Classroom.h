#pragma once
// The classroom every chapter plays in: a walkable wooden floor on the layer "Ground", walls with
// windows and a door, the blackboard, the teacher's desk, two rows of double desks with chairs
// (obstacles the teacher walks round), shelves, posters and plants, and the sun through the
// windows. Static furniture is merged into a handful of vertex-coloured meshes.
//
// Layout: the board is on the +z wall, so the class faces +z and the teacher turns her back on it
// at yaw 0. The scene's origin is open floor in front of the first row, where a panicking teacher
// runs about.
#include <array>
#include <vector>

#include "content/Palette.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"

class Scene;

// What stands about the room besides the desks: the props at the front corner and on the
// teacher's desk, what hangs over the board and the drawing in the board's corner.
enum class RoomDressing { Classic, Jungle, Science, Art };

// One line of chalk on the board: x of its first letter and its baseline, on the board's face.
struct BoardLine {
    const char* text = "";
    Vector2 at{0, 0};
    float height = 0.3f;
    Color color = Palette::kChalk;
};

struct PosterColors {
    Color paper, print;
};

struct ClassroomStyle {
    Color wall = Palette::kWall;
    Color wainscot = Palette::kWainscot;
    Color floorA = Palette::kFloorA;
    Color floorB = Palette::kFloorB;
    Color board = Palette::kBoard;
    RoomDressing dressing = RoomDressing::Classic;
    std::array<BoardLine, 2> boardText{BoardLine{"ABC", {-1.45f, 1.75f}},
                                       BoardLine{"2+3=?", {0.05f, 1.75f}, 0.3f, Palette::kChalkYellow}};
    // The five posters: two by the board, two on the door's wall, one at the back.
    std::array<PosterColors, 5> posters{PosterColors{{0.98f, 0.95f, 0.8f}, {0.95f, 0.45f, 0.3f}},
                                        PosterColors{{0.85f, 0.93f, 1.0f}, {0.3f, 0.55f, 0.9f}},
                                        PosterColors{{0.55f, 0.78f, 0.95f}, {0.45f, 0.75f, 0.35f}},
                                        PosterColors{{1.0f, 0.9f, 0.6f}, {0.85f, 0.3f, 0.5f}},
                                        PosterColors{{0.95f, 0.85f, 0.95f}, {0.6f, 0.35f, 0.75f}}};
    // The sun through the windows and the room's ambient light.
    Vector3 sunEuler{52, 62, 0};
    Color sunColor{1.0f, 0.95f, 0.86f};
    float sunIntensity = 1.05f;
    Color ambient{0.5f, 0.52f, 0.58f};
    // The boss fight's room: the pupils' desks stand in two stacks along the side walls, leaving
    // the floor clear for the fighters.
    bool desksPushedAside = false;
    // The chapter's room (ChapterLook); anything but 2 to 4 gets chapter 1's.
    static ClassroomStyle ForChapter(int chapter);
};

struct Classroom {
    static constexpr float kPupilRootHeight = 0.15f;  // pupils' objects sit this high, see Seat
    static constexpr float kDeskTop = 0.58f;
    static constexpr int kRows = 2;
    static constexpr int kColumns = 3;

    Transform* root = nullptr;
    Transform* teachingPos = nullptr;  // in front of the board
    // Where each pupil's object goes, front row first, left to right (facing the board). The
    // object stands a little above the floor so that the teacher, whose object is on the floor and
    // who looks 0.15 below a pupil's, turns to a pupil without tipping over.
    std::vector<Vector3> seats;
    int playerSeat = 0;             // index into seats: back row, on the aisle
    Vector3 playerEye{0, 0, 0};     // the first-person camera's place
    Transform* specials = nullptr;  // the objects offering items
};

Classroom BuildClassroom(Scene& scene, const ClassroomStyle& style);
