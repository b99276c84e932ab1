/*
 * Shows a random gameplay tip suited to the player's league and changes it at intervals. Awake
 * finds the two labels from the paths that ReadProperties stored, then OnEnable and the timer in
 * Update both lead to UpdateTip. That method picks the league's tip group, draws a number and
 * builds the text keys for title and content.
 */
#include "lobby/shell/LobbyUserGameTip.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UILabel.h"
#include "model/records/League.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"

namespace
{
using Varnholt::Model::League;

// The path is a view and owns no text; GroupOf fills it from string literals, which live as long
// as the program.
struct TipGroup
{
    std::string_view path;
    int count;
};

// The tip group of a league; a player without a user reads as the lowest league.
TipGroup GroupOf(League league)
{
    const int32_t value = engine::Enum<League>::ToUnderlying(league);
    // The tests run upwards and rely on the enum's numeric order. The first two bounds are
    // exclusive, so RABBIT5 itself falls into the rabbit group; the ELEPHANT1 bound is inclusive.
    if (value < engine::Enum<League>::ToUnderlying(League::RABBIT5))
        return {"Mouse/", LobbyUserGameTip::mouseCount};
    if (value < engine::Enum<League>::ToUnderlying(League::HORSE5))
        return {"Rabbit/", LobbyUserGameTip::rabbitCount};
    if (value <= engine::Enum<League>::ToUnderlying(League::ELEPHANT1))
        return {"Herbivorous/", LobbyUserGameTip::herbivorousCount};
    return {"Carnivorous/", LobbyUserGameTip::carnivorousCount};
}

engine::ui::UILabel* LabelAt(engine::SceneObject* root, const std::string& path)
{
    // An empty path means the label is not wanted and is not logged, unlike a path that finds no
    // object.
    if (path.empty())
        return nullptr;
    engine::SceneObject* found = root->Find(path);
    if (found == nullptr)
        QeLogger::LogError("[LobbyUserGameTip] no label '" + path + "' under " + root->Name());
    return found != nullptr ? found->GetComponent<engine::ui::UILabel>() : nullptr;
}
} // namespace

void LobbyUserGameTip::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    (void)read.String("labelTitle", _labelTitlePath);
    (void)read.String("labelContent", _labelContentPath);
}

void LobbyUserGameTip::Awake()
{
    // A label that is already set is kept; the path is only used to fill a gap.
    if (!labelTitle)
        labelTitle = LabelAt(Owner(), _labelTitlePath);
    if (!labelContent)
        labelContent = LabelAt(Owner(), _labelContentPath);
}

void LobbyUserGameTip::OnEnable()
{
    UpdateTip();
}

void LobbyUserGameTip::Update()
{
    Timer += static_cast<float>(engine::Time::DeltaTime());
    if (Timer > coolTime)
        UpdateTip();
}

std::string LobbyUserGameTip::MakePath(std::string_view pathType, std::string_view currentLeague, int index)
{
    return std::string(pathType) + std::string(currentLeague) + std::to_string(index);
}

void LobbyUserGameTip::UpdateTip()
{
    // Restarting here gives each tip a full interval, whether it came from OnEnable or from the
    // timer.
    Timer = 0.0f;
    const auto& user = QePlayerInfo::Instance().p_user();
    const TipGroup group = GroupOf(user != nullptr ? user->league : League::NONE);
    // The last number of each group is never drawn: the tables hold count - 1 tips.
    const int number = engine::Services::Random()->Range(1, group.count);
    // Title and content use the same number so that they belong to one tip: number 3 for a mouse
    // league gives keys ending in "Mouse/3" for both. Either label may be missing without
    // affecting the other.
    if (engine::ui::UILabel* title = labelTitle.Get())
        title->SetText(std::string(tip) + LocalizationDB::Dynamic(MakePath(titlePath, group.path, number)));
    if (engine::ui::UILabel* content = labelContent.Get())
        content->SetText(LocalizationDB::Dynamic(MakePath(contentPath, group.path, number)));
}
