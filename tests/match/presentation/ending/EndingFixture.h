/*
 * Puts a playable match with its end panels into a known state for each test, and restores the
 * shared state it changed afterwards. SetUp loads the asset bundles, registers the component kinds
 * and swaps in small data tables; BuildScreen then creates the match and the panels, so panel
 * pointers are null until a test calls it. Tests move time themselves, frame by frame, and read
 * results from the panels, the logs and the sound rig. A test that needs several screens destroys
 * the current one and clears its pointer before building the next.
 */
#pragma once

// The match's end panels made from their shipped templates on a match root, beside a result
// screen, with the tables the portraits read and the sound rig.

#include "../../session/MatchActionFixture.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/MonsterDB.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/ui/UIComponents.h"
#include "match/Ingame.h"
#include "match/hud/HudComponents.h"
#include "match/presentation/ending/GameOverEffect.h"
#include "match/presentation/ending/GameWinEffect.h"
#include "match/presentation/result/Ingame_Result.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "resources/QeResourceManager.h"
#include "services/QeGameManager.h"
#include "story/QeQuillmereManager.h"
#include "story/QeTutorialStoryManager.h"
#include "story/host/QeStoryEngineSetup.h"
#include "support/SoundRig.h"
#include "tutorial/QeTutorialManager.h"
#include "ui/kit/KitComponents.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace ending_test
{

namespace M = Varnholt::Model;

// InstallTables gives 101 to character 1 and 201 to character 2, so a portrait code tells whose
// skin was looked up.
inline constexpr int32_t kMySkin = 101;
inline constexpr int32_t kKillerSkin = 201;
inline constexpr int32_t kWolf = 4;

class EndingFixture : public match_test::MatchActionFixture
{
protected:
    // The order counts: the resource manager is reset before the bundles are added, and the
    // current tables are saved before InstallTables replaces them.
    void SetUp() override
    {
        MatchActionFixture::SetUp();
        QeResourceManager::ResetInstanceForTests();
        QeResourceManager& resources = QeResourceManager::Instance();
        resources.Init();
        resources.AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/assets"));
        resources.AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/match"));
        resources.AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/story"));
        RegisterStoryEngine();
        QeGameManager::Instance().p_currnetGameScene(QeE_GAMESCENE_TYPE::Ingame);
        engine::ui::RegisterUIComponents();
        engine::RegisterAnimComponents();
        RegisterKitComponents();
        RegisterHudComponents();
        RegisterPanel<GameOverEffect>("GameOverEffect");
        RegisterPanel<GameWinEffect>("GameWinEffect");
        sound = std::make_unique<SoundRig>(world);
        savedCharacters = GameDB::character;
        savedMonsters = GameDB::monster;
        InstallTables();
        QeTutorialStoryManager::ResetInstanceForTests();
        // Set explicitly so that a test does not depend on the mode an earlier one left in the
        // shared manager.
        QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYING);
    }
    // Takes things down from the panels outward: the screen goes while the match, the tables and
    // the sound rig still exist, then those are released, and the base fixture goes after the rig
    // that was built on its world.
    void TearDown() override
    {
        QeTutorialManager::isTutorial = false;
        QeTutorialManager::Instance().p_TutorialCode(QeE_TUTORIAL_CODE::None);
        QeTutorialStoryManager::ResetInstanceForTests();
        QeQuillmereManager::ResetInstanceForTests();
        // Null when the test never built a screen or already destroyed its last one.
        if (screen != nullptr)
            engine::Destroy(screen);
        Step(0.0);
        Ingame::inst.reset();
        GameDB::character = savedCharacters;
        GameDB::monster = savedMonsters;
        sound.reset();
        MatchActionFixture::TearDown();
        QeResourceManager::ResetInstanceForTests();
    }

    // The component factory outlives a single test, so a kind is registered only the first time it
    // is asked for.
    template <class T> static void RegisterPanel(const char* kind)
    {
        if (!engine::ComponentFactory::Contains(kind))
            (void)engine::ComponentFactory::Register<T>(kind);
    }

    // Holds just enough for the portraits: two characters with one skin each, which is also their
    // default, and one wolf. Any other skin code, such as 999, finds no row.
    static void InstallTables()
    {
        auto characters = std::make_shared<CharacterDB>();
        for (const auto& [number, skin] : {std::pair{1, kMySkin}, std::pair{2, kKillerSkin}})
        {
            CharacterClassData row;
            row.characterNum = number;
            row.defaultSkinCode = skin;
            row.skins = {skin};
            characters->characterClasses.push_back(row);
        }
        GameDB::character = characters;
        MonsterDB::Model monsters;
        MonsterData wolf;
        wolf.monsterClass = kWolf;
        wolf.mapType = MapType::TARSK;
        monsters.monsters.push_back(wolf);
        GameDB::monster = std::make_shared<const MonsterDB>(std::move(monsters));
    }

    // A match root of that mode with the player "Wren" on skin kMySkin, and the screen's end
    // panels and result screen.
    void BuildScreen(PlayMode mode = PlayMode::NORMAL)
    {
        M::MyInfoData data;
        data.mode = static_cast<int32_t>(mode);
        M::FieldCharacter me;
        me.userNickname = "Wren";
        me.activeCharacterSkinType = kMySkin;
        me.characterClass = 1;
        data.fieldCharacter = me;
        Ingame::Init(data);
        // Idle is the quiet status the endings wait for, so they open without delay unless a test
        // sets another one.
        Ingame::inst->game().gameStatus = IngameStatus::Idle;
        screen = engine::SceneObject::Create("Screen");
        defeat = Make<GameOverEffect>("UIB_GameOver");
        win = Make<GameWinEffect>("UIB_GameWin");
        result = engine::SceneObject::Create("Ingame_Result", screen)->AddComponent<Ingame_Result>();
        Step(0.0);
        // A failed ASSERT here leaves only BuildScreen; the calling test carries on.
        ASSERT_NE(defeat, nullptr);
        ASSERT_NE(win, nullptr);
    }
    // Instantiates a shipped template under the current screen, so the panel is destroyed with it.
    // A missing template records a failure and gives null. T must have been registered under its
    // kind beforehand.
    template <class T> T* Make(const char* templateName)
    {
        auto source = QeResourceManager::Instance().LoadPrefab(templateName, QeE_PRELOAD_TYPE::None);
        EXPECT_NE(source, nullptr) << templateName;
        if (source == nullptr)
            return nullptr;
        return source->Instantiate(screen)->GetComponent<T>();
    }
    // Without the match socket: the scripted play's forms of the endings.
    void DropSocket()
    {
        // The pointer is null after the first drop, so loops may call this for each case.
        if (facade == nullptr)
            return;
        engine::Destroy(facade->Owner());
        facade = nullptr;
        Step(0.0);
    }
    bool Started(QeE_SOUND_FX_TYPE fx) const
    {
        for (QeE_SOUND_FX_TYPE started : sound->StartedEffects())
            if (started == fx)
                return true;
        return false;
    }
    // Frames of 1/60 s until the condition holds or `seconds` of game time have passed.
    bool RunUntil(const std::function<bool()>& condition, double seconds)
    {
        // The condition is tested before each frame, so one that already holds costs no game time.
        // A limit of 0.5 s allows about 30 frames, and the last test after the loop catches a
        // change made by the final frame.
        for (double t = 0.0; t < seconds; t += 1.0 / 60.0)
        {
            if (condition())
                return true;
            Step(1.0 / 60.0);
        }
        return condition();
    }

    std::unique_ptr<SoundRig> sound;
    std::shared_ptr<const CharacterDB> savedCharacters;
    std::shared_ptr<const MonsterDB> savedMonsters;
    // The root of everything BuildScreen makes. The panel pointers below are not owning and go
    // stale when this object is destroyed, until the next BuildScreen sets them again.
    engine::SceneObject* screen = nullptr;
    GameOverEffect* defeat = nullptr;
    GameWinEffect* win = nullptr;
    Ingame_Result* result = nullptr;
};

} // namespace ending_test
