/*
 * Supplies a moving-layer thickness that is fixed at construction and ignores the state of the
 * cell. The number travels from the parameter "constantThickness" through the factory into the
 * object, and createConstructionVariables writes it back under the same description.
 */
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
    // The number is the whole state, so passing it to the constructor gives a complete copy.
    return new ConstantThicknessOfMovingSedimentLayer(constantThickness);
}

ConstructionVariables ConstantThicknessOfMovingSedimentLayer::createConstructionVariables() const
{
    // One value per parameter, in reading order.
    return description().description.record({constantThickness});
}

const DescribedRealisation<EstimateThicknessOfMovingSedimentLayer>&
ConstantThicknessOfMovingSedimentLayer::description()
{
    using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
    using Type = CombinerVariables::TypesOfEstimationMethodForThicknessOfMovingSedimentLayer;
    // Built once, on the first call, and shared by the factory and by createConstructionVariables.
    static const DescribedRealisation<EstimateThicknessOfMovingSedimentLayer> described{
        describedRealisation(Interfaces::EstimateThicknessOfMovingSedimentLayer,
                             Type::ConstantThicknessOfMovingSedimentLayer, {numberParameter("constantThickness", "")}),
        [](const ParameterValues& values) -> std::unique_ptr<EstimateThicknessOfMovingSedimentLayer>
        {
            // The label has to match the one given to numberParameter above, as the value is
            // looked up by it.
            return std::make_unique<ConstantThicknessOfMovingSedimentLayer>(values.number("constantThickness"));
        }};
    return described;
}

double ConstantThicknessOfMovingSedimentLayer::estimate(const RiverReachProperties&) const
{
    // Returned as given: neither the constructor nor this method checks or limits it.
    return constantThickness;
}

} // namespace Kavrino
