#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class PlayerSkillContext;
class Spectator_StatusIcon;

// The watched player's main skills beside the centre stage: the icon slots are the
// Spectator_StatusIcon children of its object, in order. A class skill or a potential skill takes
// the next free slot; what finds no slot is left out. Main thread only.
class PlayerMainSkillUI : public engine::Component
{
public:
    // Rebuilds the row for the class and its running skills; `callback` gets the skill ids shown.
    void Change(int32_t charClass, const std::vector<std::shared_ptr<PlayerSkillContext>>& contexts,
                const std::function<void(const std::vector<int32_t>&)>& callback);
    // Refreshes the slot of the context's skill; false when the row shows no such skill.
    bool UpdateSkillStatus(const PlayerSkillContext& ctx);

    [[nodiscard]] const std::vector<engine::Ref<Spectator_StatusIcon>>& p_iconObjects() const
    {
        return iconObjects;
    }
    [[nodiscard]] Spectator_StatusIcon* SlotOf(int32_t skillId) const;

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<Spectator_StatusIcon>> iconObjects;
    engine::OrderedMap<int32_t, engine::Ref<Spectator_StatusIcon>> skillInfos;
};
