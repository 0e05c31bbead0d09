#include "input/StandardInput.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <map>

#include "foundation/StringTools.h"
#include "input/ElementValueReading.h"
#include "input/StandardInputReading.h"

namespace Kavrino
{

namespace
{

using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
using FlowMethods = CombinerVariables::TypesOfFlowMethods;
using FlowResistances = CombinerVariables::TypesOfFlowResistance;
using Gradients = CombinerVariables::TypesOfGradientCalculationMethod;
using BedloadVelocities = CombinerVariables::TypesOfBedloadVelocityCalculationMethod;
using ThicknessEstimates = CombinerVariables::TypesOfEstimationMethodForThicknessOfMovingSedimentLayer;
using GrainKinds = CombinerVariables::TypesOfGrains;
using StandardInputReading::Spreadsheet;
using StandardInputReading::childElement;
using StandardInputReading::nodeNeededFor;
using StandardInputReading::requiredColumn;
using StandardInputReading::storeNested;
using StandardInputReading::strategyRecord;

// An absent element, or one whose text is empty, keeps the value held before reading.
template <typename Number>
Number numberOfElement(pugi::xml_node element, Number valueBeforeReading)
{
    if (!element)
    {
        return valueBeforeReading;
    }
    const std::string text = ElementValueReading::trimmedText(element);
    return text.empty() ? valueBeforeReading : ElementValueReading::numberFromText<Number>(text);
}

bool boolOfElement(pugi::xml_node element, bool defaultValue)
{
    return element ? StringTools::stringToBool(ElementValueReading::trimmedText(element)) : defaultValue;
}

template <typename Number>
bool addNumber(std::map<std::string, std::vector<Number>>& labelled, pugi::xml_node parent, const std::string& name,
               Number defaultValue)
{
    const pugi::xml_node element = childElement(parent, name);
    labelled[name] = std::vector<Number>(1, numberOfElement(element, defaultValue));
    return static_cast<bool>(element);
}

// The entries of a list: its child elements and any text standing directly in it (which has
// neither a name nor a text of its own).
std::vector<pugi::xml_node> listEntries(pugi::xml_node list)
{
    std::vector<pugi::xml_node> entries;
    for (pugi::xml_node child : list.children())
    {
        const pugi::xml_node_type type = child.type();
        if (type == pugi::node_element || type == pugi::node_pcdata || type == pugi::node_cdata)
        {
            entries.push_back(child);
        }
    }
    return entries;
}

bool isElement(pugi::xml_node node)
{
    return node.type() == pugi::node_element;
}

template <typename Number>
bool addNumberList(std::map<std::string, std::vector<Number>>& labelled, pugi::xml_node parent,
                   const std::string& name, const std::vector<Number>& defaultValues)
{
    const pugi::xml_node element = childElement(parent, name);
    if (!element)
    {
        labelled[name] = defaultValues;
        return false;
    }
    std::vector<Number> values;
    for (pugi::xml_node entry : listEntries(element))
    {
        const std::string text = isElement(entry) ? ElementValueReading::trimmedText(entry) : std::string();
        values.push_back(ElementValueReading::numberFromText<Number>(text));
    }
    labelled[name] = std::move(values);
    return true;
}

struct DoubleParameter
{
    const char* name;
    double defaultValue;
};

void addDoubles(ConstructionVariables& record, pugi::xml_node element, std::initializer_list<DoubleParameter> parameters)
{
    for (const DoubleParameter& parameter : parameters)
    {
        StandardInput::addDoubleToConstructionVariables(record, element, parameter.name, parameter.defaultValue);
    }
}

std::vector<double> grainDiametersInMetres(const Spreadsheet& distribution)
{
    std::vector<double> diameters = StringTools::stringVectorToDoubleVector(requiredColumn(
        distribution, "GrainDiameterInCM",
        "The column GrainDiameterInCM is needed for the grain size distribution spreadsheets within StandardInput "
        "input reader."));
    for (double& diameter : diameters)
    {
        diameter *= 0.01;
    }
    return diameters;
}

// A time element with an empty text gives no time, so it counts as absent.
pugi::xml_node givenTimeElement(pugi::xml_node overallParameters, const std::string& name)
{
    const pugi::xml_node element = childElement(overallParameters, name);
    return (element && !ElementValueReading::trimmedText(element).empty()) ? element : pugi::xml_node();
}

void addCommonFlowResistanceParameters(ConstructionVariables& flowResistance, pugi::xml_node element,
                                       FlowMethods routing)
{
    StandardInput::addDoubleToConstructionVariables(flowResistance, element, "startingValueForIteration", 0.4);
    StandardInput::addDoubleToConstructionVariables(flowResistance, element, "accuracyForTerminatingIteration", 0.001);
    StandardInput::addIntToConstructionVariables(flowResistance, element, "maximumNumberOfIterations", 400);
    StandardInput::addStringToConstructionVariables(
        flowResistance, element, "typeOfNumericRootFinder",
        CombinerVariables::typeOfNumericRootFinderToString(CombinerVariables::TypesOfNumericRootFinder::RiddersMethod));
    StandardInput::addBoolToConstructionVariables(flowResistance, element, "useApproximationsForHydraulicRadius",
                                                  routing == FlowMethods::ImplicitKinematicWave);
    StandardInput::addDoubleToConstructionVariables(flowResistance, element, "maximumFroudeNumber", 4.0);
    StandardInput::addDoubleToConstructionVariables(flowResistance, element, "minimumHydraulicSlope", 0.0004);
}

// Replaces a shorthand of the sediment energy slope by the realisation text the routing implies;
// returns whether the text was a shorthand.
bool replaceShorthand(std::string& text, FlowMethods routing)
{
    const auto isOneOf = [&text](std::initializer_list<const char*> texts) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    const bool kinematicWave =
        routing == FlowMethods::ImplicitKinematicWave || routing == FlowMethods::ExplicitKinematicWave;
    if (isOneOf({"Energyslope_NoFlowResistancePartitioning", "Energyslope", "NoFlowResistancePartitioning"}))
    {
        if (!kinematicWave && routing != FlowMethods::UniformDischarge)
        {
            throw std::string("Sorry, this is an internal error. You may avoid this by not using the shorthand "
                              "EnergySlope_NoFlowResistancePartitioning for sedimentEnergySlopeCalculationMethod.");
        }
        text = CombinerVariables::typeOfGradientCalculationMethodToString(
            kinematicWave ? Gradients::ReturnBedslope : Gradients::SimpleDownstreamTwoCellGradient);
        return true;
    }
    if (isOneOf({"ReducedEnergyslope_WithFlowResistancePartitioning", "ReducedEnergyslope",
                 "WithFlowResistancePartitioning"}))
    {
        if (!kinematicWave && routing != FlowMethods::UniformDischarge)
        {
            throw std::string("Sorry, this is an internal error. You may avoid this by not using the shorthand "
                              "ReducedEnergySlope_WithFlowResistancePartitioning for "
                              "sedimentEnergySlopeCalculationMethod.");
        }
        text = CombinerVariables::typeOfGradientCalculationMethodToString(
            kinematicWave ? Gradients::ReducedWaterEnergyslope
                          : Gradients::ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable);
        return true;
    }
    return false;
}

void addReducedSlopeParameters(ConstructionVariables& gradient, pugi::xml_node element,
                               const ConstructionVariables& flowResistance)
{
    StandardInput::addDoubleToConstructionVariables(gradient, element, "stressPartitioningExponent", 1.5);
    StandardInput::addBoolToConstructionVariables(gradient, element, "calculationBasedOnqInsteadOfh", false);
    StandardInput::addDoubleToConstructionVariables(gradient, element, "maximumFroudeNumber",
                                                    flowResistance.labelledDoubles.at("maximumFroudeNumber").at(0));
    const bool minimumInputSlopeGiven =
        StandardInput::addDoubleToConstructionVariables(gradient, element, "minimumInputSlope", 0.0004);
    StandardInput::addBoolToConstructionVariables(gradient, element, "ensureMinimumInputSlope", minimumInputSlopeGiven);
    if (!minimumInputSlopeGiven && gradient.labelledBools.at("ensureMinimumInputSlope").at(0))
    {
        throw std::string("If ensureMinimumInputSlope, then the node minimumInputSlope is needed for the "
                          "ReducedWaterEnergyslope in StandardInput.");
    }
}

} // namespace

StandardInput::~StandardInput() = default;

ConstructionVariables StandardInput::createConstructionVariables() const
{
    return strategyRecord(Interfaces::UserInputReader,
                          CombinerVariables::typeOfUserInputReadersToString(
                              CombinerVariables::TypesOfUserInputReaders::StandardInput));
}

// ----- Element value readers -----

bool StandardInput::addDoubleToConstructionVariables(ConstructionVariables& record, pugi::xml_node parent,
                                                     const std::string& name, double defaultValue)
{
    return addNumber(record.labelledDoubles, parent, name, defaultValue);
}

bool StandardInput::addIntToConstructionVariables(ConstructionVariables& record, pugi::xml_node parent,
                                                  const std::string& name, int defaultValue)
{
    return addNumber(record.labelledInts, parent, name, defaultValue);
}

bool StandardInput::addBoolToConstructionVariables(ConstructionVariables& record, pugi::xml_node parent,
                                                   const std::string& name, bool defaultValue)
{
    const pugi::xml_node element = childElement(parent, name);
    record.labelledBools[name] = std::vector<bool>(1, boolOfElement(element, defaultValue));
    return static_cast<bool>(element);
}

bool StandardInput::addStringToConstructionVariables(ConstructionVariables& record, pugi::xml_node parent,
                                                     const std::string& name, const std::string& defaultValue)
{
    const pugi::xml_node element = childElement(parent, name);
    record.labelledStrings[name] =
        std::vector<std::string>(1, element ? ElementValueReading::trimmedText(element) : defaultValue);
    return static_cast<bool>(element);
}

bool StandardInput::addStringWithInternalBlanksToConstructionVariables(ConstructionVariables& record,
                                                                       pugi::xml_node parent, const std::string& name,
                                                                       const std::string& defaultValue)
{
    const pugi::xml_node element = childElement(parent, name);
    record.labelledStrings[name] = std::vector<std::string>(
        1, element ? StringTools::trimStringCopyKeepingInternalBlanks(element.child_value()) : defaultValue);
    return static_cast<bool>(element);
}

bool StandardInput::addDoubleVectorToConstructionVariables(ConstructionVariables& record, pugi::xml_node parent,
                                                           const std::string& name,
                                                           const std::vector<double>& defaultValues)
{
    return addNumberList(record.labelledDoubles, parent, name, defaultValues);
}

bool StandardInput::addIntVectorToConstructionVariables(ConstructionVariables& record, pugi::xml_node parent,
                                                        const std::string& name, const std::vector<int>& defaultValues)
{
    return addNumberList(record.labelledInts, parent, name, defaultValues);
}

bool StandardInput::addStringVectorToConstructionVariables(ConstructionVariables& record, pugi::xml_node parent,
                                                           const std::string& name)
{
    const pugi::xml_node element = childElement(parent, name);
    std::vector<std::string> names;
    for (pugi::xml_node entry : listEntries(element))
    {
        names.push_back(isElement(entry) ? entry.name() : "");
    }
    record.labelledStrings[name] = std::move(names);
    return static_cast<bool>(element);
}

// ----- Overall parameters -----

ConstructionVariables StandardInput::createOverallParameters(pugi::xml_node root, std::string folder) const
{
    StringTools::ensureForwardSlashes(folder);
    StringTools::makeStringEndWithOneSlash(folder);

    // The fraction diameters come from the strata distribution of the first row of the first branch.
    const Spreadsheet topology =
        StringTools::tabDelimitedSpreadsheetFileToStringMap(folder + "LongitudinalProfile/" + "BranchTopology.txt");
    const std::vector<std::string>& branchIDs = requiredColumn(
        topology, "BranchIDs",
        "The column BranchIDs is needed in the BranchTopology spreadsheet for StandardInput input reader.");
    // Compared and used as text: of 2, 3 and 10 the first branch is 10.
    const std::string firstBranchID = *std::min_element(branchIDs.begin(), branchIDs.end());
    const Spreadsheet profile = StringTools::tabDelimitedSpreadsheetFileToStringMap(
        folder + "LongitudinalProfile/" + "Branch" + firstBranchID + "Profile.txt");
    const std::string distributionName =
        requiredColumn(profile, "StrataGrainSizeDistribution",
                       "The column StrataGrainSizeDistribution is needed for the LongitudinalProfile spreadsheets "
                       "within StandardInput input reader.")
            .front();
    std::vector<double> diameters = grainDiametersInMetres(StringTools::tabDelimitedSpreadsheetFileToStringMap(
        folder + "GrainSizeDistributions/" + distributionName + ".txt"));

    ConstructionVariables result = strategyRecord(Interfaces::OverallParameters, "");
    const pugi::xml_node overallParameters = childElement(root, "overallParameters");
    if (!overallParameters)
    {
        throw std::string("The node overallParameters is needed for the StandardInput input reader.");
    }

    const FractionalGrainDiameterSettings settings = readFractionalGrainDiameterSettings(overallParameters);
    if (settings.inputUpperBoundaryInsteadOfMeanGrainDiameter)
    {
        convertUpperBoundariesIntoMeanDiameters(diameters,
                                                settings.useArithmeticMeanInsteadOfGeometricMeanForFractionGrainDiameters,
                                                settings.lowerDiameterBoundaryForFinestFraction);
    }

    addDoubles(result, overallParameters,
               {{"densityWater", 1000.0},
                {"densitySediment", 2650.0},
                {"poreVolumeFraction", 0.3},
                {"gravityAcceleration", 9.80665},
                {"angleOfReposeInDegree", 36.0}});
    result.labelledDoubles["fractionalGrainDiameters"] = diameters;
    addDoubleToConstructionVariables(result, overallParameters, "currentTimeStepLengthInSeconds", 0.4);

    const pugi::xml_node elapsedSeconds = givenTimeElement(overallParameters, "elapsedSeconds");
    const pugi::xml_node finishSeconds = givenTimeElement(overallParameters, "finishSeconds");
    std::vector<double> dischargeTimes;
    if (!elapsedSeconds || !finishSeconds)
    {
        dischargeTimes = StringTools::stringVectorToDoubleVector(requiredColumn(
            StringTools::tabDelimitedSpreadsheetFileToStringMap(folder + "DischargeAndOtherInputs/Branch" +
                                                                firstBranchID + "Discharge.txt"),
            "ElapsedSeconds",
            "The column ElapsedSeconds is needed for the Discharge spreadsheets within StandardInput input reader."));
    }
    // The spreadsheet reader guarantees a data row, so the column is never empty here.
    result.labelledDoubles["elapsedSeconds"] = std::vector<double>(
        1, elapsedSeconds
               ? ElementValueReading::numberFromText<double>(ElementValueReading::trimmedText(elapsedSeconds))
               : *std::min_element(dischargeTimes.begin(), dischargeTimes.end()));
    result.labelledDoubles["finishSeconds"] = std::vector<double>(
        1, finishSeconds
               ? ElementValueReading::numberFromText<double>(ElementValueReading::trimmedText(finishSeconds))
               : *std::max_element(dischargeTimes.begin(), dischargeTimes.end()));

    addDoubles(result, overallParameters,
               {{"courantFriedrichsLewyNumber", 0.9},
                {"timeStepThresholdForTerminatingSimulation", 1e-10},
                {"timeStepFactor", 1.0}});
    addBoolToConstructionVariables(result, overallParameters, "updateRegularPropertiesAfterInitialisation", true);
    addBoolToConstructionVariables(result, overallParameters, "updateAdditionalRiverReachPropertiesAfterInitialisation",
                                   true);
    addBoolToConstructionVariables(result, overallParameters, "updateOutputMethodsAfterInitialisation", true);
    return result;
}

StandardInput::FractionalGrainDiameterSettings
StandardInput::readFractionalGrainDiameterSettings(pugi::xml_node overallParameters)
{
    FractionalGrainDiameterSettings settings;
    settings.inputUpperBoundaryInsteadOfMeanGrainDiameter =
        boolOfElement(childElement(overallParameters, "inputUpperBoundaryInsteadOfMeanGrainDiameter"), true);
    if (!settings.inputUpperBoundaryInsteadOfMeanGrainDiameter)
    {
        return settings;
    }
    settings.useArithmeticMeanInsteadOfGeometricMeanForFractionGrainDiameters = boolOfElement(
        childElement(overallParameters, "useArithmeticMeanInsteadOfGeometricMeanForFractionGrainDiameters"), false);
    const pugi::xml_node lowerBoundary = childElement(overallParameters, "lowerDiameterBoundaryForFinestFractionInCM");
    if (!lowerBoundary)
    {
        throw nodeNeededFor("lowerDiameterBoundaryForFinestFractionInCM", "OverallParameters");
    }
    // An empty text leaves the boundary at 2^-50 cm, a diameter finer than any grain.
    settings.lowerDiameterBoundaryForFinestFraction = numberOfElement(lowerBoundary, std::ldexp(1.0, -50)) * 0.01;
    return settings;
}

void StandardInput::convertUpperBoundariesIntoMeanDiameters(std::vector<double>& diameters, bool arithmeticMean,
                                                            double lowerBoundary)
{
    if (diameters.empty())
    {
        return;
    }
    const auto mean = [arithmeticMean](double a, double b) { return arithmeticMean ? (a + b) * 0.5 : std::sqrt(a * b); };
    for (std::size_t i = diameters.size() - 1; i > 0; --i)
    {
        diameters[i] = mean(diameters[i], diameters[i - 1]);
    }
    diameters[0] = mean(diameters[0], lowerBoundary);
}

// ----- Overall methods -----

ConstructionVariables StandardInput::createOverallMethods(pugi::xml_node root) const
{
    ConstructionVariables result = strategyRecord(Interfaces::OverallMethods, "");
    const pugi::xml_node riverSystemMethods = childElement(root, "riverSystemMethods");
    if (!riverSystemMethods)
    {
        throw std::string("The node riverSystemMethods is needed for the StandardInput input reader.");
    }
    FlowMethods routing = FlowMethods::UniformDischarge;
    const pugi::xml_node routingRealisation =
        childElement(childElement(riverSystemMethods, "waterFlowRouting"), "realisationType");
    if (routingRealisation)
    {
        routing = CombinerVariables::stringToTypeOfFlowMethods(ElementValueReading::trimmedText(routingRealisation));
    }

    addFlowResistanceToConstructionVariables(result, riverSystemMethods, "flowResistance", routing);
    const ConstructionVariables flowResistance = result.labelledObjects.at("flowResistance").front();
    addCalcGradientToConstructionVariables(
        result, riverSystemMethods, "bedSlopeCalculationMethod", false, flowResistance, routing,
        createSimpleDownstreamTwoCellGradient(CombinerVariables::TypesOfRegularRiverReachProperties::elevation));
    addCalcGradientToConstructionVariables(result, riverSystemMethods, "waterEnergySlopeCalculationMethod", false,
                                           flowResistance, routing, createReturnBedslope());
    if (!addCalcGradientToConstructionVariables(result, riverSystemMethods, "sedimentEnergySlopeCalculationMethod", true,
                                                flowResistance, routing, createReturnBedslope()))
    {
        throw std::string("The node sedimentEnergySlopeCalculationMethod is needed for the RiverSystemMethods in "
                          "StandardInput input reader.");
    }
    addCalcBedloadVelocityToConstructionVariables(result, riverSystemMethods, "bedloadVelocityCalculationMethod");
    return result;
}

bool StandardInput::addFlowResistanceToConstructionVariables(ConstructionVariables& record, pugi::xml_node parent,
                                                             const std::string& name, FlowMethods routing)
{
    const pugi::xml_node element = childElement(parent, name);
    // Without an element the routing's default law is read from nothing, which yields its defaults.
    FlowResistances law = routing == FlowMethods::ImplicitKinematicWave ? FlowResistances::FixedPowerLawFlowResistance
                                                                        : FlowResistances::VariablePowerLawFlowResistance;
    std::string realisation = CombinerVariables::typeOfFlowResistanceToString(law);
    if (element)
    {
        const pugi::xml_node realisationElement = childElement(element, "realisationType");
        if (!realisationElement)
        {
            throw nodeNeededFor("realisationType", "FlowResistance");
        }
        realisation = ElementValueReading::trimmedText(realisationElement);
        law = CombinerVariables::stringToTypeOfFlowResistance(realisation);
    }
    ConstructionVariables flowResistance = strategyRecord(Interfaces::FlowResistance, realisation);
    addCommonFlowResistanceParameters(flowResistance, element, routing);
    switch (law)
    {
    case FlowResistances::VariablePowerLawFlowResistance:
        break;
    case FlowResistances::FixedPowerLawFlowResistance:
        addDoubles(flowResistance, element,
                   {{"factor", 6.5}, {"grainsFactor", 1.0}, {"grainsPercentile", 84.0}, {"exponent", 0.166666667}});
        break;
    case FlowResistances::DarcyWeisbachFlowResistance:
        if (!addDoubleToConstructionVariables(flowResistance, element, "darcyWeisbachFrictionFactorForBedrock", 0.0))
        {
            throw nodeNeededFor("darcyWeisbachFrictionFactorForBedrock", "DarcyWeisbachFlowResistance");
        }
        if (!addDoubleToConstructionVariables(flowResistance, element, "darcyWeisbachFrictionFactorForGravelbed", 0.0))
        {
            throw nodeNeededFor("darcyWeisbachFrictionFactorForGravelbed", "DarcyWeisbachFlowResistance");
        }
        break;
    case FlowResistances::SolveForWaterEnergyslopeBasedOnHydraulicHead:
        addDoubleToConstructionVariables(flowResistance, element, "turbulenceLossFactor", 0.0);
        // Read a second time: this law's own default replaces the common one.
        addDoubleToConstructionVariables(flowResistance, element, "maximumFroudeNumber", 0.999);
        addFlowResistanceToConstructionVariables(flowResistance, element, "uvivUvadResistanceRelation", routing);
        break;
    default:
        throw std::string("Invalid Type of FlowResistance for StandardInput.");
    }
    storeNested(record, name, std::move(flowResistance));
    return static_cast<bool>(element);
}

bool StandardInput::addCalcGradientToConstructionVariables(ConstructionVariables& record, pugi::xml_node parent,
                                                           const std::string& name, bool shorthandsAccepted,
                                                           const ConstructionVariables& flowResistance,
                                                           FlowMethods routing,
                                                           const ConstructionVariables& defaultGradient)
{
    const pugi::xml_node element = childElement(parent, name);
    if (!element)
    {
        storeNested(record, name, defaultGradient);
        return false;
    }
    const pugi::xml_node realisationElement = childElement(element, "realisationType");
    if (!realisationElement)
    {
        throw nodeNeededFor("realisationType", "CalcGradient");
    }
    std::string realisation = ElementValueReading::trimmedText(realisationElement);
    const bool fromShorthand = shorthandsAccepted && replaceShorthand(realisation, routing);

    ConstructionVariables gradient = strategyRecord(Interfaces::CalcGradient, realisation);
    const std::string hydraulicHead = CombinerVariables::typeOfRegularRiverReachPropertiesToString(
        CombinerVariables::TypesOfRegularRiverReachProperties::hydraulicHead);
    switch (CombinerVariables::stringToTypeOfGradientCalculationMethod(realisation))
    {
    case Gradients::SimpleDownstreamTwoCellGradient:
        if (!addStringToConstructionVariables(gradient, element, "propertyOfInterest", hydraulicHead) && !fromShorthand)
        {
            throw nodeNeededFor("propertyOfInterest", "SimpleDownstreamTwoCellGradient");
        }
        break;
    case Gradients::SimpleThreeCellGradient:
        if (!addStringToConstructionVariables(gradient, element, "propertyOfInterest", ""))
        {
            throw nodeNeededFor("propertyOfInterest", "SimpleThreeCellGradient");
        }
        if (!addStringToConstructionVariables(gradient, element, "weightingProperty", ""))
        {
            throw nodeNeededFor("weightingProperty", "SimpleThreeCellGradient");
        }
        break;
    case Gradients::ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable:
        addCalcGradientToConstructionVariables(
            gradient, element, "simpleWaterEnergyslopeCalculationMethod", false, flowResistance, routing,
            createSimpleDownstreamTwoCellGradient(CombinerVariables::TypesOfRegularRiverReachProperties::hydraulicHead));
        addReducedSlopeParameters(gradient, element, flowResistance);
        break;
    case Gradients::ReducedWaterEnergyslope:
        addReducedSlopeParameters(gradient, element, flowResistance);
        break;
    case Gradients::ReturnBedslope:
    case Gradients::ReturnWaterEnergyslope:
        addDoubleToConstructionVariables(gradient, element, "minimumSlope", std::numeric_limits<double>::lowest());
        break;
    default:
        // The gradients with centred values cannot be set up here.
        throw std::string("Invalid Type of CalcGradient for StandardInput.");
    }
    storeNested(record, name, std::move(gradient));
    return true;
}

bool StandardInput::addCalcBedloadVelocityToConstructionVariables(ConstructionVariables& record, pugi::xml_node parent,
                                                                  const std::string& name)
{
    const pugi::xml_node element = childElement(parent, name);
    const pugi::xml_node realisationElement = childElement(element, "realisationType");
    BedloadVelocities method = BedloadVelocities::VelocityAsTransportRatePerUnitCrossSectionalArea;
    if (realisationElement)
    {
        method = CombinerVariables::stringToTypeOfBedloadVelocityCalculationMethod(
            ElementValueReading::trimmedText(realisationElement));
    }
    ConstructionVariables velocity = strategyRecord(
        Interfaces::CalcBedloadVelocity, CombinerVariables::typeOfBedloadVelocityCalculationMethodToString(method));
    switch (method)
    {
    case BedloadVelocities::JulienBounvilayRollingParticlesVelocity:
        addDoubles(velocity, element, {{"roughnessDiameterPercentile", 84.0}, {"roughnessDiameterFactor", 3.5}});
        break;
    case BedloadVelocities::VelocityAsTransportRatePerUnitCrossSectionalArea:
        addEstimateThicknessOfMovingSedimentLayerToConstructionVariables(velocity, element,
                                                                         "estimateThicknessOfMovingSedimentLayer");
        break;
    default:
        throw std::string("Invalid Type of BedloadVelocityCalculationMethod for StandardInput.");
    }
    storeNested(record, name, std::move(velocity));
    return static_cast<bool>(realisationElement);
}

bool StandardInput::addEstimateThicknessOfMovingSedimentLayerToConstructionVariables(ConstructionVariables& record,
                                                                                     pugi::xml_node parent,
                                                                                     const std::string& name)
{
    const pugi::xml_node element = childElement(parent, name);
    const pugi::xml_node realisationElement = childElement(element, "realisationType");
    ThicknessEstimates method = ThicknessEstimates::ConstantThicknessOfMovingSedimentLayer;
    if (realisationElement)
    {
        method = CombinerVariables::stringToTypeOfEstimationMethodForThicknessOfMovingSedimentLayer(
            ElementValueReading::trimmedText(realisationElement));
    }
    ConstructionVariables estimate =
        strategyRecord(Interfaces::EstimateThicknessOfMovingSedimentLayer,
                       CombinerVariables::typeOfEstimationMethodForThicknessOfMovingSedimentLayerToString(method));
    switch (method)
    {
    case ThicknessEstimates::MultipleDiameterOfCoarsestGrainMoved:
        addDoubles(estimate, element, {{"minimumTransportRateForFractionToBeConsideredMoving", 0.0001}, {"factor", 1.75}});
        break;
    case ThicknessEstimates::MultipleReferenceGrainDiameter:
        addDoubles(estimate, element,
                   {{"factor", 1.25},
                    {"referenceDiameterPercentile", 84.0},
                    {"defaultThicknessForCasesWithNoAlluviumOrInputFromUpstream", 0.7}});
        break;
    case ThicknessEstimates::ConstantThicknessOfMovingSedimentLayer:
        addDoubles(estimate, element, {{"constantThickness", 0.7}});
        break;
    default:
        throw std::string("Invalid Type of EstimationMethodForThicknessOfMovingSedimentLayer for StandardInput.");
    }
    storeNested(record, name, std::move(estimate));
    return static_cast<bool>(realisationElement);
}

ConstructionVariables StandardInput::createReturnBedslope()
{
    ConstructionVariables gradient = strategyRecord(
        Interfaces::CalcGradient, CombinerVariables::typeOfGradientCalculationMethodToString(Gradients::ReturnBedslope));
    gradient.labelledDoubles["minimumSlope"] = std::vector<double>(1, std::numeric_limits<double>::lowest());
    return gradient;
}

ConstructionVariables StandardInput::createSimpleDownstreamTwoCellGradient(
    CombinerVariables::TypesOfRegularRiverReachProperties propertyOfInterest)
{
    ConstructionVariables gradient =
        strategyRecord(Interfaces::CalcGradient,
                       CombinerVariables::typeOfGradientCalculationMethodToString(Gradients::SimpleDownstreamTwoCellGradient));
    gradient.labelledStrings["propertyOfInterest"] =
        std::vector<std::string>(1, CombinerVariables::typeOfRegularRiverReachPropertiesToString(propertyOfInterest));
    return gradient;
}

// ----- Grain-size distributions -----

std::pair<std::vector<double>, ConstructionVariables>
StandardInput::createFractionalGrainDiametersAndGrainsConstructionVariablesFromSpreadsheet(
    const std::string& path, bool inputUpperBoundaryInsteadOfMeanGrainDiameter,
    bool useArithmeticMeanInsteadOfGeometricMeanForFractionGrainDiameters, double lowerDiameterBoundaryForFinestFraction,
    const std::vector<GrainKinds>& treatedGrainTypes)
{
    const Spreadsheet distribution = StringTools::tabDelimitedSpreadsheetFileToStringMap(path);
    std::vector<double> diameters = grainDiametersInMetres(distribution);
    if (inputUpperBoundaryInsteadOfMeanGrainDiameter)
    {
        convertUpperBoundariesIntoMeanDiameters(diameters, useArithmeticMeanInsteadOfGeometricMeanForFractionGrainDiameters,
                                                lowerDiameterBoundaryForFinestFraction);
    }

    ConstructionVariables grains = strategyRecord(Interfaces::Grains, "");
    std::vector<ConstructionVariables>& grainTypes = grains.labelledObjects["constitutingGrainTypes"];
    double totalAmount = 0.0;
    for (const GrainKinds grainType : treatedGrainTypes)
    {
        if (grainType == GrainKinds::FishEggs)
        {
            throw std::string("FishEggs cannot be used in StandardInput as the burial depth is not provided.");
        }
        if (grainType != GrainKinds::NormalGrains && grainType != GrainKinds::TracerGrains)
        {
            throw std::string("Invalid Type of Grains for StandardInput.");
        }
        const std::string grainTypeText = CombinerVariables::typeOfGrainsToString(grainType);
        Spreadsheet::const_iterator column = distribution.find(grainTypeText);
        if (column == distribution.end() && grainType == GrainKinds::NormalGrains)
        {
            column = distribution.find("RelativeAbundance");
        }
        if (column == distribution.end())
        {
            throw std::string("Treated types of Grains need to be the same in all corresponding spreadsheets.");
        }
        ConstructionVariables grainTypeRecord = strategyRecord(Interfaces::GrainType, grainTypeText);
        const std::vector<double> amounts = StringTools::stringVectorToDoubleVector(column->second);
        for (const double amount : amounts)
        {
            totalAmount += amount;
        }
        grainTypeRecord.labelledDoubles["fractionalAbundance"] = amounts;
        grainTypes.push_back(std::move(grainTypeRecord));
    }
    // Its users scale the mixture by its total amount, so a total of 0 would end in NaN later.
    if (!treatedGrainTypes.empty() && totalAmount == 0.0)
    {
        throw "The following grain size distribution spreadsheet does not contain any grains:\n" + path + "\n";
    }
    return std::make_pair(std::move(diameters), std::move(grains));
}

} // namespace Kavrino
