/*
 * Shows one reward entry as an icon and a title. Awake binds the sprite on the object itself and
 * the label on a named descendant; Init then fills whichever was found.
 */
#include "lobby/draw/RouletteRewardItem.h"

#include "data/tables/RouletteRewardData.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

void RouletteRewardItem::Awake()
{
    engine::SceneObject* self = Owner();
    if (auto* sprite = self->GetComponent<engine::ui::UISprite>())
        _sprite = engine::Ref<engine::ui::UISprite>(sprite);
    if (engine::SceneObject* label = self->FindDescendant("Label_Ani_Roulette_GorrinPoint_Reward"))
        if (auto* text = label->GetComponent<engine::ui::UILabel>())
            _label = engine::Ref<engine::ui::UILabel>(text);
}

// Kinds 0 to 2 have their own sprite; any other value, such as 3 or -1, gets the polar icon.
const char* RouletteRewardItem::SpriteOf(int kind)
{
    switch (kind)
    {
    case 0:
        return "Lobby_Shop_Item_GMIP002";
    case 1:
        return "Lobby_Shop_Item_GDGM002";
    case 2:
        return "Fx_GorrinPoint_Icon_box";
    default:
        return "Fx_GorrinPoint_Icon_polar";
    }
}

// The entry is not kept, so a call before Awake shows nothing and must be repeated.
void RouletteRewardItem::Init(const RouletteRewardData& entry)
{
    if (engine::ui::UISprite* sprite = _sprite.Get())
    {
        sprite->SetSpriteName(SpriteOf(static_cast<int>(entry.kind)));
        sprite->MakePixelPerfect();
    }
    if (engine::ui::UILabel* label = _label.Get())
        label->SetText(entry.title());
}
