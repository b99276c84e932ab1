/*
 * Fills one shop tile from values its caller passes in. Awake looks up the child widgets by name
 * and keeps a reference to each, and the later methods skip a widget that is missing. Either Init
 * sets the pictures and ends in CommonSetUp, which puts the price row and the new mark back to a
 * plain state. The mark setters build on that state, so they must be chained after Init. Each
 * public setter returns the tile itself.
 */
#include "lobby/shop/ShopHomeSkinObject.h"

#include "core/QeObjectFinder.h"
#include "engine/assets/TextureAsset.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Subscription.h"
#include "engine/text/Format.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"

#include <cmath>

namespace
{
// A missing child and a child without the component both give an empty reference, so Awake never
// fails and each later use has to test Get().
template <class T> engine::Ref<T> ChildComponent(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* child = QeObjectFinder::FindChild(root, name);
    return engine::Ref<T>(child != nullptr ? child->GetComponent<T>() : nullptr);
}

void SetY(engine::Component* component, float y)
{
    if (component == nullptr)
        return;
    engine::Vector3 position = component->Owner()->LocalPosition();
    position.y = y;
    component->Owner()->SetLocalPosition(position);
}

// Skips the SetActive call when the object's own flag already has the wanted value.
void SetShown(engine::SceneObject* object, bool shown)
{
    if (object != nullptr && object->ActiveSelf() != shown)
        object->SetActive(shown);
}
} // namespace

void ShopHomeSkinObject::Awake()
{
    engine::SceneObject* root = Owner();
    _tex = ChildComponent<engine::ui::UITexture>(root, "tex");
    _packTex = ChildComponent<engine::ui::UITexture>(root, "pack_tex");
    _packTex2 = ChildComponent<engine::ui::UITexture>(root, "pack_tex2");
    _objName = ChildComponent<engine::ui::UILabel>(root, "objName");
    _price = ChildComponent<engine::ui::UILabel>(root, "price");
    _salePrice = ChildComponent<engine::ui::UILabel>(root, "salePrice");
    _priceType = ChildComponent<engine::ui::UISprite>(root, "priceType");
    _saleMark = engine::Ref<engine::SceneObject>(QeObjectFinder::FindChild(root, "saleMark"));
    _salePer = ChildComponent<engine::ui::UILabel>(root, "salePer");
    _newMark = engine::Ref<engine::SceneObject>(QeObjectFinder::FindChild(root, "newMark"));
}

ShopHomeSkinObject& ShopHomeSkinObject::Init(Texture texture, const std::string& name,
                                             const std::string& price, bool isOwned)
{
    if (engine::ui::UITexture* picture = _tex.Get())
        picture->SetMainTexture(std::move(texture));
    CommonSetUp(name, price, isOwned);
    return *this;
}

// The single picture keeps its object active and only loses its texture, while the pack pictures'
// objects are switched on before they get theirs.
ShopHomeSkinObject& ShopHomeSkinObject::Init(Texture texture, Texture texture2, const std::string& name,
                                             const std::string& price, bool isOwned)
{
    if (engine::ui::UITexture* picture = _tex.Get())
        picture->SetMainTexture(nullptr);
    for (auto [picture, source] : {std::pair{_packTex.Get(), texture}, std::pair{_packTex2.Get(), texture2}})
        if (picture != nullptr)
        {
            SetShown(picture->Owner(), true);
            picture->SetMainTexture(source);
        }
    CommonSetUp(name, price, isOwned);
    return *this;
}

// Shared end of both Init overloads. It writes a fresh price text and moves the label back to y
// -93, which undoes the strike-through and the -102 that setSaleProduct leaves on a tile that is
// filled again.
void ShopHomeSkinObject::CommonSetUp(const std::string& name, const std::string& price, bool isOwned)
{
    if (engine::ui::UILabel* label = _objName.Get())
        label->SetText(name);
    engine::ui::UILabel* priceLabel = _price.Get();
    if (priceLabel != nullptr)
    {
        priceLabel->SetText(price);
        SetY(priceLabel, -93.0f);
    }
    if (engine::ui::UILabel* sale = _salePrice.Get())
        sale->SetText(std::string());
    _button = engine::Ref<engine::ui::UIButton>(GetComponent<engine::ui::UIButton>());
    SetShown(_newMark.Get(), false);
    if (priceLabel != nullptr)
    {
        // An owned tile reads "owned" alone, centred; a price sits left of its currency icon.
        priceLabel->SetPivot(isOwned ? engine::ui::Pivot::Center : engine::ui::Pivot::Left);
        // Read after SetY above, so the new x is stored together with y -93 and does not overwrite
        // it.
        engine::Vector3 position = priceLabel->Owner()->LocalPosition();
        position.x = isOwned ? 0.0f : -3.0f;
        priceLabel->Owner()->SetLocalPosition(position);
    }
    if (engine::ui::UISprite* currency = _priceType.Get())
        SetShown(currency->Owner(), !isOwned);
}

ShopHomeSkinObject& ShopHomeSkinObject::setNewProduct(bool isNew)
{
    SetShown(_newMark.Get(), isNew);
    return *this;
}

// Needs the price text from Init, because it wraps whatever the label holds at that moment. A
// second call without an Init between would wrap the markup again.
ShopHomeSkinObject& ShopHomeSkinObject::setSaleProduct(bool isPromotion, int salePrice, float percent,
                                                       bool owned)
{
    SetShown(_saleMark.Get(), isPromotion);
    // The percentage is rounded down: 33.7 gives "-33%".
    if (engine::ui::UILabel* label = _salePer.Get())
        label->SetText(engine::Format("-{0}%", static_cast<int>(std::floor(percent))));
    // An owned tile shows no currency price, so the mark and percentage are set but the price row
    // stays as Init left it.
    if (owned)
        return *this;
    if (engine::ui::UILabel* sale = _salePrice.Get())
    {
        SetShown(sale->Owner(), true);
        sale->SetText(std::to_string(salePrice));
    }
    if (engine::ui::UILabel* priceLabel = _price.Get())
    {
        SetY(priceLabel, -102.0f);
        // A price of "1200" becomes "[s]1200[/s]", and the label moves from y -93 to -102.
        priceLabel->SetText("[s]" + priceLabel->Text() + "[/s]");
    }
    return *this;
}

ShopHomeSkinObject& ShopHomeSkinObject::setCallback(std::function<void()> callback)
{
    engine::ui::UIButton* button = _button.Get();
    // Init is what fills _button, so a tile whose callback is set before Init looks the button up
    // here.
    if (button == nullptr)
        button = GetComponent<engine::ui::UIButton>();
    if (button == nullptr)
        return *this;
    // Clearing first keeps a refilled tile from running its earlier callback as well as the new
    // one.
    button->onClick.Clear();
    _click = std::make_shared<engine::Subscription>(button->onClick.Add(
        [callback = std::move(callback)]
        {
            // Calling an empty std::function would throw, so a tile given no callback simply
            // ignores the click.
            if (callback)
                callback();
        }));
    return *this;
}
