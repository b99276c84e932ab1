// One frame of the match's timers and one full record of the own character, each against a plain
// loop doing the same work without the match state around it.
//
// Tick: the player carries 40 skill contexts (each with a cool-down and a duration counting), 30
// status effects and 10 item skills, all far from their end, so no timer ends and no request
// goes out. One frame is one raise of the tick object's handler list with the frame time. The
// baseline holds the same 80 timers as plain pairs of floats behind the same kind of handler
// (std::function), and decrements and tests them the same way. The allocation counter shows what
// a frame allocates; a frame in which no timer ends must allocate nothing, and the benchmark
// fails when it does.
//
// Record: UpdateFieldCharacter with a full record (equipment, bag, ability, wounds, stance,
// familiarity; the health and the stance change every round) while 30 empty handlers listen on
// the events it raises and the 40 skills refresh their shown state. The baseline makes as many empty calls as the record's handlers received.
//
// Each iteration runs the client and its baseline once, alternating which goes first; the time
// shown is the client's, the counters give both and their ratio.

#include "AlternateTimer.h"
#include "CountingNew.h"
#include "data/GameDB.h"
#include "data/tables/SkillDB.h"
#include "engine/log/Log.h"
#include "engine/runtime/FrameClock.h"
#include "engine/runtime/Runtime.h"
#include "match/state/CharacterSkillContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/IngameProgress.h"
#include "match/state/PlayerContext.h"
#include "model/records/FieldCharacter.h"
#include "model/records/MatchSeams.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace
{
namespace M = Varnholt::Model;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kFar = 1.0e9f;

class NoDelay : public IMatchLatency
{
public:
    [[nodiscard]] std::optional<float> GetLatency() const override { return 0.0f; }
};

SkillData Row(int32_t id, SkillHolder holder)
{
    SkillData row;
    row.id = id;
    row.skillId = id;
    row.skillType = SkillType::FIELD;
    row.holder = holder;
    return row;
}

M::SkillStatus Status(int32_t id)
{
    M::SkillStatus status;
    status.skillId = id;
    status._duration = kFar;
    status._coolTime = kFar;
    status.initialDuration = kFar;
    status.initialCoolTime = kFar;
    return status;
}

// Skill ids the factory gives the plain context, so readiness does no lookups of its own.
constexpr int32_t kFirstSkill = 7001;
constexpr int32_t kFirstEffect = 17001;
constexpr int32_t kFirstItemSkill = 27001;

struct Match
{
    std::shared_ptr<IngameEventManager> bus = std::make_shared<IngameEventManager>();
    std::unique_ptr<PlayerContext> player;
    M::FieldCharacter record;
    std::vector<engine::Subscription> listeners;
    long handlerCalls = 0;

    Match()
    {
        engine::Logger::SetSink(nullptr);
        engine::Runtime::Instance().Reset(std::make_shared<engine::VirtualFrameClock>());
        MatchSeams::InstallLatency(std::make_shared<NoDelay>());
        auto skills = std::make_shared<SkillDB>();
        for (int32_t i = 0; i < 40; ++i)
            skills->skillData.push_back(Row(kFirstSkill + i, SkillHolder::CHARACTER));
        for (int32_t i = 0; i < 30; ++i)
            skills->skillData.push_back(Row(kFirstEffect + i, SkillHolder::CHARACTER));
        for (int32_t i = 0; i < 10; ++i)
            skills->skillData.push_back(Row(kFirstItemSkill + i, SkillHolder::ITEM));
        GameDB::skill = skills;

        player = std::make_unique<PlayerContext>(bus);
        for (int32_t i = 0; i < 40; ++i)
        {
            const M::SkillStatus status = Status(kFirstSkill + i);
            player->AddSkillContext(*skills->Find(kFirstSkill + i))->Init(&status);
        }
        for (int32_t i = 0; i < 30; ++i)
        {
            M::StatusEffect effect;
            effect.skillId = kFirstEffect + i;
            effect.duration = kFar;
            player->UpdateEffectContext(effect);
        }
        for (int32_t i = 0; i < 10; ++i)
            player->AddItemSkillContext(Status(kFirstItemSkill + i));

        record.userNickname = "Ansel";
        record.characterAbility = M::CharacterAbility();
        record.characterAbility->maxHealth = 100.0f;
        record.characterAbility->health = 80.0f;
        record.characterAbility->maxStamina = 100.0f;
        record.characterAbility->stamina = 60.0f;
        record.characterAbility->level = 4;
        record.inventory = M::Inventory();
        record.inventory->capacity = 8;
        record.equipments = M::Equipments();
        record.woundTypes = std::vector<WoundType>{WoundType::ARM};
        record.characterStance = CharacterStance::BATTLE;
        record.characterHealthStatus = M::HealthStatus::SLIGHT;

        // 30 listeners, three on each of ten events a full record raises.
        auto count = [this](auto&&...) { ++handlerCalls; };
        for (int copy = 0; copy < 3; ++copy)
        {
            listeners.push_back(bus->OnEquipmentsUpdated.Subscribe(count));
            listeners.push_back(bus->OnUpdateInventory.Subscribe(count));
            listeners.push_back(bus->OnUpdateCharacterLevelAndExp.Subscribe(count));
            listeners.push_back(bus->OnUpdateCharacterOffenceAndDeffence.Subscribe(count));
            listeners.push_back(bus->OnUpdateCharacterHealth.Subscribe(count));
            listeners.push_back(bus->OnUpdateCharacterStamina.Subscribe(count));
            listeners.push_back(bus->OnUpdateHealthStatus.Subscribe(count));
            listeners.push_back(bus->OnUpdateBattleAbility.Subscribe(count));
            listeners.push_back(bus->OnUpdateEquipFamiliarity.Subscribe(count));
            listeners.push_back(bus->OnUpdateCharacterStance.Subscribe(count));
        }
    }

    // The ability of a record is applied once; each round sends it as a new one.
    void ApplyRecord()
    {
        record.characterAbility->isAlreadyUsed = false;
        record.characterAbility->health = record.characterAbility->health == 80.0f ? 70.0f : 80.0f;
        record.characterStance =
            record.characterStance == CharacterStance::BATTLE ? CharacterStance::AVOID : CharacterStance::BATTLE;
        player->UpdateFieldCharacter(&record);
    }
};

Match& TheMatch()
{
    static Match match;
    return match;
}

void Report(benchmark::State& state, const bench::AlternateTimer& timer)
{
    const double iterations = static_cast<double>(state.iterations());
    state.counters["client_ns"] = timer.ClientTotal() * 1e9 / iterations;
    state.counters["baseline_ns"] = timer.BaselineTotal() * 1e9 / iterations;
    state.counters["ratio"] = timer.ClientTotal() / timer.BaselineTotal();
}

// The baseline's timers: what the contexts count, as plain numbers behind plain handlers.
struct PlainTimers
{
    struct Pair
    {
        float cooltime = kFar;
        float duration = kFar;
    };
    std::vector<Pair> pairs = std::vector<Pair>(80);
    std::vector<std::function<void(float)>> handlers;
    long ended = 0;

    PlainTimers()
    {
        for (Pair& pair : pairs)
            handlers.emplace_back(
                [this, &pair](float tick)
                {
                    if (pair.cooltime > 0.0f && (pair.cooltime -= tick) <= 0.0f)
                        ++ended;
                    if (pair.duration > 0.0f && (pair.duration -= tick) <= 0.0f)
                        ++ended;
                });
    }
    void Frame(float tick)
    {
        for (const auto& handler : handlers)
            handler(tick);
    }
};

void BM_TickFrame(benchmark::State& state)
{
    Match& match = TheMatch();
    IngameProgress* progress = IngameProgress::Instance();
    if (progress->UpdateObservers.HandlerCount() != 80)
    {
        state.SkipWithError("the tick does not hold the 80 timers");
        return;
    }
    PlainTimers plain;
    bench::AlternateTimer timer;
    long allocations = 0;
    for (auto _ : state)
    {
        state.SetIterationTime(timer.Step(
            [&] { allocations += bench::CountAllocations([&] { progress->UpdateObservers.Invoke(kFrame); }); },
            [&] { plain.Frame(kFrame); }));
    }
    benchmark::DoNotOptimize(plain.ended);
    benchmark::DoNotOptimize(match.player.get());
    Report(state, timer);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    if (allocations != 0)
        state.SkipWithError("a frame in which no timer ends allocated");
}
BENCHMARK(BM_TickFrame)->UseManualTime()->Unit(benchmark::kNanosecond);

void BM_FullRecord(benchmark::State& state)
{
    Match& match = TheMatch();
    match.handlerCalls = 0;
    match.ApplyRecord();
    const long callsPerRecord = match.handlerCalls;
    if (callsPerRecord < 30)
    {
        state.SkipWithError(("the record reached its listeners " + std::to_string(callsPerRecord) + " times").c_str());
        return;
    }
    std::vector<std::function<void()>> empty(static_cast<size_t>(callsPerRecord), [] {});
    bench::AlternateTimer timer;
    for (auto _ : state)
    {
        state.SetIterationTime(timer.Step([&] { match.ApplyRecord(); },
                                          [&]
                                          {
                                              for (const auto& call : empty)
                                                  call();
                                          }));
    }
    Report(state, timer);
    state.counters["handler_calls"] = benchmark::Counter(static_cast<double>(callsPerRecord));
}
BENCHMARK(BM_FullRecord)->UseManualTime()->Unit(benchmark::kNanosecond);

} // namespace
