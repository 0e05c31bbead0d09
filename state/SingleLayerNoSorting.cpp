#include "state/SingleLayerNoSorting.h"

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
    return createBasicConstructionVariables(CombinerVariables::TypesOfStrataSorting::SingleLayerNoSorting);
}

bool SingleLayerNoSorting::sortStrata(RegularRiverReachProperties&, int)
{
    return false;
}

} // namespace Kavrino
