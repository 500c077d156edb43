/*
 * Splits the children of a built model into lists by their class and looks up person boxes in
 * them. A test runs a builder on the model, calls Collect and passes the result to the lookups.
 * The lists borrow the model's pointers, so they serve only while the model keeps those
 * components.
 */
#pragma once
// What a chart builder put into a model, sorted by kind, for the chart tests.
#include "charts/boxes/CIndiBox.h"
#include "charts/symbols/CBasicPort.h"
#include "diagram/components/graph/CODCirclePort.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/model/CODModel.h"

#include <vector>

struct Built {
    std::vector<CIndiBox*> boxes;
    std::vector<CBasicPort*> joins;
    std::vector<CODLinkComponent*> links;
    std::vector<CODComponent*> others; // groups, among them
};

inline Built Collect(CODModel& model)
{
    Built built;
    for (int i = 0; i < model.GetChildren()->GetSize(); ++i) {
        CODComponent* p = model.GetChildren()->GetAt(i);
        if (auto* box = dynamic_cast<CIndiBox*>(p))
            built.boxes.push_back(box);
        else if (auto* join = dynamic_cast<CBasicPort*>(p))
            built.joins.push_back(join);
        else if (auto* link = dynamic_cast<CODLinkComponent*>(p))
            built.links.push_back(link);
        else
            built.others.push_back(p);
    }
    return built;
}

inline int PersonOf(CIndiBox* box)
{
    // Callers see -1 when GetIntValue leaves the variable as it is.
    int person = -1;
    box->GetIntValue(INDI_PROP_PERSON_ID, person);
    return person;
}

// The boxes of the person, in the model's order.
inline std::vector<CIndiBox*> BoxesOfPerson(const Built& built, int person)
{
    std::vector<CIndiBox*> found;
    for (CIndiBox* box : built.boxes)
        if (PersonOf(box) == person)
            found.push_back(box);
    return found;
}

// Takes the first box in model order when the person has several, and gives null when there is
// none.
inline CIndiBox* BoxOfPerson(const Built& built, int person)
{
    std::vector<CIndiBox*> found = BoxesOfPerson(built, person);
    return found.empty() ? nullptr : found.front();
}
