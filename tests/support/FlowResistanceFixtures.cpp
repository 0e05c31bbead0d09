/*
 * Prepares the bed, bedrock roughness and channel of a fixture reach for flow-resistance tests,
 * and checks what such a law must keep in its record and its copy. The setters replace the reach's
 * existing state and can be combined freely. The closing check builds its own three-reach chain,
 * uses the law once, copies it and compares both records with the same expected values.
 */
#include "support/FlowResistanceFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <typeinfo>

#include "state/AdditionalRiverReachProperties.h"
#include "state/BedrockRoughnessEquivalentRepresentativeGrainDiameter.h"
#include "state/GeometricalChannelBehaviour.h"
#include "state/SingleLayerNoSorting.h"
#include "support/NetworkFixtures.h"

namespace Kavrino
{

namespace FlowResistanceFixtures
{

void setStrata(RiverReachProperties& reach, const std::vector<double>& thicknesses, double layerThickness)
{
    std::vector<Grains> strata;
    for (double thickness : thicknesses)
    {
        // The fixture mixture sums to 6.5 times its scale.
        strata.push_back(NetworkFixtures::createNormalMixture(thickness / 6.5));
    }
    reach.regularRiverReachProperties.strataPerUnitBedSurface = strata;
    reach.strataSorting = std::make_unique<SingleLayerNoSorting>(layerThickness);
}

void setBedrockDiameter(RiverReachProperties& reach, double equivalentGrainDiameter)
{
    // The property exists only until this function returns, so its address must not be kept beyond
    // that.
    BedrockRoughnessEquivalentRepresentativeGrainDiameter property(equivalentGrainDiameter);
    reach.additionalRiverReachProperties = AdditionalRiverReachProperties({&property});
}

void setChannel(RiverReachProperties& reach, const ChannelGeometry& channel)
{
    // The reach receives its own copy and reset releases the channel held before; the caller keeps
    // the one passed in. The reach must already have a geometricalChannelBehaviour.
    reach.geometricalChannelBehaviour->alluviumChannel.reset(channel.createChannelGeometryPointerCopy());
}

double fixtureMixtureDiameter(double percentile)
{
    const double share = 0.01 * percentile;
    if (share <= 10.0 / 13.0)
    {
        // For percentile 50 the share 0.5 lies 0.417 of the way from 4/13 to 10/13, giving 0.004 *
        // 4^0.417, about 0.0071 m. At 10/13 both formulas give 0.016, so the curve has no jump.
        return std::exp(std::log(0.004) + std::log(4.0) * (share - 4.0 / 13.0) / (6.0 / 13.0));
    }
    // For percentile 90 the fraction is 0.567, giving about 0.035 m.
    return std::exp(std::log(0.016) + std::log(4.0) * (share - 10.0 / 13.0) / (3.0 / 13.0));
}

void expectSharedRecordLabels(const ConstructionVariables& record, const std::string& realisationType, int maximumNumberOfIterations,
                              bool useApproximationsForHydraulicRadius, const std::string& typeOfNumericRootFinder)
{
    // These checks do not stop at a mismatch, so one run reports every label that differs.
    EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::FlowResistance);
    EXPECT_EQ(record.realisationType, realisationType);
    EXPECT_EQ(record.labelledInts, (std::map<std::string, std::vector<int>>{{"maximumNumberOfIterations", {maximumNumberOfIterations}}}));
    EXPECT_EQ(record.labelledBools,
              (std::map<std::string, std::vector<bool>>{{"useApproximationsForHydraulicRadius", {useApproximationsForHydraulicRadius}}}));
    EXPECT_EQ(record.labelledStrings, (std::map<std::string, std::vector<std::string>>{{"typeOfNumericRootFinder", {typeOfNumericRootFinder}}}));
    EXPECT_TRUE(record.labelledObjects.empty());
}

void expectRecordAndCopyKeepTheValues(const FlowResistance& law, const std::string& realisationType, const std::string& typeOfNumericRootFinder,
                                      const std::map<std::string, std::vector<double>>& ownDoubles)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    RiverReachProperties& reach = fixture.reach(2);
    reach.regularRiverReachProperties.maximumWaterdepth = 0.7;
    // Called for its effect on the law, not its result. It must come before the copy, since the
    // last check looks for that effect in the copy.
    law.getStartingFlowDepthForIteration(reach);
    const std::unique_ptr<FlowResistance> copy(law.createFlowResistancePointerCopy());
    // ASSERT leaves this function before a null copy is dereferenced, but the calling test carries
    // on.
    ASSERT_NE(copy, nullptr);
    const FlowResistance& copied = *copy;
    // Applied to references of a polymorphic class, typeid compares the actual classes, so a copy
    // of another law fails here.
    ASSERT_EQ(typeid(copied), typeid(law));

    std::map<std::string, std::vector<double>> doubles{{"startingValueForIteration", {0.3}},
                                                       {"accuracyForTerminatingIteration", {1e-8}},
                                                       {"maximumFroudeNumber", {1.5}},
                                                       {"minimumHydraulicSlope", {0.002}}};
    // insert does not overwrite, so a label in ownDoubles that equals a shared one leaves the
    // shared value expected.
    doubles.insert(ownDoubles.begin(), ownDoubles.end());
    for (const ConstructionVariables& record : {law.createConstructionVariables(), copy->createConstructionVariables()})
    {
        expectSharedRecordLabels(record, realisationType, 40, true, typeOfNumericRootFinder);
        EXPECT_EQ(record.labelledDoubles, doubles);
    }
    // Solved before the copy: starts from its own depth, not from the downstream cell's.
    EXPECT_EQ(copy->getStartingFlowDepthForIteration(reach), 0.7);
}

} // namespace FlowResistanceFixtures

} // namespace Kavrino
