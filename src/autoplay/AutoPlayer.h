#pragma once
// The game played by a bot, for balance runs and long soak tests: it reads what a player could
// see (where the teacher is and what she is doing, which popup is up, what the hand holds) and
// acts only through the input feed a person's fingers and keys go through: look drags, the item
// panel, the THROW button, the fight's stick, grab, throw and jump keys, and the popups' buttons.
// It keeps a record of each chapter and boss fight it plays.
#include <cstdint>
#include <string>
#include <vector>

#include "autoplay/AutoplayReport.h"
#include "autoplay/AutoplaySkill.h"
#include "autoplay/BotHands.h"
#include "classroom/BossState.h"
#include "platform/core/Engine.h"
#include "platform/core/MathTypes.h"
#include "shell/ObjectType.h"

class DropObject;
class Student;
class Scene;

class AutoPlayer final : public EngineSystem {
public:
    AutoPlayer(AutoplaySkill skill, unsigned seed);

    // Decides after the frame's game code has run; what it injects shows next frame.
    void EndFrame() override;

    // The records so far, the one being played included.
    AutoplayReport Report() const;

private:
    enum class Step { Idle, OpenPanel, PickItem, ClosePanel, Aim, Wait, Thrown };
    enum class FightStep { Fetch, Grab, Carry, Throw };

    void EnterScene(Scene& scene);
    void ClosePopups();
    void PlayMenu();
    void PlayChapter();
    void WatchChapter();
    void PlayFight();
    void WatchFight();

    // Turns the look toward yaw/pitch (degrees) by dragging; true once within `tolerance`.
    bool LookToward(float yaw, float pitch, float tolerance);
    float Uniform(float lo, float hi);
    void SetStep(Step s);
    void SetFightStep(FightStep s);

    AutoplaySkill skill_;
    unsigned seed_;
    uint64_t rng_;
    BotHands hands_;
    AutoplayReport report_;

    Scene* scene_ = nullptr;
    std::string sceneName_;
    int chapter_ = 0;  // of the scene being played; 0 outside chapters and fights
    bool inFight_ = false;
    ChapterRecord chapterRec_;
    FightRecord fightRec_;
    bool recording_ = false;

    int tapCooldown_ = 0;  // frames until the next popup tap
    double sceneTime_ = 0;

    // The chapter.
    Step step_ = Step::Idle;
    double stepTime_ = 0;
    bool acted_ = false;  // the step's tap is done
    float yawError_ = 0, pitch_ = 0;
    float yawOffset_ = 0;  // how far right of the look the throw's arc runs, as read off the dots
    double arcReadAt_ = -1;
    bool readsThisThrow_ = true;
    double greenSince_ = -1;
    BossState lastState_ = BossState::Teaching;
    double stateSince_ = 0;
    int lastPoints_ = 0;
    int lastMoney_ = 0;
    bool bustedShown_ = false;
    bool holding_ = false;
    std::vector<Student*> pupils_;  // reused each frame
    double classmateThrewAt_ = -10;
    std::string heldKind_;
    int heldType_ = -1, thrownType_ = -1;
    // What each kind came to, over the whole run: a player stops buying what never reaches her.
    int kindThrows_[kObjectTypeCount] = {};
    int kindHits_[kObjectTypeCount] = {};

    // The fight.
    FightStep fightStep_ = FightStep::Fetch;
    double fightStepTime_ = 0;
    int lastHP_ = -1;
    std::vector<DropObject*> objects_;  // reused each frame
    Vector3 fetchAt_{};
    double jumpedAt_ = -10;
    DropObject* thrown_ = nullptr;  // the last throw while it can still hurt her; found again by scene
    double thrownAt_ = 0;
    bool resultSeen_ = false;
};
