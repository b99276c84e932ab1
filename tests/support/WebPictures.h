#pragma once

#include "support/Pump.h"
#include "support/TestServer.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace vhtest
{

// The test server's web-resource pictures ("{base}/Promotion/{Language}/{name}") from the small
// pictures under tests/fixtures/pictures, with changes per picture (see
// tools/testserver/lib/web-pictures.js). Serve answers the SHA-1 the server computed for each
// body it serves, by "Language/name".
class WebPictures
{
public:
    static constexpr const char* kBase = "/web";

    static std::string FixtureFolder() { return std::string(VH_SOURCE_DIR) + "/tests/fixtures/pictures"; }
    static std::string FixturePath(const std::string& languageAndName)
    {
        return FixtureFolder() + "/" + languageAndName;
    }
    static std::vector<uint8_t> FixtureBytes(const std::string& languageAndName)
    {
        std::ifstream in(FixturePath(languageAndName), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static std::map<std::string, std::string> Serve(TestServer& server,
                                                    nlohmann::json files = nlohmann::json::object())
    {
        const nlohmann::json answer = server.Control(
            "POST", "game/pictures", {{"base", kBase}, {"dir", FixtureFolder()}, {"files", files}});
        std::map<std::string, std::string> hashes;
        for (const nlohmann::json& picture : answer.at("pictures"))
            hashes[picture.at("path").get<std::string>()] = picture.at("sha1").get<std::string>();
        return hashes;
    }

    // The web-resource base address on that server.
    static std::string BaseUrl(const TestServer& server) { return server.baseUrl() + kBase; }

    // The raw targets of the picture requests the server received, in order.
    static std::vector<std::string> Asked(TestServer& server)
    {
        std::vector<std::string> urls;
        for (const ReceivedRequest& request : server.Requests())
            urls.push_back(request.url);
        return urls;
    }
};

} // namespace vhtest
