#pragma once

#include <memory>
#include <vector>

#include "engine/AdditionalRiverSystemMethodType.h"
#include "foundation/ConstructionVariables.h"

namespace Kavrino
{

class OverallParameters;
class RegularRiverSystemMethods;
class RegularRiverSystemProperties;
class RiverSystemProperties;

// The optional system-wide methods, owned as deep copies and called in list order. No realisation
// exists, so the list is empty in every simulation; it is still held, copied and written.
class AdditionalRiverSystemMethods
{
public:
    using AdditionalRiverSystemMethodTypes = std::vector<std::unique_ptr<AdditionalRiverSystemMethodType>>;

    // The caller keeps its objects.
    explicit AdditionalRiverSystemMethods(const std::vector<AdditionalRiverSystemMethodType*>& constitutingAdditionalRiverSystemMethodTypes);
    AdditionalRiverSystemMethods(const AdditionalRiverSystemMethods& other);
    AdditionalRiverSystemMethods& operator=(const AdditionalRiverSystemMethods&) = delete;
    virtual ~AdditionalRiverSystemMethods();

    // Refuses two elements of one type before anything is copied; copies in the given order.
    static AdditionalRiverSystemMethodTypes forConstructorsCheckAndCopySingleAdditionalRiverSystemMethodTypes(
        const std::vector<AdditionalRiverSystemMethodType*>& constitutingAdditionalRiverSystemMethodTypes);

    void updateAdditionalRiverSystemProperties(const RegularRiverSystemProperties& regularRiverSystemProperties,
                                               const OverallParameters& overallParameters,
                                               const RegularRiverSystemMethods& regularRiverSystemMethods);
    void performAdditionalRiverSystemActions(RiverSystemProperties& riverSystemProperties,
                                             const RegularRiverSystemMethods& regularRiverSystemMethods);

    ConstructionVariables createConstructionVariables() const;

private:
    AdditionalRiverSystemMethodTypes constitutingAdditionalRiverSystemMethodTypes;
};

} // namespace Kavrino
