#pragma once

#include <cstddef>
#include <vector>

#include "foundation/GrainType.h"
#include "foundation/RealisationDescription.h"

namespace Kavrino
{

// Ordinary grains: moved to and from the top layer of a column only.
class NormalGrains : public GrainType
{
public:
    NormalGrains();
    explicit NormalGrains(const std::vector<double>& fractions);
    // The additional parameters carry nothing for this kind and are ignored.
    NormalGrains(const std::vector<double>& fractions, const std::vector<double>& additionalParameters);
    // Copy of another grain type, which must be of this kind.
    explicit NormalGrains(const GrainType* other);
    // Inline: a mixture moves and ends ordinary grains without a call.
    ~NormalGrains() override = default;
    NormalGrains(const NormalGrains&) = default;
    NormalGrains(NormalGrains&&) noexcept = default;
    NormalGrains& operator=(const NormalGrains&) = default;

    GrainType* createGrainTypePointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<GrainType>& description();

protected:
    GrainType* createGrainTypeCopyAt(void* place, std::size_t size) const override;
    GrainType* relocateGrainTypeTo(void* place) noexcept override;
};

}
