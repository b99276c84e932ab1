#pragma once

#include "engine/json/RecordInfo.h"
#include "engine/reflect/Enum.h"
#include "model/records/CharacterClass.h"
#include "model/records/Goods.h"
#include "model/records/MatchEnums.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Small records about characters that other tables and one answer carry. Each is a plain record
// under short JSON names, read-only once the reader has filled it (CharacterPlayCount excepted:
// its fields are plain), with no behaviour of its own.

// One skin collection of the "collection" table: the skins that complete it and its reward. A
// player's progress may claim the reward once its count of owned skins reaches the number of
// skins listed and the reward has not been taken.
class SkinCollectionData
{
public:
    int32_t code = 0;
    std::vector<int32_t> characterSkinTypes;
    // None when the table sends no reward.
    std::optional<Varnholt::Model::Goods> goods;
};
VH_JSON_RECORD(SkinCollectionData, (code, "cod"), (characterSkinTypes, "csts"), (goods, "gds"))
VH_JSON_RECORD_EXTERN(SkinCollectionData)

// One rank of weapon familiarity in the battle table: the familiarity a weapon type needs for a
// grade. A default-built rank (every member 0, grade NONE) is what the battle table answers for a
// rank it does not have.
class CharacterMasteryRankData
{
public:
    int32_t masteryId = 0;
    QeE_WEAPON_TYPE weaponType = QeE_WEAPON_TYPE::NONE;
    VeteranGrade grade = VeteranGrade::NONE;
    float familiarityExp = 0;
};
VH_JSON_RECORD(CharacterMasteryRankData, (masteryId, "mid"), (weaponType, "wpt"), (grade, "grd"),
               (familiarityExp, "fex"))
VH_JSON_RECORD_EXTERN(CharacterMasteryRankData)

// The player's play statistics by character (the member "characterPlayCount" of the play-count
// answer).
class CharacterPlayCount
{
public:
    int32_t totalPlayCount = 0;
    // Below 1: no character has been played yet.
    int32_t mostPlayedCharacterCount = 0;
    Varnholt::Model::QeE_CharacterClass mostPlayedCharacter = Varnholt::Model::QeE_CharacterClass::None;
    int32_t winCount = 0;
};
VH_JSON_RECORD(CharacterPlayCount, (totalPlayCount, "t"), (mostPlayedCharacterCount, "m"),
               (mostPlayedCharacter, "c"), (winCount, "w"))
VH_JSON_RECORD_EXTERN(CharacterPlayCount)

VH_ENUM(CharacterDifficulty, int32_t, None = 0, Very_Weak = 1, Weak = 2, Normal = 3, Strong = 4,
        Very_Strong = 5)

// A character help record. The record format is kept, although nothing of the game makes or
// reads one from data.
class CharacterHelpData
{
public:
    int32_t code = 0;
    int32_t item1 = 0;
    int32_t subItem1 = 0;
    int32_t item2 = 0;
    int32_t subItem2 = 0;
    int32_t field1 = 0;
    int32_t field2 = 0;
    CharacterDifficulty earlyPhase = CharacterDifficulty::None;
    CharacterDifficulty middlePhase = CharacterDifficulty::None;
    CharacterDifficulty latePhase = CharacterDifficulty::None;
    int32_t help_box1 = 0;
    int32_t help_box2 = 0;
    std::vector<std::string> invenUrl;
};
VH_JSON_RECORD(CharacterHelpData, (code, "cod"), (item1, "ito"), (subItem1, "sio"), (item2, "itt"),
               (subItem2, "sit"), (field1, "fio"), (field2, "fit"), (earlyPhase, "eps"), (middlePhase, "mps"),
               (latePhase, "lps"), (help_box1, "hbo"), (help_box2, "hbt"), (invenUrl, "civ"))
VH_JSON_RECORD_EXTERN(CharacterHelpData)
