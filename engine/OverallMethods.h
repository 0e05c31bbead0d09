#pragma once

#include <memory>

#include "foundation/ConstructionVariables.h"

namespace Kavrino
{

// The engine holds these strategies; users of one include its header.
class CalcBedloadVelocity;
class CalcGradient;
class FlowResistance;

// The strategies shared by every cell. One object per simulation, owned by the core; every
// other holder refers to it, so it is never copied.
class OverallMethods
{
public:
    // Holds no strategy; must not be written into a record.
    OverallMethods();
    // Keeps copies of all five (non-null) arguments; the caller keeps and deletes its objects.
    OverallMethods(const CalcGradient* bedSlopeCalculationMethod,
                   const CalcGradient* waterEnergySlopeCalculationMethod,
                   const CalcGradient* sedimentEnergySlopeCalculationMethod,
                   const FlowResistance* flowResistance,
                   const CalcBedloadVelocity* bedloadVelocityCalculationMethod);
    OverallMethods(const OverallMethods&) = delete;
    OverallMethods& operator=(const OverallMethods&) = delete;
    virtual ~OverallMethods();

    ConstructionVariables createConstructionVariables() const;

    std::unique_ptr<CalcGradient> bedSlopeCalculationMethod;
    std::unique_ptr<CalcGradient> waterEnergySlopeCalculationMethod;
    std::unique_ptr<CalcGradient> sedimentEnergySlopeCalculationMethod;
    std::unique_ptr<FlowResistance> flowResistance;
    std::unique_ptr<CalcBedloadVelocity> bedloadVelocityCalculationMethod;
};

} // namespace Kavrino
