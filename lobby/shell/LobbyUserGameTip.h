#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <string>
#include <string_view>

namespace engine::ui
{
class UILabel;
}

// The lobby's tip box: a tip of the player's league group, drawn from the game's seeded random
// source when the box shows and every 30 s while it stays shown. The layout names the two labels
// ("labelTitle", "labelContent": paths below the box). Main thread only.
class LobbyUserGameTip : public engine::Component
{
public:
    static constexpr std::string_view titlePath = "Tiptype/Title/";
    static constexpr std::string_view contentPath = "Tiptype/";
    static constexpr std::string_view tip = "Tip, ";
    static constexpr float coolTime = 30.0f;
    static constexpr int mouseCount = 9;
    static constexpr int rabbitCount = 13;
    static constexpr int herbivorousCount = 54;
    static constexpr int carnivorousCount = 105;

    // Draws a new tip for the player's league and writes both labels; the timer starts again.
    void UpdateTip();
    // pathType + currentLeague + index, e.g. "Tiptype/" "Rabbit/" "7".
    [[nodiscard]] static std::string MakePath(std::string_view pathType, std::string_view currentLeague, int index);

    engine::Ref<engine::ui::UILabel> labelTitle;
    engine::Ref<engine::ui::UILabel> labelContent;
    float Timer = 0.0f;

    void ReadProperties(const engine::PropertyReader& read) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    std::string _labelTitlePath;
    std::string _labelContentPath;
};
