/*
 * Runs the effects around the watched figure: a lantern, the ExpEffect and a trap. Awake collects
 * the scene parts, Reset creates the lantern if needed and puts all three at rest, and separate
 * methods start each one. Reset has to come before the first PlayLantern, since it is what makes
 * the lantern. A missing part makes its effect do nothing instead of failing.
 */
#include "observer/WatchedPlayerEffect.h"

#include "core/QeLogger.h"
#include "engine/model2d/ModelRuntimes.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "match/presentation/effects/ExpEffect.h"
#include "match/presentation/effects/LanternFX_PlayControl.h"
#include "observer/screens/AreaFieldEffect.h"
#include "resources/QeResourceManager.h"
#include "resources/sound/QeSoundManager.h"

#include <utility>

void SpectatePlayerEffect::Awake()
{
    engine::SceneObject* root = Owner();
    lanternRoot = engine::Ref<engine::SceneObject>(root->Find("LanternRoot"));
    if (engine::SceneObject* exp = root->Find("Exp"))
        expEffect = engine::Ref<ExpEffect>(exp->GetComponentInChildren<ExpEffect>(true));
    Attack_Trap = engine::Ref<engine::SceneObject>(root->Find("Attack_Trap"));
    fieldEffect = engine::Ref<SpectatorFieldEffect>(root->GetComponentInChildren<SpectatorFieldEffect>(true));
    if (!lanternRoot || !expEffect || !Attack_Trap)
        QeLogger::LogWarning(
            "[WatchedFigureEffects] the watched figure's effects lack \"LanternRoot\", \"Exp\" or "
            "\"Attack_Trap\" under " +
            root->Name());
}

// Has each mask under the trap release its render texture before the figure goes; with the trap
// object already gone there is nothing to walk.
void SpectatePlayerEffect::OnDestroy()
{
    engine::SceneObject* trap = Attack_Trap.Get();
    if (trap == nullptr)
        return;
    for (auto* mask : trap->GetComponentsInChildren<engine::model2d::DeformableMaskController>(true))
        mask->ReleaseRenderTexture();
}

void SpectatePlayerEffect::MakeLantern()
{
    // Once a lantern exists it is kept, and later Resets stop here. While there is none, for want
    // of a parent or a template, the next Reset tries again.
    if (lantern)
        return;
    engine::SceneObject* parent = lanternRoot.Get();
    if (parent == nullptr)
        return;
    std::shared_ptr<engine::ObjectTemplate> source =
        QeResourceManager::Instance().LoadPrefab(kLanternTemplate, QeE_PRELOAD_TYPE::None);
    if (source == nullptr)
    {
        QeLogger::LogWarning(std::string("[WatchedFigureEffects] no template \"") + kLanternTemplate +
                             "\"; searches show no lantern");
        return;
    }
    engine::SceneObject* made = source->Instantiate(parent);
    LanternFX_PlayControl* control = made != nullptr ? made->GetComponent<LanternFX_PlayControl>() : nullptr;
    // The template may carry the control on its root or deeper; the root is tried first.
    if (control == nullptr && made != nullptr)
        control = made->GetComponentInChildren<LanternFX_PlayControl>(true);
    lantern = engine::Ref<LanternFX_PlayControl>(control);
}

void SpectatePlayerEffect::Reset()
{
    MakeLantern();
    if (LanternFX_PlayControl* control = lantern.Get())
        control->Stop();
    if (ExpEffect* coin = expEffect.Get())
        coin->Stop();
    if (engine::SceneObject* trap = Attack_Trap.Get())
        trap->SetActive(false);
}

void SpectatePlayerEffect::PlayLantern(float lanternTimeScale, std::function<void()> callback, bool trap)
{
    LanternFX_PlayControl* control = lantern.Get();
    // Without a lantern the call ends here and the callback is not run.
    if (control == nullptr)
        return;
    // Stopping first lets a new play cut off one that is still running.
    control->Stop();
    control->Play_Spectator(lanternTimeScale, std::move(callback), trap);
}

void SpectatePlayerEffect::PlayeExp()
{
    if (ExpEffect* coin = expEffect.Get())
        coin->Play();
}

void SpectatePlayerEffect::OnStartTrapEffect()
{
    // The routine runs on this component, so it is started only while the component is active and
    // enabled.
    if (IsActiveAndEnabled())
        StartRoutine(ShowTrapEffect());
}

engine::Routine SpectatePlayerEffect::ShowTrapEffect()
{
    if (engine::SceneObject* trap = Attack_Trap.Get())
        trap->SetActive(true);
    // Counted from the start, the trap appears at 0 s, the sound plays at 0.8 + 0.2 = 1.0 s and
    // the trap is hidden at 1.2 s.
    co_await engine::WaitForSeconds{0.8};
    co_await engine::WaitForSeconds{0.2};
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::SEARCH_TRAP);
    co_await engine::WaitForSeconds{0.2};
    // The reference is read again because the trap may have been destroyed during the waits.
    if (engine::SceneObject* trap = Attack_Trap.Get())
        trap->SetActive(false);
}

bool SpectatePlayerEffect::p_isTrapShown() const
{
    // A trap object that was not found or is gone counts as not shown.
    const engine::SceneObject* trap = Attack_Trap.Get();
    return trap != nullptr && trap->ActiveSelf();
}
