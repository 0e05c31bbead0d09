#pragma once

#include <map>
#include <vector>

#include "engine/AdditionalRiverReachMethodType.h"
#include "foundation/Grains.h"

namespace Kavrino
{

// Adds given sediment volumes to a cell's deposition in the time step whose interval reaches
// their time. Inputs are consumed: the object only keeps those still pending.
class InstantaneousSedimentInputs : public AdditionalRiverReachMethodType
{
public:
    // Ascending times with NaN after every number: std::map needs a strict weak order,
    // which plain < does not give once a NaN time is among the keys.
    struct ElapsedSecondsOrder
    {
        bool operator()(double a, double b) const;
    };
    // Elapsed seconds (s) to overall sediment volumes (m^3).
    using PendingSedimentInputs = std::map<double, Grains, ElapsedSecondsOrder>;

    // Of several inputs at the same time, the last one given replaces the others.
    InstantaneousSedimentInputs(const std::vector<double>& elapsedSeconds, const std::vector<Grains>& sedimentInputs);
    explicit InstantaneousSedimentInputs(const PendingSedimentInputs& pendingSedimentInputs);
    ~InstantaneousSedimentInputs() override;

    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<AdditionalRiverReachMethodType>& description();
    AdditionalRiverReachMethodType* createAdditionalRiverReachMethodTypeCopy() const override;
    void updateAdditionalRiverReachProperty(const RegularRiverReachProperties& regularRiverReachProperties,
                                            const GeometricalChannelBehaviour* geometricalChannelBehaviour,
                                            const RegularRiverReachMethods& regularRiverReachMethods) override;
    void typeSpecificAction(RiverReachProperties& riverReachProperties,
                            const RegularRiverReachMethods& regularRiverReachMethods) override;

    const PendingSedimentInputs& getPendingSedimentInputs() const { return pendingSedimentInputs; }

private:
    PendingSedimentInputs pendingSedimentInputs;
};

} // namespace Kavrino
