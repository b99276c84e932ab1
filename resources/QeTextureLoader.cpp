/*
 * Fetches a picture by trying the local copy first and the network second. Load awaits
 * LocalTexture and, only when that yields nothing, builds the address and awaits Download; the
 * public routines forward to these private ones. Both steps take their file from GetLocalPath,
 * whose empty result stands for a refused name. The web resource base is shared by all loaders and
 * has to be installed before an address is built.
 */
#include "resources/QeTextureLoader.h"

#include "core/QeLogger.h"
#include "core/SupportLanguage.h"
#include "core/TessFileHandler.h"
#include "engine/assets/ImageDecoder.h"
#include "engine/platform/Files.h"
#include "engine/reflect/Enum.h"
#include "engine/text/Format.h"
#include "net/http/HttpUrl.h"

#include <optional>
#include <utility>

using Varnholt::Model::Notice;

namespace
{

void LogRefusedName(std::string_view where, std::string_view name)
{
    QeLogger::LogError("[TextureLoader.{0}] refused picture name \"{1}\": not a plain file name", where,
                       std::string(name));
}

// A failed delete is logged and not passed on, since the callers give the same answer either way;
// a copy that stays behind is tested again by the next load.
void DeleteCopy(const std::string& path)
{
    engine::Result<void> deleted = engine::Files::Delete(path);
    if (deleted.IsError())
        QeLogger::LogError("[TextureLoader] cannot delete {0}: {1}", path, deleted.ErrorMessage());
}

// Stands for a failed download: a default entry instead of null, so the receiver can read its
// members without testing the pointer.
std::shared_ptr<const QeTextureLoader::WebTexture> EmptyWebTexture()
{
    return std::make_shared<const QeTextureLoader::WebTexture>();
}

struct WebBase
{
    QeTextureLoader::WebResourceBase source;
    bool missingLogged = false;
};

WebBase& Base()
{
    static WebBase base;
    return base;
}

std::string WebResourceUrl()
{
    WebBase& base = Base();
    if (base.source)
        return base.source();
    if (!base.missingLogged)
    {
        // Keeps the log to one line however many addresses are built without a base.
        base.missingLogged = true;
        QeLogger::LogError("[TextureLoader] no web resources base installed: picture addresses are relative");
    }
    return std::string();
}

} // namespace

bool QeTextureLoader::IsPlainFileName(std::string_view fileName)
{
    if (fileName.empty() || fileName == "." || fileName == "..")
        return false;
    // The length 3 is given because the literal holds a NUL; without it the view would end there
    // and only the two slashes would be searched for.
    return fileName.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string QeTextureLoader::GetLocalPath(const std::string& fileName)
{
    if (!IsPlainFileName(fileName))
        return {};
    return TessFileHandler::GetWritablePath() + "/" + fileName;
}

std::string QeTextureLoader::GetTextureHash(engine::crypto::ByteView texture)
{
    return WebTextureCache::GetTextureHash(texture);
}

QeTextureLoader::TextureInfo QeTextureLoader::ConvertNoticeToTextureInfo(const Notice& notice)
{
    return TextureInfo{notice.locale, notice.bigSizeImage, notice.imageHash};
}

void QeTextureLoader::SetWebResourceBase(WebResourceBase base)
{
    // Replaces the whole struct, so missingLogged returns to false and a base removed later is
    // reported afresh.
    Base() = WebBase{std::move(base)};
}

std::string QeTextureLoader::GetDowloadURL(const TextureInfo& info)
{
    const SupportLanguage language = SupportLanguageExtension::FromAppLanguageCode(info.locale);
    // With no base the result starts at "/Promotion/". Encoding the name keeps its special
    // characters inside the last segment: "a#b.png" becomes "a%23b.png", where a bare "#" would
    // end the path.
    return engine::Format("{0}/Promotion/{1}/{2}", WebResourceUrl(),
                          std::string(engine::Enum<SupportLanguage>::Name(language, "English")),
                          Morwick::Http::HttpUrl::EncodeSegment(info.imageName));
}

std::string QeTextureLoader::GetDowloadURL(const Notice& notice)
{
    return GetDowloadURL(ConvertNoticeToTextureInfo(notice));
}

// This is a plain function, not a coroutine: the needed fields are copied out of the notice before
// it returns, so the notice need not outlive the call.
engine::Routine QeTextureLoader::LoadTexture(const Notice& notice, SetTextureCallback setTextureCallback,
                                             bool ignoreTextureAfterUpdate)
{
    return LoadTexture(ConvertNoticeToTextureInfo(notice), std::move(setTextureCallback),
                       ignoreTextureAfterUpdate);
}

engine::Routine QeTextureLoader::LoadTexture(TextureInfo info, SetTextureCallback setTextureCallback,
                                             bool /*ignoreTextureAfterUpdate*/)
{
    return Load(std::move(info), std::move(setTextureCallback));
}

engine::Routine QeTextureLoader::GetLocalTexture(TextureInfo info, SetTextureCallback callback)
{
    return LocalTexture(std::move(info), std::move(callback));
}

engine::Routine QeTextureLoader::DownLoadTexture(std::string url, TextureInfo info, bool isCheckTimeOut,
                                                 WebTextureCallback callback)
{
    return Download(std::move(url), std::move(info), isCheckTimeOut, std::move(callback));
}

engine::Routine QeTextureLoader::Load(TextureInfo info, SetTextureCallback setTextureCallback)
{
    // The captured reference is to the routine's own copy of the callback, which stays alive in
    // its frame across both waits.
    const auto answer = [&setTextureCallback](std::shared_ptr<const engine::Texture2D> texture)
    {
        if (setTextureCallback)
            setTextureCallback(std::move(texture));
    };
    // Tested before either step, so a refused name gives one log line and one answer; left to the
    // steps, LocalTexture and Download would each log it.
    if (!IsPlainFileName(info.imageName))
    {
        LogRefusedName("LoadTexture", info.imageName);
        answer(nullptr);
        co_return;
    }

    std::shared_ptr<const engine::Texture2D> local;
    // The inner callback only stores the picture, which keeps the caller's callback for the single
    // answer given below.
    co_await LocalTexture(info, [&local](std::shared_ptr<const engine::Texture2D> texture)
                          { local = std::move(texture); });
    if (local)
    {
        answer(std::move(local));
        co_return;
    }

    std::shared_ptr<const WebTexture> downloaded;
    co_await Download(GetDowloadURL(info), info, false,
                      [&downloaded](std::shared_ptr<const WebTexture> texture)
                      { downloaded = std::move(texture); });
    // Download reports failure as an empty entry; the pointer test covers `downloaded` having
    // stayed unset.
    answer(downloaded ? downloaded->texture : nullptr);
}

engine::Routine QeTextureLoader::LocalTexture(TextureInfo info, SetTextureCallback callback)
{
    const auto answer = [&callback](std::shared_ptr<const engine::Texture2D> texture)
    {
        if (callback)
            callback(std::move(texture));
        QeLogger::Debug("[TextureLoader.GetLocalTexture] isDone = True");
    };
    const std::string path = GetLocalPath(info.imageName);
    if (path.empty())
    {
        LogRefusedName("GetLocalTexture", info.imageName);
        answer(nullptr);
        co_return;
    }
    // A missing copy is the ordinary state before the first download, so it is answered without an
    // error.
    if (!engine::Files::IsFile(path))
    {
        answer(nullptr);
        co_return;
    }

    QeLogger::Debug("[TextureLoader.GetLocalTexture] localTexture exist");
    std::optional<engine::crypto::Bytes> bytes;
    // The code relies on ReadFile calling back before it returns, as `bytes` is tested right
    // after. It stays unset when the read gives nothing.
    TessFileHandler::ReadFile(path, [&bytes](std::optional<engine::crypto::Bytes> read)
                              { bytes = std::move(read); });
    if (!bytes)
    {
        answer(nullptr);
        co_return;
    }

    // The hash is taken over the file's bytes, not its pixels, so it can be compared before
    // decoding and a stale copy is never decoded. An empty expected hash lets any copy through to
    // the decoder.
    if (info.imageHash.empty() || info.imageHash == GetTextureHash(*bytes))
    {
        QeLogger::Debug("[TextureLoader.GetLocalTexture] matched hash");
        engine::Result<engine::Texture2D> decoded = engine::ImageDecoder::Decode(*bytes, info.imageName);
        if (decoded.IsError())
        {
            // A damaged copy would be shown as nothing on every later run: let the next load
            // fetch the picture again.
            QeLogger::LogError("[TextureLoader.GetLocalTexture] local picture {0} is no picture: {1}",
                               info.imageName, decoded.ErrorMessage());
            DeleteCopy(path);
            answer(nullptr);
            co_return;
        }
        answer(std::make_shared<const engine::Texture2D>(decoded.ReleaseValue()));
        co_return;
    }

    QeLogger::Debug("[TextureLoader.GetLocalTexture] not matched hash -> have to update");
    // A stale copy left in place would be accepted by a later load that carries no hash.
    DeleteCopy(path);
    answer(nullptr);
}

engine::Routine QeTextureLoader::Download(std::string url, TextureInfo info, bool isCheckTimeOut,
                                          WebTextureCallback callback)
{
    const auto answer = [&callback](std::shared_ptr<const WebTexture> texture)
    {
        if (callback)
            callback(std::move(texture));
    };
    const std::string path = GetLocalPath(info.imageName);
    if (path.empty())
    {
        LogRefusedName("DownLoadTexture", info.imageName);
        answer(EmptyWebTexture());
        co_return;
    }

    QeLogger::Debug("[TextureLoader.DownLoadTexture] url = {0}", url);
    std::shared_ptr<const WebTexture> downloaded;
    co_await WebTextureCache::Instance()->DownLoadTexture(
        url, path, isCheckTimeOut,
        [&downloaded](const std::string& /*error*/, std::shared_ptr<const WebTexture> texture)
        { downloaded = std::move(texture); });
    // From here on the entry is never null, which the reads of its hash below depend on.
    if (!downloaded)
        downloaded = EmptyWebTexture();
    QeLogger::Debug("[TextureLoader.DownLoadTexture] server hash = " + info.imageHash +
                    " / downloaded texture hash = " + downloaded->hash);

    // Stricter than LocalTexture, where an empty expected hash accepts the copy. Here the separate
    // test for empty matters because a failed download has an empty hash as well, and the two
    // would otherwise count as equal.
    if (info.imageHash.empty() || info.imageHash != downloaded->hash)
    {
        QeLogger::LogError("[TextureLoader.DownLoadTexture] hashString not matched");
        answer(EmptyWebTexture());
        co_return;
    }

    if (engine::Files::IsFile(path))
    {
        QeLogger::Debug("[TextureLoader.DownLoadTexture] already exist localFile");
        std::optional<engine::crypto::Bytes> bytes;
        TessFileHandler::ReadFile(path, [&bytes](std::optional<engine::crypto::Bytes> read)
                                  { bytes = std::move(read); });
        // An unreadable copy gets an empty hash. The downloaded hash is known not to be empty at
        // this point, so such a copy always differs and is deleted.
        const std::string localHash = bytes ? GetTextureHash(*bytes) : std::string();
        if (localHash != downloaded->hash)
        {
            QeLogger::Debug("[TextureLoader.DownLoadTexture] downloaded texture hash  = " + downloaded->hash +
                            " / local texture hash = " + localHash);
            QeLogger::Debug("[TextureLoader.DownLoadTexture] not matched hash => update localFile");
            DeleteCopy(path);
        }
    }
    // The entry in memory has passed the hash test, so it is answered even when the copy on disk
    // was just deleted.
    answer(downloaded);
}
