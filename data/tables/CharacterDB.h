#pragma once

#include "engine/assets/TextureAsset.h"
#include "engine/json/Record.h"
#include "model/records/MatchEnums.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One playable character class as the "character" table carries it. Its texts are looked up by
// `characterNum` ("Character/{path}/{number:D3}").
//
// First form: the level stats (`ability`) and the diaries join with the rest of the character
// tables.
class CharacterClassData
{
public:
    static constexpr int32_t CharacterClass_None = 0;
    static constexpr int32_t CharacterSkinType_None = 0;

    int32_t characterNum = 0;
    int32_t defaultSkinCode = 0;
    std::vector<int32_t> skins;
    std::vector<int32_t> skills;
    int32_t strategyType = 0;
    std::vector<QeE_WEAPON_TYPE> randomMasteryType;

    // Empty texts for the class 0.
    std::string Name() const;
    std::string Code() const;
    std::string FullName() const;
    std::string Story() const;
    std::string Profile() const;
    // None for the class 0.
    std::optional<std::string> Title() const;
    std::string GuideLink() const;
    // The default skin's full picture; none for the class 0.
    std::shared_ptr<engine::TextureAsset> DefaultSkin() const;
    std::shared_ptr<engine::TextureAsset> ProfileTexture() const;
};
VH_JSON_RECORD(CharacterClassData, (characterNum, "cod"), (defaultSkinCode, "dcs"), (skins, "acs"), (skills, "skil"),
               (strategyType, "ist"), (randomMasteryType, "rmt"))

// The character table: classes by code, skin names and pictures. Lookups scan in payload order;
// a code without a row answers null (logged) or the empty text.
//
// First form: no load job fills GameDB::character yet, so readers meet the table without rows
// (TableOf) and every lookup answers as for a missing row; the skin rows of the skin asset and the
// grades join with the character tables.
class CharacterDB
{
public:
    struct Model
    {
        std::vector<CharacterClassData> characters;
        VH_JSON_FRIEND_RECORD(Model, (characters, "characters"))
    };

    std::vector<CharacterClassData> characterClasses;

    CharacterDB() = default;
    explicit CharacterDB(Model model) : characterClasses(std::move(model.characters)) {}

    const CharacterClassData* Find(int32_t characterCode) const;
    const CharacterClassData* FindClassDataBySkinType(int32_t skinType, bool showLog) const;
    bool IsDefaultSkin(int32_t characterSkinType) const;
    int32_t GetDefaultSkinType(int32_t characterClass) const;
    std::string GetCharacterName(int32_t characterClass) const;
    std::string GetSkinName(int32_t skinCode) const;
    std::string GetSkinSlotName(int32_t skinCode) const;
    std::string GetMatchingSkinName(int32_t skinCode) const;

    // Pictures by skin code: "CharFull_{0:00000}" (overlay: "CharFullOverlay_{0:00000}") and
    // "GoodsTex_CharProfile_{0:00000}"; code 0 gives the fallback picture, a missing one the
    // resource manager's placeholder.
    static std::shared_ptr<engine::TextureAsset> GetSkinTexture(int32_t skinCode, bool isOverlay);
    static std::shared_ptr<engine::TextureAsset> GetProfileSprite(int32_t skinTypeCode);
};
