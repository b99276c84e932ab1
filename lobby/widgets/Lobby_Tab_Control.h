#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/Color.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui
{
class UISprite;
}

// The older lobby's vertical tab strip. The selected tab is in full colour, in front, at local
// x 420; the others are grey, behind, at 410. A selection change slides the new tab out to 460,
// where it comes to the front, and back to 420, and the old one out to 460, where it falls behind,
// and back to 410, one 20-unit step per frame. While the new tab moves, further selections are
// ignored. With the control's object inactive a selection takes effect at once. Tabs are named
// with their type after the last "_". Main thread only.
class Lobby_Tab_Control : public engine::Component
{
public:
    static constexpr float ACTIVE_POSITION_X = 420.0f;
    static constexpr float DEACTIVE_POSITION_X = 410.0f;
    static constexpr float SLIDE_OUT_X = 460.0f;
    static constexpr float SLIDE_STEP = 20.0f;
    static constexpr double DESELECT_DELAY = 0.05;
    static constexpr engine::Color ACTIVE_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color DEACTIVE_COLOR{165 / 255.0f, 165 / 255.0f, 165 / 255.0f, 1.0f};

    Lobby_Tab_Control() = default;
    Lobby_Tab_Control(const Lobby_Tab_Control& other);

    // Takes the children of `obj` as the tabs and lays them out with the first one selected.
    void InitDepthSettingAndXPos(int nFrontDepth, int nBackDepth, engine::SceneObject* obj);
    void SelectTab(const std::string& szSelectdTab_Type);
    void SetActiveTab();
    void SetDeAtvieTab();

    bool IsDoing_Tab_Animation() const { return isDoingAni; }
    void IsDoing_Tab_Animation(bool doing) { isDoingAni = doing; }

    std::vector<engine::Ref<engine::SceneObject>> arrTabBtn;
    std::vector<bool> arrTabActiveInfo;
    int tabFrontDepth = 405;
    int tabBackDepth = 399;
    uint8_t actvieTabNumb = 0;
    uint8_t deAtiveTabNumb = 0;
    bool isDoingAni = false;
    engine::Color activeColor = ACTIVE_COLOR;
    engine::Color deactiveColor = DEACTIVE_COLOR;

    // "SelectTab" with the type.
    const engine::NamedCallTable* NamedCalls() const override;
    // Reads "tabFrontDepth", "tabBackDepth".
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<Lobby_Tab_Control>(*this); }

protected:
    void OnEnable() override;

private:
    engine::Routine SelectSequence();
    // The tab's slide out to the turning point and back, onto its selected or deselected place.
    engine::Routine Slide(engine::Ref<engine::SceneObject> tab, float x, bool selected);
    engine::SceneObject* Tab(size_t index) const;
    static engine::ui::UISprite* SpriteOf(engine::SceneObject* tab);
    static void PlaceX(engine::SceneObject* tab, float x, bool zeroZ);
    bool ControlActive() const;
};
