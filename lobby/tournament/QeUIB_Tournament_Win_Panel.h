#pragma once

#include "engine/runtime/Ref.h"
#include "match/hud/Ingame_Panel.h"
#include "model/records/BattleResult.h"

#include <optional>

namespace engine::ui
{
class UILabel;
}

// The tournament's win panel over the match result: the stage's placing and the tournament
// points it brought. This form shows the placing and the points of the record it is given.
//
// Layout (UIB_Tournament_Win_Panel): "Rank" and "Point" (labels). Main thread only.
class QeUIB_Tournament_Win_Panel : public Ingame_Panel<QeUIB_Tournament_Win_Panel>
{
public:
    void SetData(const Varnholt::Model::BattleResult& result);
    [[nodiscard]] const std::optional<Varnholt::Model::BattleResult>& p_result() const { return _result; }

protected:
    void _Awake() override;

private:
    engine::Ref<engine::ui::UILabel> _rank;
    engine::Ref<engine::ui::UILabel> _point;
    std::optional<Varnholt::Model::BattleResult> _result;
};
