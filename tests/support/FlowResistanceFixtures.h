#pragma once

#include <string>
#include <vector>

#include "foundation/ConstructionVariables.h"
#include "state/ChannelGeometry.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

// Beds and channels of fixture cells for the flow-resistance laws, and the record labels they share.
namespace FlowResistanceFixtures
{

// Replaces the strata by one fixture mixture (2 : 3 : 1.5 over 4, 16 and 64 mm) per given thickness (m),
// and the sorting by a single layer of the given thickness, so that with one stratum (or a second one
// below 1e-7 m) the share of exposed bedrock is 1 - min(1, active thickness / layerThickness).
void setStrata(RiverReachProperties& reach, const std::vector<double>& thicknesses, double layerThickness);
void setBedrockDiameter(RiverReachProperties& reach, double equivalentGrainDiameter);
void setChannel(RiverReachProperties& reach, const ChannelGeometry& channel);

// Percentile diameter of the fixture mixture worked out by hand: cumulative shares 4/13, 10/13 and 1,
// interpolated log-linearly. REQUIRES: a percentile above 4/13 of 100.
double fixtureMixtureDiameter(double percentile);

// Checks the record's interface type and realisation, and that the int, bool, string and object maps
// hold exactly the shared labels maximumNumberOfIterations, useApproximationsForHydraulicRadius and
// typeOfNumericRootFinder with the given values. The doubles are left to the caller.
void expectSharedRecordLabels(const ConstructionVariables& record, const std::string& realisationType, int maximumNumberOfIterations,
                              bool useApproximationsForHydraulicRadius, const std::string& typeOfNumericRootFinder);

} // namespace FlowResistanceFixtures

} // namespace Kavrino
