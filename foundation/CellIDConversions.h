#pragma once

#include <map>

namespace Kavrino
{

// Translation between user cell IDs (as inputs and outputs name reaches) and
// real cell IDs (positions in the cell vector), through the river system's
// cell-ID map (real cell ID -> user cell ID; margin cells have no entry).
class CellIDConversions
{
public:
    // Smallest real cell ID whose entry holds the user cell ID; throws when none does.
    static int getRealCellIDcorrespondingToUserCellID(int userCellID, const std::map<int, int>& cellIDMap);
    // User cell ID stored under the real cell ID, or the smallest int when there is none.
    static int getUserCellIDcorrespondingToRealCellID(int realCellID, const std::map<int, int>& cellIDMap);
};

}
