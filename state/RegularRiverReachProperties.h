#pragma once

#include <utility>
#include <vector>

#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"
#include "foundation/Grains.h"
#include "state/InputKeyedMemo.h"

namespace Kavrino
{

class OverallParameters;

// The physical state of one cell. Members are read and written directly by the methods;
// the four access operations serve callers that choose a property at run time.
class RegularRiverReachProperties
{
public:
    // Placeholder: pointer set, no strata, empty mixtures; the builder assigns a complete value over it.
    explicit RegularRiverReachProperties(const OverallParameters* overallParameters);
    RegularRiverReachProperties(const OverallParameters* overallParameters,
                                double elevation,
                                double length,
                                bool sillOccurence,
                                double sillTopEdgeElevation,
                                double discharge,
                                double flowVelocity,
                                double maximumWaterdepth,
                                double bedShearStress,
                                double activeWidth,
                                const std::vector<Grains>& strataPerUnitBedSurface,
                                double bedslope,
                                double waterEnergyslope,
                                double sedimentEnergyslope,
                                double unreducedSedimentEnergyslope,
                                double waterVolumeChangeRate,
                                double waterVolumeChange,
                                const Grains& erosionRate,
                                const Grains& depositionRate,
                                const Grains& erosion,
                                const Grains& deposition,
                                const Grains& erosionPerUnitBedSurface,
                                const Grains& depositionPerUnitBedSurface);
    virtual ~RegularRiverReachProperties();

    RegularRiverReachProperties(const RegularRiverReachProperties&) = default;
    RegularRiverReachProperties& operator=(const RegularRiverReachProperties&) = default;
    // A moved-from value keeps its numbers and pointer and is left with no strata and empty mixtures.
    RegularRiverReachProperties(RegularRiverReachProperties&&) noexcept = default;
    RegularRiverReachProperties& operator=(RegularRiverReachProperties&&) noexcept = default;

    double alluviumThicknessIncludingPoreVolume() const;
    double hydraulicHead() const;
    double kineticComponentOfHydraulicHead() const;

    double getDoubleProperty(CombinerVariables::TypesOfRegularRiverReachProperties kind) const;
    void setDoubleProperty(CombinerVariables::TypesOfRegularRiverReachProperties kind, double value);
    Grains getGrainsProperty(CombinerVariables::TypesOfRegularRiverReachProperties kind) const;
    void setGrainsProperty(CombinerVariables::TypesOfRegularRiverReachProperties kind, Grains value);

    std::vector<double> getActiveOverallFractionalAbundance() const;

    // Stores the reduced and the unreduced sediment energy slope as a slope method returns them. The
    // compiler would write the returned pair to the stack and read it back as one wide value for the two
    // neighbouring fields, a read the processor cannot take from the two narrow writes before them: the
    // empty statement keeps the second number in its register.
    void setSedimentEnergyslopes(std::pair<double, double> reducedAndUnreduced)
    {
        double unreduced = reducedAndUnreduced.second;
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
        asm("" : "+x"(unreduced));
#endif
        sedimentEnergyslope = reducedAndUnreduced.first;
        unreducedSedimentEnergyslope = unreduced;
    }

    // The angle terms of the bedload-weight correction on this cell's bed: sin(angle of repose) and
    // sin(angle of repose - bed angle), or that the bed is too steep (or not a number) for it to apply.
    struct SteepBedTerms
    {
        bool applies = false;
        double sinAngleOfRepose = 0.0;
        double sinAngleOfReposeLessBedAngle = 0.0;
    };

    ConstructionVariables createConstructionVariables() const;

    // The numbers every sweep over the cells reads or writes lie together in front, so that a pass
    // touches few lines of a cell; the memos and the mixtures follow.
    const OverallParameters* overallParameters;
    double elevation;
    double length;
    bool sillOccurence;
    double sillTopEdgeElevation;
    double discharge;
    double flowVelocity;
    double maximumWaterdepth;
    double bedShearStress;
    double activeWidth;
    std::vector<Grains> strataPerUnitBedSurface;
    double bedslope;
    double waterEnergyslope;
    double sedimentEnergyslope;
    double unreducedSedimentEnergyslope;
    double waterVolumeChangeRate;
    double waterVolumeChange;

    // Results that many queries of a step ask for again between changes of the cell, each kept with
    // every input it came from. Not part of the cell's state: neither recorded nor read elsewhere.
    // Ordered so that the front memo, read by every slope conversion, lies on two lines of a cell
    // (which starts on a line).
    // The cell length raised to the exponent of the hydraulic radius as a power law of the
    // cross-sectional area, keyed on both: the same every step.
    using LengthPowerMemo = InputKeyedMemo<2, double, 1>;
    mutable LengthPowerMemo lengthPowerMemo;
    // The velocity limit of the reduced-slope conversion, keyed on the value it is the cube root of: it
    // stays while the slope alone changes.
    using MaximumVelocityMemo = InputKeyedMemo<1, double, 1>;
    mutable MaximumVelocityMemo maximumVelocityMemo;
    // In front of the last reduced slope (below), the conversion of a slope at the mean flow depth over
    // the active width, keyed on the cell's own inputs, the identity of the converting object (never 0),
    // the stamps of the two top strata and the channel, and the fraction diameters themselves (the usual
    // counts in place): answered without working out the depth, the area or the diameter.
    using ReducedSlopeFrontMemo = WordKeyedMemo<9, double, true, 8>;
    mutable ReducedSlopeFrontMemo reducedSlopeFrontMemo;
    // The last reduced slope, with the nine inputs of the conversion.
    using ReducedSlopeMemo = InputKeyedMemo<9, double, 1>;
    mutable ReducedSlopeMemo reducedSlopeMemo;
    // Keyed on the angle of repose and the bed slope.
    using SteepBedTermsMemo = InputKeyedMemo<2, SteepBedTerms, 1>;
    mutable SteepBedTermsMemo steepBedTermsMemo;
    // The flow depth at the maximum Froude number for a discharge through the cell's alluvium channel,
    // keyed on the discharge, the gravity acceleration, the channel's stamp and the identity of the flow
    // resistance (which stands for its settings): the phases of a step set one discharge from a series.
    using FroudeCapDepthMemo = WordKeyedMemo<4, double, true>;
    mutable FroudeCapDepthMemo froudeCapDepthMemo;
    // The flow resistance's power of the relative submergence R / D, asked again at every pass over the
    // cells while depth and bed stay as they are: (R / D, exponent) -> (R / D)^exponent.
    using SubmergencePowerMemo = InputKeyedMemo<2, double, 1>;
    mutable SubmergencePowerMemo submergencePowerMemo;

    Grains erosionRate;
    Grains depositionRate;
    Grains erosion;
    Grains deposition;
    Grains erosionPerUnitBedSurface;
    Grains depositionPerUnitBedSurface;

private:
    // The mixture behind a grain-mixture kind group, identified by the group's first kind value.
    const Grains& mixtureOfGroup(int groupBase) const;
    Grains& mixtureOfGroup(int groupBase);
    double derivedValueOfGroup(int groupBase, int offset) const;
    double poreVolumeFraction() const;
    double gravityAcceleration() const;
};

}
