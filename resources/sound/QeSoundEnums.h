#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>
#include <string>
#include <variant>

// The enumerations callers of the sound manager pass. Where a member's number is a timeline second
// or a user-property name of an event, the comment says so; member names that build event paths are
// data and keep their spelling.

// What kind of lobby music plays.
VH_ENUM(QeE_LobbyBgmType, int32_t, NONE = 0, LOBBY = 100, RANK = 110, GACHA = 120, AVATAR = 130)

// Whose voice line it is.
VH_ENUM(QeE_VOICE_TYPE, int32_t, NONE = 0, SKILL = 1, ENEMY = 2, CHARACTER = 3)

// The situation of a character line; the number is the line's timeline second on the character's
// event.
VH_ENUM(QeE_CHARACTER_SITUATION, int32_t, ABILITY = 0, SELECT = 1, START = 2, MEET = 3, ATTACK = 4, HIT = 5,
        DIE = 6, WIN = 7, LOSE = 8, SKILL_COMBAT = 9, SKILL_PASSIVE = 10, SKILL_FIELD_1 = 11,
        SKILL_FIELD_2 = 12, NONE = 99)

// The monsters that make sounds, numbered as the monster table's classes.
VH_ENUM(QeE_MONSTER_VOICE, int32_t, None = 0, Crow = 1, Osprey = 2, Bat = 3, Hound = 4, Blood_Hound = 5,
        Gorilla = 6, Bear = 7, Wickline = 8, Dizir = 9)

// The situation of a monster sound; the number is its timeline second.
VH_ENUM(QeE_MONSTER_SITUATION, int32_t, MEET = 0, DAMAGED = 1, ATTACK = 2, DIE = 3, NONE = 10)

// The announcer's lines; the member name is the last part of the announcer's event path.
VH_ENUM(QeE_ANNOUNCE_VOICE_TYPE, int32_t, NONE = 0, alarm_game_select = 1, alarm_game_start = 2,
        alarm_lab = 3, alarm_megaphone_ban = 4, alarm_kill = 5, alarm_survivor = 7, alarm_someone_die = 8)

// The count keys of the announcer: each number is a timeline second and the name of the user
// property holding that line's length.
VH_ENUM(QeE_KILL_KEY, int32_t, First = 0, Double = 1, Triple = 2, Quad = 3, Penta = 4, Hexa = 5, Hepta = 6,
        Octa = 7, Exterminate = 8)
VH_ENUM(QeE_BAN_KEY, int32_t, Ban_1 = 0, Ban_2 = 1, Ban_3 = 2, Ban_4 = 3, Ban_5 = 4, Ban_6 = 5, Ban_7 = 6,
        Ban_8 = 7, Ban_Last = 8)
VH_ENUM(QeE_LAB_KEY, int32_t, OPEN = 0, CLOSE = 1)
VH_ENUM(QeE_SURVIVOR_KEY, int32_t, TWO = 0, THREE = 1, HALF = 2)

// The kinds of skill, item and area effect sounds, one slot each (the two specialty kinds and the
// two duration kinds share theirs).
VH_ENUM(QeE_SKILL_EFFECT_TYPE, int32_t, NONE = 0, DAMAGE = 1, CASTING_START = 2, CASTING_END = 3,
        SPECIALTY = 4, SPECIALTY_RENEW = 5, SELF_EFFECT = 6, STATUS_EFFECT = 7, ITEM_EFFECT = 8,
        FIELD_EFFECT = 9, DURATION_EFFECT_START = 10, DURATION_EFFECT_END = 11, STANDALONE_EFFECT = 12)

// The story channel's slots.
VH_ENUM(QeE_StorySoundType, int32_t, NONE = 0, TALK = 1, EFFECT = 2, BGM = 3)

// The story effects addressed by kind; the member name ends the event path.
VH_ENUM(QeE_StoryEffectType, int32_t, NONE = 0, PROCESS_SHOW = 1, PROCESSING = 2, PROCESSING_DONE = 3,
        GAUGE = 4, PIP_1 = 5, PIP_2 = 6, SHUTDOWN = 7, SIREN_1 = 8, SIREN_2 = 9, SHAKE = 10)

// What a story sound is addressed by: a code (a talk, effect or music code of the story scripts) or
// an effect kind; monostate when the script gave none.
using QeStorySoundCode = std::variant<std::monostate, std::string, QeE_StoryEffectType>;
