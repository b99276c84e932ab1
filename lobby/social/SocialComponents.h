#pragma once

// Registers the component kinds of the social features (the word filter's data, the nickname
// change popup, the profile and community screens and their parts) and the two screens.
void RegisterSocialComponents();
