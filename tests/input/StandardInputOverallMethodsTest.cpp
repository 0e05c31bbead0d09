/*
 * Checks what StandardInput makes of the riverSystemMethods part of an input document, comparing
 * whole records so that filled-in defaults count as much as given values. One set of helpers
 * composes the expected ConstructionVariables and another composes XML text, which read() and
 * readRoot() parse and hand to createOverallMethods. Tables of such pairs drive four parameterised
 * suites: defaults per routing, sediment slope shorthands, single strategies and faults. One plain
 * test calls the static readers directly. Expected records and XML are written independently, so a
 * changed default in the reader needs the same change in the builder that states it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "input/StandardInput.h"
#include "support/RecordComparison.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;

// lowest() is the most negative finite double, whereas min() would give the smallest positive
// normal one. As the minimumSlope expected when the input names none, it is a bound that no finite
// slope falls below.
const double lowestDouble = std::numeric_limits<double>::lowest();

// ----- Records as the tables of the overall methods give them -----

ConstructionVariables record(Interfaces type, const std::string& realisation)
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = type;
    result.realisationType = realisation;
    return result;
}

// Holds the entries shared by the flow resistance records below, which add their own on top. The
// hydraulic radius flag has no default argument because the expected value differs between the
// callers: false for the variable power law, true for the fixed one.
ConstructionVariables flowResistance(const std::string& realisation, bool hydraulicRadiusApproximations,
                                     double maximumFroudeNumber = 4.0)
{
    ConstructionVariables result = record(Interfaces::FlowResistance, realisation);
    // Assigning a braced list replaces the whole map, so this has to happen before a caller adds
    // keys with operator[]. Each key holds a list, here with a single number, which explains the
    // inner braces.
    result.labelledDoubles = {{"startingValueForIteration", {0.4}},
                              {"accuracyForTerminatingIteration", {0.001}},
                              {"maximumFroudeNumber", {maximumFroudeNumber}},
                              {"minimumHydraulicSlope", {0.0004}}};
    result.labelledInts = {{"maximumNumberOfIterations", {400}}};
    result.labelledStrings = {{"typeOfNumericRootFinder", {"RiddersMethod"}}};
    result.labelledBools = {{"useApproximationsForHydraulicRadius", {hydraulicRadiusApproximations}}};
    return result;
}

// The flow resistance expected when the input has no flowResistance element and the routing is
// anything in the routing table other than the implicit kinematic wave.
ConstructionVariables variablePowerLaw(bool hydraulicRadiusApproximations = false)
{
    return flowResistance("VariablePowerLawFlowResistance", hydraulicRadiusApproximations);
}

// The flow resistance expected by default under the implicit kinematic wave, where the
// approximations for the hydraulic radius are switched on as well.
ConstructionVariables fixedPowerLaw(bool hydraulicRadiusApproximations = true)
{
    ConstructionVariables result = flowResistance("FixedPowerLawFlowResistance", hydraulicRadiusApproximations);
    // These four keys join the four numbers already set by flowResistance(), so the finished
    // record has eight labelled doubles, maximumFroudeNumber 4.0 among them.
    result.labelledDoubles["factor"] = {6.5};
    result.labelledDoubles["grainsFactor"] = {1.0};
    result.labelledDoubles["grainsPercentile"] = {84.0};
    // The literal 0.166666667 and the expression 1.0 / 6 are different doubles, so rewriting this
    // as a fraction would change the expected number.
    result.labelledDoubles["exponent"] = {0.166666667};
    return result;
}

// The minimumSlope entry is present even if the XML leaves it out, because the reader is expected
// to store the fallback rather than omit the key. Called without arguments this is what a bare
// ReturnBedslope element should yield.
ConstructionVariables returnSlope(const std::string& realisation = "ReturnBedslope", double minimumSlope = lowestDouble)
{
    ConstructionVariables result = record(Interfaces::CalcGradient, realisation);
    result.labelledDoubles["minimumSlope"] = {minimumSlope};
    return result;
}

// The property has no default here since the fallback depends on the place: the tests expect
// elevation for an omitted bed slope, and hydraulicHead for the sediment slope shorthands under
// uniform discharge.
ConstructionVariables downstreamTwoCellGradient(const std::string& propertyOfInterest)
{
    ConstructionVariables result = record(Interfaces::CalcGradient, "SimpleDownstreamTwoCellGradient");
    result.labelledStrings["propertyOfInterest"] = {propertyOfInterest};
    return result;
}

// The default arguments describe an element with no parameters of its own and no other Froude
// number to take over: Froude number 4.0, minimum input slope 0.0004, and no enforcement of that
// minimum.
ConstructionVariables reducedSlope(double maximumFroudeNumber = 4.0, double minimumInputSlope = 0.0004,
                                   bool ensureMinimumInputSlope = false)
{
    ConstructionVariables result = record(Interfaces::CalcGradient, "ReducedWaterEnergyslope");
    result.labelledDoubles = {{"stressPartitioningExponent", {1.5}},
                              {"maximumFroudeNumber", {maximumFroudeNumber}},
                              {"minimumInputSlope", {minimumInputSlope}}};
    // The second flag depends on whether the input names a minimum. With neither node given it is
    // false beside 0.0004; with minimumInputSlope 0.001 alone it becomes true; with an explicit
    // ensureMinimumInputSlope of false it stays false although 0.001 is kept.
    result.labelledBools = {{"calculationBasedOnqInsteadOfh", {false}},
                            {"ensureMinimumInputSlope", {ensureMinimumInputSlope}}};
    return result;
}

// Expected record for the variant that carries its own simple slope method as a nested record.
// Only the Froude number can be varied from here; the minimum input slope and both flags keep the
// defaults of reducedSlope().
ConstructionVariables reducedSlopeWithOwnSimpleSlope(const ConstructionVariables& simpleSlope,
                                                     double maximumFroudeNumber = 4.0)
{
    ConstructionVariables result = reducedSlope(maximumFroudeNumber);
    // Replaces the name that reducedSlope() has just set, so the two variants share the numbers
    // and flags and differ in this name and the nested object.
    result.realisationType = "ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable";
    result.labelledObjects["simpleWaterEnergyslopeCalculationMethod"] = {simpleSlope};
    return result;
}

// The caller passes the complete set of numbers, because the estimates have no parameter in common
// that could be filled in here. A default that the reader adds must therefore be listed by the
// caller too.
ConstructionVariables thicknessEstimate(const std::string& realisation,
                                        const std::map<std::string, std::vector<double>>& parameters)
{
    ConstructionVariables result = record(Interfaces::EstimateThicknessOfMovingSedimentLayer, realisation);
    result.labelledDoubles = parameters;
    return result;
}

// The default argument is the estimate expected when the input says nothing about it, a constant
// thickness of 0.7. Being a default argument, it is built afresh on each call that omits it.
ConstructionVariables velocityFromTransportRate(const ConstructionVariables& estimate = thicknessEstimate(
                                                    "ConstantThicknessOfMovingSedimentLayer", {{"constantThickness", {0.7}}}))
{
    ConstructionVariables result =
        record(Interfaces::CalcBedloadVelocity, "VelocityAsTransportRatePerUnitCrossSectionalArea");
    // The estimate is stored as a nested record in a one-element list, under the same key as the
    // XML element it is read from.
    result.labelledObjects["estimateThicknessOfMovingSedimentLayer"] = {estimate};
    return result;
}

// ----- Reading -----

const std::string returnBedslopeForSediment =
    "<sedimentEnergySlopeCalculationMethod><realisationType>ReturnBedslope</realisationType>"
    "</sedimentEnergySlopeCalculationMethod>";

// Produces an element that is always present, even for an empty name. The routing table therefore
// stores complete XML text, so that it can also express a missing element and one without a
// realisationType.
std::string routing(const std::string& realisation)
{
    return "<waterFlowRouting><realisationType>" + realisation + "</realisationType></waterFlowRouting>";
}

// Puts parameters in as raw XML after the realisationType, without escaping, so it may hold plain
// parameter nodes or the result of another strategy() call. For example,
// strategy("flowResistance", "Manning") gives
// <flowResistance><realisationType>Manning</realisationType></flowResistance>.
std::string strategy(const std::string& element, const std::string& realisation, const std::string& parameters = "")
{
    return "<" + element + "><realisationType>" + realisation + "</realisationType>" + parameters + "</" + element +
           ">";
}

std::string sedimentSlope(const std::string& realisation, const std::string& parameters = "")
{
    return strategy("sedimentEnergySlopeCalculationMethod", realisation, parameters);
}

// Parses the children inside the root element and returns the record, letting any exception from
// the reader pass through to the caller. The fault suite relies on that, and it starts from this
// level so that it can leave out riverSystemMethods altogether.
ConstructionVariables readRoot(const std::string& rootChildren)
{
    pugi::xml_document document;
    const std::string text = "<KAVRINO_StandardInput>" + rootChildren + "</KAVRINO_StandardInput>";
    // The check is a non-fatal EXPECT because the ASSERT macros return void and do not compile in
    // a function that returns a value. A malformed table row is thus reported with its full text,
    // and the reading still goes on.
    EXPECT_TRUE(document.load_string(text.c_str())) << text;
    // The document owns its nodes and dies at the return, so the element handle is valid only
    // during this call and must not be kept.
    return StandardInput().createOverallMethods(document.document_element());
}

ConstructionVariables read(const std::string& riverSystemMethodsChildren)
{
    return readRoot("<riverSystemMethods>" + riverSystemMethodsChildren + "</riverSystemMethods>");
}

// Supplies the last part of each test's name. GoogleTest needs these to be non-empty, unique
// within a suite and made of letters, digits and underscores, so a new row must not reuse a name
// or put spaces in it.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

// ----- Defaults per routing -----

struct RoutingCase
{
    const char* name;
    // Holds the whole waterFlowRouting element, or nothing at all, and not just the name of a
    // routing.
    std::string routing;
    ConstructionVariables flowResistance;
};

class OverallMethodsDefaults : public ::testing::TestWithParam<RoutingCase>
{
};

// Compares the complete record, so an extra, missing or changed strategy should show up whatever
// its key. Only the flow resistance comes from the table; the other four strategies are expected
// to be the same under each listed routing.
TEST_P(OverallMethodsDefaults, FollowTheRouting)
{
    ConstructionVariables expected = record(Interfaces::OverallMethods, "");
    expected.labelledObjects = {{"flowResistance", {GetParam().flowResistance}},
                                {"bedSlopeCalculationMethod", {downstreamTwoCellGradient("elevation")}},
                                {"waterEnergySlopeCalculationMethod", {returnSlope()}},
                                {"sedimentEnergySlopeCalculationMethod", {returnSlope()}},
                                {"bedloadVelocityCalculationMethod", {velocityFromTransportRate()}}};
    // The sediment slope has to be in the input because the reader refuses to go on without it, as
    // the fault table shows. The other strategies are left out, which is what makes their defaults
    // visible.
    EXPECT_EQ(recordDifference(read(GetParam().routing + returnBedslopeForSediment), expected), "");
}

// The implicit kinematic wave is the one row that expects the fixed power law. Its text has blanks
// at both ends and one inside, " Implicit KinematicWave ", so the row also holds the reader to
// ignoring spaces in a realisationType. The first two rows require that a missing routing and an
// empty routing element both act as uniform discharge.
INSTANTIATE_TEST_SUITE_P(
    Routings, OverallMethodsDefaults,
    ::testing::Values(RoutingCase{"NoRoutingIsUniformDischarge", "", variablePowerLaw()},
                      RoutingCase{"RoutingWithoutRealisationTypeIsUniformDischarge", "<waterFlowRouting/>",
                                  variablePowerLaw()},
                      RoutingCase{"UniformDischarge", routing("UniformDischarge"), variablePowerLaw()},
                      RoutingCase{"ImplicitKinematicWave", routing(" Implicit KinematicWave "), fixedPowerLaw()},
                      RoutingCase{"ExplicitKinematicWave", routing("ExplicitKinematicWave"), variablePowerLaw()},
                      RoutingCase{"SedimentFlowMethods", routing("SedimentFlowMethods"), variablePowerLaw()}),
    caseName<RoutingCase>);

// ----- Shorthands of the sediment energy slope -----

struct ShorthandCase
{
    const char* name;
    // Only the name of the routing, which the test wraps with routing(); the sediment slope next
    // to it is a complete element.
    std::string routing;
    std::string sedimentSlope;
    ConstructionVariables expected;
};

class SedimentSlopeShorthands : public ::testing::TestWithParam<ShorthandCase>
{
};

// The same shorthand may stand for different realisations, so each row pairs it with a routing and
// compares just the sediment slope record, leaving the remaining strategies to the other suites.
TEST_P(SedimentSlopeShorthands, StandForTheRealisationTheRoutingImplies)
{
    const ConstructionVariables methods = read(routing(GetParam().routing) + GetParam().sedimentSlope);
    // at() works on the const record and throws for a missing key or an empty list, so an absent
    // strategy fails the test instead of being compared as an empty record.
    EXPECT_EQ(recordDifference(methods.labelledObjects.at("sedimentEnergySlopeCalculationMethod").at(0),
                               GetParam().expected),
              "");
}

// Two shorthands are covered, each in a short, a descriptive and a combined spelling. Under both
// kinematic waves the first becomes ReturnBedslope and the second the plain reduced slope. Under
// uniform discharge the first becomes a downstream gradient of the hydraulicHead, and the second a
// reduced slope with that gradient nested in it. A propertyOfInterest given with the shorthand
// takes precedence over hydraulicHead.
INSTANTIATE_TEST_SUITE_P(
    Texts, SedimentSlopeShorthands,
    ::testing::Values(
        ShorthandCase{"EnergyslopeUnderImplicitKinematicWave", "ImplicitKinematicWave", sedimentSlope("Energyslope"),
                      returnSlope()},
        ShorthandCase{"NoFlowResistancePartitioningUnderExplicitKinematicWave", "ExplicitKinematicWave",
                      sedimentSlope("NoFlowResistancePartitioning"), returnSlope()},
        ShorthandCase{"LongEnergyslopeUnderUniformDischarge", "UniformDischarge",
                      sedimentSlope("Energyslope_NoFlowResistancePartitioning"),
                      downstreamTwoCellGradient("hydraulicHead")},
        ShorthandCase{"EnergyslopeKeepsAGivenProperty", "UniformDischarge",
                      sedimentSlope("Energyslope", "<propertyOfInterest>elevation</propertyOfInterest>"),
                      downstreamTwoCellGradient("elevation")},
        ShorthandCase{"ReducedEnergyslopeUnderImplicitKinematicWave", "ImplicitKinematicWave",
                      sedimentSlope("ReducedEnergyslope"), reducedSlope()},
        ShorthandCase{"WithFlowResistancePartitioningUnderExplicitKinematicWave", "ExplicitKinematicWave",
                      sedimentSlope("WithFlowResistancePartitioning"), reducedSlope()},
        ShorthandCase{"LongReducedEnergyslopeUnderUniformDischarge", "UniformDischarge",
                      sedimentSlope("ReducedEnergyslope_WithFlowResistancePartitioning"),
                      reducedSlopeWithOwnSimpleSlope(downstreamTwoCellGradient("hydraulicHead"))}),
    caseName<ShorthandCase>);

// ----- Strategy elements as given -----

struct StrategyCase
{
    const char* name;
    // The children of riverSystemMethods without the surrounding element. A row needs a sediment
    // slope in here even if it looks at another strategy, or the reading stops with an exception.
    std::string riverSystemMethods;
    // The labelledObjects key of the one strategy that the row compares.
    const char* key;
    ConstructionVariables expected;
};

class OverallMethodsStrategies : public ::testing::TestWithParam<StrategyCase>
{
};

TEST_P(OverallMethodsStrategies, AreReadWithTheirParameters)
{
    const ConstructionVariables methods = read(GetParam().riverSystemMethods);
    EXPECT_EQ(recordDifference(methods.labelledObjects.at(GetParam().key).at(0), GetParam().expected), "");
}

// The default Froude number is 0.999 here rather than the 4.0 of the other flow resistances. The
// nested relation is a complete record with its own limit: for a given value of 2 the outer record
// holds 2.0 while the nested variable power law stays at 4.0.
ConstructionVariables solveForWaterEnergyslope(const ConstructionVariables& relation, bool approximations,
                                               double maximumFroudeNumber = 0.999)
{
    // The approximations flag of the outer record follows the routing too: true under the implicit
    // kinematic wave, where the nested relation is the fixed power law, and false when no routing
    // is given.
    ConstructionVariables result =
        flowResistance("SolveForWaterEnergyslopeBasedOnHydraulicHead", approximations, maximumFroudeNumber);
    result.labelledDoubles["turbulenceLossFactor"] = {0.0};
    result.labelledObjects["uvivUvadResistanceRelation"] = {relation};
    return result;
}

// Both friction factors are parameters without defaults, matching a reader that is expected to
// throw if either node is absent.
ConstructionVariables darcyWeisbach(double bedrock, double gravelbed)
{
    ConstructionVariables result = flowResistance("DarcyWeisbachFlowResistance", false);
    result.labelledDoubles["darcyWeisbachFrictionFactorForBedrock"] = {bedrock};
    result.labelledDoubles["darcyWeisbachFrictionFactorForGravelbed"] = {gravelbed};
    return result;
}

// The values here must agree with the darcyWeisbach(0.1, 0.2) used in the rows that insert this
// text, both directly and inside a nested relation.
const std::string darcyFactors =
    "<darcyWeisbachFrictionFactorForBedrock>0.1</darcyWeisbachFrictionFactorForBedrock>"
    "<darcyWeisbachFrictionFactorForGravelbed>0.2</darcyWeisbachFrictionFactorForGravelbed>";

// Expected result when some parameters are overridden and others are not. The factor, exponent,
// iteration limit, root finder and hydraulic radius flag come from the input, while grainsFactor
// 1.0 and grainsPercentile 84.0 stay as defaults.
ConstructionVariables fixedPowerLawWithOwnValues()
{
    ConstructionVariables result = fixedPowerLaw(false);
    result.labelledDoubles["factor"] = {7.0};
    result.labelledDoubles["exponent"] = {0.2};
    result.labelledInts["maximumNumberOfIterations"] = {50};
    // The matching XML reads " Brent Method ", so the stored text is expected to have lost its
    // blanks, the inner one included.
    result.labelledStrings["typeOfNumericRootFinder"] = {"BrentMethod"};
    return result;
}

// Both strings must come from the input, since the reader has no fallback for them. The values
// agree with threeCellParameters below, so the two have to be changed together.
ConstructionVariables threeCellGradient()
{
    ConstructionVariables result = record(Interfaces::CalcGradient, "SimpleThreeCellGradient");
    result.labelledStrings = {{"propertyOfInterest", {"elevation"}}, {"weightingProperty", {"length"}}};
    return result;
}

const std::string threeCellParameters =
    "<propertyOfInterest>elevation</propertyOfInterest><weightingProperty>length</weightingProperty>";

// Both numbers are defaults: the row that uses this record gives nothing but the realisationType.
ConstructionVariables julienBounvilay()
{
    ConstructionVariables result = record(Interfaces::CalcBedloadVelocity, "JulienBounvilayRollingParticlesVelocity");
    result.labelledDoubles = {{"roughnessDiameterPercentile", {84.0}}, {"roughnessDiameterFactor", {3.5}}};
    return result;
}

// Several rows depend on more than one element. A reduced slope without its own
// maximumFroudeNumber takes that of the flow resistance: 3 if given there, 0.999 under
// SolveForWaterEnergyslopeBasedOnHydraulicHead, while its own 1.5 is kept. The row with 3 puts
// flowResistance before the routing, so the order of elements in the text must not matter. A
// bedload velocity or thickness estimate without a realisationType falls back to its default kind
// but still has its parameters read, such as constantThickness 0.3.
INSTANTIATE_TEST_SUITE_P(
    Elements, OverallMethodsStrategies,
    ::testing::Values(
        StrategyCase{"SolveForWaterEnergyslopeNestsTheRoutingDefault",
                     routing("ImplicitKinematicWave") + strategy("flowResistance", "SolveForWaterEnergyslopeBasedOnHydraulicHead") +
                         returnBedslopeForSediment,
                     "flowResistance", solveForWaterEnergyslope(fixedPowerLaw(), true)},
        StrategyCase{"SolveForWaterEnergyslopeKeepsAGivenFroudeNumber",
                     strategy("flowResistance", "SolveForWaterEnergyslopeBasedOnHydraulicHead",
                              "<maximumFroudeNumber>2</maximumFroudeNumber>") +
                         returnBedslopeForSediment,
                     "flowResistance", solveForWaterEnergyslope(variablePowerLaw(), false, 2.0)},
        StrategyCase{"SolveForWaterEnergyslopeReadsItsRelationByTheSameRules",
                     strategy("flowResistance", "SolveForWaterEnergyslopeBasedOnHydraulicHead",
                              strategy("uvivUvadResistanceRelation", "DarcyWeisbachFlowResistance", darcyFactors)) +
                         returnBedslopeForSediment,
                     "flowResistance", solveForWaterEnergyslope(darcyWeisbach(0.1, 0.2), false)},
        StrategyCase{"DarcyWeisbachWithBothFactors",
                     strategy("flowResistance", "DarcyWeisbachFlowResistance", darcyFactors) + returnBedslopeForSediment,
                     "flowResistance", darcyWeisbach(0.1, 0.2)},
        StrategyCase{"FixedPowerLawWithOwnValuesAndAnUncheckedRootFinderText",
                     routing("ImplicitKinematicWave") +
                         strategy("flowResistance", "FixedPowerLawFlowResistance",
                                  "<factor>7</factor><exponent>0.2</exponent>"
                                  "<maximumNumberOfIterations>50</maximumNumberOfIterations>"
                                  "<typeOfNumericRootFinder> Brent Method </typeOfNumericRootFinder>"
                                  "<useApproximationsForHydraulicRadius>false</useApproximationsForHydraulicRadius>") +
                         returnBedslopeForSediment,
                     "flowResistance", fixedPowerLawWithOwnValues()},
        StrategyCase{"BedSlopeWithItsOwnProperty",
                     strategy("bedSlopeCalculationMethod", "SimpleDownstreamTwoCellGradient",
                              "<propertyOfInterest>bedslope</propertyOfInterest>") +
                         returnBedslopeForSediment,
                     "bedSlopeCalculationMethod", downstreamTwoCellGradient("bedslope")},
        StrategyCase{"ThreeCellGradientForTheWaterEnergySlope",
                     strategy("waterEnergySlopeCalculationMethod", "SimpleThreeCellGradient", threeCellParameters) +
                         returnBedslopeForSediment,
                     "waterEnergySlopeCalculationMethod", threeCellGradient()},
        StrategyCase{"ReturnWaterEnergyslopeWithMinimumSlope",
                     sedimentSlope("ReturnWaterEnergyslope", "<minimumSlope>0.001</minimumSlope>"),
                     "sedimentEnergySlopeCalculationMethod", returnSlope("ReturnWaterEnergyslope", 0.001)},
        StrategyCase{"GivenMinimumInputSlopeIsEnsured",
                     sedimentSlope("ReducedWaterEnergyslope", "<minimumInputSlope>0.001</minimumInputSlope>"),
                     "sedimentEnergySlopeCalculationMethod", reducedSlope(4.0, 0.001, true)},
        StrategyCase{"GivenMinimumInputSlopeNeedNotBeEnsured",
                     sedimentSlope("ReducedWaterEnergyslope", "<minimumInputSlope>0.001</minimumInputSlope>"
                                                              "<ensureMinimumInputSlope>false</ensureMinimumInputSlope>"),
                     "sedimentEnergySlopeCalculationMethod", reducedSlope(4.0, 0.001, false)},
        StrategyCase{"ReducedSlopeTakesTheFroudeNumberOfTheFlowResistance",
                     strategy("flowResistance", "VariablePowerLawFlowResistance",
                              "<maximumFroudeNumber>3</maximumFroudeNumber>") +
                         routing("ImplicitKinematicWave") + sedimentSlope("ReducedEnergyslope"),
                     "sedimentEnergySlopeCalculationMethod", reducedSlope(3.0)},
        StrategyCase{"ReducedSlopeUnderSolveForWaterEnergyslopeTakesItsFroudeNumber",
                     strategy("flowResistance", "SolveForWaterEnergyslopeBasedOnHydraulicHead") +
                         sedimentSlope("ReducedEnergyslope"),
                     "sedimentEnergySlopeCalculationMethod",
                     reducedSlopeWithOwnSimpleSlope(downstreamTwoCellGradient("hydraulicHead"), 0.999)},
        StrategyCase{"ReducedSlopeWithItsOwnFroudeNumber",
                     sedimentSlope("ReducedWaterEnergyslope", "<maximumFroudeNumber>1.5</maximumFroudeNumber>"),
                     "sedimentEnergySlopeCalculationMethod", reducedSlope(1.5)},
        StrategyCase{"ReducedSlopeWithItsOwnSimpleSlope",
                     sedimentSlope("ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable",
                                   strategy("simpleWaterEnergyslopeCalculationMethod", "SimpleThreeCellGradient",
                                            threeCellParameters)),
                     "sedimentEnergySlopeCalculationMethod", reducedSlopeWithOwnSimpleSlope(threeCellGradient())},
        StrategyCase{"JulienBounvilayDefaults",
                     returnBedslopeForSediment +
                         strategy("bedloadVelocityCalculationMethod", "JulienBounvilayRollingParticlesVelocity"),
                     "bedloadVelocityCalculationMethod", julienBounvilay()},
        StrategyCase{"VelocityWithoutRealisationTypeReadsItsEstimate",
                     returnBedslopeForSediment +
                         "<bedloadVelocityCalculationMethod>" +
                         strategy("estimateThicknessOfMovingSedimentLayer", "MultipleReferenceGrainDiameter",
                                  "<factor>2</factor>") +
                         "</bedloadVelocityCalculationMethod>",
                     "bedloadVelocityCalculationMethod",
                     velocityFromTransportRate(thicknessEstimate(
                         "MultipleReferenceGrainDiameter",
                         {{"factor", {2.0}},
                          {"referenceDiameterPercentile", {84.0}},
                          {"defaultThicknessForCasesWithNoAlluviumOrInputFromUpstream", {0.7}}}))},
        StrategyCase{"CoarsestGrainEstimateDefaults",
                     returnBedslopeForSediment +
                         strategy("bedloadVelocityCalculationMethod", "VelocityAsTransportRatePerUnitCrossSectionalArea",
                                  strategy("estimateThicknessOfMovingSedimentLayer",
                                           "MultipleDiameterOfCoarsestGrainMoved")),
                     "bedloadVelocityCalculationMethod",
                     velocityFromTransportRate(thicknessEstimate(
                         "MultipleDiameterOfCoarsestGrainMoved",
                         {{"minimumTransportRateForFractionToBeConsideredMoving", {0.0001}}, {"factor", {1.75}}}))},
        StrategyCase{"EstimateWithoutRealisationTypeIsAConstantThickness",
                     returnBedslopeForSediment +
                         "<bedloadVelocityCalculationMethod><estimateThicknessOfMovingSedimentLayer>"
                         "<constantThickness>0.3</constantThickness>"
                         "</estimateThicknessOfMovingSedimentLayer></bedloadVelocityCalculationMethod>",
                     "bedloadVelocityCalculationMethod",
                     velocityFromTransportRate(
                         thicknessEstimate("ConstantThicknessOfMovingSedimentLayer", {{"constantThickness", {0.3}}}))}),
    caseName<StrategyCase>);

// Calls the static readers on their own, since their return values cannot be seen through
// createOverallMethods. A result of false means that a default realisation was used, not that
// nothing was stored: the gradient and the estimate are both found in the record afterwards.
TEST(OverallMethodsStrategyReaders, TellWhetherTheyFoundWhatTheyRead)
{
    pugi::xml_document document;
    // The velocity and estimate elements exist but lack a realisationType, the given element has
    // one, and the resistance and gradient elements asked for below do not exist.
    document.load_string("<parent><velocity><estimate><constantThickness>1</constantThickness></estimate></velocity>"
                         "<given><realisationType>JulienBounvilayRollingParticlesVelocity</realisationType></given>"
                         "</parent>");
    const pugi::xml_node parent = document.child("parent");
    // This local variable hides the record() function for the rest of the test. The calls below
    // all write into it, each under its own key.
    ConstructionVariables record;
    EXPECT_FALSE(StandardInput::addFlowResistanceToConstructionVariables(
        record, parent, "resistance", CombinerVariables::TypesOfFlowMethods::UniformDischarge));
    // With no gradient element, the last argument is the fallback. It is a three-cell gradient,
    // which differs from the defaults seen elsewhere, so the comparison that follows proves that
    // this very record was stored.
    EXPECT_FALSE(StandardInput::addCalcGradientToConstructionVariables(
        record, parent, "gradient", true, variablePowerLaw(), CombinerVariables::TypesOfFlowMethods::UniformDischarge,
        threeCellGradient()));
    EXPECT_EQ(recordDifference(record.labelledObjects.at("gradient").at(0), threeCellGradient()), "");
    // The element is there but has no realisationType, so the kind of velocity is the default and
    // the answer is false, even though the nested estimate can be read. The next call finds a
    // realisationType and answers true.
    EXPECT_FALSE(StandardInput::addCalcBedloadVelocityToConstructionVariables(record, parent, "velocity"));
    EXPECT_TRUE(StandardInput::addCalcBedloadVelocityToConstructionVariables(record, parent, "given"));
    EXPECT_FALSE(StandardInput::addEstimateThicknessOfMovingSedimentLayerToConstructionVariables(
        record, parent.child("velocity"), "estimate"));
    // The 1 from the input must replace the default thickness of 0.7, although the reader has just
    // returned false for this element.
    EXPECT_EQ(record.labelledObjects.at("estimate").at(0).labelledDoubles.at("constantThickness"),
              std::vector<double>{1.0});
}

// ----- Faults -----

struct FaultCase
{
    const char* name;
    // Text directly below the root element, so a row normally wraps its strategies with methods().
    // The first row does not, in order to test a document without riverSystemMethods.
    std::string rootChildren;
    // Compared as a whole with the text of the exception, so rewording a message in the reader
    // means changing it here too.
    std::string message;
};

class OverallMethodsFaults : public ::testing::TestWithParam<FaultCase>
{
};

// The record returned by readRoot() is dropped, as only the exception matters. The XML in these
// rows is well formed, so the fault arises in the reader and not in the parsing.
TEST_P(OverallMethodsFaults, StopTheReadingWithTheirMessage)
{
    EXPECT_EQ(thrownText([this] { readRoot(GetParam().rootChildren); }), GetParam().message);
}

// Gives the same wrapping as read() but returns the text, because the fault rows are passed to
// readRoot() unread.
std::string methods(const std::string& children)
{
    return "<riverSystemMethods>" + children + "</riverSystemMethods>";
}

// The message names the kind of strategy and not the element, so the same text is expected for
// flowResistance itself and for a uvivUvadResistanceRelation nested inside one.
const std::string flowResistanceWithoutRealisation = "The node realisationType is needed for the FlowResistance in StandardInput.";
const std::string gradientWithoutRealisation = "The node realisationType is needed for the CalcGradient in StandardInput.";
const std::string noSedimentSlope =
    "The node sedimentEnergySlopeCalculationMethod is needed for the RiverSystemMethods in StandardInput input reader.";
// The same text is expected for both reduced slope variants, including the one whose
// realisationType is the longer name.
const std::string ensureWithoutMinimum =
    "If ensureMinimumInputSlope, then the node minimumInputSlope is needed for the ReducedWaterEnergyslope in "
    "StandardInput.";
// Serves two rows: one lacks both nodes and one lacks only the property. Together they require the
// property to be checked before the weighting.
const std::string threeCellWithoutProperty =
    "The node propertyOfInterest is needed for the SimpleThreeCellGradient in StandardInput.";

// For example, notAGradient("EnergySlope") gives: String "EnergySlope" not mapped to type of
// gradient calculation method. The rejected text is quoted as it stands in the input.
std::string notAGradient(const std::string& text)
{
    return "String \"" + text + "\" not mapped to type of gradient calculation method.";
}

// Rows with two faults fix the order of reading: the routing comes before the flow resistance, the
// flow resistance and the bed slope before the check for a sediment slope, and that check before
// the bedload velocity. Reordering the reader would change which message appears. Other rows mark
// the limits of the shorthands, which are case sensitive, apply to the sediment slope alone and
// have no meaning under SedimentFlowMethods. Flags must be spelled as words the reader knows:
// "yes" and "1" are both refused.
INSTANTIATE_TEST_SUITE_P(
    SetUps, OverallMethodsFaults,
    ::testing::Values(
        FaultCase{"NoRiverSystemMethods", "<overallParameters/>",
                  "The node riverSystemMethods is needed for the StandardInput input reader."},
        FaultCase{"UnknownRouting", methods(routing("KinematicWave") + returnBedslopeForSediment),
                  "String \"KinematicWave\" not mapped to type of flow methods."},
        FaultCase{"RoutingFaultWinsOverFlowResistanceFault",
                  methods("<flowResistance/>" + routing("KinematicWave") + returnBedslopeForSediment),
                  "String \"KinematicWave\" not mapped to type of flow methods."},
        FaultCase{"FlowResistanceWithoutRealisationType", methods("<flowResistance/>" + returnBedslopeForSediment),
                  flowResistanceWithoutRealisation},
        FaultCase{"UnknownFlowResistance", methods(strategy("flowResistance", "Manning") + returnBedslopeForSediment),
                  "String \"Manning\" not mapped to type of flow resistance."},
        FaultCase{"UnreadableHydraulicRadiusFlag",
                  methods(strategy("flowResistance", "VariablePowerLawFlowResistance",
                                   "<useApproximationsForHydraulicRadius>yes</useApproximationsForHydraulicRadius>") +
                          returnBedslopeForSediment),
                  "String \"yes\" not recognisable as bool."},
        FaultCase{"DarcyWeisbachWithoutFactorsLacksTheBedrockFactorFirst",
                  methods(strategy("flowResistance", "DarcyWeisbachFlowResistance") + returnBedslopeForSediment),
                  "The node darcyWeisbachFrictionFactorForBedrock is needed for the DarcyWeisbachFlowResistance in "
                  "StandardInput."},
        FaultCase{"DarcyWeisbachWithoutGravelbedFactor",
                  methods(strategy("flowResistance", "DarcyWeisbachFlowResistance",
                                   "<darcyWeisbachFrictionFactorForBedrock>0.1</darcyWeisbachFrictionFactorForBedrock>") +
                          returnBedslopeForSediment),
                  "The node darcyWeisbachFrictionFactorForGravelbed is needed for the DarcyWeisbachFlowResistance in "
                  "StandardInput."},
        FaultCase{"NestedRelationWithoutRealisationType",
                  methods(strategy("flowResistance", "SolveForWaterEnergyslopeBasedOnHydraulicHead",
                                   "<uvivUvadResistanceRelation/>") +
                          returnBedslopeForSediment),
                  flowResistanceWithoutRealisation},
        FaultCase{"FlowResistanceFaultWinsOverMissingSedimentSlope", methods("<flowResistance/>"),
                  flowResistanceWithoutRealisation},
        FaultCase{"GradientWithoutRealisationType",
                  methods("<bedSlopeCalculationMethod/>" + returnBedslopeForSediment), gradientWithoutRealisation},
        FaultCase{"BedSlopeFaultWinsOverMissingSedimentSlope", methods("<bedSlopeCalculationMethod/>"),
                  gradientWithoutRealisation},
        FaultCase{"NoShorthandForTheBedSlope",
                  methods(strategy("bedSlopeCalculationMethod", "Energyslope") + returnBedslopeForSediment),
                  notAGradient("Energyslope")},
        FaultCase{"NoShorthandForTheWaterEnergySlope",
                  methods(strategy("waterEnergySlopeCalculationMethod", "ReducedEnergyslope") + returnBedslopeForSediment),
                  notAGradient("ReducedEnergyslope")},
        FaultCase{"NoShorthandForTheNestedSimpleSlope",
                  methods(sedimentSlope("ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable",
                                        strategy("simpleWaterEnergyslopeCalculationMethod", "Energyslope"))),
                  notAGradient("Energyslope")},
        FaultCase{"FirstShorthandUnderSedimentFlowMethods",
                  methods(routing("SedimentFlowMethods") + sedimentSlope("Energyslope")),
                  "Sorry, this is an internal error. You may avoid this by not using the shorthand "
                  "EnergySlope_NoFlowResistancePartitioning for sedimentEnergySlopeCalculationMethod."},
        FaultCase{"SecondShorthandUnderSedimentFlowMethods",
                  methods(routing("SedimentFlowMethods") + sedimentSlope("WithFlowResistancePartitioning")),
                  "Sorry, this is an internal error. You may avoid this by not using the shorthand "
                  "ReducedEnergySlope_WithFlowResistancePartitioning for sedimentEnergySlopeCalculationMethod."},
        FaultCase{"ShorthandsAreCaseSensitive", methods(sedimentSlope("EnergySlope")), notAGradient("EnergySlope")},
        FaultCase{"ExplicitDownstreamTwoCellGradientWithoutProperty",
                  methods(sedimentSlope("SimpleDownstreamTwoCellGradient")),
                  "The node propertyOfInterest is needed for the SimpleDownstreamTwoCellGradient in StandardInput."},
        FaultCase{"ThreeCellGradientWithoutPropertyOrWeighting", methods(sedimentSlope("SimpleThreeCellGradient")),
                  threeCellWithoutProperty},
        FaultCase{"ThreeCellGradientWithoutWeighting",
                  methods(sedimentSlope("SimpleThreeCellGradient", "<propertyOfInterest>elevation</propertyOfInterest>")),
                  "The node weightingProperty is needed for the SimpleThreeCellGradient in StandardInput."},
        FaultCase{"ThreeCellGradientWithoutProperty",
                  methods(sedimentSlope("SimpleThreeCellGradient", "<weightingProperty>length</weightingProperty>")),
                  threeCellWithoutProperty},
        FaultCase{"EnsuredMinimumInputSlopeNotGiven",
                  methods(sedimentSlope("ReducedWaterEnergyslope", "<ensureMinimumInputSlope>true</ensureMinimumInputSlope>")),
                  ensureWithoutMinimum},
        FaultCase{"EnsuredMinimumInputSlopeNotGivenWithOwnSimpleSlope",
                  methods(sedimentSlope("ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable",
                                        "<ensureMinimumInputSlope>true</ensureMinimumInputSlope>")),
                  ensureWithoutMinimum},
        FaultCase{"UnreadableReducedSlopeFlag",
                  methods(sedimentSlope("ReducedWaterEnergyslope",
                                        "<calculationBasedOnqInsteadOfh>1</calculationBasedOnqInsteadOfh>")),
                  "String \"1\" not recognisable as bool."},
        FaultCase{"CentredTwoCellGradient", methods(sedimentSlope("SimpleDownstreamTwoCellGradientWithCenteredValues")),
                  "Invalid Type of CalcGradient for StandardInput."},
        FaultCase{"CentredThreeCellGradient",
                  methods(strategy("bedSlopeCalculationMethod", "SimpleThreeCellGradientWithCenteredValues") +
                          returnBedslopeForSediment),
                  "Invalid Type of CalcGradient for StandardInput."},
        FaultCase{"NoSedimentEnergySlope", methods(""), noSedimentSlope},
        FaultCase{"MissingSedimentSlopeWinsOverBedloadVelocityFault",
                  methods(strategy("bedloadVelocityCalculationMethod", "Fast")), noSedimentSlope},
        FaultCase{"UnknownBedloadVelocity",
                  methods(returnBedslopeForSediment + strategy("bedloadVelocityCalculationMethod", "Fast")),
                  "String \"Fast\" not mapped to type of bedload velocity calculation method."},
        FaultCase{"UnknownThicknessEstimate",
                  methods(returnBedslopeForSediment + "<bedloadVelocityCalculationMethod>" +
                          strategy("estimateThicknessOfMovingSedimentLayer", "Thick") +
                          "</bedloadVelocityCalculationMethod>"),
                  "String \"Thick\" not mapped to type of estimation method for thickness of moving sediment layer."}),
    caseName<FaultCase>);

} // namespace
} // namespace Kavrino
