// The example set-up, run by the program as a user runs it: it finishes, and its outputs account for
// every grain of sediment: what the headwaters were fed equals what left the outlet plus what the bed
// gained, fraction by fraction, between the first and the last snapshot.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <locale>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "construction/KavrinoBuilders.h"
#include "engine/HighestOrderStructuresPointers.h"
#include "foundation/CellIDConversions.h"
#include "foundation/Grains.h"
#include "input/VerbatimTranslationFromXMLToConstructionVariables.h"
#include "state/GeometricalChannelBehaviour.h"
#include "state/OverallParameters.h"
#include "state/RegularRiverReachProperties.h"
#include "state/RiverReachProperties.h"
#include "state/RiverSystemProperties.h"
#include "support/ProgramRuns.h"
#include "support/TemporaryFolderTest.h"

namespace Kavrino
{
namespace
{

const char* const exampleName = "ConfluenceSetup.xml";

// The state of the model in a set-up or snapshot file, rebuilt as the program builds it.
struct State
{
    explicit State(const std::filesystem::path& file)
    {
        pugi::xml_document document;
        const pugi::xml_parse_result parsed = document.load_file(file.c_str());
        if (!parsed)
        {
            throw std::string("cannot read ") + file.string() + ": " + parsed.description();
        }
        const ConstructionVariables model =
            VerbatimTranslationFromXMLToConstructionVariables().convertUserInputXMLIntoConstructionVariables(document, "");
        HighestOrderStructuresPointers pointers;
        overallParameters = KavrinoBuilders::overallParametersBuilder(model.labelledObjects.at("overallParameters").at(0), pointers);
        pointers.overallParameters = overallParameters.get();
        riverSystem = KavrinoBuilders::riverSystemPropertiesBuilder(model.labelledObjects.at("riverSystemProperties").at(0), pointers);
    }

    const std::vector<RiverReachProperties>& cells() const { return riverSystem->regularRiverSystemProperties.cellProperties; }

    // Solid volume per fraction in the strata of the reaches (m^3).
    std::vector<double> storedVolumes() const
    {
        std::vector<double> total;
        for (const RiverReachProperties& cell : cells())
        {
            if (cell.upstreamMarginCell || cell.downstreamMarginCell)
            {
                continue;
            }
            const RegularRiverReachProperties& values = cell.regularRiverReachProperties;
            for (const Grains& layer : values.strataPerUnitBedSurface)
            {
                add(total, cell.geometricalChannelBehaviour
                               ->convertActiveWidthAndSedimentVolumePerUnitBedSurfaceIntoOverallActiveSedimentVolume(
                                   values.activeWidth, layer)
                               .getOverallFractionalAbundance(),
                    values.length);
            }
        }
        return total;
    }

    // What the upstream margin cells feed into the headwaters per second (m^3/s per fraction).
    std::vector<double> supplyRates() const
    {
        std::vector<double> total;
        for (const RiverReachProperties& cell : cells())
        {
            if (cell.upstreamMarginCell)
            {
                add(total, cell.regularRiverReachProperties.erosionRate.getOverallFractionalAbundance(), 1.0);
            }
        }
        return total;
    }

    int outletUserCellID() const
    {
        const std::size_t outlet = cells().size() - 2;
        return CellIDConversions::getUserCellIDcorrespondingToRealCellID(static_cast<int>(outlet),
                                                                         riverSystem->regularRiverSystemProperties.cellIDMap);
    }

    static void add(std::vector<double>& total, const std::vector<double>& values, double factor)
    {
        total.resize(values.size(), 0.0);
        for (std::size_t i = 0; i < values.size(); ++i)
        {
            total[i] += values[i] * factor;
        }
    }

    std::unique_ptr<OverallParameters> overallParameters;
    std::unique_ptr<RiverSystemProperties> riverSystem;
};

// The row of a tab-delimited output table whose first column is the given elapsed time, by column name.
std::map<std::string, double> rowAt(const std::filesystem::path& table, double elapsedSeconds)
{
    std::ifstream in(table);
    std::string line;
    std::getline(in, line);
    std::vector<std::string> header;
    std::istringstream names(line);
    for (std::string name; std::getline(names, name, '\t');)
    {
        header.push_back(name);
    }
    while (std::getline(in, line))
    {
        std::istringstream cells(line);
        cells.imbue(std::locale::classic());
        std::map<std::string, double> row;
        for (const std::string& name : header)
        {
            cells >> row[name];
        }
        // The table writes twelve digits after the point.
        if (std::fabs(row["ElapsedSeconds"] - elapsedSeconds) <= 1e-11 * elapsedSeconds)
        {
            return row;
        }
    }
    return {};
}

// The first column of a tab-delimited output table, below its header.
std::vector<double> elapsedSecondsColumn(const std::filesystem::path& table)
{
    std::ifstream in(table);
    std::string line;
    std::getline(in, line);
    std::vector<double> times;
    while (std::getline(in, line))
    {
        std::istringstream cells(line);
        cells.imbue(std::locale::classic());
        double time = 0.0;
        cells >> time;
        times.push_back(time);
    }
    return times;
}

class ExampleRunTest : public TemporaryFolderTest
{
protected:
    ExampleRunTest() : TemporaryFolderTest("ExampleRunTest") {}
};

TEST_F(ExampleRunTest, FinishesAndItsSedimentBalanceClosesPerFraction)
{
    std::filesystem::copy_file(std::filesystem::path(KAVRINO_EXAMPLES_DIR) / exampleName, folder / exampleName);
    std::filesystem::create_directories(folder / "Output");
    const ProgramRun run = runProgram(std::filesystem::path(KAVRINO_PROGRAM_DIR) / "kavrino", {exampleName}, "", folder);
    ASSERT_EQ(run.standardError, "");
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_NE(run.standardOutput.find("Finished successfully...\n"), std::string::npos);

    // The snapshots are numbered from the start of the run on, one per scheduled output.
    std::vector<std::filesystem::path> snapshots;
    for (int id = 0;; ++id)
    {
        char name[32];
        std::snprintf(name, sizeof name, "Output/Snapshot%04d.xml", id);
        if (!std::filesystem::exists(folder / name))
        {
            break;
        }
        snapshots.push_back(folder / name);
    }
    ASSERT_GE(snapshots.size(), 2u);
    const State setUp(folder / exampleName);
    const State first(snapshots.front());
    const State last(snapshots.back());
    const double start = first.overallParameters->elapsedSeconds;
    const double end = last.overallParameters->elapsedSeconds;
    // A simulated day with a scheduled output every hour.
    EXPECT_EQ(start, 0.0);
    EXPECT_GT(end, 20.0 * 3600.0);

    // A line at the end of the first step at least an hour after the last one, however long the steps
    // (about a minute here), one line however many hours a step passes; and a last line at the end.
    const std::vector<double> lineTimes = elapsedSecondsColumn(folder / "Output/Transport_ABT-OverallVolume.txt");
    ASSERT_GE(lineTimes.size(), 3u);
    double previous = start;
    for (std::size_t line = 0; line + 1 < lineTimes.size(); ++line)
    {
        EXPECT_GE(lineTimes[line] - previous, 3600.0) << "line " << line;
        EXPECT_LT(lineTimes[line] - previous, 3600.0 + 120.0) << "line " << line;
        previous = lineTimes[line];
    }
    EXPECT_NEAR(lineTimes[lineTimes.size() - 2], end, 1e-11 * end);
    EXPECT_GE(lineTimes.back(), setUp.overallParameters->finishSeconds);

    // The transport table writes its scheduled line in the same step as the snapshot.
    const std::map<std::string, double> transport = rowAt(folder / "Output/Transport_ABT-DetailedFractional.txt", end);
    ASSERT_FALSE(transport.empty()) << "no transport line at " << end << " s";
    const std::vector<double>& diameters = setUp.overallParameters->fractionalGrainDiameters;
    const std::vector<double> supply = setUp.supplyRates();
    const std::vector<double> storedBefore = first.storedVolumes();
    const std::vector<double> storedAfter = last.storedVolumes();
    ASSERT_EQ(supply.size(), diameters.size());
    for (std::size_t i = 0; i < diameters.size(); ++i)
    {
        std::ostringstream column;
        column << "AccumulatedBedloadTransport_Reach" << setUp.outletUserCellID() << "_NormalGrains_Fraction" << diameters[i]
               << "m";
        SCOPED_TRACE(column.str());
        ASSERT_EQ(transport.count(column.str()), 1u);
        const double input = supply[i] * (end - start);
        const double output = transport.at(column.str());
        const double gained = storedAfter[i] - storedBefore[i];
        EXPECT_GT(input, 1.0);
        EXPECT_GT(output, 1.0);
        EXPECT_NEAR(input, output + gained, 1e-9 * input);
    }
}

} // namespace
} // namespace Kavrino
