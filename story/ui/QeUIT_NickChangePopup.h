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
// the script; a creation answer (success or failure) lets it go on at the next line with the
// story variable "nickName" set to the account's nickname. The typed name is checked by the
// nickname rules, then asked of the server as free, confirmed in the message popup and sent as
// the creation request, whose failures only this popup handles. Main thread only.
//
// A failure other than "name unavailable" schedules a delayed creation request on this popup
// (1, 4, 7, 10, 13 s for the retries in a row); since a failed creation also closes the popup,
// and a hidden popup's routines end, that retry counts but never sends: a retry outliving the
// popup would continue the script a second time.
class QeUIT_NickChangePopup final : public QeUIT_BasePopup
{
public:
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
    void ErrorTypeCheck(const RequestDelegateError& error, const std::string& nickname);
    engine::Routine DelayCall(std::function<void()> action, float seconds);

    [[nodiscard]] int32_t p_retryInitCount() const { return _retryInitCount; }
    [[nodiscard]] int32_t p_playedIndex() const { return _playedIndex; }
    [[nodiscard]] std::string p_inputText() const;
    [[nodiscard]] std::string p_descText() const;
    [[nodiscard]] std::string p_sampleText() const;

private:
    void StopValueChangeRoutine();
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
};
