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

const double diametersInCM[] = {0.25, 0.5, 1.0, 2.0};

RiverBranchForStandardInput branch(int branchID, int downstreamBranchID, int firstCellID, double upstreamKilometrage,
                                   bool isSourceBranch)
{
    RiverBranchForStandardInput result(branchID, downstreamBranchID);
    result.numberOfCells = 2;
    result.firstCellID = firstCellID;
    result.upstreamKilometrage = upstreamKilometrage;
    result.initialDischarge = isSourceBranch ? 1.0 : 2.0;
    result.isSourceBranch = isSourceBranch;
    result.isOutletBranch = !isSourceBranch;
    return result;
}

} // namespace

RiverSystemInformation confluenceNetwork()
{
    RiverSystemInformation information;
    information.branches = {branch(1, 3, 1001, 3.2, true), branch(2, 3, 1003, 2.8, true),
                            branch(3, std::numeric_limits<int>::max(), 1005, 1.5, false)};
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
    text.imbue(std::locale::classic());
    text << "GrainDiameterInCM\tNormalGrains\n";
    for (std::size_t i = 0; i < amounts.size() && i < 4; ++i)
    {
        text << diametersInCM[i] << '\t' << amounts[i] << '\n';
    }
    return text.str();
}

ConstructionVariables normalGrainsRecord(const std::vector<double>& fractions)
{
    using Type = CombinerVariables::TypesOfCombinersAndInterfaces;
    return TestRecord(Type::Grains)
        .objects("constitutingGrainTypes",
                 {TestRecord(Type::GrainType, "NormalGrains").doubles("fractionalAbundance", fractions)});
}

StandardInputFolderTest::StandardInputFolderTest(std::string prefix) : TemporaryFolderTest(std::move(prefix))
{
}

void StandardInputFolderTest::SetUp()
{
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

} // namespace Kavrino
