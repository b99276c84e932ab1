#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Subscription.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace engine::ui
{
class UILabel;
}

// The match HUD's notice column ("ActionLog/ActionNoticeLog" below the main HUD): the server's
// notices (OnSendNotiMsg of the match bus), in yellow, at least 2 s apart. A notice is queued;
// the show routine, while notices wait, puts the oldest into the next slot in turn at
// `initPosY`, moves every shown slot up by its height plus 20 in 0.05 s (snapping to whole
// units), plays the chat sound and waits 2 s of game time. The slots are the column's children
// that carry a label, in child order; each fades as its alpha tween (from the template) says,
// restarted for every notice it takes.
//
// The column listens while it is enabled. Disabling it ends the show routine with the object
// (routines stop when their host goes inactive): the notices left wait, and the routine starts
// again when the column is enabled anew. Main thread only.
class ActionNoticeLogUI : public engine::Component
{
public:
    static constexpr int widthSize = 440;
    static constexpr double kMoveSeconds = 0.05;
    static constexpr double kShowSeconds = 2.0;
    static constexpr float kLineSpacing = 20.0f;
    static constexpr const char* kNoticeColor = "[ffdf48]{0}[-]";

    // The bus handler: queues the notice in the notice colour and starts the show routine
    // unless it runs.
    void ShowLog(const std::string& message);

    // ---- State, for the HUD and tests ----

    [[nodiscard]] size_t SlotCount() const { return log.size(); }
    // The slot's label (null when out of range or destroyed).
    [[nodiscard]] engine::ui::UILabel* Slot(size_t index) const;
    // The show routine runs.
    [[nodiscard]] bool p_moveEnd() const { return moveEnd; }
    [[nodiscard]] size_t p_queuedCount() const { return queLog.size(); }
    // The slot the next notice takes.
    [[nodiscard]] int32_t p_index() const { return _index; }
    [[nodiscard]] const std::map<int32_t, float>& p_posYList() const { return posYList; }

    // Reads "initPosY" and "gapPosY".
    void ReadProperties(const engine::PropertyReader& read) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine UpdateLog();
    void setLog(int32_t index, const std::string& text);
    void setPosY(engine::SceneObject& slot, float labelHeight);
    void InsertPosYList(int32_t index, float gap);
    void moveUpAllLog();

    std::vector<engine::Ref<engine::ui::UILabel>> log;
    float initPosY = -206.0f;
    float gapPosY = 60.0f;
    std::deque<std::string> queLog;
    float readyPosY = 0.0f;
    bool moveEnd = false;
    int32_t _index = 0;
    std::map<int32_t, float> posYList;
    engine::Subscription _onNotice;
};
