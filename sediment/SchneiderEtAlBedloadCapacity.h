#pragma once

#include <vector>

#include "sediment/WilcockCroweBedloadCapacity.h"

namespace Kavrino
{

// The reference stresses of the mean diameter that SchneiderEtAlBedloadCapacity chooses from, before
// its lower bound. S is the bed slope where it is positive, else the sediment energy slope.
// 0.47 S^0.42:
double SchneiderEtAlBedloadCapacity_calculateDimlessRefShearStressBasedOnSlopeOnly(const RiverReachProperties& riverReachProperties,
                                                                                  const Grains* composition,
                                                                                  const std::vector<double>& fractionalGrainDiameters);
// (D84 / D30)^0.31 0.25 S^0.38 of the composition:
double SchneiderEtAlBedloadCapacity_calculateDimlessRefShearStressBasedOnSlopeAndGSD(const RiverReachProperties& riverReachProperties,
                                                                                     const Grains* composition,
                                                                                     const std::vector<double>& fractionalGrainDiameters);

// The surface-based law of WilcockCroweBedloadCapacity for steep streams: its reference stress of the
// mean diameter from the slope (and the grain-size distribution), at least the given minimum, and
// the transport function W*_i = 0.002 phi_i^13.3 below phi = 1.3, else 14 (1 - 0.894 / phi_i^0.9)^4.5.
// The two branches do not meet: the rate drops where phi reaches 1.3.
class SchneiderEtAlBedloadCapacity : public WilcockCroweBedloadCapacity
{
public:
    // The reference stress from the slope alone.
    explicit SchneiderEtAlBedloadCapacity(double minimumDimensionlessReferenceShearStressForMeanDiameter);
    SchneiderEtAlBedloadCapacity(double minimumDimensionlessReferenceShearStressForMeanDiameter,
                                 bool referenceShearStressBasedOnSlopeANDGrainsizeDistribution);

    CalcBedloadCapacity* createCalcBedloadCapacityMethodPointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<CalcBedloadCapacity>& description();
    // The chosen function's value, or the minimum where that is not larger (also where it is not a number).
    double calculateDimensionlessReferenceShearStressForMeanDiameter(const RiverReachProperties& riverReachProperties,
                                                                     const Grains* composition,
                                                                     const std::vector<double>& fractionalGrainDiameters) const override;

private:
    using ReferenceShearStressFunction = double (*)(const RiverReachProperties&, const Grains*, const std::vector<double>&);

    bool referenceShearStressBasedOnSlopeANDGrainsizeDistribution;
    double minimumDimensionlessReferenceShearStressForMeanDiameter;
    ReferenceShearStressFunction referenceShearStressFunction;
};

} // namespace Kavrino
