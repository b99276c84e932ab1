#pragma once

#include "engine/runtime/Ref.h"
#include "startup/steps/QeUIS_StepBase.h"

class QeUIS_AccessTerms;

// The terms of use: a player who agreed already passes; otherwise the start screen's terms dialog
// asks, and once both items are agreed the agreement is sent with the player's other settings
// unchanged. A failed send runs the whole step again after the delay rule (1 s). Not part of
// either start-up queue.
class QeUIS_Step_TermsAgree : public QeUIS_StepBase
{
public:
    void _Excute() override;

private:
    void SendAgreement();

    engine::Ref<QeUIS_AccessTerms> _accessTerms;
};

// The account-service step: nothing to do on this platform.
class QeUIS_Step_InitKelvo : public QeUIS_StepBase
{
public:
    void _Excute() override { End(); }
};
