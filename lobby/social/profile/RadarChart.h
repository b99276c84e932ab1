#pragma once

#include "engine/reflect/Enum.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "model/records/UserRadarInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class TextureAsset;
namespace ui
{
class UITexture;
} // namespace ui
} // namespace engine

// A five-axis radar of a player's season averages, each axis scaled against its league's maximum
// (the game data's radar scale rows) and grown from nothing to its size in one second. The layout
// puts one wedge texture per axis under the chart, in axis order: wedge k spans from axis k (its
// width) to axis k + 1 (its height), so the five wedges together draw the polygon. A league
// average is drawn translucent under the player's own, opaque chart. Main thread only.
class RadarChart : public engine::Component
{
public:
    VH_NESTED_ENUM(ChartType, int32_t, None = 0, LeagueAverage = 1, My = 2)
    // The full length of an axis in UI pixels.
    VH_NESTED_ENUM(RadarSize, int32_t, RankHistroy = 160, SeasonReview = 200)

    // An axis may reach 137.5 % of its league's maximum.
    static constexpr float MAX_FRACTION = 1.375f;
    static constexpr double GROW_SECONDS = 1.0;
    // The routine keeps drawing a little past the growth so the last frame lands on the full size.
    static constexpr double DRAW_SECONDS = 1.1;

    // Finds the wedges (the textures among the children, in child order) and empties them.
    void Awake() override;
    // "leagueTexture" and "myTexture": the pictures of the two kinds of chart.
    void ReadProperties(const engine::PropertyReader& read) override;

    // Restyles the wedges when the type changes, takes the size and starts the five axes' growth.
    // Routines of an earlier call are not stopped: a later one overwrites their sizes frame by frame.
    void SetData(ChartType chartType, RadarSize radarSize, const Varnholt::Model::UserRadarInfo& info);
    // The growth of one axis, resumed once a frame for DRAW_SECONDS of game time.
    engine::Routine RenderChart(Varnholt::Model::UserRadarInfo::ChartCategory category,
                                Varnholt::Model::League league, int32_t value);

    // The fraction of the league's maximum an axis value reaches: 0 for a value of 0 or below or a
    // league without a scale row for the axis, else clamped to 0..MAX_FRACTION.
    [[nodiscard]] static float TargetFraction(Varnholt::Model::UserRadarInfo::ChartCategory category,
                                              Varnholt::Model::League league, int32_t value);

    [[nodiscard]] ChartType p_chartType() const { return _chartType; }
    [[nodiscard]] RadarSize p_radarSize() const { return _radarSize; }
    [[nodiscard]] size_t p_wedgeCount() const { return _textures.size(); }
    // The wedge of an axis (null past the last).
    [[nodiscard]] engine::ui::UITexture* Wedge(size_t index) const;

private:
    ChartType _chartType = ChartType::None;
    RadarSize _radarSize = RadarSize::RankHistroy;
    std::vector<engine::Ref<engine::ui::UITexture>> _textures;
    std::string _leagueTextureName;
    std::string _myTextureName;
};
