#pragma once

#include <vector>

#include "engine/AdditionalRiverReachMethodType.h"
#include "engine/SternbergAbrasionFactors.h"
#include "foundation/Grains.h"

namespace Kavrino
{

// Abrasion as without fining, after which part of what the cell deposits per unit bed surface
// moves into the next finer grain-size fraction.
class SternbergAbrasionIncludingFining : public AdditionalRiverReachMethodType
{
public:
    // Refuses a negative or NaN coefficient (per km).
    explicit SternbergAbrasionIncludingFining(double sternbergAbrasionCoefficient);
    // Full state of a copy, taken unchecked; the upstream erosions are not carried along.
    SternbergAbrasionIncludingFining(double sternbergAbrasionCoefficient, int cachedInternalCellID,
                                     bool singleUpstreamFactorIsSet, double abrasionFactor,
                                     const std::vector<double>& abrasionFactorsOfUpstreamCells,
                                     const std::vector<double>& finingGrainDiameters,
                                     const std::vector<double>& finingClassWidths);
    ~SternbergAbrasionIncludingFining() override;

    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<AdditionalRiverReachMethodType>& description();
    AdditionalRiverReachMethodType* createAdditionalRiverReachMethodTypeCopy() const override;
    void updateAdditionalRiverReachProperty(const RegularRiverReachProperties& regularRiverReachProperties,
                                            const GeometricalChannelBehaviour* geometricalChannelBehaviour,
                                            const RegularRiverReachMethods& regularRiverReachMethods) override;
    void typeSpecificAction(RiverReachProperties& riverReachProperties,
                            const RegularRiverReachMethods& regularRiverReachMethods) override;
    void applyFining(RiverReachProperties& riverReachProperties);

    const SternbergAbrasionFactors& getAbrasionFactors() const { return abrasionFactors; }
    const std::vector<double>& getFiningGrainDiameters() const { return finingGrainDiameters; }
    const std::vector<double>& getFiningClassWidths() const { return finingClassWidths; }
    const std::vector<Grains>& getUpstreamErosions() const { return upstreamErosions; }

private:
    SternbergAbrasionFactors abrasionFactors;
    std::vector<double> finingGrainDiameters;
    std::vector<double> finingClassWidths;
    std::vector<Grains> upstreamErosions;

    void setFiningClasses(const std::vector<double>& fractionalGrainDiameters);
};

} // namespace Kavrino
