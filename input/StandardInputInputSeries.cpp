/*
 * Turns the spreadsheets of discharge and sediment input into nested construction records.
 * Discharge and continuous sediment input become lists of time series, one record per source
 * branch or per spreadsheet row, while instantaneous inputs are gathered into one record per
 * reach. The sediment readers find a row's reach through the network's location map, fetch its
 * grain mixture scaled to a sum of 1, and multiply that mixture by a solid volume or rate. The
 * network information must therefore already hold its branches, cell locations, treated grain
 * types and fraction diameters. Nothing is kept between calls, since each sediment reader builds
 * its own mixture cache.
 */
#include "input/StandardInput.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "construction/KavrinoBuilders.h"
#include "engine/HighestOrderStructuresPointers.h"
#include "foundation/Grains.h"
#include "foundation/StringTools.h"
#include "input/RiverSystemInformation.h"
#include "input/StandardInputReading.h"

namespace Kavrino
{

namespace
{

using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
using Properties = CombinerVariables::TypesOfRegularRiverReachProperties;
using StandardInputReading::Spreadsheet;
using StandardInputReading::normalisedFolder;
using StandardInputReading::requiredColumn;
using StandardInputReading::requiredDoubleColumn;
using StandardInputReading::requiredIntColumn;
using StandardInputReading::strategyRecord;

// Appended to the base folder by the two sediment readers only; the discharge reader is handed its
// input folder directly.
const char* const inputSubfolder = StandardInputReading::dischargeAndOtherInputsFolder;

// An optional bool column: its cells, or the default for every row.
std::vector<bool> boolsOrDefault(const Spreadsheet& spreadsheet, const std::string& header, std::size_t rows,
                                 bool defaultValue)
{
    // A null pointer marks an absent header. The default is then repeated for each row, so callers
    // can index the result by row without asking whether the column existed.
    const std::vector<std::string>* column = StandardInputReading::optionalColumn(spreadsheet, header);
    return column == nullptr ? std::vector<bool>(rows, defaultValue) : StringTools::stringVectorToBoolVector(*column);
}

std::string propertyText(Properties property)
{
    return CombinerVariables::typeOfRegularRiverReachPropertiesToString(property);
}

// Builds the part that discharge and sediment series share, each single value wrapped in a list of
// one. The flags that tell the two kinds apart, such as surplusInsteadOfAbsoluteValues, are added
// by the callers afterwards. The ID expected here is the user's, without the offset of 1000.
ConstructionVariables timeSeriesRecord(int userCellID, bool margin, Properties property,
                                       std::vector<ConstructionVariables> entries)
{
    ConstructionVariables series = strategyRecord(Interfaces::TimeSeries, "");
    series.labelledInts["userCellID"] = {userCellID};
    series.labelledBools["margin"] = {margin};
    series.labelledStrings["property"] = {propertyText(property)};
    series.labelledObjects["timeSeries"] = std::move(entries);
    return series;
}

// Holds the time alone; the caller adds the value, under "doubleValue" for a discharge and under
// "grainsValue" for a sediment mixture.
ConstructionVariables timeSeriesEntryRecord(double elapsedSeconds)
{
    ConstructionVariables entry = strategyRecord(Interfaces::TimeSeriesEntry, "");
    entry.labelledDoubles["elapsedSeconds"] = {elapsedSeconds};
    return entry;
}

// Kilometrages are matched as text, as both spreadsheets write them.
// `spreadsheet` names the spreadsheet in the message, such as "SedimentInputs".
int reachIDAt(const RiverSystemInformation& information, int branchID, const std::string& kilometrage,
              const std::string& spreadsheet)
{
    // Because the key holds the kilometrage as text, "1.5" and "1.50" are different places even
    // within the same branch.
    const auto cell = information.cellIDsByLocation.find(std::make_pair(branchID, kilometrage));
    if (cell == information.cellIDsByLocation.end())
    {
        // The concatenation makes this a std::string, so a handler for const char* would not catch
        // it.
        throw "A location (branchID and kilometrage) used in " + spreadsheet +
            " has not been defined in the longitudinal profile yet.";
    }
    // The location map holds record IDs, which lie 1000 above the user's: a cell stored as 1003 is
    // returned as 3.
    return cell->second - 1000;
}

// Grain-size distributions by name, each read once and scaled to a sum of 1, for one reading of
// one input spreadsheet.
class NormalisedCompositions
{
public:
    // Opens no file; distributions are read on first request. The network information is kept by
    // reference and has to outlive this object.
    NormalisedCompositions(const std::string& baseFolder, const RiverSystemInformation& information,
                           bool inputUpperBoundaryInsteadOfMeanGrainDiameter,
                           bool useArithmeticMeanInsteadOfGeometricMeanForFractionGrainDiameters,
                           double lowerDiameterBoundaryForFinestFraction)
        : distributionFolder(baseFolder + StandardInputReading::grainSizeDistributionsFolder),
          information(information),
          inputUpperBoundaryInsteadOfMeanGrainDiameter(inputUpperBoundaryInsteadOfMeanGrainDiameter),
          useArithmeticMean(useArithmeticMeanInsteadOfGeometricMeanForFractionGrainDiameters),
          lowerDiameterBoundaryForFinestFraction(lowerDiameterBoundaryForFinestFraction)
    {
    }

    // The returned reference points into the map. A std::map never moves its elements when others
    // are inserted, so the reference stays valid for later requests, but only as long as this
    // object lives.
    const Grains& of(const std::string& name)
    {
        const std::map<std::string, Grains>::const_iterator cached = byName.find(name);
        if (cached != byName.end())
        {
            return cached->second;
        }
        // The distribution reader refuses a mixture whose amounts sum to 0, which could not be scaled.
        const std::pair<std::vector<double>, ConstructionVariables> distribution =
            StandardInput::createFractionalGrainDiametersAndGrainsConstructionVariablesFromSpreadsheet(
                distributionFolder + name + ".txt", inputUpperBoundaryInsteadOfMeanGrainDiameter, useArithmeticMean,
                lowerDiameterBoundaryForFinestFraction, information.treatedGrainTypes);
        // Amounts are matched to fractions by position, so the file's diameters are held against
        // the network's before any amount is used.
        StandardInputReading::requireModelFractionDiameters(distribution.first, information.fractionalGrainDiameters);
        // The builder hands over ownership of the Grains object; the unique_ptr deletes it once
        // the scaled copy has been made.
        const std::unique_ptr<Grains> grains =
            KavrinoBuilders::generalBuilder(distribution.second, HighestOrderStructuresPointers())
                .release<Grains>("GrainSizeDistribution");
        // Amounts of 20, 30 and 50 have a volume of 100 and become 0.2, 0.3 and 0.5. Callers rely
        // on this sum of 1: multiplying the mixture by a volume then gives exactly that volume,
        // split over the fractions.
        Grains normalised = *grains * (1.0 / grains->getOverallVolume());
        // Reached only after reading and checking have succeeded, so a failed distribution leaves
        // no entry behind.
        return byName.emplace(name, std::move(normalised)).first->second;
    }

private:
    const std::string distributionFolder;
    const RiverSystemInformation& information;
    const bool inputUpperBoundaryInsteadOfMeanGrainDiameter;
    const bool useArithmeticMean;
    const double lowerDiameterBoundaryForFinestFraction;
    // Keyed by the distribution's name as written in the spreadsheet, without folder or ".txt".
    std::map<std::string, Grains> byName;
};

} // namespace

// Takes the folder of the discharge files itself, not the base folder that the sediment readers
// expect. A source branch whose first cell has the record ID 1001 yields a series for user cell 1
// with the margin flag set.
std::vector<ConstructionVariables>
StandardInput::createDischargeTimeSeriesFromSpreadsheets(std::string inputFolder, const RiverSystemInformation& information)
{
    inputFolder = normalisedFolder(std::move(inputFolder));
    std::vector<ConstructionVariables> result;
    for (const RiverBranchForStandardInput& branch : information.branches)
    {
        // Branches that are not sources get no series, and no discharge file is looked for on
        // their behalf.
        if (!branch.isSourceBranch)
        {
            continue;
        }
        const Spreadsheet spreadsheet = StandardInputReading::readSpreadsheet(
            inputFolder + StandardInputReading::branchFileName(branch.branchID, "Discharge"));
        const std::vector<double> times = requiredDoubleColumn(
            spreadsheet, "ElapsedSeconds",
            "The column ElapsedSeconds is needed within discharge spreadsheets for StandardInput input reader.");
        const std::vector<double> discharges = requiredDoubleColumn(
            spreadsheet, "DischargeInM3PerS",
            "The column DischargeInM3PerS is needed within discharge spreadsheets for StandardInput input reader.");
        // Zero is permitted, so a branch may run dry for part of the series.
        StandardInputReading::requireOfColumn(spreadsheet, "DischargeInM3PerS", discharges,
                                              StandardInputReading::ValueRequirement::NotNegative);

        std::vector<ConstructionVariables> entries;
        entries.reserve(times.size());
        // One entry per row, pairing both columns by index and keeping the file's order; times are
        // not sorted here.
        for (std::size_t row = 0; row < times.size(); ++row)
        {
            ConstructionVariables entry = timeSeriesEntryRecord(times[row]);
            entry.labelledDoubles["doubleValue"] = {discharges[row]};
            entries.push_back(std::move(entry));
        }
        // The water enters through the upstream margin cell above the branch's first cell.
        ConstructionVariables series =
            timeSeriesRecord(branch.firstCellID - 1000, true, Properties::discharge, std::move(entries));
        // The values are the discharge itself, not an amount added to one.
        series.labelledBools["surplusInsteadOfAbsoluteValues"] = {false};
        result.push_back(std::move(series));
    }
    return result;
}

std::vector<ConstructionVariables> StandardInput::createSedimentInputTimeSeriesFromSpreadsheets(
    std::string folder, const RiverSystemInformation& information, bool inputUpperBoundaryInsteadOfMeanGrainDiameter,
    bool useArithmeticMeanInsteadOfGeometricMeanForFractionGrainDiameters, double lowerDiameterBoundaryForFinestFraction,
    double poreVolumeFraction)
{
    folder = normalisedFolder(std::move(folder));
    const std::string inputFolder = folder + inputSubfolder;
    std::vector<ConstructionVariables> result;
    // The spreadsheet is optional: without it the result is empty, and the column requirements
    // below are never reached.
    if (!StringTools::fileExists(inputFolder + "SedimentInputs.txt"))
    {
        return result;
    }
    const Spreadsheet inputs = StandardInputReading::readSpreadsheet(inputFolder + "SedimentInputs.txt");
    const std::vector<int> branchIDs = requiredIntColumn(
        inputs, "BranchIDs", "The column BranchIDs is needed in the SedimentInputs spreadsheet for StandardInput input reader.");
    const std::vector<std::string>& kilometrages =
        requiredColumn(inputs, "KilometrageUpstreamDirected",
                       "The column KilometrageUpstreamDirected is needed for the SedimentInputs spreadsheets within "
                       "StandardInput input reader.");
    const std::vector<std::string>& distributions =
        requiredColumn(inputs, "GrainSizeDistribution",
                       "The column GrainSizeDistribution is needed for the SedimentInputs spreadsheets within "
                       "StandardInput input reader.");
    const std::vector<std::string>& seriesNames =
        requiredColumn(inputs, "SedimentInputTimeSeries",
                       "The column SedimentInputTimeSeries is needed for the SedimentInputs spreadsheets within "
                       "StandardInput input reader.");
    // The branch column sets the number of rows; the other columns are indexed by it.
    const std::size_t rows = branchIDs.size();
    // Without this column each row adds to the regular deposition rate.
    const std::vector<bool> replacing =
        boolsOrDefault(inputs, "ReplacingRegularDepositionRateInsteadOfAddingToIt", rows, false);
    // Without this column the rates count as including pores and are reduced to their solid share.
    const std::vector<bool> includingPoreVolume = boolsOrDefault(inputs, "InputIncludingPoreVolume", rows, true);

    // Created once outside the loop, so rows that name the same distribution share one reading of
    // its file.
    NormalisedCompositions compositions(folder, information, inputUpperBoundaryInsteadOfMeanGrainDiameter,
                                        useArithmeticMeanInsteadOfGeometricMeanForFractionGrainDiameters,
                                        lowerDiameterBoundaryForFinestFraction);
    for (std::size_t row = 0; row < rows; ++row)
    {
        // Looked up first, so an unknown place stops the row before its distribution and series
        // files are opened.
        const int reachID = reachIDAt(information, branchIDs[row], kilometrages[row], "SedimentInputs");
        const Grains& composition = compositions.of(distributions[row]);
        // Each row reads its own series file and yields its own record, even if two rows name the
        // same file or the same place.
        const Spreadsheet series =
            StandardInputReading::readSpreadsheet(inputFolder + seriesNames[row] + ".txt");
        const std::vector<double> times =
            requiredDoubleColumn(series, "ElapsedSeconds",
                                 "The column ElapsedSeconds is needed within sediment input weighting factor time "
                                 "series spreadsheets for StandardInput input reader.");
        const std::vector<double> rates =
            requiredDoubleColumn(series, "SedimentInputInM3PerS",
                                 "The column SedimentInputInM3PerS is needed within sediment input weighting factor "
                                 "time series spreadsheets for StandardInput input reader.");
        StandardInputReading::requireOfColumn(series, "SedimentInputInM3PerS", rates,
                                              StandardInputReading::ValueRequirement::NotNegative);
        // Rates with pores become solid volumes.
        const double solidShare = includingPoreVolume[row] ? 1.0 - poreVolumeFraction : 1.0;

        std::vector<ConstructionVariables> entries;
        entries.reserve(times.size());
        for (std::size_t entryRow = 0; entryRow < times.size(); ++entryRow)
        {
            ConstructionVariables entry = timeSeriesEntryRecord(times[entryRow]);
            // With a rate of 0.02, pores included and a pore fraction of 0.3, the solid rate is
            // 0.02 * 0.7 = 0.014; a mixture of 0.25 and 0.75 then becomes 0.0035 and 0.0105. A
            // rate of 0 still produces an entry, which marks a pause in the input.
            entry.labelledObjects["grainsValue"] = {(composition * (rates[entryRow] * solidShare)).createConstructionVariables()};
            entries.push_back(std::move(entry));
        }
        ConstructionVariables inputSeries =
            timeSeriesRecord(reachID, false, Properties::depositionRate, std::move(entries));
        // The spreadsheet asks whether to replace, the record whether to add, hence the negation.
        inputSeries.labelledBools["surplusInsteadOfAbsoluteValues"] = {!replacing[row]};
        // Set for sediment input alone; discharge series carry no such label.
        inputSeries.labelledBools["finalInsteadOfInitialAdding"] = {true};
        result.push_back(std::move(inputSeries));
    }
    return result;
}

std::map<int, ConstructionVariables> StandardInput::createMapFromCellIDToInstantaneousSedimentInputsFromSpreadsheet(
    std::string folder, const RiverSystemInformation& information, bool inputUpperBoundaryInsteadOfMeanGrainDiameter,
    bool useArithmeticMeanInsteadOfGeometricMeanForFractionGrainDiameters, double lowerDiameterBoundaryForFinestFraction,
    double poreVolumeFraction)
{
    folder = normalisedFolder(std::move(folder));
    const std::string path = folder + inputSubfolder + "InstantaneousSedimentInputs.txt";
    std::map<int, ConstructionVariables> result;
    if (!StringTools::fileExists(path))
    {
        return result;
    }
    const Spreadsheet inputs = StandardInputReading::readSpreadsheet(path);
    const std::vector<int> branchIDs =
        requiredIntColumn(inputs, "BranchIDs",
                          "The column BranchIDs is needed in the InstantaneousSedimentInputs spreadsheet for StandardInput "
                          "input reader.");
    const std::vector<std::string>& kilometrages =
        requiredColumn(inputs, "KilometrageUpstreamDirected",
                       "The column KilometrageUpstreamDirected is needed for the InstantaneousSedimentInputs spreadsheet "
                       "within StandardInput input reader.");
    const std::vector<std::string>& distributions =
        requiredColumn(inputs, "GrainSizeDistribution",
                       "The column GrainSizeDistribution is needed for the InstantaneousSedimentInputs spreadsheet within "
                       "StandardInput input reader.");
    const std::vector<double> volumes =
        requiredDoubleColumn(inputs, "InputVolumesInM3",
                             "The column InputVolumesInM3 is needed in the InstantaneousSedimentInputs spreadsheet for "
                             "StandardInput input reader.");
    // Zero passes, and such a row is still stored as an input without volume.
    StandardInputReading::requireOfColumn(inputs, "InputVolumesInM3", volumes,
                                          StandardInputReading::ValueRequirement::NotNegative);
    const std::vector<double> times =
        requiredDoubleColumn(inputs, "ElapsedSeconds",
                             "The column ElapsedSeconds is needed in the InstantaneousSedimentInputs spreadsheet for "
                             "StandardInput input reader.");
    const std::vector<bool> includingPoreVolume = boolsOrDefault(inputs, "InputIncludingPoreVolume", branchIDs.size(), true);

    NormalisedCompositions compositions(folder, information, inputUpperBoundaryInsteadOfMeanGrainDiameter,
                                        useArithmeticMeanInsteadOfGeometricMeanForFractionGrainDiameters,
                                        lowerDiameterBoundaryForFinestFraction);
    // By reach ID, so the cells come out in ascending order; rows keep their file order.
    for (std::size_t row = 0; row < branchIDs.size(); ++row)
    {
        const int reachID =
            reachIDAt(information, branchIDs[row], kilometrages[row], "InstantaneousSedimentInputs");
        const Grains& composition = compositions.of(distributions[row]);
        const double volume = includingPoreVolume[row] ? volumes[row] * (1.0 - poreVolumeFraction) : volumes[row];
        // Of 100 m3 including pores, a pore fraction of 0.3 leaves 70 m3 of solids, which the
        // mixture splits over its fractions.
        ConstructionVariables input = (composition * volume).createConstructionVariables();

        // Several rows may name the same reach: the first creates the record, later ones extend
        // it.
        std::map<int, ConstructionVariables>::iterator cell = result.find(reachID);
        if (cell == result.end())
        {
            cell = result
                       .emplace(reachID, strategyRecord(Interfaces::AdditionalRiverReachMethodType,
                                                        CombinerVariables::typeOfAdditionalRiverReachPropertyAndMethodToString(
                                                            CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod::
                                                                InstantaneousSedimentInputs)))
                       .first;
        }
        // This list and the next run in parallel: entry i of one belongs to entry i of the other,
        // so both must grow together. Rows for reach 3 at 7200 s and then 3600 s give the times
        // 7200, 3600, with their mixtures in the same order.
        cell->second.labelledDoubles["elapsedSeconds"].push_back(times[row]);
        cell->second.labelledObjects["sedimentInputs"].push_back(std::move(input));
    }
    return result;
}

} // namespace Kavrino
