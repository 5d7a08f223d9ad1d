/*
 * Assembles a playable chapter in the given scene, in the order the parts depend on each other:
 * item data, room, teacher, pupils, managers, HUD, and then what joins them. The builders return
 * structs of pointers, and Build copies those pointers across, for example from the HUD into the
 * player. The structs end with the function, while the objects stay in the scene. The boss fight
 * is passed straight on to its own builder.
 */
#include "content/ChapterScene.h"

#include "platform/render/ParticleSystem.h"

#include "classroom/Boss.h"
#include "classroom/BossBehaviour.h"
#include "classroom/GameManager.h"
#include "classroom/Student.h"
#include "classroom/StudentManager.h"
#include "classroom/UIManager.h"
#include "content/BossFightScene.h"
#include "content/ChapterFeedback.h"
#include "content/ChapterHud.h"
#include "content/ChapterLook.h"
#include "content/ClassReactions.h"
#include "content/Classroom.h"
#include "content/DeveloperKeys.h"
#include "content/GameScenes.h"
#include "content/ItemCatalogue.h"
#include "content/ItemPanelView.h"
#include "content/Pupils.h"
#include "content/SpecialItems.h"
#include "content/Teacher.h"
#include "content/ThrowControl.h"
#include "content/Throwables.h"
#include "content/TutorialView.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenTransition.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "shell/DataContainer.h"

void ChapterScene::Build(Scene& scene, int chapter) {
    // The scene is the chapter being played, however it was reached (the menu sets it too).
    GameManager::currentChapter = chapter;

    GameObject& data = scene.CreateGameObject("DataContainer");
    // Loaded ahead of the room and the pupils, so that the item list is in place for whatever is
    // built after it.
    data.AddComponent<DataContainer>().Items = ItemCatalogue::LoadDefaultFile();

    const ChapterLook& look = ChapterLook::For(chapter);
    Classroom room = BuildClassroom(scene, look.room);
    SpecialItems::Build(room);
    Throwables::BuildObjectPools(scene);

    Teacher teacher = MakeTeacher(scene, look.teacher, room);

    // One cache serves the classmates and the player's pupil alike, so it has to outlive both
    // steps.
    RigMeshCache looks;
    std::vector<Ref<Student>> classmates;
    // Shifts the run of looks by chapter: chapter 1 starts at 2 and chapter 2 at 4. It goes up
    // when a pupil is seated and not for a skipped seat, so the run has no gaps.
    int lookOffset = chapter * 2;
    // Ends at kClassmates pupils or when the seats run out, whichever comes first. The last two
    // seats stay free by index: of 12 seats, those would be 10 and 11.
    for (int seat = 0;
         seat < static_cast<int>(room.seats.size()) && static_cast<int>(classmates.size()) < kClassmates;
         ++seat) {
        // The player's seat, and the back-right desk: the class has eight pupils and the player.
        if (seat == room.playerSeat || seat >= static_cast<int>(room.seats.size()) - 2) continue;
        classmates.emplace_back(
            &Pupils::MakeClassmate(scene, room, seat, lookOffset++, looks, &teacher.root->transform()));
    }
    Pupils::PlayerPupil pupil = Pupils::MakePlayerPupil(scene, room, looks);

    GameObject& managerGo = scene.CreateGameObject("StudentManager");
    StudentManager& students = managerGo.AddComponent<StudentManager>();
    students.boss = teacher.boss;
    students.player = pupil.player;
    // The same list goes to the manager, the reactions and the feedback, so all three work with
    // the same pupils.
    students.listStudent = classmates;
    managerGo.AddComponent<ClassReactions>().classmates = classmates;

    // The HUD needs the teacher's chat anchor and the teacher needs the HUD's text, so she is
    // built first and gets her text afterwards. The player's ring and ad icon are filled in late
    // for the same reason.
    ChapterHud hud = BuildChapterHud(scene, teacher.chatAnchor);
    teacher.behaviour->boxChatText = hud.chatText;
    pupil.player->interactFillImage = hud.interactFill;
    pupil.player->interactFillAdsIcon = hud.interactAdsIcon;

    ThrowControl& control = pupil.player->gameObject().AddComponent<ThrowControl>();
    control.player = pupil.player;
    // A pupil without an arm leaves this null, and the rest of the control is still set up.
    control.arm = pupil.arm ? pupil.arm->GetComponent<Animator>() : nullptr;
    // The button keeps a Ref to the control and looks it up at each click, so a click does nothing
    // once the Ref is empty.
    hud.throwButton->onClick.AddListener([c = Ref<ThrowControl>(&control)] {
        if (ThrowControl* t = c.get()) t->Throw();
    });
    // The item panel is built first, since the tutorial takes its result as an argument.
    BuildTutorial(scene, hud, BuildItemPanel(scene, hud, *pupil.player));
    ChapterFeedback::Build(scene, teacher, hud, *pupil.player, pupil.camera, classmates);

    GameObject& gmGo = scene.CreateGameObject("GameManager");
    GameManager& gm = gmGo.AddComponent<GameManager>();
    gm.uiManager = hud.ui;
    gm.transitionAnimator = hud.transition;
    gm.maxPoint = GameManager::kHandOverPoint;
    gm.music = look.music;

    if (DeveloperMode()) {
        GameObject& dev = scene.CreateGameObject("DeveloperKeys");
        DeveloperKeys& keys = dev.AddComponent<DeveloperKeys>();
        keys.player = pupil.player;
        keys.ui = hud.ui;
    }

    // Effects that wait hidden for their moment (the diaper's stink, the anger steam) get their
    // particle buffers now rather than in the frame they first play.
    std::vector<ParticleSystem*> effects;
    // Runs at the very end so that it reaches the objects of all the builders above; one created
    // later in play isn't covered. The vector is reused, and clearing it keeps one object's
    // systems from being handled again with the next.
    for (const auto& go : scene.objects()) {
        effects.clear();
        go->GetComponents<ParticleSystem>(effects);
        for (ParticleSystem* p : effects) p->EnsureBuffer();
    }
}

void ChapterScene::BuildBossFight(Scene& scene, int chapter) {
    BossFightScene::Build(scene, chapter);
}
