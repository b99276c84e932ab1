#pragma once
// The live screen against the test server: the lobby of the offer tests (message box, lobby
// bundle, a still wall clock), the live screen's components, a global object for the manager's
// waits, and the live rooms and streamer record put on the server.
#include "core/QeGlobalObject.h"
#include "engine/platform/Services.h"
#include "engine/platform/Shell.h"
#include "engine/ui/UILabel.h"
#include "lobby/live/LiveComponents.h"
#include "lobby/live/QeBroadcastManager.h"
#include "lobby/live/QeUIL_VHLive.h"
#include "lobby/live/QeUIL_VHLive_SettingPopup.h"
#include "lobby/offer/OfferFixture.h"
#include "model/TextRows.h"
#include "ui/widgets/QeUIL_DropDown_Item.h"
#include "ui/widgets/QeUIScrollView.h"

#include <string>
#include <vector>

namespace livetest
{

using namespace offertest;
using Varnholt::Model::BroadcastRoom;

// A live room in its wire keys, started `age` before kNow.
inline json Room(int64_t userNum, const std::string& title, const std::string& langCode,
                 std::chrono::minutes age, const std::string& concept_ = "")
{
    return {{"unm", userNum},
            {"nnm", "S" + std::to_string(userNum)},
            {"ttl", title},
            {"lanc", langCode},
            {"pft", "Streamly"},
            {"lrp", 900},
            {"wbad", "https://live.example/" + std::to_string(userNum)},
            {"conc", concept_},
            {"stdtm", Millis(kNow - age)},
            {"eddtm", Millis(kNow + 2h)}};
}

class LiveFixture : public OfferFixture
{
protected:
    void SetUp() override
    {
        OfferFixture::SetUp();
        previousShell = engine::Services::Shell();
        engine::Services::SetShell(shell);
        QeBroadcastManager::ResetInstanceForTests();
        RegisterLiveComponents();
        auto* global = engine::SceneObject::Create("Global");
        global->AddComponent<QeGlobalObject>();
        Step(0.0);
    }
    void TearDown() override
    {
        QeBroadcastManager::ResetInstanceForTests();
        OfferFixture::TearDown();
        engine::Services::SetShell(previousShell);
    }
    void ResetManagers() override
    {
        OfferFixture::ResetManagers();
        QeBroadcastManager::ResetInstanceForTests();
    }
    // The live rooms by their streamers' numbers, and the player's streamer record when asked.
    static void Serve(const std::vector<json>& rooms, bool streamer)
    {
        json byUser = json::object();
        for (const json& room : rooms)
            byUser[std::to_string(room["unm"].get<int64_t>())] = room;
        json state = {{"prefix", "/api"}, {"broadcastRooms", byUser}};
        if (streamer)
            state["broadcastInfo"] = {{"userNum", kMe}, {"grade", 1}};
        server->Control("POST", "game/lobby", state);
    }
    static size_t ListRequests() { return Count("/broadcast/getAllRoom"); }
    static size_t Count(const std::string& part)
    {
        size_t count = 0;
        for (const vhtest::ReceivedRequest& request : server->Requests())
            count += request.url.find(part) != std::string::npos ? 1 : 0;
        return count;
    }
    // The own room and streamer record, as the lobby's start loads them.
    void LoadOwnRoom()
    {
        bool loaded = false;
        QeBroadcastManager::Instance().LoadMyBroadcastRoom([&] { loaded = true; });
        EXPECT_TRUE(PumpUntil([&] { return loaded; })) << logs->Text();
    }
    // The live screen shown with its list part, once the first list has arrived.
    QeUIL_VHLivePart_VHLive* OpenLive()
    {
        LoadOwnRoom();
        const size_t asked = ListRequests();
        UI().ChangeScene(QeE_UI_SCENE::L_VHLive, QeE_UI_PART::L_VHLive_VHLive);
        Step(0.0);
        QeUIL_VHLive* screen = UI().p_vhLive();
        EXPECT_NE(screen, nullptr) << logs->Text();
        if (screen == nullptr || screen->p_partVHLive() == nullptr)
            return nullptr;
        QeUIL_VHLivePart_VHLive* list = screen->p_partVHLive();
        EXPECT_TRUE(PumpUntil([&] { return ListRequests() > asked && list->p_shownRooms() != nullptr; }))
            << logs->Text();
        Step(0.0);
        return list;
    }
    static std::vector<std::string> Titles(QeUIL_VHLivePart_VHLive* list)
    {
        std::vector<std::string> titles;
        if (list != nullptr && list->p_shownRooms())
            for (const BroadcastRoom& room : *list->p_shownRooms())
                titles.push_back(room.title);
        return titles;
    }
    // The rows that show a room, in list order.
    static std::vector<QeUIL_VHLivePart_VHLive_Item*> Rows(QeUIL_VHLivePart_VHLive* list)
    {
        std::vector<QeUIL_VHLivePart_VHLive_Item*> shown;
        for (QeUIL_VHLivePart_VHLive_Item* row :
             list->p_scrollView()->GetItemList<QeUIL_VHLivePart_VHLive_Item>().value_or(
                 std::vector<QeUIL_VHLivePart_VHLive_Item*>{}))
            if (row->Owner()->ActiveSelf() && row->p_broadcastRoom())
                shown.push_back(row);
        return shown;
    }
    static std::string LabelText(engine::SceneObject* root, const std::string& path)
    {
        engine::SceneObject* object = root->Find(path);
        if (object == nullptr)
            object = root->FindDescendant(path);
        auto* label = object != nullptr ? object->GetComponent<engine::ui::UILabel>() : nullptr;
        return label != nullptr ? label->Text() : "<no label " + path + ">";
    }
    // Moves the wall clock and the frame clock together.
    void Pass(std::chrono::milliseconds time)
    {
        clock->Advance(time);
        RunFor(static_cast<double>(time.count()) / 1000.0);
    }
    engine::FakeShell& Shell() { return *shell; }

    std::shared_ptr<engine::FakeShell> shell = std::make_shared<engine::FakeShell>();
    std::shared_ptr<engine::IShell> previousShell;
};

} // namespace livetest
