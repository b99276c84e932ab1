/*
 * Keeps the match's chat history, shows it through a small set of recycled line objects, and
 * checks what the player sends. Lines arrive over the match's event bus or as notices and go
 * through MakeChatLog to the front of listParagraph, so paragraph 0 is the newest. Refresh lays
 * the newest paragraphs onto the line objects; scrolling then moves the clip, which calls Routine
 * to carry one object from one end to the other. The shared rule is that logs[i] shows paragraph
 * index + i, so logs and index must change together. Sending goes through CheckMessage before the
 * socket is used.
 */
#include "match/hud/ChattingManager.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/FieldTypeDB.h"
#include "data/text/LocalizationDB.h"
#include "data/text/SwearWordManager.h"
#include "data/text/lookups/PlayModeLookups.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/text/KoreanParticles.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "match/Ingame.h"
#include "match/LobbySeams.h"
#include "match/hud/ChatLog.h"
#include "match/hud/HudChildren.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "model/records/PlayMode.h"
#include "services/QeGameManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace
{

constexpr double kRefreshDelay = 0.1;
// Counted in half-heights: recycling a line with a half-height of 20 shifts the view by 60.
constexpr float kMoveFactor = 3.0f;

std::string Red(const std::string& text)
{
    return engine::Format("[ff0000]{0}[-]", text);
}

std::string AreaName(int32_t code)
{
    return GameDB::TableOf(GameDB::fieldType).GetFieldName(code);
}

// Modes in which the player cannot type. Only the input is blocked; arriving lines are still kept
// and shown.
bool ChatDisabledIn(PlayMode mode)
{
    return mode == PlayMode::AI || mode == PlayMode::RANK || mode == PlayMode::TOURNURMENT ||
           mode == PlayMode::TUTORIAL;
}

} // namespace

// ---- Set-up ----

void ChattingManager::_Awake()
{
    SetOption(PanelOptions::OpenableAfterEndGame | PanelOptions::Closable);
    const hud_children::Binder bind(*this, "ChattingManager");
    input = engine::Ref<engine::ui::UIInput>(bind.Get<engine::ui::UIInput>("Label_Input"));
    if (engine::ui::UIInput* field = input.Get())
    {
        inputLabel = engine::Ref<engine::ui::UILabel>(field->Label());
        _submit = field->onSubmit.Add([this] {
            if (engine::ui::UIInput* typed = input.Get())
                SendChatMessage(typed->Value());
        });
    }
    scrollView = engine::Ref<engine::ui::UIScrollView>(bind.Get<engine::ui::UIScrollView>("Panel_Chat"));
    scrollPanel = engine::Ref<engine::ui::UIPanel>(bind.Get<engine::ui::UIPanel>("Panel_Chat"));
    wrapContent = engine::Ref<engine::ui::UITable>(bind.Get<engine::ui::UITable>("Panel_Chat/WrapContent"));
    logs.clear();
    for (int32_t i = 0; i < MAX_LOG_SIZE; ++i)
    {
        // Refresh and AfterMove rename these objects to "00", "01" and so on, so the lookup by the
        // layout's names has to come before the first refresh.
        ChatLog* log = bind.Get<ChatLog>(engine::Format("Panel_Chat/WrapContent/ChatLog ({0})", i));
        if (log == nullptr)
            continue;
        log->Init();
        logs.emplace_back(log);
    }
    if (engine::ui::UIPanel* clip = scrollPanel.Get())
    {
        // Remembers the panel's resting height, because scrolling moves the panel and Refresh has
        // to put it back.
        scrollPanelY = clip->Owner()->LocalPosition().y;
        // Moving the clip is what drives the recycling; there is no per-frame check.
        _clipMoved = clip->OnClipMove().Add([this](engine::ui::UIPanel&) { Routine(); });
    }
    Subscribe();
    setPanelAlpha(0.0f);
}

void ChattingManager::Subscribe()
{
    // Cheap to call repeatedly: nothing happens without a match or when this match is already
    // subscribed to. For a new match the assignments below replace the old subscriptions.
    if (Ingame::inst == nullptr || _match.lock() == Ingame::inst)
        return;
    _match = Ingame::inst;
    IngameEventManager& bus = Ingame::inst->eventManager();
    _actionLog = bus.OnActionLog.Subscribe([this](AllLogType type, const std::string& content,
                                                  const std::string& emoji) { MakeChatLog(type, content, emoji); });
    _notices = bus.OnSendNotiMsg.Subscribe([this](const std::string& message) { ReceiveNoticeMessage(message); });
}

void ChattingManager::OnInit()
{
    // The match may have been made after the panel woke.
    Subscribe();
    const PlayMode mode = Ingame::inst != nullptr ? Ingame::inst->game().p_PlayMode() : PlayMode::NONE;
    MyChatType = PlayModeExtension::IsTeamMode(mode) ? ChatType::TEAM : ChatType::NONE;
    // Enabled first and then disabled again for the modes without chat, so that a field switched
    // off in an earlier match comes back.
    SetInputEnabled(true);
    if (engine::ui::UILabel* label = inputLabel.Get())
        label->SetText(LocalizationDB::StringFormat("하고 싶은 말을 입력해주세요"));
    if (ChatDisabledIn(mode))
    {
        SetInputEnabled(false);
        if (engine::ui::UILabel* label = inputLabel.Get())
            label->SetText(engine::Format(
                "[FF4500]{0}[-]", engine::FixKoreanParticles(LocalizationDB::StringFormat(
                                      "{0}(은)는 채팅이 불가능합니다", PlayModeLookups::GetName(mode)))));
    }
    // The layout leaves the chat awake so that it keeps lines from the start, unseen at alpha 0
    // until this first frame; from here it shows only when opened.
    if (!IsOpened())
        Owner()->SetActive(false);
}

void ChattingManager::SetInputEnabled(bool enabled)
{
    engine::ui::UIInput* field = input.Get();
    if (field == nullptr)
        return;
    field->SetEnabled(enabled);
    // The collider is switched along with the field, so a disabled input does not take clicks
    // either.
    if (engine::ui::UIBoxCollider* collider = field->Owner()->GetComponent<engine::ui::UIBoxCollider>())
        collider->SetEnabled(enabled);
}

void ChattingManager::OnOpen()
{
    StartRefresh();
}

void ChattingManager::OnClose()
{
    // isOpening is set only when a line arrives while the chat is open. Without such a line there
    // is no highlight to end.
    if (!isOpening)
        return;
    isOpening = false;
    if (!logs.empty())
        if (ChatLog* first = logs.front().Get())
            first->OffEffect();
}

void ChattingManager::_OnDestroy()
{
    // The callbacks capture this, so the subscriptions are dropped before the panel goes away.
    _actionLog = {};
    _notices = {};
    _match.reset();
    _clipMoved = {};
    _submit = {};
}

engine::ui::UIInput* ChattingManager::p_input() const
{
    return input.Get();
}

engine::ui::UIScrollView* ChattingManager::p_scrollView() const
{
    return scrollView.Get();
}

// ---- Lines ----

void ChattingManager::ChatTextAdd(const std::string& nickName, const std::string& chat, ChatType type,
                                  int32_t subType)
{
    // A match root made after the panel woke still reaches the panel with its first line.
    Subscribe();
    std::string line = engine::Format("{0} : {1}", nickName, chat);
    // The line is coloured here, while raw below keeps the bare text that goes out beside it.
    if (type == ChatType::DEADWORD || type == ChatType::NOTICE)
        line = Red(line);
    std::string raw = chat;
    switch (type)
    {
    case ChatType::Emoji:
        SendEmoji(nickName, chat, subType);
        return;
    case ChatType::Public:
    {
        // For public events chat is a key word and subType an area code. The zone name stays empty
        // for key words other than the three tested here, and the text is built from area and
        // zone.
        std::string zone;
        if (chat == "PEACEMAKER" || chat == "PEACEMAKER_TEAM")
            zone = LocalizationDB::StringFormat("피스존");
        else if (chat == "NO_EXCAVATION")
            zone = LocalizationDB::StringFormat("발굴금지구역");
        const std::string area = AreaName(subType);
        const std::string text = chat == "ARSON"
                                     ? LocalizationDB::StringFormat("불이야!", area)
                                     : LocalizationDB::StringFormat("일정시간동안공통필드스킬입니다", area, zone);
        line = engine::Format("[FFFFFF]{0}[-]", text);
        raw.clear();
        break;
    }
    case ChatType::Hacking:
    {
        // A known code is replaced by its localized text; an unknown one is shown as it came, in
        // red as well.
        std::string text = chat;
        if (chat == "HackMsg1")
            text = LocalizationDB::StringFormat("누군가가 해킹을 시도하고있습니다.");
        else if (chat == "HackMsg2")
            text = LocalizationDB::StringFormat("비정상적인접근행위가감지", AreaName(subType));
        line = Red(text);
        raw.clear();
        break;
    }
    default:
        break;
    }
    // The line goes out through the bus and comes back to MakeChatLog by the subscription, so
    // other listeners get it too. Without a match it is dropped.
    if (Ingame::inst != nullptr)
        Ingame::inst->eventManager().MakeActionLog(AllLogType::LOG, line, raw);
}

void ChattingManager::SendEmoji(const std::string& nickName, const std::string& emoji, int32_t subType)
{
    Subscribe();
    // A subType of 0 means no area: the text is "Nick : ", otherwise "Nick : Area ". The emoji
    // travels separately.
    const std::string text = subType != 0 ? engine::Format("{0} : {1} ", nickName, AreaName(subType))
                                          : engine::Format("{0} : ", nickName);
    if (Ingame::inst != nullptr)
        Ingame::inst->eventManager().MakeActionLog(AllLogType::EMOJI, text, emoji);
}

void ChattingManager::ReceiveNoticeMessage(const std::string& message)
{
    MakeChatLog(AllLogType::LOG, engine::Format("[ffdf48]{0}[-]", message), std::string());
}

void ChattingManager::MakeChatLog(AllLogType type, const std::string& content, const std::string& emoji)
{
    if (content.empty() && emoji.empty())
        return;
    std::string text = content;
    // The particle fix-up is cosmetic, so an exception from it costs only the correction; text
    // still holds the unchanged content.
    try
    {
        text = engine::FixKoreanParticles(content);
    }
    catch (const std::exception& e)
    {
        QeLogger::LogError(std::string("[ChattingManager] the particle fix-up failed, the raw line is kept: ") +
                           e.what());
    }
    // Makes room before adding, so the list never grows past PARAGRAPH_CAPACITY. The oldest line
    // is at the back and goes first.
    if (static_cast<int32_t>(listParagraph.size()) >= PARAGRAPH_CAPACITY)
        listParagraph.pop_back();
    listParagraph.push_front({type, std::move(text), emoji});
    // While closed, lines are only stored; OnOpen starts the refresh that shows them. While open,
    // the new front entry shifts the number of each older paragraph by one, which is why the
    // refresh starts again from index 0.
    if (!IsOpened())
        return;
    isOpening = true;
    StartRefresh();
}

// ---- Showing ----

void ChattingManager::StartRefresh()
{
    if (Owner() == nullptr || !Owner()->ActiveInHierarchy())
        return;
    // Restarting the wait merges a burst: lines at 0, 0.05 and 0.09 seconds lead to a single
    // refresh at 0.19.
    StopRoutine(_refresh);
    _refresh = StartRoutine(Refresh());
}

void ChattingManager::Fill(ChatLog& log, int32_t paragraph) const
{
    // A paragraph outside the list leaves the line object with what it showed before.
    if (paragraph < 0 || paragraph >= static_cast<int32_t>(listParagraph.size()))
        return;
    const ChatParagraph& line = listParagraph[static_cast<size_t>(paragraph)];
    if (line.type == AllLogType::EMOJI)
        log.SetEmojiLog(line.chatLog, line.emoji);
    else
        log.SetLog(line.chatLog);
}

engine::Routine ChattingManager::Refresh()
{
    // The list is read only after the wait, so lines that arrived meanwhile are included.
    co_await engine::WaitForSeconds{kRefreshDelay};
    const int32_t kept = static_cast<int32_t>(listParagraph.size());
    for (int32_t i = 0; i < static_cast<int32_t>(logs.size()); ++i)
    {
        ChatLog* log = logs[static_cast<size_t>(i)].Get();
        if (log == nullptr)
            continue;
        // With 4 paragraphs kept, objects 0 to 3 are filled and the rest are switched off so that
        // the table has no stale lines.
        if (i >= kept)
        {
            log->Owner()->SetActive(false);
            continue;
        }
        log->Owner()->SetActive(true);
        Fill(*log, i);
        log->Owner()->SetName(engine::Format("{0:00}", i));
    }
    // Resetting the panel moves the clip, which would call Routine in the middle of the layout. It
    // stays off until the position and index are both back at the start.
    scrolling = false;
    if (engine::ui::UITable* table = wrapContent.Get())
        table->Reposition();
    if (engine::ui::UIPanel* clip = scrollPanel.Get())
    {
        clip->Owner()->SetLocalPosition({0.0f, scrollPanelY, 0.0f});
        clip->SetClipOffset({clip->ClipOffset().x, 0.0f});
    }
    if (engine::ui::UIScrollView* view = scrollView.Get())
        view->ResetPosition();
    index = 0;
    // Recycling is needed only when there are more paragraphs than line objects; otherwise each
    // has an object of its own.
    scrolling = kept > MAX_LOG_SIZE;
    if (isOpening && !logs.empty())
        if (ChatLog* first = logs.front().Get())
            first->OnEffect();
}

// ---- Recycling ----

void ChattingManager::Routine()
{
    // Handles at most one line per clip movement. Nothing is recycled while Refresh or AfterMove
    // has scrolling off.
    if (!scrolling || logs.empty())
        return;
    ChatLog* first = logs.front().Get();
    ChatLog* last = logs.back().Get();
    if (first == nullptr || last == nullptr)
        return;
    if (first->IsShowing())
    {
        // At index 0 the first object already shows the newest paragraph, so there is nothing to
        // bring in before it.
        if (index == 0)
            return;
        MoveToFirst(*last);
        --index;
    }
    else if (last->IsShowing())
    {
        // index + MAX_LOG_SIZE is the first paragraph behind the window. If that equals the list
        // size, the oldest one is already on the last object.
        if (index + MAX_LOG_SIZE >= static_cast<int32_t>(listParagraph.size()))
            return;
        MoveToLast(*first);
        ++index;
    }
}

void ChattingManager::MoveToFirst(ChatLog& log)
{
    // Measured before Fill, because the new text may change the line's height and the shift is
    // based on the line that was taken away.
    const float half = std::fabs(log.HalfHeight());
    Fill(log, index - 1);
    // Turns the order right by one: a, b, c becomes c, a, b. The sibling index repeats the same
    // move in the scene. The caller lowers index afterwards, so Fill above has to use index - 1.
    std::rotate(logs.rbegin(), logs.rbegin() + 1, logs.rend());
    log.Owner()->SetSiblingIndex(0);
    AfterMove(-kMoveFactor * half);
}

void ChattingManager::MoveToLast(ChatLog& log)
{
    const float half = std::fabs(log.HalfHeight());
    Fill(log, index + MAX_LOG_SIZE);
    // The opposite turn: a, b, c becomes b, c, a, with the reused object as the last sibling. The
    // caller raises index only after this, hence the uncorrected index + MAX_LOG_SIZE above.
    std::rotate(logs.begin(), logs.begin() + 1, logs.end());
    log.Owner()->SetSiblingIndex(static_cast<int>(log.Owner()->Parent()->ChildCount()) - 1);
    AfterMove(kMoveFactor * half);
}

void ChattingManager::AfterMove(float dy)
{
    for (size_t i = 0; i < logs.size(); ++i)
        if (ChatLog* each = logs[i].Get())
        {
            each->Owner()->SetName(engine::Format("{0:00}", static_cast<int32_t>(i)));
            // The highlight belongs to the object and not to the paragraph, so it is ended before
            // a reused object could carry it to another line.
            each->OffEffect();
        }
    // MoveRelative can move the clip and so call Routine again from within itself. Turning it back
    // on below is right because Routine, the way in here, runs only while it was on.
    scrolling = false;
    if (engine::ui::UIScrollView* view = scrollView.Get())
        view->MoveRelative({0.0f, dy, 0.0f});
    if (engine::ui::UITable* table = wrapContent.Get())
        table->Reposition();
    scrolling = true;
}

// ---- Sending ----

void ChattingManager::SendChatMessage(const std::string& text)
{
    // Copied first: the text may be the input's own value, which the next line empties.
    std::string message = text;
    // The field is emptied whatever happens next, so a message refused below is not left to be
    // sent again.
    if (engine::ui::UIInput* field = input.Get())
        field->SetValue(std::string(), false);
    if (SwearWordManager* filter = SwearWordManager::Existing())
        message = filter->CheckAndReplaceChat(message);
    Ingame_Socket* socket = Ingame_Socket::Instance();
    // The socket is tested first because CheckMessage can use up one of the last words; without a
    // connection none is spent.
    if (socket == nullptr || !CheckMessage(MyChatType, message))
        return;
    socket->SendChatMessage(message, MyChatType, 0);
}

void ChattingManager::SendEmojiMessage(const std::string& emoji, int32_t fieldType)
{
    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (socket == nullptr || !CheckMessage(ChatType::Emoji, emoji))
        return;
    socket->SendChatMessage(emoji, ChatType::Emoji, fieldType);
}

// Decides whether a message may go out, and has side effects: it can lower the last-word count and
// add an explaining line to the chat. Call it once per message, just before sending.
bool ChattingManager::CheckMessage(ChatType chatType, const std::string& msg)
{
    if (msg.empty())
        return false;
    QeLogger::Log("[SendChatMessage]" + msg);
    ChatType ruled = chatType;
    // A won game lifts the last-word limit: the message counts as ordinary chat and no last word
    // is spent, though the chat restriction below still applies.
    if (LobbySeams::Lobby().IsGameWon())
        ruled = ChatType::NONE;
    else if (chatType == ChatType::DEADWORD ||
             (chatType != ChatType::Hacking && QeGameManager::Instance().p_modeStatus() == QeE_GAME_MODE::PLAYEND))
    {
        if (Ingame::inst == nullptr)
            return false;
        PlayerContext& player = Ingame::inst->player();
        // Starting from a count of 2, two messages pass and leave 1 and then 0; the third is
        // refused with a local line.
        if (player.LastWordCount() <= 0)
        {
            MakeChatLog(AllLogType::LOG, LocalizationDB::StringFormat("유언은 2번까지만 입력할 수 있습니다."),
                        std::string());
            return false;
        }
        player.LastWordCount(player.LastWordCount() - 1);
        ruled = ChatType::DEADWORD;
    }
    // Last words are not among the restricted types, so a message that has just used one up is not
    // refused here. The reply goes through ChatTextAdd as a notice, which does not come back to
    // this check.
    if (Ingame::inst != nullptr && Ingame::inst->game().IsChatRestricted() &&
        (ruled == ChatType::NONE || ruled == ChatType::TEAM || ruled == ChatType::Emoji))
    {
        ChatTextAdd(Ingame::inst->player().GetMyNickname(),
                    LocalizationDB::StringFormat("밝고 아름다운 채팅창을 만들어 보아요."), ChatType::NOTICE, 0);
        return false;
    }
    return true;
}
