#pragma once

#include "engine/assets/Texture.h"
#include "engine/crypto/Bytes.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "model/records/Notice.h"
#include "resources/WebTextureCache.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

// Shows a notice, promotion or draw-event picture: from its local copy in the writable folder
// when the copy matches the announced SHA-1, otherwise downloaded from the web-resource server,
// where pictures lie in one folder per language. A screen that shows such pictures carries the
// component and starts one of its routines on it; the routine calls the screen back exactly once,
// with the picture or with nothing. Main thread only.
//
// The local copy is the file named `imageName` directly in the writable folder, whatever the
// language, so pictures of different languages with one name share one copy (each load still
// checks its own hash). The name comes from the server, so only a plain file name is used: a
// name that is empty, ".", "..", or holds a "/", a "\" or a NUL could reach outside the folder;
// such a name is logged and refused, no file is read, written or deleted and no request is made,
// and the callback gets nothing.
class QeTextureLoader : public engine::Component
{
public:
    struct TextureInfo
    {
        // The application language code of the picture's language ("ko", "zh_TW").
        std::string locale;
        // The picture's file name on the server and for the local copy.
        std::string imageName;
        // The expected SHA-1 of the file as 40 lower-case hexadecimal digits; empty expects
        // nothing. Compared as exact text, so an upper-case hash never matches.
        std::string imageHash;
    };
    using WebTexture = WebTextureCache::WebTexture;
    using SetTextureCallback = std::function<void(std::shared_ptr<const engine::Texture2D> texture)>;
    using WebTextureCallback = std::function<void(std::shared_ptr<const WebTexture> texture)>;

    // The notice's picture: its locale, its `bigSizeImage` and its `imageHash`.
    [[nodiscard]] engine::Routine LoadTexture(const Varnholt::Model::Notice& notice,
                                              SetTextureCallback setTextureCallback,
                                              bool ignoreTextureAfterUpdate);
    // The local copy when it passes the hash test, else the download (whose body becomes the
    // local copy). The download is answered only when `imageHash` is not empty and equals the
    // downloaded hash; a fresh download for an empty hash is answered with nothing, though its
    // body stays as the local copy for the next load. `ignoreTextureAfterUpdate` changes nothing.
    [[nodiscard]] engine::Routine LoadTexture(TextureInfo info, SetTextureCallback setTextureCallback,
                                              bool ignoreTextureAfterUpdate);
    // The local copy when it exists, has bytes, decodes, and `imageHash` is empty or equals its
    // hash; nothing otherwise. A copy that fails the hash or does not decode is deleted; an empty
    // or unreadable one is left. Answers during its first step.
    [[nodiscard]] engine::Routine GetLocalTexture(TextureInfo info, SetTextureCallback callback);
    // Downloads through the web texture cache into the local copy and answers the cache's entry
    // when `imageHash` is not empty and equals its hash, else an empty one. When the local copy
    // then differs from that hash (an entry held from earlier in the run whose copy changed
    // since), the copy is deleted, so the next load downloads again.
    [[nodiscard]] engine::Routine DownLoadTexture(std::string url, TextureInfo info, bool isCheckTimeOut,
                                                  WebTextureCallback callback);

    // Where the web resources live: asked at each address built. The API installs its web
    // resources base (ApiConstants::ServeWebResourceBase); null removes it. Without one the base
    // is empty (logged once), so the address is relative and its download fails.
    using WebResourceBase = std::function<std::string()>;
    static void SetWebResourceBase(WebResourceBase base);

    // "{web base}/Promotion/{language}/{name}": the language as the member name of the locale's
    // language (English for a code the mapping does not know), the name as one percent-encoded
    // path segment (ordinary names stay as they are).
    [[nodiscard]] static std::string GetDowloadURL(const TextureInfo& info);
    [[nodiscard]] static std::string GetDowloadURL(const Varnholt::Model::Notice& notice);
    // The writable folder + "/" + fileName; empty for a name that is not a plain file name.
    [[nodiscard]] static std::string GetLocalPath(const std::string& fileName);
    // SHA-1 of the bytes as 40 lower-case hexadecimal digits.
    [[nodiscard]] static std::string GetTextureHash(engine::crypto::ByteView texture);
    [[nodiscard]] static TextureInfo ConvertNoticeToTextureInfo(const Varnholt::Model::Notice& notice);
    // A name that stays inside the folder it is joined to: not empty, not "." or "..", and
    // without "/", "\" or NUL.
    [[nodiscard]] static bool IsPlainFileName(std::string_view fileName);

private:
    static engine::Routine Load(TextureInfo info, SetTextureCallback setTextureCallback);
    static engine::Routine LocalTexture(TextureInfo info, SetTextureCallback callback);
    static engine::Routine Download(std::string url, TextureInfo info, bool isCheckTimeOut,
                                    WebTextureCallback callback);
};
