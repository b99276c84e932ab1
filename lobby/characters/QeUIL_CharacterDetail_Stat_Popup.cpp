/*
 * Shows the ability numbers of one class, grade by grade. _Awake looks up the widgets and wires
 * the tabs and buttons, so it has to run before _SetData, which copies the class row, writes the
 * description, fills the mastery cells and opens the tab of the given grade. From then on a tab
 * click goes straight to ShowGrade, which reads the copied row and rewrites the value labels. The
 * methods share _data, whose row pointer is either null or points to the copy held by _row.
 */
#include "lobby/characters/QeUIL_CharacterDetail_Stat_Popup.h"

#include "core/SupportLanguage.h"
#include "data/tables/CharacterDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/KoreanParticles.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "lobby/characters/QeUIL_CharacterDetail_Mastery_Item.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "services/QeGameManager.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIG_ToolTipBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeE_TOOGLE_GROUP.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUITabButton.h"

#include <charconv>

namespace M = Varnholt::Model;

namespace
{

constexpr const char* kTabs[5] = {"Tab_OneStar", "Tab_TwoStar", "Tab_ThreeStar", "Tab_FourStar",
                                  "Tab_FiveStar"};
// The index ties these arrays to _min, _max and the value pairs in ShowGrade: 0 is attack, 1
// defence, 2 health, 3 stamina. A change of order has to be made in all of them.
constexpr const char* kGroups[4] = {"Attack", "Defence", "Health", "Stamina"};
constexpr const char* kGroupKeys[4] = {"공격력", "방어력", "체력", "스테미너"};
constexpr const char* kNoLink = "URL이 존재하지 않거나 \\n 올바르지 않습니다.";

void SetLabel(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* shown = label.Get())
        shown->SetText(text);
}

} // namespace

std::string QeUIL_CharacterDetail_Stat_Popup::Number(float value)
{
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

void QeUIL_CharacterDetail_Stat_Popup::_Awake()
{
    engine::SceneObject* root = Owner();
    (void)QeOverlayChildren::Find(root, "Label_Desc", _desc);
    (void)QeOverlayChildren::Find(root, "Grid_Mastery", _masteryGrid);
    _masteryTooltip =
        engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, "Button_MasteryTooltip"));
    // A missing group leaves its _min and _max empty, and SetLabel later skips them.
    for (int i = 0; i < 4; ++i)
        if (engine::SceneObject* group = QeOverlayChildren::Child(root, kGroups[i]))
        {
            engine::Ref<engine::ui::UILabel> name;
            (void)QeOverlayChildren::Find(group, "Label_Stat", name);
            SetLabel(name, LocalizationDB::Dynamic(kGroupKeys[i]));
            (void)QeOverlayChildren::Find(group, "Label_MinValue", _min[i]);
            (void)QeOverlayChildren::Find(group, "Label_MaxValue", _max[i]);
        }
    engine::Ref<engine::ui::UILabel> title;
    (void)QeOverlayChildren::Find(root, "Label_MasteryTitle", title);
    SetLabel(title, LocalizationDB::Dynamic("숙련도"));

    // The click handlers go through this Ref and do nothing when it no longer yields the popup.
    const engine::Ref<QeUIL_CharacterDetail_Stat_Popup> self(this);
    // Grades count from 1 and the array from 0, so grade 3 uses kTabs[2]. The grade is captured by
    // value because the loop variable is gone when the click comes.
    for (int grade = 1; grade <= 5; ++grade)
        (void)QeUITabButton::EventClick(QeE_TOOGLE_GROUP::L_Character_Detail_Stat_Popup, root,
                                        kTabs[grade - 1],
                                        [self, grade]
                                        {
                                            if (auto* popup = self.Get())
                                                popup->ShowGrade(grade);
                                        });
    _wiki = engine::Ref<engine::SceneObject>(QeUIButton::EventClick(root, "Button_Wiki",
                                                                    [self]
                                                                    {
                                                                        if (auto* popup = self.Get())
                                                                            popup->OnClick_Btn_Wiki();
                                                                    }));
    if (engine::SceneObject* wiki = _wiki.Get())
    {
        engine::Ref<engine::ui::UILabel> use;
        (void)QeOverlayChildren::Find(wiki, "Label_Use", use);
        SetLabel(use, LocalizationDB::Dynamic("인벤캐릭터공략"));
        // The outside guide pages are not offered in the Simplified Chinese release.
        QeOverlayChildren::SetActive(wiki, LocalizationDB::language != SupportLanguage::ChineseSimplified);
    }
    (void)QeUIButton::EventClick(root, "Button_MasteryTooltip",
                                 [self]
                                 {
                                     if (auto* popup = self.Get())
                                         popup->OnClick_Btn_MasteryTooltip();
                                 });
}

void QeUIL_CharacterDetail_Stat_Popup::_SetData(const std::any& data)
{
    // A payload of another type gives null, and the popup keeps its present content.
    const auto* given = std::any_cast<CharacterData>(&data);
    if (given == nullptr)
        return;
    _data = *given;
    // The copy is made through the caller's pointer, so that row must be alive during this call.
    // The step after it points _data at the copy, and nothing later reads the caller's row.
    _row = _data.characterClassData != nullptr
               ? std::make_shared<const CharacterClassData>(*_data.characterClassData)
               : nullptr;
    _data.characterClassData = _row.get();
    const CharacterClassData* row = _row.get();
    if (row == nullptr)
        return;
    // Particles are corrected after the name is inserted, since their form can depend on how the
    // name ends.
    std::string desc =
        engine::FixKoreanParticles(LocalizationDB::StringFormat("{0}의 특성", row->Name())) + "\n";
    // The heading ends in a line break and each guide line starts with one, which leaves a blank
    // line between heading and guide.
    if (const auto lines = row->Guide_play())
        for (const std::string& line : *lines)
            desc += "\n" + line;
    SetLabel(_desc, desc);
    SetMasteries();
    // A grade outside 1 to 5 has no tab, so the selected tab and the numbers stay as they are.
    const int grade = static_cast<int>(_data.characterGrade);
    if (grade >= 1 && grade <= 5)
    {
        (void)QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_Character_Detail_Stat_Popup,
                                               kTabs[grade - 1]);
        ShowGrade(grade);
    }
}

// Needs a class row, which _SetData has checked. Cells are kept from one class to the next: with 5
// present and 7 masteries two more are made, and with enough present the grid is not laid out
// again.
void QeUIL_CharacterDetail_Stat_Popup::SetMasteries()
{
    const std::vector<QeUIL_CharacterDetail_Mastery_Item::GradeInfo> masteries =
        QeUIL_CharacterDetail_Mastery_Item::Masteries(*_data.characterClassData);
    if (engine::ui::UIGrid* grid = _masteryGrid.Get();
        grid != nullptr && _masteryItems.size() < masteries.size())
    {
        while (_masteryItems.size() < masteries.size())
        {
            auto* cell = CreateUI<QeUIL_CharacterDetail_Mastery_Item>(grid->Owner(),
                                                                      "UIL_CharacterDetail_Mastery_Item");
            // Without this exit a failed creation would repeat, because the cell count would not
            // grow.
            if (cell == nullptr)
                break;
            cell->Owner()->SetName("Mastery_" + std::to_string(_masteryItems.size()));
            _masteryItems.emplace_back(cell);
        }
        grid->Reposition();
    }
    // Bind's result decides whether the tooltip button is shown.
    QeOverlayChildren::SetActive(_masteryTooltip.Get(),
                                 QeUIL_CharacterDetail_Mastery_Item::Bind(_masteryItems, masteries));
}

void QeUIL_CharacterDetail_Stat_Popup::ShowGrade(int grade)
{
    const CharacterClassData* row = _data.characterClassData;
    if (row == nullptr)
        return;
    const M::CharacterStat* stat = row->GetSelectLevelAbilityData(grade);
    if (stat == nullptr)
        return;
    const std::pair<float, float> values[4] = {{stat->offence, stat->MaxOffence()},
                                               {stat->defence, stat->MaxDefence()},
                                               {stat->maxHealth, stat->MaxHeath()},
                                               {stat->maxStamina, stat->MaxStamina()}};
    for (int i = 0; i < 4; ++i)
    {
        SetLabel(_min[i], Number(values[i].first));
        SetLabel(_max[i], Number(values[i].second));
    }
}

void QeUIL_CharacterDetail_Stat_Popup::OnClick_Btn_Wiki()
{
    if (QeUIL_MatchingUI* matching = QeUIL_MatchingUI::Current();
        matching != nullptr && matching->IsWaiting(true))
        return;
    // An empty link skips OpenURL and a refused one returns false; both end at the message box.
    const std::string link = _data.characterClassData != nullptr ? _data.characterClassData->GuideLink() : "";
    // The shell opens web addresses only: a link of any other kind is as good as none.
    if (!link.empty() && QeGameManager::Instance().OpenURL(link))
        return;
    if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
        box->ShowMessageFromGameText(kNoLink, QeE_MESSAGE_BOX_TYPE::ERROR_OK);
}

void QeUIL_CharacterDetail_Stat_Popup::OnClick_Btn_MasteryTooltip()
{
    if (_data.characterClassData == nullptr)
        return;
    // The text key ends in the class number: characterNum 12 gives "Mastery_INFO_12".
    if (QeUIG_ToolTipBox* box = QeUIManager::Instance().p_tooltipBox())
        box->ShowMessage(std::string(),
                         LocalizationDB::Dynamic("Lobby_RUI/Character/Mastery_INFO_" +
                                                 std::to_string(_data.characterClassData->characterNum)),
                         _masteryTooltip.Get(), E_DIRECTION::Right);
}
