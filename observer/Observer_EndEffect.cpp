/*
 * Shows the end of a watched match and leads the observer out of the room. Opening the banner runs
 * EffectStart, which asks the socket for the final statuses; ShowStatuses keeps them, fills in
 * winner or draw, and starts the animation. OnClickEnd swaps the banner for Observer_Result and
 * hands the kept statuses to the player list. From there OnClickLeft starts the Leave routine,
 * which leaves the room and drops the Spectator root.
 */
#include "observer/Observer_EndEffect.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/MonsterDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/Animator.h"
#include "engine/assets/TextureAsset.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UIBasicSprite.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "match/hud/HudChildren.h"
#include "match/hud/IngamePanelManager.h"
#include "match/presentation/ending/EndGameAnimation.h"
#include "match/presentation/result/Ingame_Result_Players.h"
#include "match/session/Ingame_Socket.h"
#include "model/records/MatchStartRecords.h"
#include "model/state/QePlayerInfo.h"
#include "observer/WatchingUIManager.h"
#include "observer/session/Spectator.h"
#include "resources/QeResourceManager.h"
#include "resources/sound/QeSoundManager.h"
#include "services/QeGameManager.h"
#include "ui/kit/TessTweenButton.h"
#include "ui/screens/QeE_MESSAGE_BOX_TYPE.h"
#include "ui/screens/QeUIG_BoxBase.h"
#include "ui/screens/QeUIManager.h"

#include <algorithm>

namespace M = Varnholt::Model;

namespace
{
// Picks the monster picture that fills the portrait when nobody ranks first.
constexpr int32_t kMage = 9;
} // namespace

void Observer_EndEffect::_Awake()
{
    SetOption(PanelOptions::OpenableAfterEndGame | PanelOptions::Closable);
    const hud_children::Binder parts(*this, "Observer_EndEffect");
    anim = parts.Get<engine::Animator>("", true);
    result_texture = parts.Get<engine::ui::UITexture>("Result_Texture", true);
    pic = parts.Get<engine::ui::UIBasicSprite>(kPicturePath, true);
    char_subjecCode = parts.Get<engine::ui::UILabel>("Label_Code", true);
    message = parts.Get<engine::ui::UILabel>("Label_Message", true);
    result_message = parts.Get<engine::ui::UILabel>("Label_Result", true);
    button = parts.Get<engine::ui::UIBasicSprite>("Btn_End", true);
    endGameAnimation = parts.Get<EndGameAnimation>("", true);
    // Both pictures are loaded up front, so ShowStatuses has just to choose one when the answer
    // arrives.
    win = QeResourceManager::Instance().LoadTexture2D("Observer_Result_Win", false);
    draw = QeResourceManager::Instance().LoadTexture2D("Observer_Result_Draw", false);
    if (TessTweenButton* end = parts.Get<TessTweenButton>("Btn_End", true))
    {
        // The callback holds a Ref instead of this, so a click that comes after the panel is gone
        // finds null and does nothing.
        engine::Ref<Observer_EndEffect> self(this);
        end->SetClickCallback(
            [self]
            {
                if (Observer_EndEffect* panel = self.Get())
                    panel->OnClickEnd();
            });
    }
}

bool Observer_EndEffect::EnabledButton() const
{
    return button.Get() != nullptr && button->Owner()->ActiveInHierarchy();
}

void Observer_EndEffect::OnOpen()
{
    EffectStart();
}

void Observer_EndEffect::EffectStart()
{
    // Blanked so that no earlier code shows while the answer is awaited. ShowStatuses fills it for
    // a winner alone; in a draw it stays empty.
    if (char_subjecCode.Get() != nullptr)
        char_subjecCode->SetText("");
    if (message.Get() != nullptr)
        message->SetText(LocalizationDB::Dynamic("튜토리얼 우승"));
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYEND);
    QeSoundManager::Instance().StopSkillEffect();
    IngamePanelManager::Instance().closeAll();
    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (socket == nullptr)
    {
        // No answer can come: the ending still plays, with no statuses.
        ShowStatuses(nullptr);
        return;
    }
    engine::Ref<Observer_EndEffect> self(this);
    socket->BattleStatusObserver(
        [self](std::shared_ptr<M::BattleStatusResult> result)
        {
            // The pointer leads into the answer, which result keeps alive during this call. A null
            // answer, or one without statuses, is passed on as null so that the ending still
            // plays.
            if (Observer_EndEffect* panel = self.Get())
                panel->ShowStatuses(result != nullptr && result->fieldCharacterStatus.has_value()
                                        ? &*result->fieldCharacterStatus
                                        : nullptr);
        });
}

void Observer_EndEffect::ShowStatuses(const std::vector<M::FieldCharacterStatus>* statuses)
{
    // Null and empty differ: null means no answer and leaves picture and texts as they are, while
    // an empty list has no rank 1 and shows the draw.
    if (statuses != nullptr)
    {
        // Copied because the pointer is good for this call alone, and OnClickEnd needs the list
        // later.
        fieldCharacterStatus = *statuses;
        const auto winner = std::find_if(fieldCharacterStatus.begin(), fieldCharacterStatus.end(),
                                         [](const M::FieldCharacterStatus& s) { return s.rank == 1; });
        if (winner != fieldCharacterStatus.end())
        {
            if (result_texture.Get() != nullptr)
                result_texture->SetMainTexture(win);
            // pic is bound as the general sprite type; one that is not a UITexture cannot take
            // this picture and is skipped.
            if (auto* portrait = dynamic_cast<engine::ui::UITexture*>(pic.Get()))
                portrait->SetMainTexture(CharacterDB::GetSkinProfileTexture(winner->characterSkinType));
            const CharacterClassData* cls =
                GameDB::TableOf(GameDB::character).FindClassDataBySkinType(winner->characterSkinType, true);
            if (char_subjecCode.Get() != nullptr)
                char_subjecCode->SetText(cls != nullptr ? engine::Format("{0:000}", cls->characterNum)
                                                        : "???");
            if (result_message.Get() != nullptr)
                result_message->SetText(LocalizationDB::Dynamic("실험체가 생존에 성공하였습니다."));
        }
        else
        {
            if (result_texture.Get() != nullptr)
                result_texture->SetMainTexture(draw);
            if (auto* portrait = dynamic_cast<engine::ui::UITexture*>(pic.Get()))
                portrait->SetMainTexture(GameDB::TableOf(GameDB::monster).GetProfileTexture(kMage));
            if (result_message.Get() != nullptr)
                result_message->SetText(LocalizationDB::Dynamic("모든 실험체가 사망하였습니다."));
        }
    }
    // Stands outside the test so that the animation starts with or without statuses.
    if (engine::Animator* animator = anim.Get())
        animator->SetBool("Start", true);
}

void Observer_EndEffect::OnBackKey()
{
    if (EndGameAnimation* ending = endGameAnimation.Get())
        ending->tvoff();
}

void Observer_EndEffect::OnClickEnd()
{
    // The button and the back key both end up here; the flag keeps a second press during the fade
    // from opening the result again.
    if (isClickedBtnEnd)
        return;
    isClickedBtnEnd = true;
    ++_endCount;
    QeLogger::Log("OnClickEnd");
    IngamePanelManager::Instance().closePanel(this);
    Observer_Result* result = Observer_Result::Instance();
    if (result != nullptr)
        IngamePanelManager::Instance().openPanel(result);
    // The list is filled before Show opens it. It gets the statuses even when there is no result
    // panel, and an empty list if no answer has come.
    if (Ingame_Result_Players* players = Ingame_Result_Players::Instance())
        players->UpdatePlayerStatusObserver(fieldCharacterStatus);
    if (result != nullptr)
        result->Show();
}

// ---- Observer_Result ----

void Observer_Result::Show()
{
    // Added to the options the panel already has, whereas SetOption in the banner's _Awake states
    // the whole set.
    AddOption(PanelOptions::Static);
    // Cleared on each showing; otherwise a panel left once would ignore OnClickLeft the next time.
    isClickedGoToLobby = false;
    QePlayerInfo::Instance().BackKeyStatusInScence = BackKeyStatus::NONE;
    if (Ingame_Result_Players* players = Ingame_Result_Players::Instance())
        players->open();
}

void Observer_Result::OnClickBackKey()
{
    // Without a message box there is no way to ask, so the key does nothing. Leaving takes an OK;
    // any other answer keeps the result open.
    QeUIG_BoxBase* box = QeUIManager::Instance().p_messageBox<QeUIG_BoxBase>();
    if (box == nullptr)
        return;
    engine::Ref<Observer_Result> self(this);
    box->ShowMessage(LocalizationDB::Dynamic("로비로 이동하시겠습니까?"), LocalizationDB::Dynamic("종료"),
                     QeE_MESSAGE_BOX_TYPE::OK_CANCEL,
                     [self](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
                     {
                         Observer_Result* result = self.Get();
                         if (result != nullptr && answer == QeE_MESSAGE_BOX_CONFIRM_TYPE::OK)
                             result->OnClickLeft();
                     });
}

void Observer_Result::OnClickLeft()
{
    // A second call would start a second Leave routine and leave the room twice.
    if (isClickedGoToLobby)
        return;
    isClickedGoToLobby = true;
    if (SpectatorUIManager* ui = SpectatorUIManager::Instance())
        ui->OpenLoading();
    (void)StartRoutine(Leave());
}

engine::Routine Observer_Result::Leave()
{
    // Half a second passes between the loading screen and the leaving.
    co_await engine::WaitForSeconds{0.5};
    // Looked up after the wait, since the socket may have gone meanwhile. Without one there is no
    // room to leave, and the scene is changed directly.
    if (Ingame_Socket* socket = Ingame_Socket::Instance())
        socket->LeftRoom(false);
    else
        QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::StartScene);
    // Comes last, so the root is still there while the room is being left.
    if (Spectator::inst != nullptr)
        Spectator::Destroy();
}
