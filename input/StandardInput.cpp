/*
 * Turns a set-up document and the spreadsheets in its folders into the nested records from which
 * the model is built. readSetUp runs the sections in a fixed order: overall parameters and methods
 * come first, because the cells' initial flow state is worked out with them, then the network,
 * whose summary of branches, grain types and diameters serves the river-system and output methods.
 * Cell records go one at a time to a RiverSystemRecords receiver, either the collecting one
 * defined here or the caller's. Many absent settings are stored with a default, while a missing
 * required one ends the reading with a thrown message.
 */
#include "input/StandardInput.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <fstream>
#include <iostream>
#include <locale>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "construction/KavrinoBuilders.h"
#include "construction/KavrinoInterfaceRealisationBuilders.h"
#include "engine/HighestOrderStructuresPointers.h"
#include "engine/InitialFlowState.h"
#include "engine/OverallMethods.h"
#include "foundation/Grains.h"
#include "foundation/StringTools.h"
#include "input/ElementValueReading.h"
#include "input/RiverSystemRecords.h"
#include "input/StandardInputReading.h"
#include "state/OverallParameters.h"
#include "state/RiverSystemProperties.h"
#include "state/StratigraphyWithThresholdBasedUpdate.h"

namespace Kavrino
{

namespace
{

using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
using Routings = CombinerVariables::TypesOfFlowMethods;
using FlowResistances = CombinerVariables::TypesOfFlowResistance;
using Gradients = CombinerVariables::TypesOfGradientCalculationMethod;
using BedloadVelocities = CombinerVariables::TypesOfBedloadVelocityCalculationMethod;
using ThicknessEstimates = CombinerVariables::TypesOfEstimationMethodForThicknessOfMovingSedimentLayer;
using GrainKinds = CombinerVariables::TypesOfGrains;
using StandardInputReading::Spreadsheet;
using StandardInputReading::boolOfChild;
using StandardInputReading::boolOfElement;
using StandardInputReading::branchFileName;
using StandardInputReading::childElement;
using StandardInputReading::nodeNeededFor;
using StandardInputReading::normalisedFolder;
using StandardInputReading::numberOfChild;
using StandardInputReading::numberOfElement;
using StandardInputReading::optionalColumn;
using StandardInputReading::realisationText;
using StandardInputReading::requiredBool;
using StandardInputReading::requiredColumn;
using StandardInputReading::requiredDouble;
using StandardInputReading::requiredDoubleColumn;
using StandardInputReading::requiredInt;
using StandardInputReading::requiredIntColumn;
using StandardInputReading::requiredRealisationText;
using StandardInputReading::storeNested;
using StandardInputReading::strategyRecord;

// The label is written whether or not the element exists, so code using the record can call
// at(name) without asking. The return value serves callers that have to insist on the element.
// Presence and default are separate questions: an element with an empty text takes the default and
// still counts as given. A second call for the same label replaces the first value, which the
// hydraulic-head flow resistance uses for its own maximumFroudeNumber.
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
    // A null pugi node has no children, so a missing list simply gives no entries and the callers
    // need no check. Comments and processing instructions are neither elements nor text and are
    // passed over.
    for (pugi::xml_node child : list.children())
    {
        const pugi::xml_node_type type = child.type();
        if (type == pugi::node_element || type == pugi::node_pcdata || type == pugi::node_cdata)
        {
            // The entries are marked one by one because no reader asks for them by name; unmarked,
            // they would all turn up in the warning on unread elements.
            ElementValueReading::markConsulted(child);
            entries.push_back(child);
        }
    }
    return entries;
}

bool isElement(pugi::xml_node node)
{
    return node.type() == pugi::node_element;
}

// The defaults stand for the list as a whole and not for single entries. A list element that is
// there but has no entries stores an empty vector and returns true, while a missing one stores
// defaultValues and returns false. The names of the entries play no part: children with the texts
// 3, none and 5 give {3, 0, 5}.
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
        // An empty entry has no default of its own.
        values.push_back(StandardInputReading::numberOfElement(entry, Number()));
    }
    labelled[name] = std::move(values);
    return true;
}

// A label with its default, for the tables handed to addDoubles; the cell records use it as a
// plain pair of label and value. The name is not owned, so it has to point at text that outlives
// the table, as string literals do.
struct DoubleParameter
{
    const char* name;
    double defaultValue;
};

// For settings that may be missing: the information whether an element was there is dropped. A
// caller that needs it uses addDoubleToConstructionVariables itself, as the Darcy-Weisbach law
// does for its friction factors.
void addDoubles(ConstructionVariables& record, pugi::xml_node element, std::initializer_list<DoubleParameter> parameters)
{
    for (const DoubleParameter& parameter : parameters)
    {
        StandardInput::addDoubleToConstructionVariables(record, element, parameter.name, parameter.defaultValue);
    }
}

std::vector<double> grainDiametersInMetres(const Spreadsheet& distribution)
{
    std::vector<double> diameters = requiredDoubleColumn(
        distribution, "GrainDiameterInCM",
        "The column GrainDiameterInCM is needed for the grain size distribution spreadsheets within StandardInput "
        "input reader.");
    // The spreadsheets give cm and the model calculates in m, so 3.2 becomes 0.032. This has to
    // happen before upper boundaries are turned into means, since the lower boundary of the finest
    // fraction arrives there in m as well.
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
    // The null node lets the caller test for a missing and for an empty element with one condition
    // and fall back on the times of the discharge series.
    return (element && !ElementValueReading::trimmedText(element).empty()) ? element : pugi::xml_node();
}

// Stores the settings shared by the flow resistance laws. It runs before a law's own settings are
// added, so that the law can still overwrite one of them. From a null element it stores the
// defaults. The only default that depends on the routing is useApproximationsForHydraulicRadius,
// true for the implicit kinematic wave and false otherwise.
void addCommonFlowResistanceParameters(ConstructionVariables& flowResistance, pugi::xml_node element,
                                       Routings routing)
{
    StandardInput::addDoubleToConstructionVariables(flowResistance, element, "startingValueForIteration", 0.4);
    StandardInput::addDoubleToConstructionVariables(flowResistance, element, "accuracyForTerminatingIteration", 0.001);
    StandardInput::addIntToConstructionVariables(flowResistance, element, "maximumNumberOfIterations", 400);
    StandardInput::addStringToConstructionVariables(
        flowResistance, element, "typeOfNumericRootFinder",
        CombinerVariables::typeOfNumericRootFinderToString(CombinerVariables::TypesOfNumericRootFinder::RiddersMethod));
    StandardInput::addBoolToConstructionVariables(flowResistance, element, "useApproximationsForHydraulicRadius",
                                                  routing == Routings::ImplicitKinematicWave);
    StandardInput::addDoubleToConstructionVariables(flowResistance, element, "maximumFroudeNumber", 4.0);
    StandardInput::addDoubleToConstructionVariables(flowResistance, element, "minimumHydraulicSlope", 0.0004);
}

// Replaces a shorthand of the sediment energy slope by the realisation text the routing implies;
// returns whether the text was a shorthand.
bool replaceShorthand(std::string& text, Routings routing)
{
    const auto isOneOf = [&text](std::initializer_list<const char*> texts) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    // A shorthand means something different for each kind of routing. Energyslope becomes
    // ReturnBedslope for a kinematic wave and SimpleDownstreamTwoCellGradient for uniform
    // discharge; ReducedEnergyslope becomes ReducedWaterEnergyslope or
    // ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable in the same way. For another routing
    // there is no counterpart, and the shorthand ends in a message.
    const bool kinematicWave =
        routing == Routings::ImplicitKinematicWave || routing == Routings::ExplicitKinematicWave;
    if (isOneOf({"Energyslope_NoFlowResistancePartitioning", "Energyslope", "NoFlowResistancePartitioning"}))
    {
        if (!kinematicWave && routing != Routings::UniformDischarge)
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
        if (!kinematicWave && routing != Routings::UniformDischarge)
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
    // Any other text is left unchanged, to be taken as the name of a realisation.
    return false;
}

// The flow resistance has to be read before this is called: its maximumFroudeNumber is the default
// here, and at() throws where the label is missing. If neither element gives a number, the default
// is therefore 4.0 for most laws but 0.999 under SolveForWaterEnergyslopeBasedOnHydraulicHead.
void addReducedSlopeParameters(ConstructionVariables& gradient, pugi::xml_node element,
                               const ConstructionVariables& flowResistance)
{
    StandardInput::addDoubleToConstructionVariables(gradient, element, "stressPartitioningExponent", 1.5);
    StandardInput::addBoolToConstructionVariables(gradient, element, "calculationBasedOnqInsteadOfh", false);
    StandardInput::addDoubleToConstructionVariables(gradient, element, "maximumFroudeNumber",
                                                    flowResistance.labelledDoubles.at("maximumFroudeNumber").at(0));
    const bool minimumInputSlopeGiven =
        StandardInput::addDoubleToConstructionVariables(gradient, element, "minimumInputSlope", 0.0004);
    // Giving minimumInputSlope switches the limit on unless ensureMinimumInputSlope says
    // otherwise. The reverse is refused below: asking for the limit without naming a value would
    // silently apply 0.0004. With neither element in the document the record holds 0.0004 and
    // false.
    StandardInput::addBoolToConstructionVariables(gradient, element, "ensureMinimumInputSlope", minimumInputSlopeGiven);
    if (!minimumInputSlopeGiven && gradient.labelledBools.at("ensureMinimumInputSlope").at(0))
    {
        throw std::string("If ensureMinimumInputSlope, then the node minimumInputSlope is needed for the "
                          "ReducedWaterEnergyslope in StandardInput.");
    }
}

// A misspelt or misplaced element would otherwise leave its setting at the default unnoticed.
void warnOfUnreadElements(const std::vector<pugi::xml_node>& unread, const std::string& setUpFile)
{
    // Only a warning, so the model is still built from what was read. An unread element stands for
    // everything below it, hence one misspelt section gives one warning and not one for each of
    // its settings.
    for (const pugi::xml_node element : unread)
    {
        std::cout << "\nWarning: The element " << ElementValueReading::elementPath(element)
                  << (setUpFile.empty() ? std::string() : " in " + setUpFile)
                  << " is read by no part of the set-up and is ignored.\n"
                  << std::flush;
    }
}

// The river system's record as the reader returns it whole: the cells' records collected, and at the
// end the initial flow state worked out on the river system they build, with the overall parameters
// and methods built before it, as the record holds it then.
class WholeRiverSystemRecord : public RiverSystemRecords
{
public:
    void begin(const ConstructionVariables& overallParametersRecord, const ConstructionVariables& overallMethodsRecord,
               std::size_t numberOfCells) override
    {
        // Only the addresses are kept, so both records have to stay alive and unchanged until end
        // has returned, which is where they are built from. The number of cells is used to reserve
        // space and is not compared with the cells that follow.
        overallParameters = &overallParametersRecord;
        overallMethods = &overallMethodsRecord;
        cells.reserve(numberOfCells);
    }

    void addCell(ConstructionVariables cell) override { cells.push_back(std::move(cell)); }

    void end(ConstructionVariables additional, const InitialFlowState::PlaceOfReach& placeOfReach) override
    {
        ConstructionVariables regular = strategyRecord(Interfaces::RegularRiverSystemProperties, "");
        // The collected cells are moved into the record, so one object serves for one river
        // system; calling end again would build a system without cells.
        regular.labelledObjects["cellProperties"] = std::move(cells);
        ConstructionVariables riverSystem = strategyRecord(Interfaces::RiverSystemProperties, "");
        storeNested(riverSystem, "additionalRiverSystemProperties", std::move(additional));
        storeNested(riverSystem, "regularRiverSystemProperties", std::move(regular));

        // The order of building matters: the methods are built with a pointer to the finished
        // parameters, and the river system with pointers to both. The pointers structure only
        // receives raw addresses here, so the unique_ptrs have to live until the record has been
        // made. Being declared first, the parameters and methods are also destroyed after the
        // river system that was built with them.
        HighestOrderStructuresPointers pointers;
        const std::unique_ptr<OverallParameters> builtParameters =
            KavrinoBuilders::overallParametersBuilder(*overallParameters, pointers);
        pointers.overallParameters = builtParameters.get();
        const std::unique_ptr<OverallMethods> builtMethods = KavrinoBuilders::overallMethodsBuilder(*overallMethods, pointers);
        pointers.overallMethods = builtMethods.get();
        const std::unique_ptr<RiverSystemProperties> built =
            KavrinoBuilders::riverSystemPropertiesBuilder(std::move(riverSystem), pointers);
        // The flow state is worked out on built objects and not on records. The record kept is
        // therefore the one made back from the built system, so that it holds the result, and not
        // the one assembled above.
        InitialFlowState::workOut(*built, *builtMethods, placeOfReach);
        record = built->createConstructionVariables();
    }

    // Has its content only once end has returned; the callers move it out after that.
    ConstructionVariables record;

private:
    const ConstructionVariables* overallParameters = nullptr;
    const ConstructionVariables* overallMethods = nullptr;
    std::vector<ConstructionVariables> cells;
};

} // namespace

StandardInput::~StandardInput() = default;

ConstructionVariables StandardInput::createConstructionVariables() const
{
    return strategyRecord(Interfaces::UserInputReader,
                          CombinerVariables::typeOfUserInputReadersToString(
                              CombinerVariables::TypesOfUserInputReaders::StandardInput));
}

ConstructionVariables StandardInput::convertUserInputXMLIntoConstructionVariables(const pugi::xml_document& document,
                                                                                  const std::string& folder) const
{
    // The empty name affects messages only; the warning on unread elements then leaves out the
    // part with the file.
    return convertUserInputXMLIntoConstructionVariables(document, folder, "");
}

ConstructionVariables StandardInput::convertUserInputXMLIntoConstructionVariables(const pugi::xml_document& document,
                                                                                  const std::string& folder,
                                                                                  const std::string& setUpFile) const
{
    // The result of readSetUp has no riverSystemProperties, since the network goes to the
    // receiver. Here the receiver collects it, and it is nested into the model afterwards. A
    // caller of readSetUp with a receiver of its own has to take the network from there.
    WholeRiverSystemRecord riverSystem;
    ConstructionVariables model = readSetUp(document, folder, setUpFile, riverSystem);
    storeNested(model, "riverSystemProperties", std::move(riverSystem.record));
    return model;
}

ConstructionVariables StandardInput::readSetUp(const pugi::xml_document& document, const std::string& folder,
                                               const std::string& setUpFile, RiverSystemRecords& riverSystem) const
{
    // Has to live through the whole function: elements are marked as consulted only while it
    // exists, and it is asked for the unread ones at the end. It also supplies the file name for
    // the messages of the element readers.
    const ElementValueReading::Reading reading(setUpFile);
    const pugi::xml_node root = rootOfReader(document, CombinerVariables::TypesOfUserInputReaders::StandardInput);
    // The given path replaces the set-up's folder; an empty one would leave the file-system root.
    std::string baseFolder = StandardInputReading::textOfChild(root, "path", "");
    if (baseFolder.empty())
    {
        baseFolder = folder;
    }
    baseFolder = normalisedFolder(std::move(baseFolder));

    ConstructionVariables overallParameters = createOverallParameters(root, baseFolder);
    ConstructionVariables overallMethods = createOverallMethods(root);
    const RiverSystemInformation information =
        readRiverSystemPropertiesAndRiverSystemInformation(root, baseFolder, overallParameters, overallMethods, riverSystem);
    // The receiver is passed on once more because it may take the methods of each reach as they
    // are made. By its contract this comes after its end has been called, so this line cannot move
    // above the reading of the network.
    ConstructionVariables riverSystemMethods = createRiverSystemMethods(root, baseFolder, information, riverSystem);
    ConstructionVariables outputMethods = createOutputMethods(root, baseFolder, information);

    ConstructionVariables result = strategyRecord(Interfaces::Kavrino, "");
    storeNested(result, "overallParameters", std::move(overallParameters));
    storeNested(result, "overallMethods", std::move(overallMethods));
    storeNested(result, "riverSystemMethods", std::move(riverSystemMethods));
    storeNested(result, "outputMethods", std::move(outputMethods));
    // Has to come last, because each section marks its elements while reading them; asked earlier,
    // the reading would report settings still to be read. A reading that ends in an exception
    // prints no such warnings.
    warnOfUnreadElements(reading.unconsultedElements(root), setUpFile);
    return result;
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
        std::vector<std::string>(1, StandardInputReading::textOfElement(element, defaultValue));
    return static_cast<bool>(element);
}

bool StandardInput::addStringWithInternalBlanksToConstructionVariables(ConstructionVariables& record,
                                                                       pugi::xml_node parent, const std::string& name,
                                                                       const std::string& defaultValue)
{
    // The default applies only to a missing element: one that is there but empty stores an empty
    // string. Only the blanks at both ends of the text are removed.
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

// Here the names of the child elements are the values, not their texts: a list with the children
// discharge and bedslope stores those two words. Text standing directly in the list has no name
// and gives an empty string, which keeps the positions of the others. A missing list stores an
// empty vector and returns false.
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
    folder = normalisedFolder(std::move(folder));
    const std::string profileFolder = folder + StandardInputReading::longitudinalProfileFolder;

    // The fraction diameters come from the strata distribution of the first row of the first branch.
    const Spreadsheet topology = StandardInputReading::readSpreadsheet(profileFolder + "BranchTopology.txt");
    const std::vector<std::string>& branchIDs = requiredColumn(
        topology, "BranchIDs",
        "The column BranchIDs is needed in the BranchTopology spreadsheet for StandardInput input reader.");
    // Compared and used as text: of 2, 3 and 10 the first branch is 10.
    const std::string firstBranchID = *std::min_element(branchIDs.begin(), branchIDs.end());
    const Spreadsheet profile =
        StandardInputReading::readSpreadsheet(profileFolder + branchFileName(firstBranchID, "Profile"));
    const std::string distributionName =
        requiredColumn(profile, "StrataGrainSizeDistribution",
                       "The column StrataGrainSizeDistribution is needed for the LongitudinalProfile spreadsheets "
                       "within StandardInput input reader.")
            .front();
    // Only the diameters of this spreadsheet are used here. The amounts of grains are read with
    // the network, when the cells that name a distribution are made.
    std::vector<double> diameters = grainDiametersInMetres(StandardInputReading::readSpreadsheet(
        folder + StandardInputReading::grainSizeDistributionsFolder + distributionName + ".txt"));

    ConstructionVariables result = strategyRecord(Interfaces::OverallParameters, "");
    const pugi::xml_node overallParameters = childElement(root, "overallParameters");
    if (!overallParameters)
    {
        throw std::string("The node overallParameters is needed for the StandardInput input reader.");
    }

    // networkSettingsOf reads the same settings again for the cells' distributions. Both go
    // through readFractionalGrainDiameterSettings, so that the diameters stored here and those of
    // the cells are converted by the same rule.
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
    // The test uses the stored number, so a given value and a default are treated alike.
    for (const char* density : {"densityWater", "densitySediment"})
    {
        StandardInputReading::requireOfChild(overallParameters, density, result.labelledDoubles.at(density).front(),
                                             StandardInputReading::ValueRequirement::Positive);
    }
    // The network section multiplies thicknesses by 1 minus this number. A value above 1 would
    // make them negative, and one below 0 larger than given.
    StandardInputReading::requireOfChild(overallParameters, "poreVolumeFraction",
                                         result.labelledDoubles.at("poreVolumeFraction").front(),
                                         StandardInputReading::ValueRequirement::Fraction);
    // Stored after the conversion, so the record holds representative diameters in m whether the
    // spreadsheet gave means or upper boundaries.
    result.labelledDoubles["fractionalGrainDiameters"] = diameters;
    addDoubleToConstructionVariables(result, overallParameters, "currentTimeStepLengthInSeconds", 0.4);

    const pugi::xml_node elapsedSeconds = givenTimeElement(overallParameters, "elapsedSeconds");
    const pugi::xml_node finishSeconds = givenTimeElement(overallParameters, "finishSeconds");
    std::vector<double> dischargeTimes;
    // The discharge series is only read if it has to supply at least one of the two times; a
    // set-up giving both does without it here. If one is missing, the discharge spreadsheet of the
    // first branch found above has to exist and to hold ElapsedSeconds.
    if (!elapsedSeconds || !finishSeconds)
    {
        dischargeTimes = requiredDoubleColumn(
            StandardInputReading::readSpreadsheet(folder + StandardInputReading::dischargeAndOtherInputsFolder +
                                                                branchFileName(firstBranchID, "Discharge")),
            "ElapsedSeconds",
            "The column ElapsedSeconds is needed for the Discharge spreadsheets within StandardInput input reader.");
    }
    // The spreadsheet reader guarantees a data row, so the column is never empty here.
    result.labelledDoubles["elapsedSeconds"] = std::vector<double>(
        1, elapsedSeconds
               ? numberOfElement(elapsedSeconds, 0.0)
               : *std::min_element(dischargeTimes.begin(), dischargeTimes.end()));
    result.labelledDoubles["finishSeconds"] = std::vector<double>(
        1, finishSeconds
               ? numberOfElement(finishSeconds, 0.0)
               : *std::max_element(dischargeTimes.begin(), dischargeTimes.end()));
    // An end equal to the start runs no step, as a run that is already complete.
    if (result.labelledDoubles.at("finishSeconds").front() < result.labelledDoubles.at("elapsedSeconds").front())
    {
        // The smallest time of a series is not later than its largest, so this point is reached
        // only if at least one time was given, and the element named in the message exists. A
        // start of 100 with a series ending at 50 names elapsedSeconds; with both times given the
        // end is named.
        throw finishSeconds ? ElementValueReading::elementMessage(finishSeconds, "which is earlier than the start")
                            : ElementValueReading::elementMessage(elapsedSeconds, "which is later than the end");
    }

    addDoubles(result, overallParameters,
               {{"courantFriedrichsLewyNumber", 0.9},
                {"timeStepThresholdForTerminatingSimulation", 1e-10},
                {"timeStepFactor", 1.0}});
    for (const char* positive : {"currentTimeStepLengthInSeconds", "courantFriedrichsLewyNumber", "timeStepFactor"})
    {
        StandardInputReading::requireOfChild(overallParameters, positive, result.labelledDoubles.at(positive).front(),
                                             StandardInputReading::ValueRequirement::Positive);
    }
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
        boolOfChild(overallParameters, "inputUpperBoundaryInsteadOfMeanGrainDiameter", true);
    // If the spreadsheets hold mean diameters, there is nothing to convert: the other two settings
    // are not looked at, keep the defaults of the struct, and the lower boundary may be missing.
    if (!settings.inputUpperBoundaryInsteadOfMeanGrainDiameter)
    {
        return settings;
    }
    settings.useArithmeticMeanInsteadOfGeometricMeanForFractionGrainDiameters =
        boolOfChild(overallParameters, "useArithmeticMeanInsteadOfGeometricMeanForFractionGrainDiameters", false);
    const pugi::xml_node lowerBoundary = childElement(overallParameters, "lowerDiameterBoundaryForFinestFractionInCM");
    // This boundary cannot be derived from the spreadsheet. Every other fraction takes its lower
    // boundary from the next finer one, but the finest has no such neighbour, so the element is
    // required.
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
    // Runs from the coarsest fraction down, because each step needs the original boundary of its
    // finer neighbour. Upwards it would average with a value that is a mean already. Index 0 has
    // no neighbour and follows after the loop.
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
    // The routing has to be known first: it decides on the default flow resistance law, on the
    // default for the hydraulic radius approximations and on the meaning of the slope shorthands.
    // Without a routing in the document it counts as UniformDischarge.
    const Routings routing = CombinerVariables::stringToTypeOfFlowMethods(
        realisationText(childElement(riverSystemMethods, "waterFlowRouting"),
                        CombinerVariables::typeOfFlowMethodsToString(Routings::UniformDischarge)));

    addFlowResistanceToConstructionVariables(result, riverSystemMethods, "flowResistance", routing);
    // The gradients below take their default maximum Froude number from the law just stored, so
    // the flow resistance has to be read before them.
    const ConstructionVariables flowResistance = result.labelledObjects.at("flowResistance").front();
    addCalcGradientToConstructionVariables(
        result, riverSystemMethods, "bedSlopeCalculationMethod", false, flowResistance, routing,
        createSimpleDownstreamTwoCellGradient(CombinerVariables::TypesOfRegularRiverReachProperties::elevation));
    addCalcGradientToConstructionVariables(result, riverSystemMethods, "waterEnergySlopeCalculationMethod", false,
                                           flowResistance, routing, createReturnBedslope());
    // Of the three slopes only this one has to be in the document, and only this one accepts
    // shorthands. The default is passed because the function needs one; a missing element ends in
    // the message, not in that default.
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
                                                             const std::string& name, Routings routing)
{
    const pugi::xml_node element = childElement(parent, name);
    // Without an element the routing's default law is read from nothing, which yields its defaults.
    FlowResistances law = routing == Routings::ImplicitKinematicWave ? FlowResistances::FixedPowerLawFlowResistance
                                                                        : FlowResistances::VariablePowerLawFlowResistance;
    std::string realisation = CombinerVariables::typeOfFlowResistanceToString(law);
    if (element)
    {
        // An element that is there has to name its law. Only a missing element falls back on the
        // default of the routing.
        realisation = requiredRealisationText(element, "FlowResistance");
        law = CombinerVariables::stringToTypeOfFlowResistance(realisation);
    }
    ConstructionVariables flowResistance = strategyRecord(Interfaces::FlowResistance, realisation);
    addCommonFlowResistanceParameters(flowResistance, element, routing);
    switch (law)
    {
    // Has no parameters beyond the common ones stored above.
    case FlowResistances::VariablePowerLawFlowResistance:
        break;
    case FlowResistances::FixedPowerLawFlowResistance:
        addDoubles(flowResistance, element,
                   {{"factor", 6.5}, {"grainsFactor", 1.0}, {"grainsPercentile", 84.0}, {"exponent", 0.166666667}});
        break;
    case FlowResistances::DarcyWeisbachFlowResistance:
        // This law is no routing's default, so it is reached only through an element, and both
        // friction factors have to stand in it. The 0.0 is kept for an element with an empty text;
        // a missing one ends in the message.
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
        // The function calls itself for the child element and stores that law inside this one. If
        // the child is missing, the inner call takes the routing's default law. That is a fixed or
        // variable power law and never the hydraulic-head law, so the nesting ends there.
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
                                                           Routings routing,
                                                           const ConstructionVariables& defaultGradient)
{
    const pugi::xml_node element = childElement(parent, name);
    // A missing element is no failure at this point: the caller's default goes into the record
    // complete, and the returned false lets a caller that needs the node refuse it.
    if (!element)
    {
        storeNested(record, name, defaultGradient);
        return false;
    }
    std::string realisation = requiredRealisationText(element, "CalcGradient");
    // Remembered because a shorthand brings its parameter along: propertyOfInterest may then be
    // missing and is stored as hydraulicHead. Where the same gradient is chosen by its own name,
    // that element is required.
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
        // No shorthand leads to this gradient, so nothing is assumed for either property; both
        // elements have to be there.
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
        // The gradient holds a second one for the unreduced slope, read by the same function one
        // level down. It takes no shorthands and defaults to the two-cell gradient of the
        // hydraulic head.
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
        // lowest() is the most negative double, so without a minimumSlope there is no effective
        // lower limit, not even at 0; adverse slopes stay possible.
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
    // A missing element and one without a realisation both lead to the default method, whose
    // parameters are then read from whatever is there or take their defaults.
    const BedloadVelocities method = CombinerVariables::stringToTypeOfBedloadVelocityCalculationMethod(
        realisationText(element, CombinerVariables::typeOfBedloadVelocityCalculationMethodToString(
                                     BedloadVelocities::VelocityAsTransportRatePerUnitCrossSectionalArea)));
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
    // Tells whether a method was named, not whether the element exists: an element without a
    // realisationType gets the default method and returns false, although its parameters are used.
    return static_cast<bool>(childElement(element, "realisationType"));
}

// Stored inside the bedload velocity record, and only for
// VelocityAsTransportRatePerUnitCrossSectionalArea. If the set-up has no bedload velocity element,
// the parent is null and the result is a constant thickness of 0.7. As there, the return value
// tells whether a method was named.
bool StandardInput::addEstimateThicknessOfMovingSedimentLayerToConstructionVariables(ConstructionVariables& record,
                                                                                     pugi::xml_node parent,
                                                                                     const std::string& name)
{
    const pugi::xml_node element = childElement(parent, name);
    const ThicknessEstimates method = CombinerVariables::stringToTypeOfEstimationMethodForThicknessOfMovingSedimentLayer(
        realisationText(element, CombinerVariables::typeOfEstimationMethodForThicknessOfMovingSedimentLayerToString(
                                     ThicknessEstimates::ConstantThicknessOfMovingSedimentLayer)));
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
    return static_cast<bool>(childElement(element, "realisationType"));
}

// Makes the same record as reading a ReturnBedslope element without a minimumSlope. The two have
// to agree, or leaving the slope out and choosing it explicitly would give different models.
ConstructionVariables StandardInput::createReturnBedslope()
{
    ConstructionVariables gradient = strategyRecord(
        Interfaces::CalcGradient, CombinerVariables::typeOfGradientCalculationMethodToString(Gradients::ReturnBedslope));
    gradient.labelledDoubles["minimumSlope"] = std::vector<double>(1, std::numeric_limits<double>::lowest());
    return gradient;
}

// Holds the one parameter that the reader stores for this gradient. With elevation it is the
// default bed slope, with hydraulicHead the default for the inner gradient of the reduced energy
// slope.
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

namespace
{

// The distribution of a spreadsheet already read from `path`, as the reader of its file makes it.
std::pair<std::vector<double>, ConstructionVariables> distributionOfSpreadsheet(
    const Spreadsheet& distribution, const std::string& path, bool inputUpperBoundaryInsteadOfMeanGrainDiameter,
    bool useArithmeticMeanInsteadOfGeometricMeanForFractionGrainDiameters, double lowerDiameterBoundaryForFinestFraction,
    const std::vector<GrainKinds>& treatedGrainTypes)
{
    // The diameters are returned beside the grains and not inside their record, because the
    // distributions of a model share one set of fractions. The caller stores them or compares them
    // with those it has.
    std::vector<double> diameters = grainDiametersInMetres(distribution);
    if (inputUpperBoundaryInsteadOfMeanGrainDiameter)
    {
        StandardInput::convertUpperBoundariesIntoMeanDiameters(
            diameters, useArithmeticMeanInsteadOfGeometricMeanForFractionGrainDiameters,
            lowerDiameterBoundaryForFinestFraction);
    }

    ConstructionVariables grains = strategyRecord(Interfaces::Grains, "");
    // A reference into the record, so that the types appended below land in grains. They keep the
    // order of treatedGrainTypes, so that records read with the same list match each other type by
    // type.
    std::vector<ConstructionVariables>& grainTypes = grains.labelledObjects["constitutingGrainTypes"];
    // Summed over all grain types together. Negative amounts are refused, so a total of 0 means
    // that each single amount is 0. A column of zeros for the tracers is therefore accepted as
    // long as the normal grains have an amount. With an empty list of types nothing is summed and
    // the total is not tested.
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
        std::map<std::string, std::vector<std::string>>::const_iterator column = distribution.columns.find(grainTypeText);
        // NormalGrains may stand under one of two headers, and its own name wins where both are
        // there. TracerGrains has no second header.
        if (column == distribution.columns.end() && grainType == GrainKinds::NormalGrains)
        {
            column = distribution.columns.find("RelativeAbundance");
        }
        if (column == distribution.columns.end())
        {
            throw std::string("Treated types of Grains need to be the same in all corresponding spreadsheets.");
        }
        ConstructionVariables grainTypeRecord = strategyRecord(Interfaces::GrainType, grainTypeText);
        // Uses the header that was found and not grainTypeText, since the amounts may stand under
        // RelativeAbundance.
        const std::vector<double> amounts = StandardInputReading::numbersOfColumn<double>(distribution, column->first);
        StandardInputReading::requireOfColumn(distribution, column->first, amounts,
                                              StandardInputReading::ValueRequirement::NotNegative);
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

} // namespace

std::pair<std::vector<double>, ConstructionVariables>
StandardInput::createFractionalGrainDiametersAndGrainsConstructionVariablesFromSpreadsheet(
    const std::string& path, bool inputUpperBoundaryInsteadOfMeanGrainDiameter,
    bool useArithmeticMeanInsteadOfGeometricMeanForFractionGrainDiameters, double lowerDiameterBoundaryForFinestFraction,
    const std::vector<GrainKinds>& treatedGrainTypes)
{
    // Only reads the file and passes it on. DistributionCache calls distributionOfSpreadsheet
    // directly, because it needs the headers of the same spreadsheet before the grain types are
    // known.
    return distributionOfSpreadsheet(StandardInputReading::readSpreadsheet(path), path,
                                     inputUpperBoundaryInsteadOfMeanGrainDiameter,
                                     useArithmeticMeanInsteadOfGeometricMeanForFractionGrainDiameters,
                                     lowerDiameterBoundaryForFinestFraction, treatedGrainTypes);
}

// ----- Strata sorting and the threshold of motion -----

namespace
{

using StrataSortings = CombinerVariables::TypesOfStrataSorting;
using Thresholds = CombinerVariables::TypesOfCalculationMethodForBedloadMotionInitiationThreshold;

bool storedBool(ConstructionVariables& record, pugi::xml_node element, const std::string& name, bool defaultValue)
{
    // The value returned is taken from the record, so a decision based on it cannot differ from
    // what is stored.
    StandardInput::addBoolToConstructionVariables(record, element, name, defaultValue);
    return record.labelledBools.at(name).front();
}

// The value of this element is not stored in the strata-sorting record. It travels beside it in
// StrataSortingSettings and is applied when the layers of a cell are made.
const char* const useInitialGrainSizes = "useInitialGrainSizesForConstantLayerThickness";

std::string sortingNeeds(const std::string& node, StrataSortings sorting)
{
    return nodeNeededFor(node, "strataSorting " + CombinerVariables::typeOfStrataSortingToString(sorting));
}

// Both two-layer sortings share these; returns whether the layer thickness follows the initial grain sizes.
bool addTwoLayerParameters(ConstructionVariables& record, pugi::xml_node sorting)
{
    // A dynamic layer thickness follows the grain sizes in any case. The element for the initial
    // grain sizes is then not read, and the result counts as true.
    const bool dynamicLayerThickness = storedBool(record, sorting, "dynamicLayerThickness", false);
    bool useInitial = true;
    if (!dynamicLayerThickness)
    {
        useInitial = boolOfChild(sorting, useInitialGrainSizes, true);
    }
    // Which parameters are stored has to fit the returned flag, because layerSplitOf asks for them
    // by it: with true it needs the factor and the percentile, with false the layerThickness. A
    // label missing there ends in a message.
    if (dynamicLayerThickness || useInitial)
    {
        StandardInput::addDoubleToConstructionVariables(record, sorting, "layerThicknessFactor", 1.75);
        StandardInput::addDoubleToConstructionVariables(record, sorting, "referenceGrainSizePercentile", 84.0);
    }
    else
    {
        requiredDouble(record, sorting, "layerThickness", 0.4,
                       nodeNeededFor("layerThickness",
                                     "strataSorting TwoLayerWithContinuousUpdate or TwoLayerWithShearStressBasedUpdate"));
    }
    return dynamicLayerThickness || useInitial;
}

void addShearStressBasedParameters(ConstructionVariables& record, pugi::xml_node sorting,
                                   pugi::xml_node riverSystemMethods)
{
    storedBool(record, sorting, "dynamicBreakUpConditions", false);
    // Switching this on makes three further elements necessary; with it off they are neither read
    // nor stored.
    if (storedBool(record, sorting, "usePredefinedBreakUpConditions", false))
    {
        for (const DoubleParameter& parameter : {DoubleParameter{"referenceMedianDiameter", 0.04},
                                                 DoubleParameter{"thetaCriticalForActiveLayer", 0.04},
                                                 DoubleParameter{"thetaCriticalForSublayer", 0.044}})
        {
            requiredDouble(record, sorting, parameter.name, parameter.defaultValue,
                           std::string("If usePredefinedBreakUpConditions, the node ") + parameter.name +
                               " is needed for the strataSorting TwoLayerWithShearStressBasedUpdate in StandardInput.");
        }
    }
    // Without a threshold of its own the sorting shares that of the bedload transport.
    if (!StandardInput::addCalcThresholdForInitiationOfBedloadMotionToConstructionVariables(
            record, sorting, "thresholdCalculationMethod"))
    {
        // The first call has already stored its default threshold before returning false. This one
        // overwrites it, with the threshold of the bedload transport equations where there is one,
        // and otherwise with the same default again.
        StandardInput::addCalcThresholdForInitiationOfBedloadMotionToConstructionVariables(
            record, childElement(riverSystemMethods, "bedloadTransportEquations"), "thresholdCalculationMethod");
    }
}

// Returns whether the thresholds follow the initial grain sizes.
bool addThresholdBasedStratigraphyParameters(ConstructionVariables& record, pugi::xml_node sorting)
{
    const StrataSortings type = StrataSortings::StratigraphyWithThresholdBasedUpdate;
    const double increment =
        requiredDouble(record, sorting, "incrementLayerThickness", 0.04, sortingNeeds("incrementLayerThickness", type));
    const bool dynamicThresholds =
        requiredBool(record, sorting, "dynamicThresholds", true, sortingNeeds("dynamicThresholds", type));
    bool useInitial = true;
    if (!dynamicThresholds)
    {
        // Stricter than the two-layer sortings, which assume true: once the thresholds are not
        // dynamic, the set-up has to say whether they follow the initial grain sizes or are
        // lengths of their own.
        const pugi::xml_node element = childElement(sorting, useInitialGrainSizes);
        if (!element)
        {
            throw sortingNeeds(useInitialGrainSizes, type);
        }
        useInitial = boolOfElement(element, true);
    }
    if (dynamicThresholds || useInitial)
    {
        requiredDouble(record, sorting, "referenceGrainSizePercentile", 40.0,
                       sortingNeeds("referenceGrainSizePercentile", type));
    }
    const char* const lowerName = "valueOrFactorForLowerThresholdForActiveLayerThickness";
    const char* const upperName = "valueOrFactorForUpperThresholdForActiveLayerThickness";
    const double lower = requiredDouble(record, sorting, lowerName, 0.4, sortingNeeds(lowerName, type));
    const double upper = requiredDouble(record, sorting, upperName, 0.4, sortingNeeds(upperName, type));
    // By default the thresholds stay a little more than one increment apart: an increment of 0.04
    // m gives 1.1 * 0.04 = 0.044 m.
    StandardInput::addDoubleToConstructionVariables(
        record, sorting, "minimumDifferenceBetweenThresholdsForActiveLayerThickness", 1.1 * increment);
    const double difference =
        record.labelledDoubles.at("minimumDifferenceBetweenThresholdsForActiveLayerThickness").front();
    // The default lower * d / (upper - lower) has no value for equal factors; a given minimum does
    // not need it. An empty element stores the default as well.
    const char* const minimumLowerName = "minimumLowerThresholdForActiveLayerThickness";
    const pugi::xml_node minimumLower = childElement(sorting, minimumLowerName);
    if (upper == lower && (!minimumLower || ElementValueReading::trimmedText(minimumLower).empty()))
    {
        throw std::string("If minimumLowerThresholdForActiveLayerThickness is not given, the lower and upper factors "
                          "must differ for the strataSorting StratigraphyWithThresholdBasedUpdate in StandardInput.");
    }
    // The default is the lower threshold at which two thresholds in the ratio of the factors are
    // exactly the minimum difference apart. Factors of 1.2 and 2.0 with a difference of 0.044 give
    // 1.2 * 0.044 / 0.8 = 0.066; the upper threshold is then 0.11, and 0.11 - 0.066 = 0.044. For
    // equal factors the check above has made sure that a value is given, so the 0.0 only avoids a
    // division by zero.
    StandardInput::addDoubleToConstructionVariables(record, sorting, minimumLowerName,
                                                    upper == lower ? 0.0 : lower * difference / (upper - lower));
    requiredInt(record, sorting, "numberOfLayers", 4, sortingNeeds("numberOfLayers", type));
    return dynamicThresholds || useInitial;
}

// Returns whether the layer thickness follows the initial grain sizes.
bool addConstantThresholdStratigraphyParameters(ConstructionVariables& record, pugi::xml_node sorting)
{
    const StrataSortings type = StrataSortings::StratigraphyWithOLDConstantThresholdBasedUpdate;
    const pugi::xml_node element = childElement(sorting, useInitialGrainSizes);
    if (!element)
    {
        throw sortingNeeds(useInitialGrainSizes, type);
    }
    const bool useInitial = boolOfElement(element, true);
    // The same pairing as for the two-layer sortings: factor and percentile for a thickness from
    // the grain sizes, otherwise a fixed layerThickness.
    if (useInitial)
    {
        requiredDouble(record, sorting, "layerThicknessFactor", 0.4, sortingNeeds("layerThicknessFactor", type));
        requiredDouble(record, sorting, "referenceGrainSizePercentile", 40.0,
                       sortingNeeds("referenceGrainSizePercentile", type));
    }
    else
    {
        requiredDouble(record, sorting, "layerThickness", 0.4, sortingNeeds("layerThickness", type));
    }
    // Both limits are multiples of the layer thickness, not metres. constantThresholdSplit uses
    // them to decide whether the incomplete top layer stands alone or is joined with the next:
    // with 0.4 and 1.4, a layer thickness of 0.5 m allows a top layer of 0.2 to 0.7 m.
    requiredDouble(record, sorting, "minimumLayerThicknessPerUnitLayerThickness", 0.4,
                   sortingNeeds("minimumLayerThicknessPerUnitLayerThickness", type));
    requiredDouble(record, sorting, "maximumLayerThicknessPerUnitLayerThickness", 1.4,
                   sortingNeeds("maximumLayerThicknessPerUnitLayerThickness", type));
    requiredInt(record, sorting, "numberOfLayers", 4, sortingNeeds("numberOfLayers", type));
    return useInitial;
}

std::string thresholdNeeds(const std::string& node, Thresholds threshold)
{
    return nodeNeededFor(node, CombinerVariables::typeOfCalculationMethodForBedloadMotionInitiationThresholdToString(
                                   threshold));
}

} // namespace

StandardInput::StrataSortingSettings
StandardInput::createStrataSortingWITHBoolUseInitialGrainSizesForConstantLayerThicknessANDNumberOfLayers(
    pugi::xml_node riverSystemMethods, bool thicknessInputsIncludingPoreVolume, double poreVolumeFraction)
{
    const pugi::xml_node sorting = childElement(riverSystemMethods, "strataSorting");
    // A set-up without a strataSorting element still works: it gets
    // TwoLayerWithShearStressBasedUpdate, and reading that from a null node gives a layer
    // thickness that follows the initial grain sizes, for which factor and percentile have
    // defaults.
    const StrataSortings type = CombinerVariables::stringToTypeOfStrataSorting(realisationText(
        sorting, CombinerVariables::typeOfStrataSortingToString(StrataSortings::TwoLayerWithShearStressBasedUpdate)));
    StrataSortingSettings settings;
    settings.strataSorting = strategyRecord(Interfaces::StrataSorting, CombinerVariables::typeOfStrataSortingToString(type));
    ConstructionVariables& record = settings.strataSorting;
    switch (type)
    {
    case StrataSortings::TwoLayerWithShearStressBasedUpdate:
        // Writes the break-up settings and the threshold of motion; the layer parameters shared
        // with the continuous update follow separately, as only they decide on the returned flag.
        addShearStressBasedParameters(record, sorting, riverSystemMethods);
        settings.useInitialGrainSizesForConstantLayerThickness = addTwoLayerParameters(record, sorting);
        settings.numberOfLayers = 2;
        break;
    case StrataSortings::TwoLayerWithContinuousUpdate:
        settings.useInitialGrainSizesForConstantLayerThickness = addTwoLayerParameters(record, sorting);
        settings.numberOfLayers = 2;
        break;
    case StrataSortings::StratigraphyWithThresholdBasedUpdate:
        settings.useInitialGrainSizesForConstantLayerThickness = addThresholdBasedStratigraphyParameters(record, sorting);
        settings.numberOfLayers = record.labelledInts.at("numberOfLayers").front();
        break;
    case StrataSortings::StratigraphyWithOLDConstantThresholdBasedUpdate:
        settings.useInitialGrainSizesForConstantLayerThickness =
            addConstantThresholdStratigraphyParameters(record, sorting);
        settings.numberOfLayers = record.labelledInts.at("numberOfLayers").front();
        break;
    case StrataSortings::SingleLayerNoSorting:
        // The thickness goes into the record only. When the cell is made, the single layer takes
        // the whole alluvium, and neither this number nor the flag for the initial grain sizes
        // changes that.
        addDoubleToConstructionVariables(record, sorting, "layerThickness", 0.4);
        settings.useInitialGrainSizesForConstantLayerThickness = true;
        settings.numberOfLayers = 1;
        break;
    default:
        throw std::string("Invalid Type of StrataSorting for StandardInput.");
    }
    // Thicknesses are kept as solid volumes; the increment and the thresholds are taken as given.
    if (thicknessInputsIncludingPoreVolume)
    {
        // The factor is scaled as well, so that a thickness computed from it comes out as solid
        // volume without a further correction. With a pore volume fraction of 0.3 a thickness of
        // 0.4 becomes 0.28 and a factor of 1.75 becomes 1.225. Correcting the product again later
        // would take the pores off twice. A label the chosen sorting does not have is passed over.
        for (const char* label : {"layerThickness", "layerThicknessFactor"})
        {
            const std::map<std::string, std::vector<double>>::iterator entry = record.labelledDoubles.find(label);
            if (entry != record.labelledDoubles.end())
            {
                entry->second = std::vector<double>(1, (1.0 - poreVolumeFraction) * entry->second.at(0));
            }
        }
    }
    return settings;
}

bool StandardInput::addCalcThresholdForInitiationOfBedloadMotionToConstructionVariables(ConstructionVariables& record,
                                                                                        pugi::xml_node parent,
                                                                                        const std::string& label)
{
    const pugi::xml_node element = childElement(parent, label);
    // Without an element or a realisation in it the threshold is LambEtAlCriticalTheta, the one
    // default here that needs no further element.
    const std::string realisation = realisationText(
        element, CombinerVariables::typeOfCalculationMethodForBedloadMotionInitiationThresholdToString(
                     Thresholds::LambEtAlCriticalTheta));
    const Thresholds type =
        CombinerVariables::stringToTypeOfCalculationMethodForBedloadMotionInitiationThreshold(realisation);
    ConstructionVariables threshold = strategyRecord(Interfaces::CalcThresholdForInitiationOfBedloadMotion, realisation);
    switch (type)
    {
    case Thresholds::LambEtAlCriticalTheta:
        addDoubleToConstructionVariables(threshold, element, "minimumCriticalDimensionlessShearStress", 0.03);
        break;
    case Thresholds::ConstantThresholdForInitiationOfBedloadMotion:
        requiredDouble(threshold, element, "constantThreshold", 0.04, thresholdNeeds("constantThreshold", type));
        break;
    case Thresholds::StochasticThresholdForInitiationOfBedloadMotion:
        addDoubleToConstructionVariables(threshold, element, "minimumThresholdValue", 0.0004);
        requiredDouble(threshold, element, "miu", 0.04, thresholdNeeds("miu", type));
        requiredDouble(threshold, element, "beta", 0.04, thresholdNeeds("beta", type));
        addIntToConstructionVariables(threshold, element, "seed", 4);
        // The three weights have no usable default of their own and are required together; a
        // set-up that names only one or two of them ends in a message naming the first that is
        // missing.
        for (const char* weight : {"weightForCurrent", "weightForPrevious", "weightForPrePrevious"})
        {
            requiredDouble(threshold, element, weight, 0.04, thresholdNeeds(weight, type));
        }
        break;
    default:
        throw std::string("Invalid Type of CalcThresholdForInitiationOfBedloadMotion for StandardInput.");
    }
    addBoolToConstructionVariables(threshold, element, "correctionForBedloadWeightAtSteepCounterSlopes", true);
    // The lists of special values exist for the stochastic threshold only. They may be missing and
    // are then stored empty, so the labels are in its record in either case.
    if (type == Thresholds::StochasticThresholdForInitiationOfBedloadMotion)
    {
        for (const char* list : {"widthsForSpecialValues", "miuSpecialValues", "betaSpecialValues"})
        {
            addDoubleVectorToConstructionVariables(threshold, element, list, std::vector<double>());
        }
    }
    storeNested(record, label, std::move(threshold));
    // The record holds a threshold either way; the return value only tells where it came from.
    // addShearStressBasedParameters uses it to look in a second place.
    return static_cast<bool>(element);
}

// ----- Cell records -----

namespace
{

// Used for both two-layer sortings, as it serves only to name the sorting in messages about a
// missing variable.
const char* const twoLayerSortingName = "TwoLayerWithContinuousUpdate";

std::string variableNeededForSorting(const std::string& label, const std::string& sortingName)
{
    return "The variable " + label + " is needed for the construction of the StrataSorting " + sortingName +
           " within StandardInput.";
}

double sortingDouble(const ConstructionVariables& record, const std::string& label, const std::string& sortingName)
{
    // Looks the label up by hand, so that a strata-sorting record without it ends in a message
    // naming the variable and the sorting, not in the bare out_of_range of at().
    const std::map<std::string, std::vector<double>>::const_iterator entry = record.labelledDoubles.find(label);
    if (entry == record.labelledDoubles.end())
    {
        throw variableNeededForSorting(label, sortingName);
    }
    return entry->second.at(0);
}

bool sortingBool(const ConstructionVariables& record, const std::string& label, const std::string& sortingName)
{
    const std::map<std::string, std::vector<bool>>::const_iterator entry = record.labelledBools.find(label);
    if (entry == record.labelledBools.end())
    {
        throw variableNeededForSorting(label, sortingName);
    }
    return entry->second.at(0);
}

// A layer thickness that follows the initial surface grain sizes replaces the given one.
double layerThicknessFromGrainSizes(ConstructionVariables& strataSorting, const std::string& sortingName,
                                    const Grains& surfaceLayer, const std::vector<double>& fractionalGrainDiameters)
{
    const double factor = sortingDouble(strataSorting, "layerThicknessFactor", sortingName);
    const double percentile = sortingDouble(strataSorting, "referenceGrainSizePercentile", sortingName);
    // The factor has already lost its share of pores where the inputs include them, so the product
    // is a solid thickness. A D84 of 0.064 m and a factor of 1.225 give 0.0784 m.
    const double thickness = surfaceLayer.getPercentileGrainDiameter(fractionalGrainDiameters, percentile) * factor;
    // The record is this cell's own copy of the strata sorting, so cells with different surface
    // grains get different layer thicknesses.
    strataSorting.labelledDoubles["layerThickness"] = std::vector<double>(1, thickness);
    return thickness;
}

// How the alluvium is split: thicknesses (m) of the active layer a, of the intermediate layers L
// and of the bottom layer z; k filled layers of s slots.
struct LayerSplit
{
    double active = 0.0;
    // The thickness of each single intermediate layer, not their sum. It is set even where no
    // intermediate layer is filled.
    double intermediate = 0.0;
    double bottom = 0.0;
    int filledLayers = 1;
    int slots = 1;
};

// A whole number of layers as an int; out of range (an empty or infinite layer thickness) it stays in range.
int layerCount(double wholeLayers)
{
    // NaN comes from a division of 0 by 0 and fails every comparison, so it would slip through the
    // two limits below and has to be caught first. The limits are needed because casting a double
    // outside the range of int is undefined behaviour.
    if (std::isnan(wholeLayers))
    {
        return 0;
    }
    if (wholeLayers >= static_cast<double>(std::numeric_limits<int>::max()))
    {
        return std::numeric_limits<int>::max();
    }
    if (wholeLayers <= static_cast<double>(std::numeric_limits<int>::min()))
    {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(wholeLayers);
}

// Splits the alluvium from the top: an active layer near the middle of its two thresholds, then
// intermediate layers of one increment each, and the rest in the bottom layer once all slots are
// full. The 2 taken off the number of layers stands for the active and the bottom layer.
// Thresholds of 0.1 and 0.2 m, an increment of 0.04 m and 5 layers give a target of 0.15 m and a
// full stratigraphy of 0.15 + 3 * 0.04 = 0.27 m; 0.30 m of alluvium leave 0.03 m for the bottom.
LayerSplit thresholdBasedSplit(double alluvium, double lowerThreshold, double upperThreshold, double increment,
                               int numberOfLayers)
{
    LayerSplit split;
    split.intermediate = increment;
    split.slots = numberOfLayers;
    const double target = (lowerThreshold + upperThreshold) * 0.5;
    const double fullStratigraphy = target + (static_cast<double>(numberOfLayers) - 2.0) * increment;
    if (alluvium >= fullStratigraphy)
    {
        split.active = target;
        split.bottom = alluvium - fullStratigraphy;
        split.filledLayers = numberOfLayers;
    }
    else if (alluvium >= target + increment)
    {
        // Whole increments below the target layer; a remainder of at least half an increment makes a layer of its own.
        const double increments = std::trunc((alluvium - target) / increment);
        const double remainder = (alluvium - target) - increments * increment;
        const int intermediateLayers = layerCount(increments);
        // The remainder goes to the active layer, which so stays within half an increment of its
        // target. With a target of 0.15 m and increments of 0.04 m, 0.245 m hold 2 increments and
        // 0.015 m: the active layer gets 0.165 m above 2 layers. 0.255 m leave 0.025 m: the active
        // layer gives up the missing 0.015 m, has 0.135 m and lies above 3 layers.
        if (remainder < increment * 0.5)
        {
            split.active = target + remainder;
            split.filledLayers = intermediateLayers + 1;
        }
        else
        {
            split.active = target + remainder - increment;
            split.filledLayers = intermediateLayers + 2;
        }
    }
    else if (lowerThreshold + increment > alluvium)
    {
        // Taking an increment off would leave the active layer thinner than its lower threshold,
        // so everything stays in one layer. With a threshold of 0.1 m and an increment of 0.04 m
        // this holds below 0.14 m.
        split.active = alluvium;
        split.filledLayers = 1;
    }
    else
    {
        // Thick enough for one increment below the active layer, but short of the target: 0.16 m
        // become 0.12 m above 0.04 m.
        split.active = alluvium - increment;
        split.filledLayers = 2;
    }
    return split;
}

// All layers have the fixed thickness except the top one, which takes up what does not divide
// evenly, and the bottom one, which takes the rest of a full stratigraphy. A full one needs one
// layer less than there are slots, since the bottom may be empty. With 0.5 m and 4 layers that is
// 1.5 m, so 1.8 m become three layers of 0.5 m and a bottom of 0.3 m.
LayerSplit constantThresholdSplit(double alluvium, double layerThickness, double minimumFactor, double maximumFactor,
                                  int numberOfLayers)
{
    LayerSplit split;
    split.intermediate = layerThickness;
    split.slots = numberOfLayers;
    const double fullStratigraphy = (static_cast<double>(numberOfLayers) - 1.0) * layerThickness;
    if (alluvium >= fullStratigraphy)
    {
        split.active = layerThickness;
        split.bottom = alluvium - fullStratigraphy;
        split.filledLayers = numberOfLayers;
        return split;
    }
    const double wholeLayers = std::trunc(alluvium / layerThickness);
    const int layers = layerCount(wholeLayers);
    // Measured in layer thicknesses, from 0 to just below 1, so that it can be compared with the
    // two limits.
    const double remainder = (alluvium - wholeLayers * layerThickness) / layerThickness;
    // The rest r can stand alone as a layer of r thicknesses or join the next one to make 1 + r.
    // Between the limits the midpoint decides; outside them only one way is open, as a layer below
    // the minimum cannot stand alone and one above the maximum cannot be joined. With limits of
    // 0.4 and 1.6 the midpoint is 0.5: a rest of 0.45 joins, one of 0.55 stands alone. If both
    // limits are broken, the minimum is tested first and wins.
    bool joinsTopLayer = remainder <= (minimumFactor + maximumFactor - 1.0) * 0.5;
    if (remainder < minimumFactor)
    {
        joinsTopLayer = true;
    }
    else if (remainder > maximumFactor - 1.0)
    {
        joinsTopLayer = false;
    }
    if (joinsTopLayer && layers == 0)
    {
        // Thinner than one layer there is no layer to join: the alluvium is the top layer.
        split.active = alluvium;
        split.filledLayers = 1;
    }
    else if (joinsTopLayer)
    {
        // With a thickness of 0.5 m, 1.2 m are 2 whole layers and a rest of 0.4. Joined, the top
        // layer has 1.4 * 0.5 = 0.7 m and lies above one layer of 0.5 m, which makes 2 filled
        // layers.
        split.active = (1.0 + remainder) * layerThickness;
        split.filledLayers = layers;
    }
    else
    {
        // With a thickness of 0.5 m, 1.3 m are 2 whole layers and a rest of 0.6. Standing alone,
        // the top layer has 0.3 m above two layers of 0.5 m, which makes 3 filled layers.
        split.active = remainder * layerThickness;
        split.filledLayers = layers + 1;
    }
    return split;
}

// The mixture as a layer of that thickness: every fraction scaled by thickness / overall volume.
Grains broughtToThickness(const Grains& mixture, double thickness)
{
    // The mixture must not be empty, or the division has no finite result; a spreadsheet without
    // any grains is refused when it is read. A thickness of 0 is allowed and gives a layer with
    // all amounts at 0.
    return mixture * (thickness / mixture.getOverallVolume());
}

Grains builtGrains(const ConstructionVariables& record, const std::string& label)
{
    // The built object is owned here only until its content has been moved out, so the callers
    // hold plain values that they can copy and scale.
    const std::unique_ptr<Grains> built =
        KavrinoBuilders::generalBuilder(record, HighestOrderStructuresPointers()).release<Grains>(label);
    return std::move(*built);
}

// How the alluvium (solid volume, m) is split into the layer slots that the strata sorting asks for.
// The strata-sorting record takes the layer thickness where it follows from the grain sizes; without
// sorting, the surface layer is the strata material itself.
LayerSplit layerSplitOf(ConstructionVariables& strataSorting, Grains& surfaceLayer, const Grains& strataMixture,
                        double alluvium, bool useInitialGrainSizesForConstantLayerThickness,
                        const std::vector<double>& fractionalGrainDiameters, int numberOfLayers)
{
    LayerSplit split;
    const StrataSortings type = CombinerVariables::stringToTypeOfStrataSorting(strataSorting.realisationType);
    switch (type)
    {
    case StrataSortings::TwoLayerWithShearStressBasedUpdate:
    case StrataSortings::TwoLayerWithContinuousUpdate:
    {
        const bool dynamicLayerThickness = sortingBool(strataSorting, "dynamicLayerThickness", twoLayerSortingName);
        split.intermediate =
            (useInitialGrainSizesForConstantLayerThickness || dynamicLayerThickness)
                ? layerThicknessFromGrainSizes(strataSorting, twoLayerSortingName, surfaceLayer, fractionalGrainDiameters)
                : sortingDouble(strataSorting, "layerThickness", twoLayerSortingName);
        split.slots = 2;
        // Alluvium exactly as thick as the layer counts as one filled layer. The cell then still
        // has its second slot, holding a bottom layer of thickness 0.
        if (alluvium > split.intermediate)
        {
            split.active = split.intermediate;
            split.bottom = alluvium - split.intermediate;
            split.filledLayers = 2;
        }
        else
        {
            split.active = alluvium;
            split.filledLayers = 1;
        }
        break;
    }
    case StrataSortings::StratigraphyWithThresholdBasedUpdate:
    {
        const std::string name = CombinerVariables::typeOfStrataSortingToString(type);
        const bool dynamicThresholds = sortingBool(strataSorting, "dynamicThresholds", name);
        const double increment = sortingDouble(strataSorting, "incrementLayerThickness", name);
        // The strata sorting is built just to ask it for its thresholds, so that the split follows
        // the sorting's own rule and not a second version of it here. The cast to a reference
        // throws std::bad_cast if the builder made another type. The built object is dropped after
        // use; the cell keeps the record.
        const std::unique_ptr<StrataSorting> built = KavrinoInterfaceRealisationBuilders::strataSortingBuilder(
            strataSorting, HighestOrderStructuresPointers(), BuiltChildren());
        StratigraphyWithThresholdBasedUpdate& stratigraphy = dynamic_cast<StratigraphyWithThresholdBasedUpdate&>(*built);
        const std::pair<double, double> thresholds = stratigraphy.getThresholdsForActiveLayerThickness(
            dynamicThresholds || useInitialGrainSizesForConstantLayerThickness, surfaceLayer, fractionalGrainDiameters);
        split = thresholdBasedSplit(alluvium, thresholds.first, thresholds.second, increment, numberOfLayers);
        break;
    }
    case StrataSortings::StratigraphyWithOLDConstantThresholdBasedUpdate:
    {
        const std::string name = CombinerVariables::typeOfStrataSortingToString(type);
        // The thickness is settled first because the two limits read below are multiples of it.
        // Where it comes from the grain sizes it is also written into the record.
        const double layerThickness =
            useInitialGrainSizesForConstantLayerThickness
                ? layerThicknessFromGrainSizes(strataSorting, name, surfaceLayer, fractionalGrainDiameters)
                : sortingDouble(strataSorting, "layerThickness", name);
        const double minimumFactor = sortingDouble(strataSorting, "minimumLayerThicknessPerUnitLayerThickness", name);
        const double maximumFactor = sortingDouble(strataSorting, "maximumLayerThicknessPerUnitLayerThickness", name);
        split = constantThresholdSplit(alluvium, layerThickness, minimumFactor, maximumFactor, numberOfLayers);
        break;
    }
    case StrataSortings::SingleLayerNoSorting:
        // The one layer is the strata material itself.
        surfaceLayer = strataMixture;
        // All three get the whole alluvium, but there is one slot, so only the active layer
        // reaches the cell and nothing is counted more than once.
        split.active = split.intermediate = split.bottom = alluvium;
        split.filledLayers = 1;
        split.slots = 1;
        break;
    default:
        throw std::string("Invalid Type of StrataSorting for StandardInput.");
    }
    return split;
}

// A rectangular channel of the given width that shifts parallel to itself.
ConstructionVariables geometricalChannelBehaviourRecord(double channelWidth,
                                                        bool upstreamOfSillsWedgeShapedInsteadOfParallelUpdate)
{
    ConstructionVariables alluviumChannel = strategyRecord(
        Interfaces::ChannelGeometry, CombinerVariables::typeOfChannelGeometryToString(
                                         CombinerVariables::TypesOfChannelGeometry::InfinitelyDeepRectangularChannel));
    alluviumChannel.labelledDoubles["channelWidth"] = std::vector<double>(1, channelWidth);
    ConstructionVariables geometricalChannelBehaviour =
        strategyRecord(Interfaces::GeometricalChannelBehaviour,
                       CombinerVariables::typeOfGeometricalChannelBehaviourToString(
                           CombinerVariables::TypesOfGeometricalChannelBehaviour::ParallelShiftOfBasicGeometry));
    geometricalChannelBehaviour.labelledBools["upstreamOfSillsWedgeShapedInsteadOfParallelUpdate"] =
        std::vector<bool>(1, upstreamOfSillsWedgeShapedInsteadOfParallelUpdate);
    storeNested(geometricalChannelBehaviour, "alluviumChannel", std::move(alluviumChannel));
    return geometricalChannelBehaviour;
}

} // namespace

// Makes the complete record of one cell. Lengths and diameters are in m, and alluviumThickness is
// solid volume without pores. The strata sorting and the sill are taken by value because they end
// up inside the cell; the sorting may first receive a layer thickness that belongs to this cell
// alone. fractionalGrainDiameters has to be the set of fractions that both distributions were read
// with.
ConstructionVariables StandardInput::createInfinitelyDeepRectangularRiverReachProperties(
    int cellID, int downstreamCellID, double elevation, double channelWidth, double length,
    double bedrockRoughnessEquivalentRepresentativeGrainDiameter, bool sillOccurence, double sillTopEdgeElevation,
    double discharge, double alluviumThickness, bool upstreamOfSillsWedgeShapedInsteadOfParallelUpdate,
    const ConstructionVariables& surfaceLayerGrainSizeDistribution, const ConstructionVariables& strataGrainSizeDistribution,
    ConstructionVariables strataSorting, ConstructionVariables sillProperties,
    bool useInitialGrainSizesForConstantLayerThickness, const std::vector<double>& fractionalGrainDiameters,
    int numberOfLayers)
{
    ConstructionVariables cell = strategyRecord(Interfaces::RiverReachProperties, "");
    cell.labelledInts["cellID"] = std::vector<int>(1, cellID);
    cell.labelledInts["downstreamCellID"] = std::vector<int>(1, downstreamCellID);
    cell.labelledBools["upstreamMarginCell"] = std::vector<bool>(1, false);
    cell.labelledBools["downstreamMarginCell"] = std::vector<bool>(1, false);

    ConstructionVariables bedrockRoughness = strategyRecord(
        Interfaces::AdditionalRiverReachPropertyType,
        CombinerVariables::typeOfAdditionalRiverReachPropertyAndMethodToString(
            CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod::BedrockRoughnessEquivalentRepresentativeGrainDiameter));
    bedrockRoughness.labelledDoubles["equivalentGrainDiameter"] =
        std::vector<double>(1, bedrockRoughnessEquivalentRepresentativeGrainDiameter);
    ConstructionVariables additional = strategyRecord(Interfaces::AdditionalRiverReachProperties, "");
    storeNested(additional, "constitutingAdditionalRiverReachPropertyTypes", std::move(bedrockRoughness));

    ConstructionVariables regular = strategyRecord(Interfaces::RegularRiverReachProperties, "");
    // The pairs are used for label and value here, so the field defaultValue holds the number
    // itself. The whole channel width is entered as activeWidth.
    for (const DoubleParameter& value : {DoubleParameter{"elevation", elevation},
                                         DoubleParameter{"length", length},
                                         DoubleParameter{"sillTopEdgeElevation", sillTopEdgeElevation},
                                         DoubleParameter{"discharge", discharge},
                                         DoubleParameter{"flowVelocity", 4.0},
                                         DoubleParameter{"maximumWaterdepth", 4.0},
                                         DoubleParameter{"bedShearStress", 4.0},
                                         DoubleParameter{"activeWidth", channelWidth},
                                         DoubleParameter{"bedslope", 0.4},
                                         DoubleParameter{"waterVolumeChangeRate", 0.4},
                                         DoubleParameter{"waterVolumeChange", 0.4},
                                         DoubleParameter{"waterEnergyslope", 0.4},
                                         DoubleParameter{"sedimentEnergyslope", 0.4},
                                         DoubleParameter{"unreducedSedimentEnergyslope", 0.4}})
    {
        regular.labelledDoubles[value.name] = std::vector<double>(1, value.defaultValue);
    }
    regular.labelledBools["sillOccurence"] = std::vector<bool>(1, sillOccurence);

    // Not const, unlike the strata material: without sorting, layerSplitOf replaces it by that
    // material.
    Grains surfaceLayer = builtGrains(surfaceLayerGrainSizeDistribution, "surfaceLayerGrainSizeDistribution");
    const Grains strataMixture = builtGrains(strataGrainSizeDistribution, "strataGrainSizeDistribution");
    Grains intermediateLayer = strataMixture;
    Grains bottomLayer = strataMixture;

    // Has to run before the layers are scaled and before the sorting is moved into the cell,
    // because it may change both the surface mixture and the sorting's record.
    const LayerSplit split = layerSplitOf(strataSorting, surfaceLayer, strataMixture, alluviumThickness,
                                          useInitialGrainSizesForConstantLayerThickness, fractionalGrainDiameters,
                                          numberOfLayers);
    // The distributions come with relative amounts in any scale. Only here do they become layers
    // with a thickness: a mixture with an overall volume of 100 is multiplied by 0.002 to give an
    // active layer of 0.2 m.
    const Grains activeLayer = broughtToThickness(surfaceLayer, split.active);
    intermediateLayer = broughtToThickness(intermediateLayer, split.intermediate);
    bottomLayer = broughtToThickness(bottomLayer, split.bottom);
    const ConstructionVariables placeholder = (activeLayer * 0.4).createConstructionVariables();
    const ConstructionVariables activeRecord = activeLayer.createConstructionVariables();
    const ConstructionVariables intermediateRecord = intermediateLayer.createConstructionVariables();
    const ConstructionVariables bottomRecord = bottomLayer.createConstructionVariables();

    // Slots beyond the filled layers hold empty bottom layers; the last slot is always the bottom.
    std::vector<ConstructionVariables>& strata = regular.labelledObjects["strataPerUnitBedSurface"];
    // The first slot is the active layer and the last one the bottom. With 4 slots and 2 filled
    // layers the list is active, intermediate, bottom, bottom, where both bottoms are empty, since
    // bottom stays 0 until all slots are filled. With a single slot the first is also the last,
    // and the condition below makes it the active layer.
    for (int slot = 1; slot <= split.slots; ++slot)
    {
        if (slot > split.filledLayers || slot == split.slots)
        {
            strata.push_back(slot == 1 && slot <= split.filledLayers ? activeRecord : bottomRecord);
        }
        else
        {
            strata.push_back(slot == 1 ? activeRecord : intermediateRecord);
        }
    }
    for (const char* change :
         {"erosionRate", "depositionRate", "erosion", "deposition", "erosionPerUnitBedSurface", "depositionPerUnitBedSurface"})
    {
        regular.labelledObjects[change] = std::vector<ConstructionVariables>(1, placeholder);
    }

    storeNested(cell, "additionalRiverReachProperties", std::move(additional));
    storeNested(cell, "regularRiverReachProperties", std::move(regular));
    storeNested(cell, "strataSorting", std::move(strataSorting));
    storeNested(cell, "geometricalChannelBehaviour",
                geometricalChannelBehaviourRecord(channelWidth, upstreamOfSillsWedgeShapedInsteadOfParallelUpdate));
    storeNested(cell, "sillProperties", std::move(sillProperties));
    return cell;
}

// ----- River network -----

namespace
{

const char* const kilometrageMissingInProfile =
    "The column KilometrageUpstreamDirected is needed for the LongitudinalProfile spreadsheets within StandardInput "
    "input reader.";

// A length in a message, as the classic locale writes it.
std::string lengthText(double length)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << length;
    return text.str();
}

// Every column holds one cell per data row; a header given twice gathers the cells of both columns.
std::size_t numberOfDataRows(const Spreadsheet& spreadsheet)
{
    // The spreadsheet needs at least one column, as the first is used without a check. The
    // shortest column counts: a header given twice in a table of 3 rows has 6 cells, while any
    // header given once shows the right number.
    std::size_t rows = spreadsheet.columns.begin()->second.size();
    for (const auto& column : spreadsheet.columns)
    {
        rows = std::min(rows, column.second.size());
    }
    return rows;
}

std::vector<double> doubleColumn(const Spreadsheet& spreadsheet, const std::string& header)
{
    return StandardInputReading::numbersOfColumn<double>(spreadsheet, header);
}

std::string branchIDOccursTwice(int branchID)
{
    return "The branch ID " + std::to_string(branchID) +
           " occurs more than once in the BranchTopology spreadsheet for StandardInput input reader.";
}

// The discharges are summed downstream in branch order, and the outlet is the largest downstream
// number: a cycle, or a branch draining into a smaller number, cannot be read as a tree.
void requireTreeNumbering(const std::vector<int>& branchIDs, const std::vector<int>& downstreamBranchIDs,
                          const std::string& path)
{
    // The order of the checks decides which message appears. A cycle always has a branch that
    // drains into a smaller number, so the test of the numbering, if it came first, would hide it
    // behind a less telling message. The map of the first check also serves to follow the branches
    // in the second.
    std::map<int, int> downstreamOf;
    for (std::size_t row = 0; row < branchIDs.size(); ++row)
    {
        if (!downstreamOf.emplace(branchIDs[row], downstreamBranchIDs[row]).second)
        {
            throw branchIDOccursTwice(branchIDs[row]);
        }
    }
    for (const std::pair<const int, int>& start : downstreamOf)
    {
        std::string chain = std::to_string(start.first);
        std::map<int, int>::const_iterator next = downstreamOf.find(start.second);
        // The count of steps ends a walk that runs into a cycle to which its start does not
        // belong; such a walk never comes back to the start. The cycle is reported when a walk
        // starts from one of its members. With 1 into 2, 2 into 3 and 3 into 2 the walk from 1
        // stops after 3 steps without a message, and the one from 2 reports 2 -> 3 -> 2.
        for (std::size_t steps = 0; next != downstreamOf.end() && steps < downstreamOf.size(); ++steps)
        {
            if (next->first == start.first && steps == 0)
            {
                throw "The branch " + chain + " drains into itself, in the following file:\n" + path + "\n";
            }
            chain += " -> " + std::to_string(next->first);
            if (next->first == start.first)
            {
                throw "The branches " + chain + " drain into each other in a cycle, in the following file:\n" + path +
                    "\n";
            }
            next = downstreamOf.find(next->second);
        }
    }
    for (std::size_t row = 0; row < branchIDs.size(); ++row)
    {
        // With this rule ascending numbers are also the order of the flow, on which
        // numberCellsAndSumDischarges depends: a branch comes up only after all those that drain
        // into it.
        if (!(downstreamBranchIDs[row] > branchIDs[row]))
        {
            throw "The branch " + std::to_string(branchIDs[row]) + " drains into branch " +
                std::to_string(downstreamBranchIDs[row]) +
                ", but every branch needs to drain into a branch of a larger number (the outlet branch has the "
                "largest), in the following file:\n" +
                path + "\n";
        }
    }
}

// The branches listed in the topology, sorted by number, and the outlet branch last; a number
// given twice would make two branches of one number.
std::vector<RiverBranchForStandardInput> branchesOfTopology(const std::vector<int>& branchIDs,
                                                            const std::vector<int>& downstreamBranchIDs)
{
    std::vector<RiverBranchForStandardInput> branches;
    for (std::size_t row = 0; row < branchIDs.size(); ++row)
    {
        branches.emplace_back(branchIDs[row], downstreamBranchIDs[row]);
    }
    std::stable_sort(branches.begin(), branches.end());
    // The outlet is not listed in the topology; it is known only as the target of others. Branches
    // 1 and 2 that both drain into 3 make 3 the outlet. The largest target cannot be a listed
    // branch as well, because requireTreeNumbering would demand a still larger target for it.
    // Appended after sorting, the outlet is the last branch, which later loops use.
    branches.emplace_back(*std::max_element(downstreamBranchIDs.begin(), downstreamBranchIDs.end()),
                          std::numeric_limits<int>::max());
    branches.back().isOutletBranch = true;
    std::set<int> numbers;
    for (const RiverBranchForStandardInput& branch : branches)
    {
        if (!numbers.insert(branch.branchID).second)
        {
            throw branchIDOccursTwice(branch.branchID);
        }
    }
    return branches;
}

// The branch a branch flows into: the last of that number, or null.
const RiverBranchForStandardInput* downstreamBranchOf(const RiverBranchForStandardInput& branch,
                                                      const std::vector<RiverBranchForStandardInput>& branches)
{
    // The pointer refers into the given vector, which must not grow or be reordered while it is in
    // use. A target that is neither listed nor the outlet gives null, which reachOfRow treats as
    // having no cell downstream.
    const RiverBranchForStandardInput* found = nullptr;
    for (const RiverBranchForStandardInput& candidate : branches)
    {
        if (candidate.branchID == branch.downstreamBranchID)
        {
            found = &candidate;
        }
    }
    return found;
}

// Whether value is an elevation or a drop height is known only from valuesAreDropHeights of the
// table; sillOfCell turns it into an elevation. That function also sets matched, which the warning
// reads after the last cell.
struct Sill
{
    double value;
    double poleniFactor;
    // For the warning on a sill that matches no cell.
    std::string kilometrageText;
    // Data row counted from 0; it puts the warnings in the order of the spreadsheet.
    std::size_t row;
    bool matched;
};

struct SillTable
{
    // (branch, kilometrage as a number) -> sill; a later row of the same place replaces an earlier one.
    std::map<std::pair<int, double>, Sill> sills;
    bool valuesAreDropHeights = false;
};

SillTable sillsOfSpreadsheet(const std::string& path)
{
    SillTable table;
    // Sills are optional. Without the file the table is empty, and each cell gets the record of a
    // cell without a sill.
    if (!StringTools::fileExists(path))
    {
        return table;
    }
    const Spreadsheet spreadsheet = StandardInputReading::readSpreadsheet(path);
    const std::vector<int> branchIDs = requiredIntColumn(
        spreadsheet, "BranchIDs", "The column BranchIDs is needed in the Sills spreadsheet for StandardInput input reader.");
    const std::vector<std::string>& kilometrageTexts =
        requiredColumn(spreadsheet, "KilometrageUpstreamDirected",
                       "The column KilometrageUpstreamDirected is needed for the Sills spreadsheets within StandardInput "
                       "input reader.");
    // A sill finds its cell by the number, so 1.5 in this spreadsheet matches 1.50 in the profile.
    // The text is kept for the warning only.
    const std::vector<double> kilometrages = doubleColumn(spreadsheet, "KilometrageUpstreamDirected");
    const std::vector<std::string>* values = optionalColumn(spreadsheet, "SillTopEdgeElevationInM");
    // Where both columns are there, the top edge elevations are used and the drop heights are not
    // looked at.
    if (values == nullptr)
    {
        values = optionalColumn(spreadsheet, "SillDropHeightInM");
        table.valuesAreDropHeights = true;
    }
    if (values == nullptr)
    {
        throw std::string("The column SillTopEdgeElevationInM or SillDropHeightInM is needed for the Sills spreadsheets "
                          "within StandardInput input reader.");
    }
    const std::vector<double> sillValues =
        doubleColumn(spreadsheet, table.valuesAreDropHeights ? "SillDropHeightInM" : "SillTopEdgeElevationInM");
    const std::vector<std::string>* poleniColumn = optionalColumn(spreadsheet, "PoleniFactor");
    const std::size_t rows = numberOfDataRows(spreadsheet);
    // Without the column each sill gets the same factor, in a vector with one entry per row so
    // that the loop can index it like a column of the file.
    const std::vector<double> poleniFactors =
        poleniColumn != nullptr ? doubleColumn(spreadsheet, "PoleniFactor") : std::vector<double>(rows, 0.5773502691896258);
    for (std::size_t row = 0; row < rows; ++row)
    {
        table.sills[std::make_pair(branchIDs[row], kilometrages[row])] =
            Sill{sillValues[row], poleniFactors[row], kilometrageTexts[row], row, false};
    }
    return table;
}

void warnOfUnmatchedSills(const SillTable& table)
{
    // The map is ordered by branch and kilometrage, so the sills are sorted again by their row.
    // The rows differ from each other, so the comparison never gets to the pointers. These point
    // into the table, which has to stay unchanged until the loop is done.
    std::vector<std::pair<std::size_t, const std::pair<const std::pair<int, double>, Sill>*>> unmatched;
    for (const auto& entry : table.sills)
    {
        if (!entry.second.matched)
        {
            unmatched.emplace_back(entry.second.row, &entry);
        }
    }
    std::sort(unmatched.begin(), unmatched.end());
    for (const auto& sill : unmatched)
    {
        std::ostringstream warning;
        warning.imbue(std::locale::classic());
        warning << "\nWarning: The sill at branch " << sill.second->first.first << " and kilometrage "
                << sill.second->second.kilometrageText << " in Sills.txt matches no cell and is ignored.\n";
        std::cout << warning.str() << std::flush;
    }
}

// Grain-size distributions by name; the first one read fixes the grain types and the diameters.
class DistributionCache
{
public:
    // The summary is held by reference and filled by the first distribution, so it has to outlive
    // the cache. Grain types and diameters in it are not available before the first call of record
    // or d84.
    DistributionCache(std::string grainFolder, const StandardInput::FractionalGrainDiameterSettings& settings,
                      RiverSystemInformation& information)
        : grainFolder(std::move(grainFolder)), settings(settings), information(information)
    {
    }

    // Reads a spreadsheet the first time its name is asked for and answers from memory after that,
    // however many cells name it. The reference stays valid while others are added, because a
    // std::map does not move its elements; the loop over the cells relies on this when it holds
    // the strata and the surface record at once.
    const ConstructionVariables& record(const std::string& name)
    {
        const std::map<std::string, ConstructionVariables>::const_iterator cached = records.find(name);
        if (cached != records.end())
        {
            return cached->second;
        }
        const std::string path = grainFolder + name + ".txt";
        // Read once: the first one's headers name the grain types its distribution is read with.
        const Spreadsheet spreadsheet = StandardInputReading::readSpreadsheet(path);
        if (first)
        {
            addGrainTypesOfHeaders(spreadsheet);
        }
        std::pair<std::vector<double>, ConstructionVariables> distribution = distributionOfSpreadsheet(
            spreadsheet, path, settings.inputUpperBoundaryInsteadOfMeanGrainDiameter,
            settings.useArithmeticMeanInsteadOfGeometricMeanForFractionGrainDiameters,
            settings.lowerDiameterBoundaryForFinestFraction, information.treatedGrainTypes);
        const std::vector<double>& diameters = distribution.first;
        if (first)
        {
            for (std::size_t i = 1; i < diameters.size(); ++i)
            {
                // Only the first distribution is tested for its order, since later ones are
                // compared with it. The test comes after the conversion into means. Written as a
                // negated greater-than, it refuses equal diameters and NaN too.
                if (!(diameters[i] > diameters[i - 1]))
                {
                    throw std::string("Grain sizes in corresponding spreadsheets need to be sorted from small to large.");
                }
            }
            information.fractionalGrainDiameters = diameters;
            first = false;
        }
        else
        {
            StandardInputReading::requireModelFractionDiameters(diameters, information.fractionalGrainDiameters);
        }
        return records.emplace(name, std::move(distribution.second)).first->second;
    }

    // The D84 (m) of a distribution, computed once per name.
    double d84(const std::string& name)
    {
        const std::map<std::string, double>::const_iterator cached = d84s.find(name);
        if (cached != d84s.end())
        {
            return cached->second;
        }
        // Building calls record, which reads the spreadsheet if need be. Only after that are the
        // common diameters sure to be set, so the percentile cannot be asked for any earlier.
        const std::unique_ptr<Grains> grains =
            KavrinoBuilders::generalBuilder(record(name), HighestOrderStructuresPointers()).release<Grains>(name);
        const double diameter = grains->getPercentileGrainDiameter(information.fractionalGrainDiameters, 84.0);
        d84s.emplace(name, diameter);
        return diameter;
    }

private:
    // Headers in ascending byte order; "NormalGrains" and "RelativeAbundance" name one grain type.
    void addGrainTypesOfHeaders(const Spreadsheet& spreadsheet)
    {
        std::vector<CombinerVariables::TypesOfGrains>& treated = information.treatedGrainTypes;
        for (const auto& column : spreadsheet.columns)
        {
            if (column.first == "GrainDiameterInCM")
            {
                continue;
            }
            // Any header other than that of the diameters is taken for a grain type, so an
            // additional column with another meaning has no place in the first distribution.
            const CombinerVariables::TypesOfGrains grainType = CombinerVariables::stringToTypeOfGrains(column.first);
            if (std::find(treated.begin(), treated.end(), grainType) == treated.end())
            {
                treated.push_back(grainType);
            }
        }
    }

    const std::string grainFolder;
    const StandardInput::FractionalGrainDiameterSettings settings;
    RiverSystemInformation& information;
    // Turned off only when the first distribution has passed its checks and its diameters have
    // been stored.
    bool first = true;
    std::map<std::string, ConstructionVariables> records;
    std::map<std::string, double> d84s;
};

// "branch <ID> and kilometrage <text>" as the profiles give the reach's place; empty for none.
std::string placeOfReach(const RiverSystemInformation& information, int reachID)
{
    for (const auto& location : information.cellIDsByLocation)
    {
        // A reach ID is the cell ID less 1000, as in the reach table: cell 1001 is reach 1.
        // Searching all places one by one is enough, since the function only serves to name the
        // reaches of failures.
        if (location.second - 1000 == reachID)
        {
            return "branch " + std::to_string(location.first.first) + " and kilometrage " + location.first.second;
        }
    }
    return std::string();
}

// An upstream margin cell is a copy of the first cell of its source branch and, unless an input
// series drives it, passes its erosion rate on to that cell at every step. Its placeholder
// change records would be sediment that nobody put in, so they start at zero.
void zeroChangeRecords(ConstructionVariables& cell)
{
    // Follows the structure written by createInfinitelyDeepRectangularRiverReachProperties. If a
    // label is renamed there, at() throws here, and the loops do not pass over it unnoticed. The
    // amounts are set to 0 one by one, so the grain types and the number of fractions stay as they
    // are.
    ConstructionVariables& regular = cell.labelledObjects.at("regularRiverReachProperties").at(0);
    for (const char* change :
         {"erosionRate", "depositionRate", "erosion", "deposition", "erosionPerUnitBedSurface", "depositionPerUnitBedSurface"})
    {
        for (ConstructionVariables& grainType :
             regular.labelledObjects.at(change).at(0).labelledObjects.at("constitutingGrainTypes"))
        {
            for (double& fraction : grainType.labelledDoubles.at("fractionalAbundance"))
            {
                fraction = 0.0;
            }
        }
    }
}

// The river network's settings from the root's "overallParameters" and "riverSystemMethods", both needed.
struct NetworkSettings
{
    pugi::xml_node riverSystemMethods;
    bool wedgeShapedUpstreamOfSills = false;
    StandardInput::FractionalGrainDiameterSettings grains;
    // km: the downstream end of the outlet branch's last cell.
    double outletKilometrage = 0.0;
    bool thicknessInputsIncludingPoreVolume = true;
    double poreVolumeFraction = 0.3;
};

NetworkSettings networkSettingsOf(pugi::xml_node root)
{
    const pugi::xml_node overallParameters = childElement(root, "overallParameters");
    if (!overallParameters)
    {
        throw std::string("The node overallParameters is needed for the StandardInput input reader.");
    }
    NetworkSettings settings;
    settings.riverSystemMethods = childElement(root, "riverSystemMethods");
    if (!settings.riverSystemMethods)
    {
        throw std::string("The node riverSystemMethods is needed for the StandardInput input reader.");
    }
    settings.wedgeShapedUpstreamOfSills =
        boolOfChild(settings.riverSystemMethods, "upstreamOfSillsWedgeShapedInsteadOfParallelUpdate", false);
    settings.grains = StandardInput::readFractionalGrainDiameterSettings(overallParameters);
    settings.outletKilometrage = numberOfChild(overallParameters, "kilometrageOfSimulationOutlet", 0.0);
    settings.thicknessInputsIncludingPoreVolume = boolOfChild(overallParameters, "thicknessInputsIncludingPoreVolume", true);
    // Read from the document once more and not from the finished record, so the default has to
    // stay equal to the one in createOverallParameters. Otherwise the thicknesses would be
    // corrected with another pore volume than the model uses.
    settings.poreVolumeFraction = numberOfChild(overallParameters, "poreVolumeFraction", 0.3);
    return settings;
}

// The branches of BranchTopology.txt in processing order (see branchesOfTopology), and its
// column of downstream branches.
std::vector<RiverBranchForStandardInput> branchesOfTopologyFile(const std::string& profileFolder,
                                                                std::vector<int>& downstreamBranchIDs)
{
    const Spreadsheet topology = StandardInputReading::readSpreadsheet(profileFolder + "BranchTopology.txt");
    std::vector<int> branchIDs = requiredIntColumn(
        topology, "BranchIDs",
        "The column BranchIDs is needed in the BranchTopology spreadsheet for StandardInput input reader.");
    downstreamBranchIDs = requiredIntColumn(
        topology, "DownstreamBranchIDs",
        "The column DownstreamBranchIDs is needed in the BranchTopology spreadsheet for StandardInput input reader.");
    // Both columns are cut to the common number of rows, so that the same index always pairs a
    // branch with its target.
    const std::size_t rows = numberOfDataRows(topology);
    branchIDs.resize(rows);
    downstreamBranchIDs.resize(rows);
    requireTreeNumbering(branchIDs, downstreamBranchIDs, topology.path);
    return branchesOfTopology(branchIDs, downstreamBranchIDs);
}

// The first pass over the branches: cell numbers, upstream ends and the starting discharges,
// summed downstream. Returns the number of cells.
std::size_t numberCellsAndSumDischarges(std::vector<RiverBranchForStandardInput>& branches,
                                        const std::vector<int>& downstreamBranchIDs, const std::string& profileFolder,
                                        const std::string& dischargeFolder)
{
    // The branches have to come in the order of branchesOfTopology, each before the one it drains
    // into, so that a branch has received all its inflow when it passes its sum on. Sources 1 with
    // 3 m^3/s and 2 with 5 m^3/s that drain into 3 give branch 3 a discharge of 8 m^3/s. A branch
    // not yet in the map starts at 0.
    std::map<int, double> dischargeByBranch;
    // The second pass counts from the same number through the same branches, so firstCellID fits
    // the IDs the cells get there. The two starting values have to be changed together.
    int cellCounter = 1001;
    for (RiverBranchForStandardInput& branch : branches)
    {
        branch.isSourceBranch =
            !branch.isOutletBranch && !StandardInput::checkIfIntVectorContainsValue(downstreamBranchIDs, branch.branchID);
        branch.firstCellID = cellCounter;
        const Spreadsheet profile =
            StandardInputReading::readSpreadsheet(profileFolder + branchFileName(branch.branchID, "Profile"));
        branch.numberOfCells = static_cast<int>(numberOfDataRows(profile));
        cellCounter += branch.numberOfCells;
        requiredColumn(profile, "KilometrageUpstreamDirected", kilometrageMissingInProfile);
        // Needed before the second pass: the last reach of a branch ends at the first cell of the
        // branch below, whose profile is read only later in that pass.
        branch.upstreamKilometrage = StandardInputReading::numberOfCell<double>(profile, "KilometrageUpstreamDirected", 0);
        if (branch.isSourceBranch)
        {
            const Spreadsheet discharge = StandardInputReading::readSpreadsheet(
                dischargeFolder + branchFileName(branch.branchID, "Discharge"));
            requiredColumn(discharge, "DischargeInM3PerS",
                           "The column DischargeInM3PerS is needed within discharge spreadsheets for StandardInput "
                           "input reader.");
            // Only the first value of the series counts for the start. No branch drains into a
            // source branch, so the assignment cannot wipe out an inflow that was summed before.
            dischargeByBranch[branch.branchID] =
                StandardInputReading::numberOfCell<double>(discharge, "DischargeInM3PerS", 0);
            StandardInputReading::requireOfColumn(discharge, "DischargeInM3PerS",
                                                  std::vector<double>(1, dischargeByBranch[branch.branchID]),
                                                  StandardInputReading::ValueRequirement::NotNegative);
        }
        else if (StringTools::fileExists(dischargeFolder + branchFileName(branch.branchID, "Discharge")))
        {
            // Water enters at source branches only.
            std::cout << "\nWarning: The discharge spreadsheet " << dischargeFolder
                      << branchFileName(branch.branchID, "Discharge") << " belongs to branch " << branch.branchID
                      << ", which is no source branch, and is ignored.\n"
                      << std::flush;
        }
        // The outlet's downstream number is the largest int and belongs to no branch, so nothing
        // is passed on from there.
        if (!branch.isOutletBranch)
        {
            dischargeByBranch[branch.downstreamBranchID] += dischargeByBranch[branch.branchID];
        }
    }
    for (RiverBranchForStandardInput& branch : branches)
    {
        branch.initialDischarge = dischargeByBranch[branch.branchID];
    }
    return static_cast<std::size_t>(cellCounter - 1001);
}

// "ReachIDExplanations.txt", written beside itself and renamed when whole, so that a failing
// reading leaves the earlier table as it was.
class ReachTable
{
public:
    // The members are initialised in the order of their declaration, so path is ready for
    // partialPath and partialPath for the file. this->path is used because the parameter of the
    // same name has been moved from.
    explicit ReachTable(std::string path)
        : path(std::move(path)), partialPath(this->path + ".part"),
          file(partialPath, std::ios::out | std::ios::trunc | std::ios::binary)
    {
        if (!file.is_open())
        {
            throw "Following output file cannot be opened for writing:\n" + this->path + "\n";
        }
        file.imbue(std::locale::classic());
        file << "ReachID\tBranchID\tKilometrage\n";
    }
    ReachTable(const ReachTable&) = delete;
    ReachTable& operator=(const ReachTable&) = delete;

    ~ReachTable()
    {
        if (!whole)
        {
            // This runs when a failure leaves the reading early. The form of remove with an error
            // code does not report a failure by throwing, which would end the program while
            // another exception is on its way.
            std::error_code ignored;
            std::filesystem::remove(partialPath, ignored);
        }
    }

    void addLine(int reachID, int branchID, const std::string& kilometrageText)
    {
        file << reachID << '\t' << branchID << '\t' << kilometrageText << '\n';
    }

    void finish()
    {
        // Closing writes out what is still buffered, and an earlier failed write leaves the stream
        // failed, so this one test covers the whole table. The renaming comes only after it. If
        // either step fails, whole stays false and the destructor removes the partial file.
        file.close();
        if (file.fail())
        {
            throw "Following output file cannot be written completely:\n" + path + "\n";
        }
        std::error_code renameError;
        std::filesystem::rename(partialPath, path, renameError);
        if (renameError)
        {
            throw "Following output file cannot be opened for writing:\n" + path + "\n";
        }
        whole = true;
    }

private:
    const std::string path;
    const std::string partialPath;
    std::ofstream file;
    bool whole = false;
};

// The columns of a branch's profile that its cells are made of, checked and converted (metres, the
// alluvium as solid volume), read in the order their failures are named.
class ProfileColumns
{
public:
    // The order of the members is part of the logic: the profile is read first, the number of rows
    // and the texts refer to it, and requiredColumn reports a missing kilometrage column before
    // its numbers are asked for.
    ProfileColumns(const std::string& path, const NetworkSettings& settings)
        : profile(StandardInputReading::readSpreadsheet(path)), rows(numberOfDataRows(profile)),
          kilometrageTexts(requiredColumn(profile, "KilometrageUpstreamDirected", kilometrageMissingInProfile)),
          kilometrages(doubleColumn(profile, "KilometrageUpstreamDirected"))
    {
        for (std::size_t row = 1; row < rows; ++row)
        {
            // The negated less-than refuses equal neighbours and NaN as well, so two rows at the
            // same place cannot make a reach of length 0.
            if (!(kilometrages[row] < kilometrages[row - 1]))
            {
                throw std::string("River reaches in LongitudinalProfile spreadsheets need to be sorted from upstream to "
                                  "downstream, i.e. kilometrage going from large to small values.");
            }
        }
        elevations = requiredDoubleColumn(
            profile, "ElevationInM",
            "The column ElevationInM is needed for the LongitudinalProfile spreadsheets within StandardInput input reader.");
        widths = requiredDoubleColumn(
            profile, "ChannelWidthInM",
            "The column ChannelWidthInM is needed for the LongitudinalProfile spreadsheets within StandardInput input "
            "reader.");
        StandardInputReading::requireOfColumn(profile, "ChannelWidthInM", widths,
                                              StandardInputReading::ValueRequirement::Positive);
        const std::vector<std::string>* alluviumColumn = optionalColumn(profile, "AlluviumThicknessInM");
        alluvium = alluviumColumn != nullptr ? doubleColumn(profile, "AlluviumThicknessInM") : std::vector<double>(rows, 4000.0);
        if (alluviumColumn != nullptr)
        {
            StandardInputReading::requireOfColumn(profile, "AlluviumThicknessInM", alluvium,
                                                  StandardInputReading::ValueRequirement::NotNegative);
        }
        // Applies to the default thickness too: at a pore volume fraction of 0.3 the 4000 m become
        // 2800 m of solids. The test for negative values comes before, on the numbers as they
        // stand in the spreadsheet.
        if (settings.thicknessInputsIncludingPoreVolume)
        {
            for (double& thickness : alluvium)
            {
                thickness *= 1.0 - settings.poreVolumeFraction;
            }
        }
        hasBedrockDiameters =
            optionalColumn(profile, "BedrockRoughnessEquivalentRepresentativeGrainDiameterInCM") != nullptr;
        if (hasBedrockDiameters)
        {
            bedrockDiameters = doubleColumn(profile, "BedrockRoughnessEquivalentRepresentativeGrainDiameterInCM");
            for (double& diameter : bedrockDiameters)
            {
                diameter *= 0.01;
            }
        }
        strataNames = &requiredColumn(profile, "StrataGrainSizeDistribution",
                                      "The column StrataGrainSizeDistribution is needed for the LongitudinalProfile "
                                      "spreadsheets within StandardInput input reader.");
        const std::vector<std::string>* surfaceColumn = optionalColumn(profile, "SurfaceLayerGrainSizeDistribution");
        // Without a column for the surface layer the surface has the strata's material. Both
        // pointers then refer to the same column.
        surfaceNames = surfaceColumn != nullptr ? surfaceColumn : strataNames;
    }
    // The names point into the spreadsheet.
    ProfileColumns(const ProfileColumns&) = delete;
    ProfileColumns& operator=(const ProfileColumns&) = delete;

    const Spreadsheet profile;
    const std::size_t rows;
    const std::vector<std::string>& kilometrageTexts;
    const std::vector<double> kilometrages;
    std::vector<double> elevations;
    std::vector<double> widths;
    std::vector<double> alluvium;
    // Without the column every cell takes the D84 of its surface layer.
    bool hasBedrockDiameters = false;
    std::vector<double> bedrockDiameters;
    const std::vector<std::string>* strataNames = nullptr;
    const std::vector<std::string>* surfaceNames = nullptr;
};

// The place of a cell on the way down: the next cell's ID and the cell's length (m).
struct CellReach
{
    int downstreamCellID;
    double length;
};

// The last row of the outlet branch ends at the simulation's outlet, the last row of another branch
// at the first cell of `downstreamBranch` (none: no cell, and kilometrage 0).
CellReach reachOfRow(const ProfileColumns& columns, std::size_t row, int cellID, bool outletBranch,
                     const RiverBranchForStandardInput* downstreamBranch, double outletKilometrage)
{
    const std::vector<double>& kilometrages = columns.kilometrages;
    // Kilometrages fall in the direction of the flow, so the row's own value less the next one is
    // the length, in km: 12.5 and 12.3 give 200 m.
    if (row + 1 < columns.rows)
    {
        return {cellID + 1, (kilometrages[row] - kilometrages[row + 1]) * 1000.0};
    }
    if (outletBranch)
    {
        // The ID of the cell below is then one more than that of the last cell of the whole
        // network, as the outlet branch comes last.
        return {cellID + 1, (kilometrages[row] - outletKilometrage) * 1000.0};
    }
    // The kilometrages have to run on from one branch into the next, because the length is the
    // difference across the junction: a last row at 12.4 above a branch that starts at 12.0 gives
    // 400 m. A branch that starts at a larger value gives a negative length, which the caller
    // refuses.
    return {downstreamBranch != nullptr ? downstreamBranch->firstCellID : std::numeric_limits<int>::max(),
            (kilometrages[row] - (downstreamBranch != nullptr ? downstreamBranch->upstreamKilometrage : 0.0)) * 1000.0};
}

// A cell's sill: every cell has one, without a sill of the table overflowing nowhere (-9999).
struct SillOfCell
{
    bool occurs = false;
    double topEdgeElevation = -9999.0;
    ConstructionVariables record;
};

SillOfCell sillOfCell(SillTable& table, int branchID, double kilometrage, double elevation, double width)
{
    SillOfCell result;
    double poleniFactor = -9999.0;
    const std::map<std::pair<int, double>, Sill>::iterator sill = table.sills.find(std::make_pair(branchID, kilometrage));
    // The table is not const because a hit is noted in it. A sill left without a hit after all
    // cells is reported by warnOfUnmatchedSills.
    if (sill != table.sills.end())
    {
        sill->second.matched = true;
        result.occurs = true;
        // A drop height is measured from the bed of the cell: 1.5 m at a bed elevation of 500 m
        // gives a top edge at 501.5 m. An elevation from the table is taken as it stands.
        result.topEdgeElevation = sill->second.value + (table.valuesAreDropHeights ? elevation : 0.0);
        poleniFactor = sill->second.poleniFactor;
    }
    result.record = strategyRecord(
        Interfaces::SillProperties,
        CombinerVariables::typeOfSillPropertiesToString(CombinerVariables::TypesOfSillProperties::PoleniSill));
    result.record.labelledDoubles["overfallWidth"] = std::vector<double>(1, width);
    result.record.labelledDoubles["poleniFactor"] = std::vector<double>(1, poleniFactor);
    return result;
}

} // namespace

std::pair<ConstructionVariables, RiverSystemInformation> StandardInput::createRiverSystemPropertiesAndRiverSystemInformation(
    pugi::xml_node root, std::string baseFolder, const ConstructionVariables& overallParametersRecord,
    const ConstructionVariables& overallMethodsRecord) const
{
    // The reading has to be finished before the record is moved out, since the collector fills it
    // only in its end.
    WholeRiverSystemRecord riverSystem;
    RiverSystemInformation information = readRiverSystemPropertiesAndRiverSystemInformation(
        root, std::move(baseFolder), overallParametersRecord, overallMethodsRecord, riverSystem);
    return std::make_pair(std::move(riverSystem.record), std::move(information));
}

// Goes over the branches twice. A cell record needs the first cell ID and the upstream kilometrage
// of the branch below, which comes later in the list, so a first pass numbers the cells and sums
// the discharges. The second pass makes one record per profile row and hands it on at once. The
// receiver is called in the order begin, addCell for each row, end.
RiverSystemInformation StandardInput::readRiverSystemPropertiesAndRiverSystemInformation(
    pugi::xml_node root, std::string baseFolder, const ConstructionVariables& overallParametersRecord,
    const ConstructionVariables& overallMethodsRecord, RiverSystemRecords& riverSystem) const
{
    baseFolder = normalisedFolder(std::move(baseFolder));
    const std::string profileFolder = baseFolder + StandardInputReading::longitudinalProfileFolder;
    const std::string dischargeFolder = baseFolder + StandardInputReading::dischargeAndOtherInputsFolder;
    const std::string grainFolder = baseFolder + StandardInputReading::grainSizeDistributionsFolder;

    const NetworkSettings settings = networkSettingsOf(root);
    // One strata-sorting record is the pattern for all cells. Each cell gets a copy, which may
    // then take a layer thickness of its own.
    const StrataSortingSettings sorting =
        createStrataSortingWITHBoolUseInitialGrainSizesForConstantLayerThicknessANDNumberOfLayers(
            settings.riverSystemMethods, settings.thicknessInputsIncludingPoreVolume, settings.poreVolumeFraction);

    RiverSystemInformation information;
    std::vector<RiverBranchForStandardInput>& branches = information.branches;
    std::vector<int> downstreamBranchIDs;
    branches = branchesOfTopologyFile(profileFolder, downstreamBranchIDs);
    const std::size_t numberOfCells =
        numberCellsAndSumDischarges(branches, downstreamBranchIDs, profileFolder, dischargeFolder);

    SillTable sillTable = sillsOfSpreadsheet(profileFolder + "Sills.txt");

    ConstructionVariables additional = strategyRecord(Interfaces::AdditionalRiverSystemProperties, "");
    additional.labelledObjects["constitutingAdditionalRiverSystemPropertyTypes"] = std::vector<ConstructionVariables>();

    // Opened before the first cell is made, so an output folder that cannot be written to ends the
    // reading early. Until finish is called, the destructor removes the partial file whenever
    // something throws.
    ReachTable reachTable(baseFolder + StandardInputReading::outputFolder + "ReachIDExplanations.txt");

    // Second pass: one cell record per profile row.
    DistributionCache distributions(grainFolder, settings.grains, information);
    riverSystem.begin(overallParametersRecord, overallMethodsRecord, numberOfCells);
    std::string lengthFailure;
    int cellID = 1001;
    for (std::size_t b = 0; b < branches.size(); ++b)
    {
        const RiverBranchForStandardInput& branch = branches[b];
        const bool outletBranch = b + 1 == branches.size();
        // The profile is read a second time here and released at the end of the branch, so this
        // pass holds one profile at a time, however many branches there are.
        const ProfileColumns columns(profileFolder + branchFileName(branch.branchID, "Profile"), settings);
        const RiverBranchForStandardInput* downstreamBranch = outletBranch ? nullptr : downstreamBranchOf(branch, branches);

        for (std::size_t row = 0; row < columns.rows; ++row, ++cellID)
        {
            const std::string& kilometrageText = columns.kilometrageTexts[row];
            // The key is the text as written, so that 1.50 and 1.5 are two places here, unlike in
            // the table of sills. Later sections have to use the text of the profile to find a
            // cell.
            information.cellIDsByLocation[std::make_pair(branch.branchID, kilometrageText)] = cellID;
            reachTable.addLine(cellID - 1000, branch.branchID, kilometrageText);

            const CellReach reach =
                reachOfRow(columns, row, cellID, outletBranch, downstreamBranch, settings.outletKilometrage);
            // Within a branch the sorting guarantees it; at a branch's end the next kilometrage is another's,
            // whose own faults are named first.
            if (!(reach.length > 0.0) && lengthFailure.empty())
            {
                lengthFailure = StandardInputReading::cellMessage(
                    columns.profile, "KilometrageUpstreamDirected", row,
                    "leaves its reach a length of " + lengthText(reach.length) + " m down to " +
                        (outletBranch ? std::string("kilometrageOfSimulationOutlet")
                                      : "the first reach of branch " + std::to_string(branch.downstreamBranchID)) +
                        ", which needs to be more than zero");
            }

            SillOfCell sill = sillOfCell(sillTable, branch.branchID, columns.kilometrages[row], columns.elevations[row],
                                         columns.widths[row]);
            const std::string& surfaceName = (*columns.surfaceNames)[row];
            // Asked for before the surface, so the strata distribution of the very first cell is
            // the one that fixes the grain types and the diameters for all the others.
            const ConstructionVariables& strata = distributions.record((*columns.strataNames)[row]);
            const ConstructionVariables& surface = distributions.record(surfaceName);
            const double bedrockDiameter =
                columns.hasBedrockDiameters ? columns.bedrockDiameters[row] : distributions.d84(surfaceName);

            ConstructionVariables cell = createInfinitelyDeepRectangularRiverReachProperties(
                cellID, reach.downstreamCellID, columns.elevations[row], columns.widths[row], reach.length,
                bedrockDiameter, sill.occurs, sill.topEdgeElevation, branch.initialDischarge, columns.alluvium[row],
                settings.wedgeShapedUpstreamOfSills, surface, strata, sorting.strataSorting, std::move(sill.record),
                sorting.useInitialGrainSizesForConstantLayerThickness, information.fractionalGrainDiameters,
                sorting.numberOfLayers);
            if (row == 0 && branch.isSourceBranch)
            {
                zeroChangeRecords(cell);
            }
            riverSystem.addCell(std::move(cell));
        }
    }
    // Held back until all branches have been read, so that a fault in the profile of the branch
    // below is reported in its place. Of several such reaches the first one is named. As it is
    // thrown before finish and end, an earlier reach table stays as it was and the receiver's end
    // is not called.
    if (!lengthFailure.empty())
    {
        throw lengthFailure;
    }
    // Finished before end is called, so a failure while the initial flow state is worked out still
    // leaves the table of this network in place.
    reachTable.finish();
    warnOfUnmatchedSills(sillTable);

    // The function refers to a local variable, which is why the receiver may use it only until end
    // returns. The summary has to be complete here, as the places are looked up in it.
    riverSystem.end(std::move(additional), [&information](int reachID) { return placeOfReach(information, reachID); });
    return information;
}

bool StandardInput::checkIfIntVectorContainsValue(const std::vector<int>& values, int value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

std::vector<int> StandardInput::extractUserCellIDsFromRiverSystemProperties(const ConstructionVariables& riverSystemProperties)
{
    std::vector<int> cellIDs;
    // The cells lie two levels down in the record, and at() throws if one of the levels is
    // missing. The IDs come in the order of the list.
    for (const ConstructionVariables& cell :
         riverSystemProperties.labelledObjects.at("regularRiverSystemProperties").at(0).labelledObjects.at("cellProperties"))
    {
        cellIDs.push_back(cell.labelledInts.at("cellID").at(0));
    }
    return cellIDs;
}

} // namespace Kavrino
