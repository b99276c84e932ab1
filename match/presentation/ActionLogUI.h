#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace engine
{
class SceneObject;
}

// Declared with the match bus (match/state/IngameEventManager.h): LOG 0, EMOJI 1.
enum class AllLogType : int32_t;

// One line waiting for the action-log column.
struct AllLogInfo
{
    AllLogType Type{}; // LOG
    std::string Text;
    // The emoji's sprite name; empty for a text line.
    std::string emoji;
};

// The match HUD's action log ("ActionLog/ActionLog" below the main HUD): the running text of
// what happens to the player, in a column that scrolls upward. Every line raised on the match
// bus (OnActionLog) is queued; a refresh every 0.05 s of game time (the first at once) shows at
// most one line, and only once the column's previous move has ended. A new line enters at
// `initPosY` and every shown line moves up by the new line's height (a text line's label height
// plus 20, an emoji line's picture height) in 0.05 s, snapping to whole units. The line slots
// are the column's children that carry an ActionLogObject, in child order; once every slot has
// been used, the oldest one takes the newest line. Each slot fades as its alpha tween (from the
// template) says, restarted for every line it takes.
//
// The column subscribes to the bus of the match root that is current when it is created and
// leaves it when destroyed; it decides nothing. Main thread only.
class ActionLogUI : public engine::Component
{
public:
    static constexpr int widthSize = 440;
    static constexpr double kRefreshSeconds = 0.05;
    static constexpr double kMoveSeconds = 0.05;
    // Added to a text line's label height.
    static constexpr float kLineSpacing = 20.0f;
    static constexpr const char* kRefreshName = "updateLog";

    // The bus handler: an empty message is ignored; the text has its Korean particles fitted
    // (the raw text when the fitting fails) and joins the queue.
    void ReceiveMessage(AllLogType type, const std::string& message, const std::string& emoji);
    // Queues a line as it is, without the particle fitting.
    void showLog(AllLogType logType, const std::string& content, const std::string& emoji);
    // The refresh: shows the oldest queued line when the column is at rest.
    void updateLog();
    // Stops the refresh (enabling the column starts it again).
    void Stop();
    // Hides every slot.
    void deActiveAllLog();
    // Every slot has been used at least once.
    [[nodiscard]] bool IsFullLog() const;

    // ---- State, for the HUD and tests ----

    [[nodiscard]] size_t SlotCount() const { return log.size(); }
    // The slot of that index (null when out of range or destroyed).
    [[nodiscard]] engine::SceneObject* Slot(size_t index) const;
    [[nodiscard]] float p_initPosY() const { return initPosY; }
    [[nodiscard]] float p_gapPosY() const { return gapPosY; }
    [[nodiscard]] int32_t p_totalLogCount() const { return totalLogCount; }
    [[nodiscard]] bool p_moveEnd() const { return moveEnd; }
    [[nodiscard]] size_t p_queuedCount() const { return queLog.size(); }
    // Slot indices in the order of use, oldest first.
    [[nodiscard]] const std::deque<int32_t>& p_queOrder() const { return queOrder; }
    // The gap of the line last shown in each used slot.
    [[nodiscard]] const std::map<int32_t, float>& p_posYList() const { return posYList; }
    [[nodiscard]] bool IsRefreshing() const { return IsInvoking(kRefreshName); }

    // Reads "initPosY" and "gapPosY".
    void ReadProperties(const engine::PropertyReader& read) override;
    const engine::NamedCallTable* NamedCalls() const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void init();
    void addLog(AllLogInfo info);
    int32_t getOrder();
    void setLog(int32_t order, const AllLogInfo& info);
    void setPosY(engine::SceneObject& slot, float labelHeight);
    void InsertPosYList(int32_t order, float gap);
    void moveUpAllLog();
    void moveUp(engine::SceneObject& slot);
    void setMoveEnd();

    std::vector<engine::Ref<engine::SceneObject>> log;
    float initPosY = -374.0f;
    float gapPosY = 60.0f;
    int32_t totalLogCount = 0;
    std::deque<int32_t> queOrder;
    std::deque<AllLogInfo> queLog;
    float readyPosY = 0.0f;
    int32_t curOrder = 0;
    bool moveEnd = true;
    std::map<int32_t, float> posYList;
    engine::Subscription _onActionLog;
};
