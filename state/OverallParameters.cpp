/*
 * Sets up the physical constants and time settings of a simulation and writes them out as a
 * labelled record. The constructor takes the values as given, derives the angle in radians and
 * starts the report counters from the constants below. createConstructionVariables reads the
 * members as they stand at the call, so a record taken during a run carries the time reached by
 * then.
 */
#include "state/OverallParameters.h"

#include <utility>

#include "foundation/CombinerVariables.h"

namespace Kavrino
{

namespace
{
constexpr double pi = 3.141592653589793;
// Neither counter value is a constructor argument, so a newly constructed object starts at 0
// outputs with a limit of 1000.
constexpr int initialNumberOfTimeStepOutputs = 0;
constexpr int limitOfTimeStepOutputs = 1000;
}

// Inside the initialisers the names mean the parameters, not the members of the same name, so the
// radians do not depend on the order in which the members are set. An angle of 30 degrees becomes
// 30 * pi / 180, about 0.5236. The grain diameters are taken by value and moved in, which spares a
// second copy of the list; the parameter must not be read after that.
OverallParameters::OverallParameters(double densityWater, double densitySediment, double poreVolumeFraction,
                                     double gravityAcceleration, double angleOfReposeInDegree,
                                     std::vector<double> fractionalGrainDiameters,
                                     double currentTimeStepLengthInSeconds, double elapsedSeconds,
                                     double finishSeconds, double courantFriedrichsLewyNumber,
                                     double timeStepThresholdForTerminatingSimulation, double timeStepFactor,
                                     bool updateRegularPropertiesAfterInitialisation,
                                     bool updateAdditionalRiverReachPropertiesAfterInitialisation,
                                     bool updateOutputMethodsAfterInitialisation,
                                     TimeStepReportSetting timeStepReportSetting)
    : densityWater(densityWater),
      densitySediment(densitySediment),
      poreVolumeFraction(poreVolumeFraction),
      gravityAcceleration(gravityAcceleration),
      angleOfReposeInDegree(angleOfReposeInDegree),
      angleOfReposeInRadians(angleOfReposeInDegree * pi / 180.0),
      fractionalGrainDiameters(std::move(fractionalGrainDiameters)),
      currentTimeStepLengthInSeconds(currentTimeStepLengthInSeconds),
      elapsedSeconds(elapsedSeconds),
      finishSeconds(finishSeconds),
      courantFriedrichsLewyNumber(courantFriedrichsLewyNumber),
      timeStepThresholdForTerminatingSimulation(timeStepThresholdForTerminatingSimulation),
      timeStepFactor(timeStepFactor),
      timeStepReportSetting(timeStepReportSetting),
      numberOfTimeStepOutputs(initialNumberOfTimeStepOutputs),
      maximumNumberOfTimeStepOutputs(limitOfTimeStepOutputs),
      updateRegularPropertiesAfterInitialisation(updateRegularPropertiesAfterInitialisation),
      updateAdditionalRiverReachPropertiesAfterInitialisation(
          updateAdditionalRiverReachPropertiesAfterInitialisation),
      updateOutputMethodsAfterInitialisation(updateOutputMethodsAfterInitialisation)
{
}

// Because the class declares its destructor and copy operations, it gets no implicit move
// operations: moving an object copies it, grain diameters included.
OverallParameters::~OverallParameters() = default;

// Each key repeats the member's name, and a single value is stored as a list of one. A new member
// that has to survive a rebuild needs its own key here. The report setting gets no key; it only
// decides whether the counters are written.
ConstructionVariables OverallParameters::createConstructionVariables() const
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::OverallParameters;
    result.realisationType = "";
    result.labelledDoubles["densityWater"] = {densityWater};
    result.labelledDoubles["densitySediment"] = {densitySediment};
    result.labelledDoubles["poreVolumeFraction"] = {poreVolumeFraction};
    result.labelledDoubles["gravityAcceleration"] = {gravityAcceleration};
    result.labelledDoubles["angleOfReposeInDegree"] = {angleOfReposeInDegree};
    // The radians and the two counters are informative only; a rebuilt object derives them anew.
    result.labelledDoubles["angleOfReposeInRadians"] = {angleOfReposeInRadians};
    // Assigned without braces because it is already a list; its length is the number of diameters,
    // and an empty list still leaves its key in the record.
    result.labelledDoubles["fractionalGrainDiameters"] = fractionalGrainDiameters;
    // The time fields are public and change during a run, so this and the elapsed seconds are a
    // snapshot, not the values from construction.
    result.labelledDoubles["currentTimeStepLengthInSeconds"] = {currentTimeStepLengthInSeconds};
    result.labelledDoubles["elapsedSeconds"] = {elapsedSeconds};
    result.labelledDoubles["finishSeconds"] = {finishSeconds};
    result.labelledDoubles["courantFriedrichsLewyNumber"] = {courantFriedrichsLewyNumber};
    result.labelledDoubles["timeStepThresholdForTerminatingSimulation"] = {timeStepThresholdForTerminatingSimulation};
    result.labelledDoubles["timeStepFactor"] = {timeStepFactor};
    // A program without time-step reports keeps no counters, so its record has no counter keys.
    if (timeStepReportSetting.timeStepReportsEnabled)
    {
        // The counter is mutable, so two records of the same const object can differ here.
        result.labelledInts["numberOfTimeStepOutputs"] = {numberOfTimeStepOutputs};
        result.labelledInts["maximumNumberOfTimeStepOutputs"] = {maximumNumberOfTimeStepOutputs};
    }
    result.labelledBools["updateRegularPropertiesAfterInitialisation"] = {updateRegularPropertiesAfterInitialisation};
    result.labelledBools["updateAdditionalRiverReachPropertiesAfterInitialisation"] = {
        updateAdditionalRiverReachPropertiesAfterInitialisation};
    result.labelledBools["updateOutputMethodsAfterInitialisation"] = {updateOutputMethodsAfterInitialisation};
    return result;
}

} // namespace Kavrino
