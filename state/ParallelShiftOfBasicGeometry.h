/*
 * Declares the channel behaviour in which a sediment volume raises or lowers the bed without
 * reshaping the section. Callers either convert a volume directly or fetch a factor once and apply
 * it to many volumes; the factor holds for one active width and length.
 */
#pragma once

#include <utility>
#include <vector>

#include "state/GeometricalChannelBehaviour.h"

namespace Kavrino
{

// Shifts the whole cross-section up or down; the alluvium channel itself never changes.
class ParallelShiftOfBasicGeometry : public GeometricalChannelBehaviour
{
public:
    ParallelShiftOfBasicGeometry(const ChannelGeometry* alluviumChannel, bool upstreamOfSillsWedgeShapedInsteadOfParallelUpdate);
    // The further parameters are accepted for uniformity with other behaviours and not used.
    ParallelShiftOfBasicGeometry(const ChannelGeometry* alluviumChannel, bool upstreamOfSillsWedgeShapedInsteadOfParallelUpdate,
                                 const std::vector<double>& additionalParameters);
    ~ParallelShiftOfBasicGeometry() override;

    // The copy receives the same flag and is handed over as a raw pointer that the caller has to
    // delete.
    GeometricalChannelBehaviour* createGeometricalChannelBehaviourPointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<GeometricalChannelBehaviour>& description();
    // Non-const in the interface, although this behaviour alters nothing in the call.
    double convertActiveWidthAndOverallSedimentVolumeIncrementIntoElevationIncrementIncludingAlluviumChannelUpdate(
        double activeWidth, double length, double overallSedimentVolumeIncrement) override;
    double convertActiveWidthAndOverallSedimentVolumeIncrementIntoElevationIncrementWithoutUpdatingAlluviumChannel(
        double activeWidth, double length, double overallSedimentVolumeIncrement) const override;
    // Returns whether a linear factor exists, then the factor itself; a negative active perimeter
    // throws instead of returning false.
    std::pair<bool, double> getLinearConversionFactorFromVolumeToHeight(double activeWidth, double length) const override;
    std::pair<CombinerVariables::TypesOfGeometricalChannelBehaviour, std::vector<std::vector<double>>>
    getInternalParameters() const override;
    void setInternalParameters(
        std::pair<CombinerVariables::TypesOfGeometricalChannelBehaviour, std::vector<std::vector<double>>> parameters) override;

    // Read afresh in each conversion, so a change takes effect with the next call, while a factor
    // fetched earlier keeps the old choice.
    bool upstreamOfSillsWedgeShapedInsteadOfParallelUpdate;
};

} // namespace Kavrino
