#pragma once

#include "engine/runtime/Ref.h"
#include "model/records/Notice.h"
#include "startup/steps/QeUIS_StepBase.h"

#include <cstdint>
#include <vector>

class QeTextureLoader;

// Fetches the promotion notices into the player state, numbering them by their place in the list,
// and loads the first notice's picture (the first thing the lobby shows of them) through the
// texture loader on the child "TextureLoader" before it ends, with or without a picture. A failed
// request starts the step again after the delay rule (1 s), without a limit.
class QeUIS_Step_PromotionInfoLoad : public QeUIS_StepBase
{
public:
    engine::Ref<QeTextureLoader> _textureLoader;

    void _Awake() override;
    void _Excute() override;

private:
    void OnNotices(bool answered, std::vector<Varnholt::Model::Notice> notices);
    // Only the answer of the latest request counts: a retry started while an older one was still
    // open must not end the step twice.
    uint64_t _request = 0;
};
