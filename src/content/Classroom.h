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

#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"

class Scene;

struct ClassroomStyle {
    Color wall{0.95f, 0.88f, 0.74f};
    Color wainscot{0.56f, 0.71f, 0.58f};
    Color floorA{0.78f, 0.57f, 0.37f};
    Color floorB{0.73f, 0.52f, 0.33f};
    // The boss fight's room: the pupils' desks stand in two stacks along the side walls, leaving
    // the floor clear for the fighters.
    bool desksPushedAside = false;
    // The four chapters differ in their paint.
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
