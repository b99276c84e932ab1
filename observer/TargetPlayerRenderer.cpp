/*
 * Gives the watched figure its own answer to one trigger and passes message box calls on to its
 * action panel. The casting type overload builds an icon and a title, then goes through the
 * general overload.
 */
#include "observer/TargetPlayerRenderer.h"

#include "data/lookups/MatchEnumLookups.h"
#include "engine/runtime/PropertyReader.h"
#include "model/records/MatchEnumExtensions.h"
#include "observer/TargetPlayerActionUI.h"
#include "resources/QeResourceManager.h"
#include "resources/TessSprite.h"

#include <memory>

void TargetPlayerRenderer::SetTrigger(Varnholt::Spectator::Enum::Trigger trigger)
{
    // SetOnlyBool also switches the other bools off, so an earlier trigger's bool cannot stay set
    // beside this one.
    if (trigger == Varnholt::Spectator::Enum::Trigger::ENEMY_COUNTER)
        SetOnlyBool(kEnemyCounterParameter);
    else
        PlayerRenderer::SetTrigger(trigger);
}

void TargetPlayerRenderer::ShowMessageBox(CastingType type)
{
    auto icon =
        std::make_shared<TessSprite>(QeResourceManager::Instance().LoadAtlas(QeE_ATLAS_TYPE::IngameUI_2nd),
                                     CastingTypeExtension::GetIconSprite(type));
    ShowMessageBox(icon, CastingTypeLookups::GetTitle(type));
}

void TargetPlayerRenderer::ShowMessageBox(const std::shared_ptr<const engine::Asset>& resource,
                                          const std::string& message)
{
    // actionUI is typed as the base panel; when it is empty or holds another kind of panel, the
    // cast gives null and the message is dropped.
    if (auto* panel = dynamic_cast<TargetPlayerActionUI*>(actionUI.Get()))
        panel->ShowUI(message, resource);
}

void TargetPlayerRenderer::CloseMessageBox()
{
    if (auto* panel = dynamic_cast<TargetPlayerActionUI*>(actionUI.Get()))
        panel->CloseMessageBox();
}
