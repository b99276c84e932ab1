#pragma once

#include "core/SingletonSceneObject.h"

#include <string>

namespace engine::ui
{
class UIPanel;
}

// The scenario's skip button: offered while its panel shows (alpha above 0), it asks the
// question the running scenario gave and, confirmed, raises the flag the scenario's skip waits
// on. The back key asks the same question in a scenario. The button is "Button_Skip" below its
// object. The one placed in the scene; it is found, never created. Main thread only.
class SkipUI : public SceneObjectInstance<SkipUI>
{
public:
    engine::Ref<engine::ui::UIPanel> uiPanel;
    // The question shown when the player asks to skip; set by the scenario.
    std::string desc;

    // 1 offers the button, 0 withdraws it.
    void SetAlpha(float a);
    [[nodiscard]] bool IsSkipable() const;
    // Only while skippable: the back-key status becomes QUIT and the question is asked; "예"
    // raises the skip flag, "아니오" only closes it.
    void OnClick();
    void ShowSkipPopUp();
    void DoSkip() { skipFlag = true; }
    [[nodiscard]] bool GetSkipFlag() const { return skipFlag; }
    // Not confirmed, no question, hidden.
    void Reset();
    // True in the frame the Escape key is released.
    [[nodiscard]] static bool IsOnClickedBackKey();

    std::unique_ptr<engine::Component> Clone() const override;

protected:
    // Every instance binds its own panel and button, also one that replaces a registered one.
    void Awake() override;

private:
    bool skipFlag = false;
};
