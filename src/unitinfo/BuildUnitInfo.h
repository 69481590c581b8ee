#pragma once

#include <optional>

#include "corps/ForceEditor.h"
#include "unitinfo/UnitInfo.h"

// The details of one record for the unit information window; nothing while
// the catalogue is not loaded or when `slot` names no slot.
std::optional<UnitInfoData> BuildUnitInfo(const ForceEditor& editor, RecordSource source, int slot);
