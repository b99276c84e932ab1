/*
 * Prepares the global state that the area handlers read and gives tests one place to see what they
 * wrote. SetUp fills the text and data tables first, then attaches the component and panels, and
 * starts the match last. Starting a match replaces the match root, so the action-log collector is
 * subscribed anew each time. The tables and the game mode are shared by the whole process:
 * TearDown clears the tables, and SetUp sets the mode again.
 */
#pragma once

#include "../MatchActionFixture.h"
#include "data/GameDB.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/ItemDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/TextAsset.h"
#include "match/Ingame.h"
#include "match/hud/PanelObjects.h"
#include "match/items/Ingame_RememberBox.h"
#include "match/presentation/BackGroundMapEffect.h"
#include "match/presentation/EffectManager.h"
#include "match/presentation/EventEffect.h"
#include "match/session/notifications/Ingame_Socket_Notification.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "services/QeGameManager.h"
#include "support/SoundRig.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace match_test
{

// The match scene with its root, the socket object with the match's notification component, the
// panels the area handlers feed (banners, effects, remembered items) and a small text table, the
// area table and the item table; every action-log line is collected.
class AreaNotificationFixture : public MatchActionFixture
{
protected:
    static constexpr int32_t kFactory = 2;
    static constexpr int32_t kLab = 11;
    // Has a row in the area table but no map name in the text table.
    static constexpr int32_t kCamp = 23;
    // The text table names the items by these codes, as Item/Name/601 and Item/Name/602, so a
    // changed code needs its row changed too.
    static constexpr int32_t kTrap = 601;
    static constexpr int32_t kFish = 602;

    void SetUp() override
    {
        // Runs first because the sound rig and the component below use the inherited `world` and
        // `object`.
        MatchActionFixture::SetUp();
        LoadTexts();
        LoadTables();
        sound = std::make_unique<SoundRig>(world);
        // Registered under the full path; AnnouncementCounts puts the same prefix before the short
        // name it is given.
        sound->Engine().AddEvent("event:/Announce/Default/alarm_megaphone_ban");
        sound->Engine().AddEvent("event:/Announce/Default/alarm_lab");
        notification = object->AddComponent<Ingame_Socket_Notification>();
        engine::SceneObject* hud = engine::SceneObject::Create("Hud");
        banners = AddPanel<EventEffect>(hud);
        effects = AddPanel<EffectManager>(hud);
        rememberBox = AddPanel<Ingame_RememberBox>(hud);
        background = engine::SceneObject::Create("Map")->AddComponent<BackGroundMapEffect>();
        // An earlier test may have left the shared manager at PLAYEND, which keeps sound notices
        // from writing their lines.
        QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYING);
        StartMatch(PlayMode::NORMAL, kFactory);
    }
    void TearDown() override
    {
        lines.clear();
        // The collector captures `this`, so its token is given up while the fixture and the match
        // scene still stand.
        logToken = engine::Subscription();
        // The rig was built on the base's `world`, so it goes before the base is torn down.
        sound.reset();
        GameDB::Clear();
        LocalizationDB::ResetForTests();
        MatchActionFixture::TearDown();
    }

    // A fresh match root with the player in `area`; the action log is collected from here on.
    void StartMatch(PlayMode mode, int32_t area)
    {
        Varnholt::Model::MyInfoData data;
        data.mode = static_cast<int32_t>(mode);
        data.fieldType = area;
        // Nothing restricted yet: the laboratory is open.
        data.restrictedFieldTypes.emplace();
        // Both area lists are present but empty, which differs from leaving the optional members
        // unset.
        data.willRestrictFieldTypes.emplace();
        data.fieldCharacter.emplace();
        data.fieldCharacter->userNickname = "Me";
        data.fieldCharacter->voiceName = "Arden";
        Ingame::Init(data);
        // Cleared only after Init, so lines written while the match was being set up do not reach
        // the test.
        lines.clear();
        // The subscription belongs to the event manager of the match just created, so it cannot be
        // made before Init. Of the three arguments only the message is kept.
        logToken = Ingame::inst->eventManager().OnActionLog.Subscribe(
            [this](AllLogType, std::string message, std::string) { lines.push_back(std::move(message)); });
    }
    // Looked up again on each call, so it follows the newest match; a reference kept across
    // StartMatch would still mean the earlier one.
    GameContext& Game() const { return Ingame::inst->game(); }
    PlayerContext& Player() const { return Ingame::inst->player(); }

    // The starts of an announcement, as seconds of its event's timeline (its count value).
    std::vector<int> AnnouncementCounts(const std::string& name) const
    {
        // Starts are listed in the order they happened, in whole seconds: the integer division
        // turns 1999 ms into 1.
        std::vector<int> counts;
        for (const auto& start : sound->Engine().Starts())
            if (start.path == "event:/Announce/Default/" + name)
                counts.push_back(start.timelineMs / 1000);
        return counts;
    }

    std::vector<std::string> lines;
    std::unique_ptr<SoundRig> sound;
    // The fixture does not delete the objects behind these pointers. A test may point `banners` at
    // a newer panel.
    Ingame_Socket_Notification* notification = nullptr;
    EventEffect* banners = nullptr;
    EffectManager* effects = nullptr;
    Ingame_RememberBox* rememberBox = nullptr;
    BackGroundMapEffect* background = nullptr;

private:
    static void LoadTexts()
    {
        LocalizationDB::ResetForTests();
        // Keys are matched as written, and some are whole sentences. The trap row's key has {1}가
        // while its text has {1}(이)가, the form that lets the particle follow the name put in.
        const std::pair<const char*, const char*> rows[] = {
            {"Concept/Map_Name/FACTORY", "공장"},
            {"Concept/Map_Name/LABORATORY", "연구소"},
            {"Item/Name/601", "덫"},
            {"Item/Name/602", "붕어"},
            {"{0}회차 금지구역이 지정되었다.", "{0}회차 금지구역이 지정되었다."},
            {"{0}에서 {1}가 폭발했다! [FF4500]{2}[-]의 피해를 입었다.",
             "{0}에서 {1}(이)가 폭발했다! [FF4500]{2}[-]의 피해를 입었다."},
            {"actionlog/notice/fuss", "{0}에서 소란이 일어났다."},
            {"actionlog/notice/scream", "{0}에서 비명이 들렸다."},
            {"actionlog/notice/gunshot", "{0}에서 총소리가 들렸다."},
            {"낚시성공", "낚시로 {0}(을)를 낚았다!"},
            {"actionlog/notice/wild_animal_appearance/birds_1", "새 떼가 나타났다 (1)"},
            {"actionlog/notice/wild_animal_appearance/birds_2", "새 떼가 나타났다 (2)"},
            {"actionlog/notice/wild_animal_appearance/mammals_1", "짐승이 나타났다 (1)"},
            {"actionlog/notice/wild_animal_appearance/mammals_2", "짐승이 나타났다 (2)"},
        };
        std::string table;
        for (const auto& [key, text] : rows)
        {
            table += key;
            // Repeats the same text in all 15 columns, so the result does not depend on which
            // column is read.
            for (int column = 0; column < 15; ++column)
                table += "\xE2\x94\x83" + std::string(text);
            table += "\n";
        }
        LocalizationDB::StartTextLoad(
            std::make_shared<engine::TextAsset>("StartText.txt", std::vector<uint8_t>(table.begin(), table.end())));
    }
    static void LoadTables()
    {
        FieldTypeDB::Model fields;
        // The area with code 1 has a row as well, though neither a constant nor a map name here.
        for (int32_t code : {1, kFactory, kLab, kCamp})
        {
            FieldTypeData row;
            row.code = code;
            row.mapType = MapType::TARSK;
            fields.fields.push_back(row);
        }
        GameDB::fieldType = std::make_shared<const FieldTypeDB>(std::move(fields));
        ItemDB::Model items;
        for (const auto& [code, name] : {std::pair{kTrap, "덫"}, std::pair{kFish, "붕어"}})
        {
            ItemData row;
            row.code = code;
            row.itemName = name;
            row.mapType = MapType::ALL;
            items.items.push_back(row);
        }
        GameDB::item = std::make_shared<const ItemDB>(std::move(items));
    }

    // Declared after `lines`, so it is destroyed before the vector its callback writes to.
    engine::Subscription logToken;
};

} // namespace match_test
