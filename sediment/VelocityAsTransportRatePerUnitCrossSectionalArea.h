#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "sediment/CalcBedloadVelocity.h"
#include "sediment/EstimateThicknessOfMovingSedimentLayer.h"

namespace Kavrino
{

// The transport rate divided by the cross-sectional area of the moving layer (its estimated
// thickness times the active perimeter). The rate is scaled by the share of the cell's previous
// rate that the last step actually eroded.
class VelocityAsTransportRatePerUnitCrossSectionalArea : public CalcBedloadVelocity
{
public:
    // Keeps its own copy of the (non-null) estimator; the caller keeps its object.
    explicit VelocityAsTransportRatePerUnitCrossSectionalArea(
        const EstimateThicknessOfMovingSedimentLayer* estimateThicknessOfMovingSedimentLayer);
    // The same, taking over the previous erosion rates per real cell ID.
    VelocityAsTransportRatePerUnitCrossSectionalArea(
        const EstimateThicknessOfMovingSedimentLayer* estimateThicknessOfMovingSedimentLayer,
        const std::map<int, double>& previousOverallErosionRates);
    VelocityAsTransportRatePerUnitCrossSectionalArea(const VelocityAsTransportRatePerUnitCrossSectionalArea&) = delete;
    VelocityAsTransportRatePerUnitCrossSectionalArea& operator=(const VelocityAsTransportRatePerUnitCrossSectionalArea&) = delete;
    ~VelocityAsTransportRatePerUnitCrossSectionalArea() override;

    // The copy carries the previous erosion rates.
    CalcBedloadVelocity* createCalcBedloadVelocityPointerCopy() const override;
    // The nested record "estimateThicknessOfMovingSedimentLayer"; the previous erosion rates are
    // not written, so an object rebuilt from the record starts without them.
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<CalcBedloadVelocity>& description();
    // Const towards callers, but stores the cell's current overall erosion rate for its next call.
    double calculate(const RiverReachProperties& riverReachProperties) const override;

private:
    // The previous overall erosion rate of a cell, once it has one.
    struct PreviousRate
    {
        double rate = 0.0;
        bool known = false;
    };

    // The entry of a real cell ID, made unknown where there was none; an entry already made is found
    // without a call.
    PreviousRate& previousRateOf(int realCellID) const
    {
        const std::size_t index = static_cast<std::size_t>(realCellID);
        if (realCellID >= 0 && index < previousOverallErosionRates.size())
            return previousOverallErosionRates[index];
        return newPreviousRateOf(realCellID);
    }
    PreviousRate& newPreviousRateOf(int realCellID) const;

    std::unique_ptr<EstimateThicknessOfMovingSedimentLayer> estimateThicknessOfMovingSedimentLayer;
    // Run-time cache per real cell ID (an index: the IDs of a run count from 0), copied with the
    // object, never recorded; negative IDs, which no run has, are kept apart.
    mutable std::vector<PreviousRate> previousOverallErosionRates;
    mutable std::map<int, PreviousRate> previousOverallErosionRatesOfNegativeIDs;
};

} // namespace Kavrino
