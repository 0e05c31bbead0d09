#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/CombinerVariables.h"
#include "input/RiverBranchForStandardInput.h"

namespace Kavrino
{

// The standard reader's summary of the network, made while the river network is read and used by
// the later sections (methods, input series, outputs) to find cells by branch and kilometrage.
// Lives only during one reading.
struct RiverSystemInformation
{
    // Sorted by branch number, the outlet branch appended last whatever its number.
    std::vector<RiverBranchForStandardInput> branches;
    // (branch ID, kilometrage text exactly as in the profile spreadsheet) -> cell ID.
    std::map<std::pair<int, std::string>, int> cellIDsByLocation;
    // The grain types of the first distribution read, in byte order of its headers.
    std::vector<CombinerVariables::TypesOfGrains> treatedGrainTypes;
    // m, strictly increasing, from the first distribution read.
    std::vector<double> fractionalGrainDiameters;
};

} // namespace Kavrino
