/*
 * Turns the error code of a failed match request into what the player sees and hears.
 * DebugIngameRequestFailed picks a table by the loaded scene, MatchTable during a match and
 * OtherTable elsewhere, and hands the row's steps to Run, which performs them in order. A step may
 * end the row early, or put the rest off until the held notifications have been played. Boxes get
 * their texts when they are shown and carry their follow-up in the button's handler, so scene
 * changes happen only after the player answers. Row texts are keys, translated at the moment of
 * use.
 */
#include "match/session/IngameRequestFailed.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/Component.h"
#include "engine/text/Format.h"
#include "match/Ingame.h"
#include "match/LobbySeams.h"
#include "match/WatchSeams.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_CharInfo.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/hud/Ingame_Rest.h"
#include "match/items/Ingame_Corpse.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/items/Ingame_MakeItem.h"
#include "match/presentation/BattleManager.h"
#include "match/presentation/ending/GameOverEffect.h"
#include "match/session/Ingame_Socket.h"
#include "match/session/client/IngameRequest.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/NotificationsQueueMananger.h"
#include "match/state/SearchManager.h"
#include "model/records/BattleActionErrorType.h"
#include "resources/sound/QeSoundManager.h"
#include "services/QeGameManager.h"
#include "ui/screens/QeUIManager.h"

namespace
{

using Failed = IngameRequestFailed;
using Step = Failed::Step;
using Do = Failed::Do;
using Panel = Failed::Panel;
using Text = Failed::Text;
using Leads = Failed::Leads;

Step Log(std::string key)
{
    return Step{Do::Log, std::move(key)};
}
Step Shake(std::string key, Panel panel = Panel::ItemPopup)
{
    return Step{Do::Shake, std::move(key), panel};
}
// The text means what the step makes of it: a tag to compare for StopUnlessTag, a message key for
// ShakeItemPopupOrLog, unused for most others.
Step Just(Do what, std::string text = {})
{
    return Step{what, std::move(text)};
}
Step ShowBox(Failed::Box box)
{
    Step step{Do::ShowBox};
    step.box = std::move(box);
    return step;
}
Step Sound(QeE_SOUND_FX_TYPE sound)
{
    Step step{Do::PlaySound};
    // Kept as a plain number in the step; Run casts it back to the sound type.
    step.sound = static_cast<int32_t>(sound);
    return step;
}
// A box whose message is a sentence (a key) under the short or long title.
Failed::Box Sentence(std::string key, Text title, Leads leads, bool destroySocket = false)
{
    // The fields follow Box's order, and the empty one is the title key, which the code-built
    // titles do not need. Row 4021 of the match table shows its sentence under "ERROR
    // (4021:name)|tag".
    return Failed::Box{Text::Key, std::move(key), title, {}, ApiBoxKind::ERROR_OK, leads, destroySocket};
}
// A box whose message is the short title and whose title is the sentence.
Failed::Box TitledBySentence(std::string key, Leads leads)
{
    // The reverse of Sentence: for code 4000 the message reads "ERROR (4000)" and the translated
    // sentence stands in the title.
    return Failed::Box{Text::ShortTitle, {}, Text::Key, std::move(key), ApiBoxKind::ERROR_OK, leads, false};
}

const std::string kNoUsableItem = "아직 쓸수 없어.";

bool IsLoaded(QeE_GAMESCENE_TYPE scene)
{
    return QeGameManager::Instance().IsLoadedScene(scene);
}

void LoadScene(QeE_GAMESCENE_TYPE scene)
{
    QeGameManager::Instance().ChangeScene(scene);
}

void DestroySocketSoon()
{
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
        facade->DestroySocket(0.1f);
}

void EndFight()
{
    // Does nothing unless a battle is running, so rows can start with this step whatever the
    // player was doing.
    if (BattleManager* battle = BattleManager::Instance(); battle != nullptr && battle->IsBattle())
        battle->ForceEndBattle();
}

void ShakePanel(Panel panel, const std::string& key)
{
    // Translated once for whichever panel is meant. A panel without an instance is skipped, which
    // lets a row such as 4008 address several panels in turn; whether the panel is open is not
    // checked here.
    const std::string text = LocalizationDB::Dynamic(key);
    switch (panel)
    {
    case Panel::ItemPopup:
        if (auto* p = Ingame_ItemPopup::Instance())
            p->Vibration(text);
        break;
    case Panel::Rest:
        if (auto* p = Ingame_Rest::Instance())
            p->Vibration(text);
        break;
    case Panel::MakeItem:
        if (auto* p = Ingame_MakeItem::Instance())
            p->Vibration(text);
        break;
    case Panel::Corpse:
        if (auto* p = Ingame_Corpse::Instance())
            p->Vibration(text);
        break;
    case Panel::CharInfo:
        if (auto* p = Ingame_CharInfo::Instance())
            p->Vibration(text);
        break;
    }
}

// Each kind uses only some of the arguments: the key for Key, the code for ShortTitle and
// CodeName, code and tag for LongTitle. ServerText passes the reply's message on as it came,
// without translation.
std::string BoxText(Text kind, const std::string& key, int32_t code, const std::string& msg, const std::string& tag)
{
    switch (kind)
    {
    case Text::None:
        return {};
    case Text::Key:
        return LocalizationDB::Dynamic(key);
    case Text::ShortTitle:
        return Failed::ShortTitle(code);
    case Text::LongTitle:
        return Failed::LongTitle(code, tag);
    case Text::ServerText:
        return msg;
    case Text::CodeName:
        return Varnholt::Model::BattleActionErrorName(code);
    }
    return {};
}

// Runs from the box's handler. Where a lead depends on the loaded scene, that is the scene at the
// moment of the answer, not the one in which the request failed.
void FollowButton(Leads leads)
{
    switch (leads)
    {
    case Leads::Nothing:
        return;
    case Leads::LobbyScene:
        LoadScene(QeE_GAMESCENE_TYPE::LobbyScene);
        return;
    case Leads::StartScene:
        LoadScene(QeE_GAMESCENE_TYPE::StartScene);
        return;
    // In the lobby scene only the screen changes, since the scene is already the right one; from
    // any scene other than the start or lobby scene the lobby is loaded.
    case Leads::RoomGone:
        if (IsLoaded(QeE_GAMESCENE_TYPE::StartScene))
            IApiErrorPresenter::Current().RestartStartScreen();
        else if (IsLoaded(QeE_GAMESCENE_TYPE::LobbyScene))
            QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Lobby, QeE_UI_PART::None);
        else
            LoadScene(QeE_GAMESCENE_TYPE::LobbyScene);
        return;
    // Differs from RoomGone in the lobby scene alone, where it goes back to the start scene
    // instead of the lobby screen.
    case Leads::GameGone:
        if (IsLoaded(QeE_GAMESCENE_TYPE::StartScene))
            IApiErrorPresenter::Current().RestartStartScreen();
        else if (IsLoaded(QeE_GAMESCENE_TYPE::LobbyScene))
            LoadScene(QeE_GAMESCENE_TYPE::StartScene);
        else
            LoadScene(QeE_GAMESCENE_TYPE::LobbyScene);
        return;
    case Leads::CancelMatching:
        if (IMatchMatchingIndicator* matching = LobbySeams::Lobby().MatchingIndicator();
            matching != nullptr && matching->IsMatching())
            matching->CancelMatching();
        return;
    }
}

void Show(const Failed::Box& row, int32_t code, const std::string& msg, const std::string& tag)
{
    ApiBox box;
    box.message = BoxText(row.message, row.messageKey, code, msg, tag);
    // For None the title keeps whatever ApiBox starts with.
    if (row.title != Text::None)
        box.title = BoxText(row.title, row.titleKey, code, msg, tag);
    box.kind = row.kind;
    // Copied out of the row because the handler runs after this call has returned, and the row may
    // be a temporary, as it is for the boxes built in DebugIngameRequestFailed.
    const Leads leads = row.leads;
    const bool destroySocket = row.destroySocket;
    // A box that leads nowhere and keeps the socket gets no handler at all.
    if (leads != Leads::Nothing || destroySocket)
    {
        // The answer itself is ignored: whichever button closes the box, the same follow-up runs,
        // the socket's end being requested before the scene change.
        box.handler = [leads, destroySocket](ApiBoxAnswer)
        {
            if (destroySocket)
                DestroySocketSoon();
            FollowButton(leads);
        };
    }
    IApiErrorPresenter::Current().ShowBox(std::move(box));
}

} // namespace

std::string IngameRequestFailed::ShortTitle(int32_t code)
{
    return engine::Format("ERROR ({0})", code);
}

std::string IngameRequestFailed::LongTitle(int32_t code, const std::string& tag)
{
    // The tag follows the bar, so code 4021 from the row StartMoveMap gives "ERROR
    // (4021:name)|StartMoveMap", with the name from BattleActionErrorName.
    return engine::Format("ERROR ({0}:{1})|{2}", code, Varnholt::Model::BattleActionErrorName(code), tag);
}

// The rows for a loaded match scene, built on the first call and shared afterwards. The order of
// steps within a row counts, because a stop step cuts off only what follows it.
const IngameRequestFailed::Table& IngameRequestFailed::MatchTable()
{
    // Row 4000 ends the fight in any case, then stops if play has already ended, and otherwise
    // shows the box that leads to the start scene. Row 4008 plays its sound and shakes four panels
    // for every tag, but writes its log line only for "UseFieldSkill". Row 4027 is empty, so
    // nothing follows the sound and log made before the lookup, just as for a code without a row.
    static const Table table{
        {4000, {Just(Do::EndFight), Just(Do::StopIfPlayEnd),
                ShowBox(TitledBySentence("심각한 오류가 발생했습니다.\\n게임을 재접속합니다.", Leads::StartScene))}},
        {4001, {Shake("이미 해킹이 되었어")}},
        {4002, {Log("참가중입니다")}},
        {4003, {Shake("배불러서 더 먹을수 없어"), Shake("치료할게 없어", Panel::Rest)}},
        {4004, {Shake("목마르지 않아"), Shake("아직 팔팔해", Panel::Rest)}},
        {4005, {Log("이미 휴식중이야")}},
        {4006, {Just(Do::AfterHeldNotifications), Just(Do::GameResultThenLose), Log("이미 난 죽었어")}},
        {4007, {Log("등급이 부족해")}},
        {4008, {Sound(QeE_SOUND_FX_TYPE::ITEM_FULL), Shake("인벤토리가 가득 찼어", Panel::MakeItem),
                Shake("인벤토리가 가득 찼어", Panel::ItemPopup), Shake("인벤토리가 가득 찼어", Panel::Corpse),
                Shake("인벤토리가 가득 찼어", Panel::CharInfo), Just(Do::StopUnlessTag, "UseFieldSkill"),
                Log("인벤토리가 가득 차서 가져올 수 없어...")}},
        {4009, {Just(Do::ButtonsOff), Log("개수가 부족해")}},
        {4010, {Log("스테미너가 부족해"), Shake("스테미너가 부족해")}},
        {4011, {Log("배터리가 없어")}},
        {4012, {Log("게임이 사라졌어")}},
        {4013, {Log("기다리는 게임이 없어")}},
        {4014, {Log("유저 시체가 없어졌어"), Just(Do::CloseCorpse)}},
        {4015, {Log("몬스터 시체가 없어졌어"), Just(Do::CloseCorpse)}},
        {4016, {Just(Do::FailedFight), Log("쳇 도망갔군.")}},
        {4017, {Just(Do::CloseMainCollider), Log("아이템이 존재하지 않습니다.")}},
        {4018, {Just(Do::EndFight), Log("몬스터가 사라졌다")}},
        {4019, {Log("암호코드가 필요해")}},
        {4020, {Log("레이더가 없어")}},
        {4021, {ShowBox(Sentence("방이 존재하지 않습니다.", Text::LongTitle, Leads::LobbyScene))}},
        {4022, {Shake("배터리가 필요해"), Log("스킬이 없는것 같은데..")}},
        {4023, {Log("플레이어가 존재하지 않습니다.")}},
        {4024, {Log("이동할수 있는곳이 아냐")}},
        {4025, {Shake("부상상태가 아냐.", Panel::Rest)}},
        {4026, {Log("연구소에서만 할수 있어")}},
        {4027, {}},
        {4028, {Log("금지구역이야")}},
        {4030, {ShowBox(Sentence("플레이 가능한 방이 없어", Text::ShortTitle, Leads::StartScene))}},
        {4031, {Log("게임 시작 실패"),
                ShowBox(TitledBySentence("게임 시작에 실패했습니다.\\n다시 시도해주시요.", Leads::StartScene))}},
        {4032, {Shake("이걸로는 강화할수 없어")}},
        {4033, {Log("조합할수 없어")}},
        {4034, {Just(Do::ButtonsOff), Log(kNoUsableItem)}},
        {4035, {Just(Do::ButtonsOff), Log("던질수 없어")}},
        {4036, {Just(Do::EndFight), Log("이미 죽어있군.")}},
        {4037, {Just(Do::EndFight), Log("이미 죽어있군.")}},
        {4038, {Log("치유할 수 없어")}},
        {4039, {Log("아이템을 누군가 주워갔어"), Just(Do::CancelSearch)}},
        {4040, {Shake("장전할 수 없어")}},
        {4042, {Log("탐색할 수 없어...")}},
        {4043, {Log("이 상대에게 더는 쓸 수 없어"), Just(Do::ButtonsOff)}},
        {4044, {Log("마지막에 만난 상대가 아니야.."), Just(Do::ButtonsOff)}},
        {4046, {Log("태세를 바꿀 수 없어...")}},
        {4047, {Log("아직 준비가 되지 않았어")}},
        {4048, {Just(Do::ShakeItemPopupOrLog, "해킹을 시도하기엔 늦어버렸다")}},
        {4049, {Just(Do::EndFight), Log("피스존인데공격")}},
        {4050, {Log("스피드 모드에서는 사용할 수 없습니다.")}},
        {4051, {Log("이미 시작 아이템을 지급 받았어")}},
        {4052, {Log("여기에서는 휴식할 수 없어.")}},
        {4053, {Log("이곳은 낚시할 수 없어")}},
        {4100, {Log("여기서는 어드민기능이 안돼")}},
        {4101, {ShowBox(TitledBySentence("AI 초대가 실패했습니다.\\n잠시 후 다시 시도해주세요.", Leads::StartScene))}},
        {4102, {Shake("더 이상 강화할 수 없어")}},
        {4103, {Just(Do::FailedFightIfFighting), Log("체력이 충분하지 않아.")}},
        {4104, {Log(kNoUsableItem)}},
        {4105, {Log("스택이 부족해서 쓸 수 없어.")}},
        {4112, {Log("탐색할 수 없어")}},
        {4114, {Just(Do::ShakeItemPopupOrLog, "popup_title/attempt_to_equip_ranged_weapons")}},
        {4116, {Step{Do::CharInfoBoxOrItemPopupShake, "Popup_text_impossible/2030", Panel::ItemPopup, {}, 0,
                     "Popup_title_impossible/2030"}}},
        {5001, {Log("이미 부활한 팀원입니다.")}},
        {5002, {Log("더 이상 부활할 수 없습니다.")}},
        {5003, {Shake("팀 인벤토리가 가득 찼어"), Log("팀 인벤토리가 가득 찼어")}},
        {5004, {Log("이미 팀원이 아이템을 가져갔군요.")}},
    };
    return table;
}

// The rows for every scene other than the match. Some codes appear in both tables with different
// results: 4006 is a log line about being dead during a match, but the missing room box here.
const IngameRequestFailed::Table& IngameRequestFailed::OtherTable()
{
    const Box roomGone = Sentence("방이 존재하지 않습니다.", Text::LongTitle, Leads::RoomGone, true);
    // Rows 4029 and 4098 do nothing outside the lobby scene, since their first step stops them. In
    // the lobby they request the socket's end at once, show the box and then restore the lobby
    // without waiting for the answer. Row 4108 shows its box only outside the start scene; inside
    // it the rejoin replaces the box.
    static const Table table{
        {4006, {ShowBox(roomGone)}},
        {4021, {ShowBox(roomGone)}},
        {4012, {ShowBox(Sentence("게임이 사라졌어", Text::LongTitle, Leads::GameGone, true))}},
        {4029, {Just(Do::StopUnlessLobby), Just(Do::DestroySocket),
                ShowBox(Box{Text::Key, "대기방이 가득 찼습니다", Text::None, {}, ApiBoxKind::ERROR_OK,
                            Leads::CancelMatching, false}),
                Just(Do::LobbyPopupOrScreen)}},
        {4031, {ShowBox(TitledBySentence("게임 시작에 실패했습니다.\\n다시 시도해주시요.", Leads::StartScene))}},
        {4098, {Just(Do::StopUnlessLobby), Just(Do::DestroySocket), Just(Do::ClearSecretRoomKey),
                ShowBox(Box{Text::Key, "강퇴당한 방입니다.", Text::None, {}, ApiBoxKind::ERROR_OK, Leads::Nothing, false}),
                Just(Do::LobbyPopupOrScreen)}},
        {4101, {ShowBox(Sentence("AI 초대가 실패했습니다.\\n잠시 후 다시 시도해주세요.", Text::ShortTitle, Leads::Nothing))}},
        {4106, {ShowBox(Sentence("알 수 없는 오류로 인해 방에 입장할 수 없습니다.", Text::LongTitle, Leads::StartScene,
                                 true))}},
        {4107, {ShowBox(Sentence("알 수 없는 오류로 인해 방에 입장할 수 없습니다.", Text::LongTitle, Leads::StartScene,
                                 true))}},
        {4108, {Just(Do::RejoinInStartScene),
                ShowBox(Box{Text::Key, "이미 방이 시작되었습니다.\\n접속을 위해 타이틀로 돌아갑니다.", Text::CodeName, {},
                            ApiBoxKind::ERROR_OK, Leads::StartScene, false})}},
    };
    return table;
}

void IngameRequestFailed::MakeActionLog(const std::string& textKey)
{
    // The line is dropped when the match scene is not loaded, the match object is gone or nobody
    // listens, so callers need no check of their own.
    if (!IsLoaded(QeE_GAMESCENE_TYPE::Ingame) || Ingame::inst == nullptr)
        return;
    IngameEventManager& bus = Ingame::inst->eventManager();
    if (!bus.OnActionLog.HasHandlers())
        return;
    bus.MakeActionLog(AllLogType::LOG, LocalizationDB::Dynamic(textKey), "");
}

// Plays one held notification per frame until the queue is empty, including those added during the
// wait, and then calls back. The callback is taken by value so that it lives as long as the
// routine.
engine::Routine IngameRequestFailed::WaitDequeNotifications(std::function<void()> callback)
{
    while (NotificationsQueueMananger::Instance()->IsRemainQue())
    {
        NotificationsQueueMananger::Instance()->ExecuteNotification();
        co_await engine::NextFrame{};
    }
    if (callback)
        callback();
}

// Performs the steps from the given index on. Inside the switch a break moves on to the next step
// and a return ends the row. The host is needed only by AfterHeldNotifications; the other steps
// work with null.
void IngameRequestFailed::Run(engine::Component* host, const std::vector<Step>& steps, size_t from, int32_t code,
                              const std::string& msg, const std::string& tag)
{
    for (size_t i = from; i < steps.size(); ++i)
    {
        const Step& step = steps[i];
        switch (step.what)
        {
        case Do::Log:
            MakeActionLog(step.text);
            break;
        case Do::Shake:
            ShakePanel(step.panel, step.text);
            break;
        case Do::ShowBox:
            Show(step.box, code, msg, tag);
            break;
        case Do::PlaySound:
            QeSoundManager::Instance().PlayFx(static_cast<QeE_SOUND_FX_TYPE>(step.sound));
            break;
        case Do::EndFight:
            EndFight();
            break;
        case Do::FailedFightIfFighting:
            // Without a running battle the step is skipped whole; with one it falls through and is
            // handled as FailedFight. So row 4103 plays the failed animation only in a fight,
            // while 4016 requests it in either case.
            if (BattleManager* battle = BattleManager::Instance(); battle == nullptr || !battle->IsBattle())
                break;
            [[fallthrough]];
        case Do::FailedFight:
            EndFight();
            if (Ingame::inst != nullptr)
                Ingame::inst->eventManager().AnimationUpdate("E_failed");
            break;
        case Do::ButtonsOff:
            if (Ingame_Basic* basic = Ingame_Basic::Instance())
                basic->SetActiveAction(false);
            break;
        case Do::CloseCorpse:
            // Only an open corpse panel is closed; rows 4014 and 4015 may also arrive after the
            // player has shut it.
            if (Ingame_Corpse* corpse = Ingame_Corpse::Instance(); corpse != nullptr && corpse->IsOpened())
                corpse->close();
            break;
        case Do::CloseMainCollider:
            if (Ingame_MainCollider* collider = Ingame_MainCollider::Instance())
                collider->Close();
            break;
        case Do::CancelSearch:
            // A search in any other sequence is left alone.
            if (SearchManager* search = SearchManager::Instance();
                search != nullptr && search->GetSequence() == SearchManager::Sequence::Searching)
                search->CancelSearch();
            break;
        case Do::ShakeItemPopupOrLog:
            // The message appears once, in the place the player is looking at: the open popup
            // shakes with it, otherwise it goes to the action log.
            if (Ingame_ItemPopup* popup = Ingame_ItemPopup::Instance(); popup != nullptr && popup->IsOpened())
                ShakePanel(Panel::ItemPopup, step.text);
            else
                MakeActionLog(step.text);
            break;
        case Do::CharInfoBoxOrItemPopupShake:
            // The character panel comes first when both are open. It gets a box with the step's
            // text, the popup a shake with the other text, and with neither open the step does
            // nothing.
            if (Ingame_CharInfo* info = Ingame_CharInfo::Instance(); info != nullptr && info->IsOpened())
                Show(Box{Text::Key, step.text, Text::None, {}, ApiBoxKind::OK, Leads::Nothing, false}, code, msg, tag);
            else if (Ingame_ItemPopup* popup = Ingame_ItemPopup::Instance(); popup != nullptr && popup->IsOpened())
                ShakePanel(Panel::ItemPopup, step.otherText);
            break;
        case Do::StopIfPlayEnd:
            if (QeGameManager::Instance().p_modeStatus() == QeE_GAME_MODE::PLAYEND)
                return;
            break;
        case Do::StopUnlessTag:
            // For row 4008 a tag such as "StartMoveMap" ends the row here, and "UseFieldSkill"
            // goes on to the log line.
            if (tag != step.text)
                return;
            break;
        case Do::StopUnlessLobby:
            if (!IsLoaded(QeE_GAMESCENE_TYPE::LobbyScene))
                return;
            break;
        case Do::RejoinInStartScene:
            if (IsLoaded(QeE_GAMESCENE_TYPE::StartScene))
            {
                // The return matters: going on would also show the box that sends the player to
                // the start scene, where they already are.
                IApiErrorPresenter::Current().StartScreenRejoin();
                return;
            }
            break;
        case Do::DestroySocket:
            // Asked for at this step, whereas a box with destroySocket set waits until its button
            // is pressed.
            DestroySocketSoon();
            break;
        case Do::ClearSecretRoomKey:
            LobbySeams::Lobby().KeepPrivateRoomKey(std::string());
            break;
        case Do::LobbyPopupOrScreen:
            // With a ready room in progress closing the popup is enough; otherwise the whole lobby
            // screen is brought back.
            if (WatchSeams::Session().IsReadyRoomInProgress())
            {
                LobbySeams::Lobby().CloseLobbyPopup();
            }
            else
            {
                QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Lobby, QeE_UI_PART::None);
            }
            break;
        case Do::GameResultThenLose:
            // The result's content is not used, only its arrival, which triggers the defeat
            // effect. The row does not wait for it: in 4006 the log step follows at once.
            if (Ingame_Socket* facade = Ingame_Socket::Instance())
                facade->GetGameResult(
                    [](const std::optional<Varnholt::Model::BattleResult>&)
                    {
                        // The team modes end through their own team notifications.
                        const PlayMode mode =
                            Ingame::inst != nullptr ? Ingame::inst->game().p_PlayMode() : PlayMode::NONE;
                        // With the match object gone the mode is NONE, which is not a team mode,
                        // so the effect still plays if it exists.
                        if (mode == PlayMode::TEAM || mode == PlayMode::TEAM_PRIVATE)
                            return;
                        if (GameOverEffect* effect = GameOverEffect::Instance())
                            effect->GameLose();
                    });
            break;
        case Do::AfterHeldNotifications:
        {
            // Without a component to run the routine on, the remaining steps are dropped, not run
            // early.
            if (host == nullptr)
            {
                QeLogger::LogError("[IngameRequestFailed] no host to wait for the held notifications on");
                return;
            }
            // Copied because the routine goes on after this call has returned. In row 4006 the
            // step stands at index 0, so the copy starts at index 1 and holds GameResultThenLose
            // and the log line.
            const std::vector<Step> rest(steps.begin() + static_cast<std::ptrdiff_t>(i) + 1, steps.end());
            auto finish = [rest, code, msg, tag]
            {
                // Checked after the wait, since one of the notifications may have ended the play;
                // the remaining steps are then left out. They run with no host, so a second
                // AfterHeldNotifications among them would stop at the null check above.
                if (QeGameManager::Instance().p_modeStatus() != QeE_GAME_MODE::PLAYEND)
                    Run(nullptr, rest, 0, code, msg, tag);
            };
            host->StartRoutine(WaitDequeNotifications(std::move(finish)));
            // Leaves the row here, as the remaining steps now belong to the routine and would
            // otherwise run twice.
            return;
        }
        }
    }
}

void IngameRequestFailed::DebugIngameRequestFailed(engine::Component* host, const std::shared_ptr<IngameRequest>& request,
                                                   const std::string& tag)
{
    // A request that never got a reply has no code to look up, so nothing is shown for it.
    if (request == nullptr || request->Response() == nullptr)
        return;
    const WebSocketMessage& reply = *request->Response();
    const int32_t code = reply.code;
    QeLogger::Log("[Ingame_Socket.Debug] ErrorCode: {0}", code);

    if (IsLoaded(QeE_GAMESCENE_TYPE::Ingame))
    {
        // During a match, codes below 4000 end here without sound or message.
        if (code < 4000)
            return;
        // Codes 4000 to 8999 play the sound and are logged even when the table has no row for
        // them.
        if (code <= 8999)
        {
            QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::UI_CHAT);
            QeLogger::Log("{0}_{1}", tag, reply.msg);
            const Table& table = MatchTable();
            if (auto row = table.find(code); row != table.end())
                Run(host, row->second, 0, code, reply.msg, tag);
            return;
        }
        // Of the codes from 9000 up only these two show anything during a match, a box that leads
        // to the lobby; 9500, for example, passes silently.
        if (code == 9998 || code == 9999)
            Show(Sentence("네트워크 연결 실패", Text::ShortTitle, Leads::LobbyScene), code, reply.msg, tag);
        return;
    }

    // Tested before the table, so outside a match these codes show the server's own text, and
    // answering the box also requests the socket's end. Code 9999 therefore looks different here
    // than during a match.
    if (code >= 9000)
    {
        Show(Box{Text::ServerText, {}, Text::ShortTitle, {}, ApiBoxKind::ERROR_OK, Leads::Nothing, true}, code,
             reply.msg, tag);
        return;
    }
    const Table& table = OtherTable();
    if (auto row = table.find(code); row != table.end())
    {
        Run(host, row->second, 0, code, reply.msg, tag);
        return;
    }
    // Everything below 9000 without a row, codes under 4000 included, still gets a box outside a
    // match. Code 4001 shows the server's text under "ERROR (4001)", and the answer changes
    // nothing.
    Show(Box{Text::ServerText, {}, Text::ShortTitle, {}, ApiBoxKind::ERROR_OK, Leads::Nothing, false}, code, reply.msg,
         tag);
}
