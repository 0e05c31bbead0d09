#include "foundation/CellIDConversions.h"

#include <limits>
#include <string>

namespace Kavrino
{

int CellIDConversions::getRealCellIDcorrespondingToUserCellID(int userCellID, const std::map<int, int>& cellIDMap)
{
    // The map is keyed by real cell ID, so a linear walk in key order lets the smallest key win.
    for (const auto& entry : cellIDMap)
    {
        if (entry.second == userCellID) { return entry.first; }
    }
    throw std::string("User cell ID not mapped to real cell ID.");
}

int CellIDConversions::getUserCellIDcorrespondingToRealCellID(int realCellID, const std::map<int, int>& cellIDMap)
{
    // Margin cells and positions outside the network are no failure.
    const auto found = cellIDMap.find(realCellID);
    if (found == cellIDMap.end()) { return std::numeric_limits<int>::min(); }
    return found->second;
}

}
