#pragma once

#include "model/records/Mail.h"

#include <string>

class IAtlas;

namespace Varnholt::Model
{

struct MailLookups
{
    // The icon: the goods' own for a reward of currency or vote tickets, a gift box for any other
    // reward, the mail icon without one. Atlases are valid within the calling frame.
    static IAtlas* GetAtlas(const Mail& mail);
    static std::string GetSpriteName(const Mail& mail);
    static std::string GetMailTypeDesc(const Mail& mail);
    // Title and body; a sender letter's from its letter text. A sender letter whose number or
    // letter text cannot be read answers the mail's own texts (logged).
    static std::string GetTitle(const Mail& mail);
    static std::string GetContent(const Mail& mail);
};

struct MailTypeExtension
{
    // The mailbox tab text of a kind; the empty text for NONE and unknown kinds.
    static std::string GetMailTypeLabel(MailType type);
    static std::string GetMailTypeButtonLabel(MailType type);
};

} // namespace Varnholt::Model
