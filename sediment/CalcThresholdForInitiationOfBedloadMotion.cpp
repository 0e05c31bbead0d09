/*
 * Builds the description that threshold realisations share: one list holds the order in which
 * parameters are read, a second list of labels the order in which they are reported.
 */
#include "sediment/CalcThresholdForInitiationOfBedloadMotion.h"

#include <string>
#include <utility>

namespace Kavrino
{

CalcThresholdForInitiationOfBedloadMotion::~CalcThresholdForInitiationOfBedloadMotion() = default;

RealisationDescription CalcThresholdForInitiationOfBedloadMotion::thresholdDescription(
    CombinerVariables::TypesOfCalculationMethodForBedloadMotionInitiationThreshold threshold,
    std::vector<ParameterDescription> ownParameters)
{
    const std::string correction = "correctionForBedloadWeightAtSteepCounterSlopes";
    std::vector<std::string> reportOrder;
    std::vector<ParameterDescription> parameters{
        flagParameter(correction, "Correction for bedload weight at steep counter slopes:\t")
            .missing("a CalcThresholdForInitiationOfBedloadMotion.")};
    for (ParameterDescription& parameter : ownParameters)
    {
        // The label is copied before the next line moves the parameter away, since the move may
        // leave its strings empty.
        reportOrder.push_back(parameter.label);
        parameters.push_back(std::move(parameter));
    }
    reportOrder.push_back(correction);
    // With constantThreshold as the one own parameter, the flag is read first and
    // constantThreshold second, while the report gives constantThreshold first.
    return describedRealisation(CombinerVariables::TypesOfCombinersAndInterfaces::CalcThresholdForInitiationOfBedloadMotion,
                                threshold, std::move(parameters))
        .reportedAs(std::move(reportOrder));
}

} // namespace Kavrino
