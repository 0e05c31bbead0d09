#include "sediment/EstimateThicknessOfMovingSedimentLayer.h"

namespace Kavrino
{

EstimateThicknessOfMovingSedimentLayer::~EstimateThicknessOfMovingSedimentLayer() = default;

ConstructionVariables EstimateThicknessOfMovingSedimentLayer::createBasicConstructionVariables(
    CombinerVariables::TypesOfEstimationMethodForThicknessOfMovingSedimentLayer type)
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::EstimateThicknessOfMovingSedimentLayer;
    result.realisationType = CombinerVariables::typeOfEstimationMethodForThicknessOfMovingSedimentLayerToString(type);
    return result;
}

} // namespace Kavrino
