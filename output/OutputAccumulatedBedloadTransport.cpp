/*
 * Sums the bedload erosion of chosen river reaches over a run and writes the totals as
 * tab-separated tables, one by reach and, on request, one by reach, grain type and fraction. The
 * constructor finds the reaches and sets the start totals; initialiseOutput begins the tables,
 * update adds to the totals and forcedWriteOutputLine writes them. Recorded totals, header and
 * data columns share one order, reach, then grain type, then fraction, so a change to it must be
 * made in all of them. Reaches and parameters are read through plain pointers and must outlive
 * this object.
 */
#include "output/OutputAccumulatedBedloadTransport.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

#include "state/OverallParameters.h"
#include "state/RegularRiverReachProperties.h"
#include "state/RiverSystemProperties.h"

namespace Kavrino
{

namespace
{

// Selects the default name and, when two names are given, the position in the list of names.
enum class TransportFile
{
    OverallVolume,
    DetailedFractional
};

// No name: the default names; one name N: N_ + the default names; two: the names themselves.
std::string transportFileName(const std::string& path, const std::vector<std::string>& outputFiles, TransportFile file)
{
    const char* defaultName = file == TransportFile::OverallVolume ? "ABT-OverallVolume" : "ABT-DetailedFractional";
    switch (outputFiles.size())
    {
    case 0:
        return path + defaultName + ".txt";
    case 1:
        // The path is put in front without a separator: with path "out/" and the name "run1" the
        // files are out/run1_ABT-OverallVolume.txt and out/run1_ABT-DetailedFractional.txt.
        return path + outputFiles[0] + "_" + defaultName + ".txt";
    case 2:
        return path + outputFiles[file == TransportFile::OverallVolume ? 0 : 1] + ".txt";
    default:
        // The constructor forms both names, so a third name fails even when the detailed table is
        // not wanted.
        throw std::string("For OutputAccumulatedBedloadTransport at most two output file names are allowed.");
    }
}

} // namespace

// Two parameters are moved into members of the same name, so the body must reach those members
// through `this`; the plain names would mean the emptied parameters. Adding starts from the
// elapsed time at construction, so an update at that same time adds nothing.
OutputAccumulatedBedloadTransport::OutputAccumulatedBedloadTransport(
    std::vector<int> reachIDsForOutput,
    OutputMethodSettings outputMethodSettings,
    bool outputIncludingPoreVolume,
    const OverallParameters* overallParameters,
    const OverallMethods* overallMethods,
    const RiverSystemProperties* riverSystemProperties,
    const RiverSystemMethods* riverSystemMethods,
    bool outputDetailedFractional,
    std::vector<double> accumulatedTransportAtStart)
    : OutputMethodType(std::move(outputMethodSettings), overallParameters, overallMethods, riverSystemProperties,
                       riverSystemMethods),
      outputDetailedFractional(outputDetailedFractional),
      overallVolumeFile(overallVolumeFileName(this->path, this->outputFiles)),
      detailedFractionalFile(detailedFractionalFileName(this->path, this->outputFiles)),
      outputIncludingPoreVolume(outputIncludingPoreVolume),
      reachIDsForOutput(std::move(reachIDsForOutput)),
      fractionalGrainDiameters(overallParameters->fractionalGrainDiameters),
      elapsedSecondsAtLastAddition(overallParameters->elapsedSeconds),
      accumulatedTransportAtStart(std::move(accumulatedTransportAtStart))
{
    typeOfOutputMethod = CombinerVariables::TypesOfOutputMethod::OutputAccumulatedBedloadTransport;
    setOutputNumberFormat(textBuilder, precisionForOutput);

    reachPropertiesForOutput = regularReachesForOutput(this->reachIDsForOutput, *riverSystemProperties);
    if (!reachPropertiesForOutput.empty())
    {
        // Multiplying by 0 clears the volumes but keeps the mixture's grain types and fractions.
        // This one mixture, taken from the last reach, is the starting total of every reach and
        // also fixes the grain types written. Without reaches there is nothing to take it from,
        // and the totals stay empty.
        const Grains zero = reachPropertiesForOutput.back()->strataPerUnitBedSurface.at(0) * 0.0;
        treatedGrainTypes = zero.getTypesOfGrains();
        accumulatedTransport.assign(reachPropertiesForOutput.size(), zero);
    }
    if (this->accumulatedTransportAtStart.empty())
    {
        return;
    }
    // The totals are still zero here, and only their number matters: two reaches with one grain
    // type of three fractions need 6 values.
    const std::size_t needed = accumulatedVolumes().size();
    if (this->accumulatedTransportAtStart.size() != needed)
    {
        throw "For OutputAccumulatedBedloadTransport the accumulated transport holds " +
            std::to_string(this->accumulatedTransportAtStart.size()) +
            " values where its reaches, grain types and fractions need " + std::to_string(needed) + ".";
    }
    // One iterator runs through all the loops without an end test of its own, which the length
    // check above makes possible. In the example of 6 values, the first three go to the first
    // reach and the last three to the second.
    std::vector<double>::const_iterator volume = this->accumulatedTransportAtStart.begin();
    for (Grains& total : accumulatedTransport)
    {
        for (CombinerVariables::TypesOfGrains type : treatedGrainTypes)
        {
            GrainType* grainType = total.getSingleGrainTypePointer(type);
            const int numberOfFractions = grainType->getNumberOfFractions();
            for (int fraction = 0; fraction < numberOfFractions; ++fraction)
            {
                grainType->setFraction(fraction, *volume++);
            }
        }
    }
}

OutputAccumulatedBedloadTransport::~OutputAccumulatedBedloadTransport() = default;

std::string OutputAccumulatedBedloadTransport::overallVolumeFileName(const std::string& path,
                                                                     const std::vector<std::string>& outputFiles)
{
    return transportFileName(path, outputFiles, TransportFile::OverallVolume);
}

std::string OutputAccumulatedBedloadTransport::detailedFractionalFileName(const std::string& path,
                                                                          const std::vector<std::string>& outputFiles)
{
    return transportFileName(path, outputFiles, TransportFile::DetailedFractional);
}

// The copy goes through the constructor, so it finds its reaches and forms its file names anew. It
// is a plain `new`, which the caller has to delete.
OutputMethodType* OutputAccumulatedBedloadTransport::createOutputMethodTypePointerCopy() const
{
    return new OutputAccumulatedBedloadTransport(
        reachIDsForOutput, outputMethodSettings(), outputIncludingPoreVolume, overallParameters, overallMethods,
        riverSystemProperties, riverSystemMethods, outputDetailedFractional, accumulatedTransportAtStart);
}

ConstructionVariables OutputAccumulatedBedloadTransport::createConstructionVariables() const
{
    // Zero totals are what a record without them gives, so a record of a run that has moved nothing
    // yet stays as it was before totals were carried on.
    std::vector<double> volumes = accumulatedVolumes();
    RecordedValue totals = LeftOut();
    // One volume other than 0 is enough to record the whole list, zeros included, because the
    // constructor accepts only a list of full length.
    if (std::any_of(volumes.begin(), volumes.end(), [](double volume) { return volume != 0.0; }))
    {
        totals = std::move(volumes);
    }
    // One value per parameter, in reading order.
    return description().description.record(recordedValues(
        outputInterval, {reachIDsForOutput, outputIncludingPoreVolume, outputDetailedFractional, std::move(totals)}));
}

// Built once, on the first call, and shared afterwards. The names the lambda asks for must be
// those in the parameter list, and the order of that list is the one in which
// createConstructionVariables gives its values, so the three places change together.
const DescribedRealisation<OutputMethodType>& OutputAccumulatedBedloadTransport::description()
{
    static const DescribedRealisation<OutputMethodType> described{
        describedOutputMethod(CombinerVariables::TypesOfOutputMethod::OutputAccumulatedBedloadTransport,
                              {countListParameter("reachIDsForOutput", ""), flagParameter("outputIncludingPoreVolume", ""),
                               flagParameter("outputDetailedFractional", ""),
                               // The totals a continued run starts from; a set-up, or a snapshot of a
                               // run that has moved nothing yet, has none and starts from 0.
                               numberListParameter("accumulatedTransport", "").optional(std::vector<double>())}),
        [](const ParameterValues& values) -> std::unique_ptr<OutputMethodType>
        {
            const BuiltModel model = builtModel(values);
            return std::make_unique<OutputAccumulatedBedloadTransport>(
                values.counts("reachIDsForOutput"), settingsOf(values), values.flag("outputIncludingPoreVolume"),
                model.overallParameters, model.overallMethods, model.riverSystemProperties, model.riverSystemMethods,
                values.flag("outputDetailedFractional"), values.numbers("accumulatedTransport"));
        }};
    return described;
}

// Flattens the totals into the order in which the constructor reads them back; the constructor
// also uses the length of the result as the number of values it needs.
std::vector<double> OutputAccumulatedBedloadTransport::accumulatedVolumes() const
{
    std::vector<double> volumes;
    for (const Grains& total : accumulatedTransport)
    {
        for (CombinerVariables::TypesOfGrains type : treatedGrainTypes)
        {
            const std::vector<double> fractions = total.getSingleGrainTypeConstPointer(type)->getFractions();
            volumes.insert(volumes.end(), fractions.begin(), fractions.end());
        }
    }
    return volumes;
}

void OutputAccumulatedBedloadTransport::initialiseOutput(const OutputMethodList& outputMethods)
{
    const double startSeconds = overallParameters->elapsedSeconds;
    // str("") removes the old text and clear() resets the stream's error state; neither touches
    // the number format set in the constructor.
    textBuilder.str("");
    textBuilder.clear();
    // The start time is formatted by the same stream as the first column of the data lines, so
    // equal times give equal texts.
    textBuilder << startSeconds;
    const std::string startText = textBuilder.str();

    std::string header = "ElapsedSeconds";
    for (int reachID : reachIDsForOutput)
    {
        header += "\tAccumulatedBedloadTransportOverallVolume_Reach" + std::to_string(reachID);
    }
    bool continued = overallVolumeFile.beginTable(header + "\n", startSeconds, startText, false);

    if (outputDetailedFractional)
    {
        const std::vector<std::string> diameterTexts = toDefaultFormattedStrings(fractionalGrainDiameters);
        header = "ElapsedSeconds";
        for (int reachID : reachIDsForOutput)
        {
            const std::string reach = "\tAccumulatedBedloadTransport_Reach" + std::to_string(reachID) + "_";
            for (CombinerVariables::TypesOfGrains type : treatedGrainTypes)
            {
                const std::string grainType = CombinerVariables::typeOfGrainsToString(type);
                for (const std::string& diameter : diameterTexts)
                {
                    // The header has a column per diameter, while a data line has one per fraction
                    // of the grain type, so the columns line up only if the two counts agree. One
                    // reach with two grain types and five diameters gives 10 columns after the
                    // time.
                    header += reach + grainType + "_Fraction" + diameter + "m";
                }
            }
        }
        // beginTable must stay on the left of ||. With `continued` first, a continued overall
        // table would short-circuit the expression and the detailed table would not be begun.
        continued = detailedFractionalFile.beginTable(header + "\n", startSeconds, startText, false) || continued;
    }
    // The lines from the start on have been replaced; the totals at the start take their place.
    if (continued)
    {
        forcedWriteOutputLine(outputMethods);
    }
}

void OutputAccumulatedBedloadTransport::update(const OutputMethodList&)
{
    const double elapsedSeconds = overallParameters->elapsedSeconds;
    // Adds only when time has advanced, so a repeated call at the same elapsed time does not count
    // the same erosion twice.
    if (!(elapsedSeconds > elapsedSecondsAtLastAddition))
    {
        return;
    }
    elapsedSecondsAtLastAddition = elapsedSeconds;
    for (std::size_t i = 0; i < accumulatedTransport.size() && i < reachPropertiesForOutput.size(); ++i)
    {
        const RegularRiverReachProperties& reach = *reachPropertiesForOutput[i];
        if (outputIncludingPoreVolume)
        {
            // The reach's erosionIncludingPoreVolume, the erosion times the reciprocal of the solid
            // share as its getter forms it, but in the one scratch mixture instead of a new copy
            // per reach and step.
            const double solidShare = 1.0 - reach.overallParameters->poreVolumeFraction;
            // For a pore volume fraction of 0.2 the solid share is 0.8 and the erosion is
            // multiplied by 1.25. The scratch mixture is overwritten for each reach, so its
            // content has no meaning after the loop.
            erosionIncludingPoreVolume.assignProduct(reach.erosion, 1.0 / solidShare);
            accumulatedTransport[i].add(erosionIncludingPoreVolume);
        }
        else
        {
            accumulatedTransport[i].add(reach.erosion);
        }
    }
}

void OutputAccumulatedBedloadTransport::forcedWriteOutputLine(const OutputMethodList&)
{
    textBuilder.str("");
    textBuilder.clear();
    textBuilder << overallParameters->elapsedSeconds;
    for (const Grains& total : accumulatedTransport)
    {
        textBuilder << '\t' << total.getOverallVolume();
    }
    textBuilder << '\n';
    // The line is copied out here because the same builder is emptied and used again for the
    // detailed line.
    const std::string overallLine = textBuilder.str();

    std::string detailedLine;
    if (outputDetailedFractional)
    {
        textBuilder.str("");
        textBuilder.clear();
        textBuilder << overallParameters->elapsedSeconds;
        for (const Grains& total : accumulatedTransport)
        {
            for (CombinerVariables::TypesOfGrains type : treatedGrainTypes)
            {
                const GrainType* grainType = total.getSingleGrainTypeConstPointer(type);
                const int numberOfFractions = grainType->getNumberOfFractions();
                for (int fraction = 0; fraction < numberOfFractions; ++fraction)
                {
                    textBuilder << '\t' << grainType->getFraction(fraction);
                }
            }
        }
        textBuilder << '\n';
        detailedLine = textBuilder.str();
    }

    // Each file gets its line even when the other cannot be written; the first failure passes on.
    const bool overallWritten = overallVolumeFile.tryAppend(overallLine);
    // A table that was not asked for counts as written, and its file is not touched. Both attempts
    // are finished before either result is looked at.
    const bool detailedWritten = !outputDetailedFractional || detailedFractionalFile.tryAppend(detailedLine);
    if (!overallWritten)
    {
        overallVolumeFile.throwCannotBeWritten();
    }
    if (!detailedWritten)
    {
        detailedFractionalFile.throwCannotBeWritten();
    }
}

// Writes the closing totals only if writeLineEachTimeStep is off; with it on, no line is added
// here.
void OutputAccumulatedBedloadTransport::finaliseOutput(const OutputMethodList& outputMethods)
{
    if (!writeLineEachTimeStep)
    {
        forcedWriteOutputLine(outputMethods);
    }
}

} // namespace Kavrino
