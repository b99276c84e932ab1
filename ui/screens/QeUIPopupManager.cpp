/*
 * Maps popup types to template names, instantiates popups under the UI root, and tracks which
 * popups are open and how far their panel depths reach. A popup reports itself through ActivePopup
 * when it opens and closes; it draws its depths from the shared counter behind p_depth and gives
 * them back afterwards. The back key walks the open stack from the newest entry down. Stack
 * entries read as null once their popup is destroyed, so readers test each one before use.
 */
#include "ui/screens/QeUIPopupManager.h"

#include "core/QeLogger.h"
#include "engine/runtime/Object.h"
#include "resources/QeResourceManager.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIUtill.h"

#include <algorithm>

std::string QeUIPopupManager::AssetName(QeE_UIPopup_Type type)
{
    // Indexed by the enum's numeric value, so the order here must match QeE_UIPopup_Type;
    // inserting a name in the middle shifts every later type to the wrong template.
    static const char* const names[] = {"UIL_Simple_Purchase_Popup",
                                        "UIL_Purchase_Popup",
                                        "UIL_Guide_Popup",
                                        "UIL_NickChangePopup",
                                        "UIL_NoticePopup",
                                        "UIL_SettingPopup",
                                        "UIL_TermAgreePopup",
                                        "UIL_CodeInputPopup",
                                        "UIL_ButtonPopup",
                                        "UIL_MailBox_RewardPopup",
                                        "UIL_RewardPopup",
                                        "UIL_AdminPopup",
                                        "UIL_EventPopup",
                                        "UIL_CharacterDetail_Stat_Popup",
                                        "UIL_CharacterDetail_Story_Popup",
                                        "UIL_CharacterDetail_Promotion_Popup",
                                        "UIL_CharacterDetail_Promotion_Ani_Popup",
                                        "UIL_CharacterDetail_Recover_Ani_Popup",
                                        "UIL_Experiment_Perk_Edit_Select_Popup",
                                        "UIL_Experiment_Preset_Popup",
                                        "UIL_GameReady_Help",
                                        "UIL_GameReadySetting_Perk_Popup",
                                        "UIL_GameReadySetting_Potential_Popup",
                                        "UIL_InviteFriend_Popup",
                                        "UIL_Profile_RankRecord_Detail",
                                        "UIL_SeasonalReview",
                                        "UIL_SDRoomPopup",
                                        "UIL_SDRoom_Simple_Purchase_Popup",
                                        "UIL_IlvennePass_Popup",
                                        "UIL_IlvennePass_LevelPurchase",
                                        "UIL_IlvennePass_VHPassPurchase",
                                        "UIL_IlvennePass_Story_Popup",
                                        "UIL_IlvennePass_Story",
                                        "UIL_IlvennePass_Item_Popup",
                                        "UIL_Dictionary_AreaDetailPopup",
                                        "UIL_Dictionary_WildAnimalsDetailPopup",
                                        "UIL_Dictionary_ItemDetailPopup",
                                        "UIL_Tournament_SelectMode_Popup",
                                        "UIL_Quest_Help_Popup",
                                        "UIL_BanPopup",
                                        "UIL_EventBannerPopupViewer",
                                        "UIL_ConfirmedPickUp",
                                        "UIL_VHLive_SettingPopup"};
    const int index = static_cast<int>(type);
    // With 43 names, 0 to 42 are valid; a value of 43 or a negative one gives an empty string,
    // which HasTemplate reads as no template.
    if (index < 0 || index >= static_cast<int>(std::size(names)))
        return {};
    return names[index];
}

engine::SceneObject* QeUIPopupManager::InstantiatePopup(const std::string& name)
{
    engine::SceneObject* object = QeResourceManager::Instance().LoadInstantiate<engine::SceneObject>(name);
    if (object == nullptr)
        return nullptr;
    QeUIUtill::SetParent(object, QeUIManager::Instance().p_goUIRoot(), QeE_InitializeType::ZeroPositionStays);
    return object;
}

void QeUIPopupManager::DiscardPopup(engine::SceneObject* object, const std::string& name)
{
    // An object without a popup component could never be opened or closed through the stack, so it
    // is logged and destroyed rather than left under the UI root.
    QeLogger::LogError("[QeUIPopupManager] the template " + name + " carries no popup");
    engine::Destroy(object);
}

bool QeUIPopupManager::HasTemplate(QeE_UIPopup_Type type) const
{
    const std::string name = AssetName(type);
    // The table's names carry no extension, so it is added for this lookup; the empty test first
    // keeps a bare ".prefab" from being asked for.
    return !name.empty() && QeResourceManager::Instance().IsExistResource(name + ".prefab");
}

int QeUIPopupManager::p_depth()
{
    // Zero means numbering has not started. From a start of S, a popup with three panels takes S
    // to S+2 and moves the counter to S+3; closing it subtracts 3 again.
    if (_maxDepth == 0)
        _maxDepth = POPUP_PANEL_DEPTH;
    return _maxDepth;
}

void QeUIPopupManager::ActivePopup(QeUIPopup* popup, bool active)
{
    if (popup == nullptr)
        return;
    if (active)
    {
        // Duplicates are kept: reopening an open popup adds a second entry, and each close removes
        // just one.
        _listActivePopup.emplace_back(popup);
        return;
    }
    // The popup's most recent entry, wherever it sits: a popup closed under another one must not
    // stay on the stack to be offered the back key later.
    for (auto entry = _listActivePopup.rbegin(); entry != _listActivePopup.rend(); ++entry)
        if (entry->Get() == popup)
        {
            // erase needs a forward iterator, and a reverse iterator's base() points one element
            // past it, hence the next. Closing A in [A, B, A] removes the last A and leaves [A,
            // B].
            _listActivePopup.erase(std::next(entry).base());
            return;
        }
}

bool QeUIPopupManager::OnBack()
{
    // A popup's back handling may open or close popups; walk a copy from the top.
    const std::vector<engine::Ref<QeUIPopup>> snapshot = _listActivePopup;
    for (auto entry = snapshot.rbegin(); entry != snapshot.rend(); ++entry)
        if (QeUIPopup* popup = entry->Get(); popup != nullptr && popup->OnBack())
            return true;
    // False lets the caller offer the key to whatever comes after the popups.
    return false;
}

bool QeUIPopupManager::GetActivePopup() const
{
    // Tests only that the handle is alive, not that the popup is visible.
    return std::any_of(_listActivePopup.begin(), _listActivePopup.end(),
                       [](const engine::Ref<QeUIPopup>& entry) { return static_cast<bool>(entry); });
}

std::vector<QeUIPopup*> QeUIPopupManager::ActivePopups() const
{
    std::vector<QeUIPopup*> popups;
    for (const auto& entry : _listActivePopup)
        if (QeUIPopup* popup = entry.Get())
            popups.push_back(popup);
    return popups;
}

void QeUIPopupManager::Clear()
{
    for (const auto& [type, popup] : _dicPopup)
        if (popup)
        {
            // Give the depths back now, so the popup's later teardown does not subtract them
            // from the restarted numbering.
            popup->ReturnPopupDepth();
            // Returning the depths zeroed the popup's count, so its OnDestroy finds nothing left
            // to subtract.
            engine::Destroy(popup->Owner());
        }
    // Must follow the loop: the returns above write the counter, and only a final zero makes the
    // next p_depth call start from the base.
    _maxDepth = 0;
    _dicPopup.clear();
    _listActivePopup.clear();
}
