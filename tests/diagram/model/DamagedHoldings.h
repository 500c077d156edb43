#pragma once
// Structures that only a crafted file holds: a reference that would make an object hold itself or one
// of its holders, or give it a second holder. Each is put into a model, so that storing the model (or
// its components, as the clipboard does) writes such a file; what it tied in memory is untied again
// before the model goes.
#include <functional>
#include <utility>
#include <vector>

class CODModel;
class CODSymbolComponent;

struct DamagedHolding {
    const char* name; // fit for a file name
    // Puts the structure into the model; answers what unties it.
    std::function<std::function<void()>(CODModel&)> put;
};

// A model as the background whose own background holds that model; a model's background named again
// by a later component; a link listing a port of a box; a label listed by two boxes; a connection
// held alone as a component's attached object before its boxes list it; a component whose attached
// tracker holds that component.
const std::vector<DamagedHolding>& DamagedHoldings();

// Two boxes side by side, appended to the model.
std::pair<CODSymbolComponent*, CODSymbolComponent*> TwoBoxes(CODModel& model);

// Identifiers 101, 102 ... in tree order in place of the random ones, so that a record is the same each
// time.
void NumberInTreeOrder(CODModel& model);
