#pragma once

#include <string>
#include <vector>

#include "output/ReachPropertyTable.h"

namespace Kavrino
{

// The reach-property table laid out for reading by eye: the same values of the same cells, under up
// to five header rows (property, cell, strata layer, grain type, grain diameter) whose labels are
// centred over the cells they cover, and a row with a bar of "=". Separator cells frame the values:
// "||" between properties, "|" between cells, ":" between layers, "*" between grain types. A second
// bar closes the table at every finalisation.
class OutputRegularRiverReachPropertiesForVisualInterpretation : public ReachPropertyTable
{
public:
    // Throws "Zero or negative output interval", then, unless outputFiles holds exactly one name,
    // "For OutputRegularRiverReachPropertiesForVisualInterpretation exactly one (no more, no less)
    // output file name is needed.", then "User cell ID not mapped to real cell ID." for an unknown
    // reach. An empty reachIDsForOutput means every regular reach. Regular reaches are named by
    // their bare user cell ID. REQUIRES: the four pointers are not null.
    OutputRegularRiverReachPropertiesForVisualInterpretation(
        OutputMethodSettings outputMethodSettings,
        ReachPropertyTableSettings tableSettings,
        int horizontalBarLength,
        const OverallParameters* overallParameters,
        const OverallMethods* overallMethods,
        const RiverSystemProperties* riverSystemProperties,
        const RiverSystemMethods* riverSystemMethods);
    ~OutputRegularRiverReachPropertiesForVisualInterpretation() override;

    // The caller owns the copy; its columns are taken from the model again and its schedule starts afresh.
    OutputMethodType* createOutputMethodTypePointerCopy() const override;
    // The table's keys and labelledInts "horizontalBarLength".
    ConstructionVariables createConstructionVariables() const override;
    // The table's parameters with "horizontalBarLength" as the layout's (ReachPropertyTable::describedTable).
    static const DescribedRealisation<OutputMethodType>& description();
    // Truncates the file and writes the header rows, then the initial line if asked for; a run that
    // starts later than 0 s continues a file with these header rows instead, without its closing bar
    // (ReachPropertyTable::beginFile). A file that cannot be written throws "Following output file
    // cannot be opened for writing:\n" + file + "\n", as every later write does.
    void initialiseOutput(const OutputMethodList& outputMethods) override;
    // One more line, unless every step writes one already; then the closing bar.
    void finaliseOutput(const OutputMethodList& outputMethods) override;

private:
    // horizontalBarLength times "=".
    std::string bar() const;

public:
    // Number of "=" in each bar; 0 or less gives empty bars.
    int horizontalBarLength;
};

} // namespace Kavrino
