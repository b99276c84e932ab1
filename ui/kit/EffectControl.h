#pragma once

#include "engine/anim/Ease.h"
#include "engine/anim/Tweener.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Color.h"

#include <memory>
#include <optional>
#include <string>

namespace engine
{
class Component;
class SceneObject;
class TextureAsset;
class TweenAlpha;
class TweenColor;
class TweenHeight;
class TweenPosition;
class TweenRotation;
class TweenScale;
class TweenWidth;
namespace ui
{
class UILabel;
class UISpriteAnimation;
} // namespace ui
} // namespace engine

// One-call starters of the toolkit's tweens and sprite-frame animations; no state.
//
// Every Play_ starter activates the object when it is inactive, adds the tween of its kind when
// missing and starts it from the current value to the target over `duration` seconds, with the
// style given. The two trailing arguments name a finish method: with a method name, the tween's
// finish list is replaced by one entry that calls that method (an allow-listed named call, see
// Component::NamedCalls) on `eventTarget`; with an empty name the finish list is left as it was,
// so a method set by an earlier starter still fires at the end of this tween. Each returns the
// tween it started, or null when the object (or the sprite a size tween needs) is missing.
// Main thread only.
class EffectControl
{
public:
    using Style = engine::TweenStyle;

    static engine::TweenAlpha* Play_Alpha(engine::SceneObject* target, float duration, float toAlpha,
                                          Style style = Style::Once, engine::Component* eventTarget = nullptr,
                                          const std::string& method = {});
    // Restarts the alpha tween from its beginning at `fromAlpha` (the object's label, sprite and
    // texture take it at once); a given curve shapes the tween.
    static engine::TweenAlpha*
    Play_Alpha_From_To(engine::SceneObject* target, float duration, float fromAlpha, float toAlpha,
                       Style style = Style::Once, engine::Component* eventTarget = nullptr,
                       const std::string& method = {},
                       const std::optional<engine::AnimationCurve>& curve = std::nullopt);
    // To (percent / 100, percent / 100, 0).
    static engine::TweenScale* Play_Scale(engine::SceneObject* target, float duration, float percent,
                                          Style style = Style::Once, engine::Component* eventTarget = nullptr,
                                          const std::string& method = {});
    // To (x, y, 0).
    static engine::TweenScale* Play_Scale(engine::SceneObject* target, float duration, engine::Vector2 scale,
                                          Style style = Style::Once, engine::Component* eventTarget = nullptr,
                                          const std::string& method = {});
    static engine::TweenScale* Play_Scale_From_To(engine::SceneObject* target, float duration,
                                                  float fromPercent, float toPercent,
                                                  Style style = Style::Once,
                                                  engine::Component* eventTarget = nullptr,
                                                  const std::string& method = {});
    static engine::TweenScale* Play_Scale_From_To(engine::SceneObject* target, float duration,
                                                  engine::Vector2 from, engine::Vector2 to,
                                                  Style style = Style::Once,
                                                  engine::Component* eventTarget = nullptr,
                                                  const std::string& method = {});
    // The object's sprite takes the width `from` and tweens to `to`.
    static engine::TweenWidth* Play_Size_Width_From_To(engine::SceneObject* target, float duration, int from,
                                                       int to, Style style = Style::Once,
                                                       engine::Component* eventTarget = nullptr,
                                                       const std::string& method = {});
    static engine::TweenHeight* Play_Size_Height_From_To(engine::SceneObject* target, float duration,
                                                         int from, int to, Style style = Style::Once,
                                                         engine::Component* eventTarget = nullptr,
                                                         const std::string& method = {});
    static engine::TweenColor* Play_Color(engine::SceneObject* target, float duration,
                                          const engine::Color& to, Style style = Style::Once,
                                          engine::Component* eventTarget = nullptr,
                                          const std::string& method = {});
    static engine::TweenColor* Play_Color_From_To(engine::SceneObject* target, float duration,
                                                  const engine::Color& from, const engine::Color& to,
                                                  Style style = Style::Once,
                                                  engine::Component* eventTarget = nullptr,
                                                  const std::string& method = {});
    // Of the local position.
    static engine::TweenPosition* Play_Position(engine::SceneObject* target, float duration,
                                                const engine::Vector3& position, Style style = Style::Once,
                                                engine::Component* eventTarget = nullptr,
                                                const std::string& method = {});
    static engine::TweenPosition*
    Play_LocalPosition_From_To(engine::SceneObject* target, float duration, const engine::Vector3& from,
                               const engine::Vector3& to, Style style = Style::Once,
                               engine::Component* eventTarget = nullptr, const std::string& method = {});
    static engine::TweenRotation* Play_Rotation(engine::SceneObject* target, float duration,
                                                const engine::Quaternion& rotation, Style style = Style::Once,
                                                engine::Component* eventTarget = nullptr,
                                                const std::string& method = {});

    // Plays the frames of the object's sprite atlas named `namePrefix`...; null without an object.
    static engine::ui::UISpriteAnimation* Play_UISprite_Animation(engine::SceneObject* target,
                                                                  const std::string& namePrefix,
                                                                  int framesPerSecond, bool loop,
                                                                  bool activeAtEnd, bool returnToFirstAtEnd);
    static void Change_Sprite(engine::SceneObject* target, const std::string& spriteName);
    static void Change_Texture(engine::SceneObject* target,
                               std::shared_ptr<const engine::TextureAsset> texture);
    // From a scale of 1.4 down to 1 over `time` seconds (the tween library).
    static void Text_Effect(engine::ui::UILabel* label, float time);

    // Deactivates the object and puts it at rest for a later starter: local position (1, 1, 1),
    // no rotation, scale (1, 1, 0); its sprite and texture enabled at alpha 1, sized (width,
    // height) when either is not 0, else at their natural size.
    static void Init_Obj_Before_Play(engine::SceneObject* target, int width, int height);
    // The same at the local position (x, y, 0) and scale (x, y, 0), or (1, 1, 0) for a zero scale.
    static void Init_Obj_Before_Play(engine::SceneObject* target, engine::Vector2 localPosition,
                                     engine::Vector2 localScale, int width, int height);

    // Decimal digits of n; 1 for every n up to 9, negative ones included.
    static int GetNumbLength(int n);
    // From the seeded random source: start..end, both included.
    static int Random(int start, int end);
    static float Random(float start, float end);
    // 0..count - 1.
    static int Random(int count);
    static bool RandomHalf();

private:
    // The finish-by-name rule shared by every starter.
    static void SetFinish(engine::Tweener& tween, engine::Component* eventTarget, const std::string& method);

    // Every starter ends the same way: the tween's style, then its finish method when one is named.
    template <typename TweenT>
    static TweenT* Styled(TweenT* tween, Style style, engine::Component* eventTarget, const std::string& method)
    {
        tween->SetStyle(style);
        SetFinish(*tween, eventTarget, method);
        return tween;
    }
};
