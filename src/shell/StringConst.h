/*
 * Holds shared text as compile-time views of string literals, so using one allocates nothing and
 * the text lives as long as the program. Other code names a constant and passes its text on as a
 * key, to the settings store or to the clip lookup. The text itself is the link: altering a saved
 * key leaves the value under the old key unread, and a clip name that matches no clip plays
 * nothing, with no warning from the lookup.
 */
#pragma once
// Every fixed string of the game in one place: saved-setting keys, the teacher's chat lines and
// the sound clip names. An array of clip names means the player of the sound picks one at random
// unless the caller says otherwise.
#include <array>
#include <string_view>

struct StringConst {
    StringConst() = delete;
    using sv = std::string_view;

    // Saved-setting keys.
    static constexpr sv SAVE_MONEY = "Money";
    // Prefs returns its default of 0.55 while nothing is stored here.
    static constexpr sv SAVE_SETTING_SENSITIVITY = "Save.Sensitivity";
    static constexpr sv SAVE_COMPLETE_TUTORIAL = "Save.Complete.Tutorial";
    // A prefix, not a whole key: id 7 gives "Save.Item.7". Prefs builds the key in a 32-byte
    // buffer and an int can need 11 characters, so this text must not exceed 21.
    static constexpr sv SAVE_ITEM_ = "Save.Item.";  // followed by the item id in decimal
    // The three volumes default to 1 and are written back when the sound manager is created, so
    // these keys exist after a first run.
    static constexpr sv SAVE_SOUND_EFFECT_VOLUME = "SFX.Volume";
    static constexpr sv SAVE_MUSIC_VOLUME = "Music.Volume";
    static constexpr sv SAVE_VIDEO_VOLUME = "Video.Volume";
    // The three flags are stored as 1 or 0. An absent key reads as false, so a first run starts
    // with music, effects and vibration on.
    static constexpr sv SAVE_MUTE_MUSIC = "Mute.Music";
    static constexpr sv SAVE_MUTE_SOUND_EFFECT = "Mute.SFX";
    static constexpr sv SAVE_DISABLE_HAPTIC = "Disable.Haptic";

    // The teacher's chat lines, picked by her anger.
    static constexpr std::array<sv, 5> CONVERSATION_CALM_TEXT = {
        "Keep Quiet!", "Be Silent!", "Be a good student!", "I'm watching you all!", "Don't make me angry!",
    };
    // The count is part of the type: an extra line needs a larger count, and a count above the
    // number of lines would leave empty views at the end for a random pick to land on.
    static constexpr std::array<sv, 5> CONVERSATION_ANGRY_TEXT = {
        "You're getting on my nerves...",
        "Don't make me hit you!",
        "Bad students will be punished!",
        "Who did that???",
        "Show yourself!",
    };
    static constexpr std::array<sv, 3> CONVERSATION_INSANE_TEXT = {
        "That's it!!!",
        "Arghhhhhh",
        "I can't take this anymore!",
    };

    // Sound clip names, looked up by the sound manager by exact name.
    static constexpr sv SOUND_CLICK = "MouseClick";
    static constexpr std::array<sv, 2> SOUND_BOSS_THREAT = {"teacher_threaten1", "teacher_threaten2"};
    static constexpr sv SOUND_BOSS_ANGRY = "teacher_angry";
    static constexpr sv SOUND_BOSS_INSANE = "teacher_insane";
    static constexpr sv SOUND_BOSS_SCOLD = "teacher_scold";
    static constexpr sv SOUND_BOSS_DAMAGE = "teacher_damage";
    static constexpr sv SOUND_BOSS_CAUGHT = "teacher_caught";
    static constexpr sv SOUND_BOSS_SCREAM = "Scream-Long";
    static constexpr sv SOUND_BOSS_FIRE = "teacher_fire";
    static constexpr sv SOUND_BOSS_LIGHTNING = "teacher_zap";
    static constexpr sv SOUND_BOSS_DIAPER = "teacher_vommit";
    static constexpr sv SOUND_BOSS_ATTACK = "teacher_slap";
    static constexpr std::array<sv, 3> SOUND_STUDENT_LAUGH = {"student_laugh1", "student_laugh2",
                                                              "student_laugh3"};
    static constexpr std::array<sv, 3> SOUND_STUDENT_HELLO = {"student_hello_1", "student_hello_2",
                                                              "student_hello_3"};
    static constexpr sv SOUND_STUDENT_SCARED = "student_scared";
    static constexpr sv SOUND_STUDENT_CRY = "sutdent_cry";
    static constexpr sv SOUND_BALL_HIT = "VaultDoor";
    static constexpr sv SOUND_FIRE = "FireToonish";
    static constexpr sv SOUND_LIGHTNING = "electric";
    static constexpr sv SOUND_THROW = "ThrowItem";
    static constexpr sv SOUND_BEE = "bee_hive";
    static constexpr sv SOUND_WIN = "win";
    static constexpr sv SOUND_LOSE = "lose";
    static constexpr sv SOUND_BGM_GAME = "bgm_game";
    static constexpr sv SOUND_BGM_MAIN = "BGM";
    static constexpr sv SOUND_COIN_IN = "coin_get";
    static constexpr sv SOUND_CASH_OUT = "cashout";
    static constexpr sv SOUND_MONKEY_SCREAM_SHORT = "monkey_scream_short";
    static constexpr sv SOUND_MONKEY_SCREAM_LONG = "monkey_scream_long";
    static constexpr sv SOUND_MONKEY_SLAP = "monkey_slap";
    static constexpr std::array<sv, 2> SOUND_MONKEY_SCOLD = {"monkey_scold1", "monkey_scold2"};
    static constexpr sv SOUND_MONKEY_TROLLED = "monkey_trolled";
    static constexpr sv SOUND_MONKEY_THROW_BANANA = "monkey_throw_banana";
    static constexpr sv SOUND_MONKEY_DIE = "monkey_die";
    static constexpr sv SOUND_MONKEY_ATTACK_MELEE = "monkey_attack";
    static constexpr std::array<sv, 2> SOUND_MONKEY_HURT = {"monkey_hurt1", "monkey_hurt2"};
};
