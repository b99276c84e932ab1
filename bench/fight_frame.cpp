// One frame of a fight on the match screen against an idle frame of the same screen.
//
// The screen is the shipped templates of the fight (content/match: the map background, the enemy
// card, the effect layer with its damage numbers and hit flash, the event banners and the fight
// stage), loaded through the resource manager under a UI root and camera, on a match root and the
// fake platform services, with the static panels opened as play's start opens them.
//
// The fight side keeps a fight on screen for the whole block: the background blurred, and every
// 1.88 s a counter-attack that plays the player's strike (0.73 s) and, after the 0.15 s pause, the
// opponent's (1 s), both through BattleCharacter.PlayAttack, so both damage numbers show and the
// hit flash plays twice a round; a "broken weapon" banner is queued at each round's start, so one
// is always sliding. The idle side is the same screen, built and warmed the same way, with no fight.
//
// A frame is one runtime frame plus building the draw order and counting the draw calls. The
// world is one per process: each iteration builds a fresh world per side, warms it untimed and
// times a block of frames, alternating which side goes first. The time shown is the fight frame;
// the counters give both times, their ratio, and the allocations per frame of each side.

#include "AlternateTimer.h"
#include "CountingNew.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "engine/anim/AnimComponents.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/Services.h"
#include "engine/runtime/FrameClock.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "match/Ingame.h"
#include "match/MatchComponents.h"
#include "match/hud/HudComponents.h"
#include "match/hud/IngamePanelManager.h"
#include "match/hud/Ingame_EnemyInfo.h"
#include "match/presentation/AttackResultAttributes.h"
#include "match/presentation/BackGroundMapEffect.h"
#include "match/presentation/BattleCharacter.h"
#include "match/presentation/EffectManager.h"
#include "match/presentation/EventEffect.h"
#include "match/presentation/effects/DamageEffect.h"
#include "match/state/BattleUserInfo.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/FieldCharacter.h"
#include "model/records/MatchStartRecords.h"
#include "model/records/PlayMode.h"
#include "resources/QeResourceManager.h"
#include "ui/kit/KitComponents.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace
{

namespace M = Varnholt::Model;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmUpFrames = 90;
constexpr int kTimedFrames = 120;
// One round: the player's strike, the pause, the opponent's strike, its tail.
constexpr int kRoundFrames = 113; // 1.88 s
constexpr int kEnemyStrikeFrame = 53; // 0.88 s

enum class Side
{
    Fight,
    Idle,
};

M::MyInfoData StartRecord()
{
    M::MyInfoData data;
    data.mode = static_cast<int32_t>(PlayMode::NORMAL);
    data.fieldType = 5;
    M::FieldCharacter& me = data.fieldCharacter.emplace();
    me.userNickname = "Wren";
    me.activeCharacterSkinType = 101;
    M::CharacterAbility& ability = me.characterAbility.emplace();
    ability.maxHealth = 100.0f;
    ability.health = 80.0f;
    me.equipments.emplace();
    return data;
}

BattleUserInfo Opponent()
{
    M::EnemyInfomation record;
    record.userNickname = "Oriel";
    record.activeCharacterSkinType = 201;
    record.health = 70.0f;
    record.maxHealth = 100.0f;
    record.userWatchword = "Keep your distance.";
    return BattleUserInfo(record);
}

AttackResultAttributes Strike(bool mine)
{
    return AttackResultAttributes(mine ? 18 : 11, true, mine, mine, false, false, false, true, true,
                                  QeE_WEAPON_TYPE::BLADE);
}

class FightWorld
{
public:
    explicit FightWorld(Side side) : _side(side)
    {
        engine::Logger::SetSink(nullptr);
        engine::Runtime& runtime = engine::Runtime::Instance();
        runtime.Reset(_clock);
        runtime.SetInputHook([] { engine::Services::BeginInputFrame(); });
        GameDB::character = std::make_shared<CharacterDB>();

        QeResourceManager::ResetInstanceForTests();
        QeResourceManager& resources = QeResourceManager::Instance();
        resources.Init();
        resources.AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/match"));
        Ingame::Init(StartRecord());

        engine::SceneObject* root = engine::SceneObject::Create("UI_Root");
        root->AddComponent<engine::ui::UIRoot>();
        root->AddComponent<engine::ui::UIPanel>();
        engine::SceneObject* camera = engine::SceneObject::Create("Camera", root);
        camera->AddComponent<engine::Camera>();
        camera->AddComponent<engine::ui::UICamera>();
        for (const char* name : {"UIB_BackGroundMapEffect", "UIB_EnemyInfo", "UIB_EffectManager", "UIB_EventEffect",
                                 "UIB_BattleCharacter"})
        {
            auto source = resources.LoadPrefab(name, QeE_PRELOAD_TYPE::None);
            if (source == nullptr)
            {
                _error = std::string("the template ") + name + " did not load";
                return;
            }
            source->Instantiate(root);
        }
        IngamePanelManager::Instance().openAllStaticPanel();
        Frame();
        if (BattleCharacter::Instance() == nullptr || EventEffect::Instance() == nullptr ||
            DamageEffect::Instance() == nullptr || BackGroundMapEffect::Instance() == nullptr)
        {
            _error = "the fight's screen is incomplete";
            return;
        }
        if (_side == Side::Fight)
            BackGroundMapEffect::Instance()->SetBlurEffect(true);
        Run(kWarmUpFrames);
        if (_side == Side::Fight)
            Check();
    }
    ~FightWorld()
    {
        Ingame::inst.reset();
        engine::Runtime::Instance().Reset();
        QeResourceManager::ResetInstanceForTests();
        GameDB::character.reset();
    }
    FightWorld(const FightWorld&) = delete;
    FightWorld& operator=(const FightWorld&) = delete;

    [[nodiscard]] const std::string& Error() const { return _error; }
    [[nodiscard]] int DrawCalls() const { return _drawCalls; }
    [[nodiscard]] int Strikes() const { return _strikes; }

    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            if (_side == Side::Fight)
                Feed();
            Frame();
        }
    }

private:
    // The fight's workload is on screen before anything is timed.
    void Check()
    {
        if (!BattleCharacter::Instance()->IsStageShown())
            _error = "the fight stage did not show";
        else if (!DamageEffect::Instance()->p_attackShowing() || !DamageEffect::Instance()->p_hitShowing())
            _error = "the two damage numbers are not both shown";
        else if (EventEffect::Instance()->p_shownHistory().empty())
            _error = "no banner slid in";
        else if (_strikes < 2)
            _error = "the strikes did not play";
    }

    void Feed()
    {
        BattleCharacter* stage = BattleCharacter::Instance();
        const int inRound = _frame % kRoundFrames;
        if (inRound == 0)
        {
            stage->EncounterEnemy(Opponent(), BattleMode::CounterAttack, 1.8f);
            _strike = stage->PlayAttack(Strike(true), BattleMode::CounterAttack);
            EventEffect::Instance()->AddNewEventEffect(EventEffectType::BROKEN_WEAPON);
            _strikes += _strike.IsValid() ? 1 : 0;
        }
        else if (inRound == kEnemyStrikeFrame)
        {
            _strike = stage->PlayAttack(Strike(false), BattleMode::CounterAttack);
            _strikes += _strike.IsValid() ? 1 : 0;
        }
        ++_frame;
    }

    void Frame()
    {
        _clock->Advance(kFrame);
        engine::Runtime::Instance().Tick();
        const std::vector<engine::ui::UIWidget*> order = engine::ui::WidgetsInDrawOrder();
        _drawCalls = engine::ui::ActiveDrawCallCount();
        benchmark::DoNotOptimize(order.data());
    }

    Side _side;
    std::shared_ptr<engine::VirtualFrameClock> _clock = std::make_shared<engine::VirtualFrameClock>();
    std::string _error;
    engine::Routine _strike;
    int _frame = 0;
    int _strikes = 0;
    int _drawCalls = 0;
};

void RegisterKinds()
{
    engine::ui::RegisterUIComponents();
    engine::RegisterAnimComponents();
    RegisterKitComponents();
    RegisterMatchComponents();
    RegisterHudComponents();
}

void BM_FightFrame(benchmark::State& state)
{
    engine::ScopedFakeServices services;
    services.Device().SetScreenSize(1280, 720);
    RegisterKinds();

    long fightAllocations = 0;
    long idleAllocations = 0;
    int fightDrawCalls = 0;
    int idleDrawCalls = 0;
    int strikes = 0;

    auto block = [&](Side side) -> std::optional<double>
    {
        FightWorld world(side);
        if (!world.Error().empty())
        {
            state.SkipWithError(world.Error().c_str());
            return std::nullopt;
        }
        const int strikesBefore = world.Strikes();
        const double seconds = bench::TimeCounted(side == Side::Fight ? fightAllocations : idleAllocations,
                                                  [&] { world.Run(kTimedFrames); });
        (side == Side::Fight ? fightDrawCalls : idleDrawCalls) = world.DrawCalls();
        if (side == Side::Fight)
            strikes = world.Strikes() - strikesBefore;
        return seconds;
    };

    const auto [fightSeconds, idleSeconds] = bench::AlternateBlocks(
        state, kTimedFrames, [&] { return block(Side::Fight); }, [&] { return block(Side::Idle); });
    if (state.iterations() == 0 || idleSeconds <= 0.0)
        return;

    const double frames = static_cast<double>(state.iterations()) * kTimedFrames;
    bench::ReportFrames(state, frames, "fight", fightSeconds, fightAllocations, "idle", idleSeconds,
                        idleAllocations);
    state.counters["draw_calls"] = fightDrawCalls;
    state.counters["idle_draw_calls"] = idleDrawCalls;
    state.counters["strikes_per_block"] = strikes;
}
BENCHMARK(BM_FightFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(30);

} // namespace
