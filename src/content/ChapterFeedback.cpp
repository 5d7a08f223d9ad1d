/*
 * Adds the feedback of a chapter to a teacher and a HUD that are already built. Build puts one
 * layer at the bottom of the HUD's canvas, hangs the points labels and two head signs in it, adds
 * the feedback components to the teacher's root and gives them pointers to their pieces. The signs
 * and labels start inactive, and nothing here shows them. The throw button's view is built
 * differently: it goes inside the button itself, from parts found by name.
 */
#include "content/ChapterFeedback.h"

#include <string>

#include "classroom/Boss.h"
#include "classroom/BossAnimation.h"
#include "classroom/BossBehaviour.h"
#include "classroom/ClassmateWarning.h"
#include "classroom/TeacherFeedback.h"
#include "classroom/TurnCue.h"
#include "classroom/UIManager.h"
#include "content/ChapterHud.h"
#include "content/HudWidgets.h"
#include "content/IconArt.h"
#include "content/Palette.h"
#include "content/Teacher.h"
#include "content/ThrowButtonView.h"
#include "content/UiKit.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/CameraShake.h"
#include "player/Player.h"
#include "screens/FloatingPoints.h"
#include "screens/HeadMarker.h"

namespace {

using UiKit::kBottomLeft;
using UiKit::kCenter;
using UiKit::Label;
using UiKit::Panel;

// All kMaxLabels labels are created up front and stored by index, so the loop leaves none of those
// slots empty. They are switched off one by one, while the object carrying the component stays
// active.
FloatingPoints& BuildFloatingPoints(Transform& layer) {
    GameObject& go = GameObject::Create("FloatingPoints", &layer);
    go.AddComponent<RectTransform>().Place(kBottomLeft, {0, 0}, {10, 10});
    FloatingPoints& points = go.AddComponent<FloatingPoints>();
    for (int i = 0; i < FloatingPoints::kMaxLabels; ++i) {
        // Centred on its point: the label's position is where the hit was.
        Text& t = Label(go.transform(), "Points" + std::to_string(i), kCenter, {0, 0}, {300, 90}, "+0",
                        FloatingPoints::kPlayerSize, Color(1, 1, 1));
        t.outlineColor = Color(0.25f, 0.1f, 0.05f, 0.9f);
        t.outlineWidth = 4;
        t.gameObject().SetActive(false);
        points.labels[static_cast<size_t>(i)] = &t;
    }
    return points;
}

// A sign over her head: a HeadMarker following `anchor`, its art a disc of `c` under `art`.
GameObject& BuildHeadSign(Transform& layer, const char* name, Transform* anchor, const Color& c, float size) {
    // The marker sits on the outer object and its art is a child disc (a corner radius of half the
    // size makes the panel round). Callers hang their own shapes on that disc, so that whatever
    // happens to the art happens to them too.
    GameObject& go = GameObject::Create(name, &layer);
    go.AddComponent<RectTransform>().Place(kCenter, {0, 0}, {size, size});
    HeadMarker& marker = go.AddComponent<HeadMarker>();
    marker.anchor = anchor;
    Image& disc = Panel(go.transform(), "Art", kCenter, {0, 0}, {size, size}, c, size / 2);
    disc.raycastTarget = false;
    marker.art = &disc.transform();
    go.SetActive(false);
    return go;
}

GameObject& BuildWarningMarker(Transform& layer, Transform* anchor) {
    GameObject& go = BuildHeadSign(layer, "ClassmateWarning", anchor, Color(0.95f, 0.3f, 0.12f), 84);
    Transform& disc = *go.GetComponent<HeadMarker>()->art;
    // A disc of 70 centred on one of 84 leaves an edge of 7 units of the darker colour around it.
    Panel(disc, "Rim", kCenter, {0, 0}, {70, 70}, Color(1.0f, 0.55f, 0.15f), 35).raycastTarget = false;
    Text& mark = Label(disc, "Mark", kCenter, {0, 2}, {84, 84}, "!", 68, Color(1, 1, 1));
    mark.outlineColor = Color(0.4f, 0.08f, 0.02f, 0.9f);
    mark.outlineWidth = 3;
    return go;
}

// An open eye: she is about to look.
GameObject& BuildTurnHint(Transform& layer, Transform* anchor) {
    GameObject& go = BuildHeadSign(layer, "TurnCue", anchor, Color(0.12f, 0.12f, 0.2f, 0.85f), 96);
    HeadMarker& marker = *go.GetComponent<HeadMarker>();
    marker.beatHz = 0;  // it lasts half a second: no time to beat
    // Painted from back to front: white, iris, pupil, and a glint moved 5 up and left of the
    // centre. The picture is then shown at 80 units inside the 96 unit sign, which leaves 8 units
    // of dark disc at either side.
    IconCanvas eye(96, 96);
    eye.Ellipse(48, 48, 38, 22, Color(1, 1, 1));
    eye.Disc(48, 48, 15, Color(0.25f, 0.45f, 0.8f));
    eye.Disc(48, 48, 7, Color(0.05f, 0.05f, 0.08f));
    eye.Disc(43, 43, 3, Color(1, 1, 1, 0.9f));
    Image& art = Panel(*marker.art, "Eye", kCenter, {0, 0}, {80, 80}, Color(1, 1, 1));
    UiKit::Picture(art, eye.ToTexture("turn_cue_eye"));
    return go;
}

// Both early returns come before anything is added, so a button without a "Face" child stays as it
// was built. The part names have to match the ones BuildChapterHud gives them.
void BuildThrowButtonView(const ChapterHud& hud, Player& player) {
    if (!hud.throwButton) return;
    Transform& rim = hud.throwButton->transform();
    Transform* face = rim.Find("Face");
    if (!face) return;
    ThrowButtonView& view = rim.gameObject().AddComponent<ThrowButtonView>();
    view.player = &player;
    // The plain paper ball of the face goes away while a picture stands in for it.
    GameObject& plain = GameObject::Create("PlainArt", face);
    plain.AddComponent<RectTransform>().Stretch();
    // Ball and crease are gathered under one parent so that a single switch hides or shows both. A
    // part that isn't found is passed over.
    for (const char* part : {"Ball", "Crease"})
        if (Transform* t = face->Find(part)) t->SetParent(&plain.transform(), true);
    view.plainArt = &plain;
    Image& icon = Panel(*face, "HeldItem", kCenter, {0, 38}, {120, 120}, Color(1, 1, 1));
    UiKit::Picture(icon, IconArt::Item(ObjectType::PaperBall));
    view.icon = &icon;
    view.iconTexture = icon.gameObject().GetComponent<ImageTexture>();
    icon.gameObject().SetActive(false);
    // The pictures are indexed by the enum's value, so this relies on ObjectType running from 0 to
    // kObjectTypeCount - 1 without gaps.
    for (int k = 0; k < kObjectTypeCount; ++k)
        view.pictures[static_cast<size_t>(k)] = IconArt::Item(static_cast<ObjectType>(k));
    // Created last, so that it lies over the item and the label. It has the face's own size and
    // radius, 276 and 138, and so dims the whole face when full; it takes no raycasts, to leave
    // the press to the button beneath.
    Image& sweep =
        Panel(*face, "Cooldown", kCenter, {0, 0}, {276, 276}, Color(0.05f, 0.05f, 0.12f, 0.55f), 138);
    sweep.type = Image::Type::Filled;
    sweep.fillMethod = FillMethod::Radial360;
    sweep.fillOrigin = FillOrigin::Top;
    sweep.raycastTarget = false;
    sweep.gameObject().SetActive(false);
    view.sweep = &sweep;
}

}  // namespace

// Without the teacher's root, her boss or the HUD's UIManager nothing at all is built. The other
// gaps cost less: no camera means no shake, and no animation leaves the cue without its animator.
// Call it once the teacher, the HUD and the player's pupil exist.
void ChapterFeedback::Build(Scene&, const Teacher& teacher, const ChapterHud& hud, Player& player,
                            GameObject* camera, const std::vector<Ref<Student>>& classmates) {
    if (!teacher.root || !teacher.boss || !hud.ui) return;
    Transform& canvas = hud.ui->gameObject().transform();
    // Under every panel and popup of the HUD: these belong to the room, not to the screen.
    GameObject& layer = GameObject::Create("HitFeedback", &canvas);
    // Stretched over the whole canvas, so that an anchor such as kBottomLeft inside the layer
    // means the canvas's own corner.
    layer.AddComponent<RectTransform>().Stretch();
    layer.transform().SetAsFirstSibling();

    TeacherFeedback& feedback = teacher.root->AddComponent<TeacherFeedback>();
    feedback.model = teacher.boss->model;
    feedback.floatingPoints = &BuildFloatingPoints(layer.transform());
    if (camera) feedback.punishShake = &camera->AddComponent<CameraShake>();
    // The link runs both ways: the feedback has the boss's model to work on, and the boss has the
    // feedback to report to. Without this line the component would exist but the boss would not
    // know of it.
    teacher.boss->feedback = &feedback;

    TurnCue& cue = teacher.root->AddComponent<TurnCue>();
    cue.boss = teacher.boss;
    cue.behaviour = teacher.behaviour;
    if (teacher.animation) cue.animator = teacher.animation->GetComponent<Animator>();
    // Both signs follow this one transform. A rig without a head falls back to the teacher's root,
    // so the signs still have something to follow.
    Transform* head = teacher.rig.head ? teacher.rig.head : &teacher.root->transform();
    cue.hint = &BuildTurnHint(layer.transform(), head);

    ClassmateWarning& warning = teacher.root->AddComponent<ClassmateWarning>();
    warning.behaviour = teacher.behaviour;
    warning.classmates = classmates;
    warning.marker = &BuildWarningMarker(layer.transform(), head);

    BuildThrowButtonView(hud, player);
}
