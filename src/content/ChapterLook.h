#pragma once
// What sets the four chapters apart, in one table: the room's paint, dressing, board and light,
// the teacher's look (chapter 2's is the monkey) and the chapter's music.
#include <string_view>

#include "content/Classroom.h"
#include "content/HumanoidRig.h"

struct ChapterLook {
    int chapter = 1;
    ClassroomStyle room;
    HumanoidLook teacher;
    std::string_view music;  // a looped track of the sound bank

    // Chapter 1 to 4; anything else gets chapter 1's, with a warning.
    static const ChapterLook& For(int chapter);
};
