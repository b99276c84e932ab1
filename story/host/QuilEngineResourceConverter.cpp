/*
 * Translates the names written in story scripts into resource names, sprites and sound calls.
 * ConvertPath sorts an object name into a kind by trying enumerations in turn and leaves the
 * building of the name to the matching helper. ConvertSprite cuts one atlas entry out as a sprite
 * with borders. The sound half passes names on to QeSoundManager, checking effect and monster
 * names against their enumerations first; PlayTalk also depends on the type of the story now
 * running.
 */
#include "story/host/QuilEngineResourceConverter.h"

#include "core/QeEnum.h"
#include "core/QeLogger.h"
#include "engine/ui/UIAtlas.h"
#include "model/records/CharacterClass.h"
#include "resources/QeResourceManager.h"
#include "resources/sound/QeE_SOUND_FX_TYPE.h"
#include "resources/sound/QeSoundEnums.h"
#include "resources/sound/QeSoundManager.h"
#include "story/QeQuillmereManager.h"
#include "story/QeTutorialStoryManager.h"

#include <cstdio>
#include <vector>

using namespace IlvennePass::Story;

namespace
{

// Keeps empty parts: "a..b" gives "a", "" and "b". Even an empty text gives one empty part, so
// callers may read the first part without a check.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true)
    {
        size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

// Changes ASCII letters only, which lie 32 apart from their capitals; used here for the error
// text.
std::string Upper(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return text;
}

// A name of the enumeration by the all-case rules, without the conversion's failure log.
template <class T> bool IsAllCaseMember(const std::string& name)
{
    // Zero stands for "not found", so a member whose value is 0 does not count as a member either.
    return !name.empty() && static_cast<int32_t>(QeEnum::ConvertAllCase<T>(name)) != 0;
}

// Pads to three digits, 7 to "007"; a larger number keeps all its digits. The buffer has room for
// every 32-bit value with its sign.
std::string Digits3(int32_t value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "%03d", value);
    return buffer;
}

} // namespace

// Returns an empty text when nothing matches. The skin code is written only on the character path,
// so callers must set it beforehand if they read it for other kinds.
std::string QuilEngineResourceConverter::ConvertPath(const std::string& objectName, const std::string& option,
                                                     int32_t& skinCode) const
{
    if (objectName.empty() || option.empty())
        return {};
    // The order decides when a name belongs to several enumerations: character class first, then
    // monster, researcher and actor type.
    if (IsAllCaseMember<Varnholt::Model::QeE_CharacterClass>(objectName))
        return ConvertCharacterActorSkinPath(objectName, option, skinCode);
    if (IsAllCaseMember<MonsterActor>(objectName))
        return ConvertMonsterActorPath(objectName);
    if (IsAllCaseMember<ResearcherActor>(objectName))
        return objectName;
    // For these names the option itself is the resource name, while a researcher above is found by
    // the object name.
    if (IsAllCaseMember<ActorType>(objectName))
        return option;
    return {};
}

std::string QuilEngineResourceConverter::ConvertCharacterActorSkinPath(const std::string& characterName,
                                                                       const std::string& state,
                                                                       int32_t& skinCode) const
{
    // The state reads as an expression, optionally followed by a dot and a skin; further parts are
    // ignored.
    const std::vector<std::string> parts = Split(state, '.');
    const int32_t c =
        static_cast<int32_t>(QeEnum::ConvertAllCase<Varnholt::Model::QeE_CharacterClass>(characterName));
    const auto expression = QeEnum::ConvertAllCase<QeE_CharacterState>(parts[0]);
    const int32_t e = static_cast<int32_t>(expression);
    // Leaves before the skin code is touched, so a failed conversion keeps the caller's value.
    if (c == 0 || e == 0)
    {
        QeLogger::LogError(
            "[QuilEngineResourceConverter.ConvertActorSkinPath] character Name or state is wrong || " +
            characterName + " || " + Upper(characterName) + " || " + state + " || " + Upper(state));
        return {};
    }
    const bool hasSkin = parts.size() > 1;
    // Class code 7 with a second part of "02" gives "CharFull_00702", and "CharFull_00701" without
    // a second part.
    std::string name = "CharFull_" + Digits3(c) + (hasSkin ? parts[1] : std::string("01"));
    // The suffix is the enumeration's own spelling, not the script's, so the letter case used in
    // the script does not reach the resource name.
    if (expression != QeE_CharacterState::DEFAULT)
        name += "_" + std::string(engine::Enum<QeE_CharacterState>::Name(expression));
    skinCode = c * 100 + 1;
    return name;
}

// A monster value of 12 gives "MobFull_012". ConvertPath has already ruled out a value of 0.
std::string QuilEngineResourceConverter::ConvertMonsterActorPath(const std::string& monsterName) const
{
    return "MobFull_" + Digits3(static_cast<int32_t>(QeEnum::ConvertAllCase<MonsterActor>(monsterName)));
}

std::optional<QuilEngineSprite>
QuilEngineResourceConverter::ConvertSprite(const std::string& spriteName,
                                           const std::shared_ptr<const engine::ui::UIAtlas>& atlas,
                                           int correctValue) const
{
    if (atlas == nullptr || spriteName.empty())
    {
        QeLogger::LogError("[QuilEngineResourceConverter.Convertsprite] name empty or atlas is Null");
        return std::nullopt;
    }
    std::string textureName = atlas->TextureName();
    if (textureName.empty())
        return std::nullopt;
    // The texture is loaded by its name without the extension.
    if (const size_t dot = textureName.rfind('.'); dot != std::string::npos)
        textureName.resize(dot);
    std::shared_ptr<engine::TextureAsset> texture =
        QeResourceManager::Instance().LoadTexture(textureName, false);
    if (texture == nullptr)
        return std::nullopt;
    const engine::ui::UISpriteData* entry = atlas->GetSprite(spriteName);
    if (entry == nullptr)
    {
        QeLogger::Log("spriteData is Null || spriteName = " + spriteName);
        return std::nullopt;
    }
    // An entry without an area cannot give a sprite, so it is refused here instead of reaching the
    // renderer.
    if (entry->width <= 0 || entry->height <= 0)
    {
        QeLogger::LogError("[QuilEngineResourceConverter.Convertsprite] sprite is Null");
        return std::nullopt;
    }
    QuilEngineSprite made;
    made.name = spriteName;
    // The local pointer is empty after this move, so the height below must be read through the
    // sprite.
    made.sprite.texture = std::move(texture);
    // Atlas entries count y from the texture's top; sprites from its bottom.
    made.sprite.x = static_cast<float>(entry->x);
    // For a texture 1024 high, an entry at y 100 with height 50 and no correction starts at 1024 -
    // 0 - 100 - 50 = 874 from the bottom. A correction of 2 lowers that to 872.
    made.sprite.y =
        static_cast<float>(made.sprite.texture->Height() - correctValue - entry->y - entry->height);
    made.sprite.width = static_cast<float>(entry->width);
    made.sprite.height = static_cast<float>(entry->height);
    made.sprite.pivotX = 0.5f;
    made.sprite.pivotY = 0.5f;
    made.sprite.pixelsPerUnit = 100.0f;
    // The entry's top border goes where the factory reads the bottom one and its bottom border
    // where it reads the top one: the story's popups were laid out against this order.
    made.borderLeft = entry->borderLeft;
    made.borderBottom = entry->borderTop;
    made.borderRight = entry->borderRight;
    made.borderTop = entry->borderBottom;
    return made;
}

// Logs why a name is refused, so callers only have to stop. It is also the guard for the lookups
// by name, whose results are used without another check.
template <class T> bool QuilEngineSoundConverter::IsDefineEnum(const std::string& sound)
{
    if (sound.empty())
    {
        QeLogger::LogError("[IlvenneSoundConverter.IsDefineEnum] fx is Null or Empty || " + sound);
        return false;
    }
    if (!engine::Enum<T>::IsDefined(sound))
    {
        QeLogger::LogError("[IlvenneSoundConverter.IsDefineEnum] fx Not Found || " + sound);
        return false;
    }
    return true;
}

// The template's body lives in this source file, so other source files can link only against the
// types instantiated here; a further enumeration used elsewhere needs its own line.
template bool QuilEngineSoundConverter::IsDefineEnum<QeE_SOUND_FX_TYPE>(const std::string&);
template bool QuilEngineSoundConverter::IsDefineEnum<QeE_MONSTER_VOICE>(const std::string&);

void QuilEngineSoundConverter::PlayFx(const std::string& fx)
{
    if (!IsDefineEnum<QeE_SOUND_FX_TYPE>(fx))
    {
        QeLogger::LogError("[IlvenneSoundConverter.PlayFx] Check Failed");
        return;
    }
    // Reading the looked-up value directly relies on the check above having passed.
    QeSoundManager::Instance().PlayFx(*engine::Enum<QeE_SOUND_FX_TYPE>::FromName(fx));
}

void QuilEngineSoundConverter::StopFx(const std::string& fx)
{
    if (!IsDefineEnum<QeE_SOUND_FX_TYPE>(fx))
    {
        QeLogger::LogError("[IlvenneSoundConverter.StopFx] Check Failed");
        return;
    }
    QeSoundManager::Instance().StopFx();
}

void QuilEngineSoundConverter::PlayBgm(const std::string& bgm)
{
    // Unlike effects, music names go on unchecked; PlayBgmSteps stops the empty ones.
    QeSoundManager::Instance().PlayBgm(bgm);
}

void QuilEngineSoundConverter::StopBgm()
{
    QeSoundManager::Instance().StopBgm();
}

void QuilEngineSoundConverter::PlayTalk(const std::string& voice)
{
    // In the three tutorial story types a voice is a story sound code, looked up under the
    // tutorial's script name. In other stories it must read as monster, dot, situation.
    const QeE_StoryType type = QeQuillmereManager::Instance().p_currentStoryType();
    if (type == QeE_StoryType::LOBBY_TUTORIAL_STORY || type == QeE_StoryType::INGAME_TUTORIAL_STORY ||
        type == QeE_StoryType::PROLOGUE_TUTORIAL_STORY)
    {
        QeSoundManager::Instance().PlayStorySound(QeTutorialStoryManager::Instance().GetScriptName(),
                                                  QeStorySoundCode(voice), QeE_StorySoundType::TALK, true);
        return;
    }
    const std::vector<std::string> parts = Split(voice, '.');
    // Exactly one dot is needed: both "Wolf" and "Wolf.Hit.2" are refused.
    if (parts.size() != 2)
    {
        QeLogger::LogError("[IlvenneSoundConverter.PlayVoice] splitVoice Length is Wrong");
        return;
    }
    std::string animal = parts[0];
    if (!animal.empty())
    {
        // Brings the name to the form with capitals at word starts: "sNOW wolf" becomes "snow
        // wolf" here and "Snow Wolf" in the loop below.
        for (char& c : animal)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c + 32);
        bool start = true;
        for (char& c : animal)
        {
            if (start && c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 32);
            // Only a space opens a new word, so a letter after a hyphen or an underscore stays
            // small.
            start = c == ' ';
        }
    }
    // An empty monster name, as in ".Hit", also ends here, with the log written by the check.
    if (!IsDefineEnum<QeE_MONSTER_VOICE>(animal))
        return;
    const auto monster = engine::Enum<QeE_MONSTER_VOICE>::FromName(animal);
    QeSoundManager::Instance().PlayMonsterSound(static_cast<int32_t>(*monster),
                                                QeEnum::Convert<QeE_CHARACTER_SITUATION>(parts[1]), false);
}
