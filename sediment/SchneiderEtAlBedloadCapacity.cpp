/*
 * Supplies a Wilcock-Crowe type capacity with a reference shear stress that grows with the channel
 * slope. The constructor sets the constants of the inherited transport law and picks one of two
 * free functions, which the override calls through a pointer and then bounds from below. The flag
 * behind that choice is kept as well, because copies and records are made from it and not from the
 * pointer.
 */
#include "sediment/SchneiderEtAlBedloadCapacity.h"

#include <cmath>

#include "state/RegularRiverReachProperties.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

namespace
{

// Falls back on the energy slope because a fractional power of a negative bed slope is not a
// number, and a zero one would give a reference stress of zero. If the energy slope is negative
// too, the result is not a number and the lower bound in the class takes over.
double slopeForReferenceShearStress(const RegularRiverReachProperties& regularRiverReachProperties)
{
    return regularRiverReachProperties.bedslope > 0.0 ? regularRiverReachProperties.bedslope
                                                      : regularRiverReachProperties.sedimentEnergyslope;
}

} // namespace

// The composition and the diameters go unused; they are there so that both functions fit the same
// pointer type. A slope of 0.05 gives 0.284 * 0.47 = 0.134.
double SchneiderEtAlBedloadCapacity_calculateDimlessRefShearStressBasedOnSlopeOnly(const RiverReachProperties& riverReachProperties,
                                                                                  const Grains*, const std::vector<double>&)
{
    return std::pow(slopeForReferenceShearStress(riverReachProperties.regularRiverReachProperties), 0.42) * 0.47;
}

double SchneiderEtAlBedloadCapacity_calculateDimlessRefShearStressBasedOnSlopeAndGSD(const RiverReachProperties& riverReachProperties,
                                                                                     const Grains* composition,
                                                                                     const std::vector<double>& fractionalGrainDiameters)
{
    // Unlike the function based on the slope alone, this one dereferences the composition, which
    // must therefore not be null. A slope of 0.05 with D84/D30 = 4 gives 1.537 * (0.320 * 0.25) =
    // 0.123.
    const double slope = slopeForReferenceShearStress(riverReachProperties.regularRiverReachProperties);
    const double d84 = composition->getPercentileGrainDiameter(fractionalGrainDiameters, 84.0);
    const double d30 = composition->getPercentileGrainDiameter(fractionalGrainDiameters, 30.0);
    return std::pow(d84 / d30, 0.31) * (std::pow(slope, 0.38) * 0.25);
}

SchneiderEtAlBedloadCapacity::SchneiderEtAlBedloadCapacity(double minimumDimensionlessReferenceShearStressForMeanDiameter) :
    SchneiderEtAlBedloadCapacity(minimumDimensionlessReferenceShearStressForMeanDiameter, false)
{
}

// The base receives the phi at which the transport function changes branch, the exponent below it
// and the exponent above it. The function is chosen once here, so an evaluation does not test the
// flag again.
SchneiderEtAlBedloadCapacity::SchneiderEtAlBedloadCapacity(double minimumDimensionlessReferenceShearStressForMeanDiameter,
                                                           bool referenceShearStressBasedOnSlopeANDGrainsizeDistribution) :
    WilcockCroweBedloadCapacity(1.3, 13.3, 0.9),
    referenceShearStressBasedOnSlopeANDGrainsizeDistribution(referenceShearStressBasedOnSlopeANDGrainsizeDistribution),
    minimumDimensionlessReferenceShearStressForMeanDiameter(minimumDimensionlessReferenceShearStressForMeanDiameter),
    referenceShearStressFunction(referenceShearStressBasedOnSlopeANDGrainsizeDistribution
                                     ? &SchneiderEtAlBedloadCapacity_calculateDimlessRefShearStressBasedOnSlopeAndGSD
                                     : &SchneiderEtAlBedloadCapacity_calculateDimlessRefShearStressBasedOnSlopeOnly)
{
}

CalcBedloadCapacity* SchneiderEtAlBedloadCapacity::createCalcBedloadCapacityMethodPointerCopy() const
{
    // Both values must be passed on: the constructor with one argument would turn a copy back to
    // the slope alone.
    return new SchneiderEtAlBedloadCapacity(minimumDimensionlessReferenceShearStressForMeanDiameter,
                                            referenceShearStressBasedOnSlopeANDGrainsizeDistribution);
}

ConstructionVariables SchneiderEtAlBedloadCapacity::createConstructionVariables() const
{
    // One value per parameter, in reading order.
    return description().description.record({minimumDimensionlessReferenceShearStressForMeanDiameter,
                                             referenceShearStressBasedOnSlopeANDGrainsizeDistribution});
}

const DescribedRealisation<CalcBedloadCapacity>& SchneiderEtAlBedloadCapacity::description()
{
    using Type = CombinerVariables::TypesOfBedloadCapacityCalculationMethod;
    // The order has to match the record in createConstructionVariables. The false given for the
    // flag agrees with the constructor that takes only the minimum.
    static const DescribedRealisation<CalcBedloadCapacity> described{
        capacityDescription(Type::SchneiderEtAlBedloadCapacity, true,
                            {numberParameter("minimumDimensionlessReferenceShearStressForMeanDiameter",
                                             "Minimum dimensionless reference shear stress for mean diameter:\t")
                                 .inSetUp(0.021),
                             flagParameter("referenceShearStressBasedOnSlopeANDGrainsizeDistribution",
                                           "Reference shear stress based on slope AND grainsize distribution:\t")
                                 .optional(false)
                                 .inSetUp(false)}),
        [](const ParameterValues& values) -> std::unique_ptr<CalcBedloadCapacity>
        {
            return std::make_unique<SchneiderEtAlBedloadCapacity>(
                values.number("minimumDimensionlessReferenceShearStressForMeanDiameter"),
                values.flag("referenceShearStressBasedOnSlopeANDGrainsizeDistribution"));
        }};
    return described;
}

double SchneiderEtAlBedloadCapacity::calculateDimensionlessReferenceShearStressForMeanDiameter(
    const RiverReachProperties& riverReachProperties, const Grains* composition, const std::vector<double>& fractionalGrainDiameters) const
{
    const double value = referenceShearStressFunction(riverReachProperties, composition, fractionalGrainDiameters);
    // With a minimum of 0.021, a slope of 0.0005 gives 0.0193 from the slope alone and is raised
    // to 0.021. The comparison must keep this form: std::max(value, minimum) would hand back a
    // value that is not a number.
    return value > minimumDimensionlessReferenceShearStressForMeanDiameter ? value : minimumDimensionlessReferenceShearStressForMeanDiameter;
}

} // namespace Kavrino
