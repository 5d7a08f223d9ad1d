#pragma once
// The teacher of a chapter: one object carrying Boss, BossBehaviour and BossMovement (with her
// navigation agent, voice and collider), her jointed model and its animator, the ruler she chases
// with, the anchor of her chat bubble and her anger and hit effects.
#include "content/HumanoidRig.h"
#include "platform/core/GameObject.h"

class Boss;
class BossAnimation;
class BossBehaviour;
class BossMovement;
class Scene;
struct Classroom;

enum class TeacherLook { Lady, Monkey };

struct Teacher {
    GameObject* root = nullptr;
    Boss* boss = nullptr;
    BossBehaviour* behaviour = nullptr;
    BossMovement* movement = nullptr;
    BossAnimation* animation = nullptr;
    GameObject* chatAnchor = nullptr;  // BossBehaviour::boxChat: where the bubble floats
    HumanoidRig rig;
};

HumanoidLook TeacherLookOf(TeacherLook look);
// Standing at the room's teaching place, her back to the class. The chat bubble's text is wired
// by the HUD (BossBehaviour::boxChatText).
Teacher MakeTeacher(Scene& scene, TeacherLook look, const Classroom& room);
// The same, in the chapter's clothes (see ChapterLook).
Teacher MakeTeacher(Scene& scene, const HumanoidLook& look, const Classroom& room);
