#pragma once

#include "core/QeSingleton.h"
#include "engine/reflect/Enum.h"
#include "resources/QeSprite.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine::ui
{
class UIAtlas;
}

namespace IlvennePass::Story
{
VH_ENUM(MonsterActor, int32_t, NONE = 0, CROW = 1, OSPREY = 2, BAT = 3, HOUND = 5, GORILLA = 6, BEAR = 7,
        WICKLINE = 8, DIZIR = 9)
VH_ENUM(ResearcherActor, int32_t, NONE = 0, RESEARCHER_1 = 1, RESEARCHER_2 = 2)
VH_ENUM(ActorType, int32_t, None = 0, MainBackground = 1, EffectBackground = 2, CameraFrame = 3,
        CameraBackground = 4, CutSceneBackground = 5, CutSceneCandle = 6, LowHpBackground = 7,
        TopEyeBlink = 8, BottomEyeBlink = 9, RoundEyeBlink = 10)
VH_ENUM(QeE_CharacterState, int32_t, NONE = 0, DEFAULT = 1, ANGRY = 2, LAUGH = 3, HIT = 4, SURPRISE = 5,
        COLD = 6, FULL = 7)
} // namespace IlvennePass::Story

// A sprite cut out of a UI atlas for the story's popups: the region of the atlas texture, named
// after its entry, with the entry's nine-slice border in the order the sprite factory reads
// (left, bottom, right, top).
struct QuilEngineSprite
{
    std::string name;
    QeSprite sprite;
    int borderLeft = 0;
    int borderBottom = 0;
    int borderRight = 0;
    int borderTop = 0;
};

// Turns an actor id and an appearance of a story script into the file name of its picture in the
// asset bundles. Names compare by the all-case rules. Main thread only.
class QuilEngineResourceConverter : public QeSingleton<QuilEngineResourceConverter>
{
public:
    // The picture's file name; empty for an empty id or appearance or an actor it does not know.
    // `skinCode` is set on the character road only.
    std::string ConvertPath(const std::string& objectName, const std::string& option,
                            int32_t& skinCode) const;
    std::string ConvertCharacterActorSkinPath(const std::string& characterName, const std::string& state,
                                              int32_t& skinCode) const;
    // "MobFull_{0:000}" of the animal's number.
    std::string ConvertMonsterActorPath(const std::string& monsterName) const;
    // The atlas entry's sprite, its rectangle counted from the texture's bottom and lowered by
    // `correctValue`, pivot at its centre, 100 pixels per unit. None (logged) without an atlas, a
    // name, the atlas's texture or the entry.
    std::optional<QuilEngineSprite> ConvertSprite(const std::string& spriteName,
                                                  const std::shared_ptr<const engine::ui::UIAtlas>& atlas,
                                                  int correctValue) const;

private:
    friend class QeSingleton<QuilEngineResourceConverter>;
    QuilEngineResourceConverter() = default;
};

// Turns the story's music, effect and voice names into calls of the sound manager.
class QuilEngineSoundConverter : public QeSingleton<QuilEngineSoundConverter>
{
public:
    void PlayBgm(const std::string& bgm);
    void StopBgm();
    // A member of QeE_SOUND_FX_TYPE by its exact name; any other name is logged and plays nothing.
    void PlayFx(const std::string& fx);
    // With an effect's exact name, stops every effect that plays (not only that one); any other
    // name is logged and stops nothing.
    void StopFx(const std::string& fx);
    // Whether `sound` is a member name of T written exactly; false (logged) when it is empty or
    // not one.
    template <class T> static bool IsDefineEnum(const std::string& sound);
    // Inside a tutorial story a talk of that story; otherwise "Animal.SITUATION".
    void PlayTalk(const std::string& voice);

private:
    friend class QeSingleton<QuilEngineSoundConverter>;
    QuilEngineSoundConverter() = default;
};
