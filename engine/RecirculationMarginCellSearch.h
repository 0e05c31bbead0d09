#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ChangeRateModifiersType.h"

namespace Kavrino
{

class RiverReachProperties;

// The bookkeeping that both recirculation modifiers share: the check of their divisor and
// the search for the downstream margin cell, whose upstream cells deliver what is fed back.
class RecirculationMarginCellSearch
{
public:
    // Throws unless inputDivisor > 0: zero, NaN or a negative value would make every fed-back amount
    // infinite, undefined or negative.
    static void checkInputDivisor(double inputDivisor, const std::string& nameOfModifier);

    // Follows the downstream links from the given cell to the downstream margin cell (the cell
    // itself when it is that cell) and takes a copy of that cell's upstream links.
    static void updateDownstreamMarginCellPointer(RiverReachProperties& cell,
                                                  RiverReachProperties*& cachedDownstreamMarginCell,
                                                  std::vector<RiverReachProperties*>& upstreamCellsOfDownstreamMarginCell);

    // The common start of every recirculation call: searches anew when a search is pending
    // (after construction or copying) or when the cached cell is no longer the downstream margin.
    static void ensureDownstreamMarginCell(RiverReachProperties& cell, bool& marginCellPointerUpdatePending,
                                           RiverReachProperties*& cachedDownstreamMarginCell,
                                           std::vector<RiverReachProperties*>& upstreamCellsOfDownstreamMarginCell);

    // Whether the amounts must be recomputed at this time; a NaN on either side counts as a new time.
    static bool isNewTime(double elapsedSeconds, double lastElapsedSeconds);

    // The description of either: no general flow kind is read, since each belongs to its own
    // whatever the record says.
    template <typename Recirculation>
    static DescribedRealisation<ChangeRateModifiersType> description(CombinerVariables::TypesOfChangeRateModifiers realisation)
    {
        return {describedRealisation(CombinerVariables::TypesOfCombinersAndInterfaces::ChangeRateModifiersType, realisation,
                                     {numberParameter("inputDivisor", ""),
                                      ChangeRateModifiersType::ensureModificationAgainstOtherChangeRateModifiersParameter()}),
                [](const ParameterValues& values) -> std::unique_ptr<ChangeRateModifiersType>
                {
                    return std::make_unique<Recirculation>(values.number("inputDivisor"),
                                                           values.flag("ensureModificationAgainstOtherChangeRateModifiers"));
                }};
    }
};

} // namespace Kavrino
