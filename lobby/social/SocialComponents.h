#pragma once

// Registers the component kinds of the social features (the word filter's data).
void RegisterSocialComponents();
