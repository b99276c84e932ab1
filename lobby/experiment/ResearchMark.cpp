/*
 * Drives the emblem's animator and lets its clips position the drawn part by name. Playing an
 * animation starts a state, whose events come back through the named-call table to one of four
 * fixed placements. Both paths look up their parts on demand.
 */
#include "lobby/experiment/ResearchMark.h"

#include "core/QeLogger.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/NamedCall.h"
#include "engine/runtime/SceneObject.h"
#include "lobby/experiment/ExperimentWidgets.h"

void ResearchMark::Awake()
{
    Find();
}

void ResearchMark::Find()
{
    // Only references still unresolved are looked up, so repeated calls are cheap and
    // PlayAnimation or Place also works before Awake has run.
    if (!_drawables)
        _drawables = engine::Ref<engine::SceneObject>(experiment_widgets::Find(Owner(), "Drawables"));
    if (!_animator && Owner() != nullptr)
    {
        _animator = engine::Ref<engine::Animator>(Owner()->GetComponent<engine::Animator>());
        if (!_animator)
            QeLogger::LogError("[ResearchMark] " + Owner()->Name() + " has no animator");
    }
}

void ResearchMark::PlayAnimation(AnimationName name)
{
    Find();
    // The enumerator's name is the state's name: value 1 plays "green". Renaming an enumerator
    // therefore changes the state that is requested.
    if (engine::Animator* animator = _animator.Get())
        animator->Play(engine::Enum<AnimationName>::Name(name));
}

void ResearchMark::Place(float x, float y, float z, float scale)
{
    Find();
    if (engine::SceneObject* drawables = _drawables.Get())
    {
        drawables->SetLocalPosition(engine::Vector3{x, y, z});
        drawables->SetLocalScale(engine::Vector3{scale, scale, 1.0f});
    }
}

void ResearchMark::redpos() { Place(-1.2f, 1.7f, 1.0f, 279.0f); }
void ResearchMark::bluepos() { Place(1.1f, 9.6f, 1.0f, 275.0f); }
void ResearchMark::purplepos() { Place(0.7f, 9.2f, 1.0f, 265.0f); }
void ResearchMark::greenpos() { Place(1.2f, -1.8f, 1.0f, 255.0f); }

const engine::NamedCallTable* ResearchMark::NamedCalls() const
{
    // Built once and shared by all emblems. The strings must match the event names in the clips,
    // and the base table is passed along so that the component's own calls remain reachable.
    static const engine::NamedCallTable table{
        {engine::NamedCall("redpos", &ResearchMark::redpos), engine::NamedCall("bluepos", &ResearchMark::bluepos),
         engine::NamedCall("purplepos", &ResearchMark::purplepos),
         engine::NamedCall("greenpos", &ResearchMark::greenpos)},
        engine::Component::NamedCalls()};
    return &table;
}
