#pragma once

// Registers the component kinds of the social features (the word filter's data, the nickname
// change popup, the profile screen and its parts) and the profile screen.
void RegisterSocialComponents();
