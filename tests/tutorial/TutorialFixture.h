/*
 * Puts the tutorial manager, the player info and the tutorial table, all reached through statics,
 * into a known state before a test and clears them after it. A test first describes the server and
 * the player with SetCleared and SetPlayer, then goes to a scene with OpenLobby or EnterMatch.
 * Once frames have run, it reads what the manager chose through CurrentKey and RegisteredKeys.
 * SetCleared writes through the table that SetUp creates, so it works only between SetUp and
 * TearDown.
 */
#pragma once

#include "data/GameDB.h"
#include "data/tables/TutorialDB.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/runtime/SceneObject.h"
#include "model/records/Character.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/RestApi.h"
#include "tutorial/QeTutorialManager.h"
#include "tutorial/TutorialComponents.h"
#include "ui/ScreenFrameworkFixture.h"
#include "ui/widgets/WidgetComponents.h"

#include <memory>
#include <string>
#include <vector>

// The screen framework's small lobby with the shipped tutorial templates (content/tutorial and the
// built-in cursor), the player, the server's tutorial list and fresh device flags.
class TutorialFixture : public ScreenFrameworkFixture
{
protected:
    void SetUp() override
    {
        ScreenFrameworkFixture::SetUp();
        RegisterWidgetComponents();
        RegisterTutorialComponents();
        Resources().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/tutorial"));
        QePlayerInfo::ResetInstanceForTests();
        QeTutorialManager::ResetForTests();
        // The table has to exist before SetCleared, which dereferences it; the empty list then
        // marks all four codes as not cleared.
        GameDB::tutorial = std::make_shared<TutorialDB>();
        SetCleared({});
    }
    void TearDown() override
    {
        // The base goes down first, while the table and both singletons are still in place for
        // whatever its shutdown touches.
        ScreenFrameworkFixture::TearDown();
        GameDB::tutorial = nullptr;
        QePlayerInfo::ResetInstanceForTests();
        QeTutorialManager::ResetForTests();
    }

    static QeTutorialManager& Manager() { return QeTutorialManager::Instance(); }

    // The server's tutorial list: every code of the four, cleared when listed.
    static void SetCleared(const std::vector<int32_t>& cleared)
    {
        Varnholt::Net::REST::Tutorial_List list;
        // A code that is not passed is still listed, as not cleared: SetCleared({201}) sends 101,
        // 202 and 301 with false and 201 with true. A code outside these four is ignored.
        for (int32_t code : {101, 201, 202, 301})
        {
            Varnholt::Model::UserTutorial row;
            row.tutorialNum = code;
            row.cleared = std::find(cleared.begin(), cleared.end(), code) != cleared.end();
            list.userTutorialList.push_back(row);
        }
        GameDB::tutorial->Set_UserTutorial(&list);
    }

    // A signed-in player of that league, with a living (or dead) entry character.
    static void SetPlayer(Varnholt::Model::League league, bool alive = true)
    {
        auto user = std::make_shared<Varnholt::Model::User>();
        user->league = league;
        QePlayerInfo::Instance().Initialize({}, user);
        Varnholt::Model::Character character;
        character.characterStatus =
            alive ? Varnholt::Model::CharacterStatus::NONE : Varnholt::Model::CharacterStatus::DEAD;
        QePlayerInfo::Instance().p_enterCharacter = character;
    }

    // The lobby scene with its screen shown and its opening done; no box is open.
    void OpenLobby()
    {
        EnterLobby();
        QeGameManager::Instance().p_currnetGameScene(QeE_GAMESCENE_TYPE::LobbyScene);
        UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
        Step();
        CloseBox();
        // Both flags are set after the last frame run here, so the manager first meets them
        // together in the test's own next Step.
        Manager().p_finishLobbyLoad = true;
        Manager().p_finishLoginOpenEvent = true;
    }
    void EnterMatch(QeE_TUTORIAL_CODE code)
    {
        EnterScene(QeE_GAMESCENE_TYPE::Ingame);
        QeGameManager::Instance().p_currnetGameScene(QeE_GAMESCENE_TYPE::Ingame);
        Manager().p_TutorialCode(code);
    }
    static void CloseBox()
    {
        if (QeUIGlobal* box = UI().FindGlobalUI(QeE_UI_SCENE::G_MessageBox))
            box->Owner()->SetActive(false);
    }
    static int CurrentKey()
    {
        // With no current tutorial the key reads as 0.
        const auto& current = Manager().p_curTutorial();
        return current ? current->p_key() : 0;
    }
    static std::vector<int> RegisteredKeys()
    {
        std::vector<int> keys;
        for (const auto& tutorial : Manager().TutorialList())
            keys.push_back(tutorial->p_key());
        return keys;
    }
};
