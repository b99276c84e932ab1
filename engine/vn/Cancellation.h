#pragma once

#include <memory>
#include <vector>

namespace engine::vn
{

namespace detail
{
struct CancellationState
{
    bool cancelled = false;
    std::vector<std::shared_ptr<const CancellationState>> linked;

    bool IsCancelled() const
    {
        if (cancelled)
            return true;
        for (const auto& other : linked)
            if (other->IsCancelled())
                return true;
        return false;
    }
};
} // namespace detail

// Asks a running routine to end early: the routine reads its token at each step. An empty token
// is never cancelled. Main thread only.
class CancellationToken
{
public:
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<const detail::CancellationState> state)
        : _state(std::move(state))
    {
    }
    bool IsCancellationRequested() const { return _state != nullptr && _state->IsCancelled(); }

private:
    friend class CancellationSource;
    std::shared_ptr<const detail::CancellationState> _state;
};

// Hands out tokens and cancels them all at once; a linked source is also cancelled by the tokens
// it was linked to.
class CancellationSource
{
public:
    CancellationSource() : _state(std::make_shared<detail::CancellationState>()) {}
    static CancellationSource Linked(const std::vector<CancellationToken>& tokens)
    {
        CancellationSource source;
        for (const CancellationToken& token : tokens)
            if (token._state != nullptr)
                source._state->linked.push_back(token._state);
        return source;
    }

    CancellationToken Token() const { return CancellationToken(_state); }
    void Cancel() { _state->cancelled = true; }
    bool IsCancellationRequested() const { return _state->IsCancelled(); }

private:
    std::shared_ptr<detail::CancellationState> _state;
};

} // namespace engine::vn
