#pragma once

#include <vector>

#include "foundation/ConstructionVariables.h"
#include "foundation/TimeStepReportSetting.h"

namespace Kavrino
{

// Constants shared by every cell plus the time bookkeeping of one simulation.
// All members are public: the core writes the time fields directly.
class OverallParameters
{
public:
    double densityWater;
    double densitySediment;
    double poreVolumeFraction;
    double gravityAcceleration;
    double angleOfReposeInDegree;
    // Derived once at construction; a later change of the degrees does not update it.
    double angleOfReposeInRadians;
    std::vector<double> fractionalGrainDiameters;
    double currentTimeStepLengthInSeconds;
    double elapsedSeconds;
    double finishSeconds;
    double courantFriedrichsLewyNumber;
    double timeStepThresholdForTerminatingSimulation;
    double timeStepFactor;
    // The program's time-step report setting, which the reports and the record follow.
    TimeStepReportSetting timeStepReportSetting;
    // Raised by the time-step reports, which only see the parameters read-only. Unused (and not
    // recorded) in a program without time-step reports.
    mutable int numberOfTimeStepOutputs;
    int maximumNumberOfTimeStepOutputs;
    bool updateRegularPropertiesAfterInitialisation;
    bool updateAdditionalRiverReachPropertiesAfterInitialisation;
    bool updateOutputMethodsAfterInitialisation;

    OverallParameters(double densityWater, double densitySediment, double poreVolumeFraction,
                      double gravityAcceleration, double angleOfReposeInDegree,
                      std::vector<double> fractionalGrainDiameters,
                      double currentTimeStepLengthInSeconds, double elapsedSeconds, double finishSeconds,
                      double courantFriedrichsLewyNumber, double timeStepThresholdForTerminatingSimulation,
                      double timeStepFactor, bool updateRegularPropertiesAfterInitialisation,
                      bool updateAdditionalRiverReachPropertiesAfterInitialisation,
                      bool updateOutputMethodsAfterInitialisation,
                      TimeStepReportSetting timeStepReportSetting = TimeStepReportSettings::kavrino);
    OverallParameters(const OverallParameters&) = default;
    OverallParameters& operator=(const OverallParameters&) = default;
    virtual ~OverallParameters();

    ConstructionVariables createConstructionVariables() const;
};

} // namespace Kavrino
