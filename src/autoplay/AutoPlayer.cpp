/*
 * Plays the game through hands_, which makes the taps, drags and stick moves. EndFrame drives it
 * once a frame: it notices a new scene, advances the timers, lets the watchers record, closes
 * popups and only then plays the menu, a chapter or a fight. EnterScene files the finished record
 * in report_ and resets the state kept for one scene. PlayMenu reads the last fight from that
 * report to choose where to go next.
 */
#include "autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "player/PlayerCam.h"
#include "screens/MainMenu.h"
#include "screens/PopupBusted.h"
#include "screens/PopupFailed.h"
#include "screens/PopupGameOver.h"
#include "screens/PopupTutorial.h"
#include "shell/Prefs.h"

namespace {

constexpr int kTapGap = 20;  // frames between two popup taps: a popup animates in before it listens

bool Shown(const Component* c) { return c && c->gameObject().activeInHierarchy(); }
bool Usable(const Button* b) { return Shown(b) && b->IsInteractable(); }

// "Chapter 3" and "Boss Fighter 3" give 3; other scenes 0.
int ChapterOf(const std::string& name, const char* prefix) {
    const std::string p(prefix);
    // Searching back from position 0 tests only the start of the name. A name without a number
    // after the prefix gives 0 as well, which EnterScene takes as no chapter.
    if (name.rfind(p, 0) != 0) return 0;
    return std::atoi(name.c_str() + p.size());
}

}  // namespace

// The generator would stay at zero for ever if it started there. The shifted seed leaves the
// constant's highest bits alone, so the state is never zero.
AutoPlayer::AutoPlayer(AutoplaySkill skill, unsigned seed)
    : skill_(skill), seed_(seed), rng_(0x9E3779B97F4A7C15ull ^ (uint64_t(seed) << 8) ^ uint64_t(skill.level)) {
    report_.skill = std::string(AutoplaySkill::Name(skill.level));
    report_.seed = seed;
}

float AutoPlayer::Uniform(float lo, float hi) {
    // xorshift64*: the same numbers on every machine for the same seed.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    const uint64_t r = rng_ * 0x2545F4914F6CDD1Dull;
    // The top 24 bits divided by 2^24 give a fraction from 0 up to but not including 1. A value of
    // 8388608 gives 0.5, so a range of 2 to 4 yields 3.
    return lo + (hi - lo) * static_cast<float>((r >> 40) / double(1 << 24));
}

// The record still open is added to the copy only, so a report can be taken in mid-scene without
// filing that record twice.
AutoplayReport AutoPlayer::Report() const {
    AutoplayReport r = report_;
    if (recording_) {
        if (inFight_)
            r.fights.push_back(fightRec_);
        else
            r.chapters.push_back(chapterRec_);
    }
    return r;
}

void AutoPlayer::EnterScene(Scene& scene) {
    // This must run before inFight_ is set for the new scene, since the flag still tells which
    // kind of record is being closed.
    if (recording_) {
        if (inFight_)
            report_.fights.push_back(fightRec_);
        else
            report_.chapters.push_back(chapterRec_);
    }
    recording_ = false;
    scene_ = &scene;
    sceneName_ = scene.name();
    sceneTime_ = 0;
    hands_.ReleaseAll();
    const int chapter = ChapterOf(sceneName_, "Chapter ");
    const int fight = ChapterOf(sceneName_, "Boss Fighter ");
    inFight_ = fight > 0;
    chapter_ = chapter ? chapter : fight;
    if (chapter) {
        chapterRec_ = ChapterRecord{};
        chapterRec_.chapter = chapter;
        recording_ = true;
    } else if (fight) {
        fightRec_ = FightRecord{};
        fightRec_.chapter = fight;
        recording_ = true;
    }
    step_ = Step::Idle;
    fightStep_ = FightStep::Fetch;
    stepTime_ = fightStepTime_ = 0;
    lastPoints_ = 0;
    lastMoney_ = Prefs::SAVE_MONEY();
    bustedShown_ = holding_ = resultSeen_ = false;
    lastHP_ = -1;
    classmateThrewAt_ = -10;
    jumpedAt_ = -10;
    lastState_ = BossState::Teaching;
    stateSince_ = 0;
}

void AutoPlayer::EndFrame() {
    hands_.Frame();
    if (!Engine::Exists()) return;
    Scene* scene = Engine::Get().activeScene();
    if (!scene) return;
    // The name is compared as well, because a new scene can be given the address of a freed one.
    if (scene != scene_ || scene->name() != sceneName_) EnterScene(*scene);
    const float dt = Time::deltaTime();
    sceneTime_ += dt;
    stepTime_ += dt;
    fightStepTime_ += dt;
    if (tapCooldown_ > 0) --tapCooldown_;

    // Watching comes before the early returns below, so the record goes on while the hands are
    // busy and for the idle skill, too.
    if (recording_ && !inFight_) WatchChapter();
    if (recording_ && inFight_) WatchFight();
    ClosePopups();
    if (hands_.busy()) return;
    // chapter_ is 0 in the menu, so even the idle skill starts a chapter there, and popups have
    // already been handled above.
    if (skill_.level == AutoplayLevel::Idle && chapter_) return;  // watches, never plays
    if (sceneName_ == "MainMenu") {
        PlayMenu();
    } else if (chapter_ && !inFight_) {
        PlayChapter();
    } else if (inFight_) {
        PlayFight();
    }
}

// The popups are tried in a fixed order and the first one shown with a button wins. If that button
// is not usable yet, nothing is tapped this frame, even with another popup behind it.
void AutoPlayer::ClosePopups() {
    if (tapCooldown_ > 0 || hands_.busy()) return;
    Engine& e = Engine::Get();
    Button* target = nullptr;
    if (PopupTutorial* t = e.FindObjectOfType<PopupTutorial>(); Shown(t)) target = t->nextButton.get();
    if (!target)
        if (PopupBusted* b = e.FindObjectOfType<PopupBusted>(); Shown(b)) target = b->continueButton.get();
    if (!target)
        if (PopupGameOver* w = e.FindObjectOfType<PopupGameOver>(); Shown(w))
            target = Usable(w->nextButton.get()) ? w->nextButton.get() : w->homeButton.get();
    if (!target)
        // A revival for everyone needs an ad; without one the way on is home.
        if (PopupFailed* f = e.FindObjectOfType<PopupFailed>(); Shown(f)) target = f->homeButton.get();
    if (!target || !Usable(target)) return;
    hands_.LiftLook();
    hands_.Stick({0, 0});
    // The pause starts only when the tap was accepted; a refused one is tried again on the next
    // frame.
    if (hands_.Tap(*target)) tapCooldown_ = kTapGap;
}

void AutoPlayer::PlayMenu() {
    if (tapCooldown_ > 0 || sceneTime_ < 0.5) return;
    MainMenu* menu = Engine::Get().FindObjectOfType<MainMenu>();
    if (!menu) return;
    const Ref<Button> buttons[] = {menu->chapter1Button, menu->chapter2Button, menu->chapter3Button,
                                   menu->chapter4Button};
    // After a won fight the next chapter (after the fourth the first again, so one long run
    // plays every chapter over and over); after a lost one the same chapter again; if that one
    // is not open, the first.
    int want = 0;
    if (!report_.fights.empty()) {
        const FightRecord& last = report_.fights.back();
        const int index = std::clamp(last.chapter - 1, 0, 3);
        // Winning chapter 2 (index 1) gives index 2, chapter 3; winning chapter 4 gives (3 + 1) %
        // 4 = 0, the first. Losing chapter 3 keeps index 2.
        want = last.result == "win" ? (index + 1) % 4 : index;
    }
    Button* b = buttons[want].get();
    if (!Usable(b)) b = buttons[0].get();
    if (Usable(b) && hands_.Tap(*b)) tapCooldown_ = kTapGap;
}

// Returns true once both angles are within the tolerance; until then each call drags one step
// closer, so it has to be called every frame.
bool AutoPlayer::LookToward(float yaw, float pitch, float tolerance) {
    PlayerCam* cam = Engine::Get().FindObjectOfType<PlayerCam>();
    if (!cam || !cam->IsActive) {
        hands_.LiftLook();
        return false;
    }
    // The lower bound keeps the divisions below away from zero.
    const float perPixel = std::max(0.01f, cam->sensitivity * cam->defaulSensitivityMultiple);
    const float dYaw = DeltaAngle(cam->rotationX, yaw);
    // The wanted pitch is held to the camera's own limits; otherwise a target beyond them would
    // never count as reached.
    const float dPitch = std::clamp(pitch, cam->minimumY, cam->maximumY) - cam->rotationY;
    if (std::abs(dYaw) <= tolerance && std::abs(dPitch) <= tolerance) {
        hands_.Drag({0, 0});
        return true;
    }
    // A finger covers a few hundred pixels a second, not the whole way in one frame.
    const float step = 60;
    // At 0.2 degrees a pixel, an error of 30 degrees asks for 150 pixels, is cut to 60 and turns
    // the view by 12.
    hands_.Drag({std::clamp(dYaw / perPixel, -step, step), std::clamp(dPitch / perPixel, -step, step)});
    return false;
}

void AutoPlayer::SetStep(Step s) {
    step_ = s;
    stepTime_ = 0;
    acted_ = false;
}

// acted_ is shared with SetStep, so a change of either kind of step clears it.
void AutoPlayer::SetFightStep(FightStep s) {
    fightStep_ = s;
    fightStepTime_ = 0;
    acted_ = false;
}
