#pragma once

namespace Kavrino
{

// The one setting in which the programs differ: whether, and below which candidate length, the
// flow types report a limiting time step on the console. Each program's main passes its own to the
// core, which hands it to the overall parameters; the report and their record read it there.
struct TimeStepReportSetting
{
    bool timeStepReportsEnabled;
    // Seconds; meaningless when reports are disabled.
    double timeStepReportThresholdInSeconds;
};

// The settings of the four programs, fixed when each is built (variants/Variants.cmake names one
// for each). Objects built without a setting report as kavrino does.
namespace TimeStepReportSettings
{
inline constexpr TimeStepReportSetting kavrino{true, 1.0};
inline constexpr TimeStepReportSetting kavrinoT100{true, 100.0};
inline constexpr TimeStepReportSetting kavrinoT10{true, 10.0};
// No reports, and no report counters in the record.
inline constexpr TimeStepReportSetting kavrinoQuiet{false, 0.0};
} // namespace TimeStepReportSettings

} // namespace Kavrino
