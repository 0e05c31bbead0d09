/*
 * Sets up ordinary grains as one kind of grain type, copies and moves them through the shared
 * base, and describes them for reading and writing. The other constructors written here end in the
 * one taking fractions, which alone marks the object's kind. Writing a record and building from
 * read values both go through the single description.
 */
#include "foundation/NormalGrains.h"

#include <memory>

namespace Kavrino
{

NormalGrains::NormalGrains()
    : NormalGrains(std::vector<double>())
{
}

NormalGrains::NormalGrains(const std::vector<double>& fractions)
    : GrainType(fractions)
{
    // Set in the body because the members belong to the base, whose constructor has finished by
    // now.
    typeOfGrains = CombinerVariables::TypesOfGrains::NormalGrains;
    typeSpecificGetterDefined = false;
}

NormalGrains::NormalGrains(const std::vector<double>& fractions, const std::vector<double>&)
    : NormalGrains(fractions)
{
}

NormalGrains::NormalGrains(const GrainType* other)
    : NormalGrains(fractionsOfSameKind(other, CombinerVariables::TypesOfGrains::NormalGrains))
{
}

GrainType* NormalGrains::createGrainTypePointerCopy() const
{
    // Field by field: the conversion from a GrainType* would copy the fractions twice.
    return new NormalGrains(*this);
}

GrainType* NormalGrains::createGrainTypeCopyAt(void* place, std::size_t size) const
{
    return constructCopyAt(*this, place, size);
}

GrainType* NormalGrains::relocateGrainTypeTo(void* place) noexcept
{
    return relocateTo(*this, place);
}

ConstructionVariables NormalGrains::createConstructionVariables() const
{
    // The list is matched to the described parameters by position, so it holds one value for the
    // one parameter.
    return description().description.record({getFractions()});
}

const DescribedRealisation<GrainType>& NormalGrains::description()
{
    using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
    // Built on the first call and shared afterwards.
    static const DescribedRealisation<GrainType> described{
        describedRealisation(Interfaces::GrainType, CombinerVariables::TypesOfGrains::NormalGrains, {fractionsParameter()}),
        [](const ParameterValues& values) -> std::unique_ptr<GrainType>
        { return std::make_unique<NormalGrains>(values.numbers("fractionalAbundance")); }};
    return described;
}

}
