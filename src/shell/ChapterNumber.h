#pragma once
// The number of the chapter being played, 1 to 4; it outlives scenes. The chapter controller
// names it GameManager::currentChapter; the menu and the popups, which sit below the classroom,
// reach it here.
struct ChapterNumber {
    static constexpr int kFirst = 1;
    static constexpr int kLast = 4;
    static inline int current = kFirst;
};
