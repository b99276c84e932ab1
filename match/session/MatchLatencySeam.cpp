/*
 * Asks for the current Ingame_Socket on each call instead of keeping one, so the object installed
 * once still answers correctly after the socket has been replaced.
 */
#include "match/session/MatchLatencySeam.h"

#include "match/session/Ingame_Socket.h"
#include "model/records/MatchSeams.h"

#include <memory>

namespace
{

class FacadeLatency final : public IMatchLatency
{
public:
    [[nodiscard]] std::optional<float> GetLatency() const override
    {
        const Ingame_Socket* facade = Ingame_Socket::Instance();
        if (facade == nullptr)
            return std::nullopt;
        return facade->GetLatency();
    }
};

} // namespace

void InstallMatchLatencySeam()
{
    MatchSeams::InstallLatency(std::make_shared<FacadeLatency>());
}
