#pragma once

// The season pass's screens on the test server: the lobby, the pass's components and templates,
// a pass table made here (episode 1: sixty steps, each a free and a VHPass row; a story chapter at
// step 10; skins, an animated-skin ticket and music among the VHPass rows), the ticket products of
// episodes 1 and 2, and the player's pass records put on the server.

#include "data/GameDB.h"
#include "data/tables/IlvennePassDB.h"
#include "data/tables/ProductDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "lobby/LobbyOnServerFixture.h"
#include "lobby/pass/PassComponents.h"
#include "lobby/pass/QeIlvennePassManager.h"
#include "lobby/pass/QeUIL_IlvennePassDetail.h"
#include "lobby/widgets/OlderLobbyComponents.h"
#include "model/TextRows.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace vhtest
{

using Varnholt::Model::Goods;
using Varnholt::Model::GoodsType;
using PassStatus = QeE_ILVENNE_PASS_STATUS;

inline IlvennePassData PassRow(int32_t episode, int32_t step, bool paid, std::optional<Goods> goods)
{
    IlvennePassData row;
    row.episode = episode;
    row.chapter = step;
    row.step = step;
    row.point = step * 100;
    row.paid = paid;
    row.goods = std::move(goods);
    row.date = "20260301";
    return row;
}

// Episode 1 of the tests: step n gives 10 n gold free and 10 gems with VHPass, except the story
// chapter of step 10, the skin without an animated form of step 12 (103), the skin with one of
// step 25 (102) and its animated-skin ticket at step 26, and music at step 45.
inline std::vector<IlvennePassData> EpisodeOne()
{
    std::vector<IlvennePassData> rows;
    for (int32_t step = 1; step <= 60; ++step)
    {
        Goods free(GoodsType::ASSET, "GOLD", step * 10);
        Goods paid(GoodsType::ASSET, "GEM", 10);
        if (step == 10)
            free = Goods(GoodsType::ILVENNE_PASS_STORY, "10", 1);
        if (step == 12)
            paid = Goods(GoodsType::CHARACTER_SKIN, "103", 1);
        if (step == 25)
            paid = Goods(GoodsType::CHARACTER_SKIN, "102", 1);
        if (step == 26)
            paid = Goods(GoodsType::LIVE2D_SKIN_TICKET, "102", 1);
        if (step == 45)
            paid = Goods(GoodsType::BGM, "LOBBY_THEME_02", 1);
        rows.push_back(PassRow(1, step, false, free));
        rows.push_back(PassRow(1, step, true, paid));
    }
    return rows;
}

class PassScreensFixture : public LobbyOnServerFixture
{
protected:
    // `rows` replaces the pass table (episode 1 of the tests when empty).
    void SetUpPass(std::vector<IlvennePassData> rows = {})
    {
        SetUpLobby();
        QeIlvennePassManager::ResetInstanceForTests();
        RegisterPassComponents();
        RegisterOlderLobbyComponents();
        for (const char* name :
             {"UIL_IlvennePass", "UIL_IlvennePass_Item", "UIL_IlvennePass_LevelPurchase",
              "UIL_IlvennePass_LevelPurchase_Item", "UIL_IlvennePass_VHPassPurchase",
              "UIL_IlvennePass_Item_Popup", "UIL_IlvennePass_Story", "UIL_IlvennePass_StoryItem",
              "UIL_IlvennePass_Story_Popup", "UIL_IlvennePass_Archives", "UIL_IlvennePass_Archive_Item",
              "UIL_IlvennePass_Popup", "UIL_RewardPopup"})
            AddTemplate(std::string(name) + ".prefab", ReadTemplate(std::string("content/lobby/UI/") + name));
        IlvennePassDB::Model model;
        model.ilvennePass = rows.empty() ? EpisodeOne() : std::move(rows);
        GameDB::ilvennePass = std::make_shared<IlvennePassDB>(std::move(model));
        auto products = std::make_shared<ProductDB>();
        for (int32_t episode : {1, 2})
        {
            Varnholt::Model::Product ticket;
            ticket.productId = "pass_" + std::to_string(episode);
            ticket.purchaseMethod = Varnholt::Model::PurchaseMethod::EXPERIMENT_MEMORY;
            ticket.price = 300.0f;
            ticket.goods = Goods(GoodsType::TICKET, "ILVENNE_PASS_" + std::to_string(episode), 1);
            products->products.push_back(ticket);
        }
        GameDB::product = products;
    }
    void TearDown() override
    {
        // Leaving the detail screen asks for the inventory again. Its answer is taken in here,
        // before this test's server and player go, so that it cannot land in a later test.
        QeUIL_IlvennePassDetail* detail = UI().p_ilvennePassDetail();
        if (detail != nullptr && detail->Owner()->ActiveInHierarchy())
        {
            const size_t asked = Sent("GET", "/api/inven");
            UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
            if (PumpUntil([&] { return Sent("GET", "/api/inven") > asked; }))
            {
                const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
                (void)PumpUntil([&] { return std::chrono::steady_clock::now() > settled; });
            }
        }
        GameDB::ilvennePass.reset();
        GameDB::product.reset();
        QeIlvennePassManager::ResetInstanceForTests();
        LobbyOnServerFixture::TearDown();
    }
    [[nodiscard]] bool Enter(const char* device)
    {
        if (!EnterLobbyAtServer({{"fromAccounts", true}}, device))
            return false;
        UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
        Step();
        return true;
    }

    long long InMs(std::chrono::seconds left) const
    {
        const auto at = services.WallClock().UtcNow() + left;
        return std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
    }
    nlohmann::json Record(int32_t episode, int32_t point, int32_t status, bool paid,
                          std::chrono::seconds left = std::chrono::hours(24 * 14)) const
    {
        return {{"userNum", me},    {"episode", episode}, {"point", point},
                {"status", status}, {"paid", paid},       {"expireDtm", InMs(left)}};
    }
    nlohmann::json Reward(int32_t episode, int32_t step, bool paid) const
    {
        return {{"userNum", me}, {"episode", episode}, {"step", step}, {"paid", paid}, {"rewarded", true}};
    }
    // The player's records and received rewards at the server; the manager forgets its cache.
    void Pass(nlohmann::json progress, nlohmann::json rewards = nlohmann::json::array(),
              nlohmann::json notices = nlohmann::json::array())
    {
        server->Control("POST", "game/pass",
                        {{"userNum", me},
                         {"notices", {{"English", notices}, {"Korean", notices}}},
                         {"users", {{std::to_string(me), {{"progress", progress}, {"rewards", rewards}}}}}});
        QeIlvennePassManager::Instance().ClearCaching();
    }

    // The detail screen shown and filled for the episode, once its answer is in.
    QeUIL_IlvennePassDetail* OpenDetail(int32_t episode, PassStatus status = PassStatus::ACTIVE)
    {
        UI().ChangeScene(QeE_UI_SCENE::L_IlvennePass_Detail);
        Step();
        QeUIL_IlvennePassDetail* detail = UI().p_ilvennePassDetail();
        if (detail == nullptr)
            return nullptr;
        detail->SetData(episode, status, true, false, true);
        if (!PumpUntil([&]
                       { return detail->GetCurrentProgress().has_value() && !presenter->LoadingShown(); }))
            return nullptr;
        Step();
        return detail;
    }

    static QeUIG_MessageBox* Box() { return QeUIManager::Instance().p_messageBox(); }
    static std::string BoxText()
    {
        QeUIG_MessageBox* box = Box();
        if (box == nullptr || !box->IsShown())
            return {};
        return box->Owner()->FindDescendant("Label_Message")->GetComponent<engine::ui::UILabel>()->Text();
    }
    static std::string TextAt(engine::SceneObject* root, std::string_view path)
    {
        engine::SceneObject* object = root != nullptr ? root->Find(path) : nullptr;
        auto* label = object != nullptr ? object->GetComponent<engine::ui::UILabel>() : nullptr;
        return label != nullptr ? label->Text() : "<no label " + std::string(path) + ">";
    }
    static bool ShownAt(engine::SceneObject* root, std::string_view path)
    {
        engine::SceneObject* object = root != nullptr ? root->Find(path) : nullptr;
        return object != nullptr && object->ActiveInHierarchy();
    }
};

} // namespace vhtest
