#include "ui/kit/ColorHandler.h"

#include "engine/text/ColorText.h"

engine::Color ColorHandler::HexadecimalToColor(std::string_view text)
{
    const std::optional<engine::Rgba32> parsed = engine::ParseHtmlColor(text);
    return parsed ? engine::Color::FromRgba32(*parsed) : engine::Color::Clear();
}
