/*
 * Builds the nested record that describes the methods of a river system from the set-up's XML
 * elements and the spreadsheets below a base folder. createRiverSystemMethods drives it: input
 * series and other change rate modifiers come first, then water routing, then bedload transport,
 * and last one reach record per location. Two results are carried forward: the chosen routing
 * decides a bedload default, and the capacity formula's non-fractional flag decides whether
 * reaches get an extra method. Strategies are looked up in RealisationRegistry, whose descriptions
 * tell addDescribedParameters what to read. Errors raised here are thrown as std::string, so a
 * handler for std::exception does not catch them.
 */
#include "input/StandardInput.h"

#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/RealisationRegistry.h"
#include "foundation/RealisationDescription.h"
#include "input/RiverSystemInformation.h"
#include "input/RiverSystemRecords.h"
#include "input/StandardInputReading.h"

namespace Kavrino
{

namespace
{

using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
using FlowMethods = CombinerVariables::TypesOfFlowMethods;
using GeneralFlows = CombinerVariables::TypesOfGeneralFlowMethods;
using Modifiers = CombinerVariables::TypesOfChangeRateModifiers;
using Capacities = CombinerVariables::TypesOfBedloadCapacityCalculationMethod;
using HidingFunctions = CombinerVariables::TypesOfHidingFactorsCalculationMethod;
using TauMethods = CombinerVariables::TypesOfTauCalculationMethod;
using ActiveWidthMethods = CombinerVariables::TypesOfActiveWidthCalculationMethod;
using ReachMethods = CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod;
using StandardInputReading::childElement;
using StandardInputReading::nodeNeededFor;
using StandardInputReading::realisationText;
using StandardInputReading::requiredBool;
using StandardInputReading::requiredDouble;
using StandardInputReading::requiredInt;
using StandardInputReading::requiredRealisationText;
using StandardInputReading::storeNested;
using StandardInputReading::strategyRecord;

// This text serves two ways: it is the realisation stored in a reach method's record, and for the
// abrasion methods it is also the name of the child element looked for in the set-up.
std::string reachMethodText(ReachMethods method)
{
    return CombinerVariables::typeOfAdditionalRiverReachPropertyAndMethodToString(method);
}

// Common start of the modifier records. The labelled members hold lists, so a single value is
// stored as a list of one, which is why both assignments use braces.
ConstructionVariables changeRateModifier(Modifiers modifier, GeneralFlows flow,
                                         bool ensureModificationAgainstOtherChangeRateModifiers)
{
    ConstructionVariables record =
        strategyRecord(Interfaces::ChangeRateModifiersType, CombinerVariables::typeOfChangeRateModifiersToString(modifier));
    record.labelledStrings["correspondingGeneralFlowMethod"] = {CombinerVariables::typeOfGeneralFlowMethodsToString(flow)};
    record.labelledBools["ensureModificationAgainstOtherChangeRateModifiers"] = {
        ensureModificationAgainstOtherChangeRateModifiers};
    return record;
}

// Wraps ready-made series records in one modifier for the given flow. The ensure flag is true
// here, whereas marginSlopeModifier passes false. The series vector is moved in, so the caller
// gives it up.
ConstructionVariables inputSeriesModifier(GeneralFlows flow, std::vector<ConstructionVariables> series)
{
    ConstructionVariables record = changeRateModifier(Modifiers::InputPropertyTimeSeriesLinearlyInterpolated, flow, true);
    record.labelledObjects["timeSeriesInputs"] = std::move(series);
    return record;
}

// The caller must pass an existing element, because each of the four bounds is demanded from it. A
// null element would fail at the first bound, minimumBedSlope.
ConstructionVariables marginSlopeModifier(pugi::xml_node element)
{
    const std::string realisation = CombinerVariables::typeOfChangeRateModifiersToString(
        Modifiers::AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins);
    ConstructionVariables record = changeRateModifier(Modifiers::AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins,
                                                      GeneralFlows::WaterFlowMethodsInGeneral, false);
    // The name of a bound is both the element read and the label stored. The 0.0 does not make a
    // bound optional: an absent element throws, and the 0.0 is stored just for an element that
    // exists with empty text.
    for (const char* bound : {"minimumBedSlope", "maximumBedSlope", "minimumWaterSurfaceSlope", "maximumWaterSurfaceSlope"})
    {
        requiredDouble(record, element, bound, 0.0,
                       "The node " + std::string(bound) + " is needed for the " + realisation +
                           " within StandardInput input reader.");
    }
    return record;
}

// Groups the modifiers of one flow and keeps their order. With margin slopes in the set-up the
// water set holds two entries, the slope modifier and then the discharge series; without them it
// holds one.
ConstructionVariables modifierSet(std::vector<ConstructionVariables> modifiers)
{
    ConstructionVariables record = strategyRecord(Interfaces::ChangeRateModifiersForSingleFlowMethod, "");
    record.labelledObjects["constitutingChangeRateModifiersTypes"] = std::move(modifiers);
    return record;
}

// The parameters of a described realisation from its set-up element, in the description's set-up
// order: the element's value or the set-up default; without a default the element is needed for
// `forWhat`. Nested strategies are read by their own readers.
void addDescribedParameters(ConstructionVariables& record, pugi::xml_node element, const RealisationDescription& description,
                            const std::string& forWhat)
{
    // The first parameter that cannot be read ends the loop with a throw, so the set-up order also
    // decides which of several errors is reported.
    for (const ParameterDescription* parameter : description.parametersInSetUpOrder())
    {
        const std::string& label = parameter->label;
        // An empty optional marks a parameter the set-up must give. A filled one must hold the
        // type that belongs to the kind, such as int for Count, since std::get throws
        // std::bad_variant_access for another type.
        const std::optional<ParameterValue>& whenOmitted = parameter->setUpDefault;
        switch (parameter->kind)
        {
        case ParameterKind::Flag:
            if (whenOmitted)
            {
                StandardInput::addBoolToConstructionVariables(record, element, label, std::get<bool>(*whenOmitted));
            }
            else
            {
                // The false is a placeholder that never reaches the record: an absent element
                // throws the message, and an empty text fails as a bool.
                requiredBool(record, element, label, false, nodeNeededFor(label, forWhat));
            }
            break;
        case ParameterKind::Count:
            if (whenOmitted)
            {
                StandardInput::addIntToConstructionVariables(record, element, label, std::get<int>(*whenOmitted));
            }
            else
            {
                // An absent element throws, but one that exists with empty text counts as given
                // and stores the 0. The Number case does the same with 0.0.
                requiredInt(record, element, label, 0, nodeNeededFor(label, forWhat));
            }
            break;
        case ParameterKind::Number:
            if (whenOmitted)
            {
                StandardInput::addDoubleToConstructionVariables(record, element, label, std::get<double>(*whenOmitted));
            }
            else
            {
                requiredDouble(record, element, label, 0.0, nodeNeededFor(label, forWhat));
            }
            break;
        case ParameterKind::Text:
            // The reader runs in either case, and its false answer means that no element was
            // found. That is an error just when the description has no default either; the empty
            // string handed over then is not an accepted value.
            if (!StandardInput::addStringToConstructionVariables(
                    record, element, label, whenOmitted ? std::get<std::string>(*whenOmitted) : std::string()) &&
                !whenOmitted)
            {
                throw nodeNeededFor(label, forWhat);
            }
            break;
        case ParameterKind::NumberList:
            // A list is not demanded, unlike the kinds above: with neither an element nor a set-up
            // default, the empty vector is what the reader gets as its default.
            StandardInput::addDoubleVectorToConstructionVariables(
                record, element, label, whenOmitted ? std::get<std::vector<double>>(*whenOmitted) : std::vector<double>());
            break;
        case ParameterKind::CountList:
        case ParameterKind::TextList:
            // No realisation this reader reads has such a list.
            throw "The list " + label + " has no reader in StandardInput.";
        case ParameterKind::Strategy:
            // Nested strategies are chosen by interface, not by label. The hiding factor reader
            // calls this function again for its own parameters, so descriptions can nest. A
            // capacity or other strategy with a new kind of nested interface needs a branch here,
            // or its set-up ends in the throw below.
            if (parameter->strategyInterface == Interfaces::CalcThresholdForInitiationOfBedloadMotion)
            {
                StandardInput::addCalcThresholdForInitiationOfBedloadMotionToConstructionVariables(record, element, label);
            }
            else if (parameter->strategyInterface == Interfaces::CalcHidingFactors)
            {
                StandardInput::addCalcHidingFactorsToConstructionVariables(record, element, label);
            }
            else
            {
                throw "The interface " + CombinerVariables::textOf(parameter->strategyInterface) +
                      " has no reader in StandardInput.";
            }
            break;
        case ParameterKind::StrategyList:
            throw "The interface " + CombinerVariables::textOf(parameter->strategyInterface) +
                " has no reader in StandardInput.";
        }
    }
}

// Takes no record: the river-system methods' record is returned whole.
class KeepsEveryReachMethodsRecord : public RiverSystemRecords
{
public:
    // Empty because the caller receives the finished record. The path through
    // createRiverSystemMethods asks the receiver just takeRiverReachMethods, which this class
    // leaves as the base class has it.
    void begin(const ConstructionVariables&, const ConstructionVariables&, std::size_t) override {}
    void addCell(ConstructionVariables) override {}
    void end(ConstructionVariables, const InitialFlowState::PlaceOfReach&) override {}
};

} // namespace

// Runs the overload below with a receiver that claims nothing, so both forms share one reading
// path and report the same errors.
ConstructionVariables StandardInput::createRiverSystemMethods(pugi::xml_node root, std::string folder,
                                                              const RiverSystemInformation& information) const
{
    KeepsEveryReachMethodsRecord keepsAll;
    return createRiverSystemMethods(root, std::move(folder), information, keepsAll);
}

// The receiver may take reach records as they are made; those it takes are missing from
// riverReachMethods in the returned record. Everything else is returned whichever receiver is
// passed.
ConstructionVariables StandardInput::createRiverSystemMethods(pugi::xml_node root, std::string folder,
                                                              const RiverSystemInformation& information,
                                                              RiverSystemRecords& riverSystem) const
{
    // Must come before the folder is used, because subfolder names are appended without a
    // separator. For example, "data\run" becomes "data/run/".
    folder = StandardInputReading::normalisedFolder(std::move(folder));
    ConstructionVariables result = strategyRecord(Interfaces::RiverSystemMethods, "");
    const pugi::xml_node riverSystemMethods = childElement(root, "riverSystemMethods");
    if (!riverSystemMethods)
    {
        throw std::string("The node riverSystemMethods is needed for the StandardInput input reader.");
    }
    const pugi::xml_node overallParameters = childElement(root, "overallParameters");
    if (!overallParameters)
    {
        throw std::string("The node overallParameters is needed for the StandardInput input reader.");
    }
    // These settings and the pore volume fraction go unchanged to both sediment readers, the time
    // series and the instantaneous inputs, so the two interpret grain diameters alike. An absent
    // or empty poreVolumeFraction gives 0.3.
    const FractionalGrainDiameterSettings diameters = readFractionalGrainDiameterSettings(overallParameters);
    const double poreVolumeFraction = StandardInputReading::numberOfChild(overallParameters, "poreVolumeFraction", 0.3);

    ConstructionVariables additionalRiverSystemMethods = strategyRecord(Interfaces::AdditionalRiverSystemMethods, "");
    // Indexing alone creates the entry, so the label exists with an empty list. Without this line
    // a lookup of the label would find nothing instead of no methods.
    additionalRiverSystemMethods.labelledObjects["constitutingAdditionalRiverSystemMethodTypes"];

    // The input series come before the flow methods, so their faults are reported first.
    const std::string inputFolder = folder + StandardInputReading::dischargeAndOtherInputsFolder;
    std::vector<ConstructionVariables> waterModifiers;
    const pugi::xml_node marginSlopes = childElement(riverSystemMethods, "adjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins");
    if (marginSlopes)
    {
        waterModifiers.push_back(marginSlopeModifier(marginSlopes));
    }
    // This reader gets the folder of the discharge inputs itself, while the sediment readers get
    // the base folder. The series is added whether or not margin slopes are set.
    waterModifiers.push_back(inputSeriesModifier(GeneralFlows::WaterFlowMethodsInGeneral,
                                                 createDischargeTimeSeriesFromSpreadsheets(inputFolder, information)));
    std::vector<ConstructionVariables> sedimentModifiers;
    sedimentModifiers.push_back(inputSeriesModifier(
        GeneralFlows::SedimentFlowMethodsInGeneral,
        createSedimentInputTimeSeriesFromSpreadsheets(
            folder, information, diameters.inputUpperBoundaryInsteadOfMeanGrainDiameter,
            diameters.useArithmeticMeanInsteadOfGeometricMeanForFractionGrainDiameters,
            diameters.lowerDiameterBoundaryForFinestFraction, poreVolumeFraction)));
    ConstructionVariables changeRateModifiers = strategyRecord(Interfaces::ChangeRateModifiers, "");
    // A reference into changeRateModifiers, so both sets must be added before that record is moved
    // away near the end. The water set comes first, then the sediment set.
    std::vector<ConstructionVariables>& modifierSets =
        changeRateModifiers.labelledObjects["constitutingChangeRateModifiersForSingleFlowMethods"];
    modifierSets.push_back(modifierSet(std::move(waterModifiers)));
    modifierSets.push_back(modifierSet(std::move(sedimentModifiers)));

    ConstructionVariables waterFlow;
    const pugi::xml_node waterFlowRouting = childElement(riverSystemMethods, "waterFlowRouting");
    if (waterFlowRouting)
    {
        waterFlow = createWaterFlowMethods(waterFlowRouting);
    }
    else
    {
        // A set-up without waterFlowRouting gets the same record as one that names
        // UniformDischarge but gives no maximumTimeStep: createWaterFlowMethods also falls back to
        // 900.0.
        waterFlow = strategyRecord(Interfaces::FlowTypeMethods,
                                   CombinerVariables::typeOfFlowMethodsToString(FlowMethods::UniformDischarge));
        waterFlow.labelledDoubles["maximumTimeStep"] = {900.0};
    }
    // Read back from the record so that the default and the set-up choice meet in one value. It
    // has to be taken before waterFlow is moved into the flow list, and the bedload default below
    // depends on it.
    const FlowMethods routing = CombinerVariables::stringToTypeOfFlowMethods(waterFlow.realisationType);

    const pugi::xml_node bedloadTransportEquations = childElement(riverSystemMethods, "bedloadTransportEquations");
    if (!bedloadTransportEquations)
    {
        throw std::string(
            "The node bedloadTransportEquations is needed for the riverSystemMethods within StandardInput input reader.");
    }
    ConstructionVariables sedimentFlow = strategyRecord(
        Interfaces::FlowTypeMethods, CombinerVariables::typeOfFlowMethodsToString(FlowMethods::SedimentFlowMethods));
    // The sediment flow has no element of its own: this flag, the bedload settings and the
    // capacity formula are all read from bedloadTransportEquations, but stored at different levels
    // of the record.
    addBoolToConstructionVariables(sedimentFlow, bedloadTransportEquations, "updateErosionRatesInMarginCells", true);
    ConstructionVariables bedload =
        strategyRecord(Interfaces::SedimentFlowTypeMethods, CombinerVariables::typeOfSedimentFlowMethodsToString(
                                                                CombinerVariables::TypesOfSedimentFlowMethods::BedloadFlowMethods));
    addDoubleToConstructionVariables(bedload, bedloadTransportEquations, "maximumFractionOfActiveLayerToBeEroded", 0.9);
    // Kinematic waves route by the bed slope, which must then stay positive.
    addBoolToConstructionVariables(bedload, bedloadTransportEquations, "preventZeroOrNegativeBedSlopes",
                                   routing == FlowMethods::ImplicitKinematicWave ||
                                       routing == FlowMethods::ExplicitKinematicWave);
    addDoubleToConstructionVariables(bedload, bedloadTransportEquations, "maximumRelativeTwoCellBedSlopeChange", 0.9);
    // The second value is kept for the reach loop, where it adds the method that holds the grain
    // size distribution. The formula's record itself goes into bedload.
    std::pair<ConstructionVariables, bool> capacity =
        createBedLoadCapacityCalculationMethodWithBoolNonFractional(bedloadTransportEquations);
    const bool nonFractional = capacity.second;
    storeNested(bedload, "bedLoadCapacityCalculationMethod", std::move(capacity.first));
    storeNested(sedimentFlow, "constitutingSedimentFlowMethodsTypes", std::move(bedload));

    ConstructionVariables flowMethods = strategyRecord(Interfaces::FlowMethods, "");
    std::vector<ConstructionVariables>& flowTypes = flowMethods.labelledObjects["constitutingFlowMethodsTypes"];
    flowTypes.push_back(std::move(waterFlow));
    flowTypes.push_back(std::move(sedimentFlow));

    // Read once for the whole system; each reach then looks up its own entry by ID.
    const std::map<int, ConstructionVariables> instantaneousInputs =
        createMapFromCellIDToInstantaneousSedimentInputsFromSpreadsheet(
            folder, information, diameters.inputUpperBoundaryInsteadOfMeanGrainDiameter,
            diameters.useArithmeticMeanInsteadOfGeometricMeanForFractionGrainDiameters,
            diameters.lowerDiameterBoundaryForFinestFraction, poreVolumeFraction);

    ConstructionVariables regularRiverSystemMethods = strategyRecord(Interfaces::RegularRiverSystemMethods, "");
    // In location order; the engine sorts the reach methods by cell when it builds them.
    std::vector<ConstructionVariables>& reachMethods = regularRiverSystemMethods.labelledObjects["riverReachMethods"];
    for (const auto& location : information.cellIDsByLocation)
    {
        // The ID handed on is the location's cell ID less 1000, so 1003 gives 3. The same number
        // becomes the reach record's cellID and the key into instantaneousInputs, so the two must
        // stay on one numbering.
        ConstructionVariables reach = createRiverReachMethodsWithCertainCellID(riverSystemMethods, location.second - 1000,
                                                                               nonFractional, instantaneousInputs);
        // A true answer means the receiver has the record, and it is not used here again. With
        // false it joins the returned list, so a reach ends up in one place or the other.
        if (!riverSystem.takeRiverReachMethods(reach))
        {
            reachMethods.push_back(std::move(reach));
        }
    }
    // The parts are nested from the inside out, since each move empties its source. reachMethods
    // refers into regularRiverSystemMethods and must not be used once that record has been moved
    // into result.
    storeNested(regularRiverSystemMethods, "changeRateModifiers", std::move(changeRateModifiers));
    storeNested(regularRiverSystemMethods, "flowMethods", std::move(flowMethods));

    storeNested(result, "regularRiverSystemMethods", std::move(regularRiverSystemMethods));
    storeNested(result, "additionalRiverSystemMethods", std::move(additionalRiverSystemMethods));
    return result;
}

// Needs an existing element with a realisationType child. The case of no element at all is handled
// by the caller.
ConstructionVariables StandardInput::createWaterFlowMethods(pugi::xml_node waterFlowRouting)
{
    const std::string realisation = requiredRealisationText(waterFlowRouting, "WaterFlowMethods");
    ConstructionVariables waterFlow = strategyRecord(Interfaces::FlowTypeMethods, realisation);
    switch (CombinerVariables::stringToTypeOfFlowMethods(realisation))
    {
    case FlowMethods::ImplicitKinematicWave:
        addDoubleToConstructionVariables(waterFlow, waterFlowRouting, "maximumTimeStep", 900.0);
        addBoolToConstructionVariables(waterFlow, waterFlowRouting, "checkForCourantFriedrichsLewy", false);
        break;
    // No parameters are read for this routing, so a maximumTimeStep given in the set-up does not
    // reach the record.
    case FlowMethods::ExplicitKinematicWave:
        break;
    case FlowMethods::UniformDischarge:
        addDoubleToConstructionVariables(waterFlow, waterFlowRouting, "maximumTimeStep", 900.0);
        break;
    // Reached by flow methods that are valid names but not water routings this reader offers, such
    // as SedimentFlowMethods.
    default:
        throw std::string("Invalid Type of WaterFlowMethods for StandardInput.");
    }
    return waterFlow;
}

// Returns the formula's record together with the description's answer to whether it moves one
// mixture. The caller needs that answer for the reaches, where the record is no longer at hand.
std::pair<ConstructionVariables, bool>
StandardInput::createBedLoadCapacityCalculationMethodWithBoolNonFractional(pugi::xml_node bedloadTransportEquations)
{
    const pugi::xml_node element = bedloadTransportEquations;
    const std::string realisation = requiredRealisationText(element, "bedloadTransportEquations");
    const RealisationDescription* description = RealisationRegistry::find(Interfaces::CalcBedloadCapacity, realisation);
    if (description == nullptr)
    {
        throw std::string("Invalid Type of BedLoadCapacityCalculationMethod for StandardInput.");
    }
    ConstructionVariables capacity = strategyRecord(Interfaces::CalcBedloadCapacity, realisation);
    const std::string forFormula = "BedLoadCapacityCalculationMethod " + realisation;
    // Handled apart from the described formulas because the default of one parameter depends on
    // whether another element exists, which a fixed set-up default cannot express.
    if (CombinerVariables::parse<Capacities>(realisation) == Capacities::WilcockCroweBedloadCapacity)
    {
        // A given constant sand fraction is used; without one the formula is discouraged.
        addBoolToConstructionVariables(capacity, element, "useConstantSandFraction",
                                       static_cast<bool>(childElement(element, "constantSandFraction")));
        // Tests the stored flag, since the set-up may override the default. With
        // constantSandFraction present and no flag, the flag is true and the value is read. With
        // the flag set to true and no value, the read throws. With the flag set to false, a given
        // value is not stored and the warning is printed.
        if (capacity.labelledBools.at("useConstantSandFraction").front())
        {
            requiredDouble(capacity, element, "constantSandFraction", 0.0, nodeNeededFor("constantSandFraction", forFormula));
        }
        else
        {
            std::cout << '\n'
                      << "Warning: It is not recommended to use WilcockCroweBedloadCapacity without constantSandFraction."
                      << std::endl;
        }
    }
    else
    {
        addDescribedParameters(capacity, element, *description, forFormula);
    }
    return std::make_pair(std::move(capacity), description->movesOneMixture());
}

// Fills the record whether or not the element exists; the result tells just whether it did. An
// absent element and one without realisationType both give PowerLawHidingFunction, which is more
// lenient than the tau and active width readers.
bool StandardInput::addCalcHidingFactorsToConstructionVariables(ConstructionVariables& record, pugi::xml_node parent,
                                                                const std::string& name)
{
    const pugi::xml_node element = childElement(parent, name);
    // A text outside the family fails in the registry's parse.
    const std::string text = realisationText(element, CombinerVariables::textOf(HidingFunctions::PowerLawHidingFunction));
    const RealisationDescription* description = RealisationRegistry::find(Interfaces::CalcHidingFactors, text);
    if (description == nullptr)
    {
        throw std::string("Invalid Type of HidingFactorsCalculationMethod for StandardInput.");
    }
    ConstructionVariables hiding = strategyRecord(Interfaces::CalcHidingFactors, text);
    // The element may be null here. Parameters with a set-up default then take it, and one that
    // must be given throws with the realisation's name in the message.
    addDescribedParameters(hiding, element, *description, text);
    storeNested(record, name, std::move(hiding));
    return static_cast<bool>(element);
}

// An absent element means defaultMethod, but an element that exists must name its realisation; it
// does not fall back to the default. The result tells whether the element was there, and the
// record is filled in both cases.
bool StandardInput::addCalcTauToConstructionVariables(ConstructionVariables& record, pugi::xml_node parent,
                                                      const std::string& name, TauMethods defaultMethod)
{
    const pugi::xml_node element = childElement(parent, name);
    TauMethods method = defaultMethod;
    if (element)
    {
        method = CombinerVariables::stringToTypeOfTauCalculationMethod(
            requiredRealisationText(element, "TauCalculationMethod"));
    }
    // The text is made from the parsed method, so the default and a set-up choice pass through the
    // same lookup and are stored in the same spelling.
    const std::string text = CombinerVariables::textOf(method);
    const RealisationDescription* description = RealisationRegistry::find(Interfaces::CalcTau, text);
    if (description == nullptr)
    {
        throw std::string("Invalid Type of TauCalculationMethod for StandardInput.");
    }
    ConstructionVariables tau = strategyRecord(Interfaces::CalcTau, text);
    addDescribedParameters(tau, element, *description, text);
    storeNested(record, name, std::move(tau));
    return static_cast<bool>(element);
}

// Follows the tau reader's rule: no element gives defaultMethod, while an existing element without
// realisationType throws.
bool StandardInput::addCalcActiveWidthToConstructionVariables(ConstructionVariables& record, pugi::xml_node parent,
                                                              const std::string& name, ActiveWidthMethods defaultMethod)
{
    const pugi::xml_node element = childElement(parent, name);
    ActiveWidthMethods method = defaultMethod;
    if (element)
    {
        method = CombinerVariables::stringToTypeOfActiveWidthCalculationMethod(
            requiredRealisationText(element, "ActiveWidthCalculationMethod"));
    }
    // Its only realisation has no parameters.
    storeNested(record, name,
                strategyRecord(Interfaces::CalcActiveWidth, CombinerVariables::typeOfActiveWidthCalculationMethodToString(method)));
    return static_cast<bool>(element);
}

// Adds at most one abrasion method and returns whether it did. A set-up without additionalMethods
// needs no check of its own, because a null parent has no children and both lookups then fail.
bool StandardInput::addAdditionalRiverReachMethodsTypes(std::vector<ConstructionVariables>& additionalMethods,
                                                        pugi::xml_node riverSystemMethods)
{
    const pugi::xml_node methods = childElement(riverSystemMethods, "additionalMethods");
    // With fining wins when both are given.
    for (const ReachMethods abrasion : {ReachMethods::SternbergAbrasionIncludingFining, ReachMethods::SternbergAbrasionWithoutFining})
    {
        const std::string realisation = reachMethodText(abrasion);
        const pugi::xml_node element = childElement(methods, realisation);
        if (element)
        {
            ConstructionVariables method = strategyRecord(Interfaces::AdditionalRiverReachMethodType, realisation);
            // The coefficient belongs to the element found first. If the element with fining lacks
            // it, this throws even when the one without fining is complete.
            requiredDouble(method, element, "sternbergAbrasionCoefficient", 0.0,
                           nodeNeededFor("sternbergAbrasionCoefficient", "AdditionalMethod " + realisation));
            additionalMethods.push_back(std::move(method));
            // Returning at the first match is what keeps the two abrasion methods from both being
            // added to a reach.
            return true;
        }
    }
    return false;
}

// Builds one reach from settings that hold for the whole river system, so reach records differ
// just in their cellID and instantaneous inputs. The additional methods are listed in a fixed
// order: abrasion, instantaneous input, then the method that keeps the composition.
ConstructionVariables StandardInput::createRiverReachMethodsWithCertainCellID(
    pugi::xml_node riverSystemMethods, int reachID, bool nonFractional,
    const std::map<int, ConstructionVariables>& instantaneousSedimentInputsByReachID)
{
    ConstructionVariables reachMethods = strategyRecord(Interfaces::RiverReachMethods, "");
    reachMethods.labelledInts["cellID"] = {reachID};

    ConstructionVariables additional = strategyRecord(Interfaces::AdditionalRiverReachMethods, "");
    // Refers into additional, so everything for this list must be added before additional is moved
    // into reachMethods at the end.
    std::vector<ConstructionVariables>& methods = additional.labelledObjects["constitutingAdditionalRiverReachMethodTypes"];
    addAdditionalRiverReachMethodsTypes(methods, riverSystemMethods);
    const std::map<int, ConstructionVariables>::const_iterator inputs = instantaneousSedimentInputsByReachID.find(reachID);
    // A reach without an entry is normal and gets no input method. The map is shared by the
    // reaches, so the entry is copied, not moved.
    if (inputs != instantaneousSedimentInputsByReachID.end())
    {
        methods.push_back(inputs->second);
    }
    // A non-fractional formula moves one mixture, so the bed must keep its composition.
    if (nonFractional)
    {
        methods.push_back(strategyRecord(Interfaces::AdditionalRiverReachMethodType,
                                         reachMethodText(ReachMethods::PreventLocalGrainSizeDistributionChanges)));
    }

    ConstructionVariables regular = strategyRecord(Interfaces::RegularRiverReachMethods, "");
    // Without elements of these names the reach uses EnergyslopeTau and
    // SetActiveWidthEqualFlowWidth. The returned flags are ignored because the strategies are
    // stored either way.
    addCalcTauToConstructionVariables(regular, riverSystemMethods, "tauCalculationMethod", TauMethods::EnergyslopeTau);
    addCalcActiveWidthToConstructionVariables(regular, riverSystemMethods, "activeWidthCalculationMethod",
                                              ActiveWidthMethods::SetActiveWidthEqualFlowWidth);
    storeNested(reachMethods, "regularRiverReachMethods", std::move(regular));
    storeNested(reachMethods, "additionalRiverReachMethods", std::move(additional));
    return reachMethods;
}

} // namespace Kavrino
