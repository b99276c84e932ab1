#pragma once

#include "net/http/HttpRequest.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace engine
{
class HttpExchange;
}

namespace Morwick::Http
{

// The transport every request of the game uses: each attempt runs on a worker thread made for
// it, over the engine's HTTP client (HTTP/1.1, TLS with the system's trust store and host-name
// check, pooled keep-alive connections). The worker only performs the exchange and reports
// through the request's transport callbacks; answers with error statuses are answers, gzip
// bodies are decompressed when the request asks for it, and redirects are delivered, not
// followed.
class NetHttpRequest final : public HttpRequest
{
    struct Passkey
    {
    };

public:
    static constexpr size_t ReceiveBufferSize = 16384;

    static std::shared_ptr<NetHttpRequest> Create();
    // Made and opened (the method upper-cased, state Opened).
    static std::shared_ptr<NetHttpRequest> Create(std::string_view method, std::string url);

    explicit NetHttpRequest(Passkey) {}
    // Stops a running worker and waits for it (it leaves promptly once aborted).
    ~NetHttpRequest() override;

protected:
    bool CanCache() const override { return false; }
    // Main thread. Waits for the previous attempt's worker (which has ended by the time a retry
    // starts), builds the exchange from the request's settings and headers and starts a worker.
    // Throws for an address that is not http:// or https://, or a "Content-Length" header that
    // does not state the body's size.
    void InternalOpen(std::shared_ptr<const std::vector<uint8_t>> data,
                      const std::string& temporaryFile) override;
    // Main thread: a running worker leaves whatever it waits in and reports Aborted with retry.
    // Nothing when no worker runs.
    void InternalAbort() override;
    // Joins the attempt's thread, which has made its last callback and is ending.
    void InternalRelease() override;

private:
    class Handler;

    void Worker(std::shared_ptr<engine::HttpExchange> exchange);

    std::mutex _threadMutex;
    std::shared_ptr<engine::HttpExchange> _request;
    std::thread _thread;
    std::atomic<bool> _isThreadAlive{false};
};

} // namespace Morwick::Http
