#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>

// The enumerations of match records and tables; their display functions are in
// MatchEnumExtensions.h. Numbers travel on the wire and in tables, so the values are fixed.

// Weapon type of an item or a mastery. `Random` marks a random mastery in records.
VH_ENUM(QeE_WEAPON_TYPE, int32_t, NONE = 0, BLADE = 1, BOW = 2, BLADE_STAB = 3, BLUNT = 4, GUN = 5, STAB = 6,
        PUNCH = 7, THROW = 8, Random = 999)

// Kind of crafting target in the navigator; 1 to 8 share the weapon types' numbers.
VH_ENUM(StrategyType, int32_t, NONE = 0, BLADE = 1, BOW = 2, BLADE_STAB = 3, BLUNT = 4, GUN = 5, STAB = 6,
        PUNCH = 7, THROW = 8, HACK = 9, TRAP = 10, RANDOM = 11)

// Item kind; also the key of an equipment slot. 11 is not used.
VH_ENUM(ItemType, int32_t, NONE = 0, ARM_PROTECTOR = 1, CHEST_PROTECTOR = 2, HEAD_PROTECTOR = 3, LEG_PROTECTOR = 4,
        TRINKET = 5, HEALTH_FOOD = 6, STAMINA_FOOD = 7, WEAPON = 8, ENHANCEMENT = 9, AMMO = 10, TRAP = 12,
        MATERIAL = 13, SPECIAL = 14)

VH_ENUM(ItemGrade, int32_t, NONE = 0, COMMON = 1, UNCOMMON = 2, RARE = 3, EPIC = 4, LEGEND = 5)

// Tag shown on an item.
VH_ENUM(ItemOption, int32_t, NONE = 0, HAVE = 1, RECOMMAND = 2, TRASH = 3, BROKEN = 4, NAVI_MATERIAL = 5,
        LOW_VETERAN_GRADE = 6)

// Action button of an item popup.
VH_ENUM(ItemUseType, int32_t, None = 0, Get = 1, Mix = 2, Abandon = 3, Use = 4, Drop = 5, UnEquip = 6, Equip = 7,
        Install = 8, CastingToGet = 9, DropSupplyItem = 10, Upload = 11, Download = 12)

// Weapon mastery grade.
VH_ENUM(VeteranGrade, int32_t, NONE = 0, F = 1, E = 2, E_PLUS = 3, D = 4, D_PLUS = 5, C = 6, C_PLUS = 7, B = 8,
        B_PLUS = 9, A = 10, A_PLUS = 11, S = 12, SS = 13)

VH_ENUM(WoundType, int32_t, NONE = 0, HEAD = 1, ARM = 2, CHEST = 3, LEG = 4)

VH_ENUM(CharacterStance, int32_t, NONE = 0, BATTLE = 1, AVOID = 2)

// What a casting bar shows, and the bar's colour.
VH_ENUM(CastingType, int32_t, NONE = 0, DURATION_POTENTIAL = 1, BANDAGE = 2, HP_CURE = 3, ST_CURE = 4,
        BULLET_LOAD = 5, ARROW_LOAD = 6, USE_ITEM = 7, TRAP = 8, USE_ITEM_SKILL = 9)
VH_ENUM(MessageBoxBarColor, int32_t, NONE = 0, ORANGE = 1, GREEN = 2, BLUE = 3)

VH_ENUM(TeamNumber, int32_t, NONE = 0, RED = 1, BLUE = 2)

// Special training kind.
VH_ENUM(ActType, int32_t, NONE = 0, TUTORIAL = 1, PRACTICE = 2)

// What a search found.
VH_ENUM(BattleSearchResultType, int32_t, NONE = 0, BURNOUT = 1, TRAP = 2, ENCOUNTER_ENEMY = 3,
        ENCOUNTER_MONSTER = 4, FIND_DEAD_ENEMY = 5, FIND_DEAD_MONSTER = 6, FIND_FIELD_ITEM = 7,
        EXP_ACQUISITION = 8, FIND_CLUE = 9)

VH_ENUM(PhaseType, int32_t, NONE = 0, REST = 100, PHASE_1 = 101, PHASE_2 = 102, PHASE_3 = 103, PHASE_4 = 104,
        PHASE_5 = 105, PHASE_6 = 106, PHASE_7 = 107, PHASE_8 = 108, PHASE_9 = 109, PHASE_10 = 110,
        VOTE_END = 200)

// Item codes the client names.
VH_ENUM(QeE_Item, int32_t, NONE = 0, CRUDE_GLOVE = 11000, CRUDE_BAT = 12000, CRUDE_AX = 13000, CRUDE_AWL = 14000,
        CRUDE_BALL = 16000, CRUDE_BOW = 17000, CRUDE_GUN = 18000, QUEEN_OF_HEART = 22045, HEARTBIT_SENSOR = 23017,
        OPG = 23018, RADAR = 23020, BOOTS_OF_ZEPHYRUS = 24018, BREAD = 31007, SORGHUM_WINE = 32014, ARROW = 41001,
        BULLET = 42001, NAIL = 52001, WHETSTONE = 52002, SILENCER = 53001, SYSTEM_PASSCODE = 53004,
        STIMULANT = 53005, SMOKE_SHELL = 53007, JEOMHYEOLBUB = 53008, NETWORK_PC = 53009, CLANG_CLATTER = 53010,
        WIZARD_FISHING_POLE = 53011, COARSE_SILENCER = 53012)
