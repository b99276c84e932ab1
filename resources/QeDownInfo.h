#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Morwick::Http
{
class HttpRequest;
}

class QeDownInfo;

// Called once when a request of the download queue ends, on the main thread: with the request's
// record and whether the download failed. A request answered from a held result gets the held
// record (the earlier request's) and false.
using DownCallback = std::function<void(const std::shared_ptr<QeDownInfo>& downInfo, bool bError)>;

// One request of the download queue and, once it has ended, its result. The queue and the held
// results share the record with whoever made it; the queue writes the result fields once, just
// before the callback, and nothing changes them afterwards.
class QeDownInfo
{
public:
    // The file to fetch; a folder part is part of the address but not of the result key.
    std::string _fileName;
    // The folder address: the request goes to _webPath followed directly by _fileName (no
    // separator is added). A local folder (a path, or a "file://" address) is read from disk.
    std::string _webPath;
    DownCallback _callBackFunc;
    // False silences the two error lines of a failed download.
    bool _errorLog = true;
    // The finished request while the callback runs; released (null) right after it. Null for a
    // file read from disk and for a request that could not be made.
    std::shared_ptr<Morwick::Http::HttpRequest> _down;
    // The body as text (UTF-8, malformed bytes replaced) and as bytes; filled for a failed
    // request too, with whatever body came.
    std::string _dataText;
    std::vector<uint8_t> _dataByte;
    // The address the request ended at.
    std::string _url;
    // Kept from the second constructor; nothing reads them.
    std::string _ver;
    std::string _saveKey;

    // The request every caller makes. Logs "QeDownInfo 1- " and the file name.
    QeDownInfo(std::string fileName, std::string webURL, DownCallback callback);
    // Logs "QeDownInfo 2- " and the file name.
    QeDownInfo(std::string configKey, std::string fileName, std::string version, std::string webURL,
               DownCallback callback);

    [[nodiscard]] std::string GetURL() const { return _webPath + _fileName; }
    void SetURL(std::string webURL, std::string fileName);
    // The persistent data folder followed by "/".
    [[nodiscard]] static std::string GetLocalPath();
};
