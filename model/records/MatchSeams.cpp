/*
 * Holds one shared pair of providers behind static accessors. Installing replaces a pointer, and
 * an accessor that finds its pointer null first fills it with a default that answers as if no
 * match ran, so callers need no null check. The returned reference borrows from the held pointer:
 * a later install or reset can destroy the object behind it.
 */
#include "model/records/MatchSeams.h"

namespace
{

class NoSocket final : public IMatchLatency
{
public:
    std::optional<float> GetLatency() const override { return std::nullopt; }
};

class NoMatch final : public IMatchContexts
{
public:
    std::string GetMyNickname() const override { return std::string(); }
    int32_t currentFieldType() const override { return 0; }
    PlayMode GetPlayMode() const override { return PlayMode::NONE; }
    const Varnholt::Model::EnemyInfomation* GetEnemyInfomation(std::string_view) const override
    {
        return nullptr;
    }
};

struct Installed
{
    std::shared_ptr<IMatchLatency> latency;
    std::shared_ptr<IMatchContexts> contexts;
};

Installed& Current()
{
    // Built on the first call, so an install made during another file's static initialisation
    // already finds it constructed.
    static Installed installed;
    return installed;
}

} // namespace

void MatchSeams::InstallLatency(std::shared_ptr<IMatchLatency> latency)
{
    Current().latency = std::move(latency);
}

void MatchSeams::InstallContexts(std::shared_ptr<IMatchContexts> contexts)
{
    Current().contexts = std::move(contexts);
}

void MatchSeams::Reset()
{
    Current() = Installed{};
}

const IMatchLatency& MatchSeams::Latency()
{
    if (!Current().latency)
        Current().latency = std::make_shared<NoSocket>();
    return *Current().latency;
}

const IMatchContexts& MatchSeams::Contexts()
{
    if (!Current().contexts)
        Current().contexts = std::make_shared<NoMatch>();
    return *Current().contexts;
}
