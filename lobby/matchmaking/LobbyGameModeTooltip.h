#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "model/records/League.h"
#include "model/records/PlayMode.h"

#include <string>
#include <vector>

namespace engine::ui
{
class UILabel;
class UISprite;
} // namespace engine::ui

// What a row of the mode tooltip says; the kind picks its colours.
enum class SummaryEntryType
{
    None = 0,
    Noraml = 1,
    Warning = 2,
    Mode = 3,
    Reward = 4,
};

struct SummaryEntry
{
    SummaryEntryType entryType = SummaryEntryType::None;
    std::string mainText;
    std::string subText;
    float topMarginY = 0.0f;
};

// One row of the mode tooltip: a main line ("Label_Main") with an optional second line
// ("Label_Sub") right under it.
class LobbyGameModeTootipEntry : public engine::Component
{
public:
    // Keeps x; sets the local y.
    void SetPosition(float y);
    // Fills the row and returns the height it takes.
    float SetText(SummaryEntryType entryType, const std::string& mainText, const std::string& subText);

    [[nodiscard]] SummaryEntryType entryType() const { return _entryType; }
    [[nodiscard]] engine::ui::UILabel* mainDesc() const { return _mainDesc.Get(); }
    [[nodiscard]] engine::ui::UILabel* subDesc() const { return _subDesc.Get(); }

protected:
    void Awake() override;

private:
    void Bind();

    engine::Ref<engine::ui::UILabel> _mainDesc;
    engine::Ref<engine::ui::UILabel> _subDesc;
    SummaryEntryType _entryType = SummaryEntryType::None;
    bool _bound = false;
};

// The tooltip that sums up a game mode: the normal tiers open to the player's league with their
// limits and leagues, a reward note in the lower leagues, a free-trial note, or the tournament's
// summary. Its rows are the LobbyGameModeTootipEntry components under "Summaries", in order; the
// sprite "Background" is sized to what they use. Main thread only.
class LobbyGameModeTooltip : public engine::Component
{
public:
    static constexpr float Entry_Margin_Y = 25.0f;

    // Hides every row.
    void Init();
    // Fills and lays out the tooltip for the mode; modes other than NORMAL and TOURNURMENT show
    // nothing.
    void SetSummary(PlayMode mode, Varnholt::Model::League league, bool isFreeTrial);

    // The rows in layout order.
    [[nodiscard]] const std::vector<engine::Ref<LobbyGameModeTootipEntry>>& summaries() const { return _summaries; }
    // The entries of the last SetSummary, shown or not.
    [[nodiscard]] const std::vector<SummaryEntry>& entries() const { return _entries; }

protected:
    void Awake() override;

private:
    void Bind();
    void SortEntries();

    std::vector<engine::Ref<LobbyGameModeTootipEntry>> _summaries;
    engine::Ref<engine::ui::UISprite> _background;
    engine::Ref<engine::SceneObject> _transSummaries;
    std::vector<SummaryEntry> _entries;
    bool _bound = false;
};
