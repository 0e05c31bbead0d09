#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/BitwiseComparison.h"
#include "hydraulics/CalcGradient.h"

namespace Kavrino
{

// The share of an energy slope that drives bedload (stress partitioning): the slope times
// (total-resistance velocity / grain-resistance velocity)^stressPartitioningExponent, both
// velocities from a flow-resistance equation on a representative grain diameter of the bed.
// This realisation reduces each cell's stored waterEnergyslope. Immutable after construction.
class ReducedWaterEnergyslope : public CalcGradient
{
public:
    // Throws when ensureMinimumInputSlope holds with a minimumInputSlope of 0 or less, or when
    // maximumFroudeNumber is below 0.5 (in this order).
    ReducedWaterEnergyslope(double stressPartitioningExponent, bool calculationBasedOnqInsteadOfh, double maximumFroudeNumber,
                            bool ensureMinimumInputSlope, double minimumInputSlope);
    ~ReducedWaterEnergyslope() override;

    CalcGradient* createCalcGradientMethodPointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<CalcGradient>& description();
    double calculate(const RiverReachProperties& riverReachProperties) const override;
    double calculate(const RiverSystemProperties& riverSystemProperties, int cellIndex) const override;
    std::vector<double> calculate(const RiverSystemProperties& riverSystemProperties) const override;
    // Not defined without cells: both list forms throw.
    double calculate(const std::vector<double>& values, const std::vector<double>& lengths, int index) const override;
    std::vector<double> calculate(const std::vector<double>& values, const std::vector<double>& lengths) const override;
    std::pair<double, double> calculateReducedAndUnreducedSedimentEnergyslope(const RiverReachProperties& riverReachProperties) const override;
    std::pair<double, double> calculateReducedAndUnreducedSedimentEnergyslope(const RiverSystemProperties& riverSystemProperties, int cellIndex) const override;
    std::pair<std::vector<double>, std::vector<double>> calculateReducedAndUnreducedSedimentEnergyslope(
        const RiverSystemProperties& riverSystemProperties) const override;
    void calculateInto(const RiverSystemProperties& riverSystemProperties, std::vector<double>& slopes) const override;
    void calculateReducedAndUnreducedSedimentEnergyslopeInto(const RiverSystemProperties& riverSystemProperties, std::vector<double>& reduced,
                                                             std::vector<double>& unreduced) const override;

    // The conversion of a simple slope in one cell for a given flow depth (m). The downstream
    // margin returns the slope unchanged; a flat input slope or a dry cell (no flow depth or no
    // discharge) gives 0. May refresh the layer thickness of the cell's strata sorting.
    double convertSimpleToReducedSlope(double simpleSlope, double flowDepth, const RiverReachProperties& riverReachProperties,
                                       double stressPartitioningExponent, double maximumFroudeNumber,
                                       bool calculationBasedOnqInsteadOfh) const;
    // With the object's exponent and maximum Froude number; the form the capacity formulas use.
    double convertSimpleToReducedSlope(double simpleSlope, double flowDepth, const RiverReachProperties& riverReachProperties,
                                       bool calculationBasedOnqInsteadOfh) const;
    // With the mean flow depth over the cell's active width.
    double convertSimpleToReducedSlope(double simpleSlope, const RiverReachProperties& riverReachProperties,
                                       double stressPartitioningExponent, double maximumFroudeNumber,
                                       bool calculationBasedOnqInsteadOfh) const;
    double convertSimpleToReducedSlope(double simpleSlope, const RiverReachProperties& riverReachProperties) const;
    // One simple slope per cell of the cell vector, margins included; throws for another count.
    std::vector<double> convertSimpleToReducedSlope(const std::vector<double>& simpleSlopes,
                                                    const RiverSystemProperties& riverSystemProperties,
                                                    double stressPartitioningExponent, double maximumFroudeNumber,
                                                    bool calculationBasedOnqInsteadOfh) const;
    std::vector<double> convertSimpleToReducedSlope(const std::vector<double>& simpleSlopes,
                                                    const RiverSystemProperties& riverSystemProperties) const;
    // The same into reducedSlopes, whose storage is reused; it may be simpleSlopes itself.
    void convertSimpleToReducedSlope(const std::vector<double>& simpleSlopes, const RiverSystemProperties& riverSystemProperties,
                                     double stressPartitioningExponent, double maximumFroudeNumber, bool calculationBasedOnqInsteadOfh,
                                     std::vector<double>& reducedSlopes) const;

    const double stressPartitioningExponent;
    const bool calculationBasedOnqInsteadOfh;
    const double maximumFroudeNumber;
    const bool ensureMinimumInputSlope;
    // Without ensureMinimumInputSlope it has no effect but is still recorded.
    const double minimumInputSlope;

protected:
    // For the derived realisation, which carries another code and flag; the checks are the same.
    ReducedWaterEnergyslope(CombinerVariables::TypesOfGradientCalculationMethod typeOfGradientCalculationMethod,
                            bool usesWaterEnergyslopeVariable, double stressPartitioningExponent,
                            bool calculationBasedOnqInsteadOfh, double maximumFroudeNumber, bool ensureMinimumInputSlope,
                            double minimumInputSlope);
    // The five values both realisations read and report, in this order; a missing exponent throws
    // the given text where there is one.
    static std::vector<ParameterDescription> reducedSlopeParameters(const std::string& exponentMissingText);

private:
    double representativeGrainDiameter(const RiverReachProperties& riverReachProperties) const;
    // The 84th percentile of the top stratum, the diameter a covered bed stands for.
    static double percentileDiameterOfActiveLayer(const RiverReachProperties& riverReachProperties);
    // The conversion at a flow depth for a cell that is no margin, with its representative diameter
    // from a callable, asked for after the checks of the slope.
    template <typename RepresentativeDiameter>
    double convertOffTheMargin(double simpleSlope, double flowDepth, const RiverReachProperties& riverReachProperties,
                               double stressPartitioningExponent, double maximumFroudeNumber, bool calculationBasedOnqInsteadOfh,
                               RepresentativeDiameter representativeDiameter) const;
    // Whether a call brings the object's own values, for which its identity stands in the cell's front memo.
    bool usesOwnValues(double stressPartitioningExponent, double maximumFroudeNumber, bool calculationBasedOnqInsteadOfh) const
    {
        return BitwiseComparison::sameBits(stressPartitioningExponent, this->stressPartitioningExponent) &&
               BitwiseComparison::sameBits(maximumFroudeNumber, this->maximumFroudeNumber) &&
               calculationBasedOnqInsteadOfh == this->calculationBasedOnqInsteadOfh;
    }
    // The conversion with the mean flow depth and the object's own values, answered by the cell's front
    // memo where it holds it.
    double convertWithOwnValues(double simpleSlope, const RiverReachProperties& riverReachProperties) const;
    // The same worked out and kept in the front memo where the bed has a sublayer (and the cell is no
    // margin). Out of line, so that an answer from the memo needs none of its registers.
    [[gnu::noinline]] double convertAndRemember(double simpleSlope, const RiverReachProperties& riverReachProperties) const;
    // The conversion with the mean flow depth, without the cell's front memo.
    double convertAtMeanFlowDepth(double simpleSlope, const RiverReachProperties& riverReachProperties,
                                  double stressPartitioningExponent, double maximumFroudeNumber,
                                  bool calculationBasedOnqInsteadOfh) const;

    // Drawn at construction, never 0 and unique across objects and threads: it stands in a cell's front
    // memo for the object's values, which never change.
    const std::uint64_t identity;
};

} // namespace Kavrino
