/*
 * Prints one framed console message for a time step that the caller found below the threshold,
 * counts it in the overall parameters, and stops by exception once the permitted count is reached.
 */
#include "hydraulics/TimeStepReport.h"

#include <iostream>
#include <locale>
#include <sstream>
#include <string>

#include "foundation/CellIDConversions.h"
#include "state/OverallParameters.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

void TimeStepReport::report(double candidateTimeStepInSeconds, const RiverReachProperties& cell, const char* ending,
                            const OverallParameters& overallParameters)
{
    std::ostringstream message;
    // The classic locale keeps the number free of decimal commas and digit grouping, whatever the
    // global locale is.
    message.imbue(std::locale::classic());
    message << "Time step of " << candidateTimeStepInSeconds << " seconds at " << "reach "
            << CellIDConversions::getUserCellIDcorrespondingToRealCellID(cell.internalCellID, *cell.cellIDMap) << ending;
    std::cout << std::endl << std::string(63, '=') << std::endl << message.str() << std::endl;

    ++overallParameters.numberOfTimeStepOutputs;
    // With a maximum of 3, the third report is still printed and then throws a std::string.
    if (overallParameters.numberOfTimeStepOutputs >= overallParameters.maximumNumberOfTimeStepOutputs)
    {
        std::ostringstream limit;
        limit.imbue(std::locale::classic());
        limit << "Number of time step length outputs reached its maximum of "
              << overallParameters.maximumNumberOfTimeStepOutputs << ".";
        throw limit.str();
    }
}

} // namespace Kavrino
