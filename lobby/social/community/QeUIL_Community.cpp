/*
 * Runs the community screen's three tabs from one table that links each button to its text key and
 * part. _Awake finds the parts, and _Start labels the buttons and makes each click ask the UI
 * manager for its part. _ChangeScene takes a part type and lights the matching button, so the
 * highlight follows the part and is not set by the click itself.
 */
#include "lobby/social/community/QeUIL_Community.h"

#include "core/QeLogger.h"
#include "lobby/social/community/QeUIL_CommunityPart_AddFriend.h"
#include "lobby/social/community/QeUIL_CommunityPart_Friend.h"
#include "lobby/social/community/QeUIL_CommunityPart_Request.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeE_TOOGLE_GROUP.h"
#include "ui/widgets/QeUITabButton.h"

// Both _Start and _ChangeScene walk this table, so a new row gets its click, labels and highlight
// together. Its part still has to be found in _Awake.
const std::vector<QeUIL_Community::TabEntry>& QeUIL_Community::TabTable()
{
    static const std::vector<TabEntry> table = {
        {"Btn_TabFriend", "HV_CM_015", QeE_UI_PART::L_Community_Friend},
        {"Btn_TabRequest", "HV_CM_006", QeE_UI_PART::L_Community_Request},
        {"Btn_TabAdd", "HV_CM_032", QeE_UI_PART::L_Community_AddFriend},
    };
    return table;
}

void QeUIL_Community::_Awake()
{
    _partRequest = engine::Ref<QeUIL_CommunityPart_Request>(
        FindPart<QeUIL_CommunityPart_Request>(QeE_UI_PART::L_Community_Request, "Part_Request"));
    _partFriend = engine::Ref<QeUIL_CommunityPart_Friend>(
        FindPart<QeUIL_CommunityPart_Friend>(QeE_UI_PART::L_Community_Friend, "Part_Friend"));
    _partAddFriend = engine::Ref<QeUIL_CommunityPart_AddFriend>(
        FindPart<QeUIL_CommunityPart_AddFriend>(QeE_UI_PART::L_Community_AddFriend, "Part_Add"));
    // One missing part is enough for the message, and the screen carries on with that reference
    // empty.
    if (_partRequest.Get() == nullptr || _partFriend.Get() == nullptr || _partAddFriend.Get() == nullptr)
        QeLogger::LogError("[QeUIL_Community] the layout lacks Part_Request, Part_Friend or Part_Add");
}

void QeUIL_Community::_Start()
{
    // The click handler holds this reference instead of a bare `this`, so a click that arrives
    // once the screen is gone finds null and does nothing.
    const engine::Ref<QeUIL_Community> self(this);
    for (const TabEntry& tab : TabTable())
    {
        const QeE_UI_PART part = tab.part;
        engine::SceneObject* button = QeUITabButton::EventClick(
            QeE_TOOGLE_GROUP::L_Community, Owner(), tab.button,
            [self, part]
            {
                if (self.Get() == nullptr)
                    return;
                // The manager ignores the part already shown, so a tap on the shown tab reloads nothing.
                QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Community, part);
            });
        // A layout without this button loses only that tab's labels; the loop goes on to the
        // others.
        if (button == nullptr)
            continue;
        (void)QeUIManager::Instance().SetUILabel(button, "Label_Selected", tab.textKey, true);
        (void)QeUIManager::Instance().SetUILabel(button, "Label_UnSelected", tab.textKey, true);
    }
}

void QeUIL_Community::_ChangeScene(QeE_UI_PART partType)
{
    // A part type outside the table matches no row and leaves the buttons as they are.
    for (const TabEntry& tab : TabTable())
        if (tab.part == partType)
            (void)QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_Community, tab.button);
}

// This and the two methods below make the same manager call as the click handlers set in _Start,
// each with a fixed part.
void QeUIL_Community::OnClick_Tab_Friend()
{
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Community, QeE_UI_PART::L_Community_Friend);
}

void QeUIL_Community::OnClick_Tab_Request()
{
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Community, QeE_UI_PART::L_Community_Request);
}

void QeUIL_Community::OnClick_Tab_Add()
{
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Community, QeE_UI_PART::L_Community_AddFriend);
}
