#include "input/BackKeyControl.h"

#include "core/QeLogger.h"
#include "core/QeSceneSwitcher.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/InputState.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Services.h"
#include "engine/reflect/Enum.h"
#include "match/Ingame.h"
#include "match/hud/CastingUI.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_CharInfo.h"
#include "match/hud/Ingame_Emoji.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/hud/Ingame_MiniMap.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/items/Ingame_MakeItem.h"
#include "match/items/Ingame_TreeNavigator.h"
#include "match/presentation/IntroEffect.h"
#include "match/presentation/ending/GameOverEffect.h"
#include "match/presentation/ending/GameWinEffect.h"
#include "match/presentation/result/Ingame_Result.h"
#include "match/presentation/result/QeUIB_Share.h"
#include "match/scenario/SkipUI.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "match/state/SearchManager.h"
#include "model/records/DeadReasonResult.h"
#include "model/records/PlayMode.h"
#include "model/state/QePlayerInfo.h"
#include "observer/Observer_EndEffect.h"
#include "observer/screens/WatchingFrame.h"
#include "services/QeGameManager.h"
#include "tutorial/QeTutorialManager.h"
#include "ui/popup/PopUpControl.h"
#include "ui/popup/PopupTypes.h"

namespace
{
BackKeyStatus& Status()
{
    return QePlayerInfo::Instance().BackKeyStatusInScence;
}

bool PopupOpen()
{
    const PopUpControl* popup = PopUpControl::inst();
    return popup != nullptr && popup->IsOpen();
}

bool TeamMatch()
{
    return Ingame::inst != nullptr && PlayModeExtension::IsTeamMode(Ingame::inst->game().p_PlayMode());
}

template <class Panel> Panel* Opened()
{
    Panel* panel = Panel::Instance();
    return panel != nullptr && panel->IsOpened() ? panel : nullptr;
}

void CloseMainCollider()
{
    if (Ingame_MainCollider* collider = Ingame_MainCollider::Instance())
        collider->Close();
}
} // namespace

std::unique_ptr<engine::Component> BackKeyControl::Clone() const
{
    auto copy = std::make_unique<BackKeyControl>();
    copy->returnActionPanel = returnActionPanel;
    copy->ignoreBackKey = ignoreBackKey;
    copy->SetEnabled(Enabled());
    return copy;
}

bool BackKeyControl::IsOnClickedBackKey()
{
    return engine::Services::Input()->GetKeyUp(engine::KeyCode::Escape);
}

void BackKeyControl::Update()
{
    if (QeTutorialManager::Instance().IsOnBackLock() || !IsOnClickedBackKey())
        return;
    if (ignoreBackKey)
    {
        CheckIgnoredBackKey();
        return;
    }
    if (QeSceneSwitcher::IsLoadedScene(QeE_GAMESCENE_TYPE::Observer))
    {
        CheckBackKeyEventInObserver();
        return;
    }
    switch (QeGameManager::Instance().p_modeStatus())
    {
    case QeE_GAME_MODE::NONE:
        if (Ingame_Result* result = Opened<Ingame_Result>())
            result->OnClickBackKey();
        break;
    case QeE_GAME_MODE::PLAYING:
        CheckBackKeyEventInGame();
        break;
    case QeE_GAME_MODE::PLAYEND:
        CheckBackKeyEventInPlayEnd();
        break;
    case QeE_GAME_MODE::SCENARIO:
        CheckBackKeyEventInScenario();
        break;
    default:
        break;
    }
}

void BackKeyControl::CheckIgnoredBackKey()
{
    // A scenario that switched the key off still lets a solo player give up; the status stays.
    if (QeGameManager::Instance().p_modeStatus() != QeE_GAME_MODE::PLAYING || TeamMatch())
        return;
    Ingame_Basic* basic = Opened<Ingame_Basic>();
    if (basic == nullptr)
        return;
    if (PopupOpen())
        PopUpControl::inst()->ClosePopUp();
    else
        basic->OnPopupGiveup();
}

void BackKeyControl::CheckBackKeyEventInObserver()
{
    // Once the watched match has ended, the key is the end banner's button and then the result's
    // way out; each answers it alone. Asking to stop watching as well would leave the room twice,
    // the second time with the spectator's exit after the room was already left. A banner whose
    // end was asked for is on its way out (still fading) and leaves the key to the result.
    if (Observer_EndEffect* end = Observer_EndEffect::Instance();
        end != nullptr && end->IsOpened() && !end->p_isClickedBtnEnd())
    {
        end->OnClickEnd();
        return;
    }
    if (Observer_Result* result = Observer_Result::Instance(); result != nullptr && result->IsOpened())
    {
        result->OnClickLeft();
        return;
    }

    PopUpControl* popup = PopUpControl::inst();
    if (popup == nullptr)
        return;
    Status() = BackKeyStatus::QUIT;
    popup->CustomSimplePopup(
        ButtonCountType::TWO, PopupTitleType::DEFAULT, LocalizationDB::Dynamic("이 실험은 실패야..."),
        LocalizationDB::Dynamic("게임을 종료하시겠습니까?"), "예", "아니오",
        []
        {
            if (Ingame_Socket* socket = Ingame_Socket::Instance())
                socket->ExitObserver(
                    Varnholt::Model::DeadReasonResult(Varnholt::Model::DeadReasonResult::Type::Observer),
                    [] { ExitObserverRoom(); });
        },
        [] { Status() = BackKeyStatus::NONE; });
}

void BackKeyControl::CheckBackKeyEventInGame()
{
    // Mid-sequence the screen is not the player's yet: the intro, a running search, a reconnection.
    if (const IntroEffect* intro = IntroEffect::Instance(); intro != nullptr && !intro->IsEnd())
        return;
    if (const SearchManager* search = SearchManager::Instance();
        search != nullptr && search->GetSequence() != SearchManager::Sequence::None)
        return;
    if (const Ingame_Socket* socket = Ingame_Socket::Instance();
        socket != nullptr && socket->isReconnecting())
        return;

    QeLogger::Log("[CheckBackKeyEventInGame]" + std::string(engine::Enum<BackKeyStatus>::Name(Status())));
    switch (Status())
    {
    case BackKeyStatus::NONE:
        if (TeamMatch() || IsRemainClosePanel())
            return;
        if (PopupOpen())
            PopUpControl::inst()->ClosePopUp();
        else if (Ingame_Basic* basic = Ingame_Basic::Instance())
        {
            basic->OnPopupGiveup();
            Status() = BackKeyStatus::QUIT;
        }
        break;
    case BackKeyStatus::CLOSE:
        if (!IsRemainClosePanel())
            CloseMainCollider();
        break;
    case BackKeyStatus::QUIT:
        Status() = BackKeyStatus::NONE;
        break;
    default:
        break;
    }
}

bool BackKeyControl::IsRemainClosePanel()
{
    if (PopupOpen())
        return true;
    if (Ingame_TreeNavigator* navigator = Ingame_TreeNavigator::Instance();
        navigator != nullptr && navigator->IsOpendTargetSelectPanel())
    {
        navigator->CloseTargetSelectPanel();
        return true;
    }
    if (Ingame_MiniMap* map = Opened<Ingame_MiniMap>())
    {
        map->close();
        return true;
    }
    if (CastingUI* casting = CastingUI::Instance(); casting != nullptr && casting->IsOpened())
    {
        casting->Close();
        return true;
    }
    if (Ingame_Emoji* emoji = Ingame_Emoji::Instance(); emoji != nullptr && emoji->IsOpen())
    {
        emoji->CloseSelectEmoji();
        return true;
    }
    if (Ingame_MakeItem* book = Opened<Ingame_MakeItem>())
    {
        if (book->ItemDescOpened())
        {
            book->SetActiveItemDesc(false);
            return true;
        }
        if (book->AbilityDescOpened())
        {
            book->SetActiveAbilityDesc(false);
            return true;
        }
    }
    if (Ingame_ItemPopup* item = Opened<Ingame_ItemPopup>())
    {
        item->OnClickClosePopup();
        return true;
    }
    if (Ingame_CharInfo* character = Opened<Ingame_CharInfo>())
    {
        character->OnClickBackKey();
        return true;
    }
    return false;
}

void BackKeyControl::CheckBackKeyEventInPlayEnd()
{
    switch (Status())
    {
    case BackKeyStatus::NONE:
    case BackKeyStatus::QUIT:
    {
        Ingame_Result* result = Ingame_Result::Instance();
        if (QeUIB_Share* share = result != nullptr ? result->p_share() : nullptr;
            share != nullptr && share->Owner()->ActiveInHierarchy())
        {
            share->Close();
            return;
        }
        if (GameOverEffect* over = Opened<GameOverEffect>(); over != nullptr && over->EnabledButton())
            over->OnBackKey();
        else if (GameWinEffect* win = Opened<GameWinEffect>(); win != nullptr && win->EnabledButton())
            win->OnBackKey();
        if (Ingame_Result* shown = Opened<Ingame_Result>())
            shown->OnClickBackKey();
        break;
    }
    case BackKeyStatus::CLOSE:
        CloseMainCollider();
        break;
    default:
        break;
    }
}

void BackKeyControl::CheckBackKeyEventInScenario()
{
    switch (Status())
    {
    case BackKeyStatus::QUIT:
        Status() = BackKeyStatus::NONE;
        break;
    case BackKeyStatus::CLOSE:
        CloseMainCollider();
        break;
    case BackKeyStatus::NONE:
    {
        PopUpControl* popup = PopUpControl::inst();
        if (popup == nullptr)
            return;
        // A skippable stretch asks the skip's own question and skips; otherwise the story stops.
        SkipUI* skip = SkipUI::Instance();
        const bool skippable = skip != nullptr && skip->IsSkipable();
        const std::string message =
            skippable ? skip->desc : LocalizationDB::Dynamic("스토리 감상을 중단하시겠습니까?");
        PopUpControl::Callback confirm;
        if (skippable)
            confirm = [ref = engine::Ref<SkipUI>(skip)]
            {
                if (SkipUI* target = ref.Get())
                    target->DoSkip();
            };
        else
            confirm = [] { QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::LobbyScene); };
        popup->CustomSimplePopup(ButtonCountType::TWO, PopupTitleType::DEFAULT,
                                 LocalizationDB::Dynamic("알림"), message, "예", "아니오", std::move(confirm),
                                 nullptr);
        Status() = BackKeyStatus::QUIT;
        break;
    }
    default:
        break;
    }
}

void BackKeyControl::ExitObserverRoom()
{
    SpectateCommonUI::ExitRoom();
}
