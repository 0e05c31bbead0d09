#pragma once

#include <cstddef>
#include <vector>

#include "foundation/GrainType.h"
#include "foundation/RealisationDescription.h"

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
    TracerGrains(const TracerGrains&) = default;
    TracerGrains(TracerGrains&&) noexcept = default;
    TracerGrains& operator=(const TracerGrains&) = default;

    GrainType* createGrainTypePointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<GrainType>& description();

protected:
    GrainType* createGrainTypeCopyAt(void* place, std::size_t size) const override;
    GrainType* relocateGrainTypeTo(void* place) noexcept override;
};

}
