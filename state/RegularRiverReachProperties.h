#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"
#include "foundation/Grains.h"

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

    // The last reduced slopes worked out for this cell, each with every input it was worked out from.
    // An entry answers only a query with bitwise the same inputs, so it never needs invalidating and a
    // copy of the cell may keep it. Not part of the cell's state: neither recorded nor read elsewhere.
    class ReducedSlopeMemo
    {
    public:
        using Inputs = std::array<double, 9>;

        // The stored result for these inputs, or null.
        const double* find(const Inputs& inputs) const
        {
            for (const Entry& entry : entries)
                if (entry.filled && sameBits(entry.inputs, inputs))
                    return &entry.result;
            return nullptr;
        }
        // Replaces the older entry, so that two interleaved kinds of query both stay answered.
        void store(const Inputs& inputs, double result)
        {
            Entry& entry = entries[nextEntry];
            entry.inputs = inputs;
            entry.result = result;
            entry.filled = true;
            nextEntry = (nextEntry + 1) % entries.size();
        }

    private:
        // Bitwise, so that a NaN input finds its entry and 0 and -0 stay apart.
        static bool sameBits(const Inputs& a, const Inputs& b)
        {
            for (std::size_t i = 0; i < a.size(); ++i)
            {
                std::uint64_t x;
                std::uint64_t y;
                std::memcpy(&x, &a[i], sizeof x);
                std::memcpy(&y, &b[i], sizeof y);
                if (x != y)
                    return false;
            }
            return true;
        }
        struct Entry
        {
            Inputs inputs{};
            double result = 0.0;
            bool filled = false;
        };
        std::array<Entry, 2> entries{};
        std::size_t nextEntry = 0;
    };
    mutable ReducedSlopeMemo reducedSlopeMemo;

    ConstructionVariables createConstructionVariables() const;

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
