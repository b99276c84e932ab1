#pragma once

// The fixture's work (building the start scene, resetting the singletons, the test server's
// set-up) is in StartSceneFixture.cpp: a test that includes this header compiles only what it names.
#include "app/ApiErrorPresenter.h"
#include "core/QeE_GAMESCENE_TYPE.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/Ref.h"
#include "startup/steps/QeUIS_StartSceneUI.h"
#include "startup/steps/QeUIS_StepBase.h"
#include "support/Pump.h"
#include "support/ServerFixture.h"
#include "support/TempFolder.h"
#include "ui/screens/QeUIManager.h"

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// What the scripted steps saw, in order.
inline std::vector<std::string>& StepJournal()
{
    static std::vector<std::string> journal;
    return journal;
}

// A step whose work the test scripts by the step object's name; by default it ends in the next
// frame. It notes the state label it found and whether the step before it was still active.
class ScriptedStep : public QeUIS_StepBase
{
public:
    using Script = std::function<void(ScriptedStep&)>;
    static std::map<std::string, Script>& Scripts()
    {
        static std::map<std::string, Script> scripts;
        return scripts;
    }
    static inline engine::Ref<ScriptedStep> previous;
    static inline bool previousWasActive = false;
    bool consumeBack = false;

    void _Excute() override;
    bool _OnBack() override
    {
        StepJournal().push_back(Name() + "._OnBack");
        return consumeBack;
    }
};

// A world with the start scene as the app builds it (the shipped layout and built-in resources),
// the scripted steps added to its screen, empty other scenes, fake services, the real error
// presenter, the match-making session and an API base on the test server.
class StartSceneFixture : public vhtest::ServerFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the start scene and runs frames until its screen has started (its first step runs).
    void EnterStartScene();

    // A player who signed in, with or without a nickname.
    static void SignIn(const std::string& nickname);

    static QeUIManager& UI() { return QeUIManager::Instance(); }
    static QeUIS_StartSceneUI* Screen() { return dynamic_cast<QeUIS_StartSceneUI*>(UI().p_startUI()); }
    static QeE_GAMESCENE_TYPE ActiveScene();

    // Registers an envelope answer on the test server.
    static void Envelope(const std::string& path, nlohmann::json definition);

    // Runs frames without moving the clock until the condition holds (at most ten real seconds).
    bool PumpUntil(const std::function<bool()>& condition)
    {
        return vhtest::PumpUntil(condition, [this] { Step(0.0); });
    }

    // The step objects put under the start screen, in this order (the layout's own order).
    std::vector<std::string> layoutSteps{QeUIS_StartSceneUI::kFreshSteps.begin(),
                                         QeUIS_StartSceneUI::kFreshSteps.end()};
    // Shipped step objects kept as the layout has them (the steps under test); name none of these
    // in layoutSteps.
    std::vector<std::string> shippedSteps;
    // Objects put under the start screen without a step component.
    std::vector<std::string> plainObjects;

    engine::ScopedFakeServices services{7};
    vh_test::TempFolder bundleCacheFolder;
    std::shared_ptr<ApiErrorPresenter> presenter = std::make_shared<ApiErrorPresenter>();

private:
    void BuildScene(int index);
    static void Forget();
};
