#pragma once

namespace Kavrino
{

// One branch of the network while a standard set-up is read. A new record holds its two IDs; the
// reading of the network fills the rest.
struct RiverBranchForStandardInput
{
    RiverBranchForStandardInput(int branchID, int downstreamBranchID);

    int branchID;
    // The largest int for the outlet branch.
    int downstreamBranchID;
    int numberOfCells;
    // Cell ID of the most upstream cell; the branch's cells are numbered consecutively from it.
    int firstCellID;
    // km, the first profile row's "KilometrageUpstreamDirected".
    double upstreamKilometrage;
    // m^3/s entering the branch at the start, summed from the source branches above it.
    double initialDischarge;
    bool isSourceBranch;
    bool isOutletBranch;
};

// Branches are ordered by their number alone.
bool operator<(const RiverBranchForStandardInput& left, const RiverBranchForStandardInput& right);

} // namespace Kavrino
