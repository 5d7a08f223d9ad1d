// The bot in a boss fight: walk to a loose object with the stick, grab it, carry it toward the
// boss, raise the aim until the arc lands and throw; tap the revival when it is offered.
#include <algorithm>
#include <cmath>

#include "autoplay/AutoPlayer.h"
#include "bossfight/BF1Boss.h"
#include "bossfight/BF1BossSkillObject.h"
#include "bossfight/BF1GameManager.h"
#include "bossfight/BF1HoldObject.h"
#include "bossfight/BF1Player.h"
#include "bossfight/BF1UI.h"
#include "bossfight/DropObject.h"
#include "classroom/UIManager.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "player/PlayerCam.h"
#include "player/Projection.h"
#include "screens/PopupFailed.h"
#include "screens/PopupGameOver.h"

namespace {

bool Shown(const Component* c) { return c && c->gameObject().activeInHierarchy(); }
bool Usable(const Button* b) { return b && b->gameObject().activeInHierarchy() && b->IsInteractable(); }

constexpr float kGrabReach = 0.8f;  // metres from the object at which it stops walking
constexpr float kPitchLow = -12, kPitchHigh = 45, kPitchStep = 1;

Vector2 YawPitch(const Vector3& from, const Vector3& to) {
    const Vector3 d = to - from;
    return {glm::degrees(std::atan2(d.x, d.z)), glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z)))};
}

// Turns the view by what the screen shows, not by the drag's target: the camera eases toward the
// target only while the finger moves and stops short of it when the finger rests, so a bot that
// trusts the target taps GRAB while the aim ray still passes beside the object.
bool AimBySight(BotHands& hands, const PlayerCam& cam, float yaw, float pitch, float tolerance) {
    if (!cam.IsActive || !cam.camFPS) {
        hands.LiftLook();
        return false;
    }
    const Vector3 f = cam.camFPS->transform().forward();
    const float seenYaw = glm::degrees(std::atan2(f.x, f.z));
    const float seenPitch = glm::degrees(std::asin(std::clamp(f.y, -1.f, 1.f)));
    const float wanted = std::clamp(pitch, cam.minimumY, cam.maximumY);
    const float yawSeen = DeltaAngle(seenYaw, yaw), pitchSeen = wanted - seenPitch;
    if (std::abs(yawSeen) <= tolerance && std::abs(pitchSeen) <= tolerance) {
        hands.Drag({0, 0});
        return true;
    }
    // Half the way to the target and a little by the view's own error: the finger keeps moving
    // (so the view keeps easing) without running the target past the object.
    const float perPixel = std::max(0.01f, cam.sensitivity * cam.defaulSensitivityMultiple);
    const float dYaw = 0.5f * DeltaAngle(cam.rotationX, yaw) + 0.2f * yawSeen;
    const float dPitch = 0.5f * (wanted - cam.rotationY) + 0.2f * pitchSeen;
    const float step = 60;
    hands.Drag({std::clamp(dYaw / perPixel, -step, step), std::clamp(dPitch / perPixel, -step, step)});
    return false;
}

// How often a fighter of this skill steps off a danger marker under its feet: a novice does not
// read them, an average player now and then, an expert always.
float DodgeChance(AutoplayLevel level) {
    switch (level) {
        case AutoplayLevel::Average: return 0.5f;
        case AutoplayLevel::Expert: return 1.f;
        default: return 0;
    }
}

// The same marker gets the same answer on every frame it lies there.
bool Dodges(const Vector3& marker, float chance) {
    if (chance <= 0) return false;
    const float h = std::sin(marker.x * 12.9898f + marker.z * 78.233f) * 43758.547f;
    return h - std::floor(h) < chance;
}

constexpr float kMarkerClear = 0.9f;  // the marker's edge and a step to spare
constexpr float kClubClear = 1.2f;   // out from under the club's swing

}  // namespace

void AutoPlayer::WatchFight() {
    BF1GameManager* gm = BF1GameManager::Existing();
    if (!gm || resultSeen_) return;
    fightRec_.seconds = sceneTime_;
    fightRec_.bossHPLeft = gm->currentBossHP();
    if (BF1Player* p = gm->player.get()) {
        const int hp = p->currentHP();
        if (lastHP_ > 0 && hp <= 0) ++fightRec_.knockOuts;
        if (lastHP_ == 0 && hp > 0) ++fightRec_.revives;
        lastHP_ = hp;
    }
    Engine& e = Engine::Get();
    if (thrown_) {
        // Still this scene's? A replay builds the room anew.
        objects_.clear();
        e.FindObjectsOfType<DropObject>(objects_);
        if (std::find(objects_.begin(), objects_.end(), thrown_) == objects_.end()) {
            thrown_ = nullptr;
        } else if (thrownAt_ < 0) {
            if (thrown_->dropChecking) thrownAt_ = sceneTime_;  // in flight: it can hurt her now
            else if (sceneTime_ > 0 && fightStep_ == FightStep::Fetch) thrown_ = nullptr;  // never left
        } else if (!thrown_->dropChecking) {
            // A hit ends the object's dangerous time early; otherwise it runs out at kCheckTime.
            if (sceneTime_ - thrownAt_ < DropObject::kCheckTime - 0.05) ++fightRec_.hits;
            thrown_ = nullptr;
        }
    }
    const bool won = Shown(e.FindObjectOfType<PopupGameOver>());
    if (won || Shown(e.FindObjectOfType<PopupFailed>())) {
        fightRec_.result = won ? "win" : "loss";
        resultSeen_ = true;
    }
}

void AutoPlayer::PlayFight() {
    BF1GameManager* gm = BF1GameManager::Existing();
    if (!gm || resultSeen_ || Time::timeScale() <= 0) {
        hands_.Stick({0, 0});
        return;
    }
    BF1Player* p = gm->player.get();
    BF1Boss* boss = gm->boss.get();
    if (!p || !boss) return;
    if (!p->CanControl()) {
        hands_.Stick({0, 0});
        hands_.LiftLook();
        UIManager* ui = gm->uimanager.get();
        BF1UI* hud = ui ? ui->bF1UI.get() : nullptr;
        if (hud && Usable(hud->reviveNowButton.get()) && tapCooldown_ == 0 && hands_.Tap(*hud->reviveNowButton))
            tapCooldown_ = 30;
        return;
    }
    PlayerCam* cam = p->GetComponent<PlayerCam>();
    if (!cam || !cam->camFPS) return;
    const Vector3 eye = cam->camFPS->transform().position();
    const Vector3 me = p->transform().position();
    const bool holding = p->holdObject && p->holdObject->Busy;
    auto button = [&](const char* name) -> Button* {
        GameObject* o = scene_ ? scene_->Find(name) : nullptr;
        return o ? o->GetComponent<Button>() : nullptr;
    };
    if (fightStepTime_ > 10) SetFightStep(FightStep::Fetch);  // lost its way: start over

    // Walks the other way from `away` (a sum of directions on the floor), whatever the hands do.
    auto stepAway = [&](Vector2 away) {
        const Vector3 f = cam->camFPS->transform().forward();
        const float yaw = std::atan2(f.x, f.z);
        const Vector2 fwd(std::sin(yaw), std::cos(yaw)), right(std::cos(yaw), -std::sin(yaw));
        const Vector2 dir = glm::normalize(away);
        hands_.Stick({glm::dot(dir, right), glm::dot(dir, fwd)});
    };

    // The club is out and close: a player who has learnt the fight jumps; an expert also walks
    // out from under it while it is still on its way.
    if (skill_.level != AutoplayLevel::Novice) {
        BF1BossSkillObject* club = Engine::Get().FindObjectOfType<BF1BossSkillObject>();
        if (club && Shown(club)) {
            const Vector3 c = club->transform().position();
            const Vector2 off(me.x - c.x, me.z - c.z);
            const float d = glm::length(off);
            Button* jump = button("JumpButton");
            if (sceneTime_ - jumpedAt_ > 1.5 && d < 0.6f && Usable(jump) && hands_.Tap(*jump)) {
                jumpedAt_ = sceneTime_;
                return;
            }
            if (skill_.level == AutoplayLevel::Expert && d < kClubClear) {
                stepAway(d > 1e-3f ? off : Vector2(1, 0));
                return;
            }
        }
    }

    // A danger marker under the feet: walk straight off it.
    if (GameObject* pool = scene_ ? scene_->Find("DangerPool") : nullptr) {
        const float chance = DodgeChance(skill_.level);
        Vector2 away(0);
        for (int i = 0; i < pool->transform().childCount(); ++i) {
            const Transform* m = pool->transform().GetChild(i);
            if (!m->gameObject().activeInHierarchy()) continue;
            const Vector3 at = m->position();
            const Vector2 off(me.x - at.x, me.z - at.z);
            const float d = glm::length(off);
            if (d >= kMarkerClear || !Dodges(at, chance)) continue;
            away += d > 1e-3f ? off / d : Vector2(1, 0);
        }
        if (glm::length(away) > 1e-3f) {
            stepAway(away);
            return;
        }
    }

    switch (fightStep_) {
        case FightStep::Fetch: {
            if (holding) {
                SetFightStep(FightStep::Carry);
                return;
            }
            objects_.clear();
            Engine::Get().FindObjectsOfType<DropObject>(objects_);
            DropObject* best = nullptr;
            float bestDistance = 1e9f;
            for (DropObject* o : objects_) {
                if (o->InUse || o->usedByPlayer) continue;
                const Vector3 at = o->transform().position();
                if (at.z > 1.3f) continue;  // under the boss
                const float dist = std::hypot(at.x - me.x, at.z - me.z);
                if (dist < bestDistance) bestDistance = dist, best = o;
            }
            if (!best) {
                hands_.Stick({0, 0});
                return;
            }
            fetchAt_ = best->transform().position();
            const Vector2 yp = YawPitch(eye, fetchAt_);
            const float yawOff = std::abs(DeltaAngle(cam->rotationX, yp.x));
            LookToward(yp.x, bestDistance > kGrabReach ? 0 : yp.y, 2);
            if (bestDistance > kGrabReach) {
                hands_.Stick({0, yawOff < 25 ? 1.f : 0.f});
            } else {
                hands_.Stick({0, 0});
                SetFightStep(FightStep::Grab);
            }
            return;
        }
        case FightStep::Grab: {
            if (holding) {
                SetFightStep(FightStep::Carry);
                return;
            }
            const Vector2 yp = YawPitch(eye, fetchAt_);
            if (!AimBySight(hands_, *cam, yp.x, yp.y, 1.5f)) return;
            if (!acted_) {
                Button* grab = button("GrabButton");
                if (Usable(grab) ? hands_.Tap(*grab) : hands_.PressKey(Key::E)) acted_ = true;
                return;
            }
            if (fightStepTime_ > 1.5) SetFightStep(FightStep::Fetch);
            return;
        }
        case FightStep::Carry: {
            if (!holding) {
                SetFightStep(FightStep::Fetch);
                return;
            }
            // Where a throw lands well: a step in front of her, off to one side.
            const Vector3 spot(boss->transform().position().x + 0.6f, me.y, -0.4f);
            const float dist = std::hypot(spot.x - me.x, spot.z - me.z);
            const Vector2 yp = YawPitch(eye, Vector3(spot.x, eye.y, spot.z));
            if (dist > 0.25f && fightStepTime_ < 6) {
                const float yawOff = std::abs(DeltaAngle(cam->rotationX, yp.x));
                LookToward(yp.x, 0, 2);
                hands_.Stick({0, yawOff < 25 ? 1.f : 0.f});
                return;
            }
            hands_.Stick({0, 0});
            SetFightStep(FightStep::Throw);
            yawError_ = Uniform(-skill_.aimError, skill_.aimError);
            pitch_ = skill_.waitsForGreen ? kPitchLow : Uniform(5, 25);
            greenSince_ = -1;
            return;
        }
        case FightStep::Throw: {
            if (!holding) {
                if (fightStepTime_ > 0.6) SetFightStep(FightStep::Fetch);
                return;
            }
            const Vector2 yp = YawPitch(eye, boss->transform().position() + Vector3(0, 1.2f, 0));
            if (!AimBySight(hands_, *cam, yp.x + yawError_, pitch_, 0.8f)) return;
            const bool green = p->_projection && p->_projection->onTarget();
            if (skill_.waitsForGreen && !green && fightStepTime_ < 6) {
                pitch_ += kPitchStep;
                if (pitch_ > kPitchHigh) pitch_ = kPitchLow;
                return;
            }
            if (greenSince_ < 0) greenSince_ = sceneTime_;
            if (sceneTime_ - greenSince_ < skill_.reactionSeconds) return;
            if (!acted_) {
                Button* throwButton = button("ThrowButton");
                if (Usable(throwButton) ? hands_.Tap(*throwButton) : hands_.PressKey(Key::F)) {
                    acted_ = true;
                    ++fightRec_.throws;
                    thrown_ = p->holdObject->CurrentDropObject.get();
                    thrownAt_ = -1;
                }
            }
            return;
        }
    }
}
