#pragma once

#include <vector>

#include "foundation/GrainType.h"

namespace Kavrino
{

// Tracer grains: behave like ordinary grains but are accounted for separately.
class TracerGrains : public GrainType
{
public:
    TracerGrains();
    explicit TracerGrains(const std::vector<double>& fractions);
    // The additional parameters carry nothing for this kind and are ignored.
    TracerGrains(const std::vector<double>& fractions, const std::vector<double>& additionalParameters);
    // Copy of another grain type, which must be of this kind.
    explicit TracerGrains(const GrainType* other);
    ~TracerGrains() override;

    GrainType* createGrainTypePointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
};

}
