/*
 * Adds sediment volumes to a cell's deposition at given times. The inputs lie in a map ordered by
 * time, with the earliest in front; typeSpecificAction takes them from the front until one lies
 * beyond the current step, and erases those it has dealt with. Copies and records are made from
 * the same map and so carry just what is still pending.
 */
#include "engine/InstantaneousSedimentInputs.h"

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "state/OverallParameters.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

bool InstantaneousSedimentInputs::ElapsedSecondsOrder::operator()(double a, double b) const
{
    // A NaN comes before nothing, and two NaN times are equivalent, so the map holds at most one
    // such key.
    if (std::isnan(a))
        return false;
    if (std::isnan(b))
        return true;
    return a < b;
}

InstantaneousSedimentInputs::InstantaneousSedimentInputs(const std::vector<double>& elapsedSeconds,
                                                         const std::vector<Grains>& sedimentInputs)
    : AdditionalRiverReachMethodType(CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod::InstantaneousSedimentInputs), pendingSedimentInputs()
{
    // The loop below indexes both lists with the same i, so their lengths must agree. The error is
    // thrown as a std::string and has to be caught as one.
    if (elapsedSeconds.size() != sedimentInputs.size())
        throw std::string("For InstantaneousSedimentInputs the elapsedSeconds and the sedimentInputs have to contain the same number of elements.");
    for (std::size_t i = 0; i < elapsedSeconds.size(); ++i)
        pendingSedimentInputs[elapsedSeconds[i]] = sedimentInputs[i];
}

InstantaneousSedimentInputs::InstantaneousSedimentInputs(const PendingSedimentInputs& pendingSedimentInputs)
    : AdditionalRiverReachMethodType(CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod::InstantaneousSedimentInputs),
      pendingSedimentInputs(pendingSedimentInputs)
{
}

InstantaneousSedimentInputs::~InstantaneousSedimentInputs() = default;

ConstructionVariables InstantaneousSedimentInputs::createConstructionVariables() const
{
    std::vector<double> elapsedSeconds;
    std::vector<ConstructionVariables> sedimentInputs;
    // One loop fills both lists, which keeps time and volume at the same index, as the two-list
    // constructor expects.
    for (const PendingSedimentInputs::value_type& input : pendingSedimentInputs)
    {
        elapsedSeconds.push_back(input.first);
        sedimentInputs.push_back(input.second.createConstructionVariables());
    }
    // One value per parameter, in reading order.
    return description().description.record({std::move(elapsedSeconds), std::move(sedimentInputs)});
}

const DescribedRealisation<AdditionalRiverReachMethodType>& InstantaneousSedimentInputs::description()
{
    using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
    static const DescribedRealisation<AdditionalRiverReachMethodType> described{
        describedRealisation(Interfaces::AdditionalRiverReachMethodType,
                             CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod::InstantaneousSedimentInputs,
                             {numberListParameter("elapsedSeconds", ""),
                              strategyListParameter("sedimentInputs", Interfaces::Grains, "")}),
        [](const ParameterValues& values) -> std::unique_ptr<AdditionalRiverReachMethodType>
        {
            return std::make_unique<InstantaneousSedimentInputs>(values.numbers("elapsedSeconds"),
                                                                 values.strategyListCopies<Grains>("sedimentInputs"));
        }};
    return described;
}

AdditionalRiverReachMethodType* InstantaneousSedimentInputs::createAdditionalRiverReachMethodTypeCopy() const
{
    return new InstantaneousSedimentInputs(pendingSedimentInputs);
}

void InstantaneousSedimentInputs::updateAdditionalRiverReachProperty(const RegularRiverReachProperties&,
                                                                    const GeometricalChannelBehaviour*,
                                                                    const RegularRiverReachMethods&)
{
}

void InstantaneousSedimentInputs::typeSpecificAction(RiverReachProperties& riverReachProperties,
                                                     const RegularRiverReachMethods&)
{
    const double stepStart = riverReachProperties.overallParameters->elapsedSeconds;
    const double stepLength = riverReachProperties.overallParameters->currentTimeStepLengthInSeconds;
    RegularRiverReachProperties& properties = riverReachProperties.regularRiverReachProperties;
    while (!pendingSedimentInputs.empty())
    {
        const PendingSedimentInputs::iterator first = pendingSedimentInputs.begin();
        // Both ends of the step count. For a step from 100 to 110 s, an input at 110 is added now
        // and erased, so the next step does not add it again; one at 115 waits, and as the map is
        // ascending, so does everything after it.
        const double inputTime = first->first;
        // Written as a negated comparison so that a NaN anywhere ends the search for this step.
        if (!(stepStart + stepLength >= inputTime))
            return;
        // An input older than the step, such as 95 s for a step from 100 s, is not added but still
        // erased below; left in front, it would be met again at the next step.
        if (!(inputTime < stepStart))
        {
            // Everything is computed before anything is replaced: a failing input leaves the cell
            // unchanged and stays pending.
            const Grains& input = first->second;
            Grains deposition = properties.deposition;
            deposition.add(input);
            Grains depositionRate = properties.depositionRate;
            // The volume is spread over the step: 5 m^3 in a step of 10 s raise the rate by 0.5
            // m^3/s.
            depositionRate.add(input * (1.0 / stepLength));
            // Derived anew from the whole deposition, earlier amounts included, and not by adding
            // a share for this input.
            Grains depositionPerUnitBedSurface =
                riverReachProperties.geometricalChannelBehaviour
                    ->convertActiveWidthAndOverallSedimentVolumeIncrementIntoSedimentVolumeIncrementPerUnitBedSurface(
                        properties.activeWidth, deposition)
                * (1.0 / properties.length);
            properties.deposition = std::move(deposition);
            properties.depositionRate = std::move(depositionRate);
            properties.depositionPerUnitBedSurface = std::move(depositionPerUnitBedSurface);
        }
        // Comes last because input refers into this map node; the next pass fetches a new begin().
        pendingSedimentInputs.erase(first);
    }
}

} // namespace Kavrino
