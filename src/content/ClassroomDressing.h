#pragma once
// The pieces that set a chapter's classroom apart (see RoomDressing), appended to the room's
// merged meshes: the board's drawing, the piece on the teacher's desk, the one in the front
// corner and what hangs over the board.
#include "content/Classroom.h"
#include "platform/core/MathTypes.h"

class MeshKit;

namespace ClassroomDressing {
// Chalk drawings under the board's writing; `z` is the chalk's depth on the board's face.
void BoardDrawing(MeshKit& k, float z, RoomDressing dressing);
// At the right-hand end of the teacher's desk; `c` is where it stands on the top.
void DeskPiece(MeshKit& k, const Vector3& c, RoomDressing dressing);
// In the front corner by the board, within a box of 0.5 x 1.0 x 0.5 around `c` on the floor.
void CornerPiece(MeshKit& k, const Vector3& c, RoomDressing dressing);
// Along the top of the board's wall, whose face is at depth `z`.
void OverTheBoard(MeshKit& k, float z, RoomDressing dressing);
}  // namespace ClassroomDressing
