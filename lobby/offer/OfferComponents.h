#pragma once

// The component kinds of the lobby's offer queue and its pages, for the templates to name.
void RegisterOfferComponents();
