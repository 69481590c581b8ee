#pragma once

#include "gamedata/GameSearch.h"

// The places of the running Windows user: both Program Files folders and
// Steam's folder as the registry names it.
GameSearchPlaces windowsGameSearchPlaces();
