#pragma once

#include "MatchActionFixture.h"
#include "data/GameDB.h"
#include "data/tables/ItemDB.h"
#include "match/hud/CastingUI.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/hud/InventoryRotate.h"
#include "match/items/Ingame_Corpse.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/items/Ingame_MakeItem.h"
#include "match/items/Ingame_RememberBox.h"
#include "match/presentation/BackGroundMapEffect.h"
#include "match/presentation/BattleManager.h"
#include "match/presentation/EffectManager.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "match/state/SearchManager.h"
#include "match/hud/PanelObjects.h"

#include <memory>
#include <string>
#include <vector>

namespace match_test
{

// A solo match (the player "Ansel" in area 5), the search flow, the map background and the item
// panels on one HUD object, and the socket connected to the test server's match socket. The
// action log and the warnings are collected.
class SearchFixture : public MatchActionFixture
{
public:
    static constexpr int32_t kStartArea = 5;

    void SetUp() override
    {
        MatchActionFixture::SetUp();
        savedItems = GameDB::item;
        Varnholt::Model::MyInfoData data;
        data.mode = static_cast<int32_t>(PlayMode::NORMAL);
        data.fieldType = kStartArea;
        Varnholt::Model::FieldCharacter me;
        me.userNickname = "Ansel";
        // The HUD makes its entry array on its first frame, from the bag's capacity.
        Varnholt::Model::Inventory bag;
        bag.capacity = Ingame_Basic::maxInventoryCount;
        me.inventory = bag;
        data.fieldCharacter = me;
        Ingame::Init(data);
        Ingame::inst->game().gameStatus = IngameStatus::Idle;
        actionLogSubscription = Ingame::inst->eventManager().OnActionLog.Subscribe(
            [this](AllLogType, std::string message, std::string) { actionLog.push_back(std::move(message)); });
        hud = engine::SceneObject::Create("Hud");
        basic = AddPanel<Ingame_Basic>(hud);
        casting = AddPanel<CastingUI>(hud);
        backdrop = engine::SceneObject::Create("Ingame_MainCollider")->AddComponent<Ingame_MainCollider>();
        rotate = AddPanel<InventoryRotate>(hud);
        popup = AddPanel<Ingame_ItemPopup>(hud);
        corpse = AddPanel<Ingame_Corpse>(hud);
        book = AddPanel<Ingame_MakeItem>(hud);
        remember = AddPanel<Ingame_RememberBox>(hud);
        effects = AddPanel<EffectManager>(hud);
        search = AddPanel<SearchManager>(hud);
        background = engine::SceneObject::Create("BackGround")->AddComponent<BackGroundMapEffect>();
        ConnectMatch();
    }
    void TearDown() override
    {
        GameDB::item = savedItems;
        MatchActionFixture::TearDown();
    }

    // Loads a scenario file of tools/testserver/scenarios.
    // The "param" of each received envelope of that method, in order.
    static std::vector<nlohmann::json> ParamsOf(const std::string& method)
    {
        std::vector<nlohmann::json> params;
        for (const auto& envelope : Received())
            if (envelope.value("method", "") == method)
                params.push_back(envelope.contains("param") ? envelope["param"] : nlohmann::json());
        return params;
    }
    // Runs fixed steps of the virtual clock (0.02 s each) for that long.
    void Advance(double seconds)
    {
        for (double run = 0.0; run < seconds - 1e-9; run += 0.02)
            Step(0.02);
    }
    // The item table: a row per code with its kind and grade.
    struct ItemRow
    {
        int32_t code;
        ItemType type;
        ItemGrade grade;
    };
    static void UseItems(const std::vector<ItemRow>& rows)
    {
        ItemDB::Model model;
        for (const ItemRow& row : rows)
        {
            ItemData item;
            item.code = row.code;
            item.itemTypeCode = static_cast<int32_t>(row.type);
            item.itemGrade = row.grade;
            model.items.push_back(item);
        }
        GameDB::item = std::make_shared<const ItemDB>(std::move(model));
    }
    int32_t WarningsWith(const std::string& text) const
    {
        int32_t count = 0;
        for (const auto& record : logs->Records())
            if (record.text.find(text) != std::string::npos)
                ++count;
        return count;
    }
    bool ActionLogHas(const std::string& text) const
    {
        for (const std::string& line : actionLog)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    PlayerContext& player() const { return Ingame::inst->player(); }
    GameContext& game() const { return Ingame::inst->game(); }

    std::shared_ptr<const ItemDB> savedItems;
    engine::SceneObject* hud = nullptr;
    Ingame_Basic* basic = nullptr;
    CastingUI* casting = nullptr;
    Ingame_MainCollider* backdrop = nullptr;
    InventoryRotate* rotate = nullptr;
    Ingame_ItemPopup* popup = nullptr;
    Ingame_Corpse* corpse = nullptr;
    Ingame_MakeItem* book = nullptr;
    Ingame_RememberBox* remember = nullptr;
    EffectManager* effects = nullptr;
    SearchManager* search = nullptr;
    BackGroundMapEffect* background = nullptr;
    std::vector<std::string> actionLog;
    engine::Subscription actionLogSubscription;
};

} // namespace match_test
