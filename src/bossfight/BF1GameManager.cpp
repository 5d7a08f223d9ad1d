/*
 * Takes the boss fight from its opening to its result. Start() gives StartGame() to the cut scene
 * as its completion callback, and StartGame() then frees the player, sets the pupils running and
 * fills listStudentSurvive. Two paths end the fight: hit points at zero lead through the boss's
 * Die() callback to GameComplete(), and a survive list that runs empty opens the failed popup.
 * Fighters leave that list when knocked out and rejoin it when revived.
 */
#include "bossfight/BF1GameManager.h"

#include <algorithm>

#include "bossfight/BF1Boss.h"
#include "bossfight/BF1CutScene.h"
#include "bossfight/BF1Player.h"
#include "bossfight/BF1Student.h"
#include "bossfight/BF1UI.h"
#include "bossfight/DropObject.h"
#include "classroom/UIManager.h"
#include "platform/core/Random.h"
#include "screens/BasePanel.h"
#include "shell/AdService.h"
#include "shell/SoundManager.h"

namespace {
void Open(const Ref<BasePanel>& panel) {
    if (BasePanel* p = panel.get()) p->gameObject().SetActive(true);
}
}  // namespace

void BF1GameManager::Awake() {
    GameSingleton::Awake();
    // Room for every fighter up front: knock-outs and revivals never grow the list mid-fight.
    listStudentSurvive.reserve(listStudents.size() + 8);
}

void BF1GameManager::Start() {
    StartCoroutine(IERefreshBanner());
    DropObject::numberInPool = kRespawnBudget;
    // The music is the room's FightMusic, which follows her hit points.
    listStudentSurvive.reserve(listStudents.size() + 1);
    if (BF1CutScene* cut = cutScene.get()) {
        const Ref<BF1GameManager> self(this);
        cut->OnCutSceneComplete = [self] {
            if (BF1GameManager* gm = self.get()) gm->StartGame();
        };
        cut->PlayCutScene();
    } else {
        StartGame();  // a room without its opening starts fighting at once
    }
}

Routine BF1GameManager::IERefreshBanner() {
    IAdService::ins().HideBanner();
    co_await WaitForSecondsRealtime(0.2f);
    IAdService::ins().ShowBannerAll();
}

void BF1GameManager::OnDestroy() {
    if (SoundManager* s = SoundManager::Existing()) s->StopMusic();
    GameSingleton::OnDestroy();
}

BF1UI* BF1GameManager::ui() const {
    UIManager* m = uimanager.get();
    return m ? m->bF1UI.get() : nullptr;
}

void BF1GameManager::currentBossHP(int value) {
    const int old = _currentBossHP;
    for (int threshold : kTauntPoints) {
        // A mark counts only when the old value was above it and the new one is at or below it. A
        // drop from 80 to 45 matches 75 first and taunts once; a later drop from 45 to 40 crosses
        // nothing and stays silent.
        if (value <= threshold && old > threshold) {
            if (BF1Boss* b = boss.get())
                b->PlayAudio(Random::Range(0, 2) == 0 ? "boss_taunt_1" : "boss_taunt_2");
            break;  // one taunt a hit, however many marks it passed
        }
    }
    _currentBossHP = value;
    if (BF1UI* hud = ui()) hud->SetTeacherHP(value, bossMaxHP);
    if (value <= 0) {
        if (BF1Boss* b = boss.get()) {
            const Ref<BF1GameManager> self(this);
            b->Die([self] {
                if (BF1GameManager* gm = self.get()) gm->GameComplete();
            });
        }
    }
}

void BF1GameManager::SetFullHP(int hp) {
    bossMaxHP = hp;
    _currentBossHP = hp;
    if (BF1UI* hud = ui()) hud->SetTeacherHP(hp, hp);
}

void BF1GameManager::Update() {
    // A knocked-out fighter's object is inactive while its KnockedOut limit is still running, so
    // the checks are driven from here.
    if (BF1Player* p = player.get()) p->stay.Check();
    for (const Ref<BF1Student>& r : listStudents)
        if (BF1Student* s = r.get()) s->stay.Check();
}

void BF1GameManager::StartGame() {
    if (BF1Player* p = player.get()) p->CanControl(true);
    for (const Ref<BF1Student>& r : listStudents) {
        BF1Student* s = r.get();
        if (!s) continue;
        // The boss goes in before the pupil starts: it turns and throws towards her, and without
        // her it would throw straight ahead.
        s->boss = boss;
        s->StartChayLoangQuang();
        AddToSurviveList(s);
    }
    if (BF1Player* p = player.get()) AddToSurviveList(p);
    if (BF1Boss* b = boss.get()) b->StartUseSkill();
}

void BF1GameManager::GameComplete() {
    if (UIManager* m = uimanager.get()) Open(m->popupGameOver);
}

void BF1GameManager::ReviveAll() {
    if (BF1Player* p = player.get()) p->Revive();
    for (const Ref<BF1Student>& r : listStudents)
        if (BF1Student* s = r.get()) s->Revive();
}

// Null and already listed fighters are ignored, so ReviveAll() can reach those who never fell
// without listing them twice.
void BF1GameManager::AddToSurviveList(BF1Student* fighter) {
    if (!fighter) return;
    for (const Ref<BF1Student>& r : listStudentSurvive)
        if (r.get() == fighter) return;
    listStudentSurvive.emplace_back(fighter);
}

void BF1GameManager::RemoveFromSurviveList(BF1Student* fighter) {
    // Handles that have gone null are swept out too, or a destroyed fighter would keep the list
    // from running empty.
    std::erase_if(listStudentSurvive,
                  [fighter](const Ref<BF1Student>& r) { return !r || r.get() == fighter; });
    if (!listStudentSurvive.empty()) return;
    if (UIManager* m = uimanager.get()) Open(m->popupFailed);
}
