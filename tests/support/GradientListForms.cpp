/*
 * Runs a slope method through its returning list forms and then through the forms that fill a list
 * given by the caller, and compares the two results bit for bit. The returned lists are taken
 * first and serve as the expectation, so this checks that the forms agree, not that the slopes are
 * right.
 */
#include "support/GradientListForms.h"

#include <cstring>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "hydraulics/CalcGradient.h"

namespace Kavrino
{

namespace
{

// Compared bit for bit, so that NaN equals NaN and 0 stays apart from -0.
void expectSameBits(const std::vector<double>& expected, const std::vector<double>& actual)
{
    // A fatal failure leaves only this function: it keeps the loop within both lists, while the
    // caller goes on to its next comparison.
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(0, std::memcmp(&expected[i], &actual[i], sizeof(double))) << i << ": " << expected[i] << " vs " << actual[i];
    }
}

} // namespace

void expectKeptListFormsAsListForms(const CalcGradient& method, const RiverSystemProperties& riverSystemProperties, bool storageKept)
{
    const std::vector<double> slopes = method.calculate(riverSystemProperties);
    const std::pair<std::vector<double>, std::vector<double>> reducedAndUnreduced =
        method.calculateReducedAndUnreducedSedimentEnergyslope(riverSystemProperties);

    // Three elements too many, so the method has to shrink the list; a std::vector can shrink in
    // its own storage, which is what the pointer comparison relies on.
    std::vector<double> longer(slopes.size() + 3, 99.0);
    const double* storage = longer.data();
    method.calculateInto(riverSystemProperties, longer);
    expectSameBits(slopes, longer);
    if (storageKept)
    {
        EXPECT_EQ(storage, longer.data());
    }

    std::vector<double> reduced(1, 99.0);
    std::vector<double> unreduced(slopes.size() + 1, 99.0);
    method.calculateReducedAndUnreducedSedimentEnergyslopeInto(riverSystemProperties, reduced, unreduced);
    expectSameBits(reducedAndUnreduced.first, reduced);
    expectSameBits(reducedAndUnreduced.second, unreduced);
}

} // namespace Kavrino
