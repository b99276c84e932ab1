#pragma once

#include "core/SingletonSceneObject.h"
#include "engine/assets/Texture.h"
#include "engine/crypto/Bytes.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

// Downloads a picture from a web address into a local file and hands back the decoded picture
// with the SHA-1 of the downloaded bytes, keeping every success in memory by address for the rest
// of the run (the cache is never trimmed: a run shows a few dozen notice pictures at most).
// Whether the hash is the one a server announced, and whether the local file is kept, is the
// caller's business.
//
// The cache is the component of a scene object found or created on first use, which survives
// scene loads. Main thread only; the HTTP exchange runs on its request's worker and is polled
// here once per frame.
class WebTextureCache : public SingletonSceneObject<WebTextureCache>
{
public:
    // A downloaded picture. Both fields are empty for a failure.
    struct WebTexture
    {
        // SHA-1 of the bytes as received, 40 lower-case hexadecimal digits.
        std::string hash;
        // The bytes decoded as a picture named after the address.
        std::shared_ptr<const engine::Texture2D> texture;
    };
    // (error text, picture): ("", the entry) on success; ("Time out" or "failed", an empty
    // picture) on failure. Entries of the cache are shared: a second call for an address gets the
    // very object the first one stored.
    using Callback = std::function<void(const std::string& error, std::shared_ptr<const WebTexture> texture)>;

    static constexpr const char* kTimeOutError = "Time out";
    static constexpr const char* kFailedError = "failed";
    // The HTTP library's own time-out of a picture download, in milliseconds.
    static constexpr int32_t kRequestTimeoutMs = 60000;

    // Real seconds (engine::Time::RealClockNow: the server's, however fast the frames run) after
    // which a download whose caller asked for the check fails.
    float timeOut = 3.0f;

    // A routine that the caller runs (or co_awaits) and waits for; it resumes once per frame. It
    // calls `callback` exactly once, also when the cache is destroyed meanwhile (then "failed").
    // A held address answers during the routine's first step without any request, leaving
    // filePath untouched. Otherwise the body is downloaded into filePath (a 2xx body only; the
    // file is replaced once complete) without gzip decoding and with a 60 s time-out of its own;
    // with isCheckTimeOut the download also fails once more than `timeOut` real seconds have
    // passed. A body that does not decode as a PNG or JPEG picture fails as "failed" and is
    // not held. Failures are not held, so the next call for the address downloads again; two
    // overlapping calls both download, the first success is held and each gets its own result.
    [[nodiscard]] engine::Routine DownLoadTexture(std::string url, std::string filePath, bool isCheckTimeOut,
                                                  Callback callback);

    // SHA-1 of the bytes as lower-case hexadecimal text, two digits per byte.
    [[nodiscard]] static std::string GetTextureHash(engine::crypto::ByteView bytes);

    // What the cache holds, by address (for screens that show it and for tests).
    [[nodiscard]] const std::map<std::string, std::shared_ptr<const WebTexture>, std::less<>>&
    ImageCache() const
    {
        return imageCache;
    }

protected:
    void OnAwakeSingleton() override;

private:
    static engine::Routine Download(engine::Ref<WebTextureCache> self, std::string url, std::string filePath,
                                    bool isCheckTimeOut, Callback callback);

    std::map<std::string, std::shared_ptr<const WebTexture>, std::less<>> imageCache;
};
