/*
 * Applies Sternberg abrasion to a cell and does nothing further to its grain sizes. The object's
 * own state sits in abrasionFactors, which holds the coefficient and the cached factors. In
 * typeSpecificAction that member first determines the factor and then, unless the cell is to stay
 * unchanged, applies it. The remaining code describes, records and copies the object.
 */
#include "engine/SternbergAbrasionWithoutFining.h"

#include "state/RiverReachProperties.h"

namespace Kavrino
{

// Only the coefficient is given here; the factors are determined later, when typeSpecificAction
// runs.
SternbergAbrasionWithoutFining::SternbergAbrasionWithoutFining(double sternbergAbrasionCoefficient)
    : AdditionalRiverReachMethodType(CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod::SternbergAbrasionWithoutFining),
      abrasionFactors(sternbergAbrasionCoefficient)
{
}

SternbergAbrasionWithoutFining::SternbergAbrasionWithoutFining(double sternbergAbrasionCoefficient, int cachedInternalCellID,
                                                               bool singleUpstreamFactorIsSet, double abrasionFactor,
                                                               const std::vector<double>& abrasionFactorsOfUpstreamCells)
    : AdditionalRiverReachMethodType(CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod::SternbergAbrasionWithoutFining),
      abrasionFactors(sternbergAbrasionCoefficient, cachedInternalCellID, singleUpstreamFactorIsSet, abrasionFactor,
                      abrasionFactorsOfUpstreamCells)
{
}

SternbergAbrasionWithoutFining::~SternbergAbrasionWithoutFining() = default;

ConstructionVariables SternbergAbrasionWithoutFining::createConstructionVariables() const
{
    // Records the coefficient alone, so cached factors are not part of the construction record.
    return description().description.record({abrasionFactors.sternbergAbrasionCoefficient});
}

const DescribedRealisation<AdditionalRiverReachMethodType>& SternbergAbrasionWithoutFining::description()
{
    // A function-local static is initialised once, even when several threads make the first call
    // together.
    static const DescribedRealisation<AdditionalRiverReachMethodType> described =
        SternbergAbrasionFactors::description<SternbergAbrasionWithoutFining>(
            CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod::SternbergAbrasionWithoutFining);
    return described;
}

AdditionalRiverReachMethodType* SternbergAbrasionWithoutFining::createAdditionalRiverReachMethodTypeCopy() const
{
    // The copy takes over the cached cell ID and factors along with the coefficient. The caller
    // must delete it.
    return new SternbergAbrasionWithoutFining(abrasionFactors.sternbergAbrasionCoefficient,
                                              abrasionFactors.cachedInternalCellID,
                                              abrasionFactors.singleUpstreamFactorIsSet, abrasionFactors.abrasionFactor,
                                              abrasionFactors.abrasionFactorsOfUpstreamCells);
}

// Deliberately empty, as the abrasion happens in typeSpecificAction.
void SternbergAbrasionWithoutFining::updateAdditionalRiverReachProperty(const RegularRiverReachProperties&,
                                                                       const GeometricalChannelBehaviour*,
                                                                       const RegularRiverReachMethods&)
{
}

void SternbergAbrasionWithoutFining::typeSpecificAction(RiverReachProperties& riverReachProperties,
                                                        const RegularRiverReachMethods&)
{
    // The factor must be determined before it is applied, because applyAbrasionFactor is given
    // only the cell and relies on what the member holds.
    if (abrasionFactors.determineAbrasionFactor(riverReachProperties) == SternbergAbrasionFactors::Outcome::CellLeftUnchanged)
        return;
    abrasionFactors.applyAbrasionFactor(riverReachProperties);
}

} // namespace Kavrino
