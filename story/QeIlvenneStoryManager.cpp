/*
 * Takes a chapter of a pass episode from its descriptor to the screen and back to the lobby.
 * StartStory binds the descriptor and picks one of two roads by whether the script is stored: a
 * text popup, or a question followed by LoadSceneAndStart, whose routine hands the bound
 * descriptor to the base's StartStory once the scene is up. FinishStory loads the lobby, guarded
 * by _isReturnBack, which Init clears. The bound descriptor is the state these steps share, and
 * the lobby's seam reads the episode and step from it.
 */
#include "story/QeIlvenneStoryManager.h"

#include "core/QeGlobalObject.h"
#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Waitable.h"
#include "lobby/pass/IlvennePassStoryTexts.h"
#include "lobby/pass/QeUIL_IlvennePassStoryPopup.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"
#include "resources/QeResourceManager.h"
#include "story/QeQuillmereManager.h"
#include "ui/screens/QeE_MESSAGE_BOX_TYPE.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"

#include <cstdio>

namespace
{

// Both widths are minimums: episode 1, step 2 gives "E01S02.quil", and episode 123 keeps its three
// digits. Even two eleven-character negative numbers need only 30 bytes with the terminator, so
// the buffer holds every pair.
std::string EpisodeScriptName(int32_t episode, int32_t step)
{
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "E%02dS%02d.quil", episode, step);
    return buffer;
}

// Adds no behaviour of its own; KeptHost needs some component on which to call StartRoutine.
class StartHost final : public engine::Component
{
public:
    std::unique_ptr<engine::Component> Clone() const override { return nullptr; }
};

// The routines outlive the scene that started them: they run on the global object, or, before it
// has started (tests without one), on a kept object of their own.
engine::Component* KeptHost()
{
    if (QeGlobalObject* global = QeGlobalObject::Instance())
        return global;
    static engine::Ref<engine::Component> host;
    // The reference tests false before the first use and also when its object is gone, so the
    // object is made again when needed.
    if (!host)
    {
        engine::SceneObject* object = engine::SceneObject::Create("QeIlvenneStoryManager");
        engine::DontDestroyOnLoad(object);
        host = object->AddComponent<StartHost>();
    }
    return host.Get();
}

// The load is taken by value, so the suspended routine shares ownership of it until the wait is
// over. Null means the scene was up already, and then only the pause is waited for.
engine::Routine LoadThenStart(std::shared_ptr<engine::SceneLoadOperation> load)
{
    if (load)
    {
        const engine::WaitUntil loaded{[load] { return load->IsDone(); }};
        co_await loaded;
    }
    const engine::WaitForSeconds pause{QeIlvenneStoryManager::SCENE_CHANGE_INTERVAL_TIME};
    co_await pause;
    QeIlvenneStoryManager& manager = QeIlvenneStoryManager::Instance();
    // The base's version is named outright: a plain StartStory would run the override and ask the
    // player again. The descriptor is read here, after the waits, so what plays is whatever is
    // bound at that moment.
    manager.QeStoryManagerBase::StartStory(manager.p_storyInfo(), nullptr, true, {});
}

// Waits for the lobby's load; the lobby's own start takes over from there.
engine::Routine WaitForLobby(std::shared_ptr<engine::SceneLoadOperation> load)
{
    // The load is used unchecked, unlike in LoadThenStart, so it must not be null; FinishStory
    // starts this routine only when it has one.
    const engine::WaitUntil loaded{[load] { return load->IsDone(); }};
    co_await loaded;
}

// Holds no state: each call asks the singleton, so the answer follows the story bound at the time
// of the call, not when the seam was made.
class LobbySeam final : public IIlvenneStoryManager
{
public:
    IlvenneStoryScriptInfo GetIlvenneStoryScriptInfo() const override
    {
        return QeIlvenneStoryManager::Instance().GetIlvenneStoryScriptInfo();
    }
};

} // namespace

// The numbers are kept beside the script name because the title and the body are looked up by
// number.
QeIlvenneStoryInfo::QeIlvenneStoryInfo(int32_t episode, int32_t step)
    : QeStoryInfo(EpisodeScriptName(episode, step), QeE_StoryType::ILVENNE_STORY), episode(episode),
      step(step)
{
}

std::string QeIlvenneStoryInfo::GetStoryTitle() const
{
    return QeIlvenneStoryManager::GetIlvennePassScenarioTitle(episode, step);
}

std::string QeIlvenneStoryInfo::GetBodyText() const
{
    return QeIlvenneStoryManager::GetIlvennePassBody(episode, step);
}

std::string QeIlvenneStoryManager::GetIlvenneStoryTitle(int32_t episode)
{
    return IlvennePassStoryTexts::EpisodeTitle(episode);
}

std::string QeIlvenneStoryManager::GetIlvennePassScenarioTitle(int32_t episode, int32_t step)
{
    return IlvennePassStoryTexts::ChapterTitle(episode, step);
}

std::string QeIlvenneStoryManager::GetIlvennePassBody(int32_t episode, int32_t step)
{
    return IlvennePassStoryTexts::ChapterBody(episode, step);
}

QeIlvenneStoryManager::IlvenneStory QeIlvenneStoryManager::GetIlvenneStory(int32_t episode, int32_t step)
{
    return IlvennePassStoryTexts::Of(episode, step);
}

void QeIlvenneStoryManager::Init()
{
    QeStoryManagerBase::Init();
    // Clearing the flag is what lets the next story's FinishStory load the lobby again.
    _isReturnBack = false;
}

void QeIlvenneStoryManager::StartStory(std::shared_ptr<QeStoryInformationInterface> storyInfo,
                                       std::function<void()> endCallback, bool isEndDestroy,
                                       QeStoryVariables variables)
{
    // The caller's ending is not taken (see the header); the base's start resets it anyway.
    (void)endCallback;
    (void)isEndDestroy;
    (void)variables;
    _storyInfo = std::move(storyInfo);
    // The null has been stored by now, so a null start unbinds the previous story.
    if (!_storyInfo)
        return;
    // Must come after the binding above, since the answer is derived from _storyInfo.
    const IIlvenneStoryManager::IlvenneStoryScriptInfo info = GetIlvenneStoryScriptInfo();
    // The script is looked for without its extension, as the resource manager stores it.
    std::string name = _storyInfo->GetScriptName();
    // Only a trailing extension is cut: in "E01S02.quil" the dot is at 6, and 6 + 5 equals the
    // length 11, leaving "E01S02". A name without the extension stays as it is, so both forms lead
    // to the same lookup.
    if (size_t dot = name.rfind(".quil"); dot != std::string::npos && dot + 5 == name.size())
        name.resize(dot);
    if (!QeResourceManager::Instance().IsExistResource(name + ".quil"))
    {
        // Not downloaded: the chapter is read as text, and the lobby stays.
        QeLogger::Log("[QeIlvenneStoryManager.StartStory] no script " + name + "; shown as text");
        if (QeUIL_IlvennePassStoryPopup* popup = QeUIPopupManager::Instance().p_ilvennePassStory())
            popup->SetData(QeUIL_IlvennePassStoryPopup::Chapter{info.episode, info.step});
        else
            QeLogger::LogError("[QeIlvenneStoryManager.StartStory] no pass story popup");
        return;
    }
    QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox();
    // Without a message box the question is skipped and the story starts as if the answer had been
    // OK.
    if (box == nullptr)
    {
        LoadSceneAndStart();
        return;
    }
    box->ShowMessage(LocalizationDB::StringFormat("HV_APS_1", _storyInfo->GetStoryTitle()),
                     LocalizationDB::Dynamic("알림"), QeE_MESSAGE_BOX_TYPE::OK_CANCEL,
                     [](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
                     {
                         // Any other answer loads nothing and leaves the story bound.
                         if (answer == QeE_MESSAGE_BOX_CONFIRM_TYPE::OK)
                             Instance().LoadSceneAndStart();
                     });
}

void QeIlvenneStoryManager::LoadSceneAndStart()
{
    // The story scene has no bar: it is hidden here, and the lobby's load brings it back.
    if (QeUIL_LobbyGlobalUI* global = QeUIManager::Instance().p_lobbyGlobalUI())
        if (QeUIL_LobbyGlobalUI_NaviBar* bar = global->p_lobbyNaviBar())
            bar->UIActive(false);
    // A null result covers two cases, which IsLoadedScene tells apart below: nothing to load, or a
    // change that failed.
    auto load = QeGameManager::Instance().ChangeSceneAsync(QeE_GAMESCENE_TYPE::IlvenneStory);
    // No load is needed when the story scene is up already.
    if (!load && !QeGameManager::Instance().IsLoadedScene(QeE_GAMESCENE_TYPE::IlvenneStory))
    {
        QeLogger::LogError("[QeIlvenneStoryManager.StartStory] the story scene could not be loaded");
        // The bar is already hidden at this point, so the lobby is loaded to bring it back.
        QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::LobbyScene);
        return;
    }
    KeptHost()->StartRoutine(LoadThenStart(std::move(load)));
}

void QeIlvenneStoryManager::ReturnPreviousTask()
{
    QeLogger::Log("[QeIlvenneStoryManager.ReturnPreviousTask] " + GetScriptName());
    if (QeQuillmereManager::Instance().p_isInitialized())
        QeQuillmereManager::Instance().DestroyQuillmereEngine();
    QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::LobbyScene);
}

void QeIlvenneStoryManager::FinishStory()
{
    if (_isReturnBack)
        return;
    // The lobby's load reopens the pass on the story's episode.
    QeGameManager& game = QeGameManager::Instance();
    if (std::shared_ptr<engine::SceneLoadOperation> load =
            game.ChangeSceneAsync(QeE_GAMESCENE_TYPE::LobbyScene))
        KeptHost()->StartRoutine(WaitForLobby(std::move(load)));
    else if (!game.IsLoadedScene(QeE_GAMESCENE_TYPE::LobbyScene))
    {
        QeLogger::LogError("[QeIlvenneStoryManager.FinishStory] the lobby could not be loaded");
        game.ChangeScene(QeE_GAMESCENE_TYPE::LobbyScene);
    }
    // Set whichever branch was taken, a failed load included, so the lobby is not requested again
    // until Init clears the flag.
    _isReturnBack = true;
}

IIlvenneStoryManager::IlvenneStoryScriptInfo QeIlvenneStoryManager::GetIlvenneStoryScriptInfo() const
{
    // The cast gives null for an unbound story as well as for a descriptor of another type; both
    // end in the empty answer.
    auto info = std::dynamic_pointer_cast<QeIlvenneStoryInfo>(_storyInfo);
    if (!info)
        return {};
    return {info->GetScriptName(), info->episode, info->step};
}

std::shared_ptr<IIlvenneStoryManager> QeIlvenneStoryManager::MakeLobbySeam()
{
    return std::make_shared<LobbySeam>();
}
