/*
 * Implements one kind of grain as a thin layer over GrainType, which holds the fractions. The
 * constructors all lead to the one taking fractions, which marks the kind, while copies are made
 * by the copy constructor or the shared placement helpers. Recording and rebuilding both go
 * through the one static description.
 */
#include "foundation/TracerGrains.h"

#include <memory>

namespace Kavrino
{

TracerGrains::TracerGrains()
    : TracerGrains(std::vector<double>())
{
}

// The base is built first, and the kind is set afterwards in the body.
TracerGrains::TracerGrains(const std::vector<double>& fractions)
    : GrainType(fractions)
{
    typeOfGrains = CombinerVariables::TypesOfGrains::TracerGrains;
    typeSpecificGetterDefined = false;
}

TracerGrains::TracerGrains(const std::vector<double>& fractions, const std::vector<double>&)
    : TracerGrains(fractions)
{
}

TracerGrains::TracerGrains(const GrainType* other)
    : TracerGrains(fractionsOfSameKind(other, CombinerVariables::TypesOfGrains::TracerGrains))
{
}

TracerGrains::~TracerGrains() = default;

GrainType* TracerGrains::createGrainTypePointerCopy() const
{
    // Field by field: the conversion from a GrainType* would copy the fractions twice.
    return new TracerGrains(*this);
}

GrainType* TracerGrains::createGrainTypeCopyAt(void* place, std::size_t size) const
{
    return constructCopyAt(*this, place, size);
}

GrainType* TracerGrains::relocateGrainTypeTo(void* place) noexcept
{
    return relocateTo(*this, place);
}

ConstructionVariables TracerGrains::createConstructionVariables() const
{
    // One list of values for the one parameter in description(); a further parameter needs its
    // values here and in the factory there.
    return description().description.record({getFractions()});
}

const DescribedRealisation<GrainType>& TracerGrains::description()
{
    using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
    // Built once, on the first call, and shared by all later ones.
    static const DescribedRealisation<GrainType> described{
        describedRealisation(Interfaces::GrainType, CombinerVariables::TypesOfGrains::TracerGrains, {fractionsParameter()}),
        [](const ParameterValues& values) -> std::unique_ptr<GrainType>
        { return std::make_unique<TracerGrains>(values.numbers("fractionalAbundance")); }};
    return described;
}

}
