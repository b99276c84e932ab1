#pragma once

#include "engine/runtime/Ref.h"
#include "model/records/UserTutorial.h"
#include "ui/screens/QeUIPart.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QeUIL_GameReady;

namespace engine
{
class SceneObject;
class TweenRotation;
} // namespace engine
namespace engine::ui
{
class UILabel;
class UISprite;
class UITable;
class UIWidget;
} // namespace engine::ui

// The game-ready screen's single-play part: the tutorials and the match against AI players.
// For a tutorial it shows the mission and the reward and remembers which tutorial the start
// button starts (p_curTutorialData). Main thread only.
class QeUIL_GameReadyPart_SinglePlay : public QeUIPart
{
public:
    // One step button of the advanced tutorial, over the button's object.
    class TutorialStepButton
    {
    public:
        // Binds the pieces; a missing one is logged by its kind and leaves that piece out.
        explicit TutorialStepButton(engine::SceneObject* button);

        void SetTitle(const std::string& text);
        void SetEvent(std::function<void()> click);
        void SetSelected(bool selected);
        void SetClear(bool clear);
        // Locked draws icon and title faint and shows the lock.
        void SetLock(bool locked);

        [[nodiscard]] bool IsSelected() const;
        [[nodiscard]] bool IsClear() const;
        [[nodiscard]] bool IsLocked() const;

    private:
        engine::Ref<engine::SceneObject> _button;
        engine::Ref<engine::SceneObject> go_Selected_Bg;
        engine::Ref<engine::ui::UILabel> label_Title;
        engine::Ref<engine::ui::UISprite> sprite_Icon;
        engine::Ref<engine::SceneObject> go_Sprite_Lock;
        engine::Ref<engine::SceneObject> go_Sprite_Clear;
    };

    static constexpr size_t kMissionLines = 2;

    // The tutorial the start button starts; none until one is selected.
    std::optional<Varnholt::Model::UserTutorial> p_curTutorialData;

    void OnClick_Btn_TutorialMode();
    void OnClick_Btn_AT();
    void OnClick_AT_FirstClass();
    void OnClick_AT_SecondClass();
    void OnClick_AT_CombatClass();
    void OnClick_Btn_SingleMode();

    // Selects the tutorial `code` and shows its mission and reward.
    void SetScenarioData(int32_t code);
    void SetRewardInfo(const std::string& descKey, const std::string& missionKey, const std::string& reward,
                       bool clear);
    // Turns the advanced button's arrow (back when `reverse`); at its end runs onComplete, then
    // opens (or, reverse, folds) the step grid.
    void TweenRotation_Arrow(bool reverse, std::function<void()> onComplete);
    void Clear();
    // Every selection mark off.
    void ClearButtonInfo();

    [[nodiscard]] bool p_isStepGridOpen() const;
    [[nodiscard]] const TutorialStepButton* p_stepButton(int32_t code) const;
    [[nodiscard]] std::string p_missionText(size_t line) const;
    [[nodiscard]] bool p_isMissionClearShown(size_t line) const;

    void _ChangePart() override;
    void _ClosePart() override;
    bool _OnBack() override;

protected:
    void Awake() override;

private:
    [[nodiscard]] QeUIL_GameReady* Screen() const;
    void ShowTitle(std::string_view key);
    void RefreshClearMarks();
    void RepositionTable();
    void FoldStepGrid();
    // The step click: the previous step must be cleared.
    void OnClickStep(int32_t code);
    void MarkStep(int32_t code);

    engine::Ref<engine::SceneObject> _modeTitleObj;
    engine::Ref<engine::ui::UILabel> _modeTitleLabel;
    engine::Ref<engine::SceneObject> _tutorialBtnSelectedObj;
    engine::Ref<engine::SceneObject> _tutoriaBtnClearObj;
    engine::Ref<engine::SceneObject> _advancedTutorialBtnSelectedObj;
    engine::Ref<engine::SceneObject> _advancedTutorialBtnClearObj;
    engine::Ref<engine::ui::UITable> _advancedTutorialModeTable;
    engine::Ref<engine::TweenRotation> _advancedTutorialBtnArrowTweenRotation;
    engine::Ref<engine::SceneObject> _advancedTutorialBtnGridObj;
    std::optional<TutorialStepButton> _firstClass;
    std::optional<TutorialStepButton> _secondClass;
    std::optional<TutorialStepButton> _combatClass;
    engine::Ref<engine::SceneObject> _singleBtnSelectedObj;
    engine::Ref<engine::SceneObject> _tutorialInfoObj;
    engine::Ref<engine::ui::UILabel> _tutorialInfoTitleLabel;
    std::array<engine::Ref<engine::ui::UILabel>, kMissionLines> _tutorialInfoMissionLabels;
    std::array<engine::Ref<engine::SceneObject>, kMissionLines> _tutorialInfoMissionDecoObjs;
    std::array<engine::Ref<engine::SceneObject>, kMissionLines> _tutorialInfoMissionClearSpriteObjs;
};
