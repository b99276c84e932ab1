#pragma once

#include <string>
#include <string_view>

namespace engine
{

// Messages that an outside component (a phone plug-in, a vendor library) sends to a scene object
// by name, with one text argument. The receiving object is the first object of that name active
// in the hierarchy (FindActiveObject); the method is called on each of its components that
// declares it in its allow-list (Component::NamedCalls) with the text. A missing object or method
// is logged as a warning and the message dropped.

// Delivers at once. Main thread only. True when some component took the message.
bool SendPlatformMessage(std::string_view objectName, std::string_view method, std::string text);

// Delivers on the main thread at the start of the next frame (MainThreadQueue), as messages from
// a platform thread arrive. Any thread.
void PostPlatformMessage(std::string objectName, std::string method, std::string text);

} // namespace engine
