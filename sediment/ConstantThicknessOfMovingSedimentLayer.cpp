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
    // One value per parameter, in reading order.
    return description().description.record({constantThickness});
}

namespace
{

std::unique_ptr<EstimateThicknessOfMovingSedimentLayer>
createConstantThicknessOfMovingSedimentLayer(const ParameterValues& values)
{
    return std::make_unique<ConstantThicknessOfMovingSedimentLayer>(values.number("constantThickness"));
}

} // namespace

const DescribedRealisation<EstimateThicknessOfMovingSedimentLayer>& ConstantThicknessOfMovingSedimentLayer::description()
{
    using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
    using Type = CombinerVariables::TypesOfEstimationMethodForThicknessOfMovingSedimentLayer;
    static const DescribedRealisation<EstimateThicknessOfMovingSedimentLayer> described{
        describedRealisation(Interfaces::EstimateThicknessOfMovingSedimentLayer, Type::ConstantThicknessOfMovingSedimentLayer,
                             {numberParameter("constantThickness", "")}),
        &createConstantThicknessOfMovingSedimentLayer};
    return described;
}

double ConstantThicknessOfMovingSedimentLayer::estimate(const RiverReachProperties&) const
{
    return constantThickness;
}

} // namespace Kavrino
