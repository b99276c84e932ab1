#pragma once

#include "engine/assets/Asset.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine
{

// A file served as it is: text (XML, scripts, tables) or raw bytes (sound banks). The text
// view is the bytes unchanged, byte-order mark included; decoding is the reader's business.
class TextAsset final : public Asset
{
public:
    TextAsset(std::string name, std::vector<uint8_t> bytes) : Asset(std::move(name)), _bytes(std::move(bytes))
    {
    }

    const std::vector<uint8_t>& Bytes() const { return _bytes; }
    std::string_view Text() const { return {reinterpret_cast<const char*>(_bytes.data()), _bytes.size()}; }

private:
    std::vector<uint8_t> _bytes;
};

} // namespace engine
