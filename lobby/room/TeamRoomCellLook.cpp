/*
 * Prepares a list cell's picture for masking, then gives it a skin's texture, crop window and
 * grade frame. MakeMaskedPicture comes first, since ShowSkin updates the masked material but does
 * not create one.
 */
#include "lobby/room/TeamRoomCellLook.h"

#include "data/tables/CharacterDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "ui/kit/TessTextureHelper.h"

namespace TeamRoomCellLook
{

void MakeMaskedPicture(engine::ui::UITexture* picture)
{
    if (picture == nullptr || picture->GetMaterial() != nullptr)
        return;
    // The material starts on the placeholder picture; ShowSkin gives it the skin's.
    TessTextureHelper::CreateMaskingMaterial(picture, CharacterDB::GetSkinTexture(0, false));
    // The cell's own copy, made now rather than at the first skin.
    (void)picture->MaterialInstance();
    picture->MarkAsChanged();
}

void ShowSkin(engine::ui::UITexture* picture, int32_t skin)
{
    if (picture == nullptr)
        return;
    std::shared_ptr<engine::TextureAsset> texture = CharacterDB::GetSkinTexture(skin, false);
    const CharacterCropRect crop = CharacterDB::GetRectCharacterTeamView(skin);
    // A crop at x 0.25 with width 0.5 gives a window from 0.25 to 0.75.
    const engine::Rect window = engine::Rect::FromMinSize({crop.x, crop.y}, {crop.width, crop.height});
    picture->SetMainTexture(texture);
    picture->SetUVRect(window);
    // The masked material has a texture slot of its own, so setting the picture's main texture
    // alone would leave the placeholder in it.
    if (picture->GetMaterial() != nullptr)
        picture->MaterialInstance().SetTexture("_MainTex", texture);
    TessTextureHelper::UpdateMaskingShaderProperties(picture, window);
}

void ShowSkinGrade(engine::ui::UISprite* background, engine::ui::UISprite* line, int32_t skin, bool animated)
{
    // One answer rules both sprites, so background and line appear or vanish together; when hidden
    // they keep their old sprite names.
    const bool shown = CharacterDB::IsSkinGradeOverCommon(skin, animated);
    if (background != nullptr)
    {
        background->Owner()->SetActive(shown);
        if (shown)
            background->SetSpriteName(CharacterDB::GetSkinGradeBgSprite(skin, animated));
    }
    if (line != nullptr)
    {
        line->Owner()->SetActive(shown);
        if (shown)
            line->SetSpriteName(CharacterDB::GetSkinGradeLineSprite(skin, animated));
    }
}

} // namespace TeamRoomCellLook
