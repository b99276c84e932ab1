#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

namespace engine::ui
{
class UILabel;
}

// The progress message that stands in for the progress bar when the server hides what is being
// downloaded: a tip that changes every 5 s ("Net_Title_Wv1", "Net_Title_Wv2", ... up to the first
// missing number, then from 1 again) and "Loading" with one to three dots, one more each second.
// Children: "ProgressMessage_Label" (the tip) and "ProgressLoading_Label". Inactive once created;
// the counters keep their values between a hide and a show. Main thread only.
class QeUIS_ProgressMessage : public engine::Component
{
public:
    static constexpr const char* LOADING = "Loading";
    static constexpr const char* MESSAGE_KEY = "Net_Title_Wv";
    static constexpr int DOT_COUNT = 3;

    int p_keyCount() const { return _keyCount; }
    int p_loadingCount() const { return _loadingCount; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine DotsRoutine();
    engine::Routine TipRoutine();

    engine::Ref<engine::ui::UILabel> _lblMessage;
    engine::Ref<engine::ui::UILabel> _lblLoading;
    int _keyCount = 0;
    int _loadingCount = 0;
    engine::Routine _dots;
    engine::Routine _tips;
};
