/*
 * Sets up a branch with its two numbers and zero or false for the rest, and orders branches by
 * number for sorting the network.
 */
#include "input/RiverBranchForStandardInput.h"

namespace Kavrino
{

RiverBranchForStandardInput::RiverBranchForStandardInput(int branchID, int downstreamBranchID)
    : branchID(branchID),
      downstreamBranchID(downstreamBranchID),
      numberOfCells(0),
      firstCellID(0),
      upstreamKilometrage(0.0),
      initialDischarge(0.0),
      isSourceBranch(false),
      isOutletBranch(false)
{
}

bool operator<(const RiverBranchForStandardInput& left, const RiverBranchForStandardInput& right)
{
    return left.branchID < right.branchID;
}

} // namespace Kavrino
