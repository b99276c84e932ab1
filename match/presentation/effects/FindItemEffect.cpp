/*
 * Plays the sound and sparkle for a found item according to its grade. Bind looks up the three
 * particle children once, from Awake or from the first play if that comes earlier. Each play first
 * hides whatever sparkle is still active, then shows at most one.
 */
#include "match/presentation/effects/FindItemEffect.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/runtime/SceneObject.h"
#include "resources/sound/QeSoundManager.h"

namespace
{

// A missing child or one without a particle system gives an empty Ref, so that grade sounds
// without a sparkle.
engine::Ref<engine::ParticleSystem> Sparkle(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* child = root->Find(name);
    return engine::Ref<engine::ParticleSystem>(child != nullptr ? child->GetComponent<engine::ParticleSystem>()
                                                                : nullptr);
}

} // namespace

std::unique_ptr<engine::Component> FindItemEffect::Clone() const
{
    auto copy = std::make_unique<FindItemEffect>();
    copy->SetEnabled(Enabled());
    return copy;
}

void FindItemEffect::Bind()
{
    _bound = true;
    engine::SceneObject* root = Owner();
    rare = Sparkle(root, "rare");
    epic = Sparkle(root, "epic");
    legend = Sparkle(root, "legend");
}

void FindItemEffect::PlayFindItemEffect(ItemGrade grade)
{
    if (!_bound)
        Bind();
    // Compares the enum's numbers, so the sound choice depends on ItemGrade being declared in
    // ascending order.
    const bool high = static_cast<int32_t>(grade) >= static_cast<int32_t>(ItemGrade::RARE);
    QeSoundManager::Instance().PlayFx(high ? QeE_SOUND_FX_TYPE::SEARCH_ITEM_HIGH : QeE_SOUND_FX_TYPE::SEARCH_ITEM_LOW);
    // Without this, a rare sparkle still active would remain visible beside a legend one that
    // follows it.
    for (const engine::Ref<engine::ParticleSystem>* sparkle : {&rare, &epic, &legend})
        if (engine::ParticleSystem* live = sparkle->Get(); live != nullptr && live->Owner()->ActiveSelf())
            live->Owner()->SetActive(false);
    engine::ParticleSystem* shown = nullptr;
    switch (grade)
    {
    case ItemGrade::RARE:
        shown = rare.Get();
        break;
    case ItemGrade::EPIC:
        shown = epic.Get();
        break;
    case ItemGrade::LEGEND:
        shown = legend.Get();
        break;
    default:
        break;
    }
    // Still null for grades without a sparkle and for a child that wasn't found.
    if (shown != nullptr)
    {
        shown->Owner()->SetActive(true);
        shown->Play();
    }
}
