/*
 * Builds a new masking material per call around one mask texture and shader name kept in static
 * state. CreateMaskingMaterial gives a widget its material, and UpdateMaskingShaderProperties then
 * sets the visible rectangle on it. The second must run again after each new material, which does
 * not take over the old values.
 */
#include "ui/kit/TessTextureHelper.h"

#include "engine/assets/TextureAsset.h"
#include "engine/ui/Material.h"
#include "engine/ui/UITexture.h"
#include "resources/QeResourceManager.h"

namespace
{

struct MaskState
{
    std::string maskShader;
    std::shared_ptr<const engine::TextureAsset> maskTex;
    bool initializeMask = false;
};

MaskState& Mask()
{
    // Built on the first call, so it does not depend on the start-up order of other statics.
    static MaskState state;
    return state;
}

} // namespace

bool TessTextureHelper::initializeMask()
{
    return Mask().initializeMask;
}

void TessTextureHelper::ResetForTests()
{
    Mask() = MaskState{};
}

void TessTextureHelper::CreateMaskingMaterial(engine::ui::UITexture* target,
                                              std::shared_ptr<const engine::TextureAsset> image)
{
    if (target == nullptr || image == nullptr)
        return;
    target->SetMaterial(nullptr);
    MaskState& mask = Mask();
    if (!mask.initializeMask)
    {
        // Shaders are handles by name; the mask comes from the assets (and stays cached there).
        mask.maskShader = kMaskShader;
        mask.maskTex = QeResourceManager::Instance().LoadTexture(kMaskTexture, true);
        // A failed load leaves the flag false, so the next call tries again.
        mask.initializeMask = mask.maskTex != nullptr;
    }
    // The name is read here, before image is moved away in the next step.
    auto material = std::make_shared<engine::Material>("Masked " + image->Name(), mask.maskShader);
    material->SetTexture("_MainTex", std::move(image));
    material->SetTexture("_Mask", mask.maskTex);
    target->SetMaterial(std::move(material));
}

void TessTextureHelper::UpdateMaskingShaderProperties(engine::ui::UITexture* target, const engine::Rect& rect)
{
    if (target == nullptr || target->GetMaterial() == nullptr)
        return;
    // The widget's own copy: a material shared with other widgets (a layout's asset) keeps its
    // values.
    engine::Material& material = target->MaterialInstance();
    material.SetFloat("_UVRectX", rect.xMin);
    material.SetFloat("_UVRectY", rect.yMin);
    material.SetFloat("_UVRectWidth", rect.Width());
    material.SetFloat("_UVRectHeight", rect.Height());
    target->MarkAsChanged();
}
