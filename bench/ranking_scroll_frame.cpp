// One frame of the ranking screen while its 100 rows scroll, against the same screen still.
//
// The screen is the shipped one (content/lobby "UIL_Ranking" with its row template
// "UIL_Ranking_Item"), opened by the screen manager from the lobby of the benchmarks' world
// (LobbyWorld) as the navigation bar opens it, and turned to the beta season, whose hall of fame
// of 100 players comes from the text table: one row per player, laid out by the list's grid,
// each a coloured background, a place (a medal for the first three), a nickname and the points.
//
// The scrolling side moves the list 24 UI units a frame (about half a row) down to its last row
// and back up, as a steady drag does: the clipped panel's offset follows, and the frame works out
// again which rows show. The still side is the same screen, opened and warmed the same way,
// whose list does not move.
//
// A frame is one runtime frame plus building the draw order and counting the draw calls, as
// drawing it would. Each iteration builds a fresh world per side, warms it untimed and times a
// block of frames, alternating which side goes first. The time shown is the scrolling frame; the
// counters give both times, their ratio and the allocations per frame of each side.

#include "AlternateTimer.h"
#include "CountingNew.h"
#include "LobbyWorld.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/TextAsset.h"
#include "engine/ui/UIScrollView.h"
#include "lobby/rankings/RankingComponents.h"
#include "lobby/rankings/ranking/QeUIL_Ranking.h"
#include "ui/kit/KitComponents.h"
#include "ui/widgets/QeUIScrollView.h"
#include "ui/widgets/WidgetComponents.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int kRows = 100;
constexpr int kTimedFrames = 240;
constexpr int kWarmUpFrames = 30;
constexpr float kStep = 24.0f;

enum class Side
{
    Scrolling,
    Still,
};

engine::FakeWallClock* g_wall = nullptr;

// The hall of fame's 100 rows ("nickname_points") in the text table the beta season reads.
void LoadHallOfFame()
{
    std::string table;
    auto add = [&table](const std::string& key, const std::string& text)
    {
        table += key;
        for (int column = 0; column < 15; ++column)
            table += "\xE2\x94\x83" + text;
        table += "\n";
    };
    for (int n = 1; n <= kRows; ++n)
        add("Hall_Of_Fame/Nick_Point/" + std::to_string(n),
            "Player" + std::to_string(n) + "_" + std::to_string(5200 - n * 17));
    LocalizationDB::ResetForTests();
    LocalizationDB::StartTextLoad(std::make_shared<engine::TextAsset>(
        "StartText.txt", std::vector<uint8_t>(table.begin(), table.end())));
}

class RankingWorld
{
public:
    explicit RankingWorld(Side side) : _side(side), _lobby(bench::lobby::Side::Lobby, *g_wall)
    {
        if (!_lobby.Error().empty())
        {
            _error = _lobby.Error();
            return;
        }
        LoadHallOfFame();
        QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Ranking);
        _lobby.Run(2);
        QeUIL_Ranking* screen = QeUIManager::Instance().p_ranking();
        if (screen == nullptr)
        {
            _error = "the ranking screen was not made";
            return;
        }
        screen->SetSeason(0);
        _lobby.Run(2);
        _view = screen->p_scrollView();
        if (screen->p_boundList().size() != kRows || _view == nullptr || _view->RowCount() != kRows)
        {
            _error = "the ranking screen does not show the hall of fame's 100 rows";
            return;
        }
        // How far the list scrolls: from its first row at the top to its last row at the bottom.
        const engine::ui::UIPanel* panel = _view->Panel();
        const float view = panel != nullptr ? panel->FinalClipRect().Height() : 0.0f;
        _range = _view->Bounds().Height() - view;
        if (!(_range > kStep * 10.0f))
        {
            _error = "the ranking list is too short to scroll";
            return;
        }
        _lobby.Run(kWarmUpFrames);
    }
    ~RankingWorld() { LocalizationDB::ResetForTests(); }
    RankingWorld(const RankingWorld&) = delete;
    RankingWorld& operator=(const RankingWorld&) = delete;

    [[nodiscard]] const std::string& Error() const { return _error; }

    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            if (_side == Side::Scrolling)
            {
                const float next = _scrolled + kStep * static_cast<float>(_direction);
                if (next > _range || next < 0.0f)
                    _direction = -_direction;
                _scrolled += kStep * static_cast<float>(_direction);
                _view->MoveRelative({0.0f, kStep * static_cast<float>(_direction), 0.0f});
            }
            _lobby.Run(1);
        }
    }

private:
    Side _side;
    bench::lobby::LobbyWorld _lobby;
    std::string _error;
    QeUIScrollView* _view = nullptr;
    float _range = 0.0f;
    float _scrolled = 0.0f;
    int _direction = 1;
};

void BM_RankingScrollFrame(benchmark::State& state)
{
    engine::ScopedFakeServices services;
    services.Device().SetScreenSize(1280, 720);
    services.Device().SetAppVersion("1.2.0");
    g_wall = &services.WallClock();
    engine::ui::RegisterUIComponents();
    engine::RegisterAnimComponents();
    RegisterKitComponents();
    RegisterWidgetComponents();
    RegisterScreenComponents();
    RegisterOverlayComponents();
    RegisterCharacterComponents();
    RegisterLobbyShellComponents();
    RegisterRankingComponents();

    bench::CompareWorlds<RankingWorld>(state, kTimedFrames, Side::Scrolling, "scrolling", Side::Still,
                                       "still");
    g_wall = nullptr;
}
BENCHMARK(BM_RankingScrollFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(10);

} // namespace
