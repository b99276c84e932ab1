#pragma once

#include "core/QeSingleton.h"
#include "engine/json/RecordInfo.h"
#include "model/records/SnsLink.h"

#include <string>
#include <string_view>
#include <vector>

// The external links ("sns"), by platform and language. Loaded and kept; no screen reads it yet.
// The singleton base is not used: callers read the table the loader stored in GameDB. Read-only once
// built; main thread only.
class SnsDB : public QeSingleton<SnsDB>
{
public:
    struct Model
    {
        std::vector<Varnholt::Model::SnsLink> snsLinks;
        VH_JSON_FRIEND_RECORD(Model, (snsLinks))
        VH_JSON_FRIEND_RECORD_EXTERN(Model)
    };

    std::vector<Varnholt::Model::SnsLink> snsLinks;

    SnsDB() = default;
    explicit SnsDB(Model model) : snsLinks(std::move(model.snsLinks)) {}

    // The platform's first link in the language, else its default link; the empty text (logged)
    // when the platform has no link.
    std::string FindLink(std::string_view platform, std::string_view language) const;
    // The platform's first link in "En"; the empty text without one (logged when the platform has
    // no link at all).
    std::string GetDefualtLink(std::string_view platform) const;
};
