#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "model/records/League.h"

#include <cstdint>

namespace engine::ui
{
class UILabel;
class UISprite;
class UITable;
} // namespace engine::ui

// A league badge: the league's icon, level mark and name with its points, or the placement state;
// during promotion matches the promotion's points and what the next league needs ("MAX" at the
// top). Whatever layout holds it drives it. Main thread only.
class LeagueButton : public engine::Component
{
public:
    void UpdateLeague(Varnholt::Model::League league, int32_t point, bool isAssigningLeague);

protected:
    void Awake() override;

private:
    engine::Ref<engine::ui::UITable> tableRP;
    engine::Ref<engine::ui::UISprite> leagueIcon;
    engine::Ref<engine::ui::UISprite> leagueNumber;
    engine::Ref<engine::ui::UILabel> leagueLabel;
    engine::Ref<engine::ui::UILabel> leagueRP;
    engine::Ref<engine::ui::UILabel> leaguePromotionRP;
};
