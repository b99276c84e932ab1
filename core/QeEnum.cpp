#include "core/QeEnum.h"

#include "core/QeLogger.h"
#include "engine/text/TitleCase.h"

namespace qe_enum_detail
{

void ReportConvertFailure(std::string_view prefix, std::string_view shown, std::string_view typeName)
{
    std::string message(prefix);
    message += '"';
    message += shown;
    message += "\" is can't convert to the \"";
    message += typeName;
    message += '"';
    QeLogger::LogError(message);
}

std::string TitleCaseOfLower(std::string_view text)
{
    return engine::ToTitleCase(engine::ToLowerInvariant(text));
}

std::string Upper(std::string_view text)
{
    return engine::ToUpperInvariant(text);
}

std::string Lower(std::string_view text)
{
    return engine::ToLowerInvariant(text);
}

} // namespace qe_enum_detail
