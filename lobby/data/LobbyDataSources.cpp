/*
 * Connects the interfaces the lobby's start works with to the managers that do the work. The
 * adapter classes have no fields: each call looks its target up afresh and forwards to it, so all
 * state stays with the managers. Where an interface carries less than a manager's reply, the
 * adapter wraps the callback and drops the rest. RegisterLobbyDataSources puts one instance of
 * each adapter in place.
 */
#include "lobby/data/LobbyDataSources.h"

#include "core/QeLogger.h"
#include "engine/json/Json.h"
#include "engine/json/Record.h"
#include "engine/json/RecordRead.h"
#include "lobby/GuideSeams.h"
#include "lobby/characters/QeSkinCollectionManager.h"
#include "lobby/decoration/QeFurnitureManager.h"
#include "lobby/decoration/QeUIL_SDRoom.h"
#include "lobby/decoration/QeUIL_LobbyBackground.h"
#include "lobby/live/QeBroadcastManager.h"
#include "lobby/pass/QeIlvennePassManager.h"
#include "lobby/quest/QeLobbyQuestManager.h"
#include "lobby/shell/LobbyStartSeams.h"
#include "lobby/social/profile/QeStatisticsManager.h"
#include "model/state/FurnitureHolders.h"
#include "ui/screens/QeUIManager.h"
#include "model/state/QePlayerInfo.h"

#include <memory>
#include <utility>

namespace
{

// Reduces the pass manager's two-argument replies to the one thing the interface reports, the
// optional error; the first argument is dropped, and whoever needs the progress has to read it
// from the manager.
class PassSource final : public IIlvennePassManager
{
public:
    void RequestIlvennePassProgress(Answer action, bool isForce) override
    {
        // The callback is moved into the lambda because the answer may come after this call has
        // returned and its parameter is gone.
        QeIlvennePassManager::Instance().RequestIlvennePassProgress(
            [action = std::move(action)](auto, const std::optional<RequestDelegateError>& error)
            {
                // A caller may pass no callback; calling an empty std::function would throw
                // std::bad_function_call.
                if (action)
                    action(error);
            },
            isForce);
    }
    void RequestIlvennePassNotice(Answer action, bool isForce) override
    {
        QeIlvennePassManager::Instance().RequestIlvennePassNotice(
            [action = std::move(action)](auto, const std::optional<RequestDelegateError>& error)
            {
                if (action)
                    action(error);
            },
            isForce);
    }
    void ClearCaching() override { QeIlvennePassManager::Instance().ClearCaching(); }
    // The summary carries the running episode as a JSON value: null when none runs. One that does
    // not read as a progress record is logged and leaves no active pass.
    void p_activeIlvennePass(const engine::json::Value& activeIlvennePass) override
    {
        QeIlvennePassManager& manager = QeIlvennePassManager::Instance();
        if (activeIlvennePass.is_null())
        {
            // Cleared explicitly, so an episode left from an earlier summary does not go on
            // counting as active.
            manager.p_activeIlvennePass.reset();
            return;
        }
        engine::Result<Varnholt::Model::IlvennePassProgress> read =
            engine::json::Read<Varnholt::Model::IlvennePassProgress>(activeIlvennePass);
        if (!read)
        {
            QeLogger::LogError("[QeIlvennePassManager.p_activeIlvennePass] unreadable active pass: " +
                               read.GetError().Message());
            manager.p_activeIlvennePass.reset();
            return;
        }
        manager.p_activeIlvennePass = read.ReleaseValue();
    }
};

// Getter and setter share one name and differ only by their parameter; both go to the same
// Stories() object, which keeps the value.
class StoryHostSource final : public IStoryHost
{
public:
    QeE_StoryType p_currentStoryType() const override
    {
        return LobbyGuideSeams::Stories().CurrentStoryType();
    }
    void p_currentStoryType(QeE_StoryType storyType) override
    {
        LobbyGuideSeams::Stories().SetCurrentStoryType(storyType);
    }
};

class QuestSource final : public ILobbyQuestManager
{
public:
    void UpdateQuest(bool daily, bool weekly, bool tutorial, bool dailyEvent, bool pass,
                     bool expiredReward) override
    {
        // Six bools in a row: the compiler would not notice two of them swapped, so the order has
        // to be kept the same on both sides.
        QeLobbyQuestManager::Instance().UpdateQuest(daily, weekly, tutorial, dailyEvent, pass, expiredReward);
    }
    void ClearQuestList() override { QeLobbyQuestManager::Instance().ResetQuestList(); }
    void Refresh(const std::vector<Varnholt::Model::QuestProgress>& list) override
    {
        QeLobbyQuestManager::Instance().Refresh(list);
    }
};

class StatisticsSource final : public IStatisticsManager
{
public:
    void ClearCaching() override { QeStatisticsManager::Instance().ClearCaching(); }
};

class BroadcastSource final : public ILobbyBroadcast
{
public:
    void LoadMyBroadcastRoom(std::function<void()> action, std::function<void()> failed) override
    {
        // Both callbacks are handed over as they come, without a check for empty ones, so how an
        // empty callback is treated is up to the manager.
        QeBroadcastManager::Instance().LoadMyBroadcastRoom(std::move(action), std::move(failed));
    }
    void RequestBroadcastListAll(float delayTime, std::function<void()> action,
                                 std::function<void()> failed) override
    {
        QeBroadcastManager::Instance().RequestBroadcastListAll(delayTime, std::move(action), std::move(failed));
    }
};

class DecorationSource final : public ILobbyDecoration
{
public:
    void InitThemeFurniture() override
    {
        // The player info keeps the manager behind its interface, while InitThemeFurniture is
        // called on the concrete class. The cast gives null both when no manager exists and when
        // it is of another class, and either case ends in the warning.
        const std::shared_ptr<IFurnitureManager>& made = QePlayerInfo::Instance().p_furnitureManager();
        if (auto* furniture = dynamic_cast<QeFurnitureManager*>(made.get()))
            furniture->InitThemeFurniture();
        else
            QeLogger::LogWarning(
                "[LobbyDataSources] no furniture manager of the sign-in: no theme furniture");
    }
    void InitBackground() override
    {
        // Current() may give null, in which case the start goes on with only a warning.
        if (QeUIL_LobbyBackground* background = QeUIL_LobbyBackground::Current())
            background->InitBackground();
        else
            QeLogger::LogWarning("[LobbyDataSources] no lobby background to set up");
    }
};

class SkinCollectionSource final : public ILobbySkinCollection
{
public:
    void RequestSkinCollection(std::function<void()> action) override
    {
        const std::shared_ptr<ISkinCollectionManager>& made =
            QePlayerInfo::Instance().p_skinCollectinoManager();
        // Null for a missing manager and for one of another class alike; both take the path below.
        auto* manager = dynamic_cast<QeSkinCollectionManager*>(made.get());
        if (manager == nullptr)
        {
            // Nothing to load for this sign-in: the caller goes on as if it had loaded.
            QeLogger::LogWarning("[LobbyDataSources] no skin-collection manager of the sign-in");
            // The action has to run on this path too, or a caller that waits for it before its
            // next step would stop here.
            if (action)
                action();
            return;
        }
        // The result is not looked at: the action runs whatever the manager hands back, so the
        // caller learns that the request has ended but not how.
        manager->RequestSkinCollection(
            [action = std::move(action)](const std::shared_ptr<UserCollectionResult>&)
            {
                if (action)
                    action();
            });
    }
};

// The lobby background's holder while one exists, and the avatar rooms screen's two layers.
class LobbyHolders final : public IFurnitureHolders
{
public:
    engine::SceneObject* BackwardFurniture() override
    {
        // Looked up at each call and not kept, since the room screen may not exist; callers get
        // null then and have to check for it.
        QeUIL_SDRoom* room = QeUIManager::Instance().p_sdRoom();
        return room != nullptr ? room->p_backwardFurniture() : nullptr;
    }
    engine::SceneObject* ForwardFurniture() override
    {
        QeUIL_SDRoom* room = QeUIManager::Instance().p_sdRoom();
        return room != nullptr ? room->p_forwardFurniture() : nullptr;
    }
    engine::SceneObject* LobbyFurnitureHolder() override
    {
        // The background is likewise asked for anew each time, so a replaced one is picked up and
        // an absent one gives null.
        QeUIL_LobbyBackground* background = QeUIL_LobbyBackground::Current();
        return background != nullptr ? background->p_furnitureHolder() : nullptr;
    }
};

} // namespace

void RegisterLobbyDataSources()
{
    // The adapters hold nothing of their own, so putting a new instance in place of an old one
    // loses no state.
    LobbyStartSeams::InstallIlvennePassManager(std::make_shared<PassSource>());
    LobbyStartSeams::InstallStoryHost(std::make_shared<StoryHostSource>());
    LobbyStartSeams::InstallLobbyQuestManager(std::make_shared<QuestSource>());
    LobbyStartSeams::InstallStatisticsManager(std::make_shared<StatisticsSource>());
    LobbyStartSeams::InstallLobbyBroadcast(std::make_shared<BroadcastSource>());
    LobbyStartSeams::InstallLobbyDecoration(std::make_shared<DecorationSource>());
    LobbyStartSeams::InstallLobbySkinCollection(std::make_shared<SkinCollectionSource>());
    QeSkinCollectionManager::Install();
    // Hands over a factory and not a manager. It has to be in place before a sign-in makes its
    // furniture manager, because DecorationSource finds its target only if that manager is a
    // QeFurnitureManager.
    QeFurnitureManager::Install();
    IFurnitureHolders::Install(std::make_shared<LobbyHolders>());
}
