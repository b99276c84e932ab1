// One frame of the full main HUD against the same tree with the HUD's own components disabled.
//
// The HUD is the shipped template (content/match, "UIB_Basic") loaded through the resource
// manager as the match screen loads it, under a UI root and camera, on a match root (Ingame::Init
// with a start record) and the fake platform services, and opened as play's start opens the
// static panels. Its workload stays the same from frame to frame:
//   - 20 status effects run, each with its icon timing (half show a stack, half their seconds);
//   - the field, potential and combat skill buttons sweep 30 s cool-downs;
//   - health and stamina change every 20 frames (offset by 10), between values far enough apart
//     that the bars' slides never settle;
//   - every 60 frames the experience bar climbs a step from 0.2 to 0.8 (24 fixed steps, about
//     half of the frames), and it drops back to 0.2 at once halfway;
//   - the action log receives a line every 4 frames, so a line enters and the column moves.
//
// A frame is one runtime frame (updates, routines, fixed steps, timed calls, anchors, input) plus
// building the draw order and counting the draw calls, as drawing it would; the changes of that
// frame are raised on the match bus before it, as the socket would raise them.
//
// The baseline is the same tree, built and fed the same way up to the measured frames, then with
// every component that is not the engine's disabled, its routines stopped and its timed calls
// cancelled, and nothing raised any more: the engine's widgets, tweens and runtime still run, as
// does the match state's own per-frame tick, which belongs to neither side.
//
// The world is one per process, so the two sides cannot share it frame by frame: each iteration
// builds a fresh world for one side, warms it up untimed, times a block of frames, and does the
// same for the other side, alternating which side goes first. The time shown is the HUD's per
// frame; the counters give both times, their ratio, the share of the 16.7 ms frame budget, what
// the frame draws and what it keeps moving.

#include "AlternateTimer.h"
#include "data/GameDB.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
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
#include "match/hud/Ingame_Basic.h"
#include "match/hud/PanelStatusIcon.h"
#include "match/hud/SkillButton.h"
#include "match/hud/StatusIcon.h"
#include "match/presentation/ActionLogUI.h"
#include "match/state/CharacterSkillContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "model/records/FieldCharacter.h"
#include "model/records/MatchSeams.h"
#include "model/records/MatchStartRecords.h"
#include "model/records/PlayMode.h"
#include "resources/QeResourceManager.h"
#include "ui/kit/KitComponents.h"

#include <array>
#include <benchmark/benchmark.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

namespace M = Varnholt::Model;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
// Untimed frames before a block: the HUD's first frame and fade-in, the icons made, the first
// lines in the log, every slide under way.
constexpr int kWarmUpFrames = 90;
constexpr int kTimedFrames = 120;

constexpr int kStatusEffects = 20;
constexpr int32_t kFieldSkill = 7101;
constexpr int32_t kCombatSkill = 7102;
constexpr int32_t kPotentialSkill = 7103;
constexpr int32_t kFirstEffect = 14101;
constexpr float kCoolDown = 30.0f;
constexpr float kEffectSeconds = 600.0f;

class NoDelay : public IMatchLatency
{
public:
    [[nodiscard]] std::optional<float> GetLatency() const override { return 0.0f; }
};

SkillData Row(int32_t id, SkillType type, SkillHolder holder)
{
    SkillData row;
    row.id = id;
    row.skillId = id;
    row.skillType = type;
    row.holder = holder;
    return row;
}

std::shared_ptr<SkillDB> Skills()
{
    auto skills = std::make_shared<SkillDB>();
    for (SkillData row : {Row(kFieldSkill, SkillType::FIELD, SkillHolder::CHARACTER),
                          Row(kCombatSkill, SkillType::COMBAT, SkillHolder::CHARACTER),
                          Row(kPotentialSkill, SkillType::FIELD, SkillHolder::POTENTIAL)})
    {
        row.coolTime = static_cast<int32_t>(kCoolDown);
        skills->skillData.push_back(row);
    }
    for (int i = 0; i < kStatusEffects; ++i)
    {
        SkillData row = Row(kFirstEffect + i, SkillType::EFFECT, SkillHolder::NONE);
        row.skillColor = i % 2 == 0 ? SkillColor::GREEN : SkillColor::RED;
        row.duration = static_cast<int32_t>(kEffectSeconds);
        skills->skillData.push_back(row);
    }
    return skills;
}

M::MyInfoData StartRecord()
{
    M::MyInfoData data;
    data.mode = static_cast<int32_t>(PlayMode::NORMAL);
    data.fieldType = 5;
    M::FieldCharacter& me = data.fieldCharacter.emplace();
    me.userNickname = "Wren";
    me.potentialSkillId = kPotentialSkill;
    M::CharacterAbility& ability = me.characterAbility.emplace();
    ability.maxHealth = 100.0f;
    ability.health = 80.0f;
    ability.maxStamina = 100.0f;
    ability.stamina = 70.0f;
    ability.level = 3;
    ability.exp = 0.2f;
    me.inventory.emplace().capacity = 6;
    me.equipments.emplace();
    return data;
}

// Lines of the kinds the log shows, of different lengths.
constexpr std::array<const char*, 6> kLogLines{
    "렌이(가) 녹슨 칼을(를) 주웠습니다.",
    "The wind turns east over the old mill.",
    "[FFD24B]Wren[-] rests for a moment.",
    "물을(를) 마셨습니다. 스태미나 +12",
    "Footsteps somewhere near the granary.",
    "A crow takes off from the chapel roof and circles twice before it lands again.",
};

enum class Side
{
    Hud,
    Bare,
};

// One world holding the HUD; made fresh for each block.
class HudWorld
{
public:
    explicit HudWorld(Side side) : _side(side)
    {
        engine::Logger::SetSink(nullptr);
        engine::Runtime& runtime = engine::Runtime::Instance();
        runtime.Reset(_clock);
        runtime.SetInputHook([] { engine::Services::BeginInputFrame(); });
        MatchSeams::InstallLatency(std::make_shared<NoDelay>());
        GameDB::skill = Skills();

        QeResourceManager::ResetInstanceForTests();
        QeResourceManager& resources = QeResourceManager::Instance();
        resources.Init();
        resources.AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/match"));

        Ingame::Init(StartRecord());
        PlayerContext& player = Ingame::inst->player();
        for (int32_t id : {kFieldSkill, kCombatSkill})
            player.AddSkillContext(*GameDB::skill->Find(id));

        engine::SceneObject* root = engine::SceneObject::Create("UI_Root");
        root->AddComponent<engine::ui::UIRoot>();
        root->AddComponent<engine::ui::UIPanel>();
        engine::SceneObject* camera = engine::SceneObject::Create("Camera", root);
        camera->AddComponent<engine::Camera>();
        camera->AddComponent<engine::ui::UICamera>();
        auto source = resources.LoadPrefab("UIB_Basic", QeE_PRELOAD_TYPE::None);
        if (source == nullptr)
        {
            _error = "the HUD's template did not load";
            return;
        }
        _hudObject = source->Instantiate(root);
        _hud = _hudObject != nullptr ? _hudObject->GetComponent<Ingame_Basic>() : nullptr;
        if (_hud == nullptr)
        {
            _error = "the HUD's template holds no HUD";
            return;
        }
        IngamePanelManager::Instance().openAllStaticPanel();
        // The HUD's first frame binds it to the match; what is raised before it would be lost.
        Frame();

        for (int i = 0; i < kStatusEffects; ++i)
        {
            const int32_t stack = i % 2 == 0 ? 1 + i % 3 : -1;
            player.UpdateEffectContext(
                M::StatusEffect(kFirstEffect + i, stack, stack < 0 ? 0 : 3, kEffectSeconds, true));
        }
        Run(kWarmUpFrames);
        Check();
        if (_side == Side::Bare && _error.empty())
            DisableHud();
    }
    ~HudWorld()
    {
        Ingame::inst.reset();
        engine::Runtime::Instance().Reset();
        QeResourceManager::ResetInstanceForTests();
        MatchSeams::Reset();
        GameDB::skill.reset();
    }
    HudWorld(const HudWorld&) = delete;
    HudWorld& operator=(const HudWorld&) = delete;

    [[nodiscard]] const std::string& Error() const { return _error; }

    // The block of measured frames.
    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            if (_side == Side::Hud || !_disabled)
                Feed();
            Frame();
        }
    }

    [[nodiscard]] int DrawCalls() const { return _drawCalls; }
    [[nodiscard]] size_t DrawnWidgets() const { return _drawn; }
    [[nodiscard]] size_t Objects() const { return _objects; }
    [[nodiscard]] size_t Components() const { return _components; }
    [[nodiscard]] size_t HudComponents() const { return _hudComponents; }
    [[nodiscard]] size_t Widgets() const { return _widgets; }
    [[nodiscard]] size_t TimingIcons() const { return _timingIcons; }
    [[nodiscard]] int32_t LoggedLines() const { return _loggedLines; }
    [[nodiscard]] int32_t ExpSteps() const { return _expSteps; }
    [[nodiscard]] size_t Routines() const { return _routines; }

    // What the frames keep moving, counted at the end of a block.
    void CountMoving()
    {
        if (PanelStatusIcon* icons = PanelStatusIcon::Instance())
        {
            _timingIcons = 0;
            for (const auto& [id, icon] : icons->p_statusEffects())
                if (icon.Get() != nullptr && icon->p_remaining() > 0.0f)
                    ++_timingIcons;
        }
        if (auto* log = _hudObject->GetComponentInChildren<ActionLogUI>())
            _loggedLines = log->p_totalLogCount();
        _sweeping = 0;
        for (SkillButton* button :
             {_hud->p_fieldSkillButton(), _hud->p_potentialButton(), _hud->p_combatSkillButton()})
            _sweeping += button != nullptr && button->isProgress ? 1 : 0;
        _routines = engine::Runtime::Instance().RunningRoutineCount();
    }
    // Every icon still times and every button still sweeps.
    [[nodiscard]] bool StillMoving() const { return _timingIcons == kStatusEffects && _sweeping == 3; }

private:
    // The changes of frame `_frame`, raised as the socket raises them.
    void Feed()
    {
        IngameEventManager& bus = Ingame::inst->eventManager();
        M::CharacterAbility& ability = Ingame::inst->player().ability;
        if (_frame % 300 == 0)
            for (int32_t id : {kFieldSkill, kCombatSkill, kPotentialSkill})
                bus.StartSkillCoolTime(GameDB::skill->Find(id), kCoolDown, kCoolDown, 0, 0);
        if (_frame % 20 == 0)
        {
            const float before = ability.health;
            ability.health = before > 60.0f ? 45.0f : 85.0f;
            bus.UpdateCharacterHealth(ability.health - before, ability.health, ability.maxHealth);
        }
        if (_frame % 20 == 10)
        {
            const float before = ability.stamina;
            ability.stamina = before > 50.0f ? 35.0f : 75.0f;
            bus.UpdateCharacterStamina(ability.stamina - before, ability.stamina, ability.maxStamina);
        }
        if (_frame % 30 == 0)
        {
            ability.exp = ability.exp > 0.5f ? 0.2f : 0.8f;
            bus.UpdateCharacterLevelAndExp(ability.level, ability.exp, false);
            ++_expSteps;
        }
        if (_frame % 4 == 0)
            bus.MakeActionLog(AllLogType::LOG, kLogLines[static_cast<size_t>(_frame / 4) % kLogLines.size()]);
        ++_frame;
    }

    void Frame()
    {
        _clock->Advance(kFrame);
        engine::Runtime::Instance().Tick();
        const std::vector<engine::ui::UIWidget*> order = engine::ui::WidgetsInDrawOrder();
        _drawCalls = engine::ui::ActiveDrawCallCount();
        _drawn = order.size();
        benchmark::DoNotOptimize(order.data());
    }

    // The workload is what it should be before anything is timed.
    void Check()
    {
        if (!_hud->IsOpened())
            _error = "the HUD did not open";
        PanelStatusIcon* icons = PanelStatusIcon::Instance();
        if (_error.empty() && (icons == nullptr || icons->p_statusEffects().Size() != kStatusEffects))
            _error = "the status strip does not show the 20 effects";
        CountMoving();
        if (_error.empty() && _sweeping != 3)
            _error = "a skill button is not sweeping";
        if (_error.empty() && _timingIcons != kStatusEffects)
            _error = "not every status icon is timing";
        if (_error.empty() && _loggedLines == 0)
            _error = "the action log shows no line";
        _objects = 0;
        _components = 0;
        _hudComponents = 0;
        _widgets = 0;
        _hudObject->ForEachInSubtree(
            [this](engine::SceneObject& object)
            {
                ++_objects;
                for (engine::Component* component : object.Components())
                {
                    ++_components;
                    _hudComponents += IsEngines(*component) ? 0 : 1;
                    _widgets += dynamic_cast<engine::ui::UIWidget*>(component) != nullptr ? 1 : 0;
                }
                return engine::SceneObject::Visit::Continue;
            });
    }

    static bool IsEngines(const engine::Component& component)
    {
        return component.TypeName().starts_with("engine::");
    }

    // The baseline: what is not the engine's stops; the tree stays as the HUD left it.
    void DisableHud()
    {
        _hudObject->ForEachInSubtree(
            [](engine::SceneObject& object)
            {
                for (engine::Component* component : object.Components())
                    if (!IsEngines(*component))
                    {
                        component->StopAllRoutines();
                        component->CancelInvoke();
                        component->SetEnabled(false);
                    }
                return engine::SceneObject::Visit::Continue;
            });
        _disabled = true;
    }

    Side _side;
    std::shared_ptr<engine::VirtualFrameClock> _clock = std::make_shared<engine::VirtualFrameClock>();
    engine::SceneObject* _hudObject = nullptr;
    Ingame_Basic* _hud = nullptr;
    std::string _error;
    bool _disabled = false;
    int _frame = 0;
    int _drawCalls = 0;
    size_t _drawn = 0;
    size_t _objects = 0;
    size_t _components = 0;
    size_t _hudComponents = 0;
    size_t _widgets = 0;
    size_t _timingIcons = 0;
    int _sweeping = 0;
    size_t _routines = 0;
    int32_t _loggedLines = 0;
    int32_t _expSteps = 0;
};

void RegisterKinds()
{
    engine::ui::RegisterUIComponents();
    engine::RegisterAnimComponents();
    RegisterKitComponents();
    RegisterMatchComponents();
    RegisterHudComponents();
}

// The shipped text table, which the HUD's labels and the log's particle fitting read.
void LoadTexts()
{
    QeResourceManager::ResetInstanceForTests();
    QeResourceManager& resources = QeResourceManager::Instance();
    resources.Init();
    resources.AddBundle(
        std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/common"));
    LocalizationDB::language = SupportLanguage::Korean;
    LocalizationDB::GameTextLoad();
    QeResourceManager::ResetInstanceForTests();
}

void BM_HudFrame(benchmark::State& state)
{
    engine::ScopedFakeServices services;
    services.Device().SetScreenSize(1280, 720);
    RegisterKinds();
    LoadTexts();

    // The figures of the last blocks, for the counters.
    int hudDrawCalls = 0;
    int bareDrawCalls = 0;
    size_t drawn = 0;
    size_t objects = 0;
    size_t components = 0;
    size_t hudComponents = 0;
    size_t widgets = 0;
    size_t timingIcons = 0;
    int32_t loggedLines = 0;
    int32_t expSteps = 0;
    size_t hudRoutines = 0;
    size_t bareRoutines = 0;

    auto block = [&](Side side) -> std::optional<double>
    {
        HudWorld world(side);
        if (!world.Error().empty())
        {
            state.SkipWithError(world.Error().c_str());
            return std::nullopt;
        }
        const int32_t linesBefore = world.LoggedLines();
        const int32_t expBefore = world.ExpSteps();
        const double seconds = bench::AlternateTimer::Time([&] { world.Run(kTimedFrames); });
        world.CountMoving();
        if (side == Side::Hud && !world.StillMoving())
        {
            state.SkipWithError("the HUD's workload settled during the measured frames");
            return std::nullopt;
        }
        if (side == Side::Hud)
        {
            hudRoutines = world.Routines();
            hudDrawCalls = world.DrawCalls();
            drawn = world.DrawnWidgets();
            objects = world.Objects();
            components = world.Components();
            hudComponents = world.HudComponents();
            widgets = world.Widgets();
            timingIcons = world.TimingIcons();
            loggedLines = world.LoggedLines() - linesBefore;
            expSteps = world.ExpSteps() - expBefore;
        }
        else
        {
            bareDrawCalls = world.DrawCalls();
            bareRoutines = world.Routines();
        }
        return seconds;
    };

    const auto [hudSeconds, bareSeconds] = bench::AlternateBlocks(
        state, kTimedFrames, [&] { return block(Side::Hud); }, [&] { return block(Side::Bare); });
    if (state.iterations() == 0 || bareSeconds <= 0.0)
        return;

    const double frames = static_cast<double>(state.iterations()) * kTimedFrames;
    state.counters["hud_us"] = hudSeconds * 1e6 / frames;
    state.counters["bare_us"] = bareSeconds * 1e6 / frames;
    state.counters["ratio"] = hudSeconds / bareSeconds;
    // The share of a 60 fps frame's 16.7 ms one frame of the full HUD takes.
    state.counters["budget_share"] = hudSeconds / frames / kFrameBudgetSeconds;
    state.counters["draw_calls"] = hudDrawCalls;
    state.counters["bare_draw_calls"] = bareDrawCalls;
    state.counters["widgets"] = static_cast<double>(widgets);
    state.counters["widgets_drawn"] = static_cast<double>(drawn);
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["components"] = static_cast<double>(components);
    state.counters["hud_components"] = static_cast<double>(hudComponents);
    state.counters["timing_icons"] = static_cast<double>(timingIcons);
    state.counters["lines_per_block"] = loggedLines;
    state.counters["exp_steps_per_block"] = expSteps;
    state.counters["routines"] = static_cast<double>(hudRoutines);
    state.counters["bare_routines"] = static_cast<double>(bareRoutines);
}
BENCHMARK(BM_HudFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(60);

} // namespace
