#pragma once

namespace Kavrino
{

// The one build setting in which the programs differ: whether, and below which candidate length,
// the flow types report a limiting time step on the console. Every program (and every test
// executable) links exactly one definition from variants/, so the library compiles once for all.
struct TimeStepReportSetting
{
    bool timeStepReportsEnabled;
    // Seconds; meaningless when reports are disabled.
    double timeStepReportThresholdInSeconds;
};

extern const TimeStepReportSetting timeStepReportSetting;

} // namespace Kavrino
