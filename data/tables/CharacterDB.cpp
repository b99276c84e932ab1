#include "data/tables/CharacterDB.h"

#include "data/GameDB.h"
#include "data/tables/GameTable.h"
#include "data/text/LocalizationDB.h"
#include "engine/text/Format.h"
#include "resources/QeResourceManager.h"

#include <algorithm>

namespace
{
std::shared_ptr<engine::TextureAsset> Picture(int32_t code, std::string_view format, const std::string& fallback)
{
    QeResourceManager& resources = QeResourceManager::Instance();
    std::shared_ptr<engine::TextureAsset> texture;
    if (code != 0)
        texture = resources.LoadTexture2D(engine::Format(format, code), true);
    if (!texture)
        texture = resources.LoadTexture(fallback, true);
    return texture;
}
} // namespace

std::string CharacterClassData::Name() const
{
    return characterNum == 0 ? std::string() : LocalizationDB::Character("Name", characterNum);
}
std::string CharacterClassData::Code() const
{
    return characterNum == 0 ? std::string() : LocalizationDB::Character("Code", characterNum);
}
std::string CharacterClassData::FullName() const
{
    return characterNum == 0 ? std::string() : LocalizationDB::Character("FullName", characterNum);
}
std::string CharacterClassData::Story() const
{
    return LocalizationDB::Character("Story", characterNum);
}
std::string CharacterClassData::Profile() const
{
    return characterNum == 0 ? std::string() : LocalizationDB::Character("Char_Profile", characterNum);
}
std::optional<std::string> CharacterClassData::Title() const
{
    if (characterNum == 0)
        return std::nullopt;
    return LocalizationDB::CharacterTitle(characterNum);
}
std::string CharacterClassData::GuideLink() const
{
    return characterNum == 0 ? std::string() : LocalizationDB::Character("Guide_Link", characterNum);
}
std::shared_ptr<engine::TextureAsset> CharacterClassData::DefaultSkin() const
{
    return characterNum == 0 ? nullptr : CharacterDB::GetSkinTexture(defaultSkinCode, false);
}
std::shared_ptr<engine::TextureAsset> CharacterClassData::ProfileTexture() const
{
    return CharacterDB::GetProfileSprite(defaultSkinCode);
}

const CharacterClassData* CharacterDB::Find(int32_t characterCode) const
{
    if (const CharacterClassData* row = GameTable::FindFirst(
            characterClasses, [characterCode](const CharacterClassData& r) { return r.characterNum == characterCode; }))
        return row;
    return GameTable::Missing<CharacterClassData>("[CharacterDB.Find data is null] characterCode = {0}", characterCode);
}

const CharacterClassData* CharacterDB::FindClassDataBySkinType(int32_t skinType, bool showLog) const
{
    if (const CharacterClassData* row =
            GameTable::FindFirst(characterClasses, [skinType](const CharacterClassData& r)
                                 { return std::find(r.skins.begin(), r.skins.end(), skinType) != r.skins.end(); }))
        return row;
    if (showLog)
        QeLogger::LogError("[CharacterDB.FindClassDataBySkinType data is null] skinType = {0}", skinType);
    return nullptr;
}

bool CharacterDB::IsDefaultSkin(int32_t characterSkinType) const
{
    return GameTable::Any(characterClasses, [characterSkinType](const CharacterClassData& r)
                          { return r.defaultSkinCode == characterSkinType; });
}

int32_t CharacterDB::GetDefaultSkinType(int32_t characterClass) const
{
    const CharacterClassData* row = Find(characterClass);
    return row ? row->defaultSkinCode : 0;
}

std::string CharacterDB::GetCharacterName(int32_t characterClass) const
{
    const CharacterClassData* row = Find(characterClass);
    return row ? row->Name() : std::string();
}

std::string CharacterDB::GetSkinName(int32_t skinCode) const
{
    return LocalizationDB::CharacterSkinName(skinCode);
}

std::string CharacterDB::GetSkinSlotName(int32_t skinCode) const
{
    return LocalizationDB::CharacterSkinSlotName(skinCode);
}

std::string CharacterDB::GetMatchingSkinName(int32_t skinCode) const
{
    return LocalizationDB::CharacterMatchingName(skinCode);
}

std::shared_ptr<engine::TextureAsset> CharacterDB::GetSkinTexture(int32_t skinCode, bool isOverlay)
{
    return Picture(skinCode, isOverlay ? "CharFullOverlay_{0:00000}" : "CharFull_{0:00000}", "placeholder");
}

std::shared_ptr<engine::TextureAsset> CharacterDB::GetProfileSprite(int32_t skinTypeCode)
{
    return Picture(skinTypeCode, "GoodsTex_CharProfile_{0:00000}", "GoodsTex_CharProfile_00000");
}
