/*
 * Turns the discharge of a river reach into flow depth and velocity and back, using a friction
 * factor that the derived law supplies. For a given discharge, a memoised depth at the maximum
 * Froude number comes first, then an iterative solve of the law, then a correction that raises the
 * depth against the downstream cell. That correction reads the downstream cell's stored state, so
 * that cell has to be up to date beforehand. Solving also changes state behind const methods: the
 * set of solved cells here and the Froude depth memo in the cell. The settings are listed, read
 * and recorded by labelled descriptions.
 */
#include "hydraulics/FlowResistance.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "foundation/BasicCalculations.h"
#include "foundation/BitwiseComparison.h"
#include "foundation/UniqueNumbers.h"
#include "hydraulics/BedrockRoughnessContribution.h"
#include "state/ChannelGeometry.h"
#include "state/GeometricalChannelBehaviour.h"
#include "state/OverallParameters.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

namespace
{

const ChannelGeometry& alluviumChannelOf(const RiverReachProperties& riverReachProperties)
{
    // Both pointers must be set. The reference stays usable only while the reach keeps this
    // channel.
    return *riverReachProperties.geometricalChannelBehaviour->alluviumChannel;
}

// A root finder outside the family is reported as soon as its text is read, before the next label.
void checkRootFinderText(const std::string& text)
{
    // The converted type is dropped because only a failed conversion matters here; of() converts
    // the text again to get the value.
    CombinerVariables::stringToTypeOfNumericRootFinder(text);
}

} // namespace

// Starts with an empty set, so the first solve of a cell takes its starting depth from downstream
// or from the settings.
FlowResistance::FlowResistance(const FlowResistanceIterationSettings& settings) :
    FlowResistance(settings, std::set<int>())
{
}

// Copies of a law pass the set of solved cells along, so they go on starting from a cell's own
// depth. The copy still draws a new identity, so a Froude depth stored in a cell by one object is
// not taken over by another. The builders are declared before the root finders in the class and
// are therefore ready when these are built.
FlowResistance::FlowResistance(const FlowResistanceIterationSettings& settings,
                               const std::set<int>& iteratedCellIDs) :
    startingValueForIteration(settings.startingValueForIteration),
    accuracyForTerminatingIteration(settings.accuracyForTerminatingIteration),
    maximumNumberOfIterations(settings.maximumNumberOfIterations),
    useApproximationsForHydraulicRadius(settings.useApproximationsForHydraulicRadius),
    iteratedCellIDs(iteratedCellIDs),
    typeOfNumericRootFinder(settings.typeOfNumericRootFinder),
    flowDepthRootFinder(flowDepthRootFinderBuilder.numericRootFinderBuilder(settings.typeOfNumericRootFinder)),
    froudeFlowDepthRootFinder(froudeFlowDepthRootFinderBuilder.numericRootFinderBuilder(settings.typeOfNumericRootFinder)),
    hydraulicHeadRootFinder(hydraulicHeadRootFinderBuilder.numericRootFinderBuilder(settings.typeOfNumericRootFinder)),
    maximumFroudeNumber(settings.maximumFroudeNumber),
    minimumHydraulicSlope(settings.minimumHydraulicSlope),
    identity(UniqueNumbers::draw())
{
    // A NaN passes every check.
    if (startingValueForIteration <= 0.0)
    {
        // Errors are thrown as std::string, here and below, so a handler for std::exception does
        // not catch them.
        throw std::string("startingValueForIteration needs to be positive. (FlowResistance)");
    }
    if (accuracyForTerminatingIteration <= 0.0)
    {
        throw std::string("accuracyForTerminatingIteration needs to be positive. (FlowResistance)");
    }
    if (maximumNumberOfIterations <= 0)
    {
        throw std::string("maximumNumberOfIterations needs to be positive. (FlowResistance)");
    }
    // The limit itself is accepted: 0.5 passes and 0.49 throws.
    if (maximumFroudeNumber < 0.5)
    {
        throw std::string("The maximum Froude number cannot be smaller than 0.5. (FlowResistance)");
    }
}

FlowResistanceIterationSettings FlowResistance::iterationSettings() const
{
    // The values are matched to the struct by position, so this order has to follow the member
    // order of FlowResistanceIterationSettings. Two neighbouring doubles that change places would
    // still compile.
    return {startingValueForIteration,   accuracyForTerminatingIteration, maximumNumberOfIterations,
            useApproximationsForHydraulicRadius, maximumFroudeNumber, minimumHydraulicSlope,
            typeOfNumericRootFinder};
}

// Virtual, so deleting a copy from createFlowResistancePointerCopy through a base pointer also
// runs the destructor of the law.
FlowResistance::~FlowResistance()
{
    flowDepthRootFinder.reset();
    froudeFlowDepthRootFinder.reset();
    hydraulicHeadRootFinder.reset();
}

void FlowResistance::throwMethodNotImplemented(const char* className, const char* operationName)
{
    // The leading std::string makes the following plus signs concatenate; two plain character
    // pointers could not be added.
    throw std::string("The method ") + className + "::" + operationName + " has not been implemented yet.";
}

void FlowResistance::checkTypeOfInternalParameters(const InternalParameters& internalParameters, CombinerVariables::TypesOfFlowResistance typeOfFlowResistance)
{
    if (internalParameters.first != typeOfFlowResistance)
    {
        throw std::string("Action on not matching types of flow resistance");
    }
}

// The type is checked before the count, so parameters of another law are reported as a type
// mismatch even when their number is wrong too. The result refers to the vector inside the
// argument, so the argument has to outlive it.
const std::vector<double>& FlowResistance::checkedInternalParameterValues(const InternalParameters& internalParameters,
                                                                          CombinerVariables::TypesOfFlowResistance typeOfFlowResistance,
                                                                          std::size_t numberOfValues, const char* sizeMessage)
{
    checkTypeOfInternalParameters(internalParameters, typeOfFlowResistance);
    const std::vector<double>& values = internalParameters.second;
    if (values.size() != numberOfValues)
    {
        throw std::string(sizeMessage);
    }
    return values;
}

ConstructionVariables FlowResistance::createFlowResistanceBaseConstructionVariables(CombinerVariables::TypesOfFlowResistance typeOfFlowResistance) const
{
    // The empty lists on both sides keep the description and the recorded values at the same seven
    // entries.
    return lawDescription(typeOfFlowResistance, {}).record(iterationSettings().recordedWith({}));
}

// The law's own parameters follow the shared seven, the same order in which recordedWith appends
// the law's own values. With two own parameters the description has nine entries, and the own ones
// are the eighth and ninth.
RealisationDescription FlowResistance::lawDescription(CombinerVariables::TypesOfFlowResistance law,
                                                      std::vector<ParameterDescription> ownParameters)
{
    std::vector<ParameterDescription> parameters = FlowResistanceIterationSettings::parameters();
    for (ParameterDescription& parameter : ownParameters)
    {
        parameters.push_back(std::move(parameter));
    }
    return describedRealisation(CombinerVariables::TypesOfCombinersAndInterfaces::FlowResistance, law, std::move(parameters));
}

std::vector<ParameterDescription> FlowResistanceIterationSettings::parameters()
{
    const auto sharedNumber = [](const char* label, const char* caption)
    { return numberParameter(label, caption).missing("FlowResistance."); };
    // The order must agree with recordedWith, which gives its values without labels. It differs
    // from the member order of the struct: the root finder is fourth here and last there. The flag
    // is the one optional entry and is false when absent.
    return {sharedNumber("startingValueForIteration", "Starting value for iteration:\t"),
            sharedNumber("accuracyForTerminatingIteration", "Accuracy for terminating iteration:\t"),
            countParameter("maximumNumberOfIterations", "Maximum number of iterations:\t").missing("FlowResistance."),
            textParameter("typeOfNumericRootFinder", "Type of numeric root finder:\t")
                .missing("FlowResistance.")
                .checkedBy(&checkRootFinderText),
            flagParameter("useApproximationsForHydraulicRadius", "Use approximations for hydraulic radius:\t")
                .optional(false)
                .missing("FlowResistance."),
            sharedNumber("maximumFroudeNumber", "Maximum Froude number:\t"),
            sharedNumber("minimumHydraulicSlope", "Minimum hydraulic slope:\t")};
}

FlowResistanceIterationSettings FlowResistanceIterationSettings::of(const ParameterValues& values)
{
    // Values are fetched by label but placed by position, so the labels have to match parameters()
    // exactly and the order has to match the struct members. The order of parameters() does not
    // matter here.
    return {values.number("startingValueForIteration"),
            values.number("accuracyForTerminatingIteration"),
            values.count("maximumNumberOfIterations"),
            values.flag("useApproximationsForHydraulicRadius"),
            values.number("maximumFroudeNumber"),
            values.number("minimumHydraulicSlope"),
            CombinerVariables::stringToTypeOfNumericRootFinder(values.text("typeOfNumericRootFinder"))};
}

std::vector<RecordedValue> FlowResistanceIterationSettings::recordedWith(std::vector<RecordedValue> ownValues) const
{
    // This is the order of parameters(), with the root finder fourth and written as text, not the
    // order of the struct members.
    std::vector<RecordedValue> values{startingValueForIteration,
                                      accuracyForTerminatingIteration,
                                      maximumNumberOfIterations,
                                      CombinerVariables::typeOfNumericRootFinderToString(typeOfNumericRootFinder),
                                      useApproximationsForHydraulicRadius,
                                      maximumFroudeNumber,
                                      minimumHydraulicSlope};
    for (RecordedValue& value : ownValues)
    {
        values.push_back(std::move(value));
    }
    return values;
}

// The call has a side effect: it marks the cell as solved, so asking twice for the same cell can
// give two different depths. For an unsolved cell whose own depth is 0.8 and whose downstream
// depth is 1.2, the first call returns 1.2 and the second 0.8.
double FlowResistance::getStartingFlowDepthForIteration(const RiverReachProperties& riverReachProperties) const
{
    double result;
    if (iteratedCellIDs.contains(riverReachProperties.internalCellID))
    {
        result = riverReachProperties.regularRiverReachProperties.maximumWaterdepth;
    }
    else
    {
        // A cell without a downstream cell is treated as the downstream margin cell.
        result = (riverReachProperties.downstreamMarginCell || riverReachProperties.downstreamCell == nullptr)
            ? startingValueForIteration
            : riverReachProperties.downstreamCell->regularRiverReachProperties.maximumWaterdepth;
        // The mark is set before the solve has run. If the solve then throws, the next attempt
        // already starts from the cell's own stored depth.
        iteratedCellIDs.insert(riverReachProperties.internalCellID);
    }
    // A dry cell would start the bracket search at 0, which halving and doubling never leave.
    if (!(std::isfinite(result) && result > 0.0))
    {
        result = startingValueForIteration;
    }
    return result;
}

// Searches the depth at which the law carries the given discharge: first a bracket around the
// expected depth, then the root inside it. The depth relation needs a positive energy slope, which
// calculateFlowDepthAndFlowVelocityUsingDischargeAsInput checks before it comes here.
std::pair<double, double> FlowResistance::calculateFlowDepthAndFlowVelocityUsingDischargeAsInputWithoutPostprocessingChecks(double discharge, const RiverReachProperties& riverReachProperties) const
{
    const double startingFlowDepth = getStartingFlowDepthForIteration(riverReachProperties);
    // The held value is worked out once here and passed to the function, so trial depths need not
    // repeat the part that depends on the reach alone. The function keeps the addresses of the
    // reach and of this law and is used only within this call.
    const FlowDepthFunction function(EquilibriumFlowDepthParameters{discharge, &riverReachProperties, this, valueHeldThroughDepthSolve(riverReachProperties)});
    // When both trial depths change sign in the same pass the lower pair is taken. The root finder starts
    // from the values the search found at the brackets.
    const BasicCalculations::EvaluatedBrackets brackets = BasicCalculations::findEvaluatedPositiveBracketsStartingFromExpectedValueWithoutAmbiguityCheck(
        function, startingFlowDepth, maximumNumberOfIterations);
    // The maximum number of iterations limits the bracket search and the root finder separately,
    // so a solve may use it up twice.
    const double flowDepth = flowDepthRootFinder->findRootFromValuesAtBrackets(function, brackets.lower, brackets.upper, brackets.functionAtLower,
                                                                               brackets.functionAtUpper, accuracyForTerminatingIteration,
                                                                               maximumNumberOfIterations);
    // Continuity gives the velocity instead of the law. Depth and velocity then reproduce the
    // requested discharge even though the root is only met within the accuracy: 10 m3/s through 5
    // m2 gives 2 m/s.
    const double flowVelocity = discharge / alluviumChannelOf(riverReachProperties).convertMaximumFlowDepthIntoCrossSectionalArea(flowDepth);
    return std::make_pair(flowDepth, flowVelocity);
}

// Looks in the cell's memo before solving. The result depends on the discharge, gravity, the
// channel and this object's settings, and the key covers these four. A further input to the solve
// would have to join the key, or an outdated depth would be returned.
double FlowResistance::flowDepthAtMaximumFroudeNumber(double discharge, double gravityAcceleration, const ChannelGeometry& channelGeometry,
                                                      const RiverReachProperties& riverReachProperties) const
{
    const std::uint64_t channelStamp = channelGeometry.getParametersStamp();
    const std::uint64_t lawIdentity = identity;
    // The same key serves the lookup and the store, so both go through the parts in one order.
    // Comparing bit patterns means that even the smallest change of discharge leads to a new
    // solve. The stamp stands for the channel's parameters and the identity for the settings.
    const auto key = [discharge, gravityAcceleration, channelStamp, lawIdentity](auto visit) {
        return visit(BitwiseComparison::bitsOf(discharge)) && visit(BitwiseComparison::bitsOf(gravityAcceleration)) &&
               visit(channelStamp) && visit(lawIdentity);
    };
    RegularRiverReachProperties::FroudeCapDepthMemo& memo = riverReachProperties.regularRiverReachProperties.froudeCapDepthMemo;
    if (const double* known = memo.find(key))
    {
        return *known;
    }
    // A throw stores nothing.
    const double flowDepth = BasicCalculations::calculateMaximumFlowDepthForGivenFroudeAndDischarge(
        maximumFroudeNumber, discharge, gravityAcceleration, &channelGeometry, startingValueForIteration,
        accuracyForTerminatingIteration, maximumNumberOfIterations, froudeFlowDepthRootFinder.get());
    memo.store(key, flowDepth);
    return flowDepth;
}

std::pair<double, double> FlowResistance::calculateFlowDepthAndFlowVelocityUsingDischargeAsInput(double discharge, const RiverReachProperties& riverReachProperties) const
{
    // Written as a negation so that a NaN discharge also returns (0, 0) and does not reach the
    // solvers.
    if (!(discharge > 0.0))
    {
        return std::make_pair(0.0, 0.0);
    }
    const double gravityAcceleration = riverReachProperties.overallParameters->gravityAcceleration;
    const ChannelGeometry& channelGeometry = alluviumChannelOf(riverReachProperties);
    // Needed in both cases below: as the depth itself where the slope gives none, and as the lower
    // limit of the depth in the final correction.
    const double flowDepthAtMaximumFroudeNumber =
        this->flowDepthAtMaximumFroudeNumber(discharge, gravityAcceleration, channelGeometry, riverReachProperties);
    std::pair<double, double> flowDepthAndVelocity;
    // Without a positive energy slope Darcy-Weisbach gives no positive velocity, so no depth could
    // carry the discharge and the solve would have no root. The depth at the maximum Froude number
    // takes its place. A NaN slope goes the same way.
    if (riverReachProperties.regularRiverReachProperties.waterEnergyslope > 0.0)
    {
        flowDepthAndVelocity = calculateFlowDepthAndFlowVelocityUsingDischargeAsInputWithoutPostprocessingChecks(discharge, riverReachProperties);
    }
    else
    {
        flowDepthAndVelocity = std::make_pair(flowDepthAtMaximumFroudeNumber,
                                              discharge / channelGeometry.convertMaximumFlowDepthIntoCrossSectionalArea(flowDepthAtMaximumFroudeNumber));
    }
    return getFlowDepthAndVelocityEnsuringMinimumHydraulicSlope(flowDepthAndVelocity, discharge, flowDepthAtMaximumFroudeNumber, gravityAcceleration, riverReachProperties);
}

// Takes the larger of the given depth and the Froude depth, then compares the reach with its
// downstream cell, first by water level where there is no sill and then by hydraulic head. The
// velocity is recomputed at the end if the depth has changed, so the discharge is kept.
std::pair<double, double> FlowResistance::getFlowDepthAndVelocityEnsuringMinimumHydraulicSlope(std::pair<double, double> flowDepthAndVelocity,
                                                                                               double discharge,
                                                                                               double flowDepthAtMaximumFroudeNumber,
                                                                                               double gravityAcceleration,
                                                                                               const RiverReachProperties& riverReachProperties) const
{
    const double inputFlowDepth = flowDepthAndVelocity.first;
    const ChannelGeometry& channelGeometry = alluviumChannelOf(riverReachProperties);
    // At a fixed discharge, deeper water is slower and has a lower Froude number, so a maximum
    // Froude number is a minimum depth. A solved depth of 0.4 with a Froude depth of 0.6 becomes
    // 0.6.
    double flowDepth = (flowDepthAtMaximumFroudeNumber > inputFlowDepth) ? flowDepthAtMaximumFroudeNumber : inputFlowDepth;
    // A reach without a downstream cell is the downstream margin cell: the Froude cap only.
    if (!riverReachProperties.downstreamMarginCell && riverReachProperties.downstreamCell != nullptr)
    {
        const RiverReachProperties& downstreamCell = *riverReachProperties.downstreamCell;
        const RegularRiverReachProperties& regular = riverReachProperties.regularRiverReachProperties;
        const RegularRiverReachProperties& downstreamRegular = downstreamCell.regularRiverReachProperties;
        double downstreamHydraulicHead = downstreamRegular.hydraulicHead();
        // With a sill downstream, the larger of the cell's own head and the free overfall head at
        // the sill counts, and the water level condition of the other branch is not applied.
        if (downstreamRegular.sillOccurence)
        {
            const double sillHead = downstreamCell.sillProperties->calculateFreeOverfallHydraulicHeadAtSill(
                downstreamRegular.discharge, downstreamRegular, downstreamCell.additionalRiverReachProperties);
            if (sillHead > downstreamHydraulicHead)
            {
                downstreamHydraulicHead = sillHead;
            }
        }
        else
        {
            // The depth that puts the water level the minimum slope above the downstream level.
            // With a downstream bed at 100 and depth 2, a length of 50, a minimum slope of 0.001
            // and an own bed at 101, it is 100 + 2 + 0.05 - 101 = 1.05.
            const double flowDepthForMinimumWaterLevel = downstreamRegular.elevation + downstreamRegular.maximumWaterdepth
                + regular.length * minimumHydraulicSlope - regular.elevation;
            if (flowDepthForMinimumWaterLevel > flowDepth)
            {
                flowDepth = flowDepthForMinimumWaterLevel;
            }
        }
        // A downstream head of 102.1, a length of 50 and a minimum slope of 0.001 require a head
        // of 102.15 here.
        const double minimumHydraulicHead = regular.length * minimumHydraulicSlope + downstreamHydraulicHead;
        // The head is taken at the depth raised so far, with the velocity belonging to that depth.
        // A head of 102.05 against a required 102.15 leaves -0.1, and the depth is solved anew; a
        // surplus of exactly 0 is accepted.
        const double headSurplus = BasicCalculations::hydraulicHeadBernoulliEquation(
                                       regular.elevation, flowDepth, discharge / channelGeometry.convertMaximumFlowDepthIntoCrossSectionalArea(flowDepth), gravityAcceleration)
            - minimumHydraulicHead;
        if (headSurplus < 0.0)
        {
            // The Froude number is 1 here, not the configured maximum. For a given discharge the
            // head is smallest at the critical depth and grows away from it, so the same head can
            // occur at two depths, one on each side. The critical depth is the boundary from which
            // the bracket search starts.
            const double criticalFlowDepth = BasicCalculations::calculateMaximumFlowDepthForGivenFroudeAndDischarge(
                1.0, discharge, gravityAcceleration, &channelGeometry, startingValueForIteration,
                accuracyForTerminatingIteration, maximumNumberOfIterations, froudeFlowDepthRootFinder.get());
            const HydraulicHeadFunction function(MinimumHydraulicHeadParameters{minimumHydraulicHead, regular.elevation, discharge, gravityAcceleration, &channelGeometry});
            const std::pair<double, double> brackets = BasicCalculations::findPositiveBracketsStartingFromBoundary(function, criticalFlowDepth, maximumNumberOfIterations);
            flowDepth = hydraulicHeadRootFinder->findRoot(function, brackets.first, brackets.second, accuracyForTerminatingIteration, maximumNumberOfIterations);
        }
    }
    // The exact comparison is intended: a depth that no step has replaced returns the input pair,
    // its velocity unchanged to the bit.
    if (flowDepth == inputFlowDepth)
    {
        return flowDepthAndVelocity;
    }
    return std::make_pair(flowDepth, discharge / channelGeometry.convertMaximumFlowDepthIntoCrossSectionalArea(flowDepth));
}

// The friction factor is asked for first and handed on, so a law that supplies only the factor
// gets discharge and velocity from the shared formula.
std::pair<double, double> FlowResistance::calculateDischargeAndFlowVelocityUsingFlowDepthAsInput(double maximumFlowDepth, const RiverReachProperties& riverReachProperties) const
{
    return calculateDischargeAndFlowVelocityUsingFlowDepthAsInputBasedOnDarcyWeisbachFrictionFactor(
        maximumFlowDepth, riverReachProperties, returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepth(maximumFlowDepth, riverReachProperties));
}

double FlowResistance::calculateFlowVelocityUsingFlowDepthAsInput(double maximumFlowDepth, const RiverReachProperties& riverReachProperties) const
{
    // Goes through the virtual pair method, so a law that overrides that one gets a matching
    // velocity here.
    return calculateDischargeAndFlowVelocityUsingFlowDepthAsInput(maximumFlowDepth, riverReachProperties).second;
}

double FlowResistance::valueHeldThroughDepthSolve(const RiverReachProperties&) const
{
    // NaN means that nothing is held. The base versions of the two methods below leave the held
    // value unnamed, so it does not enter their results; an override that reads it needs its own
    // version of this method as well.
    return std::numeric_limits<double>::quiet_NaN();
}

double FlowResistance::dischargeAtFlowDepthInDepthSolve(double maximumFlowDepth, const RiverReachProperties& riverReachProperties, double) const
{
    // The virtual call lets a law that overrides only the pair method be solved with its own
    // relation.
    return calculateDischargeAndFlowVelocityUsingFlowDepthAsInput(maximumFlowDepth, riverReachProperties).first;
}

double FlowResistance::frictionFactorAtFlowDepthInDepthSolve(double maximumFlowDepth, const RiverReachProperties& riverReachProperties, double) const
{
    return returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepth(maximumFlowDepth, riverReachProperties);
}

// Counterpart of the depth version, with the friction factor taken from the velocity because the
// depth is not known yet.
std::pair<double, double> FlowResistance::calculateDischargeAndFlowDepthUsingFlowVelocityAsInput(double flowVelocity, const RiverReachProperties& riverReachProperties) const
{
    return calculateDischargeAndFlowDepthUsingFlowVelocityAsInputBasedOnDarcyWeisbachFrictionFactor(
        flowVelocity, riverReachProperties, returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowVelocity(flowVelocity, riverReachProperties));
}

std::pair<double, double> FlowResistance::calculateDischargeAndFlowVelocityUsingFlowDepthAsInputBasedOnDarcyWeisbachFrictionFactor(double maximumFlowDepth, const RiverReachProperties& riverReachProperties, double darcyWeisbachFrictionFactorF) const
{
    const double gravityAcceleration = riverReachProperties.overallParameters->gravityAcceleration;
    const double waterEnergyslope = riverReachProperties.regularRiverReachProperties.waterEnergyslope;
    const double hydraulicRadius = convertMaximumFlowDepthIntoHydraulicRadius(maximumFlowDepth, riverReachProperties);
    // Darcy-Weisbach solved for velocity, v = sqrt(8 g R S / f). With g = 10, R = 1, S = 0.001 and
    // f = 0.08 the root is taken of 0.08 / 0.08, so v = 1. The energy slope must not be negative,
    // or the square root is NaN.
    const double flowVelocity = std::sqrt(((8.0 * gravityAcceleration) * hydraulicRadius * waterEnergyslope) / darcyWeisbachFrictionFactorF);
    const double discharge = alluviumChannelOf(riverReachProperties).convertMaximumFlowDepthIntoCrossSectionalArea(maximumFlowDepth) * flowVelocity;
    return std::make_pair(discharge, flowVelocity);
}

std::pair<double, double> FlowResistance::calculateDischargeAndFlowDepthUsingFlowVelocityAsInputBasedOnDarcyWeisbachFrictionFactor(double flowVelocity, const RiverReachProperties& riverReachProperties, double darcyWeisbachFrictionFactorF) const
{
    const double gravityAcceleration = riverReachProperties.overallParameters->gravityAcceleration;
    const double waterEnergyslope = riverReachProperties.regularRiverReachProperties.waterEnergyslope;
    // The same relation solved for the hydraulic radius, R = f v^2 / (8 g S), where 0.125 is the
    // 1/8. With v = 1, f = 0.08, g = 10 and S = 0.001 it gives 0.01 / 0.01 = 1. The slope is a
    // divisor and has to be positive.
    const double hydraulicRadius = (flowVelocity * (0.125 * flowVelocity) * darcyWeisbachFrictionFactorF) / (waterEnergyslope * gravityAcceleration);
    const double maximumFlowDepth = convertHydraulicRadiusIntoMaximumFlowDepth(hydraulicRadius, riverReachProperties);
    const double discharge = flowVelocity * alluviumChannelOf(riverReachProperties).convertMaximumFlowDepthIntoCrossSectionalArea(maximumFlowDepth);
    return std::make_pair(discharge, maximumFlowDepth);
}

double FlowResistance::returnlocalFrictionSlopeNotUsingLocalFlowDepth(double maximumFlowDepth, const RiverReachProperties& riverReachProperties) const
{
    // Works out the held value for this single call. A caller that tries many depths of one reach
    // can compute it once and use the overload below.
    return returnlocalFrictionSlopeNotUsingLocalFlowDepth(maximumFlowDepth, riverReachProperties, valueHeldThroughDepthSolve(riverReachProperties));
}

double FlowResistance::returnlocalFrictionSlopeNotUsingLocalFlowDepth(double maximumFlowDepth, const RiverReachProperties& riverReachProperties,
                                                                     double heldValue) const
{
    const double gravityAcceleration = riverReachProperties.overallParameters->gravityAcceleration;
    // The velocity follows from the cell's stored discharge and the depth passed in, not from the
    // stored velocity. The slope can thus be evaluated at a trial depth before the cell is
    // updated.
    const double flowVelocity = riverReachProperties.regularRiverReachProperties.discharge
        / alluviumChannelOf(riverReachProperties).convertMaximumFlowDepthIntoCrossSectionalArea(maximumFlowDepth);
    const double frictionFactor = frictionFactorAtFlowDepthInDepthSolve(maximumFlowDepth, riverReachProperties, heldValue);
    const double hydraulicRadius = convertMaximumFlowDepthIntoHydraulicRadius(maximumFlowDepth, riverReachProperties);
    return frictionFactor * (flowVelocity * flowVelocity) / (8.0 * gravityAcceleration * hydraulicRadius);
}

double FlowResistance::returnlocalFrictionSlopeNotUsingLocalFlowVelocity(double flowVelocity, const RiverReachProperties& riverReachProperties) const
{
    const double gravityAcceleration = riverReachProperties.overallParameters->gravityAcceleration;
    // The depth is recovered from the flow area: a stored discharge of 10 and a velocity of 2 need
    // an area of 5. The velocity is a divisor and must not be 0.
    const double maximumFlowDepth = alluviumChannelOf(riverReachProperties).convertCrossSectionalAreaIntoMaximumFlowDepth(
        riverReachProperties.regularRiverReachProperties.discharge / flowVelocity);
    const double frictionFactor = returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowVelocity(flowVelocity, riverReachProperties);
    const double hydraulicRadius = convertMaximumFlowDepthIntoHydraulicRadius(maximumFlowDepth, riverReachProperties);
    return frictionFactor * (flowVelocity * flowVelocity) / (8.0 * gravityAcceleration * hydraulicRadius);
}

// Takes both depth and velocity from the cell's stored state, so the two must belong together.
// With f = 0.08, v = 1, g = 10 and R = 1 the slope is 0.08 / 80 = 0.001.
double FlowResistance::returnlocalFrictionSlope(const RiverReachProperties& riverReachProperties) const
{
    const double gravityAcceleration = riverReachProperties.overallParameters->gravityAcceleration;
    const double maximumFlowDepth = riverReachProperties.regularRiverReachProperties.maximumWaterdepth;
    const double flowVelocity = riverReachProperties.regularRiverReachProperties.flowVelocity;
    const double frictionFactor = returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepth(maximumFlowDepth, riverReachProperties);
    const double hydraulicRadius = convertMaximumFlowDepthIntoHydraulicRadius(maximumFlowDepth, riverReachProperties);
    return frictionFactor * (flowVelocity * flowVelocity) / (8.0 * gravityAcceleration * hydraulicRadius);
}

double FlowResistance::convertHydraulicRadiusIntoMaximumFlowDepth(double hydraulicRadius, const RiverReachProperties& riverReachProperties) const
{
    const ChannelGeometry& channelGeometry = alluviumChannelOf(riverReachProperties);
    // The flag also selects the opposite conversion in the header. Both directions have to follow
    // it, or a depth converted to a radius and back would mix approximate and full formulas.
    return useApproximationsForHydraulicRadius ? channelGeometry.convertHydraulicRadiusIntoMaximumFlowDepthUsingApproximations(hydraulicRadius)
                                               : channelGeometry.convertHydraulicRadiusIntoMaximumFlowDepth(hydraulicRadius);
}

double FlowResistance::getHydraulicRadiusForActiveWidth(double maximumFlowDepth, double activeWidth, const RiverReachProperties& riverReachProperties) const
{
    const ChannelGeometry& channelGeometry = alluviumChannelOf(riverReachProperties);
    // The active width is passed on as given; the flag only decides which of the two channel
    // formulas uses it.
    return useApproximationsForHydraulicRadius ? channelGeometry.getHydraulicRadiusForActiveWidthUsingApproximations(maximumFlowDepth, activeWidth)
                                               : channelGeometry.getHydraulicRadiusForActiveWidth(maximumFlowDepth, activeWidth);
}

// Gives the radius in terms of flow area, whereas the next method gives it in terms of maximum
// flow depth. The two relations have different arguments and cannot replace each other.
PowerLawRelation FlowResistance::hydraulicRadiusAsPowerLawFunctionOfCrossSectionalArea(const RiverReachProperties& riverReachProperties) const
{
    const ChannelGeometry& channelGeometry = alluviumChannelOf(riverReachProperties);
    return useApproximationsForHydraulicRadius ? channelGeometry.hydraulicRadiusAsPowerLawFunctionOfCrossSectionalAreaUsingApproximations()
                                               : channelGeometry.hydraulicRadiusAsPowerLawFunctionOfCrossSectionalArea();
}

PowerLawRelation FlowResistance::hydraulicRadiusAsPowerLawFunctionOfMaximumFlowDepth(const RiverReachProperties& riverReachProperties) const
{
    const ChannelGeometry& channelGeometry = alluviumChannelOf(riverReachProperties);
    // Follows the same flag as the direct conversions, so the power law and the radius computed
    // for a depth rest on the same choice of formulas.
    return useApproximationsForHydraulicRadius ? channelGeometry.hydraulicRadiusAsPowerLawFunctionOfMaximumFlowDepthUsingApproximations()
                                               : channelGeometry.hydraulicRadiusAsPowerLawFunctionOfMaximumFlowDepth();
}

} // namespace Kavrino
