#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Subscription.h"
#include "match/hud/Ingame_Panel.h"
#include "model/records/ActionResult.h"
#include "model/records/FieldCharacter.h"
#include "model/records/MatchEnums.h"
#include "model/records/PlayMode.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

class IngameEventManager;
class SearchManager;
class StatusEffectContext;

// Plays one search result: effects, panels and action-log lines by its kind, then the search area
// back to touchable, the common result handling of the facade and the release of held death and
// win notices (unless the result started a surprise attack). Scripted play writes `searchResult`
// directly before the walk ends.
class SearchResultProcess
{
public:
    // How long the line of a search that found nothing stays.
    static constexpr float kNothingMonologueLifeTime = 0.3f;

    Varnholt::Model::SearchResult searchResult;

    void ProcessSearchResult(SearchManager& manager);
};

// The search flow of the match screen: whether a search may start, the walk on the map background
// (BackGroundMapEffect) while the request is out, and the result the facade queued, taken when the
// walk hands over (End). Results that cannot wait (an enemy striking first, a trap) cut the walk
// short (Interrupt). While a search runs the touch area is hidden and a blocker over it takes the
// touches. Main thread only; the retry waits on fixed steps.
//
// Sequence: None -> Searching (PrepareSearch) -> Interrupt, or Searching until the walk ends;
// End with a result plays it and goes back to None (Ready); End without one while Searching walks
// again (ReTrySearch) until the reply is there; CancelSearch and GiveUpReTry -> None.
class SearchManager : public Ingame_Panel<SearchManager>
{
public:
    enum class Sequence : int32_t
    {
        None = 0,
        Searching = 1,
        Interrupt = 2,
        ReTry = 3,
    };

    // How long a retry waits for the background's walk to end.
    static constexpr float kRetryWait = 3.0f;
    // The prisoner camp: nobody searches there.
    static constexpr int32_t kPowCampField = 23;
    // The system pass code that answers a clue.
    static constexpr int32_t kSystemPasscode = 53004;
    // The status effects that slow the walk, and their factors on the mode's scale.
    static constexpr int32_t kSlowedEffect = 11503;
    static constexpr int32_t kSlowedEffect2 = 11508;
    static constexpr float kSlowSearchFactor = 1.15f;
    static constexpr float kSlowLanternFactor = 0.95f;

    // The search tap: checks, the walk and "search".
    void Search();
    // A remembered item: checks, the walk and the item search.
    void SearchFieldItem(const Varnholt::Model::FieldItem& fieldItem);
    // Whether a search may start now; each refusal is a debug line (the prisoner camp also writes
    // an action-log line).
    [[nodiscard]] bool IsSearchable() const;
    // Game status Searching, the search sound, sequence Searching, the touch area hidden and the
    // walk started.
    void PrepareSearch();
    // A result that cannot wait arrived with nothing queued before it: the walk is cut short; an
    // enemy encounter also stops the effects and sets the game status to Battle.
    void Interrupt(BattleSearchResultType type);
    // The walk handed over: takes the facade's oldest queued result and plays it, or walks again
    // while still searching without one. Nothing while the sequence is None.
    void End();
    // The search is abandoned: the walk and the retry stop, game status Idle, the held result
    // dropped, the facade's queue discarded (each logged), then Ready, and the death and win
    // notices held during the walk are replayed.
    void CancelSearch();
    // Sequence None; the search area is touchable again.
    void Ready();
    // The touch area hidden and the blocker shown, the sequence left as it is.
    void BlockSearch();
    // Waits (up to 3 s) for the walk to end, then walks again while still searching.
    void ReTrySearch();
    // Stops waiting for a reply: game status Idle, then Ready.
    void GiveUpReTry();
    // A touch on the blocker. The blocker should show only while a search runs, so a touch with no
    // search running is logged with the sequences of the search, the fight view and the background.
    void OnClickPreventiveCollider();
    // A status effect started or changed: a slowing effect slows the walk and the lantern.
    void SlowSearchTime(const StatusEffectContext* context);
    // A status effect ended: the last slowing effect to end gives both speeds the mode's scale.
    void ReturnSearchTime(int32_t skillId);

    [[nodiscard]] Sequence GetSequence() const { return _sequence; }
    // For scripted play and tests that stand in for a running search.
    void SetSequence(Sequence sequence) { _sequence = sequence; }
    [[nodiscard]] SearchResultProcess& p_searchResultProcess() { return _process; }
    [[nodiscard]] float p_searchTimeScale() const { return _searchTimeScale; }
    [[nodiscard]] float p_lanternTimeScale() const { return _lanternTimeScale; }
    // The walk's speed of the match's play mode, which the slowing effects scale.
    [[nodiscard]] float p_modeSearchTimeScale() const { return _modeSearchTimeScale; }
    // Whether the touch area (true) or the blocker shows.
    [[nodiscard]] bool p_touchable() const { return _touchable; }
    // The touch area that starts a search and the blocker over it, the children "TouchCollider"
    // and "PreventiveCollider" of this object when the layout has them; null otherwise.
    [[nodiscard]] engine::SceneObject* touchCollider() const { return _touchCollider.Get(); }
    [[nodiscard]] engine::SceneObject* preventiveCollider() const { return _preventiveCollider.Get(); }
    [[nodiscard]] int32_t p_cancelCount() const { return _cancelCount; }
    [[nodiscard]] int32_t p_readyCount() const { return _readyCount; }
    [[nodiscard]] int32_t p_retryCount() const { return _retryCount; }
    [[nodiscard]] int32_t p_processedCount() const { return _processedCount; }

protected:
    void _Awake() override;

private:
    friend class SearchResultProcess;
    engine::Routine WaitReTryStatus();
    // Shows this manager's touch area (and hides its blocker) or the reverse.
    void ShowSearchArea(bool touchable);
    // Takes the walk's speed from the match's play mode and follows the match's status effects,
    // once a match root exists (it may come after this panel), applying the slowing effects the
    // player already has.
    void WatchSlowingEffects();

    Sequence _sequence = Sequence::None;
    SearchResultProcess _process;
    float _modeSearchTimeScale = PlayModeExtension::GetSearchTimeScale(PlayMode::NONE);
    float _searchTimeScale = _modeSearchTimeScale;
    float _lanternTimeScale = 1.0f;
    bool _touchable = true;
    engine::Ref<engine::SceneObject> _touchCollider;
    engine::Ref<engine::SceneObject> _preventiveCollider;
    engine::Subscription _preventiveClick;
    engine::Routine _retry;
    // Which slowing effects are on.
    std::map<int32_t, bool> _slowSearch;
    std::weak_ptr<IngameEventManager> _watchedEvents;
    engine::Subscription _effectActivated;
    engine::Subscription _effectUpdated;
    engine::Subscription _effectDeactivated;
    int32_t _cancelCount = 0;
    int32_t _readyCount = 0;
    int32_t _retryCount = 0;
    int32_t _processedCount = 0;
};
