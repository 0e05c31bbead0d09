/*
 * Supplies a hiding factor of 1.0 for each grain fraction, so that multiplying a critical value by
 * it changes nothing. Only the number of diameters matters, and the class adds no state of its
 * own, so copies and factory products are interchangeable.
 */
#include "sediment/NoHiding.h"

namespace Kavrino
{

NoHiding::NoHiding() = default;

NoHiding::~NoHiding() = default;

CalcHidingFactors* NoHiding::createCalcHidingFactorsMethodPointerCopy() const
{
    return new NoHiding();
}

ConstructionVariables NoHiding::createConstructionVariables() const
{
    return description().description.record({});
}

const DescribedRealisation<CalcHidingFactors>& NoHiding::description()
{
    using Type = CombinerVariables::TypesOfHidingFactorsCalculationMethod;
    static const DescribedRealisation<CalcHidingFactors> described{
        hidingDescription(Type::NoHiding, {}),
        [](const ParameterValues&) -> std::unique_ptr<CalcHidingFactors>
        {
            return std::make_unique<NoHiding>();
        }};
    return described;
}

std::vector<double> NoHiding::calculateFractionalHidingFactors(const std::vector<double>& fractionalGrainDiameters,
                                                               const std::vector<double>&, const RiverReachProperties&) const
{
    // One factor per diameter; an empty list gives an empty result.
    return std::vector<double>(fractionalGrainDiameters.size(), 1.0);
}

void NoHiding::calculateFractionalHidingFactorsInto(const std::vector<double>& fractionalGrainDiameters, const std::vector<double>&,
                                                    const RiverReachProperties&, std::vector<double>& factors) const
{
    // assign replaces both length and contents, so values left from an earlier call cannot
    // survive.
    factors.assign(fractionalGrainDiameters.size(), 1.0);
}

} // namespace Kavrino
