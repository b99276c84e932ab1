/*
 * Builds a complete fight screen for each test: pictures, model templates and tables first, then
 * the sound rig, the match, the screen's panels and last the stage. Player() and Animal() make the
 * opponents, and the small readers at the end tell what came of a fight: picture position,
 * watchword and started sounds. Animation clips arrive through a subscription to the match's event
 * manager and pile up in a list. Tables and user config are shared by the whole process, so
 * TearDown() clears them again.
 */
#pragma once

// The fight stage as the match screen ships it (content/match: the stage, the enemy card, the
// effect layer with its damage numbers, the background), on a match whose player "Ansel" shows
// skin 101 (class 1, "Arden"), with an opponent "Brisa" of skin 201 (class 2), the animals of
// classes 1, 4, 8 and 9, the two team skills and a recording sound engine that knows their events.

#include "core/QeUserConfig.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/MonsterDB.h"
#include "data/tables/SkillDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/sound/RecordingSoundEngine.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_EnemyInfo.h"
#include "match/presentation/BackGroundMapEffect.h"
#include "match/presentation/BattleCharacter.h"
#include "match/presentation/BattleCharacterEffect.h"
#include "match/presentation/EffectManager.h"
#include "match/presentation/IngameSkinRenderer.h"
#include "match/presentation/effects/DamageEffect.h"
#include "match/state/BattleUserInfo.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "match/hud/MatchTemplateFixture.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/FieldCharacter.h"
#include "support/SoundRig.h"

#include <memory>
#include <string>
#include <vector>

namespace fight_test
{

// The same strings are registered with the sound engine in SetUp() and come back as the path of a
// recorded start, so comparisons work on the exact text.
inline constexpr const char* kArden = "event:/Character/001.Arden/Arden";
inline constexpr const char* kBrisa = "event:/Character/002.Brisa/Brisa";

class FightStageFixture : public match_test::MatchTemplateFixture
{
protected:
    void SetUp() override
    {
        MatchTemplateFixture::SetUp();
        // Reset here as well as in TearDown(), so settings left behind by a test of another
        // fixture do not count.
        QeUserConfig::ResetInstanceForTests();
        for (const char* picture : {"CharFull_00201.png", "CharFull_00201_00.png", "CharFull_00201_05.png",
                                    "CharFullOverlay_00201.png", "MobFull_001.png", "MobFull_004.png",
                                    "MobFull_008.png", "MobFull_009.png"})
            AddTexture(picture);
        AddModels();
        Register();
        InstallTables();
        sound = std::make_unique<SoundRig>(world);
        for (const char* path : {kArden, kBrisa, "event:/Monster/Crow", "event:/Monster/Hound",
                                 "event:/Monster/Dr.Wickline", "event:/Monster/Mr.Dizir"})
            sound->Engine().AddEvent(path);

        Varnholt::Model::MyInfoData data;
        Varnholt::Model::FieldCharacter me;
        me.userNickname = "Ansel";
        // Must be a skin listed in InstallTables(), where 101 belongs to class 1.
        me.activeCharacterSkinType = 101;
        data.fieldCharacter = me;
        Ingame::Init(data);
        Ingame::inst->player().UpdateFieldCharacter(&me);
        // The handler writes into this fixture through the captured pointer, so the subscription
        // is kept in a member and cancelled first thing in TearDown().
        animationSubscription = Ingame::inst->eventManager().OnAnimationUpdate.Subscribe(
            [this](std::string clip) { animations.push_back(std::move(clip)); });

        screen = engine::SceneObject::Create("Screen");
        for (const char* name : {"UIB_EnemyInfo", "UIB_EffectManager", "UIB_BackGroundMapEffect"})
        {
            auto source = Resources().LoadPrefab(name, QeE_PRELOAD_TYPE::None);
            ASSERT_NE(source, nullptr) << name;
            source->Instantiate(screen);
        }
        // Runs one frame over the panels before the stage joins them under the same screen.
        Step();
        stage = MakeStage();
        ASSERT_NE(stage, nullptr);
        renderer = stage->skinRenderer.Get();
        ASSERT_NE(renderer, nullptr);
        // Checked here once, so a panel that failed to load stops the test in SetUp() and the
        // tests can use these instances without null checks.
        ASSERT_NE(Ingame_EnemyInfo::Instance(), nullptr);
        ASSERT_NE(EffectManager::Instance(), nullptr);
        ASSERT_NE(DamageEffect::Instance(), nullptr);
        ASSERT_NE(BackGroundMapEffect::Instance(), nullptr);
        // Comes last, so sounds started while the screen was being built are not taken for the
        // test's own.
        sound->ClearLog();
    }
    // Also runs when an ASSERT has stopped SetUp() halfway, so it must cope with members that were
    // never filled, such as an empty sound pointer.
    void TearDown() override
    {
        animationSubscription.Cancel();
        sound.reset();
        GameDB::Clear();
        QeUserConfig::ResetInstanceForTests();
        MatchTemplateFixture::TearDown();
    }

    // The stage from its shipped template, under the screen.
    BattleCharacter* MakeStage()
    {
        auto source = Resources().LoadPrefab("UIB_BattleCharacter", QeE_PRELOAD_TYPE::None);
        // ASSERT_NE returns without a value and so cannot be used in a function that returns a
        // pointer. The failure is recorded here, and the null goes back to the caller.
        EXPECT_NE(source, nullptr);
        if (source == nullptr)
            return nullptr;
        return source->Instantiate(screen)->GetComponent<BattleCharacter>();
    }

    // Model templates: skin 202 has its own hit state, 203 only the shared one.
    void AddModels()
    {
        // The code is the skin number padded to five digits, as it appears in the template name:
        // 202 becomes "L2D_00202.prefab".
        for (const auto& [code, states] :
             std::vector<std::pair<std::string, nlohmann::json>>{
                 {"00202", {{"Normal", 1}, {"attack", 0.5}, {"damage", 0.5}, {"enemy_damage", 0.5}}},
                 {"00203", {{"Normal", 1}, {"attack", 0.5}, {"damage", 0.5}}}})
        {
            // The extra pair of braces around the parameter makes it a list of one object; without
            // it the JSON would hold the object itself.
            nlohmann::json animator = {{"type", "Animator"},
                                       {"parameters", {{{"name", "healthStatus"}, {"type", "Float"}}}},
                                       {"states", states},
                                       {"default", "Normal"}};
            AddTemplate("L2D_" + code + ".prefab",
                        {{"name", "Root"},
                         {"children",
                          {{{"name", "AnimationCharacter"},
                            {"components", {{{"type", "DeformableRenderController"}}, animator}}}}}});
        }
    }

    static void InstallTables()
    {
        auto characters = std::make_shared<CharacterDB>();
        for (const auto& [number, skins] : std::vector<std::pair<int32_t, std::vector<int32_t>>>{
                 {1, {101, 102}}, {2, {201, 202, 203}}})
        {
            CharacterClassData row;
            row.characterNum = number;
            // The first skin of each list becomes the default, 101 for class 1 and 201 for class
            // 2, so the order matters and a list may not be empty.
            row.defaultSkinCode = skins.front();
            row.skins = skins;
            characters->characterClasses.push_back(row);
        }
        GameDB::character = characters;
        MonsterDB::Model monsters;
        // The same classes as the MobFull pictures added in SetUp(); a new animal needs an entry
        // in both places.
        for (int32_t monsterClass : {1, 4, 8, 9})
        {
            MonsterData row;
            row.mapType = MapType::TARSK;
            row.monsterClass = monsterClass;
            monsters.monsters.push_back(row);
        }
        GameDB::monster = std::make_shared<const MonsterDB>(std::move(monsters));
        SkillDB::Model skills;
        for (int32_t id : {15001, 15002, 2001})
        {
            SkillData row;
            row.id = id;
            row.skillId = id;
            skills.skillData.push_back(row);
        }
        GameDB::skill = std::make_shared<const SkillDB>(std::move(skills));
    }

    static BattleUserInfo Player(int32_t skin = 201, std::vector<int32_t> teamBuffs = {})
    {
        Varnholt::Model::EnemyInfomation record;
        record.userNickname = "Brisa";
        record.activeCharacterSkinType = skin;
        record.health = 80.0f;
        record.maxHealth = 100.0f;
        record.userWatchword = "Not today.";
        // With no buffs the record's list is left untouched, which is not the same as assigning an
        // empty one.
        if (!teamBuffs.empty())
            record.teamBuffList = teamBuffs;
        return BattleUserInfo(record);
    }
    // Starts at full health, 40 of 40, while Player() starts wounded at 80 of 100.
    static BattleUserInfo Animal(int32_t monsterClass)
    {
        Varnholt::Model::MonsterInfomation record;
        record.monsterClass = monsterClass;
        record.health = 40.0f;
        record.maxHealth = 40.0f;
        return BattleUserInfo(record);
    }

    float PictureX() const { return renderer->Owner()->LocalPosition().x; }
    bool WordShown() const { return stage->watchWordLabelTransform->ActiveSelf(); }
    // The paths and timeline seconds of the sounds started so far.
    std::vector<std::pair<std::string, int32_t>> Started() const
    {
        std::vector<std::pair<std::string, int32_t>> started;
        // Integer division drops the part below a second: a start at 7250 ms is listed as second
        // 7.
        for (const auto& start : sound->Engine().Starts())
            started.emplace_back(start.path, start.timelineMs / 1000);
        return started;
    }
    // The number of a situation is also the second at which its line begins in the event's
    // timeline, so a situation of value 7 matches a start from 7000 to 7999 ms.
    bool StartedVoice(const std::string& path, QeE_CHARACTER_SITUATION situation) const
    {
        for (const auto& [startedPath, second] : Started())
            if (startedPath == path && second == static_cast<int32_t>(situation))
                return true;
        return false;
    }

    std::unique_ptr<SoundRig> sound;
    engine::SceneObject* screen = nullptr;
    BattleCharacter* stage = nullptr;
    IngameSkinRenderer* renderer = nullptr;
    std::vector<std::string> animations;
    // Declared after the list its handler fills, so it is destroyed before that list.
    engine::Subscription animationSubscription;
};

} // namespace fight_test
