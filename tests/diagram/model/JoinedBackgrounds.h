#pragma once
// Models whose background takes part in the chart's links, which only a crafted file holds: a link
// joined to two boxes' ports, and a link whose ports the boxes' connections name while it lists none
// of them (a box deleted and brought back lists them at the link again).
#include "tests/diagram/model/DamagedHoldings.h"

#include <vector>

const std::vector<DamagedHolding>& JoinedBackgrounds();

// Why a model read with such a background is refused.
extern const char* const kJoinedBackgroundReason;
