/*
 * Draws the radar by resizing textures instead of building a shape. SetData restyles the wedges if
 * needed and starts one routine per axis; each routine writes the length of its axis into two
 * neighbouring wedges, frame by frame, until its time is up. Awake has to run before that, because
 * the routines take the wedge count when they start.
 */
#include "lobby/social/profile/RadarChart.h"

#include "data/GameDB.h"
#include "data/tables/RadarChartDB.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Color.h"
#include "engine/ui/UITexture.h"
#include "resources/QeResourceManager.h"

#include <algorithm>
#include <cmath>

using Varnholt::Model::League;
using Varnholt::Model::UserRadarInfo;

namespace
{

// Lists the axes to start. The wedge an axis drives follows from the numeric value of its
// category, not from its position here.
constexpr UserRadarInfo::ChartCategory kAxes[] = {
    UserRadarInfo::ChartCategory::Level, UserRadarInfo::ChartCategory::Mastery,
    UserRadarInfo::ChartCategory::AliveTime, UserRadarInfo::ChartCategory::Damage,
    UserRadarInfo::ChartCategory::KillMob};

// These names are the lookup keys of the scale rows, so they have to match the table's spelling.
const char* AxisName(UserRadarInfo::ChartCategory category)
{
    switch (category)
    {
    case UserRadarInfo::ChartCategory::Level:
        return "Level";
    case UserRadarInfo::ChartCategory::Mastery:
        return "Mastery";
    case UserRadarInfo::ChartCategory::AliveTime:
        return "AliveTime";
    case UserRadarInfo::ChartCategory::Damage:
        return "Damage";
    case UserRadarInfo::ChartCategory::KillMob:
        return "KillMob";
    default:
        return "";
    }
}

} // namespace

void RadarChart::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    (void)read.String("leagueTexture", _leagueTextureName);
    (void)read.String("myTexture", _myTextureName);
}

void RadarChart::Awake()
{
    // Emptied first so that a repeated call does not list a wedge twice. Children without a
    // texture take no index.
    _textures.clear();
    for (engine::SceneObject* child : Owner()->Children())
        if (auto* wedge = child->GetComponent<engine::ui::UITexture>())
        {
            wedge->SetDimensions(0, 0);
            _textures.emplace_back(wedge);
        }
}

engine::ui::UITexture* RadarChart::Wedge(size_t index) const
{
    return index < _textures.size() ? _textures[index].Get() : nullptr;
}

void RadarChart::SetData(ChartType chartType, RadarSize radarSize, const UserRadarInfo& info)
{
    // The type starts as None, so the first call with a real type loads the picture; later calls
    // of the same type skip the load.
    if (chartType != _chartType)
    {
        _chartType = chartType;
        const bool league = chartType == ChartType::LeagueAverage;
        std::shared_ptr<engine::TextureAsset> picture =
            QeResourceManager::Instance().LoadTexture(league ? _leagueTextureName : _myTextureName, false);
        for (const engine::Ref<engine::ui::UITexture>& ref : _textures)
            if (engine::ui::UITexture* wedge = ref.Get())
            {
                wedge->SetMainTexture(picture);
                wedge->SetColor(league ? engine::Color(1.0f, 1.0f, 1.0f, 0.8f) : engine::Color::White());
                wedge->SetDepth(league ? 4 : 5);
            }
    }
    // Stored before the routines start, since they read it on every frame.
    _radarSize = radarSize;
    for (UserRadarInfo::ChartCategory axis : kAxes)
        (void)StartRoutine(RenderChart(axis, info.league, info.GetValue(axis)));
}

float RadarChart::TargetFraction(UserRadarInfo::ChartCategory category, League league, int32_t value)
{
    if (value <= 0 || !GameDB::radarChart)
        return 0.0f;
    const UserRadarData* row = GameDB::radarChart->GetData(league, AxisName(category));
    if (row == nullptr)
        return 0.0f;
    const int32_t max = row->GetMax();
    // A top of 0 makes any positive value infinitely large (the full reach), a negative top any
    // value negative (nothing); neither divides.
    if (max == 0)
        return MAX_FRACTION;
    if (max < 0)
        return 0.0f;
    // A value of 50 against a maximum of 100 gives 0.5, while 150 would give 1.5 and is cut to
    // 1.375.
    return std::clamp(static_cast<float>(value) / static_cast<float>(max), 0.0f, MAX_FRACTION);
}

engine::Routine RadarChart::RenderChart(UserRadarInfo::ChartCategory category, League league, int32_t value)
{
    const float fraction = TargetFraction(category, league, value);
    const double start = engine::Time::GameTime();
    const size_t count = _textures.size();
    const size_t axis = static_cast<size_t>(category);
    while (true)
    {
        const double elapsed = engine::Time::GameTime() - start;
        if (elapsed > DRAW_SECONDS)
            break;
        // With fewer wedges than axes, the surplus axes draw nothing.
        if (count > 0 && axis < count)
        {
            // With a fraction of 0.5 and a size of 200 the axis is 50 pixels long after half a
            // second and stays at 100 from one second on.
            const float grown = fraction * static_cast<float>(std::min(elapsed / GROW_SECONDS, 1.0)) *
                                static_cast<float>(static_cast<int32_t>(_radarSize));
            const int size = static_cast<int>(std::floor(grown));
            if (engine::ui::UITexture* wedge = _textures[axis].Get())
                wedge->SetWidth(size);
            // The count is added before 1 is taken off because the index is unsigned and would
            // wrap at axis 0. With five wedges axis 0 gives (0 + 5 - 1) % 5 = 4, so the last wedge
            // closes the polygon.
            if (engine::ui::UITexture* previous = _textures[(axis + count - 1) % count].Get())
                previous->SetHeight(size);
        }
        co_await engine::NextFrame{};
    }
}
