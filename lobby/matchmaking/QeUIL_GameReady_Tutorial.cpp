// The tutorial start of the game-ready screen: the confirmation, the door, the story of the
// advanced steps, the start request and the tutorial room. The basic tutorial runs locally in the
// prologue scene and asks the server nothing.
#include "lobby/matchmaking/QeUIL_GameReady.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "lobby/GuideSeams.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/matchmaking/QeUIL_GameReadyPart_SinglePlay.h"
#include "match/GuideSeams.h"
#include "match/Ingame.h"
#include "match/session/Ingame_Socket.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/RestApi.h"
#include "services/QeGameManager.h"
#include "ui/screens/QeUIG_Door.h"
#include "ui/screens/QeUIG_FadeInOut.h"
#include "ui/screens/QeUIManager.h"

#include <optional>
#include <utility>

namespace
{

constexpr double kLoadingSeconds = 10.0;
constexpr float kDoorSeconds = 1.0f;
constexpr float kFadeSeconds = 0.5f;

// Returns at once; onConfirm runs later, from the box's handler, and only for the OK answer. With
// another answer nothing happens, so callers must put everything that changes state into
// onConfirm.
void AskToStart(const std::string& key, std::function<void()> onConfirm)
{
    ApiBox box;
    box.message = LocalizationDB::Dynamic(key);
    box.kind = ApiBoxKind::OK_CANCEL;
    box.handler = [onConfirm = std::move(onConfirm)](ApiBoxAnswer answer)
    {
        if (answer == ApiBoxAnswer::OK)
            onConfirm();
    };
    IApiErrorPresenter::Current().ShowBox(std::move(box));
}

// The story played before an advanced step's match; none for the others.
std::optional<std::string> StoryBefore(int32_t tutorialNum)
{
    // 201 and 202 have a story. 301 takes the same path through OnConfirmStartAT but gets nullopt
    // here and goes from the door straight to the request.
    if (tutorialNum == 201)
        return "Expert_1";
    if (tutorialNum == 202)
        return "Expert_3";
    return std::nullopt;
}

// Also decides which steps may be started through the server: StartGame_Tutorial treats null as an
// invalid number. 101 is not listed because it is handled before this is asked. A new server step
// needs a case here.
const char* ConfirmKeyOf(int32_t tutorialNum)
{
    switch (tutorialNum)
    {
    case 201:
        return "at1_mission_popup_main";
    case 202:
        return "at2_mission_popup_main";
    case 301:
        return "wt_mission_popup_main";
    default:
        return nullptr;
    }
}

} // namespace

namespace
{

// Takes the screen's direct pointer first and falls back to the part registered in UIPartList. The
// result is null when the entry is missing, its Ref is empty or it holds another type of part, so
// callers must check it.
QeUIL_GameReadyPart_SinglePlay* SinglePlayOf(const QeUIL_GameReady& screen)
{
    if (QeUIL_GameReadyPart_SinglePlay* part = screen.p_partSinglePlay())
        return part;
    const auto found = screen.UIPartList.find(static_cast<int>(QeE_UI_PART::L_GameReady_SinglePlay));
    return found != screen.UIPartList.end() ? dynamic_cast<QeUIL_GameReadyPart_SinglePlay*>(found->second.Get())
                                            : nullptr;
}

} // namespace

// Routes the selected step: 101 is started here without a request, numbers with a confirmation key
// go on to OnConfirmStartAT, and the rest are logged and start nothing.
void QeUIL_GameReady::StartGame_Tutorial()
{
    const QeUIL_GameReadyPart_SinglePlay* part = SinglePlayOf(*this);
    if (part == nullptr || !part->p_curTutorialData)
    {
        QeLogger::LogError("[QeUIL_GameReady] no tutorial is selected");
        return;
    }
    const int32_t tutorialNum = part->p_curTutorialData->tutorialNum;
    if (tutorialNum == 101)
    {
        AskToStart("bt_mission_popup_main",
                   []
                   {
                       // The flag and the scenario are set before the scene change, so they are in
                       // place when the prologue scene starts. Being inside the confirmation, they
                       // stay untouched if the player cancels.
                       GuidedMatch::isScripted = true;
                       Ingame::InitScenario();
                       QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::PrologueTutorial);
                   });
        return;
    }
    if (const char* key = ConfirmKeyOf(tutorialNum))
    {
        OnConfirmStartAT(key);
        return;
    }
    QeLogger::LogError("Invalid Type. [{0}]", tutorialNum);
}

// Builds a chain of callbacks in which each stage starts the next when it ends: box, door, story,
// request. For 201 that is OK, door, fade in, "Expert_1", fade out, ReqTutorialStart(201); for 301
// it is OK, door, ReqTutorialStart(301). The function itself returns as soon as the box is shown.
void QeUIL_GameReady::OnConfirmStartAT(const std::string& key)
{
    const QeUIL_GameReadyPart_SinglePlay* part = SinglePlayOf(*this);
    if (part == nullptr || !part->p_curTutorialData)
    {
        QeLogger::LogError("[QeUIL_GameReady] no tutorial is selected");
        return;
    }
    // The step is fixed now: what the player confirms is what starts.
    const int32_t code = part->p_curTutorialData->tutorialNum;
    AskToStart(key,
               [self = engine::Ref<QeUIL_GameReady>(this), code]
               {
                   const auto next = [self, code]
                   {
                       // The last link of the chain. The screen is reached through a Ref because
                       // the door and the story take time; if it is gone by then, no request is
                       // sent.
                       const auto request = [self, code]
                       {
                           if (QeUIL_GameReady* screen = self.Get())
                               screen->ReqTutorialStart(code);
                       };
                       const std::optional<std::string> story = StoryBefore(code);
                       QeUIG_FadeInOut* fade = QeUIManager::Instance().p_fadeInOut();
                       if (!story)
                       {
                           request();
                           return;
                       }
                       const auto play = [story = *story, request]
                       {
                           LobbyGuideSeams::Stories().PlayGuideStory(
                               story,
                               [request]
                               {
                                   // The cover is looked up again instead of capturing the pointer
                                   // from before the story, which may no longer hold after it has
                                   // played.
                                   if (QeUIG_FadeInOut* cover = QeUIManager::Instance().p_fadeInOut())
                                       cover->FadeOut(0.0f, kFadeSeconds, request);
                                   else
                                       request();
                               });
                       };
                       // A missing cover only drops the effect: the next stage is called directly.
                       // The door below is handled the same way, so the start does not depend on
                       // either of them.
                       if (fade != nullptr)
                           fade->FadeIn(0.0f, kFadeSeconds, play);
                       else
                           play();
                   };
                   if (QeUIG_Door* door = QeUIManager::Instance().p_door())
                       door->PlayStart(kDoorSeconds, next);
                   else
                       next();
               });
}

// Asks the server to start the step and, if the answer fits, opens the tutorial room. The loading
// cover goes up first, so each way out has to take it down: the early return does so itself, the
// others through the callback.
void QeUIL_GameReady::ReqTutorialStart(int32_t tutorialCode)
{
    IApiErrorPresenter::Current().ShowLoading(kLoadingSeconds);
    const std::optional<Varnholt::Model::BattleOptionParam> options = QeNetworkManager::Instance().GetBattleOption();
    if (!options)
    {
        IApiErrorPresenter::Current().HideLoading();
        QeLogger::LogError("[QeUIL_GameReady] no battle options before sign-in; the tutorial does not start");
        return;
    }
    // The callback captures the code but not the screen, so it does not depend on the screen still
    // being there when the answer comes.
    Varnholt::Net::REST::API::REQ_POST_Tutorial_Start(
        tutorialCode, *options,
        [tutorialCode](const std::optional<RequestDelegateError>& error,
                       const std::shared_ptr<Varnholt::Net::REST::Tutorial::Tutorial_Start>& result)
        {
            // Hidden before the answer is examined, so that the failure branches below need not do
            // it.
            IApiErrorPresenter::Current().HideLoading();
            if (error || result == nullptr)
            {
                QeLogger::LogError("[QeUIL_GameReady] the tutorial start failed: {0}",
                                   error ? error->message : std::string("no answer"));
                return;
            }
            // The answer must name the step that was asked for. If 201 was asked and 202 comes
            // back, the mismatch is logged and no socket is created.
            if (result->userTutorial.tutorialNum != tutorialCode)
            {
                QeLogger::LogError("Invalid TutorialNum. (asked {0}, answered {1})", tutorialCode,
                                   result->userTutorial.tutorialNum);
                return;
            }
            Ingame_Socket* socket = QeNetworkManager::Instance().CreateSocket("Ingame_Socket_PrivateRoom");
            if (socket == nullptr)
            {
                QeLogger::Log("Failed to create Socket.");
                return;
            }
            // Set on the new socket before the room is requested, so the setting is already there
            // when the room's start is handled.
            socket->SetStartAtLobby(true);
            (void)Ingame_Socket::CreateTutorialRoom(result->userTutorial.tutorialNum, PlayMode::TUTORIAL,
                                                    result->ingameServerInfo);
        });
}
