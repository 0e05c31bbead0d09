#pragma once

#include <memory>
#include <vector>

#include "engine/AdditionalRiverReachMethodType.h"
#include "foundation/ConstructionVariables.h"

namespace Kavrino
{

class GeometricalChannelBehaviour;
class RegularRiverReachMethods;
class RegularRiverReachProperties;
class RiverReachProperties;

// The additional methods of one cell, owned as deep copies and called in list order.
class AdditionalRiverReachMethods
{
public:
    // Fails with "Construction with duplicate combiner variables" when two elements share a
    // type value, before any copy is made; otherwise copies every element in the given order.
    // The caller keeps its own objects.
    static std::vector<std::unique_ptr<AdditionalRiverReachMethodType>> forConstructorsCheckAndCopySingleAdditionalRiverReachMethodTypes(
        const std::vector<AdditionalRiverReachMethodType*>& additionalRiverReachMethodTypes);

    // An empty list.
    AdditionalRiverReachMethods();
    explicit AdditionalRiverReachMethods(const std::vector<AdditionalRiverReachMethodType*>& additionalRiverReachMethodTypes);
    AdditionalRiverReachMethods(const AdditionalRiverReachMethods& other);
    AdditionalRiverReachMethods& operator=(const AdditionalRiverReachMethods& other);
    virtual ~AdditionalRiverReachMethods();

    // First element first; a failure stops the fan-out at the failing element.
    void updateAdditionalRiverReachProperties(const RegularRiverReachProperties& regularRiverReachProperties,
                                              const GeometricalChannelBehaviour* geometricalChannelBehaviour,
                                              const RegularRiverReachMethods& regularRiverReachMethods);
    // First element first; each element sees what the earlier ones left in the cell.
    void performTypeSpecificActions(RiverReachProperties& riverReachProperties, const RegularRiverReachMethods& regularRiverReachMethods);

    ConstructionVariables createConstructionVariables() const;

    const std::vector<std::unique_ptr<AdditionalRiverReachMethodType>>& getConstitutingAdditionalRiverReachMethodTypes() const;

private:
    static std::vector<std::unique_ptr<AdditionalRiverReachMethodType>> checkAndCopy(const std::vector<const AdditionalRiverReachMethodType*>& additionalRiverReachMethodTypes);
    // Deletes the elements from the last to the first.
    void releaseElements();

    std::vector<std::unique_ptr<AdditionalRiverReachMethodType>> constitutingAdditionalRiverReachMethodTypes;
};

} // namespace Kavrino
