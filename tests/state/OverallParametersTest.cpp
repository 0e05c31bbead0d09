#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"
#include "state/OverallParameters.h"

using namespace Kavrino;

namespace
{
OverallParameters makeParameters(double angleOfReposeInDegree, std::vector<double> diameters,
                                 bool updateRegular = true, bool updateAdditional = false, bool updateOutput = true)
{
    return OverallParameters(1000.0, 2650.0, 0.3, 9.81, angleOfReposeInDegree, diameters, 2.5, 100.0, 86400.0,
                             0.7, 1e-4, 0.9, updateRegular, updateAdditional, updateOutput);
}

// Rebuilds from a record the way the builder reads it: the informative keys are ignored.
OverallParameters rebuildFrom(const ConstructionVariables& record)
{
    const auto& d = record.labelledDoubles;
    const auto& b = record.labelledBools;
    return OverallParameters(d.at("densityWater").at(0), d.at("densitySediment").at(0),
                             d.at("poreVolumeFraction").at(0), d.at("gravityAcceleration").at(0),
                             d.at("angleOfReposeInDegree").at(0), d.at("fractionalGrainDiameters"),
                             d.at("currentTimeStepLengthInSeconds").at(0), d.at("elapsedSeconds").at(0),
                             d.at("finishSeconds").at(0), d.at("courantFriedrichsLewyNumber").at(0),
                             d.at("timeStepThresholdForTerminatingSimulation").at(0), d.at("timeStepFactor").at(0),
                             b.at("updateRegularPropertiesAfterInitialisation").at(0),
                             b.at("updateAdditionalRiverReachPropertiesAfterInitialisation").at(0),
                             b.at("updateOutputMethodsAfterInitialisation").at(0));
}
} // namespace

TEST(OverallParametersTest, ConstructorStoresEveryArgumentInItsField)
{
    const OverallParameters p = makeParameters(35.0, {0.001, 0.004, 0.016});
    EXPECT_EQ(p.densityWater, 1000.0);
    EXPECT_EQ(p.densitySediment, 2650.0);
    EXPECT_EQ(p.poreVolumeFraction, 0.3);
    EXPECT_EQ(p.gravityAcceleration, 9.81);
    EXPECT_EQ(p.angleOfReposeInDegree, 35.0);
    EXPECT_EQ(p.fractionalGrainDiameters, (std::vector<double>{0.001, 0.004, 0.016}));
    EXPECT_EQ(p.currentTimeStepLengthInSeconds, 2.5);
    EXPECT_EQ(p.elapsedSeconds, 100.0);
    EXPECT_EQ(p.finishSeconds, 86400.0);
    EXPECT_EQ(p.courantFriedrichsLewyNumber, 0.7);
    EXPECT_EQ(p.timeStepThresholdForTerminatingSimulation, 1e-4);
    EXPECT_EQ(p.timeStepFactor, 0.9);
    EXPECT_EQ(p.numberOfTimeStepOutputs, 0);
    EXPECT_EQ(p.maximumNumberOfTimeStepOutputs, 1000);
}

TEST(OverallParametersTest, SwitchesAreTakenEachFromItsOwnArgument)
{
    struct Case { bool regular, additional, output; };
    for (const Case c : {Case{true, false, true}, Case{false, true, false}, Case{false, false, true},
                         Case{true, true, false}})
    {
        const OverallParameters p = makeParameters(30.0, {}, c.regular, c.additional, c.output);
        EXPECT_EQ(p.updateRegularPropertiesAfterInitialisation, c.regular);
        EXPECT_EQ(p.updateAdditionalRiverReachPropertiesAfterInitialisation, c.additional);
        EXPECT_EQ(p.updateOutputMethodsAfterInitialisation, c.output);
        const ConstructionVariables record = p.createConstructionVariables();
        EXPECT_EQ(record.labelledBools.at("updateRegularPropertiesAfterInitialisation"), std::vector<bool>{c.regular});
        EXPECT_EQ(record.labelledBools.at("updateAdditionalRiverReachPropertiesAfterInitialisation"),
                  std::vector<bool>{c.additional});
        EXPECT_EQ(record.labelledBools.at("updateOutputMethodsAfterInitialisation"), std::vector<bool>{c.output});
    }
}

TEST(OverallParametersTest, RadiansAreDerivedOnceWithTheFixedConstant)
{
    struct Case { double degrees, radians; };
    for (const Case c : {Case{90.0, 3.141592653589793 / 2.0}, Case{0.0, 0.0}, Case{180.0, 3.141592653589793},
                         Case{35.0, 35.0 * 3.141592653589793 / 180.0}, Case{-45.0, -45.0 * 3.141592653589793 / 180.0}})
    {
        EXPECT_EQ(makeParameters(c.degrees, {}).angleOfReposeInRadians, c.radians) << c.degrees;
    }
    EXPECT_TRUE(std::isnan(makeParameters(std::nan(""), {}).angleOfReposeInRadians));

    OverallParameters p = makeParameters(90.0, {});
    p.angleOfReposeInDegree = 10.0;
    EXPECT_EQ(p.angleOfReposeInRadians, 3.141592653589793 / 2.0);
}

TEST(OverallParametersTest, CounterMayBeRaisedThroughReadOnlyAccess)
{
    const OverallParameters p = makeParameters(30.0, {});
    ++p.numberOfTimeStepOutputs;
    EXPECT_EQ(p.numberOfTimeStepOutputs, 1);
    EXPECT_EQ(p.createConstructionVariables().labelledInts.at("numberOfTimeStepOutputs"), std::vector<int>{1});
}

TEST(OverallParametersTest, RecordHoldsExactlyTheKeysWithTheirValues)
{
    const OverallParameters p = makeParameters(90.0, {0.002, 0.008});
    const ConstructionVariables record = p.createConstructionVariables();

    EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::OverallParameters);
    EXPECT_EQ(record.realisationType, "");

    const std::map<std::string, std::vector<double>> expectedDoubles{
        {"densityWater", {1000.0}},
        {"densitySediment", {2650.0}},
        {"poreVolumeFraction", {0.3}},
        {"gravityAcceleration", {9.81}},
        {"angleOfReposeInDegree", {90.0}},
        {"angleOfReposeInRadians", {3.141592653589793 / 2.0}},
        {"fractionalGrainDiameters", {0.002, 0.008}},
        {"currentTimeStepLengthInSeconds", {2.5}},
        {"elapsedSeconds", {100.0}},
        {"finishSeconds", {86400.0}},
        {"courantFriedrichsLewyNumber", {0.7}},
        {"timeStepThresholdForTerminatingSimulation", {1e-4}},
        {"timeStepFactor", {0.9}}};
    EXPECT_EQ(record.labelledDoubles, expectedDoubles);

    const std::map<std::string, std::vector<int>> expectedInts{{"numberOfTimeStepOutputs", {0}},
                                                               {"maximumNumberOfTimeStepOutputs", {1000}}};
    EXPECT_EQ(record.labelledInts, expectedInts);

    const std::map<std::string, std::vector<bool>> expectedBools{
        {"updateRegularPropertiesAfterInitialisation", {true}},
        {"updateAdditionalRiverReachPropertiesAfterInitialisation", {false}},
        {"updateOutputMethodsAfterInitialisation", {true}}};
    EXPECT_EQ(record.labelledBools, expectedBools);

    EXPECT_TRUE(record.labelledObjects.empty());
    EXPECT_TRUE(record.labelledStrings.empty());
}

TEST(OverallParametersTest, EmptyDiameterListIsWrittenAsEmptyVector)
{
    const ConstructionVariables record = makeParameters(30.0, {}).createConstructionVariables();
    const auto found = record.labelledDoubles.find("fractionalGrainDiameters");
    ASSERT_NE(found, record.labelledDoubles.end());
    EXPECT_TRUE(found->second.empty());
}

TEST(OverallParametersTest, RebuildFromRecordRestoresFieldsAndRestartsCounters)
{
    OverallParameters source = makeParameters(40.0, {0.001, 0.032}, false, true, false);
    source.numberOfTimeStepOutputs = 17;
    source.maximumNumberOfTimeStepOutputs = 5;
    source.currentTimeStepLengthInSeconds = 0.125;
    source.elapsedSeconds = 3600.0;

    const ConstructionVariables record = source.createConstructionVariables();
    EXPECT_EQ(record.labelledInts.at("numberOfTimeStepOutputs"), std::vector<int>{17});
    EXPECT_EQ(record.labelledInts.at("maximumNumberOfTimeStepOutputs"), std::vector<int>{5});

    const OverallParameters rebuilt = rebuildFrom(record);
    EXPECT_EQ(rebuilt.numberOfTimeStepOutputs, 0);
    EXPECT_EQ(rebuilt.maximumNumberOfTimeStepOutputs, 1000);
    EXPECT_EQ(rebuilt.currentTimeStepLengthInSeconds, 0.125);
    EXPECT_EQ(rebuilt.elapsedSeconds, 3600.0);

    // Apart from the counters, the rebuilt object writes the same record.
    const ConstructionVariables rebuiltRecord = rebuilt.createConstructionVariables();
    EXPECT_EQ(rebuiltRecord.labelledDoubles, record.labelledDoubles);
    EXPECT_EQ(rebuiltRecord.labelledBools, record.labelledBools);
}

TEST(OverallParametersTest, CopyIsIndependentOfItsSource)
{
    OverallParameters source = makeParameters(30.0, {0.001, 0.002});
    OverallParameters copy(source);
    source.fractionalGrainDiameters[0] = 0.5;
    source.elapsedSeconds = 7.0;
    EXPECT_EQ(copy.fractionalGrainDiameters, (std::vector<double>{0.001, 0.002}));
    EXPECT_EQ(copy.elapsedSeconds, 100.0);
}
