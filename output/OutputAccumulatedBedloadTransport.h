#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "foundation/CombinerVariables.h"
#include "foundation/Grains.h"
#include "output/OutputMethodType.h"
#include "output/OutputTextFile.h"

namespace Kavrino
{

class RegularRiverReachProperties;

// Running totals of the sediment volume each chosen reach has eroded (passed downstream) since the
// start of the run, written as time series: the overall volume per reach in one file and,
// optionally, the volume per reach, grain type and fraction in a second one. Totals only grow.
class OutputAccumulatedBedloadTransport : public OutputMethodType
{
public:
    // Throws "Zero or negative output interval", then "For OutputAccumulatedBedloadTransport at
    // most two output file names are allowed." for three or more names, then "User cell ID not
    // mapped to real cell ID." for an unknown reach. An empty reachIDsForOutput means every regular
    // reach. The grain types are those of the active layer of the last reach of the list. The totals
    // start from accumulatedTransportAtStart (the totals an earlier run reached, per reach, grain
    // type and fraction as the per-fraction file orders them), or from 0 when it is empty; any other
    // number of values than the reaches, grain types and fractions need throws "For
    // OutputAccumulatedBedloadTransport the accumulated transport holds N values where its reaches,
    // grain types and fractions need M.". REQUIRES: the four pointers are not null.
    OutputAccumulatedBedloadTransport(std::vector<int> reachIDsForOutput,
                                      OutputMethodSettings outputMethodSettings,
                                      bool outputIncludingPoreVolume,
                                      const OverallParameters* overallParameters,
                                      const OverallMethods* overallMethods,
                                      const RiverSystemProperties* riverSystemProperties,
                                      const RiverSystemMethods* riverSystemMethods,
                                      bool outputDetailedFractional,
                                      std::vector<double> accumulatedTransportAtStart = {});
    ~OutputAccumulatedBedloadTransport() override;

    // The caller owns the copy; its totals start again from those this object started from.
    OutputMethodType* createOutputMethodTypePointerCopy() const override;
    // Once any total differs from 0, also labelledDoubles "accumulatedTransport": the totals reached,
    // from which a continued run goes on.
    ConstructionVariables createConstructionVariables() const override;
    // Read after the six settings: "reachIDsForOutput", "outputIncludingPoreVolume",
    // "outputDetailedFractional", "accumulatedTransport" (none: the totals start from 0).
    static const DescribedRealisation<OutputMethodType>& description();
    // Truncates the file(s) and writes the header(s). A run that starts later than 0 s continues a
    // file with this header instead (OutputTextFile::beginTable) and then writes the line of its
    // start, with the totals it starts from. A file that cannot be written throws "Following output
    // file cannot be opened for writing:\n" + file + "\n", as every later write does.
    void initialiseOutput(const OutputMethodList& outputMethods) override;
    // Adds each reach's erosion of the step just done, but only once the elapsed seconds have
    // advanced since construction or the last addition: the erosion that cells hold before the
    // first step (a placeholder, or a continued run's last step) is no transport of this run.
    void update(const OutputMethodList& outputMethods) override;
    void forcedWriteOutputLine(const OutputMethodList& outputMethods) override;
    // One more line, unless every step writes one already.
    void finaliseOutput(const OutputMethodList& outputMethods) override;

    // The two files for these names: no name, path + "ABT-OverallVolume.txt" and path +
    // "ABT-DetailedFractional.txt"; one name N, N + "_" before those names; two names, each + ".txt".
    // Three or more throw "For OutputAccumulatedBedloadTransport at most two output file names are allowed.".
    static std::string overallVolumeFileName(const std::string& path, const std::vector<std::string>& outputFiles);
    static std::string detailedFractionalFileName(const std::string& path, const std::vector<std::string>& outputFiles);

    // One per reach of reachIDsForOutput, same order.
    std::vector<Grains> accumulatedTransport;
    bool outputDetailedFractional;
    OutputTextFile overallVolumeFile;
    OutputTextFile detailedFractionalFile;
    // Composes every line whole before it is written; its number format is set once.
    std::ostringstream textBuilder;
    bool outputIncludingPoreVolume;
    std::vector<int> reachIDsForOutput;
    // Non-owning, into the cells of the river system; same order as reachIDsForOutput.
    std::vector<const RegularRiverReachProperties*> reachPropertiesForOutput;
    std::vector<CombinerVariables::TypesOfGrains> treatedGrainTypes;
    std::vector<double> fractionalGrainDiameters;
    double elapsedSecondsAtLastAddition;
    // As given at construction; a copy starts from these again.
    std::vector<double> accumulatedTransportAtStart;

private:
    // The totals per reach, treated grain type and fraction, in the order of the per-fraction file.
    std::vector<double> accumulatedVolumes() const;

    // What update adds for a reach when the volumes include the pores; kept between steps.
    Grains erosionIncludingPoreVolume;
};

} // namespace Kavrino
