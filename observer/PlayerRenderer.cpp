#include "observer/PlayerRenderer.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "match/presentation/IngameSkinRenderer.h"
#include "observer/PlayerActionUI.h"
#include "resources/sound/QeSoundManager.h"

#include <optional>
#include <utility>

void PlayerRenderer::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    (void)read.String("actionUI", _actionUIPath);
}

void PlayerRenderer::Awake()
{
    animator = Owner()->GetComponent<engine::Animator>();
    skinRenderer = Owner()->GetComponentInChildren<IngameSkinRenderer>(true);
    fx = Owner()->Find("Fx");
    if (engine::SceneObject* panel = Owner()->Find(_actionUIPath))
        actionUI = panel->GetComponent<PlayerActionUI>();
}

void PlayerRenderer::Begin(const std::string& anim, std::function<void()> callback)
{
    _aniName = anim;
    _endCallback = std::move(callback);
    isAttack = anim == "Attack";
    _playedState = anim;
}

void PlayerRenderer::PlayState(const std::string& state)
{
    _playedState = state;
    if (engine::Animator* motion = animator.Get())
        motion->Play(state, -1, 0.0f);
}

void PlayerRenderer::Play(bool isMonster, int32_t code, const std::string& anim,
                          std::function<void()> callback)
{
    Play(anim, std::move(callback));
    PlaySound(isMonster, code, anim);
}

void PlayerRenderer::Play(const std::string& anim, std::function<void()> callback)
{
    Begin(anim, std::move(callback));
    PlayState(anim);
}

void PlayerRenderer::Update()
{
    engine::Animator* motion = animator.Get();
    if (_aniName.empty() || motion == nullptr || !motion->IsInState(_playedState) || !motion->PlayedToEnd())
        return;
    _aniName.clear();
    std::function<void()> callback = std::exchange(_endCallback, {});
    motion->Play(kReturnState);
    if (callback)
        callback();
}

void PlayerRenderer::PlaySound(bool isMonster, int32_t code, const std::string& anim)
{
    std::optional<QeE_CHARACTER_SITUATION> situation;
    if (anim == "Attack")
        situation = QeE_CHARACTER_SITUATION::ATTACK;
    else if (anim == "Damage")
        situation = QeE_CHARACTER_SITUATION::HIT;
    else if (anim == "Encounter")
        situation = QeE_CHARACTER_SITUATION::MEET;
    if (!situation)
        return;
    if (isMonster)
        QeSoundManager::Instance().PlayMonsterSound(code, *situation, false);
    else
        QeSoundManager::Instance().PlayVoice(QeE_VOICE_TYPE::CHARACTER, code, *situation, "", false);
}

void PlayerRenderer::SetOnlyBool(const std::string& name)
{
    engine::Animator* motion = animator.Get();
    if (motion == nullptr || motion->Controller() == nullptr)
        return;
    for (const engine::AnimatorParameter& parameter : motion->Controller()->parameters)
        if (parameter.type == engine::AnimatorParameterType::Bool)
            motion->SetBool(parameter.name, parameter.name == name);
}

void PlayerRenderer::SetTrigger(Varnholt::Spectator::Enum::Trigger trigger)
{
    const IngameSkinRenderer* picture = skinRenderer.Get();
    SetOnlyBool(TriggerExtension::GetID(trigger, picture != nullptr ? picture->RenderType()
                                                                    : SkinRenderer::SkinRenderType::TEXTURE));
}

void PlayerRenderer::Reset()
{
    if (_aniName.empty())
        return;
    _aniName.clear();
    _endCallback = {};
    if (engine::Animator* motion = animator.Get())
        motion->Restart();
    if (PlayerActionUI* panel = actionUI.Get())
        panel->Reset();
}
