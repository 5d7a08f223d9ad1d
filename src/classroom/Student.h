#pragma once
// One pupil of the classroom. Plain classmates pick one of their alternative models, make idle
// gestures, greet the player, sit down with the class and, when their throw clip says so, take a
// random prank object from the pools and throw it at the teacher. The player's pupil (Player)
// derives from it and replaces spawning, throwing and the throw force.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Routine.h"

class AudioSource;
class Ball;
class Boss;
class BossAnimation;
class Player;

class Student : public Component {
public:
    Ref<AudioSource> _audioSource;     // the pupil's voice; found on this object at first use
    Ref<Boss> boss;                    // set by StudentManager at start
    Ref<Player> player;                // set by StudentManager at start
    Ref<BossAnimation> thisAnimation;  // the driver of the visible model
    Ref<Transform> throwPos;           // hand point: where objects are held and released
    Ref<GameObject> poisonEffect;      // played (activated afresh) by a diaper this pupil uses
    float _force = 20;                 // throw strength
    Coroutine corRandomAnim;           // the idle-gesture timer
    Ref<Ball> currentBall;             // the object in the hand

    void Start() override;

    // The player gazed at this pupil long enough: hello, a look at the player and a wave.
    void LookAtPlayer();
    // The class sits down: sit, look left, look right, stand up, 1.5 s apart.
    void Sit(bool sit);

    // Run by the throw clip's OnSpawnBall and OnThrowBall events.
    virtual void SpawnItem();
    virtual void ThrowBall();
    virtual Vector3 GetBallForce();
    // The held object's muzzle direction (forward when it has none).
    virtual Vector3 GetStraighDirection();
    // The teacher punished this pupil.
    virtual void Hit();

    // A one-shot on the pupil's voice; an unknown clip plays nothing.
    void PlayAudio(std::string_view audio);
    AudioSource* audioSource();

    // An idle gesture now, the next 3 to 5 s later.
    void RandomAnim();

protected:
    // Plain classmates only: the pupil's object holds its alternative models as children.
    void ChooseModel();
    void OnWaveComplete();
    // Puts the object in the hand: under throwPos at its origin, unrotated.
    void AttachToHand(Ball& ball);
    // Fires, uses in place or throws what is in the hand, by its kind.
    void UseHeld(Ball& ball);

private:
    Routine IERandomAnim();
    Routine IESit();
};
