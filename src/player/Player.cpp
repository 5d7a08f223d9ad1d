/*
 * Runs the player's hand and the two look timers. Equipping stores the item's data and takes a
 * ball from ObjectPools, Update redraws that ball's path while it is held, and ThrowBall uses it
 * and empties the hand. The look checks each start a countdown when their ray first strikes and
 * kill it when the ray misses; the countdown's end triggers the action. Both checks write the same
 * hit and drive the same ring image, so each copies what it needs from hit at once.
 */
#include "player/Player.h"

#include "classroom/Boss.h"
#include "classroom/Tutorial.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "player/ActionItem.h"
#include "player/Ball.h"
#include "player/ObjectPools.h"
#include "player/PlayerCam.h"
#include "player/Projection.h"
#include "player/SpecialItem.h"
#include "shell/AdService.h"
#include "shell/GameLayers.h"
#include "shell/Prefs.h"
#include "shell/StringConst.h"

namespace {

// Fills the ring and empties it over the look time; `done`, if any, runs when it is empty. The tween
// belongs to the player, so a missing ring still times the look.
Tween EmptyFill(Player& owner, const Ref<Image>& image, std::function<void()> done = {}) {
    if (Image* img = image.get()) img->fillAmount(1);
    return Tweens::To(Ref<Object>(&owner), 1.0f, 0.0f, Player::kLookSeconds,
                      [image](float v) {
                          // Looked up again at each step, because the image may be destroyed while
                          // the tween runs.
                          if (Image* i = image.get()) i->fillAmount(v);
                      })
        .OnComplete(std::move(done));
}

// The collider may sit on a child part, so the component is sought on the struck object first and
// then up through its parents; null when neither has it.
template <class T>
T* OnCollider(const RaycastHit& hit) {
    Collider* c = hit.collider();
    if (!c) return nullptr;
    if (T* t = c->gameObject().GetComponent<T>()) return t;
    return c->gameObject().GetComponentInParent<T>();
}

}  // namespace

void Player::Update() {
    UpdateTrajectory();
    CheckSpecialItem();
    CheckStudent();
}

void Player::Equip(ActionItem& item) {
    // Kept so that ThrowBall can tell this row its item was used. The overload taking plain data
    // has no row and clears it.
    currentActionItem = &item;
    currentItemData = item.data;
    if (Ball* held = currentBall.get()) held->ReturnToPool();
    // SpawnItem leaves currentBall as it is when it gets no ball, so without this the hand would
    // still point at the one just returned to its pool.
    currentBall = nullptr;
    SpawnItem();
}

void Player::Equip(const ActionItemData& item) {
    currentActionItem = nullptr;
    currentItemData = item;
    if (Ball* held = currentBall.get()) held->ReturnToPool();
    currentBall = nullptr;
    SpawnItem();
}

void Player::SpawnItem() {
    if (!currentItemData) return;
    const ActionItemData& item = *currentItemData;
    Ball* ball = ObjectPools::Instance().GetObject(item.type);
    if (!ball) {
        if (Projection* p = _projection.get()) p->SetActiveTrajectory(false);  // nothing to aim
        return;
    }
    currentBall = ball;
    // The ball may be a reused one carrying its last user's values, so damage, money, owner,
    // isHitted and target are written on every spawn.
    ball->damage = item.damage;
    ball->money = item.rewardActionCoin;
    AttachToHand(*ball);
    ball->owner = this;
    ball->isHitted = false;
    ball->target = boss ? &boss->transform() : nullptr;
    if (Projection* p = _projection.get()) p->SetActiveTrajectory(ball->HaveTrajectory());
}

Vector3 Player::GetBallForce() {
    const Transform& t = throwPos ? *throwPos : transform();
    // The lift and the slight pull to the left are fixed, so they matter more as _force drops: 10
    // gives a rise of about 3 degrees, 5 nearly 6.
    return t.forward() * _force + t.up() * 0.5f - t.right() * 0.1f;
}

void Player::UpdateTrajectory() {
    Ball* ball = currentBall.get();
    Projection* projection = _projection.get();
    if (!ball || !projection) return;
    // Straight shooters are previewed from their own muzzle, thrown items as an arc from throwPos.
    // A ball that is neither gets no simulation.
    if (ball->IsStraght()) {
        const Transform& muzzle = ball->spawnBulletPos ? *ball->spawnBulletPos : ball->transform();
        projection->SimulateBulletTrajectory(muzzle.position(), GetStraighDirection());
    } else if (ball->HaveTrajectory()) {
        const Vector3 from = throwPos ? throwPos->position() : transform().position();
        projection->SimulateTrajectory(ballProjectionPrefab, from, GetBallForce());
    }
}

void Player::ThrowBall() {
    Ball* ball = currentBall.get();
    if (!ball) return;
    PlayAudio(StringConst::SOUND_THROW);
    if (!Prefs::Save_Complete_Tutorial())
        if (Tutorial* tutorial = Tutorial::Existing()) tutorial->NextTutorial();
    UseHeld(*ball);
    if (ball->IsStraght()) ball->ReturnToPool();  // the gun itself is not thrown
    if (ball->HaveTrajectory())
        if (Projection* p = _projection.get()) p->SetActiveTrajectory(false);
    // The row is told before the fields below are cleared, since it is reached through
    // currentActionItem. With currentBall null, a second ThrowBall does nothing and the path is no
    // longer redrawn.
    if (ActionItem* row = currentActionItem.get()) row->UseItem();
    currentActionItem = nullptr;
    currentItemData.reset();
    currentBall = nullptr;
}

void Player::CheckSpecialItem() {
    Transform* cam = Camera::mainTransform();
    if (!cam && playerCam && playerCam->camFPS) cam = &playerCam->camFPS->transform();
    if (!cam) return;
    const bool struck = Physics::Raycast(cam->position(), cam->forward(), hit, kSpecialLookDistance,
                                         1 << GameLayers::InteractableObject);
    // Only the change from miss to strike starts a countdown. The flag stays set after the
    // countdown ends, so one unbroken look asks for one ad; the ray must miss before another can
    // start.
    if (struck && !isHittingSpecial) {
        isHittingSpecial = true;
        // Null when the struck collider has no SpecialItem; the ring still runs, but the ad
        // callback then finds no row and does nothing.
        lookedSpecial_ = OnCollider<SpecialItem>(hit);
        if (interactFillImage) interactFillImage->gameObject().SetActive(true);
        if (GameObject* icon = interactFillAdsIcon.get()) icon->SetActive(true);
        specialFill_ = EmptyFill(*this, interactFillImage, [self = Ref<Player>(this)] {
            if (Player* p = self.get()) p->OnSpecialLookDone();
        });
    } else if (!struck && isHittingSpecial) {
        isHittingSpecial = false;
        lookedSpecial_ = nullptr;
        specialFill_.Kill();
        if (Image* img = interactFillImage.get()) {
            img->fillAmount(1);
            img->gameObject().SetActive(false);
        }
        if (GameObject* icon = interactFillAdsIcon.get()) icon->SetActive(false);
    }
}

void Player::OnSpecialLookDone() {
    // The row is taken when the reward comes: the look may have moved on meanwhile.
    IAdService::ins().ShowRewarded([self = Ref<Player>(this), special = lookedSpecial_](bool) {
        Player* p = self.get();
        SpecialItem* s = special.get();
        ActionItem* row = s ? s->actionItem.get() : nullptr;
        // The player, the special item or its row may have gone by the time the ad calls back.
        if (!p || !row) return;
        p->currentActionItem = row;
        row->OnUseAdsCallback();
        row->EquipItem();
    });
}

void Player::CheckStudent() {
    Transform* cam = Camera::mainTransform();
    if (!cam && playerCam && playerCam->camFPS) cam = &playerCam->camFPS->transform();
    if (!cam) return;
    bool struck =
        Physics::Raycast(cam->position(), cam->forward(), hit, kStudentLookDistance, 1 << GameLayers::Player);
    // Player is itself a Student, so the ray can find the player's own collider. That counts as a
    // miss, which also ends a look already running.
    if (struck && OnCollider<Student>(hit) == this) struck = false;  // our own pupil is no classmate
    if (struck && !isHittingStudent) {
        isHittingStudent = true;
        lookedStudent_ = OnCollider<Student>(hit);
        // The callback holds its own handle, since lookedStudent_ is cleared on looking away, and
        // a classmate destroyed meanwhile is skipped. Unlike the special look, this one never
        // shows or hides the ring, only drives its fill.
        Ref<Student> looked = lookedStudent_;
        studentFill_ = EmptyFill(*this, interactFillImage, [looked] {
            if (Student* s = looked.get()) s->LookAtPlayer();
        });
    } else if (!struck && isHittingStudent) {
        isHittingStudent = false;
        lookedStudent_ = nullptr;
        studentFill_.Kill();
        // A countdown killed midway would otherwise leave the ring partly empty.
        if (Image* img = interactFillImage.get()) img->fillAmount(1);
    }
}
