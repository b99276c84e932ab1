/*
 * Turns a play mode and a league into a list of text entries and lays them out as rows from the
 * top down. SetSummary hides the rows, rebuilds _entries and hands over to SortEntries, which
 * pairs entry and row by index, stacks the rows by the height each reports and sizes the
 * background to the total. Both components look up their parts through a Bind that works once and
 * is called from Awake as well as from the methods that need the parts, so they can be used before
 * Awake has run.
 */
#include "lobby/matchmaking/LobbyGameModeTooltip.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "lobby/matchmaking/NormalMatchingModeExt.h"
#include "model/records/LeagueExtension.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
namespace M = Varnholt::Model;

engine::ui::UILabel* LabelOf(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* child = root != nullptr ? root->FindDescendant(name) : nullptr;
    return child != nullptr ? child->GetComponent<engine::ui::UILabel>() : nullptr;
}

// The colour markup put before the main and the sub text of each kind.
struct Prefixes
{
    const char* main;
    const char* sub;
};

// The result goes directly in front of the text, so a main text "A" of a Warning entry becomes
// "[eb3d3e]A". Kinds without a case get no markup and keep the label's own colour.
Prefixes PrefixesOf(SummaryEntryType type)
{
    switch (type)
    {
    case SummaryEntryType::Warning:
        return {"[eb3d3e]", ""};
    case SummaryEntryType::Mode:
        return {"[ffffff]", "[4BAFEFFF]"};
    case SummaryEntryType::Noraml:
    case SummaryEntryType::Reward:
        return {"[ffffff]", ""};
    default:
        return {"", ""};
    }
}
} // namespace

// ---- A row ----

void LobbyGameModeTootipEntry::Awake()
{
    Bind();
}

void LobbyGameModeTootipEntry::Bind()
{
    if (_bound)
        return;
    // Set before the search, so a missing child is looked for and logged once and not at each
    // later call. A missing "Label_Sub" is not logged, since the second line is optional.
    _bound = true;
    _mainDesc = LabelOf(Owner(), "Label_Main");
    _subDesc = LabelOf(Owner(), "Label_Sub");
    if (!_mainDesc)
        QeLogger::LogError("Not found child in " + Owner()->Name() + " : Label_Main");
}

void LobbyGameModeTootipEntry::SetPosition(float y)
{
    engine::Vector3 position = Owner()->LocalPosition();
    position.y = y;
    Owner()->SetLocalPosition(position);
}

float LobbyGameModeTootipEntry::SetText(SummaryEntryType entryType, const std::string& mainText,
                                        const std::string& subText)
{
    Bind();
    _entryType = entryType;
    engine::ui::UILabel* main = _mainDesc.Get();
    engine::ui::UILabel* sub = _subDesc.Get();
    // Both labels are emptied first because rows are reused; without this a row that had a second
    // line would keep showing it for an entry that has none.
    if (main != nullptr)
        main->SetText(std::string());
    if (sub != nullptr)
        sub->SetText(std::string());
    const Prefixes prefixes = PrefixesOf(entryType);

    float height = 0.0f;
    if (main != nullptr && !mainText.empty())
    {
        main->SetText(prefixes.main + mainText);
        height = static_cast<float>(main->Height());
    }
    // Without a second line the main label's line spacing is taken off the height: a main label 40
    // high with a spacing of 4 gives 36.
    if (subText.empty() || sub == nullptr)
        return height - (main != nullptr ? main->SpacingY() : 0.0f);
    sub->SetText(prefixes.sub + subText);
    const engine::Vector3 mainPosition = main != nullptr ? main->Owner()->LocalPosition() : engine::Vector3{};
    // The second line starts where the main text ends, and y falls as it goes down: with the main
    // label at y 0 and 40 high, it is placed at -40. If it is 20 high, the row reports 60.
    sub->Owner()->SetLocalPosition({mainPosition.x, mainPosition.y - height, mainPosition.z});
    return height + static_cast<float>(sub->Height());
}

// ---- The tooltip ----

void LobbyGameModeTooltip::Awake()
{
    Bind();
}

void LobbyGameModeTooltip::Bind()
{
    if (_bound)
        return;
    _bound = true;
    if (engine::SceneObject* background = Owner()->FindDescendant("Background"))
        _background = background->GetComponent<engine::ui::UISprite>();
    _transSummaries = Owner()->FindDescendant("Summaries");
    if (!_transSummaries)
    {
        QeLogger::LogError("Not found child in " + Owner()->Name() + " : Summaries");
        return;
    }
    // Each child of "Summaries" becomes a row, in child order, and gets the component if it has
    // none. This order decides which entry a row shows.
    for (engine::SceneObject* row : _transSummaries->Children())
    {
        auto* entry = row->GetComponent<LobbyGameModeTootipEntry>();
        if (entry == nullptr)
            entry = row->AddComponent<LobbyGameModeTootipEntry>();
        _summaries.emplace_back(entry);
    }
}

void LobbyGameModeTooltip::Init()
{
    Bind();
    for (const auto& row : _summaries)
        if (LobbyGameModeTootipEntry* entry = row.Get())
            entry->Owner()->SetActive(false);
}

void LobbyGameModeTooltip::SetSummary(PlayMode mode, M::League league, bool isFreeTrial)
{
    // Hiding the rows and clearing the entries comes before any early return, so a league without
    // tiers leaves no rows of the previous summary on screen.
    Init();
    _entries.clear();
    if (mode == PlayMode::NORMAL)
    {
        const std::vector<M::NormalMatchingMode> tiers = M::LeagueExtension::GetDifficulty(league);
        if (tiers.empty())
        {
            QeLogger::LogError("[SetSummary] does not exist difficulties");
            return;
        }
        // One entry for each tier comes first, then the reward note, then the free-trial note. The
        // note's size test protects tiers[1], and its second argument is a colour, so
        // "[{1}]50%[-]" turns into "[eb3d3e]50%[-]".
        for (const M::NormalMatchingMode tier : tiers)
            _entries.push_back({SummaryEntryType::Mode,
                                NormalMatchingModeExt::GetName(tier) + ": " + NormalMatchingModeExt::GetModeDesc(tier),
                                NormalMatchingModeExt::GetLeagueDesc(tier), Entry_Margin_Y});
        // The lower leagues are paid extra for choosing the harder of their two tiers.
        if (M::LeagueExtension::IsHerbivoreLeague(league) && tiers.size() >= 2)
            _entries.push_back({SummaryEntryType::Reward,
                                LocalizationDB::StringFormat(
                                    "{0} 입장시\\n금화 [{1}]50%[-] 추가 지급\\n경험치 [{1}]30%[-] 추가 지급",
                                    NormalMatchingModeExt::GetName(tiers[1]), "eb3d3e"),
                                std::string(), Entry_Margin_Y});
        if (isFreeTrial)
            _entries.push_back({SummaryEntryType::Noraml,
                                LocalizationDB::Dynamic("무료 체험 캐릭터는\\n최고등급으로 출전됩니다."), std::string(),
                                Entry_Margin_Y});
    }
    else if (mode == PlayMode::TOURNURMENT)
        _entries.push_back(
            {SummaryEntryType::Mode, LocalizationDB::Dynamic("TOURNAMENT_TOOLTIP_03"), std::string(), Entry_Margin_Y});
    // A mode with no branch above arrives here with an empty list, which SortEntries logs before
    // it returns.
    SortEntries();
}

// Keeps the entries in the order they were added and only places them. Entries beyond the number
// of rows stay in _entries but are not shown.
void LobbyGameModeTooltip::SortEntries()
{
    if (_entries.empty())
    {
        QeLogger::LogError("[SortEntries] does not exist entries");
        return;
    }
    const size_t shown = std::min(_entries.size(), _summaries.size());
    float y = 0.0f;
    for (size_t i = 0; i < shown; ++i)
    {
        LobbyGameModeTootipEntry* row = _summaries[i].Get();
        // A row that is gone is skipped together with its entry; y does not move, so the next row
        // closes the gap.
        if (row == nullptr)
            continue;
        const SummaryEntry& entry = _entries[i];
        row->Owner()->SetActive(true);
        row->SetPosition(y - entry.topMarginY);
        const float height = row->SetText(entry.entryType, entry.mainText, entry.subText);
        // y is the bottom of the last row and runs negative. With margins of 25 and rows 60 and 36
        // high, the first row is placed at -25 and ends at -85, and the second is placed at -110
        // and ends at -146.
        y = y - entry.topMarginY - height;
    }
    // The width stays as it is. The height is the distance used plus one margin at the bottom: in
    // the example above, 146 + 25 = 171.
    if (engine::ui::UISprite* background = _background.Get())
        background->SetDimensions(background->Width(), static_cast<int>(std::lround(std::fabs(y) + Entry_Margin_Y)));
    if (engine::SceneObject* parent = _transSummaries.Get())
    {
        engine::Vector3 position = parent->LocalPosition();
        // Raises the group by one margin, which offsets the margin already placed above the first
        // row.
        position.y = Entry_Margin_Y;
        parent->SetLocalPosition(position);
    }
}
