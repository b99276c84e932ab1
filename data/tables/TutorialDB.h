#pragma once

#include "data/tables/TutorialConditionData.h"
#include "engine/json/RecordInfo.h"
#include "engine/reflect/Enum.h"
#include "model/records/Goods.h"
#include "model/records/UserTutorial.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Varnholt::Net::REST
{
struct Tutorial_List;
}

// The reward of one tutorial.
struct TutorialTransmit
{
    int32_t code = 0;
    int32_t tutorialNum = 0;
    std::vector<Varnholt::Model::Goods> goods;
};
VH_JSON_RECORD(TutorialTransmit, (code, "cod"), (tutorialNum, "ttn"), (goods, "gds"))
VH_JSON_RECORD_EXTERN(TutorialTransmit)

// The tutorial rewards ("tutorial") and, beside them, the player's tutorial states, which the
// lobby's data load sets (Set_UserTutorial) on the table the loader stored in GameDB. The states
// are not table rows: they change on a table that is otherwise read-only, and a reload of the table
// starts without them until the lobby sets them again. Main thread only.
class TutorialDB
{
public:
    struct Model
    {
        std::vector<TutorialTransmit> tutorial;
        VH_JSON_FRIEND_RECORD(Model, (tutorial))
        VH_JSON_FRIEND_RECORD_EXTERN(Model)
    };

    std::vector<TutorialTransmit> lstReward;

    TutorialDB() = default;
    explicit TutorialDB(Model model) : lstReward(std::move(model.tutorial)) {}

    // Stores the answer's states; a null list logs "Tutorial_List is null." and changes nothing.
    void Set_UserTutorial(const Varnholt::Net::REST::Tutorial_List* list) const;
    // The player's state of the tutorial, or null (also before any list was set).
    const Varnholt::Model::UserTutorial* Find_UserTutorial(int32_t tutorialNum) const;
    const TutorialTransmit* Find_TutorialReward(int32_t tutorialNum) const;
    // False for 0 and for a tutorial without a state; otherwise whether it is cleared.
    bool IsClearTutorial(int32_t tutorialNum) const;

    const std::optional<std::vector<Varnholt::Model::UserTutorial>>& lstUserTutorial() const
    {
        return _lstUserTutorial;
    }

private:
    mutable std::optional<std::vector<Varnholt::Model::UserTutorial>> _lstUserTutorial;
};
