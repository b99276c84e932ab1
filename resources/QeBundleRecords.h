#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A bundle's 128-bit content hash, as the manifest gives it: the key of the versioned bundle cache.
using QeBundleHash = std::array<uint8_t, 16>;

// One bundle to load.
class QeLoadQueueInfo
{
public:
    QeLoadQueueInfo(std::string name = {}, QeBundleHash ver = {}, std::string path = {}, int64_t size = 0,
                    bool is_down = false)
        : _bundleName(std::move(name)), _version(ver), _size(size), _path(std::move(path)), _isDown(is_down)
    {
    }

    const std::string& p_bundleName() const { return _bundleName; }
    void set_p_bundleName(std::string name) { _bundleName = std::move(name); }
    const QeBundleHash& p_verion() const { return _version; }
    // Size in bytes.
    int64_t p_size() const { return _size; }
    // The folder URL the bundle comes from: the content-server folder or the local streaming-assets folder.
    const std::string& p_path() const { return _path; }
    // True when the bundle is not yet in the versioned cache.
    bool p_isDown() const { return _isDown; }

private:
    std::string _bundleName;
    QeBundleHash _version;
    int64_t _size;
    std::string _path;
    bool _isDown;
};

// One bundle of the manifest, as the lists of QeBundleList hold it.
struct BundleInfo
{
    std::string _name;
    QeBundleHash _version{};
    int64_t _size = 0;
    std::string _path;
    bool _isDown = false;
};

// The parsed manifest: parallel arrays, one entry per bundle, and the bundles sorted by what the
// download step does with them.
struct QeBundleList
{
    std::vector<std::string> bundleNames;
    std::vector<QeBundleHash> version;
    std::vector<int64_t> size;
    std::vector<std::string> path;
    // Bundles already in the versioned cache.
    std::vector<BundleInfo> _cachingList;
    // Bundles to fetch, and of those the ones fetched from the local streaming-assets folder and the
    // ones fetched from the content server.
    std::vector<BundleInfo> _downList;
    std::vector<BundleInfo> _downStreamingList;
    std::vector<BundleInfo> _downCDNList;
};

// The assets of one bundle.
struct QeBundleAssetList
{
    std::string bundleName;
    std::vector<std::string> assetNames;
};
