/*
 * Sets the stage for tests of item use and skills, and offers helpers to equip the player, look up
 * table rows, load the match bundle and read back what was sent, logged or played. SetUp installs
 * the tables first, then builds the match root and the panels, and connects last, so each step
 * finds what came before it. The tables are global and are cleared again in TearDown.
 */
#pragma once

#include "MatchActionFixture.h"
#include "data/GameDB.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/tables/ItemDB.h"
#include "data/tables/SkillDB.h"
#include "engine/anim/AnimComponents.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/runtime/SceneObject.h"
#include "match/Ingame.h"
#include "match/MatchComponents.h"
#include "match/hud/CastingUI.h"
#include "match/hud/ChattingManager.h"
#include "match/hud/IngameUIManager.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/hud/InventoryRotate.h"
#include "match/hud/PanelHacking.h"
#include "match/hud/PanelObjects.h"
#include "match/hud/PanelReviveGage.h"
#include "match/hud/PanelSkillCasting.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/presentation/BattleManager.h"
#include "match/presentation/result/Ingame_Result.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "resources/QeResourceManager.h"
#include "support/SoundRig.h"

#include <memory>
#include <string>
#include <vector>

namespace M = Varnholt::Model;

namespace match_test
{

namespace M = Varnholt::Model;

// Item codes of the fixture's item table.
inline constexpr int32_t kGun = 10001;
inline constexpr int32_t kBow = 10002;
inline constexpr int32_t kBullets = 20001;
inline constexpr int32_t kArrows = 20002;
inline constexpr int32_t kBulletTrinket = 30001;
inline constexpr int32_t kArrowTrinket = 30002;
inline constexpr int32_t kBread = 40001;
inline constexpr int32_t kBandage = 40002;
inline constexpr int32_t kSmokeBomb = 50001;
inline constexpr int32_t kSnare = 50002;
inline constexpr int32_t kLaptop = 53009;
// Used for both the match data and the player's current field, so the two agree.
inline constexpr int32_t kArea = 7;
// Skills of the fixture's skill table.
inline constexpr int32_t kQuickSkill = 2101;
// The only skill in the table with a casting time, which is 2; the other three have 0.
inline constexpr int32_t kCastSkill = 2102;
inline constexpr int32_t kPotentialSkill = 2103;
// The only skill of type EFFECT; the other three are FIELD skills.
inline constexpr int32_t kHealthDebuff = 10008;

// The match actions of item use and skills against the test server's match socket: a match root
// (the player "Ansel" in area 7), the HUD panels these actions reach on one object, a small item
// and skill table, and the player's action log and sounds recorded.
class UseActionFixture : public MatchActionFixture
{
protected:
    void SetUp() override
    {
        MatchActionFixture::SetUp();
        // Made before the match and the panels, so sounds started while they are built can be
        // recorded too.
        sound = std::make_unique<SoundRig>(world);
        InstallTables();
        InitMatch(PlayMode::NORMAL);
        hud = engine::SceneObject::Create("Hud");
        basic = AddPanel<Ingame_Basic>(hud);
        casting = AddPanel<CastingUI>(hud);
        backdrop = engine::SceneObject::Create("Ingame_MainCollider")->AddComponent<Ingame_MainCollider>();
        popup = AddPanel<Ingame_ItemPopup>(hud);
        inventory = AddPanel<InventoryRotate>(hud);
        hacking = AddPanel<PanelHacking>(hud);
        skillCasting = AddPanel<PanelSkillCasting>(hud);
        revive = AddPanel<PanelReviveGage>(hud);
        chat = AddPanel<ChattingManager>(hud);
        result = AddPanel<Ingame_Result>(hud);
        battle = AddPanel<BattleManager>(hud);
        uiRoot = engine::SceneObject::Create("UI");
        ui = engine::SceneObject::Create("IngameUIManager", uiRoot)->AddComponent<IngameUIManager>();
        hackObject = engine::SceneObject::Create("HackObject", uiRoot);
        // Tests begin with the popup open, so an action that closes it has a visible result.
        popup->SetItemPopUpStatus(Ingame_ItemPopup::Status::OPENED);
        // Connecting comes last, so whatever the server sends finds the root and the panels in
        // place.
        ConnectMatch();
    }
    void TearDown() override
    {
        // The rig was made on the base's world, so it goes before the base is torn down.
        sound.reset();
        GameDB::Clear();
        MatchActionFixture::TearDown();
    }

    // Builds the root from the data and then writes the area, the field character and the idle
    // status directly, so these hold whatever Init itself takes from the data.
    void InitMatch(PlayMode mode)
    {
        M::MyInfoData data;
        data.mode = static_cast<int32_t>(mode);
        data.fieldType = kArea;
        M::FieldCharacter me;
        me.userNickname = "Ansel";
        // The HUD makes its entry array on its first frame, from the bag's capacity.
        M::Inventory bag;
        bag.capacity = Ingame_Basic::maxInventoryCount;
        me.inventory = bag;
        data.fieldCharacter = me;
        Ingame::Init(data);
        // Cleared before the new subscription, so the log starts empty even if a test sets the
        // match up a second time.
        actionLog.clear();
        player().currentFieldType = kArea;
        player().fieldCharacter = me;
        game().gameStatus = IngameStatus::Idle;
        actionLogSubscription = Ingame::inst->eventManager().OnActionLog.Subscribe(
            [this](AllLogType, std::string message, std::string)
            { actionLog.push_back(std::move(message)); });
    }
    static PlayerContext& player() { return Ingame::inst->player(); }
    static GameContext& game() { return Ingame::inst->game(); }

    static ItemData Item(int32_t code, ItemType type)
    {
        ItemData item;
        item.code = code;
        item.itemTypeCode = static_cast<int32_t>(type);
        return item;
    }
    // Fills a model for each table and moves it into a shared const table, so a row has to be
    // complete before that last step.
    static void InstallTables()
    {
        ItemDB::Model items;
        ItemData gun = Item(kGun, ItemType::WEAPON);
        gun.weaponType = QeE_WEAPON_TYPE::GUN;
        ItemData bow = Item(kBow, ItemType::WEAPON);
        bow.weaponType = QeE_WEAPON_TYPE::BOW;
        ItemData bullets = Item(kBullets, ItemType::AMMO);
        bullets.loadableType = M::LoadableType::BULLET;
        ItemData arrows = Item(kArrows, ItemType::AMMO);
        arrows.loadableType = M::LoadableType::ARROW;
        ItemData bulletTrinket = Item(kBulletTrinket, ItemType::TRINKET);
        // Each trinket carries a rate of 0.5 for one kind of ammunition only, so a test can pair a
        // weapon with the matching trinket or with the other one.
        bulletTrinket.properties = {ItemBaseStat(ItemBaseAbility::RELOAD_SPEED_RATE_BULLET, 0.5f)};
        ItemData arrowTrinket = Item(kArrowTrinket, ItemType::TRINKET);
        arrowTrinket.properties = {ItemBaseStat(ItemBaseAbility::RELOAD_SPEED_RATE_ARROW, 0.5f)};
        ItemData smoke = Item(kSmokeBomb, ItemType::SPECIAL);
        // The only item here with a skill id. The skill table below has no row for 5028.
        smoke.skillId = 5028;
        items.items = {gun,
                       bow,
                       bullets,
                       arrows,
                       bulletTrinket,
                       arrowTrinket,
                       Item(kBread, ItemType::HEALTH_FOOD),
                       Item(kBandage, ItemType::NONE),
                       smoke,
                       Item(kSnare, ItemType::TRAP),
                       Item(kLaptop, ItemType::SPECIAL)};
        GameDB::item = std::make_shared<const ItemDB>(std::move(items));

        SkillDB::Model skills;
        skills.skillData = {Skill(kQuickSkill, SkillType::FIELD, 0), Skill(kCastSkill, SkillType::FIELD, 2),
                            Skill(kPotentialSkill, SkillType::FIELD, 0),
                            Skill(kHealthDebuff, SkillType::EFFECT, 0)};
        // Index 2 is kPotentialSkill, the third entry in the list above. A skill inserted before
        // it would make these two lines change the wrong row.
        skills.skillData[2].holder = SkillHolder::POTENTIAL;
        skills.skillData[2].skillActiveNotiType = SkillActiveNotiType::Activated_UseUI;
        GameDB::skill = std::make_shared<const SkillDB>(std::move(skills));
    }
    static SkillData Skill(int32_t id, SkillType type, int32_t castingTime)
    {
        SkillData skill;
        // Both ids get the same number, so a row can be identified by either.
        skill.id = id;
        skill.skillId = id;
        skill.skillType = type;
        skill.castingTime = castingTime;
        return skill;
    }
    // The result is dereferenced at once, so the id must be one of the four skills in the table.
    static const SkillData& SkillRow(int32_t id) { return *GameDB::TableOf(GameDB::skill).Find(id); }
    // The pointer leads into the installed table, so it must not be used after TearDown has
    // cleared the tables.
    static const ItemData* Row(int32_t code) { return &GameDB::TableOf(GameDB::item).Find(code); }

    // Puts these items in the player's weapon and trinket slots (0 leaves a slot empty).
    static void Equip(int32_t weapon, int32_t trinket)
    {
        // Starts from an empty record, so a call replaces what was worn before, and Equip(0, 0)
        // takes everything off.
        M::Equipments equipments;
        if (weapon != 0)
            M::EquipmentsLookups::AddEquipItem(equipments, static_cast<int32_t>(ItemType::WEAPON), weapon);
        if (trinket != 0)
            M::EquipmentsLookups::AddEquipItem(equipments, static_cast<int32_t>(ItemType::TRINKET), trinket);
        player().equipments = equipments;
    }

    // Loads the match's bundle folder so the pass-code scene's template is found.
    static void LoadMatchBundle()
    {
        // The manager is a shared instance, so it is reset first to drop what an earlier test
        // loaded into it.
        QeResourceManager::ResetInstanceForTests();
        QeResourceManager::Instance().Init();
        QeResourceManager::Instance().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/match"));
        // The component types must be registered before a template that uses them is instantiated.
        RegisterMatchComponents();
        // The hacking scene's template plays its animators.
        engine::RegisterAnimComponents();
    }
    // Scripts the match socket from a scenario file of tools/testserver/scenarios.
    static std::vector<nlohmann::json> ParamsOf(const std::string& method)
    {
        // Goes through the received envelopes in order and keeps the param of those with this
        // method. One without a param gives an empty object, so the size of the result is also the
        // number of such requests.
        std::vector<nlohmann::json> params;
        for (const auto& envelope : Received())
            if (envelope.value("method", "") == method)
                params.push_back(envelope.value("param", nlohmann::json::object()));
        return params;
    }
    bool Played(QeE_SOUND_FX_TYPE fx) const
    {
        // Tells whether the effect was started at all, not how often or whether it is still
        // playing.
        for (QeE_SOUND_FX_TYPE started : sound->StartedEffects())
            if (started == fx)
                return true;
        return false;
    }

    std::unique_ptr<SoundRig> sound;
    // The scene owns these objects and components. The pointers are filled in by SetUp and must
    // not be deleted here.
    engine::SceneObject* hud = nullptr;
    engine::SceneObject* uiRoot = nullptr;
    engine::SceneObject* hackObject = nullptr;
    Ingame_Basic* basic = nullptr;
    CastingUI* casting = nullptr;
    Ingame_MainCollider* backdrop = nullptr;
    Ingame_ItemPopup* popup = nullptr;
    InventoryRotate* inventory = nullptr;
    PanelHacking* hacking = nullptr;
    PanelSkillCasting* skillCasting = nullptr;
    PanelReviveGage* revive = nullptr;
    ChattingManager* chat = nullptr;
    Ingame_Result* result = nullptr;
    BattleManager* battle = nullptr;
    IngameUIManager* ui = nullptr;
    std::vector<std::string> actionLog;
    engine::Subscription actionLogSubscription;
};

} // namespace match_test
