// A long run of the example, measured: both headwaters driven by a year-long hourly hydrograph, the
// example's constant sediment supply, run for the given number of days. Prints the water balance
// (the outlet's discharge against the sum of the inflows at every line of the reach table), the
// sediment balance per fraction (what was fed against what left the outlet plus what the bed gained,
// between the first and the last snapshot) and the program's peak resident memory. Exits with 1 when
// the run fails or a balance misses by more than the given relative tolerance.
//   long_run_balance DAYS FOLDER [TOLERANCE]     (TOLERANCE defaults to 1e-9)
// scripts/long-run.sh runs it at two run lengths.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <locale>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "foundation/CellIDConversions.h"
#include "foundation/ConstructionVariables.h"
#include "output/OutputVerbatimTranslationOfConstructionVariablesToXML.h"
#include "state/RegularRiverReachProperties.h"
#include "support/ConstructionRecords.h"
#include "support/ModelState.h"
#include "support/ProgramRuns.h"
#include "support/SetUpEdits.h"
#include "support/TabDelimitedTables.h"

namespace
{

using namespace Kavrino;
using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
namespace fs = std::filesystem;

constexpr double hour = 3600.0;
constexpr double day = 24.0 * hour;
constexpr double year = 365.0 * day;

std::string number(double value)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text.precision(17);
    text << value;
    return text.str();
}

// Relative to the base flow: a snowmelt season around early summer, a daily melt cycle and a storm
// every eleven days that rises within hours and recedes over two days.
double hydrographFactor(double t)
{
    const double pi = std::acos(-1.0);
    const double season = 0.6 * std::exp(-std::pow((t / year - 0.45) / 0.12, 2.0));
    const double daily = 0.1 * std::sin(2.0 * pi * (t / day - 0.6)) * season / 0.6;
    const double sinceStorm = std::fmod(t, 11.0 * day);
    const double storm = 1.5 * (1.0 - std::exp(-sinceStorm / (3.0 * hour))) * std::exp(-sinceStorm / (2.0 * day));
    return 0.6 + season + daily + storm;
}

// The discharge series of the upstream margin cell above each headwater, hourly for a year.
ConstructionVariables hydrographModifierSet(const ModelState& setUp)
{
    std::vector<ConstructionVariables> series;
    for (const RiverReachProperties& cell : setUp.cells())
    {
        if (!cell.upstreamMarginCell)
        {
            continue;
        }
        const double baseFlow = cell.regularRiverReachProperties.discharge;
        std::vector<ConstructionVariables> entries;
        for (double t = 0.0; t <= year + hour / 2.0; t += hour)
        {
            entries.push_back(TestRecord(Interfaces::TimeSeriesEntry)
                                  .doubles("elapsedSeconds", {t})
                                  .doubles("doubleValue", {baseFlow * hydrographFactor(t)}));
        }
        series.push_back(TestRecord(Interfaces::TimeSeries)
                             .ints("userCellID", {CellIDConversions::getUserCellIDcorrespondingToRealCellID(
                                                     cell.internalDownstreamCellID,
                                                     setUp.riverSystem->regularRiverSystemProperties.cellIDMap)})
                             .bools("margin", {true})
                             .bools("surplusInsteadOfAbsoluteValues", {false})
                             .strings("property", {"discharge"})
                             .objects("timeSeries", std::move(entries)));
    }
    const ConstructionVariables modifier =
        TestRecord(Interfaces::ChangeRateModifiersType, "InputPropertyTimeSeriesLinearlyInterpolated")
            .strings("correspondingGeneralFlowMethod", {"WaterFlowMethodsInGeneral"})
            .bools("ensureModificationAgainstOtherChangeRateModifiers", {true})
            .objects("timeSeriesInputs", std::move(series));
    return TestRecord(Interfaces::ChangeRateModifiersForSingleFlowMethod)
        .objects("constitutingChangeRateModifiersTypes", {modifier});
}

std::string longRunSetUp(const fs::path& example, const ModelState& setUp, double days)
{
    const std::string seconds = number(days * day);
    return editedSetUp(
        example,
        allOf({overallParameter("labelledDoubles", "finishSeconds", seconds.c_str()),
               outputMethodSetting("OutputRegularRiverReachProperties", "labelledDoubles", "outputInterval", "86400"),
               // Discharges to the last digit: the water balance is then limited by the sums, not the text.
               outputMethodSetting("OutputRegularRiverReachProperties", "labelledInts", "precisionForOutput", "16"),
               outputMethodSetting("OutputRegularRiverReachPropertiesForVisualInterpretation", "labelledDoubles",
                                   "outputInterval", "2592000"),
               outputMethodSetting("OutputAccumulatedBedloadTransport", "labelledDoubles", "outputInterval", "86400"),
               // A snapshot at the start and one after the last step.
               outputMethodSetting("OutputVerbatimTranslationOfConstructionVariablesToXML", "labelledDoubles",
                                   "outputInterval", seconds.c_str()),
               [&](pugi::xml_node model)
               {
                   pugi::xml_node sets =
                       model.select_node("//changeRateModifiers/ObjectVectorItem/labelledObjects/"
                                         "constitutingChangeRateModifiersForSingleFlowMethods")
                           .node();
                   if (!sets || sets.first_child())
                   {
                       throw std::string("the example's change-rate modifiers are not the empty set expected");
                   }
                   OutputVerbatimTranslationOfConstructionVariablesToXML::appendChildNodeCorrespondingToConstructionVariables(
                       sets, hydrographModifierSet(setUp), "ObjectVectorItem", 16);
               }}));
}

int measure(double days, const fs::path& folder, double tolerance)
{
    const fs::path example = fs::path(KAVRINO_EXAMPLES_DIR) / "ConfluenceSetup.xml";
    const ModelState setUp(example);
    fs::remove_all(folder);
    fs::create_directories(folder / "Output");
    std::ofstream(folder / "setup.xml", std::ios::binary) << longRunSetUp(example, setUp, days);

    const auto start = std::chrono::steady_clock::now();
    const ProgramRun run = runProgram(fs::path(KAVRINO_PROGRAM_DIR) / "kavrino", {"setup.xml"}, "", folder);
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "Run of " << days << " days: exit status " << run.exitStatus << ", " << wallSeconds
              << " s, peak resident memory " << run.peakResidentKilobytes << " kB\n";
    if (run.exitStatus != 0)
    {
        std::cout << run.standardError;
        return 1;
    }
    bool closes = true;

    // Uniform discharge stores no water: at every line the outlet carries what the headwaters receive.
    const std::vector<int> headwaters = setUp.headwaterUserCellIDs();
    const std::string outletColumn = "discharge_Reach" + std::to_string(setUp.outletUserCellID());
    double worstWater = 0.0;
    double smallestInflow = 1e300;
    double largestInflow = 0.0;
    const std::vector<std::map<std::string, double>> lines = rowsOf(folder / "Output/ReachProperties.txt");
    for (const std::map<std::string, double>& line : lines)
    {
        double inflow = 0.0;
        for (int headwater : headwaters)
        {
            inflow += line.at("discharge_UpstreamMarginAtReach" + std::to_string(headwater));
        }
        worstWater = std::max(worstWater, std::fabs(line.at(outletColumn) - inflow) / inflow);
        smallestInflow = std::min(smallestInflow, inflow);
        largestInflow = std::max(largestInflow, inflow);
    }
    std::cout << "Water: " << lines.size() << " lines, inflow " << smallestInflow << " to " << largestInflow
              << " m3/s, largest relative miss at the outlet " << worstWater << "\n";
    closes = closes && lines.size() >= static_cast<std::size_t>(days) && worstWater <= tolerance;

    // Sediment, fraction by fraction, between the two snapshots.
    const ModelState first(folder / "Output/Snapshot0000.xml");
    const ModelState last(folder / "Output/Snapshot0001.xml");
    const double elapsed = last.overallParameters->elapsedSeconds - first.overallParameters->elapsedSeconds;
    const std::vector<std::map<std::string, double>> transport = rowsOf(folder / "Output/Transport_ABT-DetailedFractional.txt");
    std::map<std::string, double> atLastSnapshot;
    for (const std::map<std::string, double>& row : transport)
    {
        if (row.at("ElapsedSeconds") <= last.overallParameters->elapsedSeconds * (1.0 + 1e-11))
        {
            atLastSnapshot = row;
        }
    }
    const std::vector<double>& diameters = setUp.overallParameters->fractionalGrainDiameters;
    const std::vector<double> supply = setUp.supplyRates();
    const std::vector<double> before = first.storedVolumes();
    const std::vector<double> after = last.storedVolumes();
    std::cout << "Sediment over " << elapsed << " s (fed, left the outlet, gained by the bed, relative miss):\n";
    for (std::size_t i = 0; i < diameters.size(); ++i)
    {
        std::ostringstream column;
        column.imbue(std::locale::classic());
        column << "AccumulatedBedloadTransport_Reach" << setUp.outletUserCellID() << "_NormalGrains_Fraction" << diameters[i] << "m";
        const double fed = supply.at(i) * elapsed;
        const double left = atLastSnapshot.at(column.str());
        const double gained = after.at(i) - before.at(i);
        const double miss = std::fabs(fed - left - gained) / fed;
        std::cout << "  " << diameters[i] << " m: " << number(fed) << " " << number(left) << " " << number(gained) << " "
                  << miss << "\n";
        closes = closes && miss <= tolerance;
    }
    std::cout << (closes ? "Balances close.\n" : "A balance does not close.\n");
    return closes ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::cerr << "usage: long_run_balance DAYS FOLDER [TOLERANCE]\n";
        return 2;
    }
    try
    {
        return measure(std::atof(argv[1]), argv[2], argc > 3 ? std::atof(argv[3]) : 1e-9);
    }
    catch (const std::string& message)
    {
        std::cerr << message << "\n";
    }
    catch (const std::exception& error)
    {
        std::cerr << error.what() << "\n";
    }
    return 1;
}
