#pragma once

#include "core/QeSingleton.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine
{
class SceneObject;
}

VH_ENUM(QeE_TUTORIAL_CODE, int32_t, None = 0, Basic = 101, AT_First = 201, AT_Second = 202, Combat = 301)

// The tutorial's manager, driven every frame by the global object after the screen manager. This
// form holds what the screen framework and the start-up read of it: whether the tutorial locks
// the back key, the per-frame check (which the tutorial's own code fills in), the match's
// tutorial code and the tutorial flags.
class QeTutorialManager : public QeSingleton<QeTutorialManager>
{
public:
    // A tutorial match runs.
    static inline bool isTutorial = false;
    // Every finished start-up goes to the prologue tutorial.
    bool isTestTutorial = false;
    // The lobby has finished loading: the lobby's tutorials wait for it. The lobby scene clears it
    // when it wakes, the lobby screen's opening events set it.
    bool p_finishLobbyLoad = false;

    // Starts afresh: no tutorial is loaded or current, and tutorials are switched on.
    void Initialize();
    bool p_isTutorialOn() const { return _isTutorialOn; }

    QeE_TUTORIAL_CODE p_TutorialCode() const { return _tutorialCode; }
    void p_TutorialCode(QeE_TUTORIAL_CODE code) { _tutorialCode = code; }

    // The check of tutorials that are ready to start; runs the check set by the tutorial code.
    void Update();
    void SetReadyCheck(std::function<void()> check) { _readyCheck = std::move(check); }

    bool IsOnBackLock() const { return _isOnBackLock; }
    void SetOnBackLock(bool locked) { _isOnBackLock = locked; }

    long long UpdateCount() const { return _updateCount; }

    // The running tutorial step's own objects.
    struct Tutorial
    {
        // Its overlay over the match screen; empty when it has none.
        engine::Ref<engine::SceneObject> p_tutorialUI;
    };
    // The running step, or none.
    std::shared_ptr<Tutorial> p_curTutorial;

    // The match's tutorial state as the server keeps it (a resumed match restores it).
    bool ingameTutorialClear = false;
    int32_t p_tutorialStep() const { return _tutorialStep; }
    void p_tutorialStep(int32_t step) { _tutorialStep = step; }

    // Also clears the static flag, which outlives the instance.
    static void ResetForTests()
    {
        ResetInstanceForTests();
        isTutorial = false;
    }

private:
    friend class QeSingleton<QeTutorialManager>;
    QeTutorialManager() = default;

    std::function<void()> _readyCheck;
    bool _isOnBackLock = false;
    bool _isTutorialOn = false;
    QeE_TUTORIAL_CODE _tutorialCode = QeE_TUTORIAL_CODE::None;
    long long _updateCount = 0;
    int32_t _tutorialStep = 0;
};
