#pragma once

#include "../hud/SkillCutInRig.h"
#include "../hud/StatusIconLayout.h"
#include "MatchActionFixture.h"
#include "data/GameDB.h"
#include "data/tables/SkillDB.h"
#include "engine/runtime/SceneObject.h"
#include "match/Ingame.h"
#include "match/hud/CastingUI.h"
#include "match/hud/Ingame_Basic.h"
#include "match/session/notifications/Ingame_Socket_Notification.h"
#include "match/state/CharacterSkillContext.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "match/state/StatusEffectContext.h"
#include "model/TextRows.h"
#include "model/records/FieldType.h"
#include "match/hud/PanelObjects.h"

#include <memory>
#include <string>
#include <vector>

namespace match_test
{

// Skill ids of the fixture's skill table.
inline constexpr int32_t kPassive = 1007;      // a character passive that announces itself
inline constexpr int32_t kField = 2005;        // a character field skill
inline constexpr int32_t kItemSkill = 5030;    // an item's skill
inline constexpr int32_t kEffectSkill = 12050; // a skill that is only an effect
inline constexpr int32_t kCastEffect = 3050;   // its specialty log plays a cast effect
inline constexpr int32_t kSlow = 11503;        // a status effect
inline constexpr int32_t kBurn = 13503;        // the burning area
inline constexpr int32_t kStatBuff = 2014;

// The match scene with a match root, the main HUD and the casting bar, the socket object
// connected to the test server's match socket with the match's notification component, a skill
// table and the texts the skill notifications write. The action log is collected.
class SkillNotificationFixture : public MatchActionFixture
{
protected:
    void SetUp() override
    {
        MatchActionFixture::SetUp();
        texts = std::make_unique<ScopedTextRows>(std::initializer_list<std::pair<std::string, std::string>>{
            {"Skill_Name/1007", "Keen Eye"},
            {"Skill_Name/2005", "Sprint"},
            {"Skill_Name/2014", "Duende"},
            {"actionlog/skill_passive/1007", "{0} noticed {4} things"},
            {"actionlog/skill_passive/12050", "[{0}] the effect took hold"},
            {"Skill/ActionLog/5030", "The lantern flickers"},
            {"Skill/ActionLog/11503", "You feel slow"},
            {"Skill/ActionLog/13503", "The area burns"},
            {"두엔테발동", "Duende!"},
            {"공격력", "Attack"},
            {"방어력", "Defence"},
            {"체력", "Health"},
            {"스테미너", "Stamina"},
            {"나타폰1등급획득", "Grade 1 film: {0} exp"},
            {"나타폰2등급획득", "Grade 2 film: {0} exp"},
            {"나타폰3등급획득", "Grade 3 film: {0} exp"},
            {"나타폰4등급획득", "Grade 4 film: {0} exp"},
            {"veteran/C_PLUS", "{1} in {{0}}"},
        });
        InstallSkills();
        notification = object->AddComponent<Ingame_Socket_Notification>();
        hud = engine::SceneObject::Create("Hud");
        basic = AddPanel<Ingame_Basic>(hud);
        cutIn = std::make_unique<SkillCutInRig>(basic->Owner());
        casting = AddPanel<CastingUI>(hud);
        StartMatch(static_cast<int32_t>(FieldType::HARBOR));
        ConnectMatch();
    }
    void TearDown() override
    {
        actionLogSubscription = {};
        Ingame::inst.reset();
        texts.reset();
        GameDB::Clear();
        MatchActionFixture::TearDown();
    }

    static SkillData Row(int32_t id, SkillType type, SkillHolder holder)
    {
        SkillData row;
        row.id = id;
        row.skillId = id;
        row.skillType = type;
        row.holder = holder;
        return row;
    }
    static void InstallSkills()
    {
        auto skills = std::make_shared<SkillDB>();
        SkillData passive = Row(kPassive, SkillType::PASSIVE, SkillHolder::CHARACTER);
        passive.skillActiveNotiType = SkillActiveNotiType::Activated;
        skills->skillData.push_back(passive);
        skills->skillData.push_back(Row(kField, SkillType::FIELD, SkillHolder::CHARACTER));
        skills->skillData.push_back(Row(kItemSkill, SkillType::PASSIVE, SkillHolder::ITEM));
        skills->skillData.push_back(Row(kEffectSkill, SkillType::EFFECT, SkillHolder::CHARACTER));
        SkillData cast = Row(kCastEffect, SkillType::COMBAT, SkillHolder::CHARACTER);
        cast.skillLogNotiType = SkillLogNotiType::Cast_Effect;
        skills->skillData.push_back(cast);
        skills->skillData.push_back(Row(kSlow, SkillType::EFFECT, SkillHolder::NONE));
        skills->skillData.push_back(Row(kBurn, SkillType::FIELD, SkillHolder::NONE));
        skills->skillData.push_back(Row(kStatBuff, SkillType::PASSIVE, SkillHolder::CHARACTER));
        skills->skillData.push_back(Row(5999, SkillType::EFFECT, SkillHolder::NONE));
        GameDB::skill = skills;
    }
    // A new match root whose player has the passive and the field skill, standing in `area`.
    void StartMatch(int32_t area)
    {
        Varnholt::Model::MyInfoData data;
        data.mode = static_cast<int32_t>(PlayMode::NORMAL);
        data.fieldType = area;
        Varnholt::Model::FieldCharacter me;
        me.userNickname = "Ansel";
        me.activeCharacterSkinType = 501;
        data.fieldCharacter = me;
        Ingame::Init(data);
        ASSERT_NE(player().AddSkillContext(*GameDB::skill->Find(kPassive)), nullptr);
        ASSERT_NE(player().AddSkillContext(*GameDB::skill->Find(kField)), nullptr);
        // The HUD's status strip, which drops an effect's context once the effect has ended.
        if (strip != nullptr)
            engine::DestroyImmediate(strip);
        strip = statusicons::BuildStrip(hud);
        actionLog.clear();
        actionLogSubscription = Ingame::inst->eventManager().OnActionLog.Subscribe(
            [this](AllLogType, std::string message, std::string)
            { actionLog.push_back(std::move(message)); });
    }
    static PlayerContext& player() { return Ingame::inst->player(); }
    static CharacterSkillContext& Context(int32_t skillId)
    {
        CharacterSkillContext* context = player().FindSkillContext(skillId);
        EXPECT_NE(context, nullptr);
        return *context;
    }
    // A skill status in the records' short keys.
    static nlohmann::json StatusJson(int32_t skillId, float duration, float coolTime, int32_t stack = 0)
    {
        return {{"ski", skillId},  {"isa", true},     {"stc", stack},    {"stm", 3},
                {"rdu", duration}, {"idr", duration}, {"rco", coolTime}, {"ict", coolTime}};
    }
    // Pushes a notification from the match socket and runs frames until `arrived` holds.
    void PushNotification(const std::string& method, const nlohmann::json& param,
                          const std::function<bool()>& arrived)
    {
        server().Control("POST", "match/command", {{"notify", {{"method", method}, {"param", param}}}});
        ASSERT_TRUE(PumpUntil(arrived)) << method << " never arrived";
    }

    std::unique_ptr<ScopedTextRows> texts;
    Ingame_Socket_Notification* notification = nullptr;
    engine::SceneObject* hud = nullptr;
    engine::SceneObject* strip = nullptr;
    Ingame_Basic* basic = nullptr;
    // The HUD's skill cut-in.
    std::unique_ptr<SkillCutInRig> cutIn;
    CastingUI* casting = nullptr;
    std::vector<std::string> actionLog;
    engine::Subscription actionLogSubscription;
};

} // namespace match_test
