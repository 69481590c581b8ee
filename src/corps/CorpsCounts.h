#pragma once

// The per-category counts of the last recount, templates and units apart.
struct CorpsCounts {
  // Index 0 air (category 0 or 1), 1 helicopter, 2 land, 3 sea, 4 undersea.
  int templates[5] = {};
  int units[5] = {};
  int templateTotal = 0;
  int unitTotal = 0;
};
