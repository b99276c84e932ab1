#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "lobby/social/filter/QeNickCheckManager.h"
#include "story/ui/QeUIT_BasePopup.h"

#include <cstdint>
#include <functional>
#include <string>

struct RequestDelegateError;
class QuilCustomUIButton;

namespace engine::ui::canvas
{
class InputField;
class Text;
} // namespace engine::ui::canvas

// The popup in which a new player chooses the first nickname while a story runs. Opening it stops
// the script, and the script goes on at the next line, with the story variable "nickName" set to
// the name, only once a name is created: the story never goes on nameless. The typed name is
// checked by the nickname rules, then asked of the server as free, confirmed in the message popup
// and sent as the creation request, whose failures only this popup handles. Main thread only.
//
// A name the server refuses (taken or not allowed, 9101) shows the failure notice and proposals,
// and the player types again. Any other failure of the check or of the creation repeats that
// request on this popup, which stays open, after 1, 4, 7, 10 and 13 s; after the fifth retry has
// failed too the message popup says the request failed, and the player's next confirm starts
// again. While a request or a retry is under way the confirm button does nothing.
class QeUIT_NickChangePopup final : public QeUIT_BasePopup
{
public:
    // Which request failed, and so which one a retry repeats.
    enum class Request
    {
        Check,
        Create,
    };

    static constexpr const char* samplePool =
        "ABCDEFGHTIKLMNOPQRSTUVWXYZabchefghijklmnopqrstuvwxyz0123456789";
    static constexpr int SAMPLE_MAX_SIZE = 13;
    static constexpr int MAX_LOOP = 1;

    void Init() override;
    // Opens for a new player; for any other player (or while already shown) lets the story go on.
    void ShowPopup();
    void ClosePopup();
    void OnClickConfirmButton() override;
    void SetNickName(const std::string& text);
    void SetSampleNickname(const std::string& typed, QeE_NickCheckType type);
    [[nodiscard]] std::string CreateRandomNickname() const;
    // The prefix plus size minus its text size characters from the pool (none when that is not
    // positive).
    [[nodiscard]] static std::string CreateSampleNickname(const std::string& prefix, int size);
    engine::Routine RequestMakeNickName(std::string nickname);
    void ErrorTypeCheck(const RequestDelegateError& error, const std::string& nickname,
                        Request request = Request::Create);
    engine::Routine DelayCall(std::function<void()> action, float seconds);

    [[nodiscard]] int32_t p_retryInitCount() const { return _retryInitCount; }
    // A check, a creation or a retry's wait is under way.
    [[nodiscard]] bool p_isRequesting() const { return _isRequesting; }
    [[nodiscard]] int32_t p_playedIndex() const { return _playedIndex; }
    [[nodiscard]] std::string p_inputText() const;
    [[nodiscard]] std::string p_descText() const;
    [[nodiscard]] std::string p_sampleText() const;

private:
    void StopValueChangeRoutine();
    // Asks the server whether the name is free; the answer leads to the confirmation or to
    // ErrorTypeCheck.
    void RequestCheckNickName(const std::string& nickname);
    void OnCreated(const std::string& nickname);
    void OnCreateFailed(const RequestDelegateError& error, const std::string& nickname);
    static std::string CurrentNickname();

    engine::Ref<engine::ui::canvas::Text> _titleText;
    engine::Ref<engine::ui::canvas::InputField> _inputField;
    engine::Ref<engine::ui::canvas::Text> _descText;
    engine::Ref<engine::ui::canvas::Text> _sampleText;
    engine::Ref<QuilCustomUIButton> _confirmButton;
    engine::Routine _valueChangeRoutine;
    int32_t _retryInitCount = 0;
    int32_t _maxReTryCount = 5;
    float _plusDelayValue = 3.0f;
    int32_t _playedIndex = 0;
    bool _isRequesting = false;
};
