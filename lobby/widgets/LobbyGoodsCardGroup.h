#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <memory>
#include <vector>

class LobbyGoodsCard;

// A row of goods cards: the cards already below it and, up to itemCount, new ones from the
// template "LobbyGoodsCard", laid out left to right from the group's origin with `margin` between
// them. Cards stay hidden until their screen fills them. Main thread only.
class LobbyGoodsCardGroup : public engine::Component
{
public:
    static constexpr const char* CARD_TEMPLATE = "LobbyGoodsCard";

    LobbyGoodsCardGroup() = default;
    LobbyGoodsCardGroup(const LobbyGoodsCardGroup& other);
    ~LobbyGoodsCardGroup() override;

    // Gathers the cards below (inactive ones too), makes the missing ones, then counts what is
    // there: extra cards raise itemCount. Every card ends hidden.
    void Init();
    void Reposition();
    std::vector<LobbyGoodsCard*> GetItems() const;
    int Count() const { return static_cast<int>(items.size()); }
    void ResetAll();

    std::vector<engine::Ref<LobbyGoodsCard>> items;
    int itemCount = 5;
    int margin = 10;

    // Reads "itemCount", "margin".
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<LobbyGoodsCardGroup>(*this);
    }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void HideAll();
};
