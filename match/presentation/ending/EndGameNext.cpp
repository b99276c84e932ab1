/*
 * Drives a percentage label from a bar's scale and hands the end panel on to its next branch.
 * Awake finds the EndGameAnimation above this object and takes the animator from that component's
 * object, while label and bar come from paths below this one. Update mirrors the bar until Next
 * sets the branch number and hides this object.
 */
#include "match/presentation/ending/EndGameNext.h"

#include "core/QeLogger.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/NamedCall.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "match/presentation/ending/EndGameAnimation.h"
#include "match/presentation/ending/GameWinEffect.h"
#include "resources/sound/QeSoundManager.h"

const engine::NamedCallTable* EndGameNext::NamedCalls() const
{
    static const engine::NamedCallTable table{
        {engine::NamedCall("Next", &EndGameNext::Next), engine::NamedCall("winsound", &EndGameNext::winsound)}};
    return &table;
}

void EndGameNext::ReadProperties(const engine::PropertyReader& read)
{
    (void)read.String("label", _labelPath);
    (void)read.String("bar", _barPath);
}

void EndGameNext::Awake()
{
    end = engine::Ref<EndGameAnimation>(Owner()->GetComponentInParent<EndGameAnimation>(true));
    if (EndGameAnimation* animation = end.Get())
        anim = engine::Ref<engine::Animator>(animation->Owner()->GetComponent<engine::Animator>());
    if (!end || !anim)
        QeLogger::LogWarning("[EndGameNext] {0}: no end animation above it", Owner()->Name());
    engine::SceneObject* label = _labelPath.empty() ? nullptr : Owner()->Find(_labelPath);
    num = engine::Ref<engine::ui::UILabel>(label != nullptr ? label->GetComponent<engine::ui::UILabel>() : nullptr);
    tex = engine::Ref<engine::SceneObject>(_barPath.empty() ? nullptr : Owner()->Find(_barPath));
    if (!num || !tex)
        QeLogger::LogWarning("[EndGameNext] {0}: no label {1} or bar {2}", Owner()->Name(), _labelPath, _barPath);
}

void EndGameNext::Update()
{
    engine::ui::UILabel* label = num.Get();
    engine::SceneObject* bar = tex.Get();
    if (label == nullptr || bar == nullptr)
        return;
    // N0 prints no decimals, so a scale of 0.25 shows as 25% and 1 as 100%.
    label->SetText(engine::FormatValue(bar->LocalScale().x * 100.0f, "N0") + "%");
}

void EndGameNext::Next()
{
    if (engine::Animator* animator = anim.Get())
    {
        const EndGameAnimation* animation = end.Get();
        // The mode is read here and not in Awake, so a SetGameMode made up to this point counts:
        // Draw gives 3. If the ending is gone it falls back to 1, the normal branch.
        animator->SetInteger("GameMode", animation != nullptr ? animation->BranchNumber() : 1);
    }
    Owner()->SetActive(false);
}

void EndGameNext::winsound()
{
    // Stays silent unless the win panel is open, so a clip that also plays in other endings can
    // carry the call.
    if (GameWinEffect* win = GameWinEffect::Instance(); win != nullptr && win->IsOpened())
        QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::WIN);
}
