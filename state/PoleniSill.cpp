/*
 * Computes the energy level at a sill under free overfall from the discharge, using the Poleni
 * weir formula solved for the overfall height. The object holds only the width and the factor;
 * gravity and the sill's top elevation come from the reach at each call.
 */
#include "state/PoleniSill.h"

#include <cmath>
#include <memory>
#include <string>

#include "foundation/CombinerVariables.h"
#include "state/OverallParameters.h"
#include "state/RegularRiverReachProperties.h"

namespace Kavrino
{

// Uses the same default as the optional parameter in description(), so leaving out the factor
// means the same in code and in a record.
PoleniSill::PoleniSill(double overfallWidth) : PoleniSill(overfallWidth, defaultPoleniFactor)
{
}

PoleniSill::PoleniSill(double overfallWidth, double poleniFactor)
    : overfallWidth(overfallWidth), poleniFactor(poleniFactor)
{
}

PoleniSill::~PoleniSill() = default;

SillProperties* PoleniSill::createSillPropertiesPointerCopy() const
{
    return new PoleniSill(overfallWidth, poleniFactor);
}

ConstructionVariables PoleniSill::createConstructionVariables() const
{
    // One value per parameter, in reading order.
    return description().description.record({overfallWidth, poleniFactor});
}

const DescribedRealisation<SillProperties>& PoleniSill::description()
{
    using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
    using Type = CombinerVariables::TypesOfSillProperties;
    static const DescribedRealisation<SillProperties> described{
        describedRealisation(Interfaces::SillProperties, Type::PoleniSill,
                             {numberParameter("overfallWidth", ""),
                              numberParameter("poleniFactor", "").optional(PoleniSill::defaultPoleniFactor)}),
        [](const ParameterValues& values) -> std::unique_ptr<SillProperties>
        {
            return std::make_unique<PoleniSill>(values.number("overfallWidth"), values.number("poleniFactor"));
        }};
    return described;
}

// Returns an elevation, not a height above the sill. The discharge must not be negative, because a
// negative base with a fractional exponent gives NaN.
double PoleniSill::calculateFreeOverfallHydraulicHeadAtSill(double discharge,
                                                            const RegularRiverReachProperties& regular,
                                                            const AdditionalRiverReachProperties&) const
{
    // Checked first, because the top edge elevation used below has a meaning only where the reach
    // has a sill.
    if (!regular.sillOccurence)
    {
        throw std::string("SillProperties cannot be applied in reaches where no sills are present. (PoleniSill)");
    }
    const double gravityAcceleration = regular.overallParameters->gravityAcceleration;
    // Rearranges Q = 2/3 * factor * width * sqrt(2g) * h^1.5 to h^1.5. With Q = 10, width 10,
    // factor 0.6 and g = 9.81 this is 15 / (4.429 * 6), about 0.564.
    const double overfallHeightBase =
        1.5 * discharge / (std::sqrt(2.0 * gravityAcceleration) * (overfallWidth * poleniFactor));
    // The exponent 2/3 undoes the power of 1.5: 0.564 becomes a height of about 0.683 above the
    // top edge.
    return regular.sillTopEdgeElevation + std::pow(overfallHeightBase, 0.6666666666666666);
}

}
