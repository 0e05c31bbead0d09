#include "input/StandardInput.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "input/ElementValueReading.h"
#include "input/RiverSystemInformation.h"
#include "input/StandardInputReading.h"
#include "output/OutputAccumulatedBedloadTransport.h"
#include "output/OutputMethodType.h"
#include "output/OutputVerbatimTranslationOfConstructionVariablesToXML.h"

namespace Kavrino
{

namespace
{

using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
using OutputTypes = CombinerVariables::TypesOfOutputMethod;
using Properties = CombinerVariables::TypesOfRegularRiverReachProperties;
using StandardInputReading::boolOfChild;
using StandardInputReading::childElement;
using StandardInputReading::normalisedFolder;
using StandardInputReading::numberOfChild;
using StandardInputReading::strategyRecord;
using StandardInputReading::textOfChild;

const char* const standardAccumulatedTransportEntry = "accumulatedBedloadTransport";

ConstructionVariables outputMethodRecord(OutputTypes type, const std::string& path)
{
    ConstructionVariables record =
        strategyRecord(Interfaces::OutputMethodType, CombinerVariables::typeOfOutputMethodToString(type));
    record.labelledStrings["path"] = {path};
    return record;
}

StandardInput::StandardOutputCharacteristics readStandardOutputCharacteristics(pugi::xml_node outputMethods,
                                                                              const RiverSystemInformation& information)
{
    StandardInput::StandardOutputCharacteristics standard;
    standard.forVisualInterpretationStandard =
        boolOfChild(outputMethods, "forVisualInterpretationStandard", standard.forVisualInterpretationStandard);
    ConstructionVariables lists;
    StandardInput::addDoubleVectorToConstructionVariables(lists, outputMethods, "explicitTimesForOutputStandard", {});
    standard.schedule.explicitTimesForOutput = lists.labelledDoubles.at("explicitTimesForOutputStandard");
    standard.schedule.outputInterval = numberOfChild(outputMethods, "outputIntervalStandard", standard.schedule.outputInterval);
    standard.schedule.precisionForOutput =
        numberOfChild(outputMethods, "precisionForOutputStandard", standard.schedule.precisionForOutput);
    StandardInput::addReachIDVectorToConstructionVariables(lists, outputMethods, "reachIDsForOutputStandard", information);
    standard.table.reachIDsForOutput = lists.labelledInts.at("reachIDsForOutputStandard");
    standard.schedule.writeLineEachTimeStep =
        boolOfChild(outputMethods, "writeLineEachTimeStepStandard", standard.schedule.writeLineEachTimeStep);
    standard.table.outputTimeStepLength =
        boolOfChild(outputMethods, "outputTimeStepLengthStandard", standard.table.outputTimeStepLength);
    standard.table.outputInitialValues =
        boolOfChild(outputMethods, "outputInitialValuesStandard", standard.table.outputInitialValues);
    standard.table.printUpstreamMargins =
        boolOfChild(outputMethods, "printUpstreamMarginsStandard", standard.table.printUpstreamMargins);
    standard.table.printDownstreamMargin = boolOfChild(outputMethods, "printDownstreamMargin", standard.table.printDownstreamMargin);
    standard.table.referenceCellUserCellID = numberOfChild(outputMethods, "referenceCellIDStandard", standard.table.referenceCellUserCellID);
    standard.referencePropertyStandard =
        textOfChild(outputMethods, "referencePropertyStandard", standard.referencePropertyStandard);
    standard.table.thresholdToBeExceeded =
        numberOfChild(outputMethods, "thresholdToBeExceededStandard", standard.table.thresholdToBeExceeded);
    standard.table.secondaryOutputInterval =
        numberOfChild(outputMethods, "secondaryOutputIntervalStandard", standard.table.secondaryOutputInterval);
    // Giving any of the four values switches the secondary interval on unless it is switched off.
    bool anyValueGiven = false;
    for (const char* name : {"referenceCellIDStandard", "referencePropertyStandard", "thresholdToBeExceededStandard",
                             "secondaryOutputIntervalStandard"})
    {
        anyValueGiven = anyValueGiven || childElement(outputMethods, name);
    }
    standard.table.useSecondaryOutputInterval =
        boolOfChild(outputMethods, "useSecondaryOutputIntervalStandard", anyValueGiven);
    return standard;
}

void checkStandardSecondaryOutputInterval(pugi::xml_node outputMethods,
                                          const StandardInput::StandardOutputCharacteristics& standard)
{
    if (!standard.table.useSecondaryOutputInterval)
    {
        return;
    }
    for (const char* name : {"referenceCellIDStandard", "referencePropertyStandard", "thresholdToBeExceededStandard",
                             "secondaryOutputIntervalStandard"})
    {
        if (!childElement(outputMethods, name))
        {
            throw std::string("For useSecondaryOutputInterval either all or none of the following nodes must be given: "
                              "referenceCellIDStandard, referencePropertyStandard, thresholdToBeExceededStandard, "
                              "secondaryOutputIntervalStandard.");
        }
    }
}

// A configured table names the four values itself unless the standard interval supplies them.
void addSecondaryOutputInterval(ConstructionVariables& record, pugi::xml_node node,
                                const StandardInput::StandardOutputCharacteristics& standard)
{
    const pugi::xml_node element = childElement(node, "SecondaryOutputInterval");
    const bool used = standard.table.useSecondaryOutputInterval || element;
    record.labelledBools["useSecondaryOutputInterval"] = {used};
    if (!used)
    {
        return;
    }
    const auto demand = [&](const char* name) {
        if (!standard.table.useSecondaryOutputInterval && !childElement(element, name))
        {
            throw "The node " + std::string(name) +
                " is needed for the SecondaryOutputInterval of outputMethods in StandardInput.";
        }
    };
    demand("referenceCellID");
    record.labelledInts["referenceCellUserCellID"] = {numberOfChild(element, "referenceCellID", standard.table.referenceCellUserCellID)};
    demand("referenceProperty");
    record.labelledStrings["referenceProperty"] = {
        textOfChild(element, "referenceProperty", standard.referencePropertyStandard)};
    demand("thresholdToBeExceeded");
    record.labelledDoubles["thresholdToBeExceeded"] = {
        numberOfChild(element, "thresholdToBeExceeded", standard.table.thresholdToBeExceeded)};
    demand("secondaryOutputInterval");
    record.labelledDoubles["secondaryOutputInterval"] = {
        numberOfChild(element, "secondaryOutputInterval", standard.table.secondaryOutputInterval)};
}

void addScheduleAndPrecision(ConstructionVariables& record, pugi::xml_node node,
                             const StandardInput::StandardOutputCharacteristics& standard)
{
    StandardInput::addDoubleVectorToConstructionVariables(record, node, "explicitTimesForOutput",
                                                          standard.schedule.explicitTimesForOutput);
    StandardInput::addDoubleToConstructionVariables(record, node, "outputInterval", standard.schedule.outputInterval);
    StandardInput::addIntToConstructionVariables(record, node, "precisionForOutput", standard.schedule.precisionForOutput);
}

void addReachIDs(ConstructionVariables& record, pugi::xml_node node, const RiverSystemInformation& information,
                 const StandardInput::StandardOutputCharacteristics& standard)
{
    record.labelledInts["reachIDsForOutput"] = standard.table.reachIDsForOutput;
    StandardInput::addReachIDVectorToConstructionVariables(record, node, "reachIDsForOutput", information);
}

ConstructionVariables snapshotRecord(pugi::xml_node backupXML, const std::string& outputFolder,
                                     const StandardInput::StandardOutputCharacteristics& standard)
{
    std::string path = outputFolder;
    const std::string alternativePath = textOfChild(backupXML, "alternativePathForXMLBackupOutputs", "");
    // An empty alternative would end as "/", the file-system root: it keeps the output folder.
    if (!alternativePath.empty())
    {
        path = normalisedFolder(alternativePath);
    }
    ConstructionVariables record = outputMethodRecord(OutputTypes::OutputVerbatimTranslationOfConstructionVariablesToXML, path);
    record.labelledStrings["outputFiles"] = {"BackupOutput.xml"};
    addScheduleAndPrecision(record, backupXML, standard);
    StandardInput::addIntToConstructionVariables(record, backupXML, "numberOfFileIDDigits", 4);
    record.labelledBools["writeLineEachTimeStep"] = {false};
    StandardInput::addBoolToConstructionVariables(record, backupXML, "overwriteFiles", true);
    return record;
}

ConstructionVariables simulationSetupRecord(pugi::xml_node setup, const std::string& outputFolder,
                                            const StandardInput::StandardOutputCharacteristics& standard)
{
    ConstructionVariables record = outputMethodRecord(OutputTypes::OutputSimulationSetup, outputFolder);
    record.labelledStrings["outputFiles"] = {textOfChild(setup, "name", "SimulationSetup.txt")};
    record.labelledBools["writeLineEachTimeStep"] = {false};
    record.labelledDoubles["outputInterval"] = {900.0};
    record.labelledDoubles["explicitTimesForOutput"] = {};
    StandardInput::addIntToConstructionVariables(record, setup, "precisionForOutput", standard.schedule.precisionForOutput);
    if (!StandardInput::addStringVectorToConstructionVariables(record, setup, "setupPropertiesForOutput"))
    {
        std::vector<std::string>& interfaces = record.labelledStrings["setupPropertiesForOutput"];
        for (const Interfaces interface : {Interfaces::CalcBedloadCapacity, Interfaces::FlowResistance,
                                           Interfaces::CalcGradient, Interfaces::StrataSorting})
        {
            interfaces.push_back(CombinerVariables::typeOfCombinersAndInterfacesToString(interface));
        }
    }
    record.labelledBools["printSimulationID"] = {
        StandardInput::addStringToConstructionVariables(record, setup, "simulationID", "")};
    record.labelledBools["printSimulationName"] = {
        StandardInput::addStringToConstructionVariables(record, setup, "simulationName", "")};
    StandardInput::addBoolToConstructionVariables(record, setup, "printStartingTime", true);
    StandardInput::addBoolToConstructionVariables(record, setup, "printModelVersion", true);
    return record;
}

// ----- Output files shared by two output methods -----

// The files of one output method, named by the method's own functions from its folder and names. A
// numbered snapshot writes the stem, a running number and ".xml" for every number from 0 up.
struct OutputFiles
{
    std::vector<std::string> names;
    bool numbered = false;
    std::string numberedStem;
    int numberOfFileIDDigits = 0;
};

OutputFiles filesWrittenBy(const ConstructionVariables& record)
{
    // The folder as the output methods make it.
    const std::string folder = normalisedFolder(record.labelledStrings.at("path").front());
    const std::vector<std::string>& names = record.labelledStrings.at("outputFiles");
    const auto singleFile = [&] { return OutputMethodType::singleOutputFileName(folder, names, record.realisationType); };
    OutputFiles files;
    switch (CombinerVariables::stringToTypeOfOutputMethod(record.realisationType))
    {
    case OutputTypes::OutputAccumulatedBedloadTransport:
        files.names.push_back(OutputAccumulatedBedloadTransport::overallVolumeFileName(folder, names));
        if (record.labelledBools.at("outputDetailedFractional").front())
        {
            files.names.push_back(OutputAccumulatedBedloadTransport::detailedFractionalFileName(folder, names));
        }
        break;
    case OutputTypes::OutputVerbatimTranslationOfConstructionVariablesToXML:
        if (!record.labelledBools.at("overwriteFiles").front())
        {
            files.numbered = true;
            files.numberedStem = OutputVerbatimTranslationOfConstructionVariablesToXML::numberedFileNameStem(singleFile());
            files.numberOfFileIDDigits = record.labelledInts.at("numberOfFileIDDigits").front();
            break;
        }
        files.names.push_back(singleFile());
        break;
    default:
        files.names.push_back(singleFile());
    }
    return files;
}

// One text per file, however the folder is written.
std::string comparable(const std::string& fileName)
{
    return std::filesystem::absolute(std::filesystem::path(fileName)).lexically_normal().string();
}

// Whether `fileName` is one of the numbered snapshots: the running number is a file ID of 0 or
// more, padded with '0' to the number of digits.
bool isNumberedSnapshot(const std::string& fileName, const OutputFiles& snapshot)
{
    const std::string name = comparable(fileName);
    const std::string stem = comparable(snapshot.numberedStem);
    const std::string ending = ".xml";
    if (name.size() <= stem.size() + ending.size() || name.compare(0, stem.size(), stem) != 0 ||
        name.compare(name.size() - ending.size(), ending.size(), ending) != 0)
    {
        return false;
    }
    const std::string number = name.substr(stem.size(), name.size() - stem.size() - ending.size());
    if (!std::all_of(number.begin(), number.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
    {
        return false;
    }
    const std::size_t width = snapshot.numberOfFileIDDigits > 0 ? static_cast<std::size_t>(snapshot.numberOfFileIDDigits) : 1;
    return number.size() == width || (number.size() > width && number.front() != '0');
}

// Two methods writing one file would truncate and interleave each other's lines.
void refuseFilesWrittenTwice(const std::vector<ConstructionVariables>& records)
{
    std::vector<OutputFiles> files;
    for (const ConstructionVariables& record : records)
    {
        files.push_back(filesWrittenBy(record));
    }
    const auto refuse = [](const std::string& fileName) {
        throw "The output file " + fileName + " is written by more than one output method in StandardInput.";
    };
    std::set<std::string> named;
    for (const OutputFiles& method : files)
    {
        for (const std::string& fileName : method.names)
        {
            if (!named.insert(comparable(fileName)).second)
            {
                refuse(fileName);
            }
        }
    }
    for (std::size_t snapshot = 0; snapshot < files.size(); ++snapshot)
    {
        if (!files[snapshot].numbered)
        {
            continue;
        }
        for (std::size_t other = 0; other < files.size(); ++other)
        {
            for (const std::string& fileName : files[other].names)
            {
                if (other != snapshot && isNumberedSnapshot(fileName, files[snapshot]))
                {
                    refuse(fileName);
                }
            }
        }
    }
}

} // namespace

ConstructionVariables StandardInput::createOutputMethods(pugi::xml_node root, std::string folder,
                                                         const RiverSystemInformation& information) const
{
    const std::string outputFolder = normalisedFolder(std::move(folder)) + StandardInputReading::outputFolder;
    // Without the element every lookup below finds nothing: the standard outputs and the set-up
    // report with all their defaults.
    const pugi::xml_node outputMethods = childElement(root, "outputMethods");
    const StandardOutputCharacteristics standard = readStandardOutputCharacteristics(outputMethods, information);
    const bool createStandardOutputs = boolOfChild(outputMethods, "createStandardOutputs", true);
    checkStandardSecondaryOutputInterval(outputMethods, standard);

    std::vector<std::string> standardProperties;
    for (const Properties property : {Properties::elevation, Properties::activeLayerPerUnitBedSurfaceD50,
                                      Properties::activeLayerPerUnitBedSurfaceD84, Properties::bedslope,
                                      Properties::maximumWaterdepth})
    {
        standardProperties.push_back(CombinerVariables::typeOfRegularRiverReachPropertiesToString(property));
    }
    standardProperties.push_back(standardAccumulatedTransportEntry);
    ConstructionVariables lists;
    addStringVectorToConstructionVariables(lists, outputMethods, "regularRiverReachPropertiesForOutputStandard");
    if (!lists.labelledStrings.at("regularRiverReachPropertiesForOutputStandard").empty())
    {
        standardProperties = lists.labelledStrings.at("regularRiverReachPropertiesForOutputStandard");
    }

    std::vector<ConstructionVariables> records;
    // Numbered elements count from 1 and stop at the first number without an element.
    for (int number = 1;; ++number)
    {
        const std::string name = "regularOutput" + std::to_string(number);
        const pugi::xml_node node = childElement(outputMethods, name);
        if (!node)
        {
            break;
        }
        records.push_back(
            createSingleRegularOutputMethod(node, outputFolder, name + ".txt", information, standard, false, ""));
    }
    if (const pugi::xml_node node = childElement(outputMethods, "regularOutput"))
    {
        records.push_back(
            createSingleRegularOutputMethod(node, outputFolder, "regularOutput.txt", information, standard, false, ""));
    }
    for (int number = 1;; ++number)
    {
        const std::string name = "outputAccumulatedBedloadTransport" + std::to_string(number);
        const pugi::xml_node node = childElement(outputMethods, name);
        if (!node)
        {
            break;
        }
        records.push_back(createSingleOutputAccumulatedBedloadTransport(node, outputFolder, name, information, standard));
    }
    const pugi::xml_node unnumberedAccumulatedTransport = childElement(outputMethods, "outputAccumulatedBedloadTransport");
    if (unnumberedAccumulatedTransport)
    {
        records.push_back(createSingleOutputAccumulatedBedloadTransport(unnumberedAccumulatedTransport, outputFolder, "",
                                                                        information, standard));
    }
    if (const pugi::xml_node backupXML = childElement(outputMethods, "backupXML"))
    {
        records.push_back(snapshotRecord(backupXML, outputFolder, standard));
    }
    if (createStandardOutputs)
    {
        for (const std::string& property : standardProperties)
        {
            if (property == standardAccumulatedTransportEntry)
            {
                // The unnumbered element already writes the files without a stem.
                records.push_back(createSingleOutputAccumulatedBedloadTransport(
                    pugi::xml_node(), outputFolder, unnumberedAccumulatedTransport ? "standardOutput" : "", information,
                    standard));
            }
            else
            {
                records.push_back(createSingleRegularOutputMethod(pugi::xml_node(), outputFolder, "", information,
                                                                  standard, true, property));
            }
        }
    }
    if (!boolOfChild(outputMethods, "notOutputSimulationSetup", false))
    {
        records.push_back(simulationSetupRecord(childElement(outputMethods, "outputSimulationSetup"), outputFolder, standard));
    }
    refuseFilesWrittenTwice(records);

    ConstructionVariables result = strategyRecord(Interfaces::OutputMethods, "");
    result.labelledObjects["constitutingOutputMethodTypes"] = std::move(records);
    return result;
}

ConstructionVariables StandardInput::createSingleRegularOutputMethod(pugi::xml_node node, const std::string& path,
                                                                     const std::string& fileName,
                                                                     const RiverSystemInformation& information,
                                                                     const StandardOutputCharacteristics& standard,
                                                                     bool isStandardOutput, const std::string& property)
{
    const bool forVisualInterpretation =
        boolOfChild(node, "forVisualInterpretation", standard.forVisualInterpretationStandard);
    ConstructionVariables record = outputMethodRecord(
        forVisualInterpretation ? OutputTypes::OutputRegularRiverReachPropertiesForVisualInterpretation
                                : OutputTypes::OutputRegularRiverReachProperties,
        path);
    const char* const propertiesLabel = "regularRiverReachPropertiesForOutput";
    if (!addStringVectorToConstructionVariables(record, node, propertiesLabel))
    {
        if (!isStandardOutput)
        {
            throw std::string("The node regularRiverReachPropertiesForOutput is needed for the outputMethods in StandardInput.");
        }
        record.labelledStrings[propertiesLabel] = {property};
    }
    // A table of one property is named after it unless it has a name of its own.
    const std::vector<std::string>& properties = record.labelledStrings.at(propertiesLabel);
    std::string outputFile = properties.size() == 1 ? properties.front() + ".txt" : fileName;
    if (const pugi::xml_node name = childElement(node, "name"))
    {
        outputFile = ElementValueReading::trimmedText(name) + ".txt";
    }
    record.labelledStrings["outputFiles"] = {outputFile};
    addScheduleAndPrecision(record, node, standard);
    addReachIDs(record, node, information, standard);
    record.labelledInts["horizontalBarLength"] = {400};
    addBoolToConstructionVariables(record, node, "writeLineEachTimeStep", standard.schedule.writeLineEachTimeStep);
    addBoolToConstructionVariables(record, node, "outputTimeStepLength", standard.table.outputTimeStepLength);
    addBoolToConstructionVariables(record, node, "outputInitialValues", standard.table.outputInitialValues);
    addBoolToConstructionVariables(record, node, "printUpstreamMargins", standard.table.printUpstreamMargins);
    addBoolToConstructionVariables(record, node, "printDownstreamMargin", standard.table.printDownstreamMargin);
    addSecondaryOutputInterval(record, node, standard);
    return record;
}

ConstructionVariables StandardInput::createSingleOutputAccumulatedBedloadTransport(
    pugi::xml_node node, const std::string& path, const std::string& name, const RiverSystemInformation& information,
    const StandardOutputCharacteristics& standard)
{
    ConstructionVariables record = outputMethodRecord(OutputTypes::OutputAccumulatedBedloadTransport, path);
    std::vector<std::string>& outputFiles = record.labelledStrings["outputFiles"];
    if (!name.empty())
    {
        outputFiles.push_back(name);
    }
    if (const pugi::xml_node nameElement = childElement(node, "name"))
    {
        outputFiles = {ElementValueReading::trimmedText(nameElement)};
    }
    addBoolToConstructionVariables(record, node, "writeLineEachTimeStep", standard.schedule.writeLineEachTimeStep);
    addScheduleAndPrecision(record, node, standard);
    addReachIDs(record, node, information, standard);
    addBoolToConstructionVariables(record, node, "outputIncludingPoreVolume", true);
    addBoolToConstructionVariables(record, node, "outputDetailedFractional", false);
    return record;
}

bool StandardInput::addReachIDVectorToConstructionVariables(ConstructionVariables& record, pugi::xml_node parent,
                                                            const std::string& name,
                                                            const RiverSystemInformation& information)
{
    const pugi::xml_node list = childElement(parent, name);
    if (!list)
    {
        // Keeps the list a caller filled in beforehand.
        record.labelledInts[name];
        return false;
    }
    std::vector<int> reachIDs;
    for (pugi::xml_node entry : list.children())
    {
        if (entry.type() != pugi::node_element)
        {
            continue;
        }
        const std::string entryName = entry.name();
        // Entries of other names are left for the warning on unread elements.
        if (entryName != "reachID" && entryName != "branchID")
        {
            continue;
        }
        ElementValueReading::markConsulted(entry);
        const int id = StandardInputReading::numberOfElement(entry, 0);
        if (entryName == "reachID")
        {
            reachIDs.push_back(id);
        }
        else if (entryName == "branchID")
        {
            for (const RiverBranchForStandardInput& branch : information.branches)
            {
                if (branch.branchID == id)
                {
                    for (int cellID = branch.firstCellID; cellID < branch.firstCellID + branch.numberOfCells; ++cellID)
                    {
                        reachIDs.push_back(cellID - 1000);
                    }
                }
            }
        }
    }
    record.labelledInts[name] = std::move(reachIDs);
    return true;
}

} // namespace Kavrino
