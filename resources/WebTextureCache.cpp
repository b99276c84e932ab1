#include "resources/WebTextureCache.h"

#include "core/QeLogger.h"
#include "engine/crypto/Digest.h"
#include "engine/crypto/Encoding.h"
#include "engine/runtime/Time.h"
#include "net/http/HttpRequest.h"
#include "net/http/HttpRequestFactory.h"
#include "net/http/HttpRequestStates.h"

#include <exception>
#include <optional>
#include <utility>
#include <vector>

using Morwick::Http::HttpRequest;
using Morwick::Http::HttpRequestFactory;
using Morwick::Http::HttpResultStatesExtensions;

namespace
{

// Ends the exchange, whatever state it is in, and lets go of what its answer holds.
void Release(const std::shared_ptr<HttpRequest>& request)
{
    if (!request)
        return;
    if (!request->IsDone())
        request->Abort();
    request->Dispose();
}

std::shared_ptr<const WebTextureCache::WebTexture> EmptyTexture()
{
    return std::make_shared<const WebTextureCache::WebTexture>();
}

} // namespace

void WebTextureCache::OnAwakeSingleton()
{
    engine::DontDestroyOnLoad(Owner());
}

std::string WebTextureCache::GetTextureHash(engine::crypto::ByteView bytes)
{
    return engine::crypto::HexEncode(engine::crypto::Sha1(bytes), engine::crypto::HexCase::Lower);
}

engine::Routine WebTextureCache::DownLoadTexture(std::string url, std::string filePath, bool isCheckTimeOut,
                                                 Callback callback)
{
    return Download(engine::Ref<WebTextureCache>(this), std::move(url), std::move(filePath), isCheckTimeOut,
                    std::move(callback));
}

engine::Routine WebTextureCache::Download(engine::Ref<WebTextureCache> self, std::string url,
                                          std::string filePath, bool isCheckTimeOut, Callback callback)
{
    // The callback runs exactly once, so every road out of the routine goes through `finish`.
    const auto finish = [&callback](const std::string& error, std::shared_ptr<const WebTexture> texture)
    {
        if (callback)
            callback(error, std::move(texture));
    };

    if (!self)
    {
        finish(kFailedError, EmptyTexture());
        co_return;
    }
    if (const auto held = self->imageCache.find(url); held != self->imageCache.end())
    {
        finish("", held->second);
        co_return;
    }

    std::shared_ptr<HttpRequest> request;
    try
    {
        request = HttpRequestFactory::Open("GET", url);
        request->SetTimeout(kRequestTimeoutMs);
        request->SetDecompressGZip(false);
        request->DownloadTo(filePath);
    }
    catch (const std::exception& error)
    {
        QeLogger::LogError("[WebTextureCache.OnDownload] {0}", error.what());
        Release(request);
        finish(kFailedError, EmptyTexture());
        co_return;
    }

    // The download's time-out is the server's: real seconds, however fast the frames run. Each look
    // reads the time waited up to the frame before it.
    const double started = engine::Time::RealClockNow();
    double waited = 0.0;
    while (!request->IsDone())
    {
        if (isCheckTimeOut && self && waited > self->timeOut)
        {
            QeLogger::LogError("[WebTextureCache.OnDownload] Time Out!");
            Release(request);
            finish(kTimeOutError, EmptyTexture());
            co_return;
        }
        waited = engine::Time::RealClockNow() - started;
        co_await engine::NextFrame{};
    }

    if (!self || !HttpResultStatesExtensions::IsOK(request->ResultState()))
    {
        Release(request);
        finish(kFailedError, EmptyTexture());
        co_return;
    }

    engine::Result<std::optional<std::vector<uint8_t>>> bytes = request->ResponseBytes();
    std::shared_ptr<const engine::Texture2D> texture = request->ResponseTexture();
    if (bytes.IsError() || !bytes.Value() || !texture)
    {
        // A body that is no picture is not a success: holding it would show nothing for the
        // rest of the run.
        QeLogger::LogError("[WebTextureCache.OnDownload] no picture from {0}", url);
        Release(request);
        finish(kFailedError, EmptyTexture());
        co_return;
    }
    auto entry = std::make_shared<WebTexture>();
    entry->hash = GetTextureHash(*bytes.Value());
    entry->texture = std::move(texture);
    std::shared_ptr<const WebTexture> stored = entry;
    self->imageCache.try_emplace(url, stored);
    Release(request);
    finish("", stored);
}
