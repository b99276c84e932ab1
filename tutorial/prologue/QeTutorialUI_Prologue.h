#pragma once

#include "engine/math/Vector3.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "tutorial/QeTutorialUI.h"
#include "tutorial/prologue/PrologueSteps.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
}
} // namespace engine
class QeTutorialOpening;
class QeTutorialUI_InGameJob;

// Row 3: the prologue, an offline scripted first match over the prologue scene's real match
// screen. Its creation covers the screen, builds the player's character and the match locally and
// tells the server that tutorial 101 starts; the answer plays the opening, the opening the story
// "Tutorial_1", and the story's end reveals the screen and starts the 71 steps of the step table
// (tutorial/prologue/PrologueSteps), with "Tutorial_2" between the halves. The last step plays
// "Tutorial_3", where the new player names themselves, reports the tutorial cleared and goes to the
// lobby. Never skipped; the back key is locked by the tutorial's row. Main thread only.
class QeTutorialUI_Prologue : public QeTutorialUI, private prologue::Operations
{
public:
    static constexpr int32_t kTutorialNum = 101;
    static constexpr int32_t kCharacterClass = 4;
    static constexpr const char* kOpeningTemplate = "Tutorial_Opening";
    static constexpr const char* kFirstStory = "Tutorial_1";
    static constexpr const char* kLastStory = "Tutorial_3";
    // The catcher's alpha while nothing is highlighted: invisible, yet it takes every touch.
    static constexpr float DEFAULT_ALPHA = 0.01f;
    static constexpr const char* MY_NAME = "14M-RFT04";
    static constexpr const char* ENEMY_NAME = "14M-RFT02";
    static constexpr float kWaitInterval = 0.3f;
    static constexpr float kAlarmInterval = 4.0f;

    QeTutorialUI_Prologue();
    ~QeTutorialUI_Prologue() override;

    void _Awake() override;
    bool _IsRun(int tutorial_key) override
    {
        (void)tutorial_key;
        return true;
    }
    bool _SkipCondition() override { return false; }

    // ---- Set-up ----

    // The player's scripted character; false (logged) when the character table has no class 4,
    // which leaves the match unbuilt.
    bool Step_SetCharacterSetting();
    void Step_SetGameSetting();
    void Step_StartPrologueOpening();
    // The opening, made from its template under this overlay on first use and kept; null (logged)
    // without the template.
    QeTutorialOpening* p_tutorialOpening();

    // ---- The operations the steps use ----

    using Action = std::function<void()>;
    engine::SceneObject* SetTargetFocusUI(engine::SceneObject* target, Action action, const std::string& key,
                                          bool keepDim);
    engine::SceneObject* SetInvenTargetFocusUI(int32_t index, Action action, const std::string& key);
    void SetItemPopupMakeButtonTarget(Action action, const std::string& key, bool keepDim);
    void SetItemMakePopupHighRankButtonTaget(int32_t index, Action action, const std::string& key,
                                             bool keepDim);
    void SetItemMakePopupMakeButtonTarget(Action action, const std::string& key, bool keepDim);
    void SetSearchUI(prologue::SearchKind kind, Action action, const std::string& key);
    void SetMessageBoxUI(const std::vector<std::string>& messages, Action action);
    void SetProfileMessageBoxUI(const std::vector<std::string>& messages, Action action, bool keepDim);
    void SetSystemMessage(const std::string& key);
    void ShowEnemyAttack(int32_t damage);
    void SetHealth(float amount);
    void SetStamina(float amount);
    engine::Routine WaitActive(engine::Ref<engine::SceneObject> object, bool wanted, Action action);
    engine::Routine WaitHeali(float health, Action action);
    void StartNoisyUI();
    void StartGunShotUI();
    void SetTrackEvent(int32_t eventType);

    // ---- The steps ----

    // Runs step n of the table (1 to 71).
    void RunPrologueStep(int number);
    // The prologue's first step; the story's end makes it the start step.
    void _Step_1() { RunPrologueStep(1); }

    // ---- For the screens and tests ----

    engine::SceneObject* p_goSystemMessage() const { return _goSystemMessage.Get(); }
    engine::SceneObject* p_goBlackScreen() const { return _goBlackScreen.Get(); }
    // The HUD's search area and the item popup's object, found on first use.
    engine::SceneObject* p_goSearchCollider();
    engine::SceneObject* p_goItemInfo();
    bool p_isSearching() const { return _isSearching; }
    bool p_setMessageBoxPos() const { return _setMessageBoxPos; }
    const engine::Vector3& p_messageBoxPos() const { return _messageBoxPos; }
    QeTutorialUI_InGameJob* p_job() const { return _job.get(); }
    // The table step now shown (0 before the first).
    int p_tableStep() const { return _tableStep; }
    // Whether the character set-up found its class.
    bool p_isCharacterBuilt() const { return _characterBuilt; }

private:
    // prologue::Operations
    void Do(const prologue::Action& action, Done done) override;
    void Show(const prologue::Step& step, Done done) override;
    void GoToStep(int number, float delay) override;

    void OnOpeningEnd();
    void OnFirstStoryEnd();
    void EndOfPrologue();
    void OnLastStoryEnd();
    // Without the character class the prologue cannot run: the lobby, with tutorial 3 ended.
    void AbandonWithoutCharacter();
    engine::Routine Alarm(bool noisy);
    // A named control of the match screen for a highlight; null (the tutorial ended) when missing.
    engine::SceneObject* FindTarget(const std::string& target);
    // A named part of a panel that only decorates a highlight: the first of the names found; null,
    // logged, when none is (the step goes on without it).
    engine::SceneObject* FindDecoration(engine::SceneObject* parent,
                                        std::initializer_list<const char*> names);
    // An inventory slot by name ("Inven_04"); null (the tutorial ended) when missing.
    engine::SceneObject* FindSlot(const std::string& slot);
    void OpenSlot(const std::string& slot, Done done);
    void CoverScreen(float duration, Done done);
    engine::SceneObject* HudObject() const;
    void KeepOwnTouch(engine::SceneObject* copy, engine::SceneObject* original);
    // The cursor on a highlight's copy.
    void PointAt(engine::SceneObject* copy);

    engine::Ref<engine::SceneObject> _goSystemMessage;
    engine::Ref<engine::ui::UILabel> _lblSystemMessage;
    engine::Ref<engine::SceneObject> _goBlackScreen;
    bool _setMessageBoxPos = false;
    engine::Vector3 _messageBoxPos;
    bool _isSearching = false;
    std::unique_ptr<QeTutorialUI_InGameJob> _job;
    engine::Ref<engine::SceneObject> _goSearchCollider;
    engine::Ref<engine::SceneObject> _goItemInfo;
    engine::Ref<QeTutorialOpening> _tutorialOpening;
    // The highlight the current step made, which its decorations act on.
    engine::Ref<engine::SceneObject> _lastCopy;
    int _tableStep = 0;
    bool _characterBuilt = false;
};
