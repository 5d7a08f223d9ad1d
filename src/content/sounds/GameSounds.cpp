/*
 * Keeps one table that ties each asset name to a length, a recipe and a loop flag, and feeds it to
 * the sound bank. RegisterGameSounds hands the rows over without running a recipe itself, then
 * adds the impact sounds from their own table. SoundsToBuildAtStart walks the same rows and asks
 * the bank for the clips by name, so registration has to come first.
 */
#include "content/sounds/GameSounds.h"

#include <array>
#include <string_view>

#include "content/sounds/ImpactSounds.h"
#include "content/sounds/SoundRecipes.h"
#include "platform/audio/SoundBank.h"

namespace {

using namespace sounds;

// The array below deduces its element type and size from its rows, which is why each row spells
// out GameSound and no count needs updating when one is added.
struct GameSound {
    // Views a string literal in the table, so it stays valid for the whole run.
    std::string_view name;
    // The clip's length, known before it is built: a run without a device plays sounds by name
    // and length only. Each recipe makes exactly this much (the content tests check).
    float seconds;
    // Called without arguments, so a recipe with variants is wrapped in a lambda that fixes the
    // number: "teacher_threaten2" runs TeacherThreaten(2).
    SoundBank::Recipe recipe;
    // Set on the music rows. It also steers SoundsToBuildAtStart, which passes over a looped row
    // unless it is the menu's.
    bool loop = false;
};

// Names are the game's asset names, spelled as the game spells them ("sutdent_cry").
const std::array kGameSounds = {
    GameSound{"MouseClick", 0.045f, MouseClick},
    GameSound{"teacher_threaten1", 1.64f, [] { return TeacherThreaten(1); }},
    GameSound{"teacher_threaten2", 2.04f, [] { return TeacherThreaten(2); }},
    GameSound{"teacher_angry", 1.07f, TeacherAngry},
    GameSound{"teacher_insane", 1.95f, TeacherInsane},
    GameSound{"teacher_scold", 1.41f, TeacherScold},
    GameSound{"teacher_damage", 0.46f, TeacherDamage},
    GameSound{"teacher_caught", 0.76f, TeacherCaught},
    GameSound{"Scream-Long", 2.9f, ScreamLong},
    GameSound{"teacher_fire", 1.6f, TeacherFire},
    GameSound{"teacher_zap", 1.3f, TeacherZap},
    GameSound{"teacher_vommit", 1.62f, TeacherVomit},
    GameSound{"teacher_slap", 0.45f, HardSlap},
    GameSound{"student_laugh1", 0.89f, [] { return StudentLaugh(1); }},
    GameSound{"student_laugh2", 1.14f, [] { return StudentLaugh(2); }},
    GameSound{"student_laugh3", 1.01f, [] { return StudentLaugh(3); }},
    GameSound{"student_hello_1", 0.45f, [] { return StudentHello(1); }},
    GameSound{"student_hello_2", 0.66f, [] { return StudentHello(2); }},
    GameSound{"student_hello_3", 0.47f, [] { return StudentHello(3); }},
    GameSound{"student_scared", 1.16f, StudentScared},
    GameSound{"sutdent_cry", 2.32f, StudentCry},
    GameSound{"VaultDoor", 0.3f, HitThunk},
    GameSound{"FireToonish", 1.3f, FireWhoosh},
    GameSound{"electric", 1.2f, ElectricBuzz},
    GameSound{"ThrowItem", 0.4f, ThrowWhoosh},
    GameSound{"bee_hive", 2.6f, BeeSwarm},
    GameSound{"win", 2.3f, Win},
    GameSound{"lose", 2.6f, Lose},
    GameSound{"bgm_game", ChapterMusicSeconds(1), GameMusic, true},
    GameSound{"BGM", MenuMusicSeconds(), MenuMusic, true},
    GameSound{"coin_get", 0.6f, CoinGet},
    GameSound{"cashout", 1.3f, CashOut},
    GameSound{"monkey_scream_short", 0.62f, MonkeyScreamShort},
    GameSound{"monkey_scream_long", 1.77f, MonkeyScreamLong},
    GameSound{"monkey_slap", 0.62f, MonkeyHardSlap},
    GameSound{"monkey_scold1", 1.42f, [] { return MonkeyScold(1); }},
    GameSound{"monkey_scold2", 1.15f, [] { return MonkeyScold(2); }},
    GameSound{"monkey_trolled", 1.1f, MonkeyTrolled},
    GameSound{"monkey_throw_banana", 0.47f, MonkeyThrowBanana},
    GameSound{"monkey_die", 1.65f, MonkeyDie},
    GameSound{"monkey_attack", 0.4f, MonkeyAttack},
    GameSound{"monkey_hurt1", 0.28f, [] { return MonkeyHurt(1); }},
    GameSound{"monkey_hurt2", 0.3f, [] { return MonkeyHurt(2); }},
    GameSound{"bgm_boss", BossMusicSeconds(), [] { return BossMusic(0); }, true},
    GameSound{"boss_taunt_1", 2.06f, [] { return BossTaunt(1); }},
    GameSound{"boss_taunt_2", 2.23f, [] { return BossTaunt(2); }},
    GameSound{"boss_die", 2.53f, BossDie},
    GameSound{"cast_aoe", 1.8f, CastAoe},
    GameSound{"hit_aoe", 1.9f, HitAoe},
    GameSound{"walk_1", 0.28f, [] { return Footstep(1); }},
    GameSound{"walk_2", 0.28f, [] { return Footstep(2); }},
    GameSound{"player_hurt_1", 0.3f, [] { return PlayerHurt(1); }},
    GameSound{"player_hurt_2", 0.36f, [] { return PlayerHurt(2); }},
    GameSound{"student_die", 1.3f, StudentDie},
    GameSound{"revive", 1.7f, Revive},
    GameSound{"bgm_chapter2", ChapterMusicSeconds(2), [] { return ChapterMusic(2); }, true},
    GameSound{"bgm_chapter3", ChapterMusicSeconds(3), [] { return ChapterMusic(3); }, true},
    GameSound{"bgm_chapter4", ChapterMusicSeconds(4), [] { return ChapterMusic(4); }, true},
    GameSound{"bgm_boss_drive", BossMusicSeconds(), [] { return BossMusic(1); }, true},
    GameSound{"bgm_boss_fury", BossMusicSeconds(), [] { return BossMusic(2); }, true},
};

}  // namespace

void RegisterGameSounds() {
    for (const GameSound& s : kGameSounds) SoundBank::Register(s.name, s.seconds, s.recipe, s.loop);
    // These are the hits by kind of object and the turn cue. The two slaps are rows of the table
    // above, as "teacher_slap" and "monkey_slap".
    RegisterImpactSounds();
}

std::vector<AudioClipPtr> SoundsToBuildAtStart() {
    std::vector<AudioClipPtr> clips;
    // "win" is taken because it doesn't loop, "bgm_game" is passed over because it does, and "BGM"
    // is let through by its exact name, so renaming that row means changing this test too. A null
    // clip is dropped, so callers get no null pointers.
    for (const GameSound& s : kGameSounds)
        if (!s.loop || s.name == "BGM")
            if (AudioClipPtr clip = SoundBank::Get(s.name)) clips.push_back(std::move(clip));
    return clips;
}
