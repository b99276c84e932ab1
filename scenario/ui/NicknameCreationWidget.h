#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine::ui
{
class UISprite;
}
class PopUpControl;
struct RequestDelegateError;

namespace ScenarioUI
{

// Asks a new player for a nickname inside a scenario: the input popup of the scene's older popup
// builder, the nickname rules, the server's availability check, a confirmation, the creation at
// the server and the nickname stored for the session. A scene component on the root of the
// template "CreateNicknameUI", made and driven by the `createNickname` method, which ends its job
// once `nicknameFinish` is set. Every problem leads back to an emptied input: a nickname cannot
// be skipped. Transport failures and the server's codes come back here (the central handling is
// off for both requests); a taken name (9101) is told at once, any other failure is retried after
// 1, 4, 7, 10 and 13 seconds before its error popup. Main thread only; the answers arrive through
// the request waiter.
class CreateNicknameUI : public engine::Component
{
public:
    static constexpr int32_t maxReTryCount = 5;
    static constexpr float plusDelayValue = 3.0f;
    static constexpr int32_t kUnavailableNickname = 9101;
    // The spinner's child and the popup builder's object.
    static constexpr const char* kLoadingSprite = "Icon_Loading_Rotate";
    static constexpr const char* kPopupName = "PopUp";

    void SetTutorialFlag() { isTutorial = true; }
    // Empties the input, lets a confirmation through again and shows the input 0.1 s later.
    void OnClickShowNickNamePopUp();
    // The input's confirm: ignored while a request runs or after the nickname was created.
    void OnClickNickNameChange();
    // The input's cancel: after 0.1 s the box that says a nickname is needed, and then the input.
    void OnClickCancelMakeNickName();

    // Set once the server created the nickname; the `createNickname` method reads and clears it.
    bool nicknameFinish = false;

    [[nodiscard]] bool p_isTutorial() const { return isTutorial; }
    [[nodiscard]] bool p_isClickedRequestNickName() const { return isClickedRequestNickName; }
    [[nodiscard]] int32_t p_reTryInitCount() const { return reTryInitCount; }
    // Whether the spinner shows.
    [[nodiscard]] bool IsLoading() const;
    // The popup builder the widget found; null when the scene has none.
    [[nodiscard]] PopUpControl* p_popupControl() const;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<CreateNicknameUI>(); }

protected:
    // Finds the scene's popup builder and the spinner and makes the builder the scene's own.
    void Awake() override;

private:
    enum class Request
    {
        Check,
        Create,
    };

    engine::Routine InputRoutine();
    engine::Routine CancelRoutine();
    void CheckNickname(const std::string& name);
    void CreateNickname(const std::string& name);
    void OnChecked(const std::string& name);
    void OnCreated(const std::string& nickname);
    void OnFailed(Request request, const RequestDelegateError& error, const std::string& name);
    engine::Routine DelayCall(Request request, std::string name, float delay);
    // A one-button error box whose every way out leads back to the input.
    void ShowProblem(const std::string& title, const std::string& message);
    void SetLoading(bool shown);
    void ReportResult(bool isSuccess, const std::string& message);

    engine::Ref<PopUpControl> popupControl;
    engine::Ref<engine::ui::UISprite> loaddingSpr;
    int32_t reTryInitCount = 0;
    bool isTutorial = false;
    bool isClickedRequestNickName = false;
};

} // namespace ScenarioUI
