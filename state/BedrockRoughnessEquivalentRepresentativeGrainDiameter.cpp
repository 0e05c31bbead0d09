/*
 * Wraps one number, a grain diameter, as a river reach property that can be cloned, recorded and
 * rebuilt. The static description ties recording and rebuilding together: it names the type and
 * its single parameter, its factory builds an object from named values, and
 * createConstructionVariables writes the current value back through the same description. Other
 * code reads the number through typeSpecificGetter, next to the type tag set in the constructor.
 */
#include "state/BedrockRoughnessEquivalentRepresentativeGrainDiameter.h"

#include <memory>

namespace Kavrino
{

// The value is stored as given, without a range test.
BedrockRoughnessEquivalentRepresentativeGrainDiameter::BedrockRoughnessEquivalentRepresentativeGrainDiameter(
    double equivalentGrainDiameter)
    : AdditionalRiverReachPropertyType(CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod::
                                           BedrockRoughnessEquivalentRepresentativeGrainDiameter),
      equivalentGrainDiameter(equivalentGrainDiameter)
{
}

BedrockRoughnessEquivalentRepresentativeGrainDiameter::~BedrockRoughnessEquivalentRepresentativeGrainDiameter() =
    default;

AdditionalRiverReachPropertyType*
BedrockRoughnessEquivalentRepresentativeGrainDiameter::createAdditionalRiverPropertyAndMethodTypePointerCopy() const
{
    return new BedrockRoughnessEquivalentRepresentativeGrainDiameter(equivalentGrainDiameter);
}

ConstructionVariables BedrockRoughnessEquivalentRepresentativeGrainDiameter::createConstructionVariables() const
{
    // The list has to follow the parameter order of the description, here a single entry.
    return description().description.record({equivalentGrainDiameter});
}

const DescribedRealisation<AdditionalRiverReachPropertyType>&
BedrockRoughnessEquivalentRepresentativeGrainDiameter::description()
{
    using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
    using Type = CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod;
    // Function-local static: built on the first call and shared by later ones, so callers can hold
    // on to the returned reference.
    static const DescribedRealisation<AdditionalRiverReachPropertyType> described{
        describedRealisation(Interfaces::AdditionalRiverReachPropertyType,
                             Type::BedrockRoughnessEquivalentRepresentativeGrainDiameter,
                             {numberParameter("equivalentGrainDiameter", "")}),
        [](const ParameterValues& values) -> std::unique_ptr<AdditionalRiverReachPropertyType>
        {
            // The name must match the one given to numberParameter above, since the value is
            // looked up by it.
            return std::make_unique<BedrockRoughnessEquivalentRepresentativeGrainDiameter>(
                values.number("equivalentGrainDiameter"));
        }};
    return described;
}

std::pair<CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod, std::vector<double>>
BedrockRoughnessEquivalentRepresentativeGrainDiameter::typeSpecificGetter() const
{
    return {typeOfAdditionalRiverReachPropertyAndMethod, {equivalentGrainDiameter}};
}

} // namespace Kavrino
