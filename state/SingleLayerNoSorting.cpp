/*
 * Implements the sorting strategy that does nothing to the bed: the thickness given at
 * construction stays as it is and sorting reports no change. Copying and recording therefore need
 * only that one number.
 */
#include "state/SingleLayerNoSorting.h"

#include <memory>

namespace Kavrino
{

SingleLayerNoSorting::SingleLayerNoSorting(double layerThickness) : StrataSorting(layerThickness) {}

SingleLayerNoSorting::~SingleLayerNoSorting() = default;

void SingleLayerNoSorting::updateLayerThickness(const RegularRiverReachProperties&) {}

StrataSorting* SingleLayerNoSorting::createStrataSortingPointerCopy() const
{
    return new SingleLayerNoSorting(layerThickness);
}

ConstructionVariables SingleLayerNoSorting::createConstructionVariables() const
{
    return description().description.record({layerThickness});
}

const DescribedRealisation<StrataSorting>& SingleLayerNoSorting::description()
{
    using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
    using Type = CombinerVariables::TypesOfStrataSorting;
    // Built on the first call and shared by all later ones; the factory looks the value up under
    // the name that layerThicknessParameter declares.
    static const DescribedRealisation<StrataSorting> described{
        describedRealisation(Interfaces::StrataSorting, Type::SingleLayerNoSorting, {layerThicknessParameter()}),
        [](const ParameterValues& values) -> std::unique_ptr<StrataSorting>
        { return std::make_unique<SingleLayerNoSorting>(values.number("layerThickness")); }};
    return described;
}

bool SingleLayerNoSorting::sortStrata(RegularRiverReachProperties&, int)
{
    return false;
}

} // namespace Kavrino
