#pragma once

#include <string>
#include <vector>

#include "output/ReachPropertyTable.h"

namespace Kavrino
{

// A tab-separated time series of chosen regular properties of chosen cells: one header line, then
// one line per write with the elapsed seconds first. A double-valued property has one column per
// cell, a Grains-valued one a column per cell, grain type and fraction, a strata property one per
// cell, layer, grain type and fraction. While a reference reach's property is at or above a
// threshold, lines follow the secondary interval.
class OutputRegularRiverReachProperties : public ReachPropertyTable
{
public:
    // Throws "Zero or negative output interval", then, unless outputFiles holds exactly one name,
    // "For OutputRegularRiverReachProperties exactly one (no more, no less) output file name is
    // needed.", then "User cell ID not mapped to real cell ID." for an unknown reach. An empty
    // reachIDsForOutput means every regular reach. REQUIRES: the four pointers are not null.
    OutputRegularRiverReachProperties(OutputMethodSettings outputMethodSettings,
                                      ReachPropertyTableSettings tableSettings,
                                      const OverallParameters* overallParameters,
                                      const OverallMethods* overallMethods,
                                      const RiverSystemProperties* riverSystemProperties,
                                      const RiverSystemMethods* riverSystemMethods);
    ~OutputRegularRiverReachProperties() override;

    // The caller owns the copy; its columns are taken from the model again and its schedule starts afresh.
    OutputMethodType* createOutputMethodTypePointerCopy() const override;
    // The table's keys (ReachPropertyTable::recordedTableValues).
    ConstructionVariables createConstructionVariables() const override;
    // The table's parameters (ReachPropertyTable::describedTable).
    static const DescribedRealisation<OutputMethodType>& description();
    // Truncates the file and writes the header, then the initial line if asked for; a run that
    // starts later than 0 s continues a file with this header instead (ReachPropertyTable::beginFile).
    // A file that cannot be written throws "Following output file cannot be opened for writing:\n" +
    // file + "\n", as every later write does.
    void initialiseOutput(const OutputMethodList& outputMethods) override;
    // One more line, unless every step writes one already.
    void finaliseOutput(const OutputMethodList& outputMethods) override;
};

} // namespace Kavrino
