#pragma once

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/math/Vector2.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "model/records/TeamRecords.h"

namespace engine
{
class Animator;
class SceneObject;
namespace ui
{
class UILabel;
}
} // namespace engine

// One alert line of a team alert panel. Its children: the text "Label_Desc" with its background
// "DescBg" and the arrow "Arrow", and the animators "Assist" and "Kill". The line's object carries
// a FadeControl that fades it in whenever it is shown.
//
// A line is done and hidden at rest; Show puts it at `from`, slides it to `to` and then fades it
// out, after which it is done and hidden again. Clear brings it back to rest at any time. Main
// thread only.
class TeamAlertEntry : public engine::Component
{
public:
    static constexpr const char* kKillState = "Kill_P";
    static constexpr const char* kAssistState = "Assist_P";

    // Marks the line as showing and sets up what the alert's kind shows: the kill or the assist
    // animation, or the arrow with the text.
    void Init(const Varnholt::Model::TeamPlayerLog& log);
    // Shows the alert on a done line (a line still showing logs and refuses). Once the match has
    // ended the line stays at `from`, not done, until the next alert clears it.
    void Show(const Varnholt::Model::TeamPlayerLog& log, const engine::AnimationCurve& ease,
              float moveDuration, float fadeOutDuration, engine::Vector2 from, engine::Vector2 to);
    // Only while the line is active and enabled: stops its slide and fades, hides it, done.
    void Clear();
    [[nodiscard]] bool IsDone() const { return isDone; }
    [[nodiscard]] bool IsSameAlert(const Varnholt::Model::TeamPlayerLog& log) const
    {
        return alertLog.IsSameAlert(log.alertType, log.nickName);
    }

    engine::Ref<engine::ui::UILabel> desc;
    engine::Ref<engine::SceneObject> arrow;
    engine::Ref<engine::Animator> assist;
    engine::Ref<engine::Animator> kill;
    engine::Ref<engine::SceneObject> descBg;
    Varnholt::Model::TeamPlayerLog alertLog;
    bool isDone = true;

protected:
    void Awake() override;

private:
    void Bind();
    // After the slide: waits out the fade-in, then fades the line out and puts it to rest.
    engine::Routine FadeOutAfterSlide(float fadeOutDuration);
    void Rest();

    engine::Tween _slide;
    engine::Routine _fade;
    bool _bound = false;
};
