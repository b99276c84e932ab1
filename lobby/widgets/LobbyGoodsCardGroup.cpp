/*
 * Builds a horizontal row of goods cards and keeps it hidden until a screen switches cards on.
 * Init collects the cards, tops them up from the template and settles itemCount; Reposition then
 * measures the first card and spaces the whole row by that one width. Both work on the shared
 * items list, whose references may be empty, so the loops test them before use.
 */
#include "lobby/widgets/LobbyGoodsCardGroup.h"

#include "engine/log/Log.h"
#include "engine/math/Rect.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIWidget.h"
#include "lobby/widgets/LobbyGoodsCard.h"
#include "resources/QeResourceManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// The x extent of the widgets a card shows when it is switched on: its own and those on its parts
// that are on. The row's cards are hidden when they are laid out, so the toolkit's bounds (which
// leave hidden objects out) would measure nothing, and counting every hidden part would let a
// picture larger than the frame widen the row.
float ShownWidth(engine::SceneObject& card)
{
    // The range starts inverted, so the first corner sets both ends. A card with no enabled widget
    // leaves high below low and measures 0.
    float low = std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::lowest();
    card.ForEachInSubtree(
        [&](engine::SceneObject& object)
        {
            if (&object != &card && !object.ActiveSelf())
                return engine::SceneObject::Visit::SkipChildren;
            for (engine::ui::UIWidget* widget : object.GetComponents<engine::ui::UIWidget>())
            {
                if (!widget->Enabled())
                    continue;
                for (const engine::Vector3& corner : widget->LocalCorners())
                {
                    // Corners are brought into the card's own space, so where the card stands in
                    // the row does not affect its width.
                    const float x = card.InverseTransformPoint(object.TransformPoint(corner)).x;
                    low = std::min(low, x);
                    high = std::max(high, x);
                }
            }
            return engine::SceneObject::Visit::Continue;
        });
    return high >= low ? high - low : 0.0f;
}
} // namespace

// Copies the settings but not items: those references point at the source's cards, and the copy
// gathers its own in Awake.
LobbyGoodsCardGroup::LobbyGoodsCardGroup(const LobbyGoodsCardGroup& other)
    : engine::Component(other), itemCount(other.itemCount), margin(other.margin)
{
}

LobbyGoodsCardGroup::~LobbyGoodsCardGroup() = default;

void LobbyGoodsCardGroup::ReadProperties(const engine::PropertyReader& read)
{
    read.Int("itemCount", itemCount);
    read.Int("margin", margin);
}

void LobbyGoodsCardGroup::Awake()
{
    Init();
    Reposition();
}

void LobbyGoodsCardGroup::Init()
{
    items.clear();
    for (LobbyGoodsCard* card : Owner()->GetComponentsInChildren<LobbyGoodsCard>(true))
        items.emplace_back(card);
    if (static_cast<int>(items.size()) < itemCount)
    {
        std::shared_ptr<engine::ObjectTemplate> prefab =
            QeResourceManager::Instance().LoadPrefab(CARD_TEMPLATE, QeE_PRELOAD_TYPE::None);
        if (prefab == nullptr)
            engine::Logger::Write(engine::LogLevel::Error,
                                  std::string("[LobbyGoodsCardGroup] no template \"") + CARD_TEMPLATE + "\"");
        while (prefab != nullptr && static_cast<int>(items.size()) < itemCount)
        {
            engine::SceneObject* made = prefab->Instantiate(Owner());
            LobbyGoodsCard* card = made != nullptr ? made->GetComponent<LobbyGoodsCard>() : nullptr;
            if (card == nullptr)
            {
                engine::Logger::Write(engine::LogLevel::Error,
                                      "[LobbyGoodsCardGroup] the card template carries no LobbyGoodsCard");
                // The faulty instance is already a child of the group, so it is removed; the loop
                // then stops, as the same template would fail again.
                if (made != nullptr)
                    engine::Destroy(made);
                break;
            }
            made->SetLocalPosition({0.0f, 0.0f, 0.0f});
            made->SetLocalScale({1.0f, 1.0f, 1.0f});
            items.emplace_back(card);
        }
    }
    // Settling the count on what exists keeps Reposition from running Init again: with 5 wanted, 3
    // found and no template, itemCount becomes 3.
    itemCount = static_cast<int>(items.size());
    HideAll();
}

void LobbyGoodsCardGroup::Reposition()
{
    // True when itemCount was raised after the last Init, or when none has run yet.
    if (static_cast<int>(items.size()) < itemCount)
        Init();
    if (items.empty() || !items.front())
        return;
    // Half the width is rounded to keep positions whole. A first card 220 wide with margin 10
    // gives half 110, so cards sit at x 120, 350, 580, with a gap of 10 between their edges.
    const float half = std::round(ShownWidth(*items.front()->Owner()) * 0.5f);
    for (size_t i = 0; i < items.size(); ++i)
    {
        LobbyGoodsCard* card = items[i].Get();
        if (card == nullptr)
            continue;
        const float x = half + static_cast<float>(margin) + static_cast<float>(i) * (2.0f * half + margin);
        card->Owner()->SetLocalPosition({x, 0.0f, 0.0f});
        // Hides the surplus after itemCount was lowered; cards within the count keep their active
        // state.
        if (static_cast<int>(i) >= itemCount)
            card->Owner()->SetActive(false);
    }
}

// Empty references are skipped, so the list can be shorter than Count() and its indexes can differ
// from those of items. The pointers stay owned by the scene.
std::vector<LobbyGoodsCard*> LobbyGoodsCardGroup::GetItems() const
{
    std::vector<LobbyGoodsCard*> cards;
    for (const auto& card : items)
        if (card)
            cards.push_back(card.Get());
    return cards;
}

void LobbyGoodsCardGroup::ResetAll()
{
    Reposition();
    HideAll();
}

// Clears the cards' own active flags, so switching the group on again does not bring back the
// previous contents.
void LobbyGoodsCardGroup::OnDisable()
{
    HideAll();
}

void LobbyGoodsCardGroup::HideAll()
{
    for (const auto& card : items)
        if (card)
            card->Owner()->SetActive(false);
}
