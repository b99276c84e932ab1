#pragma once

// A guided match played against the test server for the class tutorials' tests: the solo room of
// items-road.json, whose match socket answers what the overlays send ("everythingLocation",
// "ready2Find", "useSiren", "saveTutorialStep"), with the overlay of a tutorial code made by the
// tutorial manager at a saved step. The AI players and what the player holds are set on the
// client's match state, as the server's notices would set them.
#include "data/GameDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "match/Ingame.h"
#include "match/session/MatchRoadFixture.h"
#include "match/state/CharacterSkillContext.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/FieldCharacter.h"
#include "services/QeGameManager.h"
#include "tutorial/QeTutorialManager.h"
#include "tutorial/QeTutorialUI_TouchBackBG.h"
#include "tutorial/TutorialComponents.h"
#include "tutorial/TutorialScripts.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/WidgetComponents.h"

#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

namespace class_tutorial_test
{

namespace M = Varnholt::Model;

class ClassTutorialFixture : public match_test::MatchRoadFixture
{
protected:
    static constexpr double kFrame = 0.05;

    void SetUp() override
    {
        MatchRoadFixture::SetUp();
        RegisterWidgetComponents();
        RegisterTutorialComponents();
        Resources().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/tutorial"));
        // The items the first guided match hands out and crafts, with their two recipes.
        savedItems = GameDB::item;
        ItemDB::Model model;
        const auto row = [&](int32_t code, ItemType type)
        {
            ItemData& item = model.items.emplace_back();
            item.code = code;
            item.mapType = MapType::ALL;
            item.itemTypeCode = static_cast<int32_t>(type);
            item.itemGrade = ItemGrade::COMMON;
        };
        row(11001, ItemType::WEAPON);
        row(22007, ItemType::CHEST_PROTECTOR);
        row(52002, ItemType::MATERIAL);
        row(52003, ItemType::MATERIAL);
        row(22020, ItemType::CHEST_PROTECTOR);
        row(11019, ItemType::WEAPON);
        const auto recipe = [&](int32_t code, int32_t augend, int32_t addend, int32_t result)
        {
            ItemCombinationData& made = model.itemCombination.emplace_back();
            made.code = code;
            made.augend = augend;
            made.addend = addend;
            made.result = result;
            made.mapType = MapType::ALL;
        };
        recipe(2, 22007, 52003, 22020);
        recipe(3, 11001, 52002, 11019);
        GameDB::item = std::make_shared<const ItemDB>(std::move(model));
    }
    void TearDown() override
    {
        GameDB::item = savedItems;
        MatchRoadFixture::TearDown();
    }

    // Into the solo match, then the overlay of `code` as the manager makes it with `savedStep`
    // restored from a rejoin (0 for a fresh match). Every player of the room dies first, so that
    // only the AI players given count as the living.
    // `answers` replace the scenario's answers of their methods.
    void JoinGuidedMatch(QeE_TUTORIAL_CODE code, int32_t savedStep,
                         std::initializer_list<const char*> aiPlayers,
                         const nlohmann::json& answers = nlohmann::json::object())
    {
        std::ifstream in(std::string(VH_SOURCE_DIR) + "/tools/testserver/scenarios/items-road.json");
        nlohmann::json methods = nlohmann::json::parse(in).at("methods");
        methods["everythingLocation"] = {
            {"result", {{"meLocation", 5}, {"enemyInformations", nlohmann::json::array()}}}};
        methods["ready2Find"] = {{"result", nlohmann::json::object()}};
        methods["useSiren"] = {{"result", nlohmann::json::object()}};
        methods["saveTutorialStep"] = {{"result", nlohmann::json::object()}};
        for (const auto& [method, answer] : answers.items())
            methods[method] = answer;
        server->Control("POST", "match/scenario", {{"methods", methods}});
        ASSERT_NO_FATAL_FAILURE(JoinSoloMatch("seat-guided"));
        M::AllEnemyInfomation& enemies = Ingame::inst->game().allEnemyInfomation;
        for (const M::EnemyInfomation* enemy : enemies.GetEnemies(true))
            enemies.SetEnemyDie(enemy->userNickname);
        int64_t number = 9001;
        for (const char* name : aiPlayers)
            AddEnemy(name, number++);
        // The guided matches begin in the starting area, before the second restriction.
        Player().currentFieldType = 23;
        SetRestrictionStep(1);
        QeTutorialManager& manager = QeTutorialManager::Instance();
        manager.Initialize();
        manager.p_TutorialCode(code);
        manager.p_TutorialStep(savedStep);
        QeGameManager::Instance().p_currnetGameScene(QeE_GAMESCENE_TYPE::Ingame);
        manager.Update();
        ASSERT_NE(manager.p_curTutorial(), nullptr) << AllLogs();
        overlay = dynamic_cast<QeTutorialUI_Advanced*>(manager.p_curTutorial()->p_tutorialUI());
        ASSERT_NE(overlay, nullptr);
    }

    static void AddEnemy(const std::string& nickname, int64_t number, bool dead = false)
    {
        M::EnemyInfomation record;
        record.userNickname = nickname;
        record.userNumber = number;
        record.Dead = dead;
        Ingame::inst->game().allEnemyInfomation.SetEnemyInfomation(&record);
    }
    static void Kill(const std::string& nickname)
    {
        Ingame::inst->game().allEnemyInfomation.SetEnemyDie(nickname);
    }
    static PlayerContext& Player() { return Ingame::inst->player(); }
    // A potential skill for the player, ready to use; the data lives as long as the test program.
    static CharacterSkillContext* GivePotential()
    {
        static SkillData data = []
        {
            SkillData row;
            row.id = 99001;
            row.skillId = 99001;
            row.skillType = SkillType::FIELD;
            row.holder = SkillHolder::POTENTIAL;
            return row;
        }();
        if (CharacterSkillContext* found = Player().FindSkillContextByType(SkillActivateType::Potential))
            return found;
        const std::shared_ptr<CharacterSkillContext> made = Player().AddSkillContext(data);
        if (made)
            made->skillStatus = QeE_SkillStatus::Enable;
        return made.get();
    }
    static void SetRestrictionStep(int32_t step)
    {
        Ingame::inst->game().SetFieldInfo(std::nullopt, std::nullopt, {}, step);
    }
    static void Equip(std::initializer_list<int32_t> items)
    {
        M::Equipments equipments;
        int32_t slot = 1;
        for (int32_t item : items)
        {
            M::FieldItem field;
            field.item = item;
            field.fieldItemCode = "eq-" + std::to_string(item);
            equipments.equips[slot++] = field;
        }
        equipments.itemCount = static_cast<int32_t>(items.size());
        Player().UpdateEquipments(equipments);
    }

    // Game time in frames of kFrame, the test server answering between them.
    void Advance(double seconds)
    {
        for (double passed = 0.0; passed < seconds - 1e-9; passed += kFrame)
            Step(kFrame);
    }
    // Frames until the condition holds, within `seconds` of game time.
    bool AdvanceUntil(const std::function<bool()>& condition, double seconds)
    {
        for (double passed = 0.0; passed < seconds; passed += kFrame)
        {
            if (condition())
                return true;
            Step(kFrame);
        }
        return condition();
    }

    bool StripShows(const std::string& key) const
    {
        SystemMsgUI* strip = overlay->p_systemMsg();
        return strip != nullptr && strip->activeInHierarchy() && strip->Label() != nullptr &&
               strip->Label()->Text() == LocalizationDB::Dynamic(key);
    }
    bool SkipShown() const
    {
        ShowLastMsgButtonUI* button = overlay->p_showLastMsgBtn();
        return button != nullptr && button->activeInHierarchy();
    }
    void PressSkip() const { overlay->p_showLastMsgBtn()->Button()->OnClick(); }
    // The cursor as the screen shows it, wherever it was put; asking the overlay would make one.
    static bool CursorShown() { return engine::FindActiveObject("TutorialUI_Cursor") != nullptr; }
    static std::string CursorParent()
    {
        engine::SceneObject* cursor = engine::FindActiveObject("TutorialUI_Cursor");
        return cursor != nullptr && cursor->Parent() != nullptr ? cursor->Parent()->Name() : "";
    }
    // The steps saved on the server, in order.
    static std::vector<int> SavedSteps()
    {
        std::vector<int> steps;
        for (const nlohmann::json& sent : ReceivedOf("saveTutorialStep"))
            steps.push_back(sent.at("param").at("tutorialStep").get<int>());
        return steps;
    }
    static std::vector<int64_t> NamedAIPlayers(const std::string& method = "ready2Find")
    {
        std::vector<int64_t> numbers;
        for (const nlohmann::json& sent : ReceivedOf(method))
            numbers.push_back(sent.at("param").at("userNum").get<int64_t>());
        return numbers;
    }

    QeTutorialUI_Advanced* overlay = nullptr;
    std::shared_ptr<const ItemDB> savedItems;
};

} // namespace class_tutorial_test
