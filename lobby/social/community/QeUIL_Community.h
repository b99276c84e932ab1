#pragma once

#include "engine/runtime/Ref.h"
#include "ui/screens/QeUIScene.h"

#include <string>
#include <vector>

class QeUIL_CommunityPart_Request;
class QeUIL_CommunityPart_Friend;
class QeUIL_CommunityPart_AddFriend;

// The community screen (L_Community, "UIL_Community"): the friend list, the received requests and
// the add-friend page behind the three tabs of group L_Community. The screen loads nothing itself;
// each part loads its list each time it is shown, and answers reach their part through the screen
// manager's community screen, whatever tab is shown by then. The back key leaves the screen.
// Main thread only.
class QeUIL_Community : public QeUIScene
{
public:
    void _Awake() override;
    void _Start() override;
    void _ChangeScene(QeE_UI_PART partType) override;
    void _CloseScene() override {}
    bool _OnBack() override { return false; }

    void OnClick_Tab_Friend();
    void OnClick_Tab_Request();
    void OnClick_Tab_Add();

    [[nodiscard]] QeUIL_CommunityPart_Request* p_partRequest() const { return _partRequest.Get(); }
    [[nodiscard]] QeUIL_CommunityPart_Friend* p_partFriend() const { return _partFriend.Get(); }
    [[nodiscard]] QeUIL_CommunityPart_AddFriend* p_partAddFriend() const { return _partAddFriend.Get(); }

    // One tab: its button, its text key and its part.
    struct TabEntry
    {
        const char* button;
        const char* textKey;
        QeE_UI_PART part;
    };
    [[nodiscard]] static const std::vector<TabEntry>& TabTable();

private:
    engine::Ref<QeUIL_CommunityPart_Request> _partRequest;
    engine::Ref<QeUIL_CommunityPart_Friend> _partFriend;
    engine::Ref<QeUIL_CommunityPart_AddFriend> _partAddFriend;
};
