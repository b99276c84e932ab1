#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "match/presentation/result/QeUI_Share.h"
#include "model/records/PlayMode.h"

#include <cstdint>
#include <string>

namespace Varnholt::Model
{
struct BattleResult;
}
namespace engine::ui
{
class UIInput;
class UILabel;
} // namespace engine::ui

// The match result's share card: the rank or the team outcome, the player's character, title
// and name, and a line of the player's own, which the word filter clears when it is abusive.
// Layout beside the base's: "Label_Name", "Sprite_Title", "Sprite_Title_Label"; "Individual"
// with "Label_RankNumber" and "Label_RankBack"; "Team" with "Label_Result"; "Label_RankInfo",
// "Label_Msg", and "Input" holding the text input "Label_Input". Opened from the result screen;
// closing it shows the result screen again. Main thread only.
class QeUIB_Share : public QeUI_Share
{
public:
    // The result screen hands these over while it shows the result; every card of the scene
    // shows the same, and they stay until the next result sets new ones.
    static void SetIndividualRankData(int32_t rank);
    static void SetBattleResult(const Varnholt::Model::BattleResult& result);
    [[nodiscard]] static int32_t IndividualRank();
    // Forgets the rank and the result (tests).
    static void ResetForTests();

    void SetInfo() override;
    void _Awake() override;
    void _Show() override;
    void _Close() override;
    // Refused (false) while a capture runs; otherwise the card closes and the key is taken.
    bool _OnBack() override;
    void OnUIForCapture() override;
    void OffUIForCapture() override;

    // The input changed: an abusive line is emptied; the message label shows the line, and
    // hides while there is none.
    void OnChangedMsgInputLabel();

    engine::ui::UIInput* MsgInput() const { return _msgInput.Get(); }
    engine::ui::UILabel* MsgLabel() const { return _msgLabel.Get(); }

protected:
    // The card waits in the match screen, active so that the result screen finds it when it
    // wakes; one that nobody has shown by its first frame hides, so that it never covers the
    // match.
    void Start() override;

private:
    void SetIndividualInfo(PlayMode mode);
    void SetTeamInfo(PlayMode mode);

    engine::Ref<engine::SceneObject> _individualInfoObj;
    engine::Ref<engine::ui::UILabel> _rankNumberLabel;
    engine::Ref<engine::ui::UILabel> _rankBackLabel;
    engine::Ref<engine::SceneObject> _teamInfoObj;
    engine::Ref<engine::ui::UILabel> _resultLabel;
    engine::Ref<engine::ui::UILabel> _rankInfoLabel;
    engine::Ref<engine::ui::UILabel> _msgLabel;
    engine::Ref<engine::SceneObject> _msgInputObj;
    engine::Ref<engine::ui::UIInput> _msgInput;
    engine::Subscription _msgInputChanged;
};
