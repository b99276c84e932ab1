#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "match/hud/Ingame_Panel.h"
#include "model/records/FieldCharacter.h"

#include <cstdint>
#include <memory>
#include <vector>

class EndGameAnimation;
namespace engine
{
class Animator;
class TextureAsset;
namespace ui
{
class UIBasicSprite;
class UILabel;
class UITexture;
} // namespace ui
} // namespace engine

// The observer's end panel, opened two seconds after the replay reached GAME_END: it asks for the
// players' final statuses, shows the winner (or that nobody survived) and, on its end button, the
// back key or the end of its animation, hands over to the result panel. Children: its animator (bool
// "Start"), "Result_Texture", "Pic" (the portrait), "Label_Code", "Label_Message",
// "Label_Result", "Btn_End"; its EndGameAnimation. Main thread only.
class Observer_EndEffect : public Ingame_Panel<Observer_EndEffect>
{
public:
    static constexpr const char* kPicturePath = "Pic";

    void EffectStart();
    // The screen-off of the end animation.
    void OnBackKey();
    // The first call closes the panel and opens the result; later ones do nothing.
    void OnClickEnd();
    // What the status answer shows (the socket's callback calls it).
    void ShowStatuses(const std::vector<Varnholt::Model::FieldCharacterStatus>* statuses);

    [[nodiscard]] int32_t p_endCount() const { return _endCount; }
    // The end was asked for: the panel fades out and the result takes over.
    [[nodiscard]] bool p_isClickedBtnEnd() const { return isClickedBtnEnd; }
    [[nodiscard]] engine::Animator* p_anim() const { return anim.Get(); }
    [[nodiscard]] engine::ui::UIBasicSprite* p_pic() const { return pic.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_message() const { return message.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_resultMessage() const { return result_message.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_code() const { return char_subjecCode.Get(); }
    [[nodiscard]] const std::vector<Varnholt::Model::FieldCharacterStatus>& FieldCharacterStatus() const
    {
        return fieldCharacterStatus;
    }
    void FieldCharacterStatus(std::vector<Varnholt::Model::FieldCharacterStatus> statuses)
    {
        fieldCharacterStatus = std::move(statuses);
    }
    [[nodiscard]] bool EnabledButton() const;

protected:
    void _Awake() override;
    void OnOpen() override;

private:
    std::shared_ptr<engine::TextureAsset> win;
    std::shared_ptr<engine::TextureAsset> draw;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::ui::UITexture> result_texture;
    engine::Ref<engine::ui::UIBasicSprite> pic;
    engine::Ref<engine::ui::UILabel> char_subjecCode;
    engine::Ref<engine::ui::UILabel> message;
    engine::Ref<engine::ui::UILabel> result_message;
    engine::Ref<engine::ui::UIBasicSprite> button;
    engine::Ref<EndGameAnimation> endGameAnimation;
    std::vector<Varnholt::Model::FieldCharacterStatus> fieldCharacterStatus;
    bool isClickedBtnEnd = false;
    int32_t _endCount = 0;
};

// The observer's result: the match result's player list, and the way back to the lobby.
class Observer_Result : public Ingame_Panel<Observer_Result>
{
public:
    void Show();
    // A box asks whether to go to the lobby; OK leaves.
    void OnClickBackKey();
    // The first call leaves the room (the start scene without a match socket) and ends the session.
    void OnClickLeft();
    void OnClickChatBtn() {}
    [[nodiscard]] bool p_isClickedGoToLobby() const { return isClickedGoToLobby; }

private:
    engine::Routine Leave();

    bool isClickedGoToLobby = false;
};
