#pragma once

#include "model/records/FieldCharacter.h"

#include <cstdint>
#include <functional>
#include <optional>

// Tells the match server that a skill timer of the own character ran out, so it answers the
// skill's new state ("finishSkillDuration"). The callback gets the status, or none when the
// request failed; it never runs when nothing was sent (the match has ended, or no match socket).
// Returns false when there is no match socket (local scripted play): nobody will ever answer.
[[nodiscard]] bool
RequestSkillFinish(int32_t skillId,
                   std::function<void(const std::optional<Varnholt::Model::SkillStatus>&)> callback);
