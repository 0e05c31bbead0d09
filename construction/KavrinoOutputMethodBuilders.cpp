// The output method factory and the builder of the output container.

#include <string>
#include <utility>
#include <vector>

#include "construction/KavrinoBuilders.h"
#include "construction/KavrinoInterfaceRealisationBuilders.h"
#include "construction/RealisationTable.h"
#include "construction/RecordReader.h"
#include "engine/HighestOrderStructuresPointers.h"
#include "foundation/OwningLists.h"
#include "output/OutputAccumulatedBedloadTransport.h"
#include "output/OutputMethodType.h"
#include "output/OutputMethods.h"
#include "output/OutputRegularRiverReachProperties.h"
#include "output/OutputRegularRiverReachPropertiesForVisualInterpretation.h"
#include "output/OutputSimulationSetup.h"
#include "output/OutputVerbatimTranslationOfConstructionVariablesToXML.h"

namespace Kavrino
{

namespace
{

using Pointers = HighestOrderStructuresPointers;

// The values every output method needs, read after the parse and before the method's own labels.
OutputMethodSettings commonValues(const RecordReader& read)
{
    const MissingLabel missing = MissingLabel::neededFor("an OutputMethodType");
    OutputMethodSettings values;
    values.path = read.required<std::string>("path", missing);
    values.outputFiles = read.requiredList<std::string>("outputFiles", missing);
    values.writeLineEachTimeStep = read.required<bool>("writeLineEachTimeStep", missing);
    values.outputInterval = read.required<double>("outputInterval", missing);
    values.explicitTimesForOutput = read.requiredList<double>("explicitTimesForOutput", missing);
    values.precisionForOutput = read.required<int>("precisionForOutput", missing);
    return values;
}

// The four top-level objects every output method reads, taken when the method is constructed.
struct ModelParts
{
    const OverallParameters* overallParameters;
    const OverallMethods* overallMethods;
    const RiverSystemProperties* riverSystemProperties;
    const RiverSystemMethods* riverSystemMethods;
};

ModelParts modelParts(const Pointers& pointers)
{
    const char* const constructionOf = "an OutputMethodType";
    return {&pointers.builtOverallParameters(constructionOf), &pointers.builtOverallMethods(constructionOf),
            &pointers.builtRiverSystemProperties(constructionOf), &pointers.builtRiverSystemMethods(constructionOf)};
}

MissingLabel neededForOutputMethod(CombinerVariables::TypesOfOutputMethod type)
{
    return MissingLabel::neededFor("the OutputMethodType " + CombinerVariables::typeOfOutputMethodToString(type));
}

std::unique_ptr<OutputMethodType> verbatimTranslationToXML(const RecordReader& read, const Pointers& pointers)
{
    OutputMethodSettings common = commonValues(read);
    const MissingLabel missing =
        neededForOutputMethod(CombinerVariables::TypesOfOutputMethod::OutputVerbatimTranslationOfConstructionVariablesToXML);
    const bool overwriteFiles = read.required<bool>("overwriteFiles", missing);
    const int fileID = read.optional<int>("fileID", 0);
    const int numberOfFileIDDigits = read.required<int>("numberOfFileIDDigits", missing);
    const ModelParts model = modelParts(pointers);
    return std::make_unique<OutputVerbatimTranslationOfConstructionVariablesToXML>(
        overwriteFiles, fileID, numberOfFileIDDigits, std::move(common), model.overallParameters, model.overallMethods,
        model.riverSystemProperties, model.riverSystemMethods);
}

// The labels of both reach-property tables; the table for reading by eye also reads its bar length,
// in between.
struct ReachTableValues
{
    ReachPropertyTableSettings table;
    int horizontalBarLength = 0;
};

ReachTableValues reachTableValues(const RecordReader& read, CombinerVariables::TypesOfOutputMethod type)
{
    const MissingLabel missing = neededForOutputMethod(type);
    ReachTableValues values;
    ReachPropertyTableSettings& table = values.table;
    table.regularRiverReachPropertiesForOutput = read.requiredParsedList(
        "regularRiverReachPropertiesForOutput", missing, &CombinerVariables::stringToTypeOfRegularRiverReachProperties);
    table.reachIDsForOutput = read.requiredList<int>("reachIDsForOutput", missing);
    table.outputTimeStepLength = read.required<bool>("outputTimeStepLength", missing);
    table.outputInitialValues = read.required<bool>("outputInitialValues", missing);
    table.printUpstreamMargins = read.required<bool>("printUpstreamMargins", missing);
    table.printDownstreamMargin = read.required<bool>("printDownstreamMargin", missing);
    if (type == CombinerVariables::TypesOfOutputMethod::OutputRegularRiverReachPropertiesForVisualInterpretation)
    {
        values.horizontalBarLength = read.required<int>("horizontalBarLength", missing);
    }
    table.useSecondaryOutputInterval = read.optional<bool>("useSecondaryOutputInterval", false);
    // Without the secondary interval its four values are not read, whatever the record holds; the
    // method stores the settings' placeholders and writes them back into its record, but never uses them.
    if (table.useSecondaryOutputInterval)
    {
        table.referenceCellUserCellID = read.required<int>("referenceCellUserCellID", missing);
        table.referenceProperty =
            read.requiredParsed("referenceProperty", missing, &CombinerVariables::stringToTypeOfRegularRiverReachProperties);
        table.thresholdToBeExceeded = read.required<double>("thresholdToBeExceeded", missing);
        table.secondaryOutputInterval = read.required<double>("secondaryOutputInterval", missing);
    }
    return values;
}

std::unique_ptr<OutputMethodType> regularRiverReachProperties(const RecordReader& read, const Pointers& pointers)
{
    OutputMethodSettings common = commonValues(read);
    ReachTableValues values = reachTableValues(read, CombinerVariables::TypesOfOutputMethod::OutputRegularRiverReachProperties);
    const ModelParts model = modelParts(pointers);
    return std::make_unique<OutputRegularRiverReachProperties>(std::move(common), std::move(values.table),
                                                               model.overallParameters, model.overallMethods,
                                                               model.riverSystemProperties, model.riverSystemMethods);
}

std::unique_ptr<OutputMethodType> regularRiverReachPropertiesForVisualInterpretation(const RecordReader& read,
                                                                                    const Pointers& pointers)
{
    OutputMethodSettings common = commonValues(read);
    ReachTableValues values =
        reachTableValues(read, CombinerVariables::TypesOfOutputMethod::OutputRegularRiverReachPropertiesForVisualInterpretation);
    const ModelParts model = modelParts(pointers);
    return std::make_unique<OutputRegularRiverReachPropertiesForVisualInterpretation>(
        std::move(common), std::move(values.table), values.horizontalBarLength, model.overallParameters,
        model.overallMethods, model.riverSystemProperties, model.riverSystemMethods);
}

std::unique_ptr<OutputMethodType> accumulatedBedloadTransport(const RecordReader& read, const Pointers& pointers)
{
    OutputMethodSettings common = commonValues(read);
    const MissingLabel missing = neededForOutputMethod(CombinerVariables::TypesOfOutputMethod::OutputAccumulatedBedloadTransport);
    std::vector<int> reachIDsForOutput = read.requiredList<int>("reachIDsForOutput", missing);
    const bool outputIncludingPoreVolume = read.required<bool>("outputIncludingPoreVolume", missing);
    const bool outputDetailedFractional = read.required<bool>("outputDetailedFractional", missing);
    // The totals a continued run starts from; a set-up, or a snapshot of a run that has moved
    // nothing yet, has none and starts from 0.
    std::vector<double> accumulatedTransport = read.optionalList<double>("accumulatedTransport");
    const ModelParts model = modelParts(pointers);
    return std::make_unique<OutputAccumulatedBedloadTransport>(
        std::move(reachIDsForOutput), std::move(common), outputIncludingPoreVolume, model.overallParameters,
        model.overallMethods, model.riverSystemProperties, model.riverSystemMethods, outputDetailedFractional,
        std::move(accumulatedTransport));
}

// The report is written once and keeps a schedule of its own: the three schedule values are read
// like those of every output method but not passed on. The compilation date in its record is never
// read; a report states the build date of the program that writes it.
std::unique_ptr<OutputMethodType> simulationSetup(const RecordReader& read, const Pointers& pointers)
{
    OutputMethodSettings common = commonValues(read);
    const MissingLabel missing = neededForOutputMethod(CombinerVariables::TypesOfOutputMethod::OutputSimulationSetup);
    const std::vector<CombinerVariables::TypesOfCombinersAndInterfaces> setupPropertiesForOutput = read.requiredParsedList(
        "setupPropertiesForOutput", missing, &CombinerVariables::stringToTypeOfCombinersAndInterfaces);
    const bool printSimulationID = read.required<bool>("printSimulationID", missing);
    const std::string simulationID = printSimulationID ? read.required<std::string>("simulationID", missing) : std::string();
    const bool printSimulationName = read.required<bool>("printSimulationName", missing);
    const std::string simulationName =
        printSimulationName ? read.required<std::string>("simulationName", missing) : std::string();
    const bool printStartingTime = read.required<bool>("printStartingTime", missing);
    const bool printModelVersion = read.required<bool>("printModelVersion", missing);
    const ModelParts model = modelParts(pointers);
    return std::make_unique<OutputSimulationSetup>(setupPropertiesForOutput, printSimulationID, simulationID,
                                                   printSimulationName, simulationName, printStartingTime,
                                                   printModelVersion, std::move(common.path), std::move(common.outputFiles),
                                                   common.precisionForOutput, model.overallParameters,
                                                   model.overallMethods, model.riverSystemProperties,
                                                   model.riverSystemMethods);
}

const RealisationTable<OutputMethodType, CombinerVariables::TypesOfOutputMethod>& outputMethodTypes()
{
    using Type = CombinerVariables::TypesOfOutputMethod;
    static const RealisationTable<OutputMethodType, Type> table(
        "outputMethodTypeBuilder", &CombinerVariables::stringToTypeOfOutputMethod, "Invalid Output Method Type",
        {{Type::OutputVerbatimTranslationOfConstructionVariablesToXML, &verbatimTranslationToXML},
         {Type::OutputRegularRiverReachProperties, &regularRiverReachProperties},
         {Type::OutputRegularRiverReachPropertiesForVisualInterpretation, &regularRiverReachPropertiesForVisualInterpretation},
         {Type::OutputAccumulatedBedloadTransport, &accumulatedBedloadTransport},
         {Type::OutputSimulationSetup, &simulationSetup}});
    return table;
}

} // namespace

std::unique_ptr<OutputMethodType> KavrinoInterfaceRealisationBuilders::outputMethodTypeBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return outputMethodTypes().build(record, pointers, children);
}

std::unique_ptr<OutputMethods> KavrinoBuilders::outputMethodsBuilder(const ConstructionVariables& record,
                                                                     const HighestOrderStructuresPointers& pointers)
{
    const RecordReader read(record);
    const std::string label = "constitutingOutputMethodTypes";
    const std::vector<ConstructionVariables>& records =
        read.requiredNestedRecords(label, MissingLabel::neededFor("OutputMethods"));
    std::vector<std::unique_ptr<OutputMethodType>> built;
    built.reserve(records.size());
    for (const ConstructionVariables& nestedRecord : records)
    {
        built.push_back(generalBuilder(nestedRecord, pointers).release<OutputMethodType>(label));
    }
    auto result = std::make_unique<OutputMethods>(viewOf(built));
    releaseFromLastToFirst(built);
    return result;
}

} // namespace Kavrino
