/*
 * Copies value into the fill amount of the object's texture or sprite, as type selects, on every
 * LateUpdate, so whatever changes value needs no further call. Awake looks up both widgets, and
 * enabling resets the fill to zero.
 */
#include "ui/kit/FillAmount_Animation.h"

#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"

void FillAmount_Animation::Awake()
{
    _tex = GetComponent<engine::ui::UITexture>();
    _sprite = GetComponent<engine::ui::UISprite>();
}

void FillAmount_Animation::OnEnable()
{
    Clear();
}

void FillAmount_Animation::LateUpdate()
{
    Apply();
}

void FillAmount_Animation::Clear()
{
    value = 0.0f;
    Apply();
}

// The selected widget may be absent, in which case nothing is drawn from value and the other kind
// is not tried.
void FillAmount_Animation::Apply()
{
    if (type == State::Texture)
    {
        if (engine::ui::UITexture* tex = _tex.Get())
            tex->SetFillAmount(value);
    }
    else if (engine::ui::UISprite* sprite = _sprite.Get())
        sprite->SetFillAmount(value);
}

void FillAmount_Animation::ReadProperties(const engine::PropertyReader& read)
{
    read.Enum("fillType", type, {{"Texture", State::Texture}, {"Sprite", State::Sprite}});
    read.Float("value", value);
}

void FillAmount_Animation::RemapReferences(const engine::CloneMap& map)
{
    _tex = map.Map(_tex);
    _sprite = map.Map(_sprite);
}
