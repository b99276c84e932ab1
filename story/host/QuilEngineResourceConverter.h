#pragma once

#include "core/QeSingleton.h"
#include "engine/reflect/Enum.h"

#include <cstdint>
#include <string>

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
    // Inside a tutorial story a talk of that story; otherwise "Animal.SITUATION".
    void PlayTalk(const std::string& voice);

private:
    friend class QeSingleton<QuilEngineSoundConverter>;
    QuilEngineSoundConverter() = default;
};
