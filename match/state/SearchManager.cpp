/*
 * Carries a search from the tap to its result: IsSearchable gates it, PrepareSearch hides the
 * touch area and starts the background walk, and End takes the result once the walk is over. In a
 * session the result comes from the facade, in scripted play from the value the script left in
 * _process. The steps share _sequence, which tells a late End or a waiting retry whether there is
 * still a search to serve. The slowing effects run beside this flow and change two time scales,
 * which PrepareSearch hands to the background.
 */
#include "match/state/SearchManager.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIEventTrigger.h"
#include "match/Ingame.h"
#include "match/hud/CastingUI.h"
#include "match/hud/Ingame_Basic.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/presentation/BackGroundMapEffect.h"
#include "match/presentation/BattleManager.h"
#include "match/presentation/EffectManager.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/NotificationsQueueMananger.h"
#include "match/state/PlayerContext.h"
#include "match/state/StatusEffectContext.h"
#include "resources/sound/QeSoundEnums.h"
#include "resources/sound/QeSoundManager.h"
#include "services/QeGameManager.h"

#include <algorithm>

namespace
{
const char* NameOf(SearchManager::Sequence sequence)
{
    // With no default case a compiler can warn when a new enumerator has no name here; the "?"
    // below is left for values outside the enum.
    switch (sequence)
    {
    case SearchManager::Sequence::None:
        return "None";
    case SearchManager::Sequence::Searching:
        return "Searching";
    case SearchManager::Sequence::Interrupt:
        return "Interrupt";
    case SearchManager::Sequence::ReTry:
        return "ReTry";
    }
    return "?";
}

const char* NameOf(BattleManager::Sequence sequence)
{
    switch (sequence)
    {
    case BattleManager::Sequence::None:
        return "None";
    case BattleManager::Sequence::Encounter:
        return "Encounter";
    case BattleManager::Sequence::Fighting:
        return "Fighting";
    case BattleManager::Sequence::Attack:
        return "Attack";
    case BattleManager::Sequence::Attacked:
        return "Attacked";
    case BattleManager::Sequence::PostProcess:
        return "PostProcess";
    }
    return "?";
}

void SetGameStatus(IngameStatus status)
{
    // Without a match root there is no status to set, so callers need no test of their own.
    if (Ingame::inst != nullptr)
        Ingame::inst->game().gameStatus = status;
}
} // namespace

bool SearchManager::IsSearchable() const
{
    // The first test that fails ends the check, so the log gives one reason even when several
    // hold. A panel whose Instance is null counts as not being in the way.
    const QeE_GAME_MODE mode = QeGameManager::Instance().p_modeStatus();
    if (mode == QeE_GAME_MODE::PLAYEND)
    {
        QeLogger::Debug("[IsSearchable] don't search : QeGameManager.Instance.p_modeStatus = {0} ", std::string(engine::Enum<QeE_GAME_MODE>::Name(mode, "?")));
        return false;
    }
    if (_sequence != Sequence::None)
    {
        QeLogger::Debug("[IsSearchable] don't search : crrentSequnce = {0} ", NameOf(_sequence));
        return false;
    }
    // FieldCasting, Battle and Searching all refuse here. CancelSearch, GiveUpReTry and End with a
    // result put the status back to Idle.
    if (Ingame::inst != nullptr && Ingame::inst->game().gameStatus != IngameStatus::Idle)
    {
        QeLogger::Debug("[IsSearchable] don't search : game status = {0}",
                        std::string(engine::Enum<IngameStatus>::Name(Ingame::inst->game().gameStatus, "?")));
        return false;
    }
    if (const BackGroundMapEffect* background = BackGroundMapEffect::Instance();
        background != nullptr && background->GetSequence() != BackGroundMapEffect::SequenceBG::None)
    {
        QeLogger::Debug("[IsSearchable] don't search : background sequnce = {0}",
                        BackGroundMapEffect::NameOf(background->GetSequence()));
        return false;
    }
    if (const Ingame_ItemPopup* popup = Ingame_ItemPopup::Instance(); popup != nullptr && popup->IsOpened())
    {
        QeLogger::Debug("[IsSearchable] don't search : itemPopup is opened ");
        return false;
    }
    if (const EffectManager* effects = EffectManager::Instance(); effects != nullptr && effects->IsPlayingTrap())
    {
        QeLogger::Debug("[IsSearchable] don't search : trap animation is playing ");
        return false;
    }
    if (const CastingUI* casting = CastingUI::Instance(); casting != nullptr && casting->IsOpened())
    {
        QeLogger::Debug("[IsSearchable] don't search : catingUI is opened");
        return false;
    }
    // A scripted lesson decides itself what a search finds, also in the camp where it starts; the
    // camp's refusal stands for the server's matches.
    const GameContext* game = Ingame::inst != nullptr ? &Ingame::inst->game() : nullptr;
    // Both conditions are needed: a scenario context with a live session still gets the camp's
    // refusal.
    const bool scripted = game != nullptr && Ingame_Socket::Instance() == nullptr &&
                          dynamic_cast<const ScenarioGameContext*>(game) != nullptr;
    if (Ingame::inst != nullptr && Ingame::inst->player().currentFieldType == kPowCampField && !scripted)
    {
        if (Ingame_Basic::Instance() != nullptr)
            Ingame_Socket::MakeActionLog(LocalizationDB::Dynamic("어서 이곳을 빠져나가자..."));
        QeLogger::Debug("[IsSearchable] don't search : staring map = {0}", kPowCampField);
        return false;
    }
    const Ingame_Socket* facade = Ingame_Socket::Instance();
    // Scripted play has no session and leaves here, so the ban and reconnect tests below do not
    // apply to it.
    if (Ingame::inst == nullptr || facade == nullptr)
        return true;
    const int32_t area = Ingame::inst->player().currentFieldType;
    // An area without map data is not treated as banned.
    if (const Varnholt::Model::MiniMapData* field = Ingame::inst->game().GetFieldData(area);
        field != nullptr && field->status == Varnholt::Model::FieldStatus::Ban)
    {
        QeLogger::Debug("[IsSearchable] don't search : ban Map = {0}", area);
        return false;
    }
    if (facade->isReconnecting())
    {
        QeLogger::Debug("[IsSearchable] IngameSocket is trying to reconnect");
        return false;
    }
    return true;
}

void SearchManager::Search()
{
    if (!IsSearchable())
        return;
    QeLogger::Debug("[SearchManager] START : search");
    // The walk is set up before the request goes out, so the sequence is already Searching
    // whenever the reply comes. With no facade only the walk runs, and End reads the script's
    // result.
    PrepareSearch();
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
        facade->StartSearch();
}

void SearchManager::SearchFieldItem(const Varnholt::Model::FieldItem& fieldItem)
{
    if (!IsSearchable())
        return;
    PrepareSearch();
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
        facade->StartItemSearch(fieldItem);
}

void SearchManager::PrepareSearch()
{
    // The match root may have appeared after _Awake, so the subscription is tried again here. It
    // has to come before the scales are handed to the background below, or the first walk of a
    // match would use the old ones.
    WatchSlowingEffects();
    // Scripted play keeps its game status during the walk; only the sequence marks the search
    // there.
    if (Ingame_Socket::Instance() != nullptr)
        SetGameStatus(IngameStatus::Searching);
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::SEARCH);
    _sequence = Sequence::Searching;
    BlockSearch();
    QeLogger::Debug("[SearchManager] this.searchTimeScale = {0}", _searchTimeScale);
    if (BackGroundMapEffect* background = BackGroundMapEffect::Instance())
        background->Search(_searchTimeScale, _lanternTimeScale);
}

void SearchManager::BlockSearch()
{
    ShowSearchArea(false);
    if (Ingame_Basic* basic = Ingame_Basic::Instance())
        basic->ActiveSearchCollider(false);
}

void SearchManager::ShowSearchArea(bool touchable)
{
    // Recorded even when the layout has neither object, so p_touchable still answers correctly.
    _touchable = touchable;
    if (engine::SceneObject* touch = _touchCollider.Get())
        touch->SetActive(touchable);
    if (engine::SceneObject* blocker = _preventiveCollider.Get())
        blocker->SetActive(!touchable);
}

void SearchManager::OnClickPreventiveCollider()
{
    if (_sequence != Sequence::None)
        return;
    const BattleManager* battle = BattleManager::Instance();
    const BackGroundMapEffect* background = BackGroundMapEffect::Instance();
    QeLogger::LogWarning(std::string("[OnClick = PreventiveCollider] Search = ") + NameOf(_sequence) +
                         "/ Battle = " + (battle != nullptr ? NameOf(battle->GetSequence()) : "none") +
                         " / BG = " + (background != nullptr ? BackGroundMapEffect::NameOf(background->GetSequence()) : "none"));
}

void SearchManager::Interrupt(BattleSearchResultType type)
{
    QeLogger::Debug("[Search] Interrupt");
    // Leaving Searching also holds off the retry: WaitReTryStatus gives up at its check after the
    // wait, and End without a result does not walk again.
    _sequence = Sequence::Interrupt;
    if (BackGroundMapEffect* background = BackGroundMapEffect::Instance())
        background->Interrupt();
    // Other types leave the running effects and the game status as they are.
    if (type == BattleSearchResultType::ENCOUNTER_ENEMY)
    {
        if (EffectManager* effects = EffectManager::Instance())
            effects->StopEffect();
        SetGameStatus(IngameStatus::Battle);
    }
}

void SearchManager::End()
{
    QeLogger::Debug("[SearhMgr] End  : currentSequence ={0}", NameOf(_sequence));
    // A walk that ends after CancelSearch or Ready finds None here, so an abandoned search plays
    // nothing.
    if (_sequence == Sequence::None)
        return;
    // Without a session (scripted play) the result is what the script placed before the walk ended.
    std::optional<Varnholt::Model::SearchResult> result;
    // The script's result is a plain value, not an optional, so scripted play always has a result
    // here and never reaches the retry, even if the script placed nothing.
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
        result = facade->GetSearchResult();
    else
        result = _process.searchResult;
    // Once the match is over, a result already taken is not played. The sequence stays as it was,
    // because Ready is not called on this path.
    if (QeGameManager::Instance().p_modeStatus() == QeE_GAME_MODE::PLAYEND)
    {
        SetGameStatus(IngameStatus::Idle);
        return;
    }
    if (result)
    {
        // Idle is set before the result is played, so a status set while playing it is not
        // overwritten afterwards.
        _process.searchResult = std::move(*result);
        SetGameStatus(IngameStatus::Idle);
        _process.ProcessSearchResult(*this);
        return;
    }
    // No reply yet: the walk repeats until it is there. An interrupted walk without a result
    // waits for nothing.
    if (_sequence == Sequence::Searching)
        ReTrySearch();
}

void SearchManager::ReTrySearch()
{
    QeLogger::Debug("[SearhMgr] ReTrySearch");
    ++_retryCount;
    // One waiting routine at most: were an older one left running, both could restart the walk.
    if (_retry.IsRunning())
        StopRoutine(_retry);
    _retry = StartRoutine(WaitReTryStatus());
}

engine::Routine SearchManager::WaitReTryStatus()
{
    // Counted down in fixed steps: with a step of 0.02 s, the 3 s run out after about 150 passes.
    // The loop ends sooner when the background is gone or its walk has finished.
    double limit = kRetryWait;
    while (limit > 0.0)
    {
        const BackGroundMapEffect* background = BackGroundMapEffect::Instance();
        if (background == nullptr || background->GetSequence() == BackGroundMapEffect::SequenceBG::None)
            break;
        limit -= engine::Time::FixedDeltaTime();
        co_await engine::WaitForFixedUpdate{1};
    }
    // An Interrupt or GiveUpReTry may have come during the wait, and walking again would undo it.
    if (_sequence != Sequence::Searching)
        co_return;
    QeLogger::Debug("[SearhMgr.WaitReTryStatus] reSearch! this.currentSequence = {0}", NameOf(_sequence));
    // The wait may have run out with the old walk still showing, so the background is reset before
    // a new one starts. PrepareSearch is called directly because IsSearchable, which Search asks
    // first, would refuse while the game status is still Searching.
    _sequence = Sequence::None;
    if (BackGroundMapEffect* background = BackGroundMapEffect::Instance())
        background->Init();
    // The request is not sent again: the reply of the first one is awaited.
    PrepareSearch();
}

void SearchManager::CancelSearch()
{
    ++_cancelCount;
    if (BackGroundMapEffect* background = BackGroundMapEffect::Instance())
        background->CancelSearch();
    // Ends a waiting retry, which could otherwise start the walk again after the cancel. The
    // handle is then cleared, as it refers to a stopped routine.
    StopAllRoutines();
    _retry = {};
    SetGameStatus(IngameStatus::Idle);
    // In scripted play End reads this value, so a result left here would be played by the next
    // walk. The facade's queue is emptied below for the same reason.
    _process.searchResult = Varnholt::Model::SearchResult{};
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
        facade->RemoveSearchResult();
    // Ready comes before the replay below, so the held notices run with the sequence at None and
    // the touch area back.
    Ready();
    // A death or win held during the walk has no result left to release it.
    if (NotificationsQueueMananger* queue = NotificationsQueueMananger::Existing())
        queue->ExecuteNotification();
}

void SearchManager::GiveUpReTry()
{
    // A waiting retry is not stopped here; it ends at its own check if the sequence is not
    // Searching by then.
    SetGameStatus(IngameStatus::Idle);
    Ready();
}

void SearchManager::Ready()
{
    _sequence = Sequence::None;
    ++_readyCount;
    ShowSearchArea(true);
    if (Ingame_Basic* basic = Ingame_Basic::Instance())
        basic->ActiveSearchCollider(true);
}

// ---- Slowing effects ----

void SearchManager::_Awake()
{
    // Without an owner or the named children the references stay null, and ShowSearchArea skips
    // them.
    if (engine::SceneObject* owner = Owner())
    {
        _touchCollider = engine::Ref<engine::SceneObject>(owner->Find("TouchCollider"));
        _preventiveCollider = engine::Ref<engine::SceneObject>(owner->Find("PreventiveCollider"));
    }
    if (engine::SceneObject* blocker = _preventiveCollider.Get())
        _preventiveClick =
            engine::ui::UIEventTrigger::Get(blocker)->onClick.Add([this] { OnClickPreventiveCollider(); });
    // The HUD's own search area is the HUD's to set up; only this manager's objects start here.
    ShowSearchArea(_sequence == Sequence::None);
    // Does nothing when no match root exists yet; PrepareSearch repeats the call.
    WatchSlowingEffects();
}

void SearchManager::WatchSlowingEffects()
{
    if (Ingame::inst == nullptr)
        return;
    // Compared by ownership, not address: a later match's bus may reuse the address of a dropped one.
    const std::shared_ptr<IngameEventManager>& shared = Ingame::inst->game().p_eventManagerPtr();
    // Returning for a bus already followed makes the call cheap to repeat before each walk, and
    // keeps a running slowdown from being reset by the lines below.
    if (shared == nullptr || _watchedEvents.lock() == shared)
        return;
    _watchedEvents = shared;
    IngameEventManager& events = *shared;
    // A new match starts from its own mode's scale, with no slowing flags left from the previous
    // one.
    _modeSearchTimeScale = PlayModeExtension::GetSearchTimeScale(Ingame::inst->game().p_PlayMode());
    _searchTimeScale = _modeSearchTimeScale;
    _lanternTimeScale = 1.0f;
    _slowSearch.clear();
    _effectActivated = events.OnStatusEffectActivated.Subscribe([this](StatusEffectContext* ctx) { SlowSearchTime(ctx); });
    _effectUpdated = events.OnStatusEffectUpdated.Subscribe([this](StatusEffectContext* ctx) { SlowSearchTime(ctx); });
    _effectDeactivated = events.OnStatusEffectDeactivated.Subscribe([this](int32_t id) { ReturnSearchTime(id); });
    // Effects that began before the subscription raised their events unheard, so they are read
    // from the player once. Those with no duration left are passed over.
    for (const int32_t id : {kSlowedEffect, kSlowedEffect2})
    {
        const StatusEffectContext* ctx = Ingame::inst->player().FindStatusEffect(id);
        if (ctx != nullptr && ctx->duration > 0.0f)
            SlowSearchTime(ctx);
    }
}

void SearchManager::SlowSearchTime(const StatusEffectContext* context)
{
    if (context == nullptr || context->data == nullptr)
        return;
    const int32_t id = context->GetSkillId();
    if (id != kSlowedEffect && id != kSlowedEffect2)
        return;
    // Both factors apply to the mode's scale, not to the current one, so a repeated update or a
    // second slowing effect does not stack. A mode scale of 2.0 gives 2.3 for the walk and 1.9 for
    // the lantern, however often this runs.
    _searchTimeScale = _modeSearchTimeScale * kSlowSearchFactor;
    _lanternTimeScale = _modeSearchTimeScale * kSlowLanternFactor;
    _slowSearch[id] = true;
}

void SearchManager::ReturnSearchTime(int32_t skillId)
{
    // The flag is cleared first, then the rest are checked. With 11503 and 11508 both on, the end
    // of 11508 finds 11503 still set and keeps the slowed scales; the end of 11503 then finds none
    // and restores them.
    if (auto found = _slowSearch.find(skillId); found != _slowSearch.end())
    {
        found->second = false;
        const bool anotherOn =
            std::any_of(_slowSearch.begin(), _slowSearch.end(), [](const auto& entry) { return entry.second; });
        if (anotherOn)
        {
            QeLogger::Debug("[SearchManager.ReturnSearchTime] Search Time Scaling Skip");
            return;
        }
    }
    // Events arrive for other status effects too. Those are never in the map, so they skip the
    // block above and must be turned away here, or their end would lift a slowdown that is still
    // on.
    if (skillId != kSlowedEffect && skillId != kSlowedEffect2)
        return;
    // The lantern then runs at the mode's scale too, not at its starting speed.
    _searchTimeScale = _modeSearchTimeScale;
    _lanternTimeScale = _modeSearchTimeScale;
}
