/*
 * Puts the tween, animator and particle component types into ComponentFactory by name, each
 * through one helper that looks the name up before adding it.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/KeyframeAnimation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/TweenPlayer.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/runtime/ComponentFactory.h"

namespace engine
{

namespace
{

// A name already present keeps its existing entry, whoever added it, so repeated calls neither
// replace nor duplicate a type. The result of Register is dropped on purpose.
template <class T> void RegisterOnce(const char* name)
{
    if (!ComponentFactory::Contains(name))
        (void)ComponentFactory::Register<T>(name);
}

} // namespace

void RegisterAnimComponents()
{
    RegisterOnce<TweenPosition>("TweenPosition");
    RegisterOnce<TweenRotation>("TweenRotation");
    RegisterOnce<TweenScale>("TweenScale");
    RegisterOnce<TweenAlpha>("TweenAlpha");
    RegisterOnce<TweenColor>("TweenColor");
    RegisterOnce<TweenWidth>("TweenWidth");
    RegisterOnce<TweenHeight>("TweenHeight");
    RegisterOnce<TweenSliderValue>("TweenSliderValue");
    RegisterOnce<TweenPlayer>("TweenPlayer");
    RegisterOnce<Animator>("Animator");
    RegisterOnce<KeyframeAnimation>("KeyframeAnimation");
    RegisterOnce<ParticleSystem>("ParticleSystem");
}

} // namespace engine
