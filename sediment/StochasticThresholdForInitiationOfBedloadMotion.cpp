/*
 * Produces a randomly varying threshold whose consecutive values are tied to each other. The
 * constructor seeds the shared generator, scales the weights to a sum of 1 and indexes the special
 * miu and beta pairs by width. calculate then finds or creates the history of the reach's active
 * width, shifts it by one place, mixes a fresh Gumbel value with the two older ones, applies the
 * lower bound and the slope correction, and stores the outcome. Because the generator is
 * process-wide and histories are shared by width, results depend on the order in which reaches are
 * calculated.
 */
#include "sediment/StochasticThresholdForInitiationOfBedloadMotion.h"

#include <string>

#include "foundation/PortableRandomNumberGenerator.h"
#include "hydraulics/CorrectionForBedloadWeightAtSteepSlopes.h"
#include "state/OverallParameters.h"
#include "state/RegularRiverReachProperties.h"

namespace Kavrino
{

namespace
{

// For -5 the cast wraps to 2^N - 5, N being the number of bits of an unsigned int, and subtracting
// that from 0 wraps back to 5.
unsigned int absoluteValueOf(int value)
{
    // In unsigned arithmetic, so that the smallest int has an absolute value too.
    return (value < 0) ? 0u - static_cast<unsigned int>(value) : static_cast<unsigned int>(value);
}

} // namespace

StochasticThresholdForInitiationOfBedloadMotion::StochasticThresholdForInitiationOfBedloadMotion(
    double minimumThresholdValue, double miu, double beta, int seed, double weightForCurrent, double weightForPrevious,
    double weightForPrePrevious, bool correctionForBedloadWeightAtSteepCounterSlopes,
    const std::vector<double>& widthsForSpecialValues, const std::vector<double>& miuSpecialValues,
    const std::vector<double>& betaSpecialValues)
    : minimumThresholdValue(minimumThresholdValue),
      miu(miu),
      beta(beta),
      seed(absoluteValueOf(seed)),
      weightForCurrent(weightForCurrent),
      weightForPrevious(weightForPrevious),
      weightForPrePrevious(weightForPrePrevious),
      correctionForBedloadWeightAtSteepCounterSlopes(correctionForBedloadWeightAtSteepCounterSlopes),
      widthsForSpecialValues(widthsForSpecialValues),
      miuSpecialValues(miuSpecialValues),
      betaSpecialValues(betaSpecialValues)
{
    // Uses the member, which already holds the absolute value; the bare name would be the signed
    // parameter.
    PortableRandomNumberGenerator::seed(this->seed);

    const double sumOfWeights = (weightForCurrent + weightForPrevious) + weightForPrePrevious;
    // A sum of 0 would make every threshold not a number.
    if (!(sumOfWeights > 0.0) || !std::isfinite(sumOfWeights))
    {
        throw std::string("The sum of weightForCurrent, weightForPrevious and weightForPrePrevious needs to be positive and "
                          "finite for StochasticThresholdForInitiationOfBedloadMotion.");
    }
    // The parameters hide the members of the same name, so this-> is needed to change what
    // calculate uses. Weights 2, 1 and 1 have the sum 4 and become 0.5, 0.25 and 0.25.
    this->weightForCurrent /= sumOfWeights;
    this->weightForPrevious /= sumOfWeights;
    this->weightForPrePrevious /= sumOfWeights;

    // Without widths the other two lists are neither checked nor used, only kept for the record.
    if (!widthsForSpecialValues.empty())
    {
        if (miuSpecialValues.size() != widthsForSpecialValues.size() || betaSpecialValues.size() != widthsForSpecialValues.size())
        {
            throw std::string("The variables widthsForSpecialValues, miuSpecialValues and betaSpecialValues need to have all "
                              "the same length for StochasticThresholdForInitiationOfBedloadMotion.");
        }
        for (std::size_t i = 0; i < widthsForSpecialValues.size(); ++i)
        {
            specialMiuAndBetaByWidth.insert_or_assign(widthsForSpecialValues[i],
                                                      std::make_pair(miuSpecialValues[i], betaSpecialValues[i]));
        }
    }
}

StochasticThresholdForInitiationOfBedloadMotion::~StochasticThresholdForInitiationOfBedloadMotion() = default;

CalcThresholdForInitiationOfBedloadMotion*
StochasticThresholdForInitiationOfBedloadMotion::createCalcThresholdForInitiationOfBedloadMotionPointerCopy() const
{
    // The copy constructor is needed here: the one with parameters would re-seed the shared
    // generator in the middle of a run and start with empty histories.
    return new StochasticThresholdForInitiationOfBedloadMotion(*this);
}

ConstructionVariables StochasticThresholdForInitiationOfBedloadMotion::createConstructionVariables() const
{
    // One value per parameter, in reading order. The absolute value of the smallest int is written as
    // the smallest int (its two's-complement image), whose absolute value a rebuild takes again: it
    // seeds alike.
    return description().description.record({correctionForBedloadWeightAtSteepCounterSlopes, minimumThresholdValue, miu,
                                             beta, static_cast<int>(seed), weightForCurrent, weightForPrevious,
                                             weightForPrePrevious, widthsForSpecialValues, miuSpecialValues,
                                             betaSpecialValues});
}

const DescribedRealisation<CalcThresholdForInitiationOfBedloadMotion>&
StochasticThresholdForInitiationOfBedloadMotion::description()
{
    using Type = CombinerVariables::TypesOfCalculationMethodForBedloadMotionInitiationThreshold;
    static const DescribedRealisation<CalcThresholdForInitiationOfBedloadMotion> described{
        thresholdDescription(Type::StochasticThresholdForInitiationOfBedloadMotion,
                             {numberParameter("minimumThresholdValue", "Minimum threshold value:\t"),
                              numberParameter("miu", "Miu:\t"), numberParameter("beta", "Beta:\t"),
                              countParameter("seed", "Seed:\t"),
                              numberParameter("weightForCurrent", "Weight for current:\t"),
                              numberParameter("weightForPrevious", "Weight for previous:\t"),
                              numberParameter("weightForPrePrevious", "Weight for prePrevious:\t"),
                              numberListParameter("widthsForSpecialValues", "Widths for special values:"),
                              numberListParameter("miuSpecialValues", "Miu special values:"),
                              numberListParameter("betaSpecialValues", "Beta special values:")})
            // The correction, read first, stands before the lists here.
            .reportedAs({"minimumThresholdValue", "miu", "beta", "seed", "weightForCurrent", "weightForPrevious",
                         "weightForPrePrevious", "correctionForBedloadWeightAtSteepCounterSlopes",
                         "widthsForSpecialValues", "miuSpecialValues", "betaSpecialValues"}),
        [](const ParameterValues& values) -> std::unique_ptr<CalcThresholdForInitiationOfBedloadMotion>
        {
            // Values are fetched by parameter name, so each name here has to match its description
            // above. The correction flag is not in the list passed to thresholdDescription, which
            // supplies it.
            return std::make_unique<StochasticThresholdForInitiationOfBedloadMotion>(
                values.number("minimumThresholdValue"), values.number("miu"), values.number("beta"),
                values.count("seed"), values.number("weightForCurrent"), values.number("weightForPrevious"),
                values.number("weightForPrePrevious"), values.flag("correctionForBedloadWeightAtSteepCounterSlopes"),
                values.numbers("widthsForSpecialValues"), values.numbers("miuSpecialValues"),
                values.numbers("betaSpecialValues"));
        }};
    return described;
}

double StochasticThresholdForInitiationOfBedloadMotion::calculate(const RegularRiverReachProperties& regularRiverReachProperties) const
{
    const double activeWidth = regularRiverReachProperties.activeWidth;
    // The match is exact: a width that differs in its last digit has a history of its own, and a
    // reach that returns to an earlier width carries on with the history left there.
    auto entry = thresholdStatesByActiveWidth.find(activeWidth);
    if (entry == thresholdStatesByActiveWidth.end())
    {
        double miuOfWidth = miu;
        double betaOfWidth = beta;
        // Looked up only when a width is first met; from then on its miu and beta come from the
        // stored state.
        const auto special = specialMiuAndBetaByWidth.find(activeWidth);
        if (special != specialMiuAndBetaByWidth.end())
        {
            miuOfWidth = special->second.first;
            betaOfWidth = special->second.second;
        }
        // All three values start at miu, so the first result is smoothed towards miu and not
        // towards 0.
        entry = thresholdStatesByActiveWidth.emplace(activeWidth, ThresholdState{miuOfWidth, betaOfWidth, miuOfWidth, miuOfWidth, miuOfWidth}).first;
    }
    ThresholdState& state = entry->second;
    // The older value moves first; in the reverse order prePrevious would receive current, and the
    // value from two calls back would be lost.
    state.prePrevious = state.previous;
    state.previous = state.current;

    // (k + 1) / (maximum + 2) lies strictly between 0 and 1, so both logarithms stay finite.
    const int draw = PortableRandomNumberGenerator::draw();
    const double uniform = (static_cast<double>(draw) + 1.0) / (PortableRandomNumberGenerator::maximumValue + 2.0);
    // With miu 0.05, beta 0.01 and uniform 0.5, -log(0.5) is 0.693, the logarithm of that is
    // -0.367, and gumbel becomes 0.0537.
    const double gumbel = state.miu - state.beta * std::log(-std::log(uniform));

    // On the first call for a width, with weights 0.5, 0.25 and 0.25 and miu 0.05, a gumbel of
    // 0.0537 gives 0.02685 + 0.0125 + 0.0125 = 0.05185.
    double result = gumbel * weightForCurrent + state.previous * weightForPrevious + state.prePrevious * weightForPrePrevious;
    if (minimumThresholdValue > result)
    {
        result = minimumThresholdValue;
    }
    // Runs after the lower bound, so the corrected value is not compared with
    // minimumThresholdValue again. A bed slope of 0 or more skips it.
    if (correctionForBedloadWeightAtSteepCounterSlopes && regularRiverReachProperties.bedslope < 0.0)
    {
        result = CorrectionForBedloadWeightAtSteepSlopes::calculateCorrectedDimensionlessCriticalShearStressAtSteepCounterSlopes(
            result, regularRiverReachProperties.overallParameters->angleOfReposeInRadians, regularRiverReachProperties.bedslope);
    }
    // The final value, bound and correction included, is what the next two draws of this width smooth in.
    state.current = result;
    return result;
}

double StochasticThresholdForInitiationOfBedloadMotion::calculateNotConst(const RegularRiverReachProperties& regularRiverReachProperties)
{
    return calculate(regularRiverReachProperties);
}

} // namespace Kavrino
