/*
 * Turns a press, a click or a direct call into Play on the tweens of one object and, if asked, of
 * its descendants. Awake turns the path read from the properties into a weak reference, Target
 * falls back to the owner when that reference is empty, and Tweens searches afresh on every call,
 * so tweens added later are found too.
 */
#include "engine/anim/TweenPlayer.h"

#include "engine/anim/Tweener.h"
#include "engine/log/Log.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"

namespace engine
{

SceneObject* TweenPlayer::Target() const
{
    if (SceneObject* target = _target.Get())
        return target;
    return Owner();
}

std::vector<Tweener*> TweenPlayer::Tweens() const
{
    SceneObject* target = Target();
    if (target == nullptr)
        return {};
    if (_includeChildren)
        return target->GetComponentsInChildren<Tweener>(false);
    return target->GetComponents<Tweener>();
}

void TweenPlayer::Play(bool forward)
{
    if (!IsActiveAndEnabled())
        return;
    // Playing one tween may run finish handlers that change the tree: hold the rest weakly.
    std::vector<Ref<Tweener>> tweens;
    for (Tweener* tween : Tweens())
        tweens.emplace_back(tween);
    for (const Ref<Tweener>& ref : tweens)
    {
        Tweener* tween = ref.Get();
        if (tween == nullptr)
            continue;
        // ResetToBeginning rewinds to the start of the current direction, so a first Play has to
        // set that direction: in reverse the rewind goes to 1, not 0.
        if (_resetOnPlay)
        {
            tween->Play(forward);
            tween->ResetToBeginning();
        }
        tween->Play(forward);
    }
}

void TweenPlayer::OnPress(bool pressed)
{
    // Without resetOnPlay, a release at progress 0.4 runs back from 0.4.
    if (_trigger == TweenTrigger::OnPress)
        Play(pressed);
}

void TweenPlayer::OnClick()
{
    if (_trigger == TweenTrigger::OnClick)
        Play(true);
}

void TweenPlayer::ReadProperties(const PropertyReader& reader)
{
    reader.Bool("includeChildren", _includeChildren);
    reader.Bool("resetOnPlay", _resetOnPlay);
    reader.Enum("trigger", _trigger,
                {{"OnPress", TweenTrigger::OnPress}, {"OnClick", TweenTrigger::OnClick}});
    reader.String("target", _targetPath);
}

void TweenPlayer::Awake()
{
    if (_targetPath.empty() || Owner() == nullptr)
        return;
    _target = Ref<SceneObject>(Owner()->Find(_targetPath));
    if (!_target)
        Logger::Write(LogLevel::Warning, "[TweenPlayer] target '" + _targetPath + "' not found under '" +
                                             Owner()->Name() + "'; its own object plays");
    // With the path gone, a clone made later keeps its remapped target instead of searching again
    // in its own Awake.
    _targetPath.clear();
}

void TweenPlayer::RemapReferences(const CloneMap& map)
{
    _target = map.Map(_target);
}

} // namespace engine
