/*
 * Links each bedload capacity formula's enumeration value to the function that describes it, and
 * looks descriptions up by interface and realisation text. The formulas sit in one table, made on
 * first use and shared by later calls. The lookup first picks the table by interface and then
 * leaves the text to that table. An interface without a table here gives null.
 */
#include "construction/RealisationRegistry.h"

#include "construction/DescribedFamily.h"

#include "sediment/CalcBedloadCapacity.h"
#include "sediment/ChengBedloadCapacity.h"
#include "sediment/ReckingBedloadCapacityNonFractional.h"
#include "sediment/RickenmannBedloadCapacityBasedOnTheta.h"
#include "sediment/RickenmannBedloadCapacityBasedOnThetaNonFractional.h"
#include "sediment/RickenmannBedloadCapacityBasedOnq.h"
#include "sediment/RickenmannBedloadCapacityBasedOnqNonFractional.h"
#include "sediment/SchneiderEtAlBedloadCapacity.h"
#include "sediment/WilcockCroweBedloadCapacity.h"

namespace Kavrino
{

const RealisationRegistry::Capacities& RealisationRegistry::capacityFormulas()
{
    using Type = CombinerVariables::TypesOfBedloadCapacityCalculationMethod;
    // A function-local static is initialised once, even when several threads make the first call
    // together. The rows hold the addresses of the description functions, not their results, and a
    // new formula needs both its enumeration value and a row here.
    static const Capacities table(
        "calcBedloadCapacityBuilder", &CombinerVariables::parse<Type>,
        "Invalid type of bedload capacity calculation method.",
        {{Type::ChengBedloadCapacity, &ChengBedloadCapacity::description},
         {Type::RickenmannBedloadCapacityBasedOnTheta, &RickenmannBedloadCapacityBasedOnTheta::description},
         {Type::RickenmannBedloadCapacityBasedOnThetaNonFractional,
          &RickenmannBedloadCapacityBasedOnThetaNonFractional::description},
         {Type::RickenmannBedloadCapacityBasedOnq, &RickenmannBedloadCapacityBasedOnq::description},
         {Type::RickenmannBedloadCapacityBasedOnqNonFractional, &RickenmannBedloadCapacityBasedOnqNonFractional::description},
         {Type::WilcockCroweBedloadCapacity, &WilcockCroweBedloadCapacity::description},
         {Type::SchneiderEtAlBedloadCapacity, &SchneiderEtAlBedloadCapacity::description},
         {Type::ReckingBedloadCapacityNonFractional, &ReckingBedloadCapacityNonFractional::description}});
    return table;
}

// Callers must check for null before using the result.
const RealisationDescription* RealisationRegistry::find(CombinerVariables::TypesOfCombinersAndInterfaces interface,
                                                        const std::string& text)
{
    using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
    switch (interface)
    {
    case Interfaces::CalcBedloadCapacity:
        return capacityFormulas().find(text);
    // With this default the compiler need not warn about an interface that has no case, so a new
    // table stays unreachable through find until its case is added.
    default:
        return nullptr;
    }
}

} // namespace Kavrino
