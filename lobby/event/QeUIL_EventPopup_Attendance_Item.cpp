/*
 * Drives one attendance cell, small or large: title, bottom text, a picture and the attended mark.
 * Each setter calls Bind first, so they work in any order. The picture is either a sprite or a
 * texture, and the setter for one hides the other. Parts the template lacks are skipped.
 */
#include "lobby/event/QeUIL_EventPopup_Attendance_Item.h"

#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "engine/anim/TransformTweens.h"
#include "engine/assets/TextureAsset.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"

namespace
{
template <class T> void Find(engine::SceneObject* root, std::string_view name, engine::Ref<T>& cache)
{
    if (!cache)
        cache = QeObjectFinder::FindComponent<T>(root, name, false);
}

// Accepts null and leaves an object alone that is already in the wanted state, so repeated calls
// do not switch it again.
void Show(engine::SceneObject* object, bool active)
{
    if (object != nullptr && object->ActiveSelf() != active)
        object->SetActive(active);
}
} // namespace

void QeUIL_EventPopup_Attendance_Item::Bind()
{
    if (_bound)
        return;
    _bound = true;
    engine::SceneObject* root = Owner();
    Find(root, "Label_Title", _lblTitle);
    Find(root, "Label_BottomDesc", _lblBottomDesc);
    Find(root, "Sprite_Item", _sprItem);
    Find(root, "Texture_Item", _texItem);
    Find(root, "Sprite_check", _tw);
    _goComplete = QeObjectFinder::FindChild(root, "Complete");
    _goBackMark = QeObjectFinder::FindChild(root, "BackMark");
    _goResource = QeObjectFinder::FindChild(root, "Item");
    _goFrame = QeObjectFinder::FindChild(root, "Sprite_Frame");
    // A new cell is not attended until told so.
    Show(_goComplete.Get(), false);
}

// The count is the cell's day number, which the tab compares with the current attendance count to
// find today's cell.
void QeUIL_EventPopup_Attendance_Item::Init(int32_t count, const std::string& title,
                                            const std::string& bottomDesc)
{
    Bind();
    _count = count;
    if (engine::ui::UILabel* label = _lblTitle.Get())
        label->SetText(title);
    if (engine::ui::UILabel* label = _lblBottomDesc.Get())
        label->SetText(bottomDesc);
}

// A skin is forced into a square of MAX_SIZE and keeps the back mark; SetLastItemTexture uses the
// picture's own size and hides the mark.
void QeUIL_EventPopup_Attendance_Item::SetSkinTexture(int32_t skinCode)
{
    Bind();
    if (engine::ui::UITexture* texture = _texItem.Get())
    {
        Show(texture->Owner(), true);
        texture->SetMainTexture(CharacterDB::GetSkinTexture(skinCode, false));
        texture->SetDimensions(MAX_SIZE, MAX_SIZE);
    }
    if (_sprItem)
        Show(_sprItem->Owner(), false);
    Show(_goBackMark.Get(), true);
}

// A null texture still shows the texture widget and hides the sprite, so the cell has no picture
// then.
void QeUIL_EventPopup_Attendance_Item::SetLastItemTexture(std::shared_ptr<const engine::TextureAsset> texture)
{
    Bind();
    if (engine::ui::UITexture* picture = _texItem.Get())
    {
        Show(picture->Owner(), true);
        picture->SetMainTexture(std::move(texture));
        picture->MakePixelPerfect();
    }
    if (_sprItem)
        Show(_sprItem->Owner(), false);
    Show(_goBackMark.Get(), false);
}

void QeUIL_EventPopup_Attendance_Item::SetItemTexture(std::shared_ptr<const engine::TextureAsset> texture)
{
    Bind();
    if (engine::ui::UITexture* picture = _texItem.Get())
    {
        Show(picture->Owner(), true);
        // Emptied first, so the next assignment is a change even when the same texture is given
        // again. Size and back mark stay as they are.
        picture->SetMainTexture(nullptr);
        picture->SetMainTexture(std::move(texture));
    }
    if (_sprItem)
        Show(_sprItem->Owner(), false);
}

void QeUIL_EventPopup_Attendance_Item::SetItemSprite(QeE_ATLAS_TYPE atlas, const std::string& spriteName)
{
    Bind();
    if (engine::ui::UISprite* sprite = _sprItem.Get())
    {
        Show(sprite->Owner(), true);
        // The atlas is named by its enum name and set first, so the sprite name is applied with
        // the new atlas in place.
        sprite->SetAtlasName(std::string(engine::Enum<QeE_ATLAS_TYPE>::Name(atlas)));
        sprite->SetSpriteName(spriteName);
    }
    if (_texItem)
        Show(_texItem->Owner(), false);
    Show(_goBackMark.Get(), false);
}

void QeUIL_EventPopup_Attendance_Item::SetComplete(bool isComplete)
{
    // Bind has to come first: its first run hides the mark, which would undo a mark set before it.
    Bind();
    Show(_goComplete.Get(), isComplete);
}

bool QeUIL_EventPopup_Attendance_Item::IsComplete() const
{
    // Does not bind, so a cell that has not been set up yet counts as not complete.
    return _goComplete && _goComplete->ActiveSelf();
}

void QeUIL_EventPopup_Attendance_Item::PlayTweenScale()
{
    Bind();
    if (engine::TweenScale* tween = _tw.Get())
    {
        // Rewinding first makes a repeated call play the whole tween again from its start.
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}
