/*
 * Keeps the bed and water-surface slopes between a margin cell and one neighbour within bounds by
 * rewriting the margin cell's elevation and then its depth; the neighbour is only read. The work
 * is done in adjustSlopes, which runs on every modificationBeforeUpdates call but in the input and
 * final steps only when the ensure flag is set. modificationBeforeUpdates also notes the elapsed
 * time, and furtherModificationIterationNecessary answers from that note. The note belongs to this
 * object and not to a cell, so the answer reflects the latest modificationBeforeUpdates call,
 * whichever cell it was for.
 */
#include "engine/AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins.h"

#include <limits>
#include <memory>

#include "state/OverallParameters.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

namespace
{

// A water surface below the bed would leave the hydraulics with a negative depth.
double notBelowZero(double waterdepth)
{
    // A target surface of 1.0 over a bed at 1.5 gives -0.5, which becomes 0. A NaN fails the
    // comparison and is passed through.
    return waterdepth < 0.0 ? 0.0 : waterdepth;
}

} // namespace

// NaN equals no number, so the first modificationBeforeUpdates call counts as a new time even at
// zero elapsed seconds. The flag starts true, so a question asked before that call is answered
// with true.
AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins::AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins(
    double minimumBedSlope, double maximumBedSlope, double minimumWaterSurfaceSlope, double maximumWaterSurfaceSlope,
    bool ensureModificationAgainstOtherChangeRateModifiers,
    CombinerVariables::TypesOfGeneralFlowMethods correspondingGeneralFlowMethod)
    : AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins(minimumBedSlope, maximumBedSlope, minimumWaterSurfaceSlope,
                                                              maximumWaterSurfaceSlope,
                                                              ensureModificationAgainstOtherChangeRateModifiers,
                                                              correspondingGeneralFlowMethod,
                                                              std::numeric_limits<double>::quiet_NaN(), true)
{
}

AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins::AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins(
    double minimumBedSlope, double maximumBedSlope, double minimumWaterSurfaceSlope, double maximumWaterSurfaceSlope,
    bool ensureModificationAgainstOtherChangeRateModifiers,
    CombinerVariables::TypesOfGeneralFlowMethods correspondingGeneralFlowMethod, double lastElapsedSeconds,
    bool firstCallAtNewTime)
    : ChangeRateModifiersType(CombinerVariables::TypesOfChangeRateModifiers::AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins,
                              correspondingGeneralFlowMethod),
      minimumBedSlope(minimumBedSlope),
      maximumBedSlope(maximumBedSlope),
      minimumWaterSurfaceSlope(minimumWaterSurfaceSlope),
      maximumWaterSurfaceSlope(maximumWaterSurfaceSlope),
      ensureModificationAgainstOtherChangeRateModifiers(ensureModificationAgainstOtherChangeRateModifiers),
      lastElapsedSeconds(lastElapsedSeconds),
      firstCallAtNewTime(firstCallAtNewTime)
{
}

AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins::~AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins() {}

ChangeRateModifiersType* AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins::createChangeRateModifiersTypePointerCopy() const
{
    // The time state goes along so that a copy made in mid-run answers like its source. Without it
    // the copy would take the current time for a new one.
    return new AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins(
        minimumBedSlope, maximumBedSlope, minimumWaterSurfaceSlope, maximumWaterSurfaceSlope,
        ensureModificationAgainstOtherChangeRateModifiers, correspondingGeneralFlowMethod, lastElapsedSeconds,
        firstCallAtNewTime);
}

ConstructionVariables AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins::createConstructionVariables() const
{
    // One value per parameter, in reading order.
    return description().description.record({minimumBedSlope, maximumBedSlope, minimumWaterSurfaceSlope,
                                             maximumWaterSurfaceSlope, ensureModificationAgainstOtherChangeRateModifiers,
                                             correspondingGeneralFlowMethodText()});
}

// The description is built on the first call and shared afterwards. Its six parameters stand in
// the order in which createConstructionVariables lists its values, so a change to one list needs
// the same change in the other.
const DescribedRealisation<ChangeRateModifiersType>& AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins::description()
{
    using Type = CombinerVariables::TypesOfChangeRateModifiers;
    // Its missing-label texts name it EnsureMinimumBedAndWaterSurfaceSlopeAtMargins, as they always have.
    static const DescribedRealisation<ChangeRateModifiersType> described{
        RealisationDescription(CombinerVariables::TypesOfCombinersAndInterfaces::ChangeRateModifiersType,
                               CombinerVariables::textOf(Type::AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins),
                               "the ChangeRateModifiersType EnsureMinimumBedAndWaterSurfaceSlopeAtMargins.",
                               {numberParameter("minimumBedSlope", ""), numberParameter("maximumBedSlope", ""),
                                numberParameter("minimumWaterSurfaceSlope", ""),
                                numberParameter("maximumWaterSurfaceSlope", ""),
                                ensureModificationAgainstOtherChangeRateModifiersParameter(),
                                correspondingGeneralFlowMethodParameter()}),
        [](const ParameterValues& values) -> std::unique_ptr<ChangeRateModifiersType>
        {
            // Each label read here must be one of the parameters described above. The object
            // starts without time state, as a record holds only the six parameters.
            return std::make_unique<AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins>(
                values.number("minimumBedSlope"), values.number("maximumBedSlope"),
                values.number("minimumWaterSurfaceSlope"), values.number("maximumWaterSurfaceSlope"),
                values.flag("ensureModificationAgainstOtherChangeRateModifiers"), generalFlowMethodOf(values));
        }};
    return described;
}

// A slope is positive when it falls in the downstream direction, so the margin is the upper cell
// in the first block and the lower one in the second, where the signs turn. The bed is settled
// before the water surface because the new depth is measured from the corrected elevation. A cell
// with both flags passes through both blocks, the second starting from the result of the first.
void AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins::adjustSlopes(RiverReachProperties& cell)
{
    // Every comparison is written so that a NaN makes it false and leaves the cell unchanged.
    RegularRiverReachProperties& margin = cell.regularRiverReachProperties;
    if (cell.upstreamMarginCell)
    {
        // A cell with this flag must have its downstream cell set.
        const RegularRiverReachProperties& neighbour = cell.downstreamCell->regularRiverReachProperties;
        // Half of both lengths is the distance between the cell centres: 200 and 100 give 150.
        const double distance = (margin.length + neighbour.length) * 0.5;
        // Too flat a bed raises the margin. With a neighbour at 10.0, a distance of 150 and a
        // minimum of 0.001, a margin at 10.05 moves up to 10.15.
        if (minimumBedSlope > (margin.elevation - neighbour.elevation) / distance)
            margin.elevation = neighbour.elevation + minimumBedSlope * distance;
        // The maximum is left out when the minimum exceeds it; otherwise this step would undo the
        // raise just made. So with contradictory bounds the minimum wins.
        if (!(minimumBedSlope > maximumBedSlope) && (margin.elevation - neighbour.elevation) / distance > maximumBedSlope)
            margin.elevation = neighbour.elevation + maximumBedSlope * distance;
        const double neighbourWaterSurface = neighbour.elevation + neighbour.maximumWaterdepth;
        // Too low a surface deepens the margin. With a neighbour surface of 12.0 and the same
        // distance and slope, the target is 12.15, so a bed at 10.15 gets a depth of 2.0.
        if (minimumWaterSurfaceSlope >
            (margin.elevation + margin.maximumWaterdepth - neighbourWaterSurface) / distance)
            margin.maximumWaterdepth =
                notBelowZero(neighbourWaterSurface + minimumWaterSurfaceSlope * distance - margin.elevation);
        // Only the depth can give way here. With a maximum of 0.01 the surface may reach 13.5; a
        // bed at 14.0 would need -0.5, so the depth becomes 0 and the slope stays above the
        // maximum.
        if (!(minimumWaterSurfaceSlope > maximumWaterSurfaceSlope) &&
            (margin.elevation + margin.maximumWaterdepth - neighbourWaterSurface) / distance > maximumWaterSurfaceSlope)
            margin.maximumWaterdepth =
                notBelowZero(neighbourWaterSurface + maximumWaterSurfaceSlope * distance - margin.elevation);
    }
    if (cell.downstreamMarginCell)
    {
        // Where several cells flow in, only the first one counts as the neighbour.
        const RegularRiverReachProperties& neighbour = cell.upstreamCells.at(0)->regularRiverReachProperties;
        const double distance = (margin.length + neighbour.length) * 0.5;
        // Here too flat a bed lowers the margin: below a neighbour at 10.0, with a distance of 150
        // and a minimum of 0.001, 9.95 becomes 9.85.
        if (minimumBedSlope > (neighbour.elevation - margin.elevation) / distance)
            margin.elevation = neighbour.elevation - minimumBedSlope * distance;
        // Too steep a bed raises the margin, again only when the two bounds do not contradict each
        // other.
        if (!(minimumBedSlope > maximumBedSlope) && (neighbour.elevation - margin.elevation) / distance > maximumBedSlope)
            margin.elevation = neighbour.elevation - maximumBedSlope * distance;
        const double neighbourWaterSurface = neighbour.elevation + neighbour.maximumWaterdepth;
        // Reaching the minimum now means less water: from a neighbour surface of 12.0 the target
        // is 11.85, which over a bed at 9.85 is a depth of 2.0. A bed above the target ends up
        // dry.
        if (minimumWaterSurfaceSlope >
            (neighbourWaterSurface - (margin.elevation + margin.maximumWaterdepth)) / distance)
            margin.maximumWaterdepth =
                notBelowZero(neighbourWaterSurface - minimumWaterSurfaceSlope * distance - margin.elevation);
        // Too steep a surface is met by adding water: with a maximum of 0.01 the lowest surface
        // allowed is 10.5, so a bed at 9.85 gets a depth of 0.65.
        if (!(minimumWaterSurfaceSlope > maximumWaterSurfaceSlope) &&
            (neighbourWaterSurface - (margin.elevation + margin.maximumWaterdepth)) / distance > maximumWaterSurfaceSlope)
            margin.maximumWaterdepth =
                notBelowZero(neighbourWaterSurface - maximumWaterSurfaceSlope * distance - margin.elevation);
    }
}

void AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins::inputModification(RiverReachProperties& cell)
{
    if (ensureModificationAgainstOtherChangeRateModifiers)
        adjustSlopes(cell);
}

void AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins::modificationBeforeUpdates(RiverReachProperties& cell)
{
    const double elapsedSeconds = cell.overallParameters->elapsedSeconds;
    // Written as a negated equality so that a NaN on either side counts as a new time.
    firstCallAtNewTime = !(elapsedSeconds == lastElapsedSeconds);
    // Calls at times 0, 0 and 60 set the flag to true, false and true. The slopes are adjusted in
    // all three.
    if (firstCallAtNewTime)
        lastElapsedSeconds = elapsedSeconds;
    adjustSlopes(cell);
}

bool AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins::furtherModificationIterationNecessary(
    const RiverReachProperties&) const
{
    return firstCallAtNewTime;
}

void AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins::finalModification(RiverReachProperties& cell)
{
    if (ensureModificationAgainstOtherChangeRateModifiers)
        adjustSlopes(cell);
}

} // namespace Kavrino
