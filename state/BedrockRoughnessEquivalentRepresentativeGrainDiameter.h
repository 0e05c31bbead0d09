#pragma once

#include "state/AdditionalRiverReachPropertyType.h"

namespace Kavrino
{

// The grain diameter that stands for the roughness of exposed bedrock in a cell.
class BedrockRoughnessEquivalentRepresentativeGrainDiameter : public AdditionalRiverReachPropertyType
{
public:
    explicit BedrockRoughnessEquivalentRepresentativeGrainDiameter(double equivalentGrainDiameter);
    ~BedrockRoughnessEquivalentRepresentativeGrainDiameter() override;

    AdditionalRiverReachPropertyType* createAdditionalRiverPropertyAndMethodTypePointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    std::pair<CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod, std::vector<double>>
    typeSpecificGetter() const override;

private:
    double equivalentGrainDiameter;
};

} // namespace Kavrino
