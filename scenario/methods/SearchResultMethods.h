#pragma once

#include "scenario/ScenarioMethod.h"

#include <cstdint>
#include <string_view>

// What the next search of a scripted match finds: an item of the current area, an animal or an
// enemy player. The find goes into the search controller's pending result; a fight is prepared
// whole on the scripted game context's stack, from which the attack takes it.
namespace Scenario::ScenarioMethods::Tutorial
{

class SearchResult : public ScenarioMethod
{
public:
    using ScenarioMethod::ScenarioMethod;
    std::string_view GetID() const override { return "searchResult"; }
    bool IsBlockMethod() const override { return true; }
    // Prepares the find; a bad enumeration name or number fails here, after what was written.
    void Start(JobContext& context) override;
    // Waits until the find or the fight has been used up, then clears the pending result.
    bool Update(JobContext& context) override;

    // The player's side of every prepared fight.
    static constexpr int32_t kPlayerWeapon = 11007;
    // What an animal leaves: two kinds to pick from, and the three kinds a kill drops.
    static constexpr int32_t kMonsterDropA = 32004;
    static constexpr int32_t kMonsterDropB = 31104;
    static constexpr int32_t kMonsterKillDropC = 31011;
    // Where a scripted enemy is met.
    static constexpr int32_t kEnemyField = 23;

private:
    void PrepareItem(JobContext& context);
    void PrepareMonster(JobContext& context);
    void PrepareEnemy(JobContext& context);

    // Set when the job prepared nothing it could wait on: it ends at its first check.
    bool _endAtOnce = false;
};

} // namespace Scenario::ScenarioMethods::Tutorial
