#pragma once

#include <map>
#include <string>
#include <vector>

#include "foundation/ConstructionVariables.h"
#include "hydraulics/FlowResistance.h"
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

// For a law constructed with the shared values 0.3, 1e-8, 40, true, 1.5, 0.002 and the given root finder:
// after the law has solved reach 2 of a chain (0.7 m deep), its copy is of the law's class and starts
// that reach from 0.7 m rather than from the downstream cell's depth, and the records of both hold the
// shared labels and, beside the shared doubles, exactly ownDoubles.
void expectRecordAndCopyKeepTheValues(const FlowResistance& law, const std::string& realisationType, const std::string& typeOfNumericRootFinder,
                                      const std::map<std::string, std::vector<double>>& ownDoubles);

} // namespace FlowResistanceFixtures

} // namespace Kavrino
