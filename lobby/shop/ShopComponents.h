#pragma once

// The component kinds of the shop's screen and cells, for the templates to name.
void RegisterShopComponents();
