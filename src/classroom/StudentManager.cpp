/*
 * A looping coroutine counts seconds, and Tick turns the count into class events drawn at random.
 * Start hands the teacher and the player to the listed pupils before the clock begins. Null
 * entries in the list are skipped, so a draw that lands on one passes without effect.
 */
#include "classroom/StudentManager.h"

#include "classroom/Boss.h"
#include "classroom/BossAnimation.h"
#include "classroom/BossBehaviour.h"
#include "classroom/Student.h"
#include "platform/core/Random.h"
#include "player/Player.h"
#include "shell/StringConst.h"

void StudentManager::Start() {
    for (Ref<Student>& s : listStudent) {
        if (Student* student = s.get()) {
            student->boss = boss;
            student->player = player;
        }
    }
    corRandomPrank = StartCoroutine(IERandomPrank());
}

Routine StudentManager::IERandomPrank() {
    for (;;) {
        co_await WaitForSeconds(1);
        Tick();
    }
}

void StudentManager::Tick() {
    ++timeCount;
    // The count is raised before the tests, so the first event comes at 5 and not at once; at 35
    // this and the laugh both run.
    if (timeCount % 5 == 0) {
        // Range gives 0 to 99, so 0 to 10 pass: an 11 % chance.
        if (Random::Range(0, 100) <= 10) {
            EveryOneSitDown();
        } else {
            // Without a teacher the state counts as Teaching, and the prank goes ahead without the
            // 40 % draw.
            BossState state = BossState::Teaching;
            if (Boss* b = boss.get(); b && b->bossBehaviour) state = b->bossBehaviour->currentState;
            // A watching teacher makes pranks rarer, not impossible.
            if ((state != BossState::Looking && state != BossState::Finding) || Random::Range(0, 100) < 40)
                Prank();
        }
    }
    if (timeCount % 7 == 0 && !listStudent.empty()) {
        Student* s =
            listStudent[static_cast<size_t>(Random::Range(0, static_cast<int>(listStudent.size())))].get();
        const auto& laughs = StringConst::SOUND_STUDENT_LAUGH;
        const std::string_view laugh =
            laughs[static_cast<size_t>(Random::Range(0, static_cast<int>(laughs.size())))];
        if (s) s->PlayAudio(laugh);
    }
}

void StudentManager::Prank() {
    if (listStudent.empty()) return;
    Student* s =
        listStudent[static_cast<size_t>(Random::Range(0, static_cast<int>(listStudent.size())))].get();
    if (s && s->thisAnimation) s->thisAnimation->Throw();
}

void StudentManager::EveryOneSitDown() {
    // The teacher sits down along with the class.
    if (Boss* b = boss.get()) b->Sit();
    for (Ref<Student>& s : listStudent)
        if (Student* student = s.get()) student->Sit(true);
}
