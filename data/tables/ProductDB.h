#pragma once

#include "engine/json/Record.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Product;

// A potential skill the shop sells: its goods subtype and its row in the skill table.
class PotentialSkillData
{
public:
    std::string type;
    int32_t characterSpecialty = 0;
};
VH_JSON_RECORD(PotentialSkillData, (type, "t"), (characterSpecialty, "cs"))

// Rows of the cosmetic tables, by the subtype text of their goods (`p_type`).
struct FurnitureType
{
    int32_t p_code = 0;
    std::string p_type;
};
struct AvatarType
{
    std::string p_type;
    int32_t p_code = 0;
    std::string p_texture;
};
struct CharacterVoiceType
{
    std::string p_type;
    std::string p_soundName;
    int32_t p_skinCode = 0;
};
struct BgmType
{
    std::string p_type;
    std::string p_fileName;
};
struct ResearcherTitleType
{
    int32_t p_code = 0;
    std::string p_type;
    std::string p_texture;
};
struct MatchingCardType
{
    int32_t p_code = 0;
    std::string p_type;
    std::string p_backgroundType;
};

// The product table: products, potential skills and the cosmetic tables, found by id or goods
// subtype (exact, case-sensitive); a lookup without a row answers null and logs "[ProductDB.X data
// is null] ..." where its table says so.
//
// First form: no load job fills GameDB::product yet, so readers meet the table without rows
// (TableOf); products, draws, packs and the cosmetic XML tables join with the product tables.
class ProductDB
{
public:
    struct Model
    {
        std::vector<PotentialSkillData> potentialSkills;
        VH_JSON_FRIEND_RECORD(Model, (potentialSkills, "potentialSkills"))
    };

    std::vector<PotentialSkillData> potentialSkills;
    std::vector<FurnitureType> furniture;
    std::vector<AvatarType> avatars;
    std::vector<CharacterVoiceType> characterVoices;
    std::vector<BgmType> bgms;
    std::vector<ResearcherTitleType> researcherTitles;
    std::vector<MatchingCardType> matchingCards;

    ProductDB() = default;
    explicit ProductDB(Model model) : potentialSkills(std::move(model.potentialSkills)) {}

    // Products are not held yet: these answer null with their lines.
    const Product* Find(std::string_view productId) const;
    const Product* GetChangeTicket(std::string_view subType) const;

    const PotentialSkillData* FindPotentialSkillData(std::string_view subType) const;
    const FurnitureType* FindFurniture(std::string_view subType) const;
    const AvatarType* FindAvatar(std::string_view subType) const;
    const CharacterVoiceType* FindCharacterVoice(std::string_view subType) const;
    const CharacterVoiceType* FindCharacterVoiceBySkinCode(int32_t skinCode) const;
    const BgmType* FindBGM(std::string_view subType) const;
    // Id 0 answers null at once.
    const ResearcherTitleType* FindResearcherTitle(int32_t id) const;
    const ResearcherTitleType* FindResearcherTitle(std::string_view subType) const;
    // A negative code answers null at once.
    const MatchingCardType* FindMatchingCard(int32_t code) const;
    const MatchingCardType* FindMatchingCard(std::string_view subType) const;
};
