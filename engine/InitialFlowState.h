#pragma once

#include <functional>
#include <string>

namespace Kavrino
{

class OverallMethods;
class RiverSystemProperties;

// The slopes and the flow a river system starts from when its set-up gives the cells' geometry,
// bed and discharge only: worked out with the overall methods, as the time loop's first step
// expects them.
class InitialFlowState
{
public:
    InitialFlowState() = delete;

    // Names a reach by its place in the set-up (for example "branch 3 and kilometrage 1.1"), or
    // gives the empty text when it has none.
    using PlaceOfReach = std::function<std::string(int reachID)>;

    // Every cell, margin cells included, from the downstream margin cell up: the bed slope, the
    // water energy slope (first from the bed slope when the water energy slope's method reads it),
    // the flow depth and velocity of the cell's discharge, the water energy slope again and, when
    // its method reads the water energy slope, the sediment energy slopes. Each value is stored at
    // once, so a cell sees the values of the cells below it. The failure of a cell passes on
    // prefixed "The initial flow of the reach at <place> cannot be worked out:\n", a margin cell
    // named by the reach it borders; unprefixed when the reach has no place.
    static void workOut(RiverSystemProperties& riverSystem, const OverallMethods& overallMethods,
                        const PlaceOfReach& placeOfReach);
};

} // namespace Kavrino
