#pragma once

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "sediment/CalcThresholdForInitiationOfBedloadMotion.h"

namespace Kavrino
{

// A critical Shields stress drawn anew on every call from a Gumbel distribution (by inversion of
// one draw of the process-wide PortableRandomNumberGenerator) and smoothed with the two preceding
// values of the same active width. Reaches of exactly equal active width share one history.
// Every call consumes one draw and advances the history of its width.
class StochasticThresholdForInitiationOfBedloadMotion : public CalcThresholdForInitiationOfBedloadMotion
{
public:
    // Keeps the seed as its absolute value and seeds the generator with it (every construction
    // re-seeds; copies do not), then normalises the weights by their sum. Throws when that sum is
    // not positive and finite, or when widthsForSpecialValues is not empty and the two other
    // lists differ from it in length; the generator has been seeded by then. A width repeated in
    // widthsForSpecialValues takes its last pair.
    StochasticThresholdForInitiationOfBedloadMotion(double minimumThresholdValue, double miu, double beta, int seed,
                                                    double weightForCurrent, double weightForPrevious,
                                                    double weightForPrePrevious,
                                                    bool correctionForBedloadWeightAtSteepCounterSlopes,
                                                    const std::vector<double>& widthsForSpecialValues,
                                                    const std::vector<double>& miuSpecialValues,
                                                    const std::vector<double>& betaSpecialValues);
    // Takes every member as it stands, the histories included; does not touch the generator.
    StochasticThresholdForInitiationOfBedloadMotion(const StochasticThresholdForInitiationOfBedloadMotion&) = default;
    StochasticThresholdForInitiationOfBedloadMotion& operator=(const StochasticThresholdForInitiationOfBedloadMotion&) = delete;
    ~StochasticThresholdForInitiationOfBedloadMotion() override;

    CalcThresholdForInitiationOfBedloadMotion* createCalcThresholdForInitiationOfBedloadMotionPointerCopy() const override;
    // Labels "minimumThresholdValue", "miu", "beta", "seed" (the absolute value), the normalised
    // "weightForCurrent", "weightForPrevious", "weightForPrePrevious",
    // "correctionForBedloadWeightAtSteepCounterSlopes" and the three lists as given. The histories
    // are not written: an object rebuilt from the record starts afresh.
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<CalcThresholdForInitiationOfBedloadMotion>& description();
    // Const towards callers, but advances the history of the reach's active width.
    double calculate(const RegularRiverReachProperties& regularRiverReachProperties) const override;
    // The same for a caller holding a modifiable object.
    double calculateNotConst(const RegularRiverReachProperties& regularRiverReachProperties);

private:
    // Widths are compared exactly; a width that is not a number sorts after all numbers, so that
    // such a key cannot break the ordering of the maps.
    struct ExactWidthOrder
    {
        bool operator()(double first, double second) const
        {
            return first < second || (std::isnan(second) && !std::isnan(first));
        }
    };

    struct ThresholdState
    {
        double miu;
        double beta;
        double current;
        double previous;
        double prePrevious;
    };

    double minimumThresholdValue;
    double miu;
    double beta;
    // The absolute value of the given seed; unsigned, since that of the smallest int exceeds every int.
    unsigned int seed;
    double weightForCurrent;
    double weightForPrevious;
    double weightForPrePrevious;
    bool correctionForBedloadWeightAtSteepCounterSlopes;
    std::vector<double> widthsForSpecialValues;
    std::vector<double> miuSpecialValues;
    std::vector<double> betaSpecialValues;
    std::map<double, std::pair<double, double>, ExactWidthOrder> specialMiuAndBetaByWidth;
    // Run-time state behind the const calculate: copied with the object, never recorded.
    mutable std::map<double, ThresholdState, ExactWidthOrder> thresholdStatesByActiveWidth;
};

} // namespace Kavrino
