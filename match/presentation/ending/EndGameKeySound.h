#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"

// The typing sound of one text line of the end broadcast: once the line is shown it clicks every
// kInterval seconds until the line has been typed (endtypo, called by the line's typewriter) or
// the component is disabled (a skip). Main thread only.
class EndGameKeySound : public engine::Component
{
public:
    static constexpr float kInterval = 0.2f;

    void endtypo();
    [[nodiscard]] bool endtype() const { return _endtype; }

    const engine::NamedCallTable* NamedCalls() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Click();

    bool _endtype = false;
    engine::Routine _click;
};
