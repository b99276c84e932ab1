/*
 * Holds the one bundle cache in use and falls back to an empty one when none is installed. Get
 * creates that fallback on demand, so callers receive a non-null cache, and the fallback's
 * requests end in a permanent failure once sent. Install and Reset affect later Get calls; handles
 * already given out keep their cache alive.
 */
#include "core/QeLogger.h"
#include "resources/IBundleCache.h"

#include <utility>

namespace
{

// What a request of the empty cache ends with.
class RefusedBundleRequest final : public IBundleRequest
{
public:
    explicit RefusedBundleRequest(std::string url)
        : _error("no bundle cache is installed for " + std::move(url))
    {
    }

    void Send() override
    {
        if (_sent)
            return;
        // This one flag moves IsDone, Progress and Error together to "done with an error", which
        // the request's contract treats as final.
        _sent = true;
        QeLogger::LogError("[BundleCache] " + _error);
    }
    bool IsDone() const override { return _sent; }
    float Progress() const override { return _sent ? 1.0f : 0.0f; }
    const std::string& Error() const override
    {
        // Error returns a reference, so the empty text has to outlive the call.
        static const std::string none;
        return _sent ? _error : none;
    }
    std::shared_ptr<engine::BundleAssetSource> Bundle() const override { return nullptr; }

private:
    std::string _error;
    bool _sent = false;
};

// The cache in use while none is installed: ready, empty, and refusing every request.
class EmptyBundleCache final : public IBundleCache
{
public:
    bool IsReady() const override { return true; }
    bool IsVersionCached(const std::string&, const QeBundleHash&) const override { return false; }
    bool MarkAsUsed(const std::string&, const QeBundleHash&) override { return false; }
    std::shared_ptr<IBundleRequest> CreateRequest(const std::string& url, const QeBundleHash&,
                                                  int64_t) override
    {
        return std::make_shared<RefusedBundleRequest>(url);
    }
};

std::shared_ptr<IBundleCache>& Installed()
{
    static std::shared_ptr<IBundleCache> cache;
    return cache;
}

} // namespace

void BundleCaches::Install(std::shared_ptr<IBundleCache> cache)
{
    Installed() = std::move(cache);
}

std::shared_ptr<IBundleCache> BundleCaches::Get()
{
    // A null passed to Install is replaced here too, and the new empty cache is kept for later
    // calls.
    if (!Installed())
        Installed() = std::make_shared<EmptyBundleCache>();
    return Installed();
}

void BundleCaches::Reset()
{
    Installed().reset();
}
