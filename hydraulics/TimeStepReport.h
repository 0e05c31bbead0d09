#pragma once

#include "state/OverallParameters.h"

namespace Kavrino
{

class RiverReachProperties;

// The console report of a candidate time step that falls below the program's report threshold,
// shared by the kinematic waves and the sediment flow kinds. Programs without reports test nothing.
class TimeStepReport
{
public:
    TimeStepReport() = delete;

    // The endings name the flow type and the criterion; each begins with a blank.
    static constexpr const char* implicitKinematicWaveCourantFriedrichsLewy =
        " due to ImplicitKinematicWave check for Courant-Friedrichs-Lewy.";
    static constexpr const char* explicitKinematicWaveNotEmptyingCell =
        " due to ExplicitKinematicWave check for not emptying complete cell.";
    static constexpr const char* explicitKinematicWaveCourantFriedrichsLewy =
        " due to ExplicitKinematicWave check for Courant-Friedrichs-Lewy.";
    static constexpr const char* sedimentCourantFriedrichsLewy =
        " due to SedimentFlowTypeMethods check for Courant-Friedrichs-Lewy.";
    static constexpr const char* sedimentNotErodingMoreThanActiveLayer =
        " due to SedimentFlowTypeMethods check for not eroding more than active layer.";
    static constexpr const char* sedimentNotCreatingNegativeSlopes =
        " due to SedimentFlowTypeMethods check for not creating negative slopes.";

    // Reports the candidate of the (regular) cell when it is strictly below the threshold of the
    // overall parameters' report setting and counts the report in the overall parameters; throws
    // once the count reaches its limit, after printing. Never changes the candidate. Infinite and NaN candidates are never reported.
    // The check is inline: it runs for every cell at every step and is nearly always passed.
    static void reportIfBelowThreshold(double candidateTimeStepInSeconds, const RiverReachProperties& cell,
                                       const char* ending, const OverallParameters& overallParameters)
    {
        // NaN fails the comparison; infinity is never below a finite threshold.
        const TimeStepReportSetting& setting = overallParameters.timeStepReportSetting;
        if (setting.timeStepReportsEnabled && candidateTimeStepInSeconds < setting.timeStepReportThresholdInSeconds)
        {
            report(candidateTimeStepInSeconds, cell, ending, overallParameters);
        }
    }

private:
    static void report(double candidateTimeStepInSeconds, const RiverReachProperties& cell, const char* ending,
                       const OverallParameters& overallParameters);
};

} // namespace Kavrino
