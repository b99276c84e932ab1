#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "ui/screens/QeUIScene.h"

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{
class TextAsset;
namespace ui
{
class UILabel;
class UIProgressBar;
} // namespace ui
} // namespace engine

class QeUIS_AccessTerms;
class QeUIS_StepBase;

// The start screen: runs the start-up steps one after another (each a QeUIS_StepBase on a named
// child, ending by starting the next) and, after the last, fades and loads the lobby or the
// prologue. It carries the start scene's own loading overlay, message box and fade overlay
// ("UIS_Loading", "UIS_MessageBox", "UIS_FadeInOut"), which the screen manager hands out while
// the start scene is loaded, and the terms dialog "UIS_AccessTerms".
//
// Layout properties: "startGameText", the built-in path of the boot text table (default
// "Text/StartGameText"). Main thread only.
class QeUIS_StartSceneUI : public QeUIScene
{
public:
    // The step objects of a run's first start-up and of every later visit, in order.
    static constexpr std::array<std::string_view, 12> kFreshSteps{"Step_OBB",
                                                                  "Step_Logo",
                                                                  "Step_VersionCheck",
                                                                  "Step_DetermineServer",
                                                                  "Step_LoginRequest",
                                                                  "Step_ResourceDown",
                                                                  "Step_IntializePlugin",
                                                                  "Step_GameTextLoad",
                                                                  "Step_GameDBLoad",
                                                                  "Step_PromotionInfoLoad",
                                                                  "Step_ScenarioRequest",
                                                                  "Step_Push"};
    static constexpr std::array<std::string_view, 7> kRestoredSteps{
        "Step_VersionCheck",      "Step_DetermineServer", "Step_LoginRequest", "Step_GameDBLoad",
        "Step_PromotionInfoLoad", "Step_ScenarioRequest", "Step_Push"};
    static constexpr const char* kTitleImage = "UIS_TitleImage_Halvane";

    QeUIS_AccessTerms* p_accessTerms() const;
    QeUIS_StepBase* p_curStep() const;
    engine::ui::UIProgressBar* p_pro() const;
    engine::ui::UILabel* p_lblProgess() const;
    engine::ui::UILabel* p_lblDownMessage() const;
    // The steps still queued, in order (for diagnostics and tests).
    std::deque<engine::Ref<QeUIS_StepBase>> StepQueue() const { return _stepQueue; }

    // Fills the queue for the mode (the restored sequence once signed in) and runs its first step.
    void GameStart();
    void RestoreSession();
    // Runs the next queued step, or ends the start-up.
    void NextStep();
    void ChangeStateUI(const std::string& lblState);
    void ChangeGameVersion();
    void ChangeTitleImage(const std::string& prefName);
    void SetHalvaneLogo();
    void FinishStartScene();
    void LoadTutorial();
    // Resumes the player's running match (asked by the central error handling while the start
    // scene is loaded).
    void StartRunningGame();

    void ReadProperties(const engine::PropertyReader& read) override;
    void _Awake() override;
    void _ChangeScene(QeE_UI_PART) override {}
    void _CloseScene() override {}
    bool _OnBack() override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    template <size_t N> void Enqueue(const std::array<std::string_view, N>& names);
    engine::Routine RunningGameRoutine();

    std::deque<engine::Ref<QeUIS_StepBase>> _stepQueue;
    engine::Ref<engine::ui::UILabel> _lblState;
    engine::Ref<QeUIS_AccessTerms> _accessTerms;
    engine::Ref<QeUIS_StepBase> _curStep;
    engine::Ref<engine::SceneObject> _goTitleImageRoot;
    engine::Ref<engine::ui::UIProgressBar> _pro;
    engine::Ref<engine::ui::UILabel> _lblProgess;
    engine::Ref<engine::ui::UILabel> _lblDownMessage;
    std::string _startGameTextPath = "Text/StartGameText";
    std::shared_ptr<engine::TextAsset> _startGameText;
    bool _restartRegistered = false;
};
