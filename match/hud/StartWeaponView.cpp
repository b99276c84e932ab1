/*
 * Fills one weapon entry with a picture, a name and a highlight. The child references are bound
 * once, by Awake or by the first setter that runs, whichever comes first. Code, dirty and grey
 * state are kept in the view itself, so their getters answer even when a child is missing.
 */
#include "match/hud/StartWeaponView.h"

#include "engine/assets/TextureAsset.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "match/hud/HudChildren.h"

#include <utility>

// A copy is a fresh view of the same place and colours: it binds its own children when it wakes.
StartWeaponView::StartWeaponView(const StartWeaponView& other)
    : engine::Component(other), position(other.position), enableColor(other.enableColor),
      disableColor(other.disableColor)
{
}

std::unique_ptr<engine::Component> StartWeaponView::Clone() const
{
    return std::make_unique<StartWeaponView>(*this);
}

void StartWeaponView::ReadProperties(const engine::PropertyReader& read)
{
    read.Int("position", position);
    read.ColorValue("enableColor", enableColor);
    read.ColorValue("disableColor", disableColor);
}

void StartWeaponView::Awake()
{
    Bind();
}

void StartWeaponView::Bind()
{
    // Without an owner nothing is marked as bound, so a later call tries again. With one, _bound
    // is set before the lookups, so a missing child is not searched for a second time.
    if (_bound || Owner() == nullptr)
        return;
    _bound = true;
    const hud_children::Binder bind(*this, "StartWeaponView");
    itemTexture = engine::Ref<engine::ui::UITexture>(bind.Get<engine::ui::UITexture>("Texture_Item"));
    itemName = engine::Ref<engine::ui::UILabel>(bind.Get<engine::ui::UILabel>("Label_Name"));
    highlight = engine::Ref<engine::SceneObject>(bind.Object("Highlight"));
}

void StartWeaponView::SetItem(int32_t code, const std::string& name,
                              std::shared_ptr<const engine::TextureAsset> texture)
{
    // Awake may not have run yet, so the children are bound here before their references are used.
    Bind();
    itemCode = code;
    isDirty = true;
    if (engine::ui::UILabel* label = itemName.Get())
        label->SetText(name);
    if (engine::ui::UITexture* picture = itemTexture.Get())
        picture->SetMainTexture(std::move(texture));
}

void StartWeaponView::Clear()
{
    Bind();
    // The grey state and the highlight stay as they were; a caller that reuses the view has to
    // reset them itself.
    itemCode = 0;
    isDirty = false;
    if (engine::ui::UILabel* label = itemName.Get())
        label->SetText({});
    if (engine::ui::UITexture* picture = itemTexture.Get())
        picture->SetMainTexture(nullptr);
}

void StartWeaponView::SetGrayScale(bool gray)
{
    Bind();
    _gray = gray;
    if (engine::ui::UITexture* picture = itemTexture.Get())
        picture->SetGrey(gray);
    if (engine::ui::UILabel* label = itemName.Get())
        label->SetColor(gray ? disableColor : enableColor);
}

void StartWeaponView::SetActiveHighlight(bool active)
{
    Bind();
    if (engine::SceneObject* object = highlight.Get())
        object->SetActive(active);
}

bool StartWeaponView::p_isHighlighted() const
{
    const engine::SceneObject* object = highlight.Get();
    return object != nullptr && object->ActiveSelf();
}

int StartWeaponView::CompareTo(const StartWeaponView& other) const
{
    // Reversed for a descending sort: position 5 against 2 gives -1, so 5 comes first, and equal
    // positions give 0.
    return position > other.position ? -1 : position < other.position ? 1 : 0;
}

void SelectWeaponType::ReadProperties(const engine::PropertyReader& read)
{
    // The current type is the starting value, and the field changes just when Int answers true.
    int value = static_cast<int>(weaponType);
    if (read.Int("weaponType", value))
        weaponType = static_cast<QeE_WEAPON_TYPE>(value);
}
