#include "sediment/ConstantThicknessOfMovingSedimentLayer.h"

#include <vector>

namespace Kavrino
{

ConstantThicknessOfMovingSedimentLayer::ConstantThicknessOfMovingSedimentLayer(double constantThickness)
    : constantThickness(constantThickness)
{
}

ConstantThicknessOfMovingSedimentLayer::~ConstantThicknessOfMovingSedimentLayer() = default;

EstimateThicknessOfMovingSedimentLayer* ConstantThicknessOfMovingSedimentLayer::createEstimateThicknessOfMovingSedimentLayerPointerCopy() const
{
    return new ConstantThicknessOfMovingSedimentLayer(constantThickness);
}

ConstructionVariables ConstantThicknessOfMovingSedimentLayer::createConstructionVariables() const
{
    ConstructionVariables result = createBasicConstructionVariables(
        CombinerVariables::TypesOfEstimationMethodForThicknessOfMovingSedimentLayer::ConstantThicknessOfMovingSedimentLayer);
    result.labelledDoubles["constantThickness"] = std::vector<double>(1, constantThickness);
    return result;
}

double ConstantThicknessOfMovingSedimentLayer::estimate(const RiverReachProperties&) const
{
    return constantThickness;
}

} // namespace Kavrino
