/*
 * Fills and shows a warning about a weapon's mastery and runs the stored actions when a button is
 * clicked. SetupPopup refreshes the mastery records, activates the object, binds the widgets and
 * writes both texts; the two click handlers end in ClosedPopup. The flag _showing links
 * SetupPopup, Awake and ClosedPopup, so that waking does not undo a setup in progress. The
 * tutorial action is stored apart from the confirm action and is set by its own method.
 */
#include "match/items/Item_VeteranAlertPopup.h"

#include "data/lookups/MatchEnumLookups.h"
#include "data/tables/ItemDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/ui/UILabel.h"
#include "match/Ingame.h"
#include "match/items/ItemWidgetParts.h"
#include "match/state/GameContext.h"
#include "model/records/MatchEnumExtensions.h"
#include "ui/kit/TessTweenButton.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr const char* kOwner = "Item_VeteranAlertPopup";

bool InTutorial()
{
    // Without a running Ingame the answer is false, so the tutorial action is then neither stored
    // nor run.
    return Ingame::inst != nullptr && Ingame::inst->game().p_PlayMode() == PlayMode::TUTORIAL;
}

std::string ShownText(const engine::ui::UILabel* label)
{
    return label != nullptr ? label->Text() : std::string();
}
} // namespace

Item_VeteranAlertPopup::Item_VeteranAlertPopup()
{
    // This order decides how types of equal mastery are listed, because the later sort is stable.
    for (QeE_WEAPON_TYPE type : {QeE_WEAPON_TYPE::PUNCH, QeE_WEAPON_TYPE::THROW, QeE_WEAPON_TYPE::BLUNT,
                                 QeE_WEAPON_TYPE::BOW, QeE_WEAPON_TYPE::BLADE, QeE_WEAPON_TYPE::GUN,
                                 QeE_WEAPON_TYPE::STAB})
        MasteryInfo.emplace_back(type);
}

void Item_VeteranAlertPopup::Awake()
{
    Bind();
    // SetupPopup sets _showing before it activates the object, so an Awake triggered by that
    // activation skips the hiding.
    if (!_showing)
        ClosedPopup();
}

void Item_VeteranAlertPopup::Bind()
{
    if (_bound)
        return;
    _bound = true;
    engine::SceneObject* root = Owner();
    _topLabel = item_widgets::Part<engine::ui::UILabel>(root, "TopLabel", kOwner);
    _bottomLabel = item_widgets::Part<engine::ui::UILabel>(root, "BottomLabel", kOwner);
    _background = item_widgets::Child(root, "Alert_BG_Panel/Alert_BG", kOwner);
    // A button that is not found just gets no handler; the rest of the binding goes on.
    if (auto apply = item_widgets::Part<TessTweenButton>(root, "Btn_Apply", kOwner))
        apply->SetClickCallback([this] { OnClickApply(); });
    if (auto cancel = item_widgets::Part<TessTweenButton>(root, "Btn_Cancel", kOwner))
        cancel->SetClickCallback([this] { OnClickCancle(); });
}

std::vector<QeE_WEAPON_TYPE> Item_VeteranAlertPopup::SuitableWeaponTypes() const
{
    std::vector<const MasteryInformation*> suitable;
    for (const MasteryInformation& info : MasteryInfo)
    {
        // The same cut as the mastery test, so a type the warning is about is never offered as
        // suitable.
        if (static_cast<int32_t>(std::trunc(info.veteranGrade)) != LOW_MASTERY)
            suitable.push_back(&info);
    }
    // Sorts pointers into MasteryInfo, so the records keep their own order. Grades are compared
    // uncut here: 70.8 comes before 70.2, although the cut above treats both as 70.
    std::stable_sort(suitable.begin(), suitable.end(), [](const MasteryInformation* a, const MasteryInformation* b)
                     { return a->veteranGrade > b->veteranGrade; });
    std::vector<QeE_WEAPON_TYPE> types;
    for (const MasteryInformation* info : suitable)
        types.push_back(info->weaponType);
    return types;
}

void Item_VeteranAlertPopup::SetupPopup(std::function<void()> applyCallback, const ItemData& selectItemData)
{
    // Has to come before SuitableWeaponTypes below, which reads the grades stored in these
    // records.
    for (MasteryInformation& info : MasteryInfo)
        info.RefreshMasteryInformation();
    _showing = true;
    Owner()->SetActive(true);
    Bind();
    item_widgets::SetActive(_background, true);
    ApplyCallBack = std::move(applyCallback);

    if (engine::ui::UILabel* top = _topLabel.Get())
        top->SetText(LocalizationDB::StringFormat(TOP_KEY, "[" + selectItemData.GetItemTypeName() + "]"));
    std::string names;
    for (QeE_WEAPON_TYPE type : SuitableWeaponTypes())
    {
        // The separator goes in only once a name is present, so two types read "A, B"; with no
        // suitable type the text shows "[]".
        if (!names.empty())
            names += ", ";
        names += WeaponTypeLookups::GetName(type);
    }
    if (engine::ui::UILabel* bottom = _bottomLabel.Get())
        bottom->SetText(LocalizationDB::StringFormat(BOTTOM_KEY, "[" + names + "]"));
}

void Item_VeteranAlertPopup::OnClickApply()
{
    // The confirm action may set the warning up again; run the copies taken now.
    const std::function<void()> apply = ApplyCallBack;
    const std::function<void()> tutorial = battlePractice_warningMastery_cb;
    if (apply)
        apply();
    ClosedPopup();
    if (InTutorial() && tutorial)
        tutorial();
}

void Item_VeteranAlertPopup::OnClickCancle()
{
    ClosedPopup();
}

void Item_VeteranAlertPopup::ClosedPopup()
{
    // Both stored actions survive closing; only the visibility and the flag change.
    _showing = false;
    item_widgets::SetActive(_background, false);
    Owner()->SetActive(false);
}

void Item_VeteranAlertPopup::SetBattlePracticeWarningMasteryCallback(std::function<void()> cb)
{
    // Outside the tutorial the new action is dropped and one stored earlier stays, but
    // OnClickApply tests the mode again before running it.
    if (InTutorial())
        battlePractice_warningMastery_cb = std::move(cb);
}

std::string Item_VeteranAlertPopup::p_topText() const
{
    return ShownText(_topLabel.Get());
}

std::string Item_VeteranAlertPopup::p_bottomText() const
{
    return ShownText(_bottomLabel.Get());
}
