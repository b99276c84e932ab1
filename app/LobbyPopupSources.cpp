#include "app/LobbyPopupSources.h"

#include "core/QeLogger.h"
#include "lobby/characters/QeSkinCollectionManager.h"
#include "lobby/characters/QeUIL_CharacterDetail.h"
#include "lobby/event/QeUIL_EventPopup.h"
#include "lobby/live/QeBroadcastManager.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/quest/QeLobbyQuestManager.h"
#include "lobby/shell/LobbyShellSeams.h"
#include "model/state/QePlayerInfo.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"

#include <memory>

namespace
{

// The lobby shell's answers from the managers that own them (quests, skin collections,
// broadcasting, the match session, the character detail screen), and its popups: every popup kind whose
// template the game has opens through the popup manager, as the popup class the template carries; a kind
// without a template answers false, so that the caller goes on without it.
class LobbyPopupSources final : public ILobbyShellSources
{
public:
    bool IsAnyQuestCleared() const override
    {
        const QeLobbyQuestManager& quests = QeLobbyQuestManager::Instance();
        return quests.p_DailyQuestClear || quests.p_DailyEventQuestClear || quests.p_WeeklyQuestClear ||
               quests.p_IPassQuestClear || quests.p_TutorialQuestClear;
    }

    bool IsExistGemEvent() const override { return QeLobbyQuestManager::Instance().IsExistGemEvent(); }

    bool HasSkinCollectionReward() const override
    {
        // The player info makes the collection manager at each sign-in; none before.
        const auto manager = std::dynamic_pointer_cast<QeSkinCollectionManager>(
            QePlayerInfo::Instance().p_skinCollectinoManager());
        return manager && manager->GetSkinCollectionReward();
    }

    OwnBroadcast OwnBroadcastRoom() const override
    {
        const QeBroadcastManager& broadcast = QeBroadcastManager::Instance();
        OwnBroadcast own;
        own.isStreamer = broadcast.IsStreamer();
        if (const auto& saved = broadcast.p_savedMyRoom())
        {
            own.hasSavedRoom = true;
            own.startDtm = saved->startDtm;
        }
        own.isLive = broadcast.IsExistMyRoom();
        return own;
    }

    void CreateOwnBroadcastRoom() override { QeBroadcastManager::Instance().CreateRoom(); }

    // The caller has changed to the detail screen; without it (no template) nothing happens.
    void SelectCharacter(int32_t characterClass, bool updateEnterCharacter, bool isPlayVoice) override
    {
        if (QeUIL_CharacterDetail* detail = QeUIManager::Instance().p_characterDetailUI())
            detail->SelectCharacter(characterClass, updateEnterCharacter, isPlayVoice);
        else
            QeLogger::LogError("[LobbyPopupSources] no character detail screen to select class {0}",
                               characterClass);
    }

    bool HasMatchEndedThisRun() const override
    {
        return QeNetworkManager::Instance().previousPlayMode != PlayMode::NONE;
    }

    bool OpenPopup(QeE_UIPopup_Type type, const std::any& data) override
    {
        QeUIPopupManager& popups = QeUIPopupManager::Instance();
        if (!popups.HasTemplate(type))
        {
            QeLogger::Log("[LobbyPopupSources] no {0} popup in this game",
                          engine::Enum<QeE_UIPopup_Type>::Name(type));
            return false;
        }
        QeUIPopup* popup = popups.GetPopupUI<QeUIPopup>(type);
        if (popup == nullptr)
            return false;
        popup->SetData(data);
        return true;
    }
    // The event popup reads the tab to open on from its own record.
    bool OpenEventPopup(int32_t eventId) override
    {
        return OpenPopup(QeE_UIPopup_Type::Event,
                         QeUIL_EventPopup::PopupInfo{static_cast<QeUIL_EventPopup::EventID>(eventId)});
    }
};

} // namespace

void InstallLobbyPopupSources()
{
    LobbyShellSeams::InstallSources(std::make_shared<LobbyPopupSources>());
}
