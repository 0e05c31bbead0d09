#pragma once

#include <memory>
#include <vector>

#include "engine/AdditionalRiverReachMethodType.h"
#include "foundation/CombinerVariables.h"
#include "foundation/RealisationDescription.h"

namespace Kavrino
{

class RiverReachProperties;

// The abrasion factor of one cell after Sternberg's law, exp(-coefficient * distance in km),
// and what is cached of it for that cell. Shared by the abrasion methods with and without fining.
class SternbergAbrasionFactors
{
public:
    // How the factor of a call came about.
    enum class Outcome
    {
        // An upstream margin cell: nothing is to be changed.
        CellLeftUnchanged,
        // The cached factor of a cell with one upstream cell, or that factor just computed.
        SingleUpstreamFactor,
        // The eroded-volume-weighted mean over the upstream cells, computed in this call.
        WeightedUpstreamFactors
    };

    // Refuses a negative or NaN coefficient; the cache starts empty.
    explicit SternbergAbrasionFactors(double sternbergAbrasionCoefficient);
    // The state of a copy, taken unchecked.
    SternbergAbrasionFactors(double sternbergAbrasionCoefficient, int cachedInternalCellID, bool singleUpstreamFactorIsSet,
                             double abrasionFactor, const std::vector<double>& abrasionFactorsOfUpstreamCells);

    // Sets abrasionFactor for the cell, refilling the cache when it was computed for another cell.
    Outcome determineAbrasionFactor(const RiverReachProperties& cell);
    // Scales the cell's deposition and deposition per unit bed surface by abrasionFactor.
    void applyAbrasionFactor(RiverReachProperties& cell) const;

    // The description of either abrasion method: the coefficient is all it reads and writes.
    template <typename Abrasion>
    static DescribedRealisation<AdditionalRiverReachMethodType> description(
        CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod realisation)
    {
        return {describedRealisation(CombinerVariables::TypesOfCombinersAndInterfaces::AdditionalRiverReachMethodType,
                                     realisation, {numberParameter("sternbergAbrasionCoefficient", "")}),
                [](const ParameterValues& values) -> std::unique_ptr<AdditionalRiverReachMethodType>
                { return std::make_unique<Abrasion>(values.number("sternbergAbrasionCoefficient")); }};
    }

    double sternbergAbrasionCoefficient;
    int cachedInternalCellID;
    bool singleUpstreamFactorIsSet;
    double abrasionFactor;
    std::vector<double> abrasionFactorsOfUpstreamCells;

private:
    double factorForDistance(double lengthInMetres) const;
};

} // namespace Kavrino
