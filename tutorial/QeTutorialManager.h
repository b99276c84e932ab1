#pragma once

#include "core/QeSingleton.h"
#include "data/tables/TutorialConditionData.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/Ref.h"
#include "lobby/GuideSeams.h"
#include "match/GuideSeams.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QeTutorialCondition;
class QeTutorialUI;

VH_ENUM(QeE_TUTORIAL_STATE, int32_t, Ready = 0, Running = 1, Success = 2, WaitingForReuse = 3)

// One row of the tutorial table: its key, the template of its overlay and its conditions.
struct QeTutorialData
{
    int32_t _key = 0;
    std::string _preName;
    std::vector<TutorialConditionData> _conditionDataList;

    QeTutorialData(int32_t key, std::string preName, std::vector<TutorialConditionData> conditions);
    ~QeTutorialData();
    QeTutorialData(const QeTutorialData&);
    QeTutorialData& operator=(const QeTutorialData&);
};

// One registered tutorial: its row, the conditions that decide its start, its state and its
// overlay (held weakly: the overlay object belongs to the scene).
class QeTutorial
{
public:
    explicit QeTutorial(QeTutorialData data);
    ~QeTutorial();

    const QeTutorialData& p_data() const { return _data; }
    int32_t p_key() const { return _data._key; }
    QeTutorialUI* p_tutorialUI() const { return _tutorialUI.Get(); }
    void p_tutorialUI(QeTutorialUI* overlay);
    bool p_isPlayAgainTutorial() const { return _isPlayAgainTutorial; }
    bool p_isLockOnBack() const { return _isLockOnBack; }
    QeE_TUTORIAL_STATE p_state() const { return _state; }
    void p_state(QeE_TUTORIAL_STATE state) { _state = state; }
    size_t ConditionCount() const { return _conditionList.size(); }

    // Every condition is evaluated (none stops the others); true when all of them hold.
    bool Update();
    // Ready again, without an overlay.
    void Reset();
    void SetLockOnBack(bool on) { _isLockOnBack = on; }
    // The condition of the datum's type, set up from it; null for None or a type no class serves.
    static std::unique_ptr<QeTutorialCondition> CreateCondition(const TutorialConditionData& data);

private:
    QeTutorialData _data;
    std::vector<std::unique_ptr<QeTutorialCondition>> _conditionList;
    QeE_TUTORIAL_STATE _state = QeE_TUTORIAL_STATE::Ready;
    engine::Ref<QeTutorialUI> _tutorialUI;
    bool _isPlayAgainTutorial = false;
    bool _isLockOnBack = false;
};

// The guided tutorials: the table, the once-per-frame check of which tutorial starts, the end of a
// tutorial with its completion flag on the device, and the values other code sets and reads (the
// match's tutorial code and saved step, the back-key lock). Lives for the whole run, across scenes;
// main thread only.
class QeTutorialManager : public QeSingleton<QeTutorialManager>
{
public:
    // Back-compat name of the registered tutorial, which the match HUD reads.
    using Tutorial = QeTutorial;

    // A local scripted tutorial match (the prologue) runs: the match's own flag, under this name.
    static inline bool& isTutorial = GuidedMatch::isScripted;
    // Every finished start-up goes to the prologue tutorial.
    bool isTestTutorial = false;
    // The lobby has finished opening: the lobby's tutorials wait for it. The lobby's own flag,
    // under this name: the lobby scene clears it when it wakes, the lobby screen's opening events
    // set it.
    static inline bool& p_finishLobbyLoad = LobbyOpening::finished;
    // The sign-in's opening popups of the first lobby visit were handled (set by the account state).
    bool p_finishLoginOpenEvent = false;
    void SetFinishLoginOpenEvent(bool finished) { p_finishLoginOpenEvent = finished; }

    // The table, built anew on every call, in ascending key order.
    static std::vector<QeTutorialData> GetTutorialData();

    // ---- Life cycle and the check ----

    // Destroys the overlays of the registered tutorials and registers afresh every row that is
    // replayable or not completed on this device; tutorials may start from now on.
    void Initialize();
    bool p_isTutorialOn() const { return _activeTutorial; }
    // The per-frame check: at most one tutorial starts, the lowest key first.
    void Update();
    // Starts the tutorial through its overlay; true when it runs now.
    bool Run(QeTutorial* tutorial);
    QeTutorial* GetTutorial(int32_t key) const;
    void AddTutorial(const QeTutorialData& data);
    // False also destroys the overlay named "Tutorial" and forgets the current tutorial.
    void ActiveTutorial(bool active);
    const std::vector<std::shared_ptr<QeTutorial>>& TutorialList() const { return _tutorialList; }

    // ---- Steps and end ----

    void NextStep(std::function<void()> start, std::function<void()> update, float delay);
    void EndTutorial(int32_t key);
    void EndTutorial();
    void Remove(int32_t key);
    void p_endCallBack(std::function<void()> callback) { _endCallBack = std::move(callback); }

    // ---- Completion flags on the device ----

    void SaveDB(int32_t key, bool complete) const;
    bool IsCompleteTutorial(int32_t key) const;
    void ResetDB(int32_t key);
    void ResetDB();

    // ---- Values for the rest of the client ----

    const std::shared_ptr<QeTutorial>& p_curTutorial() const { return _curTutorial; }
    bool p_isRunning() const { return _curTutorial && _curTutorial->p_state() != QeE_TUTORIAL_STATE::Ready; }

    // The match's record of its guided match (GuidedMatch), under these names; a manager made
    // afresh finds it cleared.
    QeE_TUTORIAL_CODE p_TutorialCode() const { return GuidedMatch::code; }
    void p_TutorialCode(QeE_TUTORIAL_CODE code) { GuidedMatch::code = code; }
    // The match's tutorial state as the server keeps it (a resumed match restores it).
    static inline bool& ingameTutorialClear = GuidedMatch::cleared;
    int32_t p_TutorialStep() const { return GuidedMatch::step; }
    void p_TutorialStep(int32_t step) { GuidedMatch::step = step; }

    // True while a current tutorial holds the back key.
    bool IsOnBackLock() const { return _curTutorial && _curTutorial->p_isLockOnBack(); }

    long long UpdateCount() const { return _updateCount; }

    // Makes `tutorial` current, as Run does, without an overlay: for tests of code that reads the
    // current tutorial or its lock.
    void SetCurrentForTests(std::shared_ptr<QeTutorial> tutorial) { _curTutorial = std::move(tutorial); }
    // A current tutorial that holds the back key (locked) or none (unlocked).
    void HoldBackLockForTests(bool locked);

    // Also clears the static flag, which outlives the instance.
    static void ResetForTests()
    {
        ResetInstanceForTests();
        isTutorial = false;
    }

    // Clears the match's guided-match record and the lobby's opening flag, so that a manager made
    // afresh (a test's) finds no guided match and the lobby not yet opened; puts the match's guide
    // seam back to its default.
    ~QeTutorialManager() override;

private:
    friend class QeSingleton<QeTutorialManager>;
    // Installs this manager as the match's guide seam.
    QeTutorialManager();

    void ResetTutorial();

    std::vector<std::shared_ptr<QeTutorial>> _tutorialList;
    std::shared_ptr<QeTutorial> _curTutorial;
    std::function<void()> _endCallBack;
    bool _activeTutorial = false;
    long long _updateCount = 0;
};
