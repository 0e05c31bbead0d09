/*
 * Writes small tab-separated grain size distributions to a temporary folder, has StandardInput
 * read them, and checks the two parts of the result: the fraction diameters in metres and the
 * record of the grain mixture. The fixture does the writing and reading, and three parameterised
 * suites built on it cover the diameters, the choice of columns and the error texts. The fault
 * cases also fix which error wins when a file has several, so reordering the checks in the reader
 * can break them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "input/StandardInput.h"
#include "support/RecordComparison.h"
#include "support/TemporaryFolderTest.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

using GrainKinds = CombinerVariables::TypesOfGrains;
using Result = std::pair<std::vector<double>, ConstructionVariables>;

// The treated list for most cases; columns of other grain types in a file are then disregarded.
const std::vector<GrainKinds> normalOnly = {GrainKinds::NormalGrains};

// Each test writes its own Distribution.txt, so the cases share no file content.
class GrainSizeDistributionFile : public TemporaryFolderTest
{
protected:
    GrainSizeDistributionFile() : TemporaryFolderTest("kavrino_grain_size_distribution") {}

    // By default the diameters are taken as they stand, which suits the tests that look only at
    // grain types or errors. The diameter suite passes all settings itself.
    Result read(const std::string& content, const std::vector<GrainKinds>& treated = normalOnly,
                bool upperBoundaries = false, bool arithmeticMean = false, double lowerBoundary = 0.0)
    {
        return StandardInput::createFractionalGrainDiametersAndGrainsConstructionVariablesFromSpreadsheet(
            writeFile("Distribution.txt", content), upperBoundaries, arithmeticMean, lowerBoundary, treated);
    }

    // The same file that read() writes. It lets a test name the path in an expected message, or
    // call the reader without having created the file.
    std::string path() const { return (folder / "Distribution.txt").string(); }
};

ConstructionVariables grainTypeRecord(const std::string& grainType, const std::vector<double>& amounts)
{
    ConstructionVariables record;
    record.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::GrainType;
    record.realisationType = grainType;
    record.labelledDoubles["fractionalAbundance"] = amounts;
    return record;
}

// The grain types are listed in the order of the treated list, not in that of the columns.
ConstructionVariables grainsRecord(const std::vector<ConstructionVariables>& grainTypes)
{
    ConstructionVariables record;
    record.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::Grains;
    record.labelledObjects["constitutingGrainTypes"] = grainTypes;
    return record;
}

struct DiameterCase
{
    const char* name;
    bool upperBoundaries;
    bool arithmeticMean;
    // In metres, although the file gives centimetres: 0.001 lies below the first boundary of 0.2
    // cm, which is 0.002 m.
    double lowerBoundary;
    // Only the data rows; the test puts the header line in front.
    std::string diameters;
    std::vector<double> expected;
};

// Takes the parameter interface alone because the fixture already derives from the GoogleTest base
// class. TestWithParam would bring that base in a second time.
class GrainSizeDistributionDiameters : public GrainSizeDistributionFile,
                                       public ::testing::WithParamInterface<DiameterCase>
{
};

TEST_P(GrainSizeDistributionDiameters, AreMetresMeanedBetweenNeighbouringBoundaries)
{
    const DiameterCase& c = GetParam();
    const std::vector<double> diameters =
        read("GrainDiameterInCM\tNormalGrains\n" + c.diameters, normalOnly, c.upperBoundaries, c.arithmeticMean,
             c.lowerBoundary)
            .first;
    // The number of fractions equals the number of rows, since the lower boundary supplies the
    // missing neighbour of the first one.
    ASSERT_EQ(diameters.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i)
    {
        EXPECT_DOUBLE_EQ(diameters[i], c.expected[i]) << "fraction " << i;
    }
}

const std::string threeFractions = "0.2\t1\n0.4\t1\n0.8\t1\n";

// Upper boundaries of 0.002, 0.004 and 0.008 m with the lower boundary 0.001 give three intervals.
// The arithmetic means are (0.001 + 0.002) / 2 = 0.0015, then 0.003 and 0.006; the geometric ones
// are the square roots of the products. The boundary 5.0 in the mean-diameter case is far above
// all diameters, so any use of it would be noticed.
INSTANTIATE_TEST_SUITE_P(
    Settings, GrainSizeDistributionDiameters,
    ::testing::Values(
        DiameterCase{"GeometricMeans", true, false, 0.001, threeFractions,
                     {std::sqrt(0.001 * 0.002), std::sqrt(0.002 * 0.004), std::sqrt(0.004 * 0.008)}},
        DiameterCase{"ArithmeticMeans", true, true, 0.001, threeFractions, {0.0015, 0.003, 0.006}},
        // The lower boundary plays no part for mean diameters.
        DiameterCase{"MeanDiametersAsTheyStand", false, false, 5.0, threeFractions, {0.002, 0.004, 0.008}},
        DiameterCase{"SingleFraction", true, false, 0.005, "1\t1\n", {std::sqrt(0.005 * 0.01)}}),
    [](const ::testing::TestParamInfo<DiameterCase>& info) { return std::string(info.param.name); });

TEST_F(GrainSizeDistributionFile, GrainTypesFollowTheTreatedListNotTheColumns)
{
    // The tracer column stands last in the file but first in the treated list, and the expected
    // record starts with it.
    const Result result = read("GrainDiameterInCM\tNormalGrains\tTracerGrains\n1\t0.25\t0\n2\t0.75\t3\n",
                               {GrainKinds::TracerGrains, GrainKinds::NormalGrains});
    EXPECT_EQ(recordDifference(result.second, grainsRecord({grainTypeRecord("TracerGrains", {0.0, 3.0}),
                                                            grainTypeRecord("NormalGrains", {0.25, 0.75})})),
              "");
}

struct ColumnCase
{
    const char* name;
    std::string content;
    // Decides both which columns are read and the order of the grain types in the record.
    std::vector<GrainKinds> treated;
    std::vector<ConstructionVariables> grainTypes;
};

class GrainSizeDistributionColumns : public GrainSizeDistributionFile,
                                     public ::testing::WithParamInterface<ColumnCase>
{
};

TEST_P(GrainSizeDistributionColumns, AreChosenByTheGrainTypeText)
{
    EXPECT_EQ(recordDifference(read(GetParam().content, GetParam().treated).second, grainsRecord(GetParam().grainTypes)),
              "");
}

// A RelativeAbundance column stands in for NormalGrains, but only without a column of that name:
// with both present the 2 is taken and not the 5. Spaces within a number are dropped, so " 1 5 "
// reads as 15. An empty treated list gives an empty mixture without complaint, even though there
// are no grains. With several treated types the amounts are judged together, so one type may be
// zero throughout.
INSTANTIATE_TEST_SUITE_P(
    Files, GrainSizeDistributionColumns,
    ::testing::Values(
        ColumnCase{"RelativeAbundanceServesNormalGrains", "GrainDiameterInCM\tRelativeAbundance\n1\t2\n", normalOnly,
                   {grainTypeRecord("NormalGrains", {2.0})}},
        ColumnCase{"NormalGrainsColumnBeforeRelativeAbundance",
                   "RelativeAbundance\tGrainDiameterInCM\tNormalGrains\n5\t1\t2\n", normalOnly,
                   {grainTypeRecord("NormalGrains", {2.0})}},
        ColumnCase{"UntreatedColumnIgnored", "GrainDiameterInCM\tNormalGrains\tTracerGrains\n1\t2\t3\n", normalOnly,
                   {grainTypeRecord("NormalGrains", {2.0})}},
        ColumnCase{"NoTreatedGrainTypesGiveAnEmptyMixture", "GrainDiameterInCM\tNormalGrains\n1\t0\n", {}, {}},
        ColumnCase{"OneTreatedTypeWithGrainsIsEnough", "GrainDiameterInCM\tNormalGrains\tTracerGrains\n1\t0\t1\n",
                   {GrainKinds::NormalGrains, GrainKinds::TracerGrains},
                   {grainTypeRecord("NormalGrains", {0.0}), grainTypeRecord("TracerGrains", {1.0})}},
        ColumnCase{"CellsReadByTheNumberRule", "GrainDiameterInCM\tNormalGrains\n1\t 1 5 \n2\t0\n", normalOnly,
                   {grainTypeRecord("NormalGrains", {15.0, 0.0})}}),
    [](const ::testing::TestParamInfo<ColumnCase>& info) { return std::string(info.param.name); });

// The path of the temporary file is known only while a test runs, so the messages carry a
// placeholder for it.
struct FaultCase
{
    const char* name;
    std::string content; // empty: no file at all
    std::vector<GrainKinds> treated;
    // "{path}" stands for the file's path.
    std::string message;
};

class GrainSizeDistributionFaults : public GrainSizeDistributionFile,
                                    public ::testing::WithParamInterface<FaultCase>
{
};

TEST_P(GrainSizeDistributionFaults, StopTheReadingWithTheirMessage)
{
    std::string message = GetParam().message;
    const std::string::size_type at = message.find("{path}");
    // Some messages do not mention the file and stay as they are. The others hold the placeholder
    // once, so replacing the first occurrence is enough; 6 is its length.
    if (at != std::string::npos)
    {
        message.replace(at, 6, path());
    }
    const std::string& content = GetParam().content;
    EXPECT_EQ(thrownText([&] {
                  // read() would create the file, so the case of a missing file has to call the
                  // reader directly.
                  if (content.empty())
                  {
                      StandardInput::createFractionalGrainDiametersAndGrainsConstructionVariablesFromSpreadsheet(
                          path(), true, false, 0.001, GetParam().treated);
                  }
                  else
                  {
                      read(content, GetParam().treated);
                  }
              }),
              message);
}

// Shared by the cases in which the treated amounts add up to zero.
const std::string noGrains = "The following grain size distribution spreadsheet does not contain any grains:\n{path}\n";
const std::string notTheSameGrainTypes = "Treated types of Grains need to be the same in all corresponding spreadsheets.";
const std::string fishEggs = "FishEggs cannot be used in StandardInput as the burial depth is not provided.";

INSTANTIATE_TEST_SUITE_P(
    Files, GrainSizeDistributionFaults,
    ::testing::Values(
        FaultCase{"MissingFile", "", normalOnly, "Following file cannot be found:\n{path}\n"},
        FaultCase{"NoDataRow", "GrainDiameterInCM\tNormalGrains\n", normalOnly,
                  "The following file does not contain any row with the minimum number of entries defined by the "
                  "header line:\n{path}\n"},
        FaultCase{"NoGrainDiameterInCMColumn", "DiameterInCM\tNormalGrains\n1\t0\n", normalOnly,
                  "The column GrainDiameterInCM is needed for the grain size distribution spreadsheets within "
                  "StandardInput input reader.\n{path}\n"},
        FaultCase{"FishEggs", "GrainDiameterInCM\tNormalGrains\tFishEggs\n1\t1\t1\n",
                  {GrainKinds::NormalGrains, GrainKinds::FishEggs}, fishEggs},
        FaultCase{"NoGrainType", "GrainDiameterInCM\tNormalGrains\n1\t1\n", {static_cast<GrainKinds>(7)},
                  "Invalid Type of Grains for StandardInput."},
        FaultCase{"NoColumnForATreatedType", "GrainDiameterInCM\tNormalGrains\n1\t1\n",
                  {GrainKinds::NormalGrains, GrainKinds::TracerGrains}, notTheSameGrainTypes},
        // Fixed on reading: a mixture without grains turns every later scaling into NaN.
        FaultCase{"TreatedAmountsAddUpToZero", "GrainDiameterInCM\tNormalGrains\n1\t0\n2\t0\n", normalOnly, noGrains},
        FaultCase{"ShareInWordsIsNoNumber", "GrainDiameterInCM\tNormalGrains\n1\tsome\n2\t-\n", normalOnly,
                  "The cell \"some\" in column NormalGrains, line 2, is not a number, in the following file:\n{path}\n"},
        FaultCase{"ShareInPercent", "GrainDiameterInCM\tNormalGrains\n1\t15%\n", normalOnly,
                  "The cell \"15%\" in column NormalGrains, line 2, is not a number, in the following file:\n{path}\n"},
        FaultCase{"NegativeShare", "GrainDiameterInCM\tNormalGrains\n1\t2\n2\t-1\n", normalOnly,
                  "The cell \"-1\" in column NormalGrains, line 3, needs to be zero or more, in the following "
                  "file:\n{path}\n"},
        FaultCase{"DiameterWithUnit", "GrainDiameterInCM\tNormalGrains\n1 cm\t2\n", normalOnly,
                  "The cell \"1 cm\" in column GrainDiameterInCM, line 2, is not a number, in the following "
                  "file:\n{path}\n"},
        FaultCase{"GrainsInAnUntreatedColumnOnly", "GrainDiameterInCM\tNormalGrains\tTracerGrains\n1\t0\t4\n", normalOnly,
                  noGrains},
        FaultCase{"MissingDiameterColumnWinsOverNoGrains", "DiameterInCM\tNormalGrains\n1\t0\n", normalOnly,
                  "The column GrainDiameterInCM is needed for the grain size distribution spreadsheets within "
                  "StandardInput input reader.\n{path}\n"},
        FaultCase{"MissingColumnWinsOverNoGrains", "GrainDiameterInCM\tNormalGrains\n1\t0\n",
                  {GrainKinds::NormalGrains, GrainKinds::TracerGrains}, notTheSameGrainTypes},
        FaultCase{"FishEggsWinOverNoGrains", "GrainDiameterInCM\tNormalGrains\n1\t0\n",
                  {GrainKinds::NormalGrains, GrainKinds::FishEggs}, fishEggs}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Kavrino
