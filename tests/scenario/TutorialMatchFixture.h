#pragma once

// A scripted match scene as the lobby's debugger opens it: the match screen built by the match
// scene's script from the shipped templates, the scripted match root, and a scenario manager with
// the tutorial namespace loaded once the HUD stands. The character table has class 4 with one
// stat row; the player is "Wren". Runs on the virtual clock.

#include "../match/session/MatchStartFixture.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Basic.h"
#include "match/scenario/ScenarioLoader.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "scenario/JobQueue.h"
#include "scenario/ScenarioManager.h"

#include <memory>
#include <optional>
#include <string>

namespace vhtest
{

class TutorialMatchFixture : public match_test::MatchStartFixture
{
protected:
    static constexpr float kClassHealth = 110.0f;

    void SetUp() override
    {
        MatchStartFixture::SetUp();
        ScenarioLoader::Clear();
        InstallCharacters();
        Ingame::InitScenario();
        // The match scene's own objects, as its entry builds them: the global object and the
        // script that makes the match screen on its first frame.
        BuildScene(QeE_GAMESCENE_TYPE::Ingame);
        ASSERT_TRUE(PumpUntil([] { return Ingame_Basic::Instance() != nullptr; })) << "the match HUD stands" << logs->Text();
        BeforeTheManager();
        scenarioObject = engine::SceneObject::Create("Scenario");
        manager = scenarioObject->AddComponent<Scenario::ScenarioManager>();
        Step(0.0);
    }
    void TearDown() override
    {
        GameDB::Clear();
        ScenarioLoader::Clear();
        MatchStartFixture::TearDown();
    }

    // What a test lists or installs before the manager starts the listed scenarios.
    virtual void BeforeTheManager() {}

    static void InstallCharacters()
    {
        auto characters = std::make_shared<CharacterDB>();
        CharacterClassData row;
        row.characterNum = 4;
        row.defaultSkinCode = 401;
        Varnholt::Model::CharacterStat stat;
        stat.health = kClassHealth;
        stat.maxHealth = kClassHealth;
        stat.stamina = 80.0f;
        stat.maxStamina = 80.0f;
        stat.offence = 11.0f;
        stat.defence = 5.0f;
        stat.level = 1;
        stat.punchFamiliarity = 55.0f;
        stat.gunFamiliarity = 20.0f;
        row.ability.push_back(stat);
        characters->characterClasses.push_back(row);
        GameDB::character = characters;
    }

    // Loads the tutorial methods, as a lesson's first job does.
    void LoadTutorialMethods()
    {
        Bind(R"(<contents><methodLoader namespace="Tutorial"/></contents>)");
        Step(0.0);
        Step(0.0);
    }
    void Bind(const std::string& markup) { manager->BindQueue(std::make_shared<Scenario::JobQueue>(markup)); }
    // Runs the jobs on a line of their own and a few frames after them.
    void Run(const std::string& jobs)
    {
        Bind("<contents>" + jobs + "</contents>");
        for (int i = 0; i < 4; ++i)
            Step(0.02);
    }
    std::optional<std::string> Switch(const std::string& key) const { return manager->GetSwitch(key); }

    static PlayerContext& Player() { return Ingame::inst->player(); }
    static GameContext& Game() { return Ingame::inst->game(); }
    static engine::SceneObject* Hud(const std::string& path)
    {
        return Ingame_Basic::Instance()->Owner()->Find(path);
    }

    engine::SceneObject* scenarioObject = nullptr;
    Scenario::ScenarioManager* manager = nullptr;
};

} // namespace vhtest
