/*
 * Runs the StandardInput reading on a small three-branch river network and compares the cell
 * records, branch list, reach table and error texts with values worked out in the tests. For the
 * fixture-based tests, SetUp writes a complete set of input files into a temporary folder and
 * builds two records from the default XML. A test then changes files or XML strings, and read()
 * assembles the XML afresh and reads the folder with those earlier records. Accessor functions
 * walk the nested labelled records of the result, and parameterised suites repeat one body over
 * profile columns, grain headers and faulty inputs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "construction/KavrinoBuilders.h"
#include "engine/FlowTypeMethods.h"
#include "engine/HighestOrderStructuresPointers.h"
#include "engine/OverallMethods.h"
#include "input/StandardInput.h"
#include "state/OverallParameters.h"
#include "state/RiverSystemProperties.h"
#include "support/TemporaryFolderTest.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

using GrainKinds = CombinerVariables::TypesOfGrains;
using Result = std::pair<ConstructionVariables, RiverSystemInformation>;

// Expected as the downstream ID of whatever has nothing below it: the outlet branch in the branch
// list and the outlet cell in the river system record.
const int largestInt = std::numeric_limits<int>::max();
// The expected depths are compared to 1e-9, so this has to be the constant that the engine
// calculates with; a rounded 9.81 would shift a depth by about one part in ten thousand.
const double gravity = 9.80665;

// Branches 1 and 2 join into the outlet branch 3; two rows each, four fractions of 1, 2, 4 and 8 cm.
// The topology lists branch 2 first.
const std::string topology = "BranchIDs\tDownstreamBranchIDs\n2\t3\n1\t3\n";
// Cells are separated by tabs, and the row constants below hold their six values in this order. A
// test that combines this header with its own rows has to keep to that order as well.
const std::string profileHeader = "KilometrageUpstreamDirected\tElevationInM\tChannelWidthInM\tAlluviumThicknessInM\t"
                                  "StrataGrainSizeDistribution\tSurfaceLayerGrainSizeDistribution\n";
// The two rows lie 0.5 km apart and drop 5 m, so the first reach is 500 m long with a slope of
// 0.01. The last row's length comes from the first row of branch 3 at kilometrage 1.0, again 500
// m.
const std::string branch1Rows = "2.0\t111\t4\t1.0\tStrata\tSurface\n1.5\t106\t4\t1.0\tStrata\tSurface\n";
// The reaches are 550 m (1.8 to 1.25) and 250 m (1.25 to 1.0 on branch 3) long. Unequal lengths
// keep a mix-up of the two branches from going unnoticed.
const std::string branch2Rows = "1.8\t108.25\t3\t1.0\tStrata\tSurface\n1.25\t105\t3\t1.0\tStrata\tSurface\n";
// The trailing zero of 0.50 matters to the tests: the reach table and the location keys repeat the
// text of the profile, while sills find the same row by its number.
const std::string branch3Rows = "1.0\t100\t6\t1.0\tStrata\tSurface\n0.50\t96\t6\t1.0\tStrata\tSurface\n";
// The strata mixture's proportions are 4:2:1:1, the surface mixture's even.
const std::string strataDistribution = "GrainDiameterInCM\tNormalGrains\n1\t2\n2\t1\n4\t0.5\n8\t0.5\n";
// Each fraction holds a quarter, so the cumulative shares are 25, 50, 75 and 100 %. The coarsest
// and finest layers of a cell can thus be told from the strata mixture by their first fraction,
// 1/4 against 1/2.
const std::string surfaceDistribution = "GrainDiameterInCM\tNormalGrains\n1\t1\n2\t1\n4\t1\n8\t1\n";

// The outlet kilometrage 0.1 gives the last reach, at 0.50, its 400 m. With the pore volume flag
// false, an alluvium thickness of 1.0 m is taken as solid volume without conversion.
const std::string defaultOverallParameters =
    "<inputUpperBoundaryInsteadOfMeanGrainDiameter>false</inputUpperBoundaryInsteadOfMeanGrainDiameter>"
    "<kilometrageOfSimulationOutlet>0.1</kilometrageOfSimulationOutlet>"
    "<thicknessInputsIncludingPoreVolume>false</thicknessInputsIncludingPoreVolume>"
    "<elapsedSeconds>0</elapsedSeconds><finishSeconds>3600</finishSeconds>";
// v = 6.5 sqrt(g h S) (an exponent of 0 leaves out the grain sizes) with the radius taken as the depth.
const std::string defaultRiverSystemMethods =
    "<strataSorting><realisationType>TwoLayerWithContinuousUpdate</realisationType>"
    "<useInitialGrainSizesForConstantLayerThickness>false</useInitialGrainSizesForConstantLayerThickness>"
    "<layerThickness>0.5</layerThickness></strataSorting>"
    "<flowResistance><realisationType>FixedPowerLawFlowResistance</realisationType><factor>6.5</factor>"
    "<exponent>0</exponent><accuracyForTerminatingIteration>1e-13</accuracyForTerminatingIteration>"
    "<useApproximationsForHydraulicRadius>true</useApproximationsForHydraulicRadius></flowResistance>"
    "<sedimentEnergySlopeCalculationMethod><realisationType>ReturnWaterEnergyslope</realisationType>"
    "</sedimentEnergySlopeCalculationMethod>";

// Fixture with a complete network in a temporary folder. Its members are public because the fault
// cases are plain functions that receive the fixture by reference and change its files and XML
// strings from outside the class.
class RiverNetworkReading : public TemporaryFolderTest
{
public:
    RiverNetworkReading() : TemporaryFolderTest("kavrino_river_network") {}

    // Leaves a state in which read() succeeds without further changes, so a test states just what
    // differs from the default network.
    void SetUp() override
    {
        // Has to come first, since the lines below work inside the folder of the base class.
        TemporaryFolderTest::SetUp();
        // Output is created too although no input lies there: the reading writes its reach table
        // into that folder and stops with an error when it is absent.
        for (const char* subfolder : {"LongitudinalProfile", "DischargeAndOtherInputs", "GrainSizeDistributions", "Output"})
        {
            std::filesystem::create_directories(folder / subfolder);
        }
        write("LongitudinalProfile/BranchTopology.txt", topology);
        write("LongitudinalProfile/Branch1Profile.txt", profileHeader + branch1Rows);
        write("LongitudinalProfile/Branch2Profile.txt", profileHeader + branch2Rows);
        write("LongitudinalProfile/Branch3Profile.txt", profileHeader + branch3Rows);
        // The first row supplies the starting discharge of 2; the value 5 at 3600 s must not reach
        // the initial state.
        write("DischargeAndOtherInputs/Branch1Discharge.txt", "ElapsedSeconds\tDischargeInM3PerS\n0\t2\n3600\t5\n");
        // No discharge file is written for branch 3. Its starting discharge is the sum of its
        // inflows, 2 + 1.5 = 3.5.
        write("DischargeAndOtherInputs/Branch2Discharge.txt", "ElapsedSeconds\tDischargeInM3PerS\n0\t1.5\n");
        write("GrainSizeDistributions/Strata.txt", strataDistribution);
        write("GrainSizeDistributions/Surface.txt", surfaceDistribution);
        // The records of the sections read before the network, from the default set-up.
        pugi::xml_document document;
        // The node is merely a handle into document, so document has to stay alive while root is
        // in use.
        const pugi::xml_node root = load(document);
        // Built once from the default strings. A test that later changes overallParameters or
        // riverSystemMethods alters the XML that read() parses, but not these two records.
        overallParametersRecord = StandardInput().createOverallParameters(root, base());
        overallMethodsRecord = StandardInput().createOverallMethods(root);
    }

    // Tests use this to replace a file from SetUp as well as to add one, and rely on nothing of
    // the earlier content remaining.
    void write(const std::string& name, const std::string& content) { writeFile(name, content); }
    // Takes a single file or a whole folder. A name that does not exist is no error for
    // remove_all, so a misspelt name would leave the network unchanged and the expected failure
    // would not appear.
    void remove(const std::string& name) { std::filesystem::remove_all(folder / name); }

    std::string base() const { return folder.string(); }
    std::string path(const std::string& name) const { return (folder / name).string(); }

    // Assembles the XML from the current member strings, so changes made after SetUp take effect
    // at the next call. The caller owns the document and must keep it as long as the returned
    // node.
    pugi::xml_node load(pugi::xml_document& document) const
    {
        std::string text = "<KAVRINO_StandardInput>";
        // A false flag leaves the element out altogether, which gives a different error from an
        // empty string; that one still yields an element, just without children.
        if (withOverallParameters)
        {
            text += "<overallParameters>" + overallParameters + "</overallParameters>";
        }
        if (withRiverSystemMethods)
        {
            text += "<riverSystemMethods>" + riverSystemMethods + "</riverSystemMethods>";
        }
        text += "</KAVRINO_StandardInput>";
        // The assembled text is printed when parsing fails, since tests edit the strings by hand.
        // EXPECT lets the function go on and return whatever node the document has.
        EXPECT_TRUE(document.load_string(text.c_str())) << text;
        return document.document_element();
    }

    // Runs the reading under test. It has an effect besides its result, as it writes
    // Output/ReachIDExplanations.txt, and it passes on exceptions, which the failure tests catch
    // through thrownText.
    Result read() const
    {
        pugi::xml_document document;
        const pugi::xml_node root = load(document);
        // The XML comes from the current strings, but the two records come from SetUp unless the
        // test has assigned new ones.
        return StandardInput().createRiverSystemPropertiesAndRiverSystemInformation(root, base(), overallParametersRecord,
                                                                                    overallMethodsRecord);
    }

    // Children of the overallParameters element as text. An empty string keeps the element but
    // leaves it without children.
    std::string overallParameters = defaultOverallParameters;
    // Children of the riverSystemMethods element. Text put in front wins over a later element of
    // the same name, which one test uses to swap a method without editing the default.
    std::string riverSystemMethods = defaultRiverSystemMethods;
    bool withOverallParameters = true;
    bool withRiverSystemMethods = true;
    // Result of createOverallParameters for the default XML; read() hands it over, and the
    // simulation test builds its OverallParameters from it.
    ConstructionVariables overallParametersRecord;
    // Result of createOverallMethods. It has to be assigned anew when a test changes a method
    // whose choice the reading takes from this record.
    ConstructionVariables overallMethodsRecord;
};

// Returns a reference into the given record, so the caller must hold the record in a variable:
// cellsOf(read().first) would dangle once the statement ends. The list holds one cell per profile
// row, in cell ID order.
const std::vector<ConstructionVariables>& cellsOf(const ConstructionVariables& riverSystem)
{
    return riverSystem.labelledObjects.at("regularRiverSystemProperties").at(0).labelledObjects.at("cellProperties");
}

// Uses at() throughout, so a missing label or an empty list ends the test with an exception
// instead of quietly adding an empty entry.
const ConstructionVariables& regularOf(const ConstructionVariables& cell)
{
    return cell.labelledObjects.at("regularRiverReachProperties").at(0);
}

// Takes the first value of the list, as single quantities are stored as lists of length one.
double doubleOf(const ConstructionVariables& record, const std::string& label)
{
    return record.labelledDoubles.at(label).at(0);
}

// The values are amounts, not shares: they add up to the layer's volume. For 0.5 of the strata
// mixture (4:2:1:1) they are 0.25, 0.125, 0.0625 and 0.0625. Just the first grain type is looked
// at, which suffices for networks with normal grains alone.
const std::vector<double>& fractionsOf(const ConstructionVariables& grains)
{
    return grains.labelledObjects.at("constitutingGrainTypes").at(0).labelledDoubles.at("fractionalAbundance");
}

// Sums the fractions, so for a layer the result is its thickness as volume per unit of bed
// surface. An empty list gives 0.
double volumeOf(const ConstructionVariables& grains)
{
    const std::vector<double>& fractions = fractionsOf(grains);
    // The start value 0.0 makes the sum run in double; with an int 0 each partial sum would be cut
    // to a whole number and a layer of 0.5 would give 0.
    return std::accumulate(fractions.begin(), fractions.end(), 0.0);
}

// Binary mode keeps the line ends as they are in the file. A file that cannot be opened gives an
// empty string, so a comparison with expected text fails instead of throwing.
std::string contentOf(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// ----- Numbering, links and the reach table -----

TEST_F(RiverNetworkReading, NumbersTheBranchesInOrderWithTheOutletLast)
{
    const RiverSystemInformation information = read().second;
    // Field order matters, since the rows below are filled by position: four ints, two doubles,
    // two flags.
    struct ExpectedBranch
    {
        int branchID, downstreamBranchID, numberOfCells, firstCellID;
        double upstreamKilometrage, initialDischarge;
        bool isSourceBranch, isOutletBranch;
    };
    // Branches are ordered by number although the topology lists 2 first. Cell IDs start at 1001
    // and continue across branches: two cells each give the first IDs 1001, 1003 and 1005. Branch
    // 3 appears just as a downstream ID in the topology and is still listed, as the outlet.
    const std::vector<ExpectedBranch> expected{{1, 3, 2, 1001, 2.0, 2.0, true, false},
                                               {2, 3, 2, 1003, 1.8, 1.5, true, false},
                                               {3, largestInt, 2, 1005, 1.0, 3.5, false, true}};
    // ASSERT rather than EXPECT, because the loop indexes the branches by the expected size and
    // would read past the end of a shorter list.
    ASSERT_EQ(information.branches.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        const RiverBranchForStandardInput& branch = information.branches[i];
        EXPECT_EQ(branch.branchID, expected[i].branchID) << i;
        EXPECT_EQ(branch.downstreamBranchID, expected[i].downstreamBranchID) << i;
        EXPECT_EQ(branch.numberOfCells, expected[i].numberOfCells) << i;
        EXPECT_EQ(branch.firstCellID, expected[i].firstCellID) << i;
        EXPECT_EQ(branch.upstreamKilometrage, expected[i].upstreamKilometrage) << i;
        // An exact comparison holds here: 2.0, 1.5 and their sum 3.5 have no rounding error in
        // binary.
        EXPECT_EQ(branch.initialDischarge, expected[i].initialDischarge) << i;
        EXPECT_EQ(branch.isSourceBranch, expected[i].isSourceBranch) << i;
        EXPECT_EQ(branch.isOutletBranch, expected[i].isOutletBranch) << i;
    }
    // The key pairs the branch with the kilometrage as written in the profile, so 0.50 is not
    // shortened to 0.5. The branch has to be part of the key because two branches may share a
    // kilometrage.
    const std::map<std::pair<int, std::string>, int> locations{{{1, "2.0"}, 1001}, {{1, "1.5"}, 1002},
                                                               {{2, "1.8"}, 1003}, {{2, "1.25"}, 1004},
                                                               {{3, "1.0"}, 1005}, {{3, "0.50"}, 1006}};
    EXPECT_EQ(information.cellIDsByLocation, locations);
    EXPECT_EQ(information.treatedGrainTypes, std::vector<GrainKinds>{GrainKinds::NormalGrains});
    // Diameters are read in cm and kept in m, so 1, 2, 4 and 8 cm become 0.01 to 0.08, in
    // ascending order.
    EXPECT_EQ(information.fractionalGrainDiameters, (std::vector<double>{0.01, 0.02, 0.04, 0.08}));
}

TEST_F(RiverNetworkReading, WritesTheReachTableAnew)
{
    write("Output/ReachIDExplanations.txt", "an older table that is longer than the new one\n\n\n\n\n\n\n\n\n\n\n\n\n\n");
    // The result is dropped; the table written on the way is what counts.
    read();
    // The reach ID counts from 1 through all branches, unlike the cell ID, which starts at 1001:
    // cell 1003, the first of branch 2, is reach 3. The whole file is compared, so added or
    // missing text shows.
    EXPECT_EQ(contentOf(path("Output/ReachIDExplanations.txt")),
              "ReachID\tBranchID\tKilometrage\n1\t1\t2.0\n2\t1\t1.5\n3\t2\t1.8\n4\t2\t1.25\n5\t3\t1.0\n6\t3\t0.50\n");
}

TEST_F(RiverNetworkReading, LinksEveryLastCellToTheFirstCellOfItsDownstreamBranch)
{
    const Result result = read();
    const std::vector<ConstructionVariables>& cells = cellsOf(result.first);
    // The returned record is the river system's own: the outlet drains into the largest int.
    const std::vector<std::pair<int, int>> links{{1001, 1002}, {1002, 1005}, {1003, 1004},
                                                 {1004, 1005}, {1005, 1006}, {1006, largestInt}};
    // Within a branch to the next row; a last row to the downstream branch's first row; the outlet to
    // the outlet kilometrage 0.1.
    const std::vector<double> lengths{500.0, 500.0, 550.0, 250.0, 500.0, 400.0};
    // Each cell carries its branch's discharge: both rows of branch 3 already have the joined 3.5,
    // since the tributaries enter at its first cell.
    const std::vector<double> discharges{2.0, 2.0, 1.5, 1.5, 3.5, 3.5};
    ASSERT_EQ(cells.size(), links.size());
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        EXPECT_EQ(cells[i].labelledInts.at("cellID").at(0), links[i].first) << i;
        // Cells 1002 and 1004, the last of branches 1 and 2, both point to 1005. Their downstream
        // ID is therefore not simply the next cell ID.
        EXPECT_EQ(cells[i].labelledInts.at("downstreamCellID").at(0), links[i].second) << i;
        // A tolerance is needed because a length comes from a difference of kilometrages, and (1.8
        // - 1.25) * 1000 is not exactly 550 in binary.
        EXPECT_NEAR(doubleOf(regularOf(cells[i]), "length"), lengths[i], 1e-9) << i;
        EXPECT_EQ(doubleOf(regularOf(cells[i]), "discharge"), discharges[i]) << i;
    }
}

TEST_F(RiverNetworkReading, NumbersBranchesNumericallyNotAsText)
{
    // The leading zero of 02 is dropped when the ID is read, so the reading looks for
    // Branch2Profile.txt. As text without that zero, 2 would sort after 10.
    write("LongitudinalProfile/BranchTopology.txt", "BranchIDs\tDownstreamBranchIDs\n10\t20\n02\t20\n");
    write("LongitudinalProfile/Branch10Profile.txt", profileHeader + branch1Rows);
    write("LongitudinalProfile/Branch2Profile.txt", profileHeader + branch2Rows);
    write("LongitudinalProfile/Branch20Profile.txt", profileHeader + branch3Rows);
    // Without a time column the file is still accepted, since DischargeInM3PerS is looked up by
    // its header. Branch 2 uses the discharge file from SetUp, and branch 20 needs none as the
    // outlet.
    write("DischargeAndOtherInputs/Branch10Discharge.txt", "DischargeInM3PerS\n2\n");
    const RiverSystemInformation information = read().second;
    std::vector<std::pair<int, int>> firstCells;
    for (const RiverBranchForStandardInput& branch : information.branches)
    {
        firstCells.emplace_back(branch.branchID, branch.firstCellID);
    }
    // Numbers may have gaps; cell IDs have none. Branch 2 takes 1001 and 1002, branch 10 the next
    // two, and branch 20 starts at 1005.
    EXPECT_EQ(firstCells, (std::vector<std::pair<int, int>>{{2, 1001}, {10, 1003}, {20, 1005}}));
    EXPECT_EQ(contentOf(path("Output/ReachIDExplanations.txt")),
              "ReachID\tBranchID\tKilometrage\n1\t2\t1.8\n2\t2\t1.25\n3\t10\t2.0\n4\t10\t1.5\n5\t20\t1.0\n6\t20\t0.50\n");
}

// ----- The initial state -----

TEST_F(RiverNetworkReading, ComputesSlopesAndFlowFromTheOutletUp)
{
    const Result result = read();
    const std::vector<ConstructionVariables>& cells = cellsOf(result.first);
    // (elevation - downstream elevation) / length; the downstream margin lies 400 m below the outlet at the
    // slope of the outlet's inflow, (100 - 96) / 500.
    const std::vector<double> slopes{5.0 / 500, 6.0 / 500, 3.25 / 550, 5.0 / 250, 4.0 / 500, 3.2 / 400};
    // The outlet branch carries 2.0 + 1.5 = 3.5 m3/s.
    const std::vector<double> discharges{2.0, 2.0, 1.5, 1.5, 3.5, 3.5};
    const std::vector<double> widths{4.0, 4.0, 3.0, 3.0, 6.0, 6.0};
    ASSERT_EQ(cells.size(), slopes.size());
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        const ConstructionVariables& regular = regularOf(cells[i]);
        // Q = w h v with v = 6.5 sqrt(g h S): h = (Q / (6.5 w sqrt(g S)))^(2/3).
        const double depth = std::pow(discharges[i] / (6.5 * widths[i] * std::sqrt(gravity * slopes[i])), 2.0 / 3.0);
        // Cell 1002 shows the step across a junction: from 106 m down to 100 m on branch 3 over
        // 500 m, a slope of 0.012. For the outlet, 0.008 over 400 m puts the downstream margin 3.2
        // m lower, at 92.8 m.
        EXPECT_NEAR(doubleOf(regular, "bedslope"), slopes[i], 1e-12) << i;
        EXPECT_NEAR(doubleOf(regular, "waterEnergyslope"), slopes[i], 1e-12) << i;
        // Both sediment slopes equal the water energy slope here because the default method is
        // ReturnWaterEnergyslope; with another method they need not.
        EXPECT_NEAR(doubleOf(regular, "sedimentEnergyslope"), slopes[i], 1e-12) << i;
        EXPECT_NEAR(doubleOf(regular, "unreducedSedimentEnergyslope"), slopes[i], 1e-12) << i;
        EXPECT_NEAR(doubleOf(regular, "maximumWaterdepth"), depth, 1e-9) << i;
        // Follows from continuity. For the first cell, 2 / (4 * 0.392) gives about 1.27 m/s, which
        // 6.5 sqrt(g h S) yields as well.
        EXPECT_NEAR(doubleOf(regular, "flowVelocity"), discharges[i] / (widths[i] * depth), 1e-8) << i;
    }
}

TEST_F(RiverNetworkReading, LeavesTheSedimentSlopesOfAMethodThatDoesNotReadTheWaterSlope)
{
    // The first element of a name counts: ReturnBedslope does not read the water energy slope.
    riverSystemMethods = "<sedimentEnergySlopeCalculationMethod><realisationType>ReturnBedslope</realisationType>"
                         "</sedimentEnergySlopeCalculationMethod>" +
                         defaultRiverSystemMethods;
    pugi::xml_document document;
    // The record has to be rebuilt: the one from SetUp still names ReturnWaterEnergyslope, and
    // read() would pass it on despite the changed XML.
    overallMethodsRecord = StandardInput().createOverallMethods(load(document));
    const Result result = read();
    for (const ConstructionVariables& cell : cellsOf(result.first))
    {
        // The steepest bed slope in this network is 5 / 250 = 0.02, so 0.4 cannot come from the
        // elevations; it shows that the flow computation did not write these two fields.
        EXPECT_EQ(doubleOf(regularOf(cell), "sedimentEnergyslope"), 0.4);
        EXPECT_EQ(doubleOf(regularOf(cell), "unreducedSedimentEnergyslope"), 0.4);
    }
}

// ----- Cell records -----

TEST_F(RiverNetworkReading, GivesEveryRowItsLayersRoughnessAndSill)
{
    const Result result = read();
    const std::vector<ConstructionVariables>& cells = cellsOf(result.first);
    // D84 of the even surface mixture, log-linear between 4 cm (75 %) and 8 cm (100 %).
    const double surfaceD84 = 0.04 * std::pow(2.0, 0.36);
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        const ConstructionVariables& regular = regularOf(cells[i]);
        const std::vector<ConstructionVariables>& strata = regular.labelledObjects.at("strataPerUnitBedSurface");
        // ASSERT protects the indexing of strata[0] and strata[1] below.
        ASSERT_EQ(strata.size(), 2u);
        // The alluvium of 1.0 m is split into a top layer of the sorting method's layerThickness,
        // 0.5, and the remaining 0.5 below.
        EXPECT_NEAR(volumeOf(strata[0]), 0.5, 1e-12) << i;
        // The top layer has the surface mixture: 0.5 / 4 = 0.125 in the first fraction.
        EXPECT_NEAR(fractionsOf(strata[0]).at(0), 0.125, 1e-12) << i;
        EXPECT_NEAR(volumeOf(strata[1]), 0.5, 1e-12) << i;
        // The lower layer has the strata mixture: 4/8 of 0.5 = 0.25. Swapped layers would exchange
        // the two numbers while both volumes stayed at 0.5.
        EXPECT_NEAR(fractionsOf(strata[1]).at(0), 0.25, 1e-12) << i;
        EXPECT_FALSE(regular.labelledBools.at("sillOccurence").at(0)) << i;
        // Without a Sills.txt the elevation and the factor hold -9999 as a sign that there is
        // none, so code should consult sillOccurence before using them.
        EXPECT_EQ(doubleOf(regular, "sillTopEdgeElevation"), -9999.0) << i;
        const ConstructionVariables& sill = cells[i].labelledObjects.at("sillProperties").at(0);
        EXPECT_EQ(doubleOf(sill, "poleniFactor"), -9999.0) << i;
        // The overfall width is filled in even without a sill and equals the cell's own active
        // width.
        EXPECT_EQ(doubleOf(sill, "overfallWidth"), doubleOf(regular, "activeWidth")) << i;
        const ConstructionVariables& roughness = cells[i]
                                                     .labelledObjects.at("additionalRiverReachProperties")
                                                     .at(0)
                                                     .labelledObjects.at("constitutingAdditionalRiverReachPropertyTypes")
                                                     .at(0);
        // The profile has no bedrock roughness column, so the roughness is the D84 of the surface
        // mixture. 84 % lies (84 - 75) / 25 = 0.36 of the way from 4 to 8 cm, which gives 0.0513
        // m.
        EXPECT_NEAR(doubleOf(roughness, "equivalentGrainDiameter"), surfaceD84, 1e-12) << i;
    }
}

TEST_F(RiverNetworkReading, StartsTheChangeRecordsOfHeadwaterCellsAtZero)
{
    const Result result = read();
    const std::vector<ConstructionVariables>& cells = cellsOf(result.first);
    // The first rows of the source branches 1 and 2 are copied into the upstream margin cells.
    const std::vector<double> expected{0.0, 0.2, 0.0, 0.2, 0.2, 0.2};
    // Cells 0 and 2 are the first rows of branches 1 and 2. Cell 4 starts branch 3 but receives
    // inflow from above, so it keeps the non-zero start value like the remaining cells.
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        for (const char* change : {"erosionRate", "depositionRate", "erosion", "deposition", "erosionPerUnitBedSurface",
                                   "depositionPerUnitBedSurface"})
        {
            // 0.2 is the sum over the grain fractions. The failure text names the cell and the
            // record, because one line checks six records for each of six cells.
            EXPECT_NEAR(volumeOf(regularOf(cells[i]).labelledObjects.at(change).at(0)), expected[i], 1e-12)
                << i << " " << change;
        }
    }
}

// A bedload flow that keeps the rates of the margin cells; its capacity formula is never asked here.
ConstructionVariables bedloadKeepingMarginRates()
{
    // The nested records are filled from the inside out. Assigning a record to a labelledObjects
    // entry copies it, so anything set on it afterwards would be lost to the outer record.
    ConstructionVariables capacity;
    // The interface type and the realisation name together tell generalBuilder what to build; it
    // receives nothing but the record and the pointers.
    capacity.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::CalcBedloadCapacity;
    capacity.realisationType = "RickenmannBedloadCapacityBasedOnq";
    capacity.labelledBools["correctionForBedloadWeightAtSteepSlopes"] = {false};
    ConstructionVariables hiding;
    hiding.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::CalcHidingFactors;
    hiding.realisationType = "NoHiding";
    // A method used by another method is stored as a list under its label, even when there is just
    // one.
    capacity.labelledObjects["hidingFactorsCalculationMethod"] = {hiding};
    ConstructionVariables bedload;
    bedload.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::SedimentFlowTypeMethods;
    bedload.realisationType = "BedloadFlowMethods";
    bedload.labelledDoubles = {{"maximumFractionOfActiveLayerToBeEroded", {0.5}},
                               {"maximumRelativeTwoCellBedSlopeChange", {0.5}}};
    bedload.labelledBools["preventZeroOrNegativeBedSlopes"] = {false};
    bedload.labelledObjects["bedLoadCapacityCalculationMethod"] = {capacity};
    ConstructionVariables sediment;
    sediment.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::SedimentFlowMethods;
    sediment.realisationType = "SedimentFlowMethods";
    // With false, the margin cells keep the rates they were given on reading. The test depends on
    // this: recalculated rates would hide what the copied first rows contain.
    sediment.labelledBools["updateErosionRatesInMarginCells"] = {false};
    sediment.labelledObjects["constitutingSedimentFlowMethodsTypes"] = {bedload};
    return sediment;
}

TEST_F(RiverNetworkReading, BuildsASimulationWhoseUpstreamMarginsCarryNothingIntoTheirReaches)
{
    const ConstructionVariables riverSystemRecord = read().first;
    // Holds plain addresses, while the unique pointers below own the objects. These have to live
    // to the end of the test, as methods and river system may refer to one another through it.
    HighestOrderStructuresPointers pointers;
    const std::unique_ptr<OverallParameters> overall =
        KavrinoBuilders::overallParametersBuilder(overallParametersRecord, pointers);
    // Entered before the next builder runs, because that one gets pointers as its argument. The
    // order is parameters, methods, river system, then the sediment flow.
    pointers.overallParameters = overall.get();
    const std::unique_ptr<OverallMethods> methods = KavrinoBuilders::overallMethodsBuilder(overallMethodsRecord, pointers);
    pointers.overallMethods = methods.get();
    const std::unique_ptr<RiverSystemProperties> riverSystem =
        KavrinoBuilders::riverSystemPropertiesBuilder(riverSystemRecord, pointers);
    // generalBuilder returns a general holder; release takes the object out of it as a
    // FlowTypeMethods and passes ownership to this pointer.
    const std::unique_ptr<FlowTypeMethods> sediment =
        KavrinoBuilders::generalBuilder(bedloadKeepingMarginRates(), pointers).release<FlowTypeMethods>("sediment");

    // Counts the cells checked, since without any upstream margin cell the loop would pass without
    // a single comparison.
    int upstreamMargins = 0;
    // The built river system contains the margin cells as well, unlike the record from read(),
    // which has just the six cells of the profiles.
    for (RiverReachProperties& cell : riverSystem->regularRiverSystemProperties.cellProperties)
    {
        if (cell.upstreamMarginCell)
        {
            ++upstreamMargins;
            // The change rate of the margin cell has to be determined first; handDownChangeRate
            // then passes it to the reach below, where it arrives as depositionRate.
            sediment->calculateChangeRate(cell);
            RiverReachProperties& reach = *cell.downstreamCell;
            sediment->handDownChangeRate(reach);
            // Exactly 0 is expected, without tolerance: the margin cell is a copy of a headwater
            // cell whose records start at zero. With the 0.2 of other cells, sediment would enter
            // the river from nowhere.
            EXPECT_EQ(reach.regularRiverReachProperties.depositionRate.getOverallVolume(), 0.0)
                << "reach " << riverSystem->regularRiverSystemProperties.cellIDMap.at(reach.internalCellID);
        }
    }
    // One margin for each source branch, 1 and 2. Branch 3 is fed by these and has none.
    EXPECT_EQ(upstreamMargins, 2);
}

// One variant of the Branch 1 profile and the overall parameters, with what the first cell should
// then contain.
struct ColumnCase
{
    const char* name;
    std::string overallParameters;
    std::string branch1Profile;
    // Thickness of the two layers of the first cell and the first fraction of its top layer.
    double topLayer, bottomLayer, topLayerFirstFraction;
    // In metres, although a bedrock roughness is given in cm in the profile.
    double equivalentGrainDiameter;
};

// GoogleTest finds this overload through the namespace of the type, so it has to stay beside the
// struct. Failure output then shows the case name instead of raw bytes.
void PrintTo(const ColumnCase& c, std::ostream* stream)
{
    *stream << c.name;
}

// WithParamInterface is added instead of deriving from TestWithParam, because the fixture already
// brings the GoogleTest base class and must not inherit it twice.
class RiverNetworkProfileColumns : public RiverNetworkReading, public ::testing::WithParamInterface<ColumnCase>
{
};

TEST_P(RiverNetworkProfileColumns, AreConvertedAndDefaulted)
{
    // Changes the XML that read() parses; the record built in SetUp keeps the default parameters.
    overallParameters = GetParam().overallParameters;
    write("LongitudinalProfile/Branch1Profile.txt", GetParam().branch1Profile);
    // Kept in a variable because cell, strata and roughness below are references into it.
    const ConstructionVariables riverSystem = read().first;
    const ConstructionVariables& cell = cellsOf(riverSystem).at(0);
    const std::vector<ConstructionVariables>& strata = regularOf(cell).labelledObjects.at("strataPerUnitBedSurface");
    EXPECT_NEAR(volumeOf(strata.at(0)), GetParam().topLayer, 1e-9);
    EXPECT_NEAR(volumeOf(strata.at(1)), GetParam().bottomLayer, 1e-9);
    // An amount, not a share: a top layer of 0.35 with half its volume in the finest fraction is
    // expected as 0.175.
    EXPECT_NEAR(fractionsOf(strata.at(0)).at(0), GetParam().topLayerFirstFraction, 1e-12);
    const ConstructionVariables& roughness = cell
                                                 .labelledObjects.at("additionalRiverReachProperties")
                                                 .at(0)
                                                 .labelledObjects.at("constitutingAdditionalRiverReachPropertyTypes")
                                                 .at(0);
    EXPECT_NEAR(doubleOf(roughness, "equivalentGrainDiameter"), GetParam().equivalentGrainDiameter, 1e-12);
}

// Names neither the pore volume flag nor the times. The first case shows the default of that flag:
// thickness inputs then include the pore volume.
const std::string outletAt01 = "<inputUpperBoundaryInsteadOfMeanGrainDiameter>false"
                               "</inputUpperBoundaryInsteadOfMeanGrainDiameter>"
                               "<kilometrageOfSimulationOutlet>0.1</kilometrageOfSimulationOutlet>";
// Has neither an alluvium nor a surface distribution column. The thickness then falls back to a
// default, and the top layer takes the strata mixture.
const std::string minimalProfile = "KilometrageUpstreamDirected\tElevationInM\tChannelWidthInM\tStrataGrainSizeDistribution\n"
                                   "2.0\t111\t4\tStrata\n1.5\t106\t4\tStrata\n";
// D84 of the strata mixture: 2 cm (75 %) to 4 cm (87.5 %).
const double strataD84 = 0.02 * std::pow(2.0, 0.09 / 0.125);

// Input with pore volume is multiplied by 0.7: a given 1.0 m leaves 0.7, of which 0.35 is the top
// layer and 0.35 remains. The third case also moves the alluvium column, as columns are found by
// header. In the last case a given roughness of 7 cm replaces the surface mixture's D84 of about
// 5.1 cm.
INSTANTIATE_TEST_SUITE_P(
    Profiles, RiverNetworkProfileColumns,
    ::testing::Values(
        // Without the column 4000 m, as solid volume 2800 m; the layer thickness 0.5 m becomes 0.35 m.
        ColumnCase{"DefaultAlluviumIncludingPoreVolume", outletAt01, minimalProfile, 0.35, 2800.0 - 0.35,
                   0.35 * 0.5, strataD84},
        ColumnCase{"DefaultAlluviumAsSolidVolume",
                   outletAt01 + "<thicknessInputsIncludingPoreVolume>false</thicknessInputsIncludingPoreVolume>",
                   minimalProfile, 0.5, 3999.5, 0.25, strataD84},
        ColumnCase{"GivenAlluviumIncludingPoreVolume", outletAt01,
                   "KilometrageUpstreamDirected\tAlluviumThicknessInM\tElevationInM\tChannelWidthInM\t"
                   "StrataGrainSizeDistribution\n2.0\t1.0\t111\t4\tStrata\n1.5\t1.0\t106\t4\tStrata\n",
                   0.35, 0.35, 0.35 * 0.5, strataD84},
        ColumnCase{"BedrockRoughnessInCentimetres", defaultOverallParameters,
                   "KilometrageUpstreamDirected\tElevationInM\tChannelWidthInM\tAlluviumThicknessInM\t"
                   "BedrockRoughnessEquivalentRepresentativeGrainDiameterInCM\tStrataGrainSizeDistribution\t"
                   "SurfaceLayerGrainSizeDistribution\n2.0\t111\t4\t1.0\t7\tStrata\tSurface\n"
                   "1.5\t106\t4\t1.0\t7\tStrata\tSurface\n",
                   0.5, 0.5, 0.125, 0.07}),
    [](const ::testing::TestParamInfo<ColumnCase>& info) { return std::string(info.param.name); });

// ----- Sills -----

const ConstructionVariables& sillOf(const ConstructionVariables& cell)
{
    // A cell without a sill has this record as well, so at(0) works for any cell that was read.
    return cell.labelledObjects.at("sillProperties").at(0);
}

// Sills are matched by branch and numerical kilometrage. One without a matching row leads to a
// warning, not to a failure.
TEST_F(RiverNetworkReading, FindsSillsByNumberAndWarnsOfThoseWithoutACell)
{
    // 1.50 has to find the row written 1.5, and 0.5 the row written 0.50. Branch 2 has rows at 1.8
    // and 1.25, so 1.3 matches neither; the nearest row is not taken.
    write("LongitudinalProfile/Sills.txt",
          "BranchIDs\tKilometrageUpstreamDirected\tSillDropHeightInM\n1\t1.50\t1.5\n2\t1.3\t1\n3\t0.5\t0.25\n");
    ::testing::internal::CaptureStdout();
    // Has to run between the start of the capture and the next line, which ends it.
    const Result result = read();
    // The complete standard output is compared, so the reading may print nothing but this warning.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "\nWarning: The sill at branch 2 and kilometrage 1.3 in Sills.txt matches no cell and is ignored.\n");
    const std::vector<ConstructionVariables>& cells = cellsOf(result.first);
    EXPECT_TRUE(regularOf(cells.at(1)).labelledBools.at("sillOccurence").at(0));
    // The drop height is added to the bed elevation of the cell: 106 + 1.5 = 107.5.
    EXPECT_EQ(doubleOf(regularOf(cells.at(1)), "sillTopEdgeElevation"), 107.5);
    // The factor used when Sills.txt has no PoleniFactor column.
    EXPECT_EQ(doubleOf(sillOf(cells.at(1)), "poleniFactor"), 0.5773502691896258);
    // 96 + 0.25 for the outlet cell, which shows that a sill is also accepted in the last reach.
    EXPECT_EQ(doubleOf(regularOf(cells.at(5)), "sillTopEdgeElevation"), 96.25);
    EXPECT_FALSE(regularOf(cells.at(0)).labelledBools.at("sillOccurence").at(0));
    // The location key keeps the profile's text.
    EXPECT_EQ(result.second.cellIDsByLocation.count({3, "0.50"}), 1u);
}

TEST_F(RiverNetworkReading, TakesTopEdgeElevationsBeforeDropHeightsAndTheLastRowOfAPlace)
{
    // Both rows describe one place. A drop height of 1 would give 106 + 1 = 107, the same as the
    // first row's top edge, so the expected 106.5 can come just from the second row's elevation
    // column.
    write("LongitudinalProfile/Sills.txt", "BranchIDs\tKilometrageUpstreamDirected\tSillDropHeightInM\t"
                                           "SillTopEdgeElevationInM\tPoleniFactor\n"
                                           "1\t1.5\t1\t107\t0.6\n1\t1.5\t1\t106.5\t0.7\n");
    const Result result = read();
    const std::vector<ConstructionVariables>& cells = cellsOf(result.first);
    EXPECT_EQ(doubleOf(regularOf(cells.at(1)), "sillTopEdgeElevation"), 106.5);
    // The factor follows the same row as the elevation; values of the two rows are not mixed.
    EXPECT_EQ(doubleOf(sillOf(cells.at(1)), "poleniFactor"), 0.7);
}

// ----- Grain types of the first distribution -----

struct GrainTypeCase
{
    // Becomes part of the test name, so it may contain letters, digits and underscores but no
    // spaces.
    const char* name;
    std::string strataHeader;
    // Compared as a list, so the order counts as well as the content.
    std::vector<GrainKinds> treated;
};

// Prints the name of the case in place of its bytes in GoogleTest messages.
void PrintTo(const GrainTypeCase& c, std::ostream* stream)
{
    *stream << c.name;
}

// Joins the network fixture with the parameter interface, so each header case starts from a
// freshly written network.
class RiverNetworkGrainTypes : public RiverNetworkReading, public ::testing::WithParamInterface<GrainTypeCase>
{
};

TEST_P(RiverNetworkGrainTypes, FollowTheHeadersOfTheFirstDistributionInByteOrder)
{
    // Diameters in the middle column.
    const std::string rows = "\n1\t1\t2\n1\t2\t1\n1\t4\t0.5\n1\t8\t0.5\n";
    // Both distributions get the same header, because the types come from the first one and the
    // later one should not bring in a difference of its own.
    write("GrainSizeDistributions/Strata.txt", GetParam().strataHeader + rows);
    write("GrainSizeDistributions/Surface.txt", GetParam().strataHeader + rows);
    // Header names are ordered by their bytes, not by column: N comes before T, so the normal
    // grains lead although the tracer column stands first in the file.
    EXPECT_EQ(read().second.treatedGrainTypes, GetParam().treated);
}

// RelativeAbundance is a second header for the normal grains. With both columns present, the type
// must appear once.
INSTANTIATE_TEST_SUITE_P(
    Headers, RiverNetworkGrainTypes,
    ::testing::Values(GrainTypeCase{"TracerBeforeNormalInTheFile", "TracerGrains\tGrainDiameterInCM\tNormalGrains",
                                    {GrainKinds::NormalGrains, GrainKinds::TracerGrains}},
                      // Both name the normal grains, which are treated once.
                      GrainTypeCase{"NormalGrainsAndRelativeAbundance", "RelativeAbundance\tGrainDiameterInCM\tNormalGrains",
                                    {GrainKinds::NormalGrains}}),
    [](const ::testing::TestParamInfo<GrainTypeCase>& info) { return std::string(info.param.name); });

// ----- Failures -----

struct NetworkFaultCase
{
    // States what is wrong in the network. Names with Before describe two faults at once and which
    // of them is reported.
    const char* name;
    // Applied to the running fixture after SetUp and before read(); it may change files, XML
    // strings or the section flags.
    std::function<void(RiverNetworkReading&)> change;
    // "{base}" stands for the base folder.
    std::string message;
};

// Without this, a failing case would be shown as a dump of its bytes.
void PrintTo(const NetworkFaultCase& c, std::ostream* stream)
{
    *stream << c.name;
}

// Each case gets a new folder through SetUp, so the damage done by one case does not reach the
// next.
class RiverNetworkFaults : public RiverNetworkReading, public ::testing::WithParamInterface<NetworkFaultCase>
{
};

// The reading stops at the first fault it meets. Cases with two faults therefore fix the order of
// the checks, which a change to the reading has to keep.
TEST_P(RiverNetworkFaults, StopTheReadingWithTheMessageOfTheFirst)
{
    GetParam().change(*this);
    // A copy, since the parameter is constant and shared, and the folder is known just when the
    // test runs.
    std::string message = GetParam().message;
    const std::string::size_type at = message.find("{base}");
    if (at != std::string::npos)
    {
        // 6 is the length of the placeholder. One occurrence is replaced, so a message may contain
        // it once; a second would stay in the text and the comparison would fail.
        message.replace(at, 6, base());
    }
    // The whole text is compared, including line breaks and file path.
    EXPECT_EQ(thrownText([this] { read(); }), message);
}

// Turns a list of names and contents into a change for a NetworkFaultCase, for the cases that do
// no more than write files.
std::function<void(RiverNetworkReading&)> writing(std::vector<std::pair<std::string, std::string>> files)
{
    // Captured by copy: the function is called long after the argument has gone out of scope.
    return [files](RiverNetworkReading& reading) {
        for (const auto& file : files)
        {
            reading.write(file.first, file.second);
        }
    };
}

// Ending shared by messages that name a file: a line break, the path with the placeholder, and a
// line break. Messages without a file do not use it.
std::string inFile(const std::string& file)
{
    return "\n{base}/" + file + "\n";
}

// The branch is passed as text because it goes straight into the file name, so 3 leads to
// Branch3Profile.txt.
std::string profileNeeds(const std::string& column, const std::string& branch)
{
    return "The column " + column + " is needed for the LongitudinalProfile spreadsheets within StandardInput input reader." +
           inFile("LongitudinalProfile/Branch" + branch + "Profile.txt");
}

std::string cellFault(const std::string& text, const std::string& column, int line, const std::string& problem,
                      const std::string& file)
{
    return "The cell \"" + text + "\" in column " + column + ", line " + std::to_string(line) + ", " + problem +
           ", in the following file:" + inFile(file);
}

// This message names neither branch nor file. It covers repeated kilometrages too, as the values
// have to fall strictly.
const std::string sorted = "River reaches in LongitudinalProfile spreadsheets need to be sorted from upstream to "
                           "downstream, i.e. kilometrage going from large to small values.";
// Optional input: the default network has no such file and is read without sills.
const std::string sills = "LongitudinalProfile/Sills.txt";
const std::string noOutputFolder = "Following output file cannot be opened for writing:\n{base}/Output/ReachIDExplanations.txt\n";

// The cases run roughly in the order of the reading: XML sections, topology, profiles and
// discharges, sills, output folder, then row contents and distributions. Cell faults follow with
// the text, column and line of the offending cell.
INSTANTIATE_TEST_SUITE_P(
    Inputs, RiverNetworkFaults,
    ::testing::Values(
        NetworkFaultCase{"NoOverallParameters", [](RiverNetworkReading& r) { r.withOverallParameters = false; },
                         "The node overallParameters is needed for the StandardInput input reader."},
        NetworkFaultCase{"NoRiverSystemMethods", [](RiverNetworkReading& r) { r.withRiverSystemMethods = false; },
                         "The node riverSystemMethods is needed for the StandardInput input reader."},
        NetworkFaultCase{"UpperBoundariesWithoutLowerBoundary",
                         [](RiverNetworkReading& r) { r.overallParameters = ""; },
                         "The node lowerDiameterBoundaryForFinestFractionInCM is needed for the OverallParameters in "
                         "StandardInput."},
        NetworkFaultCase{"WedgeFlagNotABool",
                         [](RiverNetworkReading& r) {
                             // The accepted spellings of a bool are words, as in the default
                             // strings; the number 1 is refused.
                             r.riverSystemMethods += "<upstreamOfSillsWedgeShapedInsteadOfParallelUpdate>1"
                                                     "</upstreamOfSillsWedgeShapedInsteadOfParallelUpdate>";
                             // A second fault, which alone would lead to the message about the
                             // lower diameter boundary. The message about the bool shows that the
                             // flag is read before the grain settings.
                             r.overallParameters = "";
                         },
                         "String \"1\" not recognisable as bool."},
        NetworkFaultCase{"TopologyWithoutBranchIDs",
                         writing({{"LongitudinalProfile/BranchTopology.txt", "Branch\tDownstreamBranchIDs\n1\t3\n"}}),
                         "The column BranchIDs is needed in the BranchTopology spreadsheet for StandardInput input reader." +
                             inFile("LongitudinalProfile/BranchTopology.txt")},
        NetworkFaultCase{"TopologyWithoutDownstreamBranchIDs",
                         writing({{"LongitudinalProfile/BranchTopology.txt", "BranchIDs\tDownstream\n1\t3\n"}}),
                         "The column DownstreamBranchIDs is needed in the BranchTopology spreadsheet for StandardInput "
                         "input reader." +
                             inFile("LongitudinalProfile/BranchTopology.txt")},
        NetworkFaultCase{"RepeatedBranchIDBeforeAMissingProfile",
                         writing({{"LongitudinalProfile/BranchTopology.txt",
                                   "BranchIDs\tDownstreamBranchIDs\n5\t6\n2\t3\n5\t3\n"}}),
                         "The branch ID 5 occurs more than once in the BranchTopology spreadsheet for StandardInput "
                         "input reader."},
        NetworkFaultCase{"OutletAmongTheBranchIDs",
                         writing({{"LongitudinalProfile/BranchTopology.txt",
                                   "BranchIDs\tDownstreamBranchIDs\n1\t3\n3\t2\n"}}),
                         "The branch 3 drains into branch 2, but every branch needs to drain into a branch of a larger "
                         "number (the outlet branch has the largest), in the following file:\n"
                         "{base}/LongitudinalProfile/BranchTopology.txt\n"},
        NetworkFaultCase{"MissingProfile", [](RiverNetworkReading& r) { r.remove("LongitudinalProfile/Branch2Profile.txt"); },
                         "Following file cannot be found:\n{base}/LongitudinalProfile/Branch2Profile.txt\n"},
        NetworkFaultCase{"ProfileWithoutKilometrage",
                         writing({{"LongitudinalProfile/Branch3Profile.txt", "ElevationInM\n100\n"}}),
                         profileNeeds("KilometrageUpstreamDirected", "3")},
        NetworkFaultCase{"MissingDischargeOfASourceBranch",
                         [](RiverNetworkReading& r) { r.remove("DischargeAndOtherInputs/Branch2Discharge.txt"); },
                         "Following file cannot be found:\n{base}/DischargeAndOtherInputs/Branch2Discharge.txt\n"},
        NetworkFaultCase{"DischargeWithoutItsColumn",
                         writing({{"DischargeAndOtherInputs/Branch1Discharge.txt", "Discharge\n2\n"}}),
                         "The column DischargeInM3PerS is needed within discharge spreadsheets for StandardInput input "
                         "reader." +
                             inFile("DischargeAndOtherInputs/Branch1Discharge.txt")},
        NetworkFaultCase{"SillsWithoutBranchIDs",
                         writing({{sills, "Branch\tKilometrageUpstreamDirected\tSillDropHeightInM\n1\t1.5\t1\n"}}),
                         "The column BranchIDs is needed in the Sills spreadsheet for StandardInput input reader." +
                             inFile(sills)},
        NetworkFaultCase{"SillsWithoutKilometrage",
                         writing({{sills, "BranchIDs\tKilometrage\tSillDropHeightInM\n1\t1.5\t1\n"}}),
                         "The column KilometrageUpstreamDirected is needed for the Sills spreadsheets within "
                         "StandardInput input reader." +
                             inFile(sills)},
        NetworkFaultCase{"SillsWithoutValues",
                         writing({{sills, "BranchIDs\tKilometrageUpstreamDirected\tHeight\n1\t1.5\t1\n"}}),
                         "The column SillTopEdgeElevationInM or SillDropHeightInM is needed for the Sills spreadsheets "
                         "within StandardInput input reader."},
        NetworkFaultCase{"SillsFaultBeforeNoOutputFolder",
                         [](RiverNetworkReading& r) {
                             // The missing column in Sills.txt is reported although the output
                             // folder is missing too, so the sills are read before the table is
                             // opened.
                             r.write(sills, "BranchIDs\tKilometrage\tSillDropHeightInM\n1\t1.5\t1\n");
                             r.remove("Output");
                         },
                         "The column KilometrageUpstreamDirected is needed for the Sills spreadsheets within "
                         "StandardInput input reader." +
                             inFile(sills)},
        NetworkFaultCase{"NoOutputFolder", [](RiverNetworkReading& r) { r.remove("Output"); }, noOutputFolder},
        NetworkFaultCase{"NoOutputFolderBeforeUnsortedProfile",
                         [](RiverNetworkReading& r) {
                             // Together with the unsorted rows below (1.8, then 1.9) this shows
                             // that the table is opened before the order of the rows is checked.
                             r.remove("Output");
                             r.write("LongitudinalProfile/Branch2Profile.txt",
                                     profileHeader + "1.8\t108\t3\t1\tStrata\tSurface\n1.9\t105\t3\t1\tStrata\tSurface\n");
                         },
                         noOutputFolder},
        NetworkFaultCase{"RepeatedKilometrage",
                         writing({{"LongitudinalProfile/Branch3Profile.txt",
                                   profileHeader + "3.0\t100\t6\t1\tStrata\tSurface\n2.5\t98\t6\t1\tStrata\tSurface\n"
                                                   "2.5\t96\t6\t1\tStrata\tSurface\n"}}),
                         sorted},
        NetworkFaultCase{"UnsortedBeforeMissingElevation",
                         writing({{"LongitudinalProfile/Branch1Profile.txt",
                                   "KilometrageUpstreamDirected\tChannelWidthInM\tStrataGrainSizeDistribution\n"
                                   "1.0\t4\tStrata\n2.0\t4\tStrata\n"}}),
                         sorted},
        NetworkFaultCase{"ProfileWithoutElevation",
                         writing({{"LongitudinalProfile/Branch1Profile.txt",
                                   "KilometrageUpstreamDirected\tChannelWidthInM\tStrataGrainSizeDistribution\n2.0\t4\t"
                                   "Strata\n"}}),
                         profileNeeds("ElevationInM", "1")},
        NetworkFaultCase{"ProfileWithoutWidth",
                         writing({{"LongitudinalProfile/Branch1Profile.txt",
                                   "KilometrageUpstreamDirected\tElevationInM\tStrataGrainSizeDistribution\n2.0\t4\t"
                                   "Strata\n"}}),
                         profileNeeds("ChannelWidthInM", "1")},
        NetworkFaultCase{"ProfileWithoutStrataDistribution",
                         writing({{"LongitudinalProfile/Branch1Profile.txt",
                                   "KilometrageUpstreamDirected\tElevationInM\tChannelWidthInM\n2.0\t111\t4\n"}}),
                         profileNeeds("StrataGrainSizeDistribution", "1")},
        NetworkFaultCase{"FirstDistributionUnsorted",
                         writing({{"GrainSizeDistributions/Strata.txt",
                                   "GrainDiameterInCM\tNormalGrains\n1\t1\n4\t1\n2\t1\n8\t1\n"}}),
                         "Grain sizes in corresponding spreadsheets need to be sorted from small to large."},
        NetworkFaultCase{"LaterDistributionWithAnotherNumberOfFractions",
                         writing({{"GrainSizeDistributions/Surface.txt",
                                   surfaceDistribution + "16\t1\n"}}),
                         "The number of treated grain sizes needs to be the same in all corresponding spreadsheets."},
        NetworkFaultCase{"LaterDistributionWithOtherDiameters",
                         writing({{"GrainSizeDistributions/Surface.txt",
                                   "GrainDiameterInCM\tNormalGrains\n1\t1\n2\t1\n4\t1\n8.5\t1\n"}}),
                         "The treated grain sizes need to be exactly the same in all corresponding spreadsheets."},
        NetworkFaultCase{"FirstDistributionWithAnUnknownHeader",
                         writing({{"GrainSizeDistributions/Strata.txt", "GrainDiameterInCM\tSand\n1\t1\n"}}),
                         "String \"Sand\" not mapped to type of grains."},
        NetworkFaultCase{"FirstDistributionWithFishEggs",
                         writing({{"GrainSizeDistributions/Strata.txt", "GrainDiameterInCM\tNormalGrains\tFishEggs\n1\t1\t1\n"}}),
                         "FishEggs cannot be used in StandardInput as the burial depth is not provided."},
        NetworkFaultCase{"BranchesInACycle",
                         writing({{"LongitudinalProfile/BranchTopology.txt", "BranchIDs\tDownstreamBranchIDs\n1\t3\n2\t1\n3\t2\n"}}),
                         "The branches 1 -> 3 -> 2 -> 1 drain into each other in a cycle, in the following file:" +
                             inFile("LongitudinalProfile/BranchTopology.txt")},
        NetworkFaultCase{"BranchIntoItself",
                         writing({{"LongitudinalProfile/BranchTopology.txt", "BranchIDs\tDownstreamBranchIDs\n1\t3\n2\t2\n"}}),
                         "The branch 2 drains into itself, in the following file:" +
                             inFile("LongitudinalProfile/BranchTopology.txt")},
        NetworkFaultCase{"BranchIDInWords",
                         writing({{"LongitudinalProfile/BranchTopology.txt", "BranchIDs\tDownstreamBranchIDs\n1\t3\ntwo\t3\n"}}),
                         cellFault("two", "BranchIDs", 3, "is not a number", "LongitudinalProfile/BranchTopology.txt")},
        NetworkFaultCase{"ProfileRowWithoutItsWidth",
                         writing({{"LongitudinalProfile/Branch2Profile.txt",
                                   profileHeader + "1.8\t108.25\t3\t1.0\tStrata\tSurface\n\n1.25\t105\t1.0\tStrata\tSurface\n"}}),
                         "Line 4 holds 5 of the 6 cells that the header line defines in the following file:" +
                             inFile("LongitudinalProfile/Branch2Profile.txt")},
        NetworkFaultCase{"KilometrageWithDecimalComma",
                         writing({{"LongitudinalProfile/Branch2Profile.txt",
                                   profileHeader + "1.8\t108.25\t3\t1.0\tStrata\tSurface\n1,25\t105\t3\t1.0\tStrata\tSurface\n"}}),
                         cellFault("1,25", "KilometrageUpstreamDirected", 3, "is not a number",
                                   "LongitudinalProfile/Branch2Profile.txt")},
        NetworkFaultCase{"ChannelWithoutWidth",
                         writing({{"LongitudinalProfile/Branch2Profile.txt",
                                   profileHeader + "1.8\t108.25\t3\t1.0\tStrata\tSurface\n1.25\t105\t0\t1.0\tStrata\tSurface\n"}}),
                         cellFault("0", "ChannelWidthInM", 3, "needs to be more than zero",
                                   "LongitudinalProfile/Branch2Profile.txt")},
        NetworkFaultCase{"NegativeAlluviumThickness",
                         writing({{"LongitudinalProfile/Branch3Profile.txt",
                                   profileHeader + "1.0\t100\t6\t-1.0\tStrata\tSurface\n0.50\t96\t6\t1.0\tStrata\tSurface\n"}}),
                         cellFault("-1.0", "AlluviumThicknessInM", 2, "needs to be zero or more",
                                   "LongitudinalProfile/Branch3Profile.txt")},
        NetworkFaultCase{"NegativeStartingDischarge",
                         writing({{"DischargeAndOtherInputs/Branch2Discharge.txt", "DischargeInM3PerS\n-1\n"}}),
                         cellFault("-1", "DischargeInM3PerS", 2, "needs to be zero or more",
                                   "DischargeAndOtherInputs/Branch2Discharge.txt")},
        NetworkFaultCase{"BranchEndBelowTheNextBranch",
                         writing({{"LongitudinalProfile/Branch2Profile.txt",
                                   profileHeader + "1.8\t108.25\t3\t1.0\tStrata\tSurface\n0.9\t105\t3\t1.0\tStrata\tSurface\n"}}),
                         cellFault("0.9", "KilometrageUpstreamDirected", 3,
                                   "leaves its reach a length of -100 m down to the first reach of branch 3, which needs "
                                   "to be more than zero",
                                   "LongitudinalProfile/Branch2Profile.txt")},
        NetworkFaultCase{"OutletEndAtTheOutletKilometrage",
                         [](RiverNetworkReading& r) {
                             // The closing bracket belongs to the search text so that the complete
                             // value 0.1 is matched. If the default changed, find would return
                             // npos and replace would throw instead of leaving the XML as it was.
                             const std::string outlet = "<kilometrageOfSimulationOutlet>0.1<";
                             // At outlet kilometrage 0.5 the last row, 0.50, is left with a length
                             // of 0 m, which is refused because slopes are divided by the length.
                             r.overallParameters.replace(r.overallParameters.find(outlet), outlet.size(),
                                                         "<kilometrageOfSimulationOutlet>0.5<");
                         },
                         cellFault("0.50", "KilometrageUpstreamDirected", 3,
                                   "leaves its reach a length of 0 m down to kilometrageOfSimulationOutlet, which needs "
                                   "to be more than zero",
                                   "LongitudinalProfile/Branch3Profile.txt")},
        // Its last cell drains into a smaller cell ID.
        NetworkFaultCase{"BranchIntoASmallerBranch",
                         writing({{"LongitudinalProfile/BranchTopology.txt", "BranchIDs\tDownstreamBranchIDs\n1\t4\n3\t1\n"},
                                  {"LongitudinalProfile/Branch4Profile.txt", profileHeader + branch3Rows},
                                  {"LongitudinalProfile/Branch3Profile.txt", profileHeader + branch2Rows},
                                  {"LongitudinalProfile/Branch1Profile.txt", profileHeader + "1.2\t104\t4\t1\tStrata\tSurface\n"},
                                  {"DischargeAndOtherInputs/Branch3Discharge.txt", "DischargeInM3PerS\n1\n"}}),
                         "The branch 3 drains into branch 1, but every branch needs to drain into a branch of a larger "
                         "number (the outlet branch has the largest), in the following file:\n"
                         "{base}/LongitudinalProfile/BranchTopology.txt\n"}),
    [](const ::testing::TestParamInfo<NetworkFaultCase>& info) { return std::string(info.param.name); });

// The table is written beside the earlier one and takes its place only when whole.
TEST_F(RiverNetworkReading, LeavesTheEarlierReachTableWholeOnAFailure)
{
    // Shorter than the table of the default network, so a finished new table could not be mistaken
    // for it.
    const std::string earlier = "ReachID\tBranchID\tKilometrage\n1\t1\t2.0\n2\t1\t1.5\n";
    write("Output/ReachIDExplanations.txt", earlier);
    // Five fractions against the four of Strata.txt stop the reading after the output folder has
    // been found usable, at a point where table writing can already have begun.
    write("GrainSizeDistributions/Surface.txt", surfaceDistribution + "16\t1\n");
    // Checks just that something was thrown; the exact text for this input belongs to the fault
    // cases. Without a failure the next checks would have no meaning.
    EXPECT_NE(thrownText([this] { read(); }), nothingThrown);
    EXPECT_EQ(contentOf(path("Output/ReachIDExplanations.txt")), earlier);
    // The partly written table must not stay behind in the folder either.
    EXPECT_FALSE(std::filesystem::exists(path("Output/ReachIDExplanations.txt.part")));
}

// ----- Helpers of the network -----

TEST(RiverNetworkHelpers, FindValuesAndCellIDs)
{
    // These helpers are static and need no files, so a plain TEST without the fixture is enough. A
    // negative value is an ordinary entry, not a sign for something missing.
    EXPECT_TRUE(StandardInput::checkIfIntVectorContainsValue({3, -1, 7}, -1));
    // An empty list contains nothing, not even 0.
    EXPECT_FALSE(StandardInput::checkIfIntVectorContainsValue({}, 0));
    ConstructionVariables cell1;
    // The larger ID is put first so that sorting by the function would show in the result.
    cell1.labelledInts["cellID"] = {1002};
    ConstructionVariables cell2;
    cell2.labelledInts["cellID"] = {1001};
    ConstructionVariables regular;
    // Rebuilds the nesting that the reading produces: river system, regular properties, cells,
    // each as a list under its label.
    regular.labelledObjects["cellProperties"] = {cell1, cell2};
    ConstructionVariables riverSystem;
    riverSystem.labelledObjects["regularRiverSystemProperties"] = {regular};
    // The IDs come back in the order of the cells, 1002 before 1001.
    EXPECT_EQ(StandardInput::extractUserCellIDsFromRiverSystemProperties(riverSystem), (std::vector<int>{1002, 1001}));
}

} // namespace
} // namespace Kavrino
