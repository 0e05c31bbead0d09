/*
 * Checks that a relation built from false holds NaN in its numbers, that true alone is refused,
 * and that three numbers make a valid relation.
 */
#include "foundation/PowerLawRelation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/ThrownText.h"

using Kavrino::PowerLawRelation;
using Kavrino::thrownText;

TEST(PowerLawRelation, InvalidRelationHoldsNaNInAllNumbers)
{
    const PowerLawRelation relation(false);
    EXPECT_FALSE(relation.isPowerLaw);
    EXPECT_TRUE(std::isnan(relation.addition));
    EXPECT_TRUE(std::isnan(relation.factor));
    EXPECT_TRUE(std::isnan(relation.exponent));
}

TEST(PowerLawRelation, ValidityFlagAloneIsRefused)
{
    EXPECT_EQ(thrownText([&] { PowerLawRelation relation(true); }),
              "For a valid PowerLaw the doubles addition, factor and exponent need to be given instead of the bool isPowerLaw.");
}

TEST(PowerLawRelation, ThreeNumbersGiveValidRelationAndCopiesAreIndependent)
{
    PowerLawRelation relation(1.5, -2.0, 0.5);
    EXPECT_TRUE(relation.isPowerLaw);
    EXPECT_EQ(relation.addition, 1.5);
    EXPECT_EQ(relation.factor, -2.0);
    EXPECT_EQ(relation.exponent, 0.5);

    PowerLawRelation copy = relation;
    // Changing and then replacing the original shows that the copy shares nothing with it: the
    // copy keeps -2 while the original goes to 7 and then becomes invalid.
    relation.factor = 7.0;
    relation = PowerLawRelation(false);
    EXPECT_TRUE(copy.isPowerLaw);
    EXPECT_EQ(copy.factor, -2.0);
    EXPECT_FALSE(relation.isPowerLaw);
}
