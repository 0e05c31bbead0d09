#pragma once

#include <string>
#include <vector>

#include "foundation/ConstructionVariables.h"
#include "input/RiverSystemInformation.h"
#include "support/TemporaryFolderTest.h"

namespace Kavrino
{

// The network of the standard reader's later sections, as the river network step would summarise
// it: branches 1 and 2 (sources) join into branch 3 (outlet), each of two profile rows.
//   branch 1: kilometrages "3.2", "3.0" -> cells 1001, 1002 (reaches 1, 2)
//   branch 2: kilometrages "2.8", "2.6" -> cells 1003, 1004 (reaches 3, 4)
//   branch 3: kilometrages "1.5", "0.5" -> cells 1005, 1006 (reaches 5, 6)
// Normal grains only; four fractions whose mean diameters are 0.25, 0.5, 1 and 2 cm.
RiverSystemInformation confluenceNetwork();

// A grain-size distribution spreadsheet of confluenceNetwork's diameters (mean diameters, so
// read with inputUpperBoundaryInsteadOfMeanGrainDiameter false) with these normal-grain amounts,
// one row per amount (fewer than four amounts give a distribution of other fractions).
std::string fourFractionDistribution(const std::vector<double>& amounts);

// A Grains record of normal grains only.
ConstructionVariables normalGrainsRecord(const std::vector<double>& fractions);

// The two required sections of a standard set-up for the spreadsheets of
// StandardInputFolderTest::writeConfluenceSetUp (mean diameters, uniform discharge, Rickenmann's
// formula, defaults elsewhere), as children of the root element.
std::string confluenceOverallParameters();
std::string confluenceRiverSystemMethods();
// A standard set-up document: these children in the root element "KAVRINO_StandardInput".
std::string standardSetUp(const std::string& rootChildren);

// A base folder with the spreadsheet folders of a standard set-up below it.
class StandardInputFolderTest : public TemporaryFolderTest
{
protected:
    explicit StandardInputFolderTest(std::string prefix);

    void SetUp() override;

    // The base folder as the reader receives it, ending in "/".
    std::string base() const;

    // The spreadsheets of confluenceNetwork as a standard set-up holds them below base(), and the
    // folder "Output/". Every bed slope is 0.02 (elevations 130 and 126, 122 and 118, 96 and 76 m;
    // the outlet ends at kilometrage 0), widths 4, 3 and 6 m, 2 m of alluvium; every cell lies on
    // the distribution "Bed" (amounts 1, 1, 2 and 4 of the four fractions); each source branch
    // carries 1 m3/s from 0 to 3600 s, and reach 1 receives 0.001 m3/s of Bed.
    void writeConfluenceSetUp() const;
};

} // namespace Kavrino
