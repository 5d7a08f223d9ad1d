// The bot in a chapter: fill the hand from the item panel, aim at the teacher, throw while her
// back is turned (as well as its skill reads her), and note what came of it.
#include <algorithm>
#include <cmath>
#include <optional>

#include "autoplay/AutoPlayer.h"
#include "classroom/Boss.h"
#include "classroom/BossBehaviour.h"
#include "classroom/BossMovement.h"
#include "classroom/GameManager.h"
#include "classroom/Student.h"
#include "classroom/UIManager.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "player/ActionItem.h"
#include "player/ActionUI.h"
#include "player/Ball.h"
#include "player/Player.h"
#include "player/PlayerCam.h"
#include "player/Projection.h"
#include "screens/PopupBusted.h"
#include "shell/ObjectType.h"
#include "shell/Prefs.h"

namespace {

bool Shown(const Component* c) { return c && c->gameObject().activeInHierarchy(); }
bool Usable(const Button* b) { return b && b->gameObject().activeInHierarchy() && b->IsInteractable(); }

constexpr float kSlide = ActionUI::kSlideTime + 0.1f;
constexpr float kClassmateFlight = 1.0f;  // from a classmate's release until her turn has come
constexpr float kPitchLow = -8, kPitchHigh = 35, kPitchStep = 0.5f;
constexpr float kBackHeight = 1.0f;  // her back's centre above her feet
constexpr float kArcTolerance = 0.12f;  // metres off her back's centre that still count as on it
constexpr double kArcSettle = 0.05;    // for the dots to follow a new aim

// Where the preview's dots pass her distance from the eye, or nothing when the arc ends before it
// gets there. A player reads the same off the screen.
std::optional<Vector3> ArcAt(const Projection& preview, const Vector3& eye, float distance) {
    bool first = true;
    Vector3 prev{0};
    float prevDist = 0;
    for (const Ref<SpriteRenderer>& ref : preview.listCircle) {
        const SpriteRenderer* dot = ref.get();
        if (!dot) continue;
        const Vector3 p = dot->transform().position();
        const float dist = std::hypot(p.x - eye.x, p.z - eye.z);
        if (!first && prevDist < distance && dist >= distance) {
            const float t = (distance - prevDist) / std::max(dist - prevDist, 1e-4f);
            return prev + (p - prev) * t;
        }
        first = false;
        prev = p;
        prevDist = dist;
    }
    return std::nullopt;
}

float YawOf(const Vector3& d) { return glm::degrees(std::atan2(d.x, d.z)); }

float WrapDegrees(float a) {
    while (a > 180) a -= 360;
    while (a < -180) a += 360;
    return a;
}

}  // namespace

void AutoPlayer::WatchChapter() {
    GameManager* gm = GameManager::Existing();
    if (!gm) return;
    ChapterRecord& r = chapterRec_;
    r.seconds = sceneTime_;
    const int points = gm->currentPoint;
    if (points > lastPoints_) {
        const int d = points - lastPoints_;
        r.anger += d;
        Boss* boss = Engine::Get().FindObjectOfType<Boss>();
        Student* thrower = boss && boss->bossMovement ? boss->bossMovement->target.get() : nullptr;
        if (dynamic_cast<Player*>(thrower)) {
            r.playerAnger += d;
            ++r.hits;
            if (thrownType_ >= 0 && thrownType_ < kObjectTypeCount) ++kindHits_[thrownType_];
        }
    }
    lastPoints_ = points;
    if (gm->handOverStarted() && r.timeTo200 < 0) r.timeTo200 = sceneTime_;

    const int money = Prefs::SAVE_MONEY();
    if (money > lastMoney_) r.coinsEarned += money - lastMoney_;
    if (money < lastMoney_) r.coinsSpent += lastMoney_ - money;
    lastMoney_ = money;

    UIManager* ui = gm->uiManager.get();
    const bool busted = ui && Shown(ui->popupBusted.get());
    if (busted && !bustedShown_) ++r.caught;
    bustedShown_ = busted;

    Player* player = Engine::Get().FindObjectOfType<Player>();
    const bool holding = player && player->currentBall;
    if (holding && player->currentItemData) {
        heldKind_ = std::string(ObjectTypeName(player->currentItemData->type));
        heldType_ = static_cast<int>(player->currentItemData->type);
    }
    if (holding_ && !holding && step_ == Step::Thrown) {
        ++r.throws;
        ++r.itemsUsed[heldKind_];
        thrownType_ = heldType_;
        if (thrownType_ >= 0 && thrownType_ < kObjectTypeCount) ++kindThrows_[thrownType_];
    }
    holding_ = holding;
}

void AutoPlayer::PlayChapter() {
    if (Time::timeScale() <= 0) return;  // a popup is up; ClosePopups deals with it
    Engine& e = Engine::Get();
    Player* player = e.FindObjectOfType<Player>();
    Boss* boss = e.FindObjectOfType<Boss>();
    ActionUI* panel = e.FindObjectOfType<ActionUI>(true);
    GameObject* throwObject = scene_ ? scene_->Find("ThrowButton") : nullptr;
    Button* throwButton = throwObject ? throwObject->GetComponent<Button>() : nullptr;
    if (!player || !boss || !boss->bossBehaviour || !panel || !player->playerCam) return;
    BossBehaviour& teacher = *boss->bossBehaviour;
    if (teacher.currentState != lastState_) {
        lastState_ = teacher.currentState;
        stateSince_ = sceneTime_;
    }
    GameManager* gm = GameManager::Existing();
    if (gm && gm->handOverStarted()) {
        hands_.LiftLook();
        return;
    }

    const bool holding = static_cast<bool>(player->currentBall);
    switch (step_) {
        case Step::Idle:
            if (holding) {
                SetStep(Step::Aim);
            } else {
                hands_.LiftLook();
                SetStep(panel->isShowing ? Step::PickItem : Step::OpenPanel);
            }
            return;
        case Step::OpenPanel:
            if (!acted_) {
                if (Usable(panel->actionButton.get()) && hands_.Tap(*panel->actionButton)) acted_ = true;
                if (stepTime_ > 3) SetStep(Step::Idle);
                return;
            }
            if (stepTime_ > kSlide) SetStep(Step::PickItem);
            return;
        case Step::PickItem: {
            if (holding) {
                SetStep(Step::ClosePanel);
                return;
            }
            if (stepTime_ > 7) {
                SetStep(Step::ClosePanel);
                return;
            }
            if (acted_ && stepTime_ < 0.3) return;
            // The first-run lesson lights the first row only.
            const bool lesson = !Prefs::Save_Complete_Tutorial();
            const int money = Prefs::SAVE_MONEY();
            Button* best = nullptr;
            int bestDamage = -1;
            int coolingDamage = -1;  // the strongest row that is only cooling down
            // Coins go only to what hits harder than the free, endless rows.
            int freeDamage = 0;
            for (const Ref<ActionItem>& ref : panel->rows())
                if (const ActionItem* row = ref.get(); row && row->data.cost == 0 && !row->data.unlockByAds)
                    freeDamage = std::max(freeDamage, row->data.damage);
            for (const Ref<ActionItem>& ref : panel->rows()) {
                ActionItem* row = ref.get();
                if (!row) continue;
                const bool cooling = row->coolingDown();
                // A cooling row shows its buttons, just not pressable yet.
                auto offered = [cooling](Button* b) { return cooling ? Shown(b) : Usable(b); };
                Button* use = nullptr;
                if (offered(row->useButton.get()))
                    use = row->useButton.get();
                else if (skill_.buysItems && !lesson && offered(row->useCoinButton.get()) && money >= row->data.cost &&
                         row->data.damage > freeDamage)
                    use = row->useCoinButton.get();
                if (!use) continue;
                // Something used in place shows no path to tell whether it reaches her: once tried and
                // seldom reaching, it is not worth the coins. Thrown things show where they land.
                const int kind = static_cast<int>(row->data.type);
                if (row->data.cost > 0 && !Ball::HaveTrajectory(row->data.type) && kind >= 0 &&
                    kind < kObjectTypeCount && kindThrows_[kind] >= 2 && kindHits_[kind] * 4 < kindThrows_[kind])
                    continue;
                // A novice sticks to the first thing that works; the others take the strongest.
                const int damage = skill_.level == AutoplayLevel::Novice || lesson ? 0 : row->data.damage;
                if (cooling) {
                    coolingDamage = std::max(coolingDamage, damage);
                    continue;
                }
                if (damage > bestDamage) bestDamage = damage, best = use;
                if (lesson) break;
            }
            // Better to wait the few seconds for the strong item than throw a weak one meanwhile:
            // she has to turn her back again anyway.
            if (skill_.buysItems && coolingDamage > bestDamage && stepTime_ < 6) return;
            if (stepTime_ > 3 && !best) {
                SetStep(Step::ClosePanel);
                return;
            }
            if (best && hands_.Tap(*best)) {
                acted_ = true;
                stepTime_ = 0.01;
            }
            return;
        }
        case Step::ClosePanel:
            if (!acted_) {
                if (!panel->isShowing) {
                    acted_ = true;
                    stepTime_ = kSlide;
                } else if (Usable(panel->actionButton.get()) && hands_.Tap(*panel->actionButton)) {
                    acted_ = true;
                }
                return;
            }
            if (stepTime_ > kSlide) SetStep(holding ? Step::Aim : Step::Idle);
            return;
        default:
            break;
    }

    // Aiming and throwing.
    if (!holding && step_ != Step::Thrown) {
        SetStep(Step::Idle);
        return;
    }
    Ball* ball = player->currentBall.get();
    const Vector3 eye = player->playerCam->camFPS ? player->playerCam->camFPS->transform().position()
                                                  : player->transform().position();
    const Vector3 back = boss->transform().position() + Vector3(0, kBackHeight, 0);
    const Vector3 d = back - eye;
    const float distance = std::hypot(d.x, d.z);
    const float yaw = YawOf(d) + yawError_ - (skill_.readsArc ? yawOffset_ : 0);
    const float level = glm::degrees(std::atan2(d.y, distance));
    const bool arcs = ball && ball->HaveTrajectory() && !ball->IsStraght();
    Projection* preview = player->_projection.get();
    const bool green = preview && preview->onTarget();
    // A careful player reads where the dots pass her and nudges the aim: up or down until they
    // cross her back's centre, and sideways by what the hand's offset puts them off the look.
    // True while the dots are on her.
    auto readArc = [&](bool there) {
        if (!arcs || !preview || !skill_.readsArc) return green;
        if (!there || sceneTime_ - arcReadAt_ < kArcSettle) return false;
        arcReadAt_ = sceneTime_;
        const std::optional<Vector3> p = ArcAt(*preview, eye, distance);
        if (!p) {
            pitch_ = std::min(pitch_ + 3, kPitchHigh);
            return false;
        }
        const float lookYaw = player->playerCam->rotationX;
        yawOffset_ += 0.6f * WrapDegrees(YawOf(*p - eye) - lookYaw - yawOffset_);
        const float rise = p->y - back.y;
        const float side = distance * glm::radians(WrapDegrees(YawOf(*p - eye) - YawOf(d) - yawError_));
        if (std::abs(rise) > kArcTolerance)
            pitch_ = std::clamp(pitch_ - 0.8f * glm::degrees(std::atan2(rise, distance)), kPitchLow, kPitchHigh);
        return std::abs(rise) <= kArcTolerance && std::abs(side) <= kArcTolerance * 2;
    };

    if (step_ == Step::Aim && !Prefs::Save_Complete_Tutorial()) {
        // The lesson dims the room and lets only the lit control be used: no look, just the throw.
        if (stepTime_ > 0.5 && Usable(throwButton) && hands_.Tap(*throwButton)) SetStep(Step::Thrown);
        return;
    }
    if (step_ == Step::Aim) {
        if (!acted_) {
            acted_ = true;
            yawError_ = Uniform(-skill_.aimError, skill_.aimError);
            readsThisThrow_ = Uniform(0, 1) < skill_.readChance;
            if (arcs && skill_.readsArc)
                pitch_ = level + 10;
            else
                pitch_ = arcs && skill_.waitsForGreen ? kPitchLow : level + (arcs ? Uniform(4, 14) : Uniform(-1, 1));
            greenSince_ = -1;
        }
        const bool there = LookToward(yaw, pitch_, 0.4f);
        if (arcs && skill_.readsArc) {
            if (!readArc(there) && stepTime_ < 6) return;
            SetStep(Step::Wait);
            acted_ = true;
            return;
        }
        if (!there) return;
        if (arcs && skill_.waitsForGreen && !green && stepTime_ < 8) {
            pitch_ += kPitchStep;
            if (pitch_ > kPitchHigh) pitch_ = kPitchLow;
            return;
        }
        SetStep(Step::Wait);
        acted_ = true;
        return;
    }
    if (step_ == Step::Wait) {
        // She may have stepped along the board: keep the dots on her while waiting.
        readArc(LookToward(yaw, pitch_, 0.4f));
        const float inState = static_cast<float>(sceneTime_ - stateSince_);
        bool ready = true;
        if (skill_.watchesTeacher && readsThisThrow_) {
            ready = teacher.currentState == BossState::Teaching && !teacher.IsAfterLooking && inState > 0.2f &&
                    inState < skill_.safeTeachSeconds;
            // Walking back to the board after a punishment or a fright she takes hits without turning.
            const BossState before = teacher.previousState;
            if (skill_.hitsOnTheWayBack && teacher.currentState == BossState::Moving &&
                (before == BossState::Attack || before == BossState::HitSpecial ||
                 before == BossState::LookingArroundAtPlayerPos) &&
                !boss->IsImmortal)
                ready = true;
            // A classmate winding up, or just let go: her turn is coming, whatever her back says.
            if (skill_.watchesClassmates) {
                pupils_.clear();
                e.FindObjectsOfType<Student>(pupils_);
                for (Student* s : pupils_)
                    if (s != player && s->currentBall) classmateThrewAt_ = sceneTime_;
                if (sceneTime_ - classmateThrewAt_ < kClassmateFlight) ready = false;
            }
        }
        if (!ready) {
            greenSince_ = -1;
            if (stepTime_ > 40) ready = true;  // she never turned her back: throw anyway
            if (!ready) return;
        }
        if (greenSince_ < 0) greenSince_ = sceneTime_;
        if (sceneTime_ - greenSince_ < skill_.reactionSeconds) return;
        if (Usable(throwButton) && hands_.Tap(*throwButton)) SetStep(Step::Thrown);
        return;
    }
    if (step_ == Step::Thrown) {
        hands_.LiftLook();
        if ((!holding && stepTime_ > 0.3) || stepTime_ > 1.5) SetStep(Step::Idle);
    }
}
