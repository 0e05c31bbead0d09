#include "sediment/RickenmannBedloadCapacityBasedOnTheta.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "sediment/NoHiding.h"
#include "sediment/PowerLawHidingFunction.h"
#include "state/OverallParameters.h"
#include "support/CapacityCells.h"
#include "support/RecordComparison.h"
#include "support/SedimentDoubles.h"

namespace Kavrino
{
namespace
{

// Worked by hand for the standard cell with a threshold of 0.05 and no hiding unless named:
// theta_i = tau / (1650 * 9.81 * D_i), Fr' = 0.45152^1.1 (or ^1), K = sqrt(9.81) / 0.065 * Fr' * 4,
// C = 3.1 * (35.098 / 4)^0.2 * K (or 2.5 * sqrt(1.65) * K),
// rate_i = C * F_i * sqrt(theta_i) * (theta_i - thetaC_i) * D_i^1.5 where theta_i > thetaC_i.
struct ThetaCase
{
    const char* name;
    double bedShearStress;
    bool useOnePointOneAsExponentForFroudeNumber;
    bool simplifiedEquation;
    bool equalMobilityHiding; // power law on D50 with exponent -1
    bool thetaCriticalBasedOnConstantSred;
    double reducedSlope;      // the unreduced slope stays 0.02
    double flowVelocity;
    std::vector<double> expected;
};

void PrintTo(const ThetaCase& c, std::ostream* os)
{
    *os << c.name;
}

class RickenmannBasedOnThetaRates : public ::testing::TestWithParam<ThetaCase>
{
protected:
    StandardCapacityCell cell;
    CountingCalcThreshold threshold{0.05};
};

TEST_P(RickenmannBasedOnThetaRates, PerFractionOfTheStandardCell)
{
    const ThetaCase& c = GetParam();
    cell.regular().bedShearStress = c.bedShearStress;
    cell.regular().sedimentEnergyslope = c.reducedSlope;
    cell.regular().flowVelocity = c.flowVelocity;
    std::unique_ptr<CalcHidingFactors> hiding;
    if (c.equalMobilityHiding)
        hiding = std::make_unique<PowerLawHidingFunction>(50.0, -1.0);
    else
        hiding = std::make_unique<NoHiding>();
    const RickenmannBedloadCapacityBasedOnTheta capacity(&threshold, hiding.get(), c.useOnePointOneAsExponentForFroudeNumber,
                                                         c.simplifiedEquation, c.thetaCriticalBasedOnConstantSred);
    expectCapacities(capacity.calculate(cell.reach(), cell.overallMethods), c.expected, c.name);
    EXPECT_EQ(threshold.numberOfCalls(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    HandComputed, RickenmannBasedOnThetaRates,
    ::testing::Values(
        // theta = 0.0309, 0.0077, 0.0019: nothing reaches 0.05.
        ThetaCase{"BelowThreshold", 2.0, true, false, false, false, 0.02, 1.0, {0.0, 0.0, 0.0}},
        // theta_1 = 0.05097 just above, the others below.
        ThetaCase{"NearThreshold", 3.3, true, false, false, false, 0.02, 1.0, {4.2556109604510955e-07, 0.0, 0.0}},
        ThetaCase{"AboveThreshold", 100.0, true, false, false, false, 0.02, 1.0,
                  {0.0036153086985794658, 0.00487866989746516, 0.0013507486479245028}},
        ThetaCase{"FroudeToThePowerOne", 100.0, false, false, false, false, 0.02, 1.0,
                  {0.003914509367596961, 0.005282425542954198, 0.001462535754594615}},
        ThetaCase{"SimplifiedWithFroudeToThePowerOne", 100.0, false, true, false, false, 0.02, 1.0,
                  {0.0026263473264920133, 0.0035441182787736016, 0.000981253717457965}},
        // thetaC_i = 0.05 * D50 / D_i: sqrt(theta_i) (theta_i - thetaC_i) D_i^1.5 is the same for every
        // fraction, so each moves in proportion to its share.
        ThetaCase{"EqualMobilityHiding", 20.0, true, false, true, false, 0.02, 1.0,
                  {0.0002377999976252712, 0.0003566999964379068, 0.0001783499982189534}},
        // Reduced over unreduced slope 0.5 halves the threshold to 0.025.
        ThetaCase{"HalfReducedSlope", 3.3, true, false, false, false, 0.01, 1.0, {1.1411756759735956e-05, 0.0, 0.0}},
        // The other variant adjusts only for the reduced-slope methods.
        ThetaCase{"ConstantSredWithoutReducedSlopeMethod", 3.3, true, false, false, true, 0.01, 1.0,
                  {4.2556109604510955e-07, 0.0, 0.0}},
        ThetaCase{"StillWater", 100.0, true, false, false, false, 0.02, 0.0, {0.0, 0.0, 0.0}}),
    [](const ::testing::TestParamInfo<ThetaCase>& info) { return std::string(info.param.name); });

// The published law: Phi = 3.1 / sqrt(s - 1) (D90/D30)^0.2 theta^0.5 (theta - thetaC) Fr^1.1 and its
// simplified form 2.5 theta^0.5 (theta - thetaC) Fr^1.1, with q_b = Phi sqrt((s - 1) g D^3) per unit width,
// applied to every fraction with the fraction's share F_i / V of the active width.
TEST(RickenmannBedloadCapacityBasedOnTheta, FollowsThePublishedLawPerFraction)
{
    const double s = 2.65;
    const double g = 9.81;
    const double froude = 1.0 / std::sqrt(g * 0.5);
    const double d90 = 0.03509839935022803;
    const double d30 = 0.004;
    const std::vector<double> diameters{0.004, 0.016, 0.064};
    const std::vector<double> shares{0.02 / 0.065, 0.03 / 0.065, 0.015 / 0.065};
    const NoHiding hiding;
    for (const bool simplified : {false, true})
    {
        for (const double tau : {3.3, 20.0, 100.0})
        {
            StandardCapacityCell cell;
            cell.regular().bedShearStress = tau;
            const CountingCalcThreshold threshold(0.05);
            const RickenmannBedloadCapacityBasedOnTheta capacity(&threshold, &hiding, true, simplified, false);
            std::vector<double> expected;
            for (std::size_t i = 0; i < diameters.size(); ++i)
            {
                const double theta = tau / ((s - 1.0) * 1000.0 * g * diameters[i]);
                const double coefficient = simplified ? 2.5 : 3.1 / std::sqrt(s - 1.0) * std::pow(d90 / d30, 0.2);
                const double phi = theta > 0.05 ? coefficient * std::sqrt(theta) * (theta - 0.05) * std::pow(froude, 1.1) : 0.0;
                expected.push_back(phi * std::sqrt((s - 1.0) * g * std::pow(diameters[i], 3.0)) * 4.0 * shares[i]);
            }
            expectCapacities(capacity.calculate(cell.reach(), cell.overallMethods), expected,
                             std::string(simplified ? "simplified" : "full") + " at tau " + std::to_string(tau));
        }
    }
}

TEST(RickenmannBedloadCapacityBasedOnTheta, MovesOnlyAboveTheCriticalValue)
{
    StandardCapacityCell cell;
    const double theta = 20.0 / ((2650.0 - 1000.0) * 9.81 * 0.004);
    const NoHiding hiding;
    const CountingCalcThreshold atTheta(theta);
    const RickenmannBedloadCapacityBasedOnTheta atThreshold(&atTheta, &hiding, false, true, false);
    EXPECT_EQ(atThreshold.calculate(cell.reach(), cell.overallMethods).getSingleFraction(CombinerVariables::TypesOfGrains::NormalGrains, 0),
              0.0);
    const CountingCalcThreshold justBelowTheta(std::nextafter(theta, 0.0));
    const RickenmannBedloadCapacityBasedOnTheta aboveThreshold(&justBelowTheta, &hiding, false, true, false);
    EXPECT_GT(aboveThreshold.calculate(cell.reach(), cell.overallMethods).getSingleFraction(CombinerVariables::TypesOfGrains::NormalGrains, 0),
              0.0);
}

TEST(RickenmannBedloadCapacityBasedOnTheta, RecordAndCopy)
{
    const CountingCalcThreshold threshold(0.047);
    const PowerLawHidingFunction hiding(84.0, -0.8);
    auto capacity = std::make_unique<RickenmannBedloadCapacityBasedOnTheta>(&threshold, &hiding, true, false, true);
    const ConstructionVariables record = capacity->createConstructionVariables();
    EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::CalcBedloadCapacity);
    EXPECT_EQ(record.realisationType, "RickenmannBedloadCapacityBasedOnTheta");
    EXPECT_EQ(record.labelledBools, (std::map<std::string, std::vector<bool>>{{"useOnePointOneAsExponentForFroudeNumber", {true}},
                                                                              {"simplifiedEquation", {false}},
                                                                              {"thetaCriticalBasedOnConstantSred", {true}}}));
    EXPECT_TRUE(record.labelledDoubles.empty());
    ASSERT_EQ(record.labelledObjects.size(), 2u);
    EXPECT_EQ(recordDifference(record.labelledObjects.at("thresholdCalculationMethod").at(0), threshold.createConstructionVariables()), "");
    EXPECT_EQ(recordDifference(record.labelledObjects.at("hidingFactorsCalculationMethod").at(0), hiding.createConstructionVariables()), "");

    // The copy owns its own methods: it outlives the original.
    const std::unique_ptr<CalcBedloadCapacity> copy(capacity->createCalcBedloadCapacityMethodPointerCopy());
    capacity.reset();
    EXPECT_EQ(recordDifference(copy->createConstructionVariables(), record), "");
}

} // namespace
} // namespace Kavrino

namespace Kavrino
{
namespace
{

// The standard cell above the threshold, without hiding.
class RickenmannBasedOnThetaAboveThreshold : public ::testing::Test
{
protected:
    RickenmannBasedOnThetaAboveThreshold()
    {
        cell.regular().bedShearStress = 100.0;
        cell.regular().sedimentEnergyslope = 0.02;
        cell.regular().flowVelocity = 1.0;
    }

    std::vector<double> normalFractions(const Grains& mixture) const
    {
        return mixture.getSingleGrainTypeConstPointer(CombinerVariables::TypesOfGrains::NormalGrains)->getFractions();
    }

    StandardCapacityCell cell;
    const CountingCalcThreshold threshold{0.05};
    const NoHiding hiding;
    const RickenmannBedloadCapacityBasedOnTheta capacity{&threshold, &hiding, true, false, false};
};

} // namespace

// The diameters raised to 1.5 are kept between evaluations: other diameters must not find the old powers.
TEST_F(RickenmannBasedOnThetaAboveThreshold, OtherDiametersGiveTheRatesOfAFreshCapacity)
{
    const std::vector<double> before = normalFractions(capacity.calculate(cell.reach(), cell.overallMethods));
    for (double& diameter : cell.fixture.overallParameters->fractionalGrainDiameters)
        diameter *= 0.5;
    const RickenmannBedloadCapacityBasedOnTheta fresh(&threshold, &hiding, true, false, false);
    const std::vector<double> kept = normalFractions(capacity.calculate(cell.reach(), cell.overallMethods));
    EXPECT_EQ(kept, normalFractions(fresh.calculate(cell.reach(), cell.overallMethods)));
    EXPECT_NE(kept, before);
}

// So are the divisors of the fractions' dimensionless shear stresses, sqrt(g) and the coefficient of the
// simplified equation: other densities or another gravity must not find the old ones either.
TEST_F(RickenmannBasedOnThetaAboveThreshold, OtherDensitiesOrGravityGiveTheRatesOfAFreshCapacity)
{
    struct Change
    {
        const char* name;
        double OverallParameters::*value;
        double factor;
    };
    for (const bool simplifiedEquation : {false, true})
    {
        const RickenmannBedloadCapacityBasedOnTheta keeping(&threshold, &hiding, true, simplifiedEquation, false);
        for (const Change& change : {Change{"sediment density", &OverallParameters::densitySediment, 1.25},
                                     Change{"water density", &OverallParameters::densityWater, 0.8},
                                     Change{"gravity", &OverallParameters::gravityAcceleration, 0.5}})
        {
            const std::vector<double> before = normalFractions(keeping.calculate(cell.reach(), cell.overallMethods));
            cell.fixture.overallParameters.get()->*change.value *= change.factor;
            const RickenmannBedloadCapacityBasedOnTheta fresh(&threshold, &hiding, true, simplifiedEquation, false);
            const std::vector<double> kept = normalFractions(keeping.calculate(cell.reach(), cell.overallMethods));
            EXPECT_EQ(kept, normalFractions(fresh.calculate(cell.reach(), cell.overallMethods)))
                << change.name << (simplifiedEquation ? ", simplified" : "");
            EXPECT_NE(kept, before) << change.name << (simplifiedEquation ? ", simplified" : "");
        }
    }
}

// Assigning into a rate, whatever it held, gives the mixture calculate returns, evaluation after evaluation.
TEST_F(RickenmannBasedOnThetaAboveThreshold, AssignedIntoARateGivesWhatCalculateReturns)
{
    const Grains expected = capacity.calculate(cell.reach(), cell.overallMethods);
    const std::vector<double> activeLayer = normalFractions(cell.regular().strataPerUnitBedSurface.at(0));
    Grains rate;
    for (int evaluation = 0; evaluation < 3; ++evaluation)
    {
        capacity.calculateInto(cell.reach(), cell.overallMethods, rate);
        EXPECT_EQ(rate.getTypesOfGrains(), expected.getTypesOfGrains());
        for (CombinerVariables::TypesOfGrains kind : expected.getTypesOfGrains())
            EXPECT_EQ(rate.getSingleGrainTypeConstPointer(kind)->getFractions(), expected.getSingleGrainTypeConstPointer(kind)->getFractions());
    }
    // The active layer the frame copied from stays as it was.
    EXPECT_EQ(normalFractions(cell.regular().strataPerUnitBedSurface.at(0)), activeLayer);
}

} // namespace Kavrino
