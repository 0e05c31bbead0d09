#pragma once

#include "foundation/RealisationDescription.h"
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
    // Its text, parameters and factory.
    static const DescribedRealisation<AdditionalRiverReachPropertyType>& description();
    std::pair<CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod, std::vector<double>>
    typeSpecificGetter() const override;

private:
    double equivalentGrainDiameter;
};

} // namespace Kavrino
