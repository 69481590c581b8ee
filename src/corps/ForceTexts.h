#pragma once

#include <QString>
#include <cstdint>

#include "gamedata/ProductionKindTable.h"

struct CorpsCounts;
struct CountTexts;

// The texts the corps information boxes and the panes show.
namespace ForceTexts {

// Shown where the game data cannot tell.
QString unknown();

// The production type: the table's name for kinds 0..31 while it is loaded,
// the built-in names otherwise; "不明" from 32 up.
QString productionType(int kind, const ProductionKindTable& table);

// "templates/units" for each box.
CountTexts counts(const CorpsCounts& counts);

// "P/Q", where Q adds three tenths of P, the tenth rounded toward zero.
QString price(std::int64_t price);

}  // namespace ForceTexts
