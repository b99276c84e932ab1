/*
 * Holds one slot per subsystem that the lobby's start calls, each pairing an optional installed
 * object with a null object that answers in its place. Install calls fill the slots, the getters
 * return a reference to whichever object is in charge, and Reset empties every slot. All slots
 * live in one static structure that Current creates on first use. Nothing is locked, so installs,
 * resets and calls belong on the same thread.
 */
#include "lobby/shell/LobbyStartSeams.h"

#include "core/QeLogger.h"
#include "engine/json/Json.h"

#include <utility>

namespace
{

class NullLobbyScreen final : public ILobbyScreen
{
public:
    void UpdateMockTestBtn() override {}
    void UpdateTournament() override {}
    void UpdateEventBanner() override {}
    void LobbyOpenEvent() override {}
    void UpdateRedDot() override {}
    void ShowVHLive() override {}
};

class NullLobbyGlobalUI final : public ILobbyGlobalUI
{
public:
    void Show(bool) override {}
    void SetPlayerProfile() override {}
    void GoodsListRefresh(const Varnholt::Model::UserAsset*) override {}
    void RefreshRedDot() override {}
};

class NullLobbyCharacter final : public ILobbyCharacter
{
public:
    void RequestActiveCharacter() override {}
};

class NullIlvennePassDetail final : public IIlvennePassDetail
{
public:
    void SetData(int32_t episode, QeE_ILVENNE_PASS_STATUS, bool, bool, bool) override
    {
        // The other null objects here stay silent. This one logs because the request to show an
        // episode would otherwise vanish without a trace; the remaining arguments are ignored.
        QeLogger::LogWarning("[LobbyStartSeams] no pass detail screen to show episode {0}", episode);
    }
};

// Acts as a manager with nothing to load. Both requests ignore the force flag, as there is no
// cache to bypass.
class NullIlvennePassManager final : public IIlvennePassManager
{
public:
    void RequestIlvennePassProgress(Answer action, bool) override
    {
        // An empty optional means success, so the lobby's start goes on. The action runs inside
        // the request call, so a caller must have its own state ready before it makes the request.
        if (action)
            action(std::nullopt);
    }
    void RequestIlvennePassNotice(Answer action, bool) override
    {
        if (action)
            action(std::nullopt);
    }
    void ClearCaching() override {}
    void p_activeIlvennePass(const engine::json::Value&) override {}
};

class NullIlvenneStoryManager final : public IIlvenneStoryManager
{
public:
    IlvenneStoryScriptInfo GetIlvenneStoryScriptInfo() const override { return {}; }
};

// Setting is dropped, so a story type written here does not come back: after setting any value,
// the getter still returns NONE. Code that carries a story type from one scene to another needs a
// real host installed.
class NullStoryHost final : public IStoryHost
{
public:
    QeE_StoryType p_currentStoryType() const override { return QeE_StoryType::NONE; }
    void p_currentStoryType(QeE_StoryType) override {}
};

class NullLobbyQuestManager final : public ILobbyQuestManager
{
public:
    void UpdateQuest(bool, bool, bool, bool, bool, bool) override {}
    void ClearQuestList() override {}
    void Refresh(const std::vector<Varnholt::Model::QuestProgress>&) override {}
};

class NullStatisticsManager final : public IStatisticsManager
{
public:
    void ClearCaching() override {}
};

// Reports both loads as done during the call itself. The failure callbacks are left unnamed and do
// not run, since no request is made that could fail.
class NullLobbyBroadcast final : public ILobbyBroadcast
{
public:
    void LoadMyBroadcastRoom(std::function<void()> action, std::function<void()>) override
    {
        if (action)
            action();
    }
    // The delay is skipped too: with a delay of 2 seconds the action still runs at once, and no
    // loading overlay appears.
    void RequestBroadcastListAll(float, std::function<void()> action, std::function<void()>) override
    {
        if (action)
            action();
    }
};

class NullLobbyDecoration final : public ILobbyDecoration
{
public:
    void InitThemeFurniture() override {}
    void InitBackground() override {}
};

class NullLobbySkinCollection final : public ILobbySkinCollection
{
public:
    // Runs the action before returning, whereas a real request answers later; callers must work
    // with both orders.
    void RequestSkinCollection(std::function<void()> action) override
    {
        if (action)
            action();
    }
};

// One replaceable object with a built-in fallback. Null must implement Interface and be
// default-constructible, because each slot holds its own instance by value.
template <class Interface, class Null> class Slot
{
public:
    // Replacing releases this slot's share of the previous object, which is destroyed if nobody
    // else owns it. Installing null leaves the slot empty, and Get then falls back to the null
    // object.
    void Install(std::shared_ptr<Interface> object) { _object = std::move(object); }
    [[nodiscard]] bool IsInstalled() const { return _object != nullptr; }
    // The reference to an installed object is good only while something still owns that object.
    // Fetch it again for each use instead of storing it across an install or a reset.
    Interface& Get()
    {
        if (_object)
            return *_object;
        return _null;
    }

private:
    std::shared_ptr<Interface> _object;
    Null _null;
};

// A new subsystem needs a slot here, an install method and a getter. Reset then covers it without
// further change, since it replaces the whole structure.
struct Installed
{
    Slot<ILobbyScreen, NullLobbyScreen> lobbyScreen;
    Slot<ILobbyGlobalUI, NullLobbyGlobalUI> lobbyGlobalUI;
    Slot<ILobbyCharacter, NullLobbyCharacter> lobbyCharacter;
    Slot<IIlvennePassDetail, NullIlvennePassDetail> passDetail;
    Slot<IIlvennePassManager, NullIlvennePassManager> passManager;
    Slot<IIlvenneStoryManager, NullIlvenneStoryManager> storyManager;
    Slot<IStoryHost, NullStoryHost> storyHost;
    Slot<ILobbyQuestManager, NullLobbyQuestManager> questManager;
    Slot<IStatisticsManager, NullStatisticsManager> statistics;
    Slot<ILobbyBroadcast, NullLobbyBroadcast> broadcast;
    Slot<ILobbyDecoration, NullLobbyDecoration> decoration;
    Slot<ILobbySkinCollection, NullLobbySkinCollection> skinCollection;
};

// Being a function-local static, the structure exists from the first call on, so an install does
// not depend on the order in which source files initialise their statics.
Installed& Current()
{
    static Installed installed;
    return installed;
}

} // namespace

// This and the install methods below take the pointer by value and move it into the slot, so the
// registry shares ownership with any copy the caller keeps.
void LobbyStartSeams::InstallLobbyScreen(std::shared_ptr<ILobbyScreen> screen)
{
    Current().lobbyScreen.Install(std::move(screen));
}
void LobbyStartSeams::InstallLobbyGlobalUI(std::shared_ptr<ILobbyGlobalUI> globalUI)
{
    Current().lobbyGlobalUI.Install(std::move(globalUI));
}
void LobbyStartSeams::InstallLobbyCharacter(std::shared_ptr<ILobbyCharacter> character)
{
    Current().lobbyCharacter.Install(std::move(character));
}
void LobbyStartSeams::InstallIlvennePassDetail(std::shared_ptr<IIlvennePassDetail> passDetail)
{
    Current().passDetail.Install(std::move(passDetail));
}
void LobbyStartSeams::InstallIlvennePassManager(std::shared_ptr<IIlvennePassManager> passManager)
{
    Current().passManager.Install(std::move(passManager));
}
void LobbyStartSeams::InstallIlvenneStoryManager(std::shared_ptr<IIlvenneStoryManager> storyManager)
{
    Current().storyManager.Install(std::move(storyManager));
}
void LobbyStartSeams::InstallStoryHost(std::shared_ptr<IStoryHost> storyHost)
{
    Current().storyHost.Install(std::move(storyHost));
}
void LobbyStartSeams::InstallLobbyQuestManager(std::shared_ptr<ILobbyQuestManager> questManager)
{
    Current().questManager.Install(std::move(questManager));
}
void LobbyStartSeams::InstallStatisticsManager(std::shared_ptr<IStatisticsManager> statistics)
{
    Current().statistics.Install(std::move(statistics));
}
void LobbyStartSeams::InstallLobbyBroadcast(std::shared_ptr<ILobbyBroadcast> broadcast)
{
    Current().broadcast.Install(std::move(broadcast));
}
void LobbyStartSeams::InstallLobbyDecoration(std::shared_ptr<ILobbyDecoration> decoration)
{
    Current().decoration.Install(std::move(decoration));
}
void LobbyStartSeams::InstallLobbySkinCollection(std::shared_ptr<ILobbySkinCollection> skinCollection)
{
    Current().skinCollection.Install(std::move(skinCollection));
}

void LobbyStartSeams::Reset()
{
    // Assigning a fresh structure drops the registry's share of every installed object in one
    // step. The null objects carry no state, so overwriting them changes nothing.
    Current() = Installed{};
}

// The getter returns a usable reference either way, so it cannot show whether a real screen stands
// behind it. Ask here before leaving the lobby for the detail screen.
bool LobbyStartSeams::HasIlvennePassDetail()
{
    return Current().passDetail.IsInstalled();
}

// Like the getters below, returns the null object while nothing is installed, so the result can be
// called without a check.
ILobbyScreen& LobbyStartSeams::LobbyScreen()
{
    return Current().lobbyScreen.Get();
}
ILobbyGlobalUI& LobbyStartSeams::LobbyGlobalUI()
{
    return Current().lobbyGlobalUI.Get();
}
ILobbyCharacter& LobbyStartSeams::LobbyCharacter()
{
    return Current().lobbyCharacter.Get();
}
IIlvennePassDetail& LobbyStartSeams::IlvennePassDetail()
{
    return Current().passDetail.Get();
}
IIlvennePassManager& LobbyStartSeams::IlvennePassManager()
{
    return Current().passManager.Get();
}
IIlvenneStoryManager& LobbyStartSeams::IlvenneStoryManager()
{
    return Current().storyManager.Get();
}
IStoryHost& LobbyStartSeams::StoryHost()
{
    return Current().storyHost.Get();
}
ILobbyQuestManager& LobbyStartSeams::LobbyQuestManager()
{
    return Current().questManager.Get();
}
IStatisticsManager& LobbyStartSeams::StatisticsManager()
{
    return Current().statistics.Get();
}
ILobbyBroadcast& LobbyStartSeams::LobbyBroadcast()
{
    return Current().broadcast.Get();
}
ILobbyDecoration& LobbyStartSeams::LobbyDecoration()
{
    return Current().decoration.Get();
}
ILobbySkinCollection& LobbyStartSeams::LobbySkinCollection()
{
    return Current().skinCollection.Get();
}
