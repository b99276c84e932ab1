#include "ui/kit/EffectControl.h"

#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/log/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteAnimation.h"
#include "engine/ui/UITexture.h"

namespace
{
// Activates the object when it is inactive; false without one.
bool Prepare(engine::SceneObject* target)
{
    if (target == nullptr)
        return false;
    if (!target->ActiveSelf())
        target->SetActive(true);
    return true;
}

engine::Vector3 PercentScale(float percent)
{
    return {percent * 0.01f, percent * 0.01f, 0.0f};
}

engine::IRandom* Source()
{
    return engine::Services::Random().get();
}
} // namespace

void EffectControl::SetFinish(engine::Tweener& tween, engine::Component* eventTarget,
                              const std::string& method)
{
    if (!method.empty())
        tween.SetOnFinished({engine::TweenFinish::Named(eventTarget, method)});
}

engine::TweenAlpha* EffectControl::Play_Alpha(engine::SceneObject* target, float duration, float toAlpha,
                                              Style style, engine::Component* eventTarget,
                                              const std::string& method)
{
    if (!Prepare(target))
        return nullptr;
    engine::TweenAlpha* tween = engine::TweenAlpha::Begin(*target, duration, toAlpha);
    return Styled(tween, style, eventTarget, method);
}

engine::TweenAlpha* EffectControl::Play_Alpha_From_To(engine::SceneObject* target, float duration,
                                                      float fromAlpha, float toAlpha, Style style,
                                                      engine::Component* eventTarget,
                                                      const std::string& method,
                                                      const std::optional<engine::AnimationCurve>& curve)
{
    if (!Prepare(target))
        return nullptr;
    if (engine::TweenAlpha* running = target->GetComponent<engine::TweenAlpha>())
        running->ResetToBeginning();
    if (auto* label = target->GetComponent<engine::ui::UILabel>())
        label->SetAlpha(fromAlpha);
    if (auto* sprite = target->GetComponent<engine::ui::UISprite>())
        sprite->SetAlpha(fromAlpha);
    if (auto* texture = target->GetComponent<engine::ui::UITexture>())
        texture->SetAlpha(fromAlpha);
    engine::TweenAlpha* tween = engine::TweenAlpha::Begin(*target, duration, toAlpha);
    tween->SetFrom(fromAlpha);
    tween->SetStyle(style);
    // Starting resets the curve, so a given one is set after the start.
    if (curve)
    {
        tween->SetCurve(*curve);
        engine::Logger::Write(engine::LogLevel::Info, "[ADD fade Curve]");
    }
    SetFinish(*tween, eventTarget, method);
    return tween;
}

engine::TweenScale* EffectControl::Play_Scale(engine::SceneObject* target, float duration, float percent,
                                              Style style, engine::Component* eventTarget,
                                              const std::string& method)
{
    if (!Prepare(target))
        return nullptr;
    engine::TweenScale* tween = engine::TweenScale::Begin(*target, duration, PercentScale(percent));
    return Styled(tween, style, eventTarget, method);
}

engine::TweenScale* EffectControl::Play_Scale(engine::SceneObject* target, float duration,
                                              engine::Vector2 scale, Style style,
                                              engine::Component* eventTarget, const std::string& method)
{
    if (!Prepare(target))
        return nullptr;
    engine::TweenScale* tween = engine::TweenScale::Begin(*target, duration, {scale.x, scale.y, 0.0f});
    return Styled(tween, style, eventTarget, method);
}

engine::TweenScale* EffectControl::Play_Scale_From_To(engine::SceneObject* target, float duration,
                                                      float fromPercent, float toPercent, Style style,
                                                      engine::Component* eventTarget,
                                                      const std::string& method)
{
    if (!Prepare(target))
        return nullptr;
    target->SetLocalScale(PercentScale(fromPercent));
    engine::TweenScale* tween = engine::TweenScale::Begin(*target, duration, PercentScale(toPercent));
    return Styled(tween, style, eventTarget, method);
}

engine::TweenScale* EffectControl::Play_Scale_From_To(engine::SceneObject* target, float duration,
                                                      engine::Vector2 from, engine::Vector2 to, Style style,
                                                      engine::Component* eventTarget,
                                                      const std::string& method)
{
    if (!Prepare(target))
        return nullptr;
    target->SetLocalScale({from.x, from.y, 0.0f});
    engine::TweenScale* tween = engine::TweenScale::Begin(*target, duration, {to.x, to.y, 0.0f});
    return Styled(tween, style, eventTarget, method);
}

engine::TweenWidth* EffectControl::Play_Size_Width_From_To(engine::SceneObject* target, float duration,
                                                           int from, int to, Style style,
                                                           engine::Component* eventTarget,
                                                           const std::string& method)
{
    if (!Prepare(target))
        return nullptr;
    auto* sprite = target->GetComponent<engine::ui::UISprite>();
    if (sprite == nullptr)
        return nullptr;
    sprite->SetWidth(from);
    engine::TweenWidth* tween = engine::TweenWidth::Begin(*sprite, duration, to);
    return Styled(tween, style, eventTarget, method);
}

engine::TweenHeight* EffectControl::Play_Size_Height_From_To(engine::SceneObject* target, float duration,
                                                             int from, int to, Style style,
                                                             engine::Component* eventTarget,
                                                             const std::string& method)
{
    if (!Prepare(target))
        return nullptr;
    auto* sprite = target->GetComponent<engine::ui::UISprite>();
    if (sprite == nullptr)
        return nullptr;
    sprite->SetHeight(from);
    engine::TweenHeight* tween = engine::TweenHeight::Begin(*sprite, duration, to);
    return Styled(tween, style, eventTarget, method);
}

engine::TweenColor* EffectControl::Play_Color(engine::SceneObject* target, float duration,
                                              const engine::Color& to, Style style,
                                              engine::Component* eventTarget, const std::string& method)
{
    if (!Prepare(target))
        return nullptr;
    engine::TweenColor* tween = engine::TweenColor::Begin(*target, duration, to);
    return Styled(tween, style, eventTarget, method);
}

engine::TweenColor* EffectControl::Play_Color_From_To(engine::SceneObject* target, float duration,
                                                      const engine::Color& from, const engine::Color& to,
                                                      Style style, engine::Component* eventTarget,
                                                      const std::string& method)
{
    if (!Prepare(target))
        return nullptr;
    engine::TweenColor* tween = engine::TweenColor::Begin(*target, duration, to);
    tween->SetFrom(from);
    return Styled(tween, style, eventTarget, method);
}

engine::TweenPosition* EffectControl::Play_Position(engine::SceneObject* target, float duration,
                                                    const engine::Vector3& position, Style style,
                                                    engine::Component* eventTarget, const std::string& method)
{
    if (!Prepare(target))
        return nullptr;
    engine::TweenPosition* tween = engine::TweenPosition::Begin(*target, duration, position);
    return Styled(tween, style, eventTarget, method);
}

engine::TweenPosition* EffectControl::Play_LocalPosition_From_To(engine::SceneObject* target, float duration,
                                                                 const engine::Vector3& from,
                                                                 const engine::Vector3& to, Style style,
                                                                 engine::Component* eventTarget,
                                                                 const std::string& method)
{
    if (!Prepare(target))
        return nullptr;
    target->SetLocalPosition(from);
    engine::TweenPosition* tween = engine::TweenPosition::Begin(*target, duration, to);
    return Styled(tween, style, eventTarget, method);
}

engine::TweenRotation* EffectControl::Play_Rotation(engine::SceneObject* target, float duration,
                                                    const engine::Quaternion& rotation, Style style,
                                                    engine::Component* eventTarget, const std::string& method)
{
    if (!Prepare(target))
        return nullptr;
    engine::TweenRotation* tween = engine::TweenRotation::Begin(*target, duration, rotation);
    return Styled(tween, style, eventTarget, method);
}

engine::ui::UISpriteAnimation* EffectControl::Play_UISprite_Animation(engine::SceneObject* target,
                                                                      const std::string& namePrefix,
                                                                      int framesPerSecond, bool loop,
                                                                      bool activeAtEnd,
                                                                      bool returnToFirstAtEnd)
{
    if (!Prepare(target))
        return nullptr;
    auto* animation = target->GetComponent<engine::ui::UISpriteAnimation>();
    if (animation == nullptr)
        animation = target->AddComponent<engine::ui::UISpriteAnimation>();
    animation->SetNamePrefix(namePrefix);
    animation->SetFramesPerSecond(framesPerSecond);
    animation->SetLoop(loop);
    animation->SetActiveAtEnd(activeAtEnd);
    animation->SetReturnToFirstAtEnd(returnToFirstAtEnd);
    animation->SetEnabled(true);
    return animation;
}

void EffectControl::Change_Sprite(engine::SceneObject* target, const std::string& spriteName)
{
    if (!Prepare(target))
        return;
    if (auto* sprite = target->GetComponent<engine::ui::UISprite>())
        sprite->SetSpriteName(spriteName);
}

void EffectControl::Change_Texture(engine::SceneObject* target,
                                   std::shared_ptr<const engine::TextureAsset> texture)
{
    if (!Prepare(target))
        return;
    if (auto* widget = target->GetComponent<engine::ui::UITexture>())
        widget->SetMainTexture(std::move(texture));
}

void EffectControl::Text_Effect(engine::ui::UILabel* label, float time)
{
    if (label == nullptr || !Prepare(label->Owner()))
        return;
    label->Owner()->SetLocalScale({1.4f, 1.4f, 0.0f});
    (void)engine::Tweens::Scale(label->Owner(), 1.0f, time);
}

void EffectControl::Init_Obj_Before_Play(engine::SceneObject* target, int width, int height)
{
    Init_Obj_Before_Play(target, {1.0f, 1.0f}, {1.0f, 1.0f}, width, height);
    // The plain form rests at (1, 1, 1), where the other puts a z of 0.
    if (target != nullptr)
        target->SetLocalPosition({1.0f, 1.0f, 1.0f});
}

void EffectControl::Init_Obj_Before_Play(engine::SceneObject* target, engine::Vector2 localPosition,
                                         engine::Vector2 localScale, int width, int height)
{
    if (target == nullptr)
        return;
    target->SetActive(false);
    target->SetLocalPosition({localPosition.x, localPosition.y, 0.0f});
    target->SetLocalRotation(engine::Quaternion::Identity());
    if (localScale.x == 0.0f && localScale.y == 0.0f)
        localScale = {1.0f, 1.0f};
    target->SetLocalScale({localScale.x, localScale.y, 0.0f});
    auto rest = [width, height](engine::ui::UIBasicSprite* widget)
    {
        if (widget == nullptr)
            return;
        widget->SetEnabled(true);
        widget->SetAlpha(1.0f);
        if (width != 0 || height != 0)
            widget->SetDimensions(width, height);
        else
            widget->MakePixelPerfect();
    };
    rest(target->GetComponent<engine::ui::UISprite>());
    rest(target->GetComponent<engine::ui::UITexture>());
}

int EffectControl::GetNumbLength(int n)
{
    int length = 1;
    while (n >= 10)
    {
        n /= 10;
        ++length;
    }
    return length;
}

int EffectControl::Random(int start, int end)
{
    engine::IRandom* random = Source();
    return random != nullptr ? random->RangeInclusive(start, end) : start;
}

float EffectControl::Random(float start, float end)
{
    engine::IRandom* random = Source();
    return random != nullptr ? random->Range(start, end) : start;
}

int EffectControl::Random(int count)
{
    engine::IRandom* random = Source();
    return random != nullptr ? random->Range(0, count) : 0;
}

bool EffectControl::RandomHalf()
{
    return Random(2) == 0;
}
