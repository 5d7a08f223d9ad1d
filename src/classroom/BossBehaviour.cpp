#include "classroom/BossBehaviour.h"

#include <algorithm>

#include "classroom/Boss.h"
#include "classroom/BossMovement.h"
#include "classroom/GameManager.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/Camera.h"
#include "shell/StringConst.h"

namespace {
constexpr int kChatChance = 40;  // out of 100
constexpr float kChatMaxDelay = 3.f;
constexpr float kChatTime = 3.f;

template <size_t N>
std::string_view Pick(const std::array<std::string_view, N>& lines) {
    return lines[static_cast<size_t>(Random::Range(0, static_cast<int>(N)))];
}
}  // namespace

std::string_view BossBehaviour::MissingWiring() const {
    if (!boss) return "BossBehaviour.boss";
    if (!bossMovement) return "BossBehaviour.bossMovement";
    return {};
}

int BossBehaviour::AngerPoints() const {
    const GameManager* gm = GameManager::Existing();
    return gm ? gm->currentPoint : 0;
}

void BossBehaviour::ChangeState(BossState state) {
    if (corChangeState) StopCoroutine(corChangeState);
    corChangeState = {};
    previousState = currentState;
    currentState = state;
    // Before the entry actions: Finding and Chase enter Moving from theirs.
    stay.Enter("teacher", -1, BossStateName(state), LongestStay(state));

    BossMovement& movement = *bossMovement;
    bool chat = false;
    switch (state) {
        case BossState::Teaching:
            HideAngerFx();
            Teach();
            movement.Teach();
            chat = true;
            break;
        case BossState::Looking:
            ShowAngerFx();
            PlayLookingVoice();
            Looking();
            movement.Looking();
            chat = true;
            break;
        case BossState::Finding:
            movement.Finding();
            chat = true;
            break;
        case BossState::Chase:
            ShowRuler(true);
            boss->PlayAudio(StringConst::SOUND_BOSS_CAUGHT);
            movement.Chase();
            chat = true;
            break;
        case BossState::Talking:
            break;
        case BossState::Moving:
            HideAngerFx();
            movement.Move();
            break;
        case BossState::Attack:
            ShowRuler(false);
            ShowAngerFx();
            break;
        case BossState::LookingArroundAtPlayerPos:
            movement.Scold();
            if (corTurnBack) StopCoroutine(corTurnBack);
            corTurnBack = StartCoroutine(IETurnBack());
            break;
        case BossState::HitSpecial:
            ShowAngerFx();
            break;
    }
    if (chat) StartCoroutine(IEChat());
}

double BossBehaviour::LongestStay(BossState state) const {
    const NavMeshAgent* agent = bossMovement->agent();
    const float speed = agent && agent->speed() > 0 ? agent->speed() : 1.f;
    switch (state) {
        case BossState::Teaching:
            return kTeachTime;
        case BossState::Looking:
            return kLookTime;
        case BossState::LookingArroundAtPlayerPos:
            return kTurnBackTime;
        case BossState::Attack:
            return Boss::kAttackTurnTime + longestSlapTime;
        case BossState::Moving: {
            // Her path is found when it is set, before she enters Moving; a sit of the class on the
            // way stops her for a while.
            const float path = agent ? agent->remainingDistance() : 0.f;
            return BossMovement::kTurnTime + path / speed + BossMovement::kSitTime;
        }
        case BossState::HitSpecial: {
            // Panic: runs to points near the room's origin, the first from wherever she is; a
            // vomit holds her on top of that.
            const float reach = BossMovement::kPanicRadius + BossMovement::kPanicSampleDistance;
            const float first = glm::length(bossMovement->transform().position()) + reach;
            const float runs = first + (BossMovement::kPanicRuns - 1) * 2 * reach;
            return runs / speed + BossMovement::kVomitTime;
        }
        case BossState::Finding:  // both pass straight on to Moving
        case BossState::Chase:
        case BossState::Talking:  // nothing enters it and nothing leaves it
            return 0;
    }
    return 0;
}

void BossBehaviour::CheckStay() {
    stay.Check();
}

void BossBehaviour::ChangeState(float time, BossState state, std::function<void()> callback) {
    if (corChangeState) StopCoroutine(corChangeState);
    pendingAt_ = Time::time() + static_cast<double>(time);
    pendingState_ = state;
    corChangeState = StartCoroutine(IEChangeState(time, state, std::move(callback)));
}

float BossBehaviour::TimeToPendingChange() const {
    if (!corChangeState) return -1.f;
    return std::max(0.f, static_cast<float>(pendingAt_ - Time::time()));
}

Routine BossBehaviour::IEChangeState(float time, BossState state, std::function<void()> callback) {
    co_await WaitForSeconds(time);
    corChangeState = {};  // this change is the one firing: nothing left to cancel
    ChangeState(state);
    if (callback) callback();
}

void BossBehaviour::Teach() {
    ChangeState(kTeachTime, BossState::Looking);
}

void BossBehaviour::Looking() {
    ChangeState(kLookTime, BossState::Teaching, [self = Ref<BossBehaviour>(this)] {
        if (BossBehaviour* b = self.get()) b->AfterLooking();
    });
}

void BossBehaviour::AfterLooking() {
    boss->PlayAudio(StringConst::SOUND_BOSS_SCOLD);
    IsAfterLooking = true;
    if (corAfterLooking_) StopCoroutine(corAfterLooking_);
    corAfterLooking_ = StartCoroutine(IEAfterLooking());
}

Routine BossBehaviour::IEAfterLooking() {
    co_await WaitForSeconds(kAfterLookingTime);
    corAfterLooking_ = {};
    IsAfterLooking = false;
}

void BossBehaviour::StopCorTurnBack() {
    if (corTurnBack) StopCoroutine(corTurnBack);
    corTurnBack = {};
}

Routine BossBehaviour::IETurnBack() {
    co_await WaitForSeconds(kTurnBackTime);
    corTurnBack = {};
    bossMovement->TurnBackTeachingPos();
}

Routine BossBehaviour::IEChat() {
    if (Random::Range(0, 100) >= kChatChance) co_return;
    co_await WaitForSeconds(Random::Range(0.f, kChatMaxDelay));
    // The line is chosen now, so a hit during the wait can make it angrier.
    if (Text* t = boxChatText.get()) t->text(GetConversationText());
    if (GameObject* bubble = boxChat.get()) bubble->SetActive(true);
    UpdateBoxChat();  // this frame's turn has passed: face the camera from the first frame shown
    co_await WaitForSeconds(kChatTime);
    if (GameObject* bubble = boxChat.get()) bubble->SetActive(false);
}

std::string_view BossBehaviour::GetConversationText() const {
    const int points = AngerPoints();
    if (points < kAngryPoint) return Pick(StringConst::CONVERSATION_CALM_TEXT);
    if (points < kInsanePoint) return Pick(StringConst::CONVERSATION_ANGRY_TEXT);
    return Pick(StringConst::CONVERSATION_INSANE_TEXT);
}

void BossBehaviour::UpdateBoxChat() {
    GameObject* bubble = boxChat.get();
    if (!bubble || !bubble->activeSelf()) return;
    if (const Camera* cam = Camera::main()) bubble->transform().rotation(cam->transform().rotation());
}

void BossBehaviour::PlayLookingVoice() {
    const int points = AngerPoints();
    if (GameManager::currentChapter == 2)
        boss->PlayAudio(Pick(StringConst::SOUND_MONKEY_SCOLD));
    else if (points < kAngryPoint)
        boss->PlayAudio(Pick(StringConst::SOUND_BOSS_THREAT));
    else if (points < kInsanePoint)
        boss->PlayAudio(StringConst::SOUND_BOSS_ANGRY);
    else
        boss->PlayAudio(StringConst::SOUND_BOSS_INSANE);
}

// The effects are scene props a teacher may lack; she is no less angry without them.
void BossBehaviour::ShowAngerFx() {
    // One of the two at a time: a look that began calm and ends furious must not show both.
    const bool fire = AngerPoints() >= kAngryPoint;
    if (GameObject* fx = (fire ? boss->angryFx : boss->fireAngryFx).get()) fx->SetActive(false);
    if (GameObject* fx = (fire ? boss->fireAngryFx : boss->angryFx).get()) fx->SetActive(true);
}

void BossBehaviour::HideAngerFx() {
    if (GameObject* fx = boss->angryFx.get()) fx->SetActive(false);
    if (GameObject* fx = boss->fireAngryFx.get()) fx->SetActive(false);
}

void BossBehaviour::ShowRuler(bool show) {
    if (GameObject* r = ruler.get()) r->SetActive(show);
}
