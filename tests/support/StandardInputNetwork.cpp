/*
 * Provides one small river confluence in two forms: in memory from confluenceNetwork, and as
 * spreadsheets on disk from writeConfluenceSetUp. Both forms repeat the same branch numbers and
 * kilometrage texts and share one table of diameters, so a change to one has to be carried into
 * the other. The set-up functions return XML text that standardSetUp wraps in the root element.
 * The fixture's SetUp has to run before any spreadsheet is written, since it creates the folders
 * that writeFile expects.
 */
#include "support/StandardInputNetwork.h"

#include <filesystem>
#include <limits>
#include <locale>
#include <sstream>
#include <utility>

#include "support/ConstructionRecords.h"

namespace Kavrino
{

namespace
{

// Shared by confluenceNetwork, which converts to metres, and fourFractionDistribution, which
// writes centimetres, so both describe the same fractions in the same order.
const double diametersInCM[] = {0.25, 0.5, 1.0, 2.0};

RiverBranchForStandardInput branch(int branchID, int downstreamBranchID, int firstCellID, double upstreamKilometrage,
                                   bool isSourceBranch)
{
    RiverBranchForStandardInput result(branchID, downstreamBranchID);
    result.numberOfCells = 2;
    result.firstCellID = firstCellID;
    result.upstreamKilometrage = upstreamKilometrage;
    // The outlet carries the sum of the two sources: 1 + 1 = 2. Each branch is either source or
    // outlet here, so a branch in the middle of a longer chain cannot be built with this helper.
    result.initialDischarge = isSourceBranch ? 1.0 : 2.0;
    result.isSourceBranch = isSourceBranch;
    result.isOutletBranch = !isSourceBranch;
    return result;
}

} // namespace

RiverSystemInformation confluenceNetwork()
{
    RiverSystemInformation information;
    // First cell IDs advance by two because each branch has two cells. The largest int marks that
    // branch 3 has no downstream branch.
    information.branches = {branch(1, 3, 1001, 3.2, true), branch(2, 3, 1003, 2.8, true),
                            branch(3, std::numeric_limits<int>::max(), 1005, 1.5, false)};
    // The kilometrage is part of the key as text, so it has to match the profile spreadsheets
    // character for character: "3.0" and "3" would be different keys.
    information.cellIDsByLocation = {{{1, "3.2"}, 1001}, {{1, "3.0"}, 1002}, {{2, "2.8"}, 1003},
                                     {{2, "2.6"}, 1004}, {{3, "1.5"}, 1005}, {{3, "0.5"}, 1006}};
    information.treatedGrainTypes = {CombinerVariables::TypesOfGrains::NormalGrains};
    for (const double diameter : diametersInCM)
    {
        // As the reader turns the spreadsheet's centimetres into metres.
        information.fractionalGrainDiameters.push_back(diameter * 0.01);
    }
    return information;
}

std::string fourFractionDistribution(const std::vector<double>& amounts)
{
    std::ostringstream text;
    // Keeps the decimal point and leaves out digit grouping whatever the global locale is.
    text.imbue(std::locale::classic());
    text << "GrainDiameterInCM\tNormalGrains\n";
    // Amounts beyond the fourth have no diameter and are dropped; an empty vector gives the header
    // line alone.
    for (std::size_t i = 0; i < amounts.size() && i < 4; ++i)
    {
        text << diametersInCM[i] << '\t' << amounts[i] << '\n';
    }
    return text.str();
}

ConstructionVariables normalGrainsRecord(const std::vector<double>& fractions)
{
    using Type = CombinerVariables::TypesOfCombinersAndInterfaces;
    // The fractions are stored as given, neither normalised nor checked against the number of
    // diameters.
    return TestRecord(Type::Grains)
        .objects("constitutingGrainTypes",
                 {TestRecord(Type::GrainType, "NormalGrains").doubles("fractionalAbundance", fractions)});
}

std::string confluenceOverallParameters()
{
    return "<overallParameters><inputUpperBoundaryInsteadOfMeanGrainDiameter>false"
           "</inputUpperBoundaryInsteadOfMeanGrainDiameter></overallParameters>";
}

std::string confluenceRiverSystemMethods()
{
    return "<riverSystemMethods>"
           "<sedimentEnergySlopeCalculationMethod><realisationType>ReturnBedslope</realisationType>"
           "</sedimentEnergySlopeCalculationMethod>"
           "<bedloadTransportEquations><realisationType>RickenmannBedloadCapacityBasedOnTheta</realisationType>"
           "</bedloadTransportEquations></riverSystemMethods>";
}

std::string standardSetUp(const std::string& rootChildren)
{
    return "<KAVRINO_StandardInput>" + rootChildren + "</KAVRINO_StandardInput>";
}

StandardInputFolderTest::StandardInputFolderTest(std::string prefix) : TemporaryFolderTest(std::move(prefix))
{
}

void StandardInputFolderTest::SetUp()
{
    // Has to come first: it sets and empties the folder below which the subfolders are created.
    TemporaryFolderTest::SetUp();
    for (const char* subfolder : {"LongitudinalProfile", "GrainSizeDistributions", "DischargeAndOtherInputs"})
    {
        std::filesystem::create_directories(folder / subfolder);
    }
}

std::string StandardInputFolderTest::base() const
{
    return folder.string() + "/";
}

void StandardInputFolderTest::writeConfluenceSetUp() const
{
    const std::string profileHeader = "KilometrageUpstreamDirected\tElevationInM\tChannelWidthInM\tAlluviumThicknessInM\t"
                                      "StrataGrainSizeDistribution\n";
    const std::string discharge = "ElapsedSeconds\tDischargeInM3PerS\n0\t1\n3600\t1\n";
    // SetUp does not create this folder, so a test that skips this method starts without it.
    std::filesystem::create_directories(folder / "Output");
    // Branch 3 gets no row of its own; it appears only as the downstream branch of 1 and 2.
    writeFile("LongitudinalProfile/BranchTopology.txt", "BranchIDs\tDownstreamBranchIDs\n1\t3\n2\t3\n");
    // The slope of 0.02 also holds across the confluence: from 126 m at 3.0 km and from 118 m at
    // 2.6 km down to 96 m at 1.5 km, the drops are 30 m in 1500 m and 22 m in 1100 m.
    writeFile("LongitudinalProfile/Branch1Profile.txt", profileHeader + "3.2\t130\t4\t2\tBed\n3.0\t126\t4\t2\tBed\n");
    writeFile("LongitudinalProfile/Branch2Profile.txt", profileHeader + "2.8\t122\t3\t2\tBed\n2.6\t118\t3\t2\tBed\n");
    writeFile("LongitudinalProfile/Branch3Profile.txt", profileHeader + "1.5\t96\t6\t2\tBed\n0.5\t76\t6\t2\tBed\n");
    writeFile("GrainSizeDistributions/Bed.txt", fourFractionDistribution({1.0, 1.0, 2.0, 4.0}));
    writeFile("DischargeAndOtherInputs/Branch1Discharge.txt", discharge);
    writeFile("DischargeAndOtherInputs/Branch2Discharge.txt", discharge);
    // The row refers to other spreadsheets by name without extension: Bed.txt above and Feed.txt
    // below. Its kilometrage is that of branch 1's first profile row.
    writeFile("DischargeAndOtherInputs/SedimentInputs.txt",
              "BranchIDs\tKilometrageUpstreamDirected\tGrainSizeDistribution\tSedimentInputTimeSeries\n1\t3.2\tBed\tFeed\n");
    writeFile("DischargeAndOtherInputs/Feed.txt", "ElapsedSeconds\tSedimentInputInM3PerS\n0\t0.001\n3600\t0.001\n");
}

} // namespace Kavrino
