#pragma once

#include "core/SingletonSceneObject.h"
#include "engine/core/Result.h"

#include <functional>
#include <optional>
#include <string>

// Finds the player's country code, public address and network provider through an outside
// IP-geolocation web service (reached through the installed INetProbe) and keeps the code for
// 24 hours in the user settings. Main thread only; GetLocationCode blocks while it asks the
// service. Its object survives scene loads.
class TessIpLocator : public SingletonSceneObject<TessIpLocator>
{
public:
    // The service is configuration of the build, not of the code: the base address (https, so
    // the answer that chooses the server cannot be altered on the way) and the access key. While
    // the key is empty no request is made: the lookups take their failure road at once.
    struct Settings
    {
        std::string serviceBase = "https://api.ipstack.com";
        std::string accessKey;
    };
    static void Configure(Settings settings);
    [[nodiscard]] static const Settings& GetSettings();

    static constexpr double lifetime = 24; // hours a saved code stays valid

    std::string ip = "Unknown";
    std::string isp = "Unknown";

    // The saved code when younger than 24 hours (with its address data loaded), else the
    // service's answer (saved); on failure "CN" for a Simplified Chinese text language, else
    // "Unknown", and nothing is saved.
    [[nodiscard]] std::string GetLocationCode();
    [[nodiscard]] std::optional<std::string> GetSavedLocationCode() const;
    void LoadIpAdditionalData();
    void SaveLocation(const std::string& locationCode) const;
    // Reads "ip" and "connection"."isp" of a service answer and saves them.
    void SetAddtionalInfo(const std::string& jsonString);
    void SaveIpAdditionalInfo(const std::string& ipText, const std::string& ispText) const;
    // Saves the code and makes it the API addressing's location code (through the sink the API
    // addressing installs; without one only the saved code changes).
    void SetTestLocationCode(const std::string& locationCode);
    static void SetApiLocationCodeSink(std::function<void(std::string)> sink);

    struct DomainResult
    {
        std::string url;
        std::string ipStack;
        std::string dnsHost;
    };
    // Address diagnostics for a server address such as "http://host:10080/api".
    [[nodiscard]] static DomainResult getDomainResult(const std::string& domain);

protected:
    void OnAwakeSingleton() override;

private:
    // The service address of a path with the key; logs show it through MaskKey.
    [[nodiscard]] static std::string ServiceUrl(const std::string& path);
    [[nodiscard]] static std::string MaskKey(std::string text);
    [[nodiscard]] static engine::Error NoAccessKey();
};
