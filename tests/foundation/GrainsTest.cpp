/*
 * Exercises Grains, a mixture holding one grain type per kind, first by itself and then as layers
 * of a vector whose element 0 is the top. The first tests compare results and refusal texts with
 * worked numbers. The later parametrised suites run a quick or in-place form beside a slower one,
 * such as a new copy, the returning form or the separate steps, and often ask for equal bits. A
 * mixture may keep its volume, percentiles and knowledge of its layout, so these suites derive
 * values first, then change the mixture, then ask again; without that order a stale value would go
 * unnoticed.
 */
#include "foundation/BitwiseComparison.h"
#include "foundation/FishEggs.h"
#include "foundation/Grains.h"
#include "foundation/NormalGrains.h"
#include "foundation/TracerGrains.h"
#include "support/ThrownText.h"
#include "support/GrainMixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace Kavrino;
using Kind = CombinerVariables::TypesOfGrains;

namespace
{

// NaN compares unequal to itself, so results that may hold it are checked with std::isnan or with
// sameValue further down, not with EXPECT_EQ.
const double notANumber = std::numeric_limits<double>::quiet_NaN();
const double infinity = std::numeric_limits<double>::infinity();
// Ascending, one per fraction, for the tests with three fractions. Each diameter is twice the one
// before, so neighbours lie ln 2 apart, which keeps the percentile examples simple.
const std::vector<double> diameters{0.001, 0.002, 0.004};


// Stores the tracers first and takes their values as the first argument, so both the storage order
// and the argument order are the reverse of normalAndTracer. Grains copies what the pointers refer
// to, which is why pointing at locals works although they end with this function.
Grains tracerAndNormal(const std::vector<double>& tracer, const std::vector<double>& normal)
{
    TracerGrains t(tracer);
    NormalGrains n(normal);
    return Grains({&t, &n});
}

// The insertion layer is the index, counted from the top layer 0, of the layer that insert adds
// the eggs to. It belongs to the grain type and not to the strata, so mixtures that are to work
// together must be given the same one.
Grains fishEggsOnly(const std::vector<double>& fractions, int insertionLayer)
{
    FishEggs f(fractions, insertionLayer);
    return Grains({&f});
}

}

TEST(GrainsTest, ConstructionCopiesAndKeepsOrder)
{
    NormalGrains n({1.0, 2.0});
    TracerGrains t({3.0, 4.0});
    Grains grains({&t, &n});
    // Changes the original after the mixture was built. The mixture must still read 1.0 in the
    // next check, which a stored pointer would turn into 9.0.
    n.setFraction(0, 9.0);
    EXPECT_EQ(fractionsOf(grains, Kind::NormalGrains), (std::vector<double>{1.0, 2.0}));
    EXPECT_NE(grains.getSingleGrainTypeConstPointer(Kind::TracerGrains), &t);
    // The order is that of the pointers handed over, tracers first, although the normal grains
    // were created first.
    EXPECT_EQ(grains.getTypesOfGrains(), (std::vector<Kind>{Kind::TracerGrains, Kind::NormalGrains}));
    EXPECT_EQ(grains.getTypesOfGrainsAsString(), (std::vector<std::string>{"TracerGrains", "NormalGrains"}));
    EXPECT_EQ(grains.getNumberOfGrainTypes(), 2);
    EXPECT_EQ(grains.getNumberOfFractions(), 2);

    // A mixture without grain types is valid. It counts as having zero fractions, because no grain
    // type contradicts that.
    const Grains empty{std::vector<GrainType*>{}};
    EXPECT_EQ(empty.getNumberOfGrainTypes(), 0);
    EXPECT_TRUE(empty.areFractionsZero());
}

TEST(GrainsTest, DuplicateKindsAreRefused)
{
    NormalGrains a({1.0});
    NormalGrains b({2.0});
    TracerGrains t({3.0});
    // The two normal grains are separated by the tracers, so comparing neighbours alone would not
    // find the duplicate.
    EXPECT_EQ(thrownText([&] { Grains g({&a, &t, &b}); }), "Construction with duplicate combiner variables");
    EXPECT_EQ(thrownText([&] { Grains::forConstructorsCheckAndCopySingleGrainTypes({&a, &b}); }),
              "Construction with duplicate combiner variables");

    // The static helper makes the same check and hands back new objects in the order given. They
    // belong to the caller.
    std::vector<GrainType*> copies = Grains::forConstructorsCheckAndCopySingleGrainTypes({&t, &a});
    // Takes ownership of the raw pointers straight away, so the copies are deleted even when the
    // ASSERT below leaves the test early.
    std::vector<std::unique_ptr<GrainType>> owned(copies.begin(), copies.end());
    ASSERT_EQ(owned.size(), 2u);
    EXPECT_EQ(owned[0]->getTypeOfGrains(), Kind::TracerGrains);
    EXPECT_NE(owned[1].get(), &a);
}

// Reading, writing, the iterator and the pointer lookup all answer an absent kind with the same
// text, and so does a mixture without any grain types. Callers can therefore rely on an exception
// and need not test the result for null or for an end iterator.
TEST(GrainsTest, LookupOfAnAbsentKind)
{
    const std::string absent = "In this simulation, this type of grains is not used.";
    Grains grains = normalAndTracer({1.0}, {2.0});
    EXPECT_EQ(thrownText([&] { grains.getSingleFraction(Kind::FishEggs, 0); }), absent);
    EXPECT_EQ(thrownText([&] { grains.setSingleFraction(Kind::FishEggs, 0, 1.0); }), absent);
    EXPECT_EQ(thrownText([&] { grains.getSingleGrainTypeIterator(Kind::FishEggs); }), absent);
    EXPECT_EQ(thrownText([] { Grains().getSingleGrainTypeConstPointer(Kind::NormalGrains); }), absent);
}

TEST(GrainsTest, SingleKindAccess)
{
    Grains grains = normalAndTracer({1.0, 2.0}, {3.0, 4.0});
    EXPECT_EQ(grains.getSingleFraction(Kind::TracerGrains, 1), 4.0);
    grains.setSingleFraction(Kind::NormalGrains, 0, 5.0);
    EXPECT_EQ(fractionsOf(grains, Kind::NormalGrains), (std::vector<double>{5.0, 2.0}));
    // The refusal comes from a value below zero; the 5.0 set just before is still there in the
    // last check on the copy.
    EXPECT_EQ(thrownText([&] { grains.setSingleFraction(Kind::NormalGrains, 0, -1.0); }), "Trying to set negative grain fraction");
    grains.zeroFractions(Kind::TracerGrains);
    EXPECT_TRUE(grains.areFractionsZero(Kind::TracerGrains));
    // Zeroing one kind leaves the others alone: the tracers are empty now, while the normal grains
    // still hold 5.0 and 2.0, so the mixture as a whole is not zero.
    EXPECT_FALSE(grains.areFractionsZero());

    // The returned copy belongs to the caller, hence the unique_ptr. Setting its first fraction to
    // zero must not reach the 5.0 inside the mixture.
    std::unique_ptr<GrainType> copy(grains.createPointerCopyOfSingleGrainType(Kind::NormalGrains));
    copy->setFraction(0, 0.0);
    EXPECT_EQ(grains.getSingleFraction(Kind::NormalGrains, 0), 5.0);

    EXPECT_EQ(*grains.getSingleGrainTypeIterator(Kind::TracerGrains), grains.getSingleGrainTypePointer(Kind::TracerGrains));
    // Normal grains have no type-specific value and refuse the getter. Fish eggs answer with their
    // insertion layer, turned into a vector of one double: layer 2 is read as {2.0}.
    EXPECT_EQ(thrownText([&] { grains.useTypeSpecificGetter(Kind::NormalGrains); }), "Trying to use undefined type-specific Function");
    EXPECT_EQ(fishEggsOnly({1.0}, 2).useTypeSpecificGetter(Kind::FishEggs).second, (std::vector<double>{2.0}));
}

TEST(GrainsTest, IteratorsWalkStorageOrder)
{
    Grains grains = tracerAndNormal({1.0}, {2.0});
    std::vector<Kind> kinds;
    // The iterators step over pointers to the grain types, so the element is dereferenced twice
    // and a write through it changes the mixture itself. The const walk below reads the 7.0
    // written here.
    for (Grains::GrainTypeIterator it = grains.getBeginGrainTypeIterator(); it != grains.getEndGrainTypeIterator(); ++it)
    {
        (*it)->setFraction(0, 7.0);
        kinds.push_back((*it)->getTypeOfGrains());
    }
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::TracerGrains, Kind::NormalGrains}));

    const Grains& view = grains;
    int count = 0;
    for (Grains::GrainTypeConstIterator it = view.getBeginGrainTypeConstIterator(); it != view.getEndGrainTypeConstIterator(); ++it, ++count)
        EXPECT_EQ((*it)->getFraction(0), 7.0);
    EXPECT_EQ(count, 2);
    // The lookup by kind gives a position within the same sequence: the normal grains are stored
    // second, one step after the beginning.
    EXPECT_EQ(*view.getSingleGrainTypeConstIterator(Kind::NormalGrains), *std::next(view.getBeginGrainTypeConstIterator()));
}

TEST(GrainsTest, SetSingleGrainTypeOfTheSameKind)
{
    FishEggs held({1.0}, 2);
    NormalGrains normal({0.0});
    // The normal grains keep one fraction while the fish eggs go from one to two below. The
    // replacement looks at the kind alone and does not compare fraction counts with the other
    // grain types of the mixture.
    Grains grains({&normal, &held});
    FishEggs source({4.0, 5.0}, 0);
    grains.setSingleGrainType(Kind::FishEggs, source);
    EXPECT_EQ(fractionsOf(grains, Kind::FishEggs), (std::vector<double>{4.0, 5.0}));
    EXPECT_EQ(grains.getSingleGrainTypeConstPointer(Kind::FishEggs)->getNumberOfFractions(), 2);
    // The insertion layer of the held fish eggs stays.
    EXPECT_EQ(grains.useTypeSpecificGetter(Kind::FishEggs).second, (std::vector<double>{2.0}));
}

// The source must be of the kind that is asked for. A refusal leaves the kinds, their order and
// all values as they were, and when the kind is absent from the mixture, that is reported first,
// even though the tracer source does not match fish eggs either.
TEST(GrainsTest, SetSingleGrainTypeRefusesASourceOfAnotherKind)
{
    Grains grains = normalAndTracer({1.0}, {2.0});
    TracerGrains source({9.0});
    EXPECT_EQ(thrownText([&] { grains.setSingleGrainType(Kind::NormalGrains, source); }), "Operation on not matching grain types");
    EXPECT_EQ(grains.getTypesOfGrains(), (std::vector<Kind>{Kind::NormalGrains, Kind::TracerGrains}));
    EXPECT_EQ(fractionsOf(grains, Kind::NormalGrains), (std::vector<double>{1.0}));
    EXPECT_EQ(fractionsOf(grains, Kind::TracerGrains), (std::vector<double>{2.0}));
    EXPECT_EQ(thrownText([&] { grains.setSingleGrainType(Kind::FishEggs, source); }),
              "In this simulation, this type of grains is not used.");
}

TEST(GrainsTest, CopyAndAssignmentAreDeep)
{
    Grains original = normalAndTracer({1.0}, {2.0});
    Grains copy(original);
    copy.setSingleFraction(Kind::NormalGrains, 0, 5.0);
    EXPECT_EQ(original.getSingleFraction(Kind::NormalGrains, 0), 1.0);

    // The target starts with another kind, so this assignment has to replace its grain types and
    // not just their values.
    Grains target = fishEggsOnly({3.0}, 1);
    target = original;
    EXPECT_EQ(target.getTypesOfGrains(), original.getTypesOfGrains());
    target.setSingleFraction(Kind::TracerGrains, 0, 8.0);
    EXPECT_EQ(original.getSingleFraction(Kind::TracerGrains, 0), 2.0);

    // The self-assignment goes through a pointer to const, which selects the copy assignment. An
    // assignment that cleared the target before reading the source would lose the 8.0 checked
    // below.
    const Grains* before = &target;
    target = *before;
    EXPECT_EQ(target.getSingleFraction(Kind::TracerGrains, 0), 8.0);
    EXPECT_EQ(target.getNumberOfGrainTypes(), 2);
}

// Matching compares the set of kinds, neither their order nor their values. Two mixtures without
// grain types match each other, while an empty one does not match one that holds a kind.
TEST(GrainsTest, MatchingIgnoresStorageOrder)
{
    const Grains a = normalAndTracer({1.0}, {2.0});
    const Grains b = tracerAndNormal({3.0}, {4.0});
    EXPECT_TRUE(a.matchingTypesOfGrains(b));
    EXPECT_TRUE(Grains().matchingTypesOfGrains(Grains()));
    EXPECT_FALSE(a.matchingTypesOfGrains(normalOnly({1.0})));
    EXPECT_FALSE(normalOnly({1.0}).matchingTypesOfGrains(Grains()));
}

TEST(GrainsTest, AddKindByKindAcrossStorageOrders)
{
    Grains a = normalAndTracer({1.0, 2.0}, {10.0, 20.0});
    // Each value must find its kind and not its position: the argument holds tracers (0.5, 0.5)
    // first and normal grains (3, 4) second. The normal grains become 1 + 3 = 4 and 2 + 4 = 6, the
    // tracers 10.5 and 20.5.
    a.add(tracerAndNormal({0.5, 0.5}, {3.0, 4.0}));
    EXPECT_EQ(fractionsOf(a, Kind::NormalGrains), (std::vector<double>{4.0, 6.0}));
    EXPECT_EQ(fractionsOf(a, Kind::TracerGrains), (std::vector<double>{10.5, 20.5}));

    // The mixture is its own argument here. Each value has to be read before it is written, which
    // doubles 4 and 6 to 8 and 12.
    a.add(a);
    EXPECT_EQ(fractionsOf(a, Kind::NormalGrains), (std::vector<double>{8.0, 12.0}));
}

TEST(GrainsTest, ArithmeticRefusesAnotherSetOfKinds)
{
    Grains a = normalAndTracer({1.0}, {2.0});
    const Grains b = normalOnly({1.0});
    const std::string message = "Action on not matching number of grain types";
    EXPECT_EQ(thrownText([&] { a.add(b); }), message);
    EXPECT_EQ(thrownText([&] { a.subtract(b); }), message);
    EXPECT_EQ(thrownText([&] { a.getPotentialSubtraction(b); }), message);
    // With differing kinds, a factor strictly between the two ends cannot be answered by either
    // mixture alone, and 0.5 is refused. The InterpolateLinearly test shows which factors are
    // still answered.
    EXPECT_EQ(thrownText([&] { Grains::interpolateLinearly(a, b, 0.5); }), message);
    EXPECT_EQ(fractionsOf(a, Kind::NormalGrains), (std::vector<double>{1.0}));
    // Fraction counts are compared by the grain types themselves.
    EXPECT_EQ(thrownText([&] { a.add(normalAndTracer({1.0, 1.0}, {1.0, 1.0})); }), "Operation on not matching number of fractions");
}

TEST(GrainsTest, SubtractReturnsWhatWasRemovedInOwnOrder)
{
    Grains held = normalAndTracer({1.0, 5.0}, {2.0, 0.0});
    const Grains request = tracerAndNormal({3.0, 1.0}, {2.0, 2.0});

    // What can be taken is the smaller of held and requested, fraction by fraction. Normal grains:
    // min(1, 2) = 1 and min(5, 2) = 2; tracers: min(2, 3) = 2 and min(0, 1) = 0. The result takes
    // the order of the held mixture, not that of the request, and the held values stay.
    const Grains potential = held.getPotentialSubtraction(request);
    EXPECT_EQ(potential.getTypesOfGrains(), (std::vector<Kind>{Kind::NormalGrains, Kind::TracerGrains}));
    EXPECT_EQ(fractionsOf(potential, Kind::NormalGrains), (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(fractionsOf(potential, Kind::TracerGrains), (std::vector<double>{2.0, 0.0}));
    EXPECT_EQ(fractionsOf(held, Kind::NormalGrains), (std::vector<double>{1.0, 5.0}));

    // The same amounts as the potential subtraction, but now taken out: the normal grains keep 1 -
    // 1 = 0 and 5 - 2 = 3, and the tracers are used up.
    const Grains removed = held.subtract(request);
    EXPECT_EQ(removed.getTypesOfGrains(), (std::vector<Kind>{Kind::NormalGrains, Kind::TracerGrains}));
    EXPECT_EQ(fractionsOf(removed, Kind::NormalGrains), (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(fractionsOf(held, Kind::NormalGrains), (std::vector<double>{0.0, 3.0}));
    EXPECT_EQ(fractionsOf(held, Kind::TracerGrains), (std::vector<double>{0.0, 0.0}));
}

TEST(GrainsTest, SubtractingAMixtureFromItselfEmptiesIt)
{
    Grains held = normalAndTracer({1.0, 5.0}, {2.0, 0.0});
    // Request and held mixture are one object, so the amount taken must be settled from a value
    // before that value is reduced. Everything held is then removed and returned.
    const Grains removed = held.subtract(held);
    EXPECT_TRUE(held.areFractionsZero());
    EXPECT_EQ(fractionsOf(removed, Kind::NormalGrains), (std::vector<double>{1.0, 5.0}));
}

TEST(GrainsTest, InterpolateLinearly)
{
    const Grains a = normalAndTracer({0.0, 2.0}, {4.0, 4.0});
    const Grains b = tracerAndNormal({0.0, 8.0}, {2.0, 2.0});
    // Half way between the two mixtures, paired by kind. Normal grains: from (0, 2) and (2, 2) to
    // (1, 2); tracers: from (4, 4) and (0, 8) to (2, 6). The order of the result is that of the
    // first mixture.
    const Grains half = Grains::interpolateLinearly(a, b, 0.5);
    EXPECT_EQ(half.getTypesOfGrains(), a.getTypesOfGrains());
    EXPECT_EQ(fractionsOf(half, Kind::NormalGrains), (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(fractionsOf(half, Kind::TracerGrains), (std::vector<double>{2.0, 6.0}));

    const Grains other = fishEggsOnly({7.0}, 0);
    // Mixtures of different kinds cannot be blended, yet some factors need only one of them: 1.0
    // and 1.5 give the second mixture whole, 0.0 gives the first, and so does NaN in the last
    // check.
    EXPECT_EQ(Grains::interpolateLinearly(a, other, 1.5).getTypesOfGrains(), (std::vector<Kind>{Kind::FishEggs}));
    EXPECT_EQ(Grains::interpolateLinearly(a, other, 1.0).getTypesOfGrains(), (std::vector<Kind>{Kind::FishEggs}));
    EXPECT_EQ(fractionsOf(Grains::interpolateLinearly(a, other, 0.0), Kind::TracerGrains), (std::vector<double>{4.0, 4.0}));
    EXPECT_EQ(Grains::interpolateLinearly(a, other, notANumber).getTypesOfGrains(), a.getTypesOfGrains());
}

TEST(GrainsTest, OverallAbundanceAndVolumes)
{
    const Grains grains = normalAndTracer({1.0, 0.0, 2.0}, {0.5, 1.0, 0.5});
    // The overall abundance sums the kinds per fraction: 1 + 0.5, 0 + 1 and 2 + 0.5. The running
    // sum of that is 1.5, 2.5, 5, whose last entry equals the overall volume.
    EXPECT_EQ(grains.getOverallFractionalAbundance(), (std::vector<double>{1.5, 1.0, 2.5}));
    EXPECT_EQ(grains.getOverallCumulativeFractionalAbundance(), (std::vector<double>{1.5, 2.5, 5.0}));
    // The static form works on plain numbers and takes negative ones without refusal, so the
    // running sum may fall: 1, then 1 - 2 = -1, then -1 + 4 = 3.
    EXPECT_EQ(Grains::getOverallCumulativeFractionalAbundance({1.0, -2.0, 4.0}), (std::vector<double>{1.0, -1.0, 3.0}));
    EXPECT_TRUE(Grains::getOverallCumulativeFractionalAbundance({}).empty());
    EXPECT_EQ(grains.getOverallVolume(), 5.0);
    EXPECT_EQ(normalOnly({}).getOverallVolume(), 0.0);

    // Bounds are inclusive and may come in either order.
    EXPECT_EQ(grains.getOverallVolumeWithinDiameterRange(diameters, 0.004, 0.001), 5.0);
    EXPECT_EQ(grains.getOverallVolumeWithinDiameterRange(diameters, 0.001, 0.004), 5.0);
    // Only the diameter 0.002 lies within these bounds, so the volume is the overall abundance of
    // the second fraction, 1.0. In the next check the range from 0 to 0.0015 holds just the first
    // fraction, 1.5.
    EXPECT_EQ(grains.getOverallVolumeWithinDiameterRange(diameters, 0.002, 0.003), 1.0);
    EXPECT_EQ(grains.getOverallVolumeWithinDiameterRange(diameters, 0.0015, 0.0), 1.5);
    // Two diameters for three fractions are refused by comparing the counts, even though the
    // bounds would take in both of them. The mean and percentile functions differ here: they throw
    // std::out_of_range.
    EXPECT_EQ(thrownText([&] { grains.getOverallVolumeWithinDiameterRange({0.001, 0.002}, 0.0, 1.0); }),
              "Action on not matching number of fractions");
}

TEST(GrainsTest, MeanDiameters)
{
    const Grains grains = normalAndTracer({1.0, 0.0, 2.0}, {0.0, 1.0, 0.0});
    // (0.001 + 0.002 + 2 * 0.004) / 4
    EXPECT_DOUBLE_EQ(grains.getArithmeticMeanGrainDiameter(diameters), 0.00275);
    // 0.001^0.25 * 0.002^0.25 * 0.004^0.5 = 0.001 * 2^1.25
    EXPECT_DOUBLE_EQ(grains.getGeometricMeanGrainDiameter(diameters), 0.001 * std::pow(2.0, 1.25));

    // Four kinds of abundance without a usable total: no fractions, all zero, a sum below zero (1
    // - 2 + 0 = -1) and a NaN. Mean and percentile diameters answer them with NaN and do not
    // throw.
    for (const std::vector<double>& fractions : {std::vector<double>{}, std::vector<double>{0.0, 0.0, 0.0},
                                                 std::vector<double>{1.0, -2.0, 0.0}, std::vector<double>{notANumber, 1.0, 1.0}})
    {
        EXPECT_TRUE(std::isnan(Grains::getArithmenticMeanGrainDiameter(diameters, fractions)));
        EXPECT_TRUE(std::isnan(Grains::getGeometricMeanGrainDiameter(diameters, fractions)));
        EXPECT_TRUE(std::isnan(Grains::getPercentileGrainDiameter(diameters, fractions, 50.0)));
    }
    // Three fractions with two diameters: the total is usable, so the missing third diameter is
    // needed and its absence shows as the standard range error.
    EXPECT_THROW(Grains::getGeometricMeanGrainDiameter({0.001, 0.002}, {1.0, 1.0, 2.0}), std::out_of_range);
}

// Works through the percentile rules with the fractions as shares of their total. Percentiles up
// to the first cumulative share give the first diameter, later ones are interpolated between the
// two neighbouring diameters on a logarithmic scale, and a percentile on a boundary gives that
// diameter itself.
TEST(GrainsTest, PercentileDiametersInterpolateInLogDiameter)
{
    struct Case
    {
        // Abundances per fraction; they need not add up to one. For (0, 1, 1) the cumulative
        // shares are 0, 0.5 and 1, so 25 % lies half way between ln 0.001 and ln 0.002, which is
        // the square root of their product.
        std::vector<double> fractions;
        double percentile;
        double expected;
    };
    // Cumulative shares of (1, 1, 2): 0.25, 0.5, 1.0.
    const std::vector<Case> cases{
        {{1.0, 1.0, 2.0}, 50.0, 0.002},
        {{1.0, 1.0, 2.0}, 10.0, 0.001},
        {{1.0, 1.0, 2.0}, 25.0, 0.001},
        {{1.0, 1.0, 2.0}, 0.0, 0.001},
        {{1.0, 1.0, 2.0}, -5.0, 0.001},
        {{1.0, 1.0, 2.0}, 150.0, 0.001},
        {{1.0, 1.0, 2.0}, 100.0, 0.004},
        // (0.3 - 0.25) / 0.25 = 0.2 of the way from ln 0.001 to ln 0.002
        {{1.0, 1.0, 2.0}, 30.0, 0.001 * std::pow(2.0, 0.2)},
        // half way from ln 0.002 to ln 0.004
        {{1.0, 1.0, 2.0}, 75.0, 0.002 * std::sqrt(2.0)},
        // trailing empty fractions do not count
        {{1.0, 3.0, 0.0}, 100.0, 0.002},
        // an empty first fraction: C = (0, 0.5, 1)
        {{0.0, 1.0, 1.0}, 0.0, 0.001},
        {{0.0, 1.0, 1.0}, 25.0, std::sqrt(0.001 * 0.002)},
    };
    // A small tolerance is needed because the expected values come from pow and sqrt, which may
    // round differently from the way the interpolation works. The percentile is printed, since
    // several rows share the same fractions.
    for (const Case& c : cases)
        EXPECT_NEAR(Grains::getPercentileGrainDiameter(diameters, c.fractions, c.percentile), c.expected, 1e-15)
            << c.percentile;
    // NaN takes the same answer as the percentiles outside 0 to 100 in the table above: the first
    // diameter.
    EXPECT_EQ(Grains::getPercentileGrainDiameter(diameters, {1.0, 1.0, 2.0}, notANumber), 0.001);
}

TEST(GrainsTest, PercentileOfTheMixtureUsesItsOverallAbundance)
{
    // The kinds add up to (1, 1, 2), the fractions of the table test, so 50 % falls on 0.002.
    // Neither kind alone has these shares, hence the result depends on summing them first.
    const Grains grains = tracerAndNormal({0.0, 1.0, 0.0}, {1.0, 0.0, 2.0});
    EXPECT_NEAR(grains.getPercentileGrainDiameter(diameters, 50.0), 0.002, 1e-15);
    EXPECT_TRUE(std::isnan(normalOnly({0.0, 0.0, 0.0}).getPercentileGrainDiameter(diameters, 50.0)));
    // The missing volume decides before any diameter is read: an empty mixture asked with an empty
    // list gives NaN and not a range error.
    EXPECT_TRUE(std::isnan(normalOnly({}).getPercentileGrainDiameter({}, 50.0)));
    // Diameters shorter than the fractions needed are a standard range error.
    EXPECT_THROW(grains.getPercentileGrainDiameter({0.001, 0.002}, 90.0), std::out_of_range);
    // Even a percentile within the first share needs the first diameter, so an empty list fails
    // once the mixture has a volume.
    EXPECT_THROW(grains.getPercentileGrainDiameter({}, 10.0), std::out_of_range);
}

// The content stamp stands for one state of the fractions. It may be compared for equality to tell
// whether anything could have changed; it says nothing about equal values, as a mixture set back
// to its former numbers gets another stamp.
TEST(GrainsTest, ContentStampIsRenewedByAChangeAndCarriedByACopyOfWhatWasDerived)
{
    Grains grains = normalAndTracer({1.0, 2.0}, {0.5, 0.0});
    const std::uint64_t first = grains.getContentStamp();
    EXPECT_NE(first, 0u);
    // Asking again without a change gives the same stamp, and it differs from 0, so a caller can
    // use 0 for no stamp seen yet.
    EXPECT_EQ(grains.getContentStamp(), first);
    EXPECT_NE(normalAndTracer({1.0, 2.0}, {0.5, 1.0}).getContentStamp(), first);

    // An assignment between mixtures of one layout and a move take over what was derived, the stamp with it.
    Grains assigned = normalAndTracer({0.0, 0.0}, {0.0, 0.0});
    assigned = grains;
    EXPECT_EQ(assigned.getContentStamp(), first);
    // After the move only the new mixture is asked. It still carries the first stamp at the end of
    // the test, because the changes below are made to grains and not to it.
    const Grains moved(std::move(assigned));
    EXPECT_EQ(moved.getContentStamp(), first);

    // Changes through the mixture and through one of its grain types; the values of before come back
    // with a stamp never given before.
    grains.setSingleFraction(Kind::NormalGrains, 0, 3.0);
    const std::uint64_t second = grains.getContentStamp();
    EXPECT_NE(second, first);
    // Sets the fraction back to 1.0 through the grain type and not through the mixture. The values
    // are now those of the start, yet the stamp must differ from both earlier ones.
    grains.getSingleGrainTypePointer(Kind::NormalGrains)->setFraction(0, 1.0);
    EXPECT_NE(grains.getContentStamp(), second);
    EXPECT_NE(grains.getContentStamp(), first);
    EXPECT_EQ(moved.getContentStamp(), first);
}

TEST(GrainsTest, NaCheck)
{
    // The first three calls have no expectation around them: an exception would fail the test. A
    // mixture without grain types and one without fractions both pass.
    Grains().naCheck();
    normalOnly({}).naCheck();
    normalAndTracer({1.0, 0.0}, {0.0, 1.0}).naCheck();
    EXPECT_EQ(thrownText([] { normalAndTracer({1.0, 0.0}, {0.0, notANumber}).naCheck(); }), "OccurenceOfNaN");
}

TEST(GrainsTest, DistributeFractionalAbundance)
{
    const Grains pattern = normalAndTracer({1.0, 0.0}, {3.0, 0.0});
    // Each total is split over the kinds in proportion to the pattern. In the first fraction the
    // pattern is 1 to 3, so 2 becomes 0.5 and 1.5. The second fraction of the pattern is empty and
    // gives no proportion, so 4 is split evenly into 2 and 2.
    const Grains result = Grains::distributeFractionalAbundance({2.0, 4.0}, pattern);
    EXPECT_EQ(fractionsOf(result, Kind::NormalGrains), (std::vector<double>{0.5, 2.0}));
    EXPECT_EQ(fractionsOf(result, Kind::TracerGrains), (std::vector<double>{1.5, 2.0}));
    EXPECT_EQ(fractionsOf(pattern, Kind::NormalGrains), (std::vector<double>{1.0, 0.0}));

    EXPECT_EQ(thrownText([&] { Grains::distributeFractionalAbundance({1.0}, pattern); }), "Action on not matching number of fractions");
    EXPECT_EQ(thrownText([&] { Grains::distributeFractionalAbundance({-1.0, 1.0}, pattern); }), "Trying to set negative grain fraction");
}

// The in-place form overwrites the pattern it reads, so the proportions of a fraction must be
// taken before its values are replaced. Values such as 0.7, 0.1 and one third are not exact in
// binary, which makes a differing order of arithmetic show in the equality checks.
TEST(GrainsTest, DistributeFractionalAbundanceInPlaceGivesTheSameBits)
{
    const Grains pattern = normalAndTracer({1.0, 0.0, 0.7}, {3.0, 0.0, 0.1});
    const std::vector<double> totals{2.0, 4.0, 1.0 / 3.0};
    Grains inPlace = pattern;
    Grains::distributeFractionalAbundanceInPlace(totals, inPlace);
    const Grains byValue = Grains::distributeFractionalAbundance(totals, pattern);
    for (Kind kind : {Kind::NormalGrains, Kind::TracerGrains})
        EXPECT_EQ(fractionsOf(inPlace, kind), fractionsOf(byValue, kind));
    EXPECT_EQ(inPlace.getOverallVolume(), byValue.getOverallVolume());

    // The count is compared before the first write: a refused call leaves the mixture as it was.
    Grains refused = pattern;
    EXPECT_EQ(thrownText([&] { Grains::distributeFractionalAbundanceInPlace({1.0}, refused); }),
              "Action on not matching number of fractions");
    EXPECT_EQ(fractionsOf(refused, Kind::TracerGrains), fractionsOf(pattern, Kind::TracerGrains));
}

TEST(GrainsTest, MultiplicationAndDivision)
{
    const Grains grains = normalAndTracer({1.0, 2.0}, {4.0, 0.0});
    const Grains doubled = grains * 2.0;
    EXPECT_EQ(fractionsOf(doubled, Kind::NormalGrains), (std::vector<double>{2.0, 4.0}));
    EXPECT_EQ(fractionsOf(doubled, Kind::TracerGrains), (std::vector<double>{8.0, 0.0}));
    // A factor of zero is allowed and empties the mixture; a factor below zero is refused, as the
    // test after this one shows.
    EXPECT_TRUE((grains * 0.0).areFractionsZero());

    const Grains quartered = grains / 4.0;
    EXPECT_EQ(fractionsOf(quartered, Kind::NormalGrains), (std::vector<double>{0.25, 0.5}));
    // Division multiplies by the reciprocal: 49 * (1 / 49) is not exactly 1.
    const double divided = (normalOnly({49.0}) / 49.0).getSingleFraction(Kind::NormalGrains, 0);
    EXPECT_EQ(divided, 49.0 * (1.0 / 49.0));
    EXPECT_NE(divided, 1.0);

    // The reciprocal of zero is infinity. A value of 1 becomes infinite, while a value of 0
    // becomes 0 * infinity, which is NaN. Neither is refused, and neither is a NaN factor.
    const Grains byZero = grains / 0.0;
    EXPECT_EQ(byZero.getSingleFraction(Kind::NormalGrains, 0), infinity);
    EXPECT_TRUE(std::isnan(byZero.getSingleFraction(Kind::TracerGrains, 1)));
    EXPECT_TRUE(std::isnan((grains * notANumber).getSingleFraction(Kind::NormalGrains, 0)));
}

TEST(GrainsTest, NegativeFactorsAreRefused)
{
    const Grains grains = normalAndTracer({1.0, 2.0}, {4.0, 0.0});
    const std::string message = "Creating negative fractional abundances";
    EXPECT_EQ(thrownText([&] { grains * -1.0; }), message);
    EXPECT_EQ(thrownText([&] { grains / -2.0; }), message);
    EXPECT_EQ(thrownText([&] { grains / -0.0; }), message);
    EXPECT_EQ(thrownText([&] { grains / -infinity; }), nothingThrown);
    EXPECT_EQ(fractionsOf(grains, Kind::NormalGrains), (std::vector<double>{1.0, 2.0}));
    // Without a grain type no value could become negative, so even a negative factor passes and
    // the result is empty again.
    EXPECT_EQ((Grains() * -1.0).getNumberOfGrainTypes(), 0);
    EXPECT_EQ((Grains() / -0.0).getNumberOfGrainTypes(), 0);
}

TEST(GrainsTest, ConstructionRecord)
{
    // The record describes how to build the mixture again: a general entry for the mixture with an
    // empty realisation name, and one nested record per grain type in storage order, each with its
    // own fractions.
    const ConstructionVariables record = tracerAndNormal({1.0}, {2.0}).createConstructionVariables();
    EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::Grains);
    EXPECT_EQ(record.realisationType, "");
    const std::vector<ConstructionVariables>& parts = record.labelledObjects.at("constitutingGrainTypes");
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].realisationType, "TracerGrains");
    EXPECT_EQ(parts[1].realisationType, "NormalGrains");
    EXPECT_EQ(parts[1].labelledDoubles.at("fractionalAbundance"), (std::vector<double>{2.0}));
}

// Two layers holding normal and tracer grains, the lower one in the other storage order.
class GrainsStrataTest : public ::testing::Test
{
protected:
    // Layer 0 is the top. GoogleTest builds a new fixture object for each test, so a test may
    // change these layers freely. The differing order makes an operation that pairs grain types by
    // position take tracers for normal grains.
    std::vector<Grains> strata{normalAndTracer({1.0, 4.0}, {2.0, 0.0}), tracerAndNormal({10.0, 10.0}, {10.0, 10.0})};
};

TEST_F(GrainsStrataTest, RegroupingGivesOneColumnPerKindOfTheTopLayer)
{
    // The first index is the kind, in the order of the top layer, and the second is the layer. The
    // pointers lead into the strata themselves, so writing through them changes the layers, and
    // they must not be used after the vector has moved its elements.
    const std::vector<std::vector<GrainType*>> columns = Grains::displayStrataByGrainTypePointerFrontEnd(strata);
    ASSERT_EQ(columns.size(), 2u);
    ASSERT_EQ(columns[0].size(), 2u);
    EXPECT_EQ(columns[0][0], strata[0].getSingleGrainTypePointer(Kind::NormalGrains));
    // In the lower layer the normal grains are stored second. Finding them in column 0 shows that
    // the columns are sorted by kind and not by position.
    EXPECT_EQ(columns[0][1], strata[1].getSingleGrainTypePointer(Kind::NormalGrains));
    EXPECT_EQ(columns[1][1], strata[1].getSingleGrainTypePointer(Kind::TracerGrains));

    // The const reference leads to the read-only function, whose columns hold pointers to const
    // but point at the same grain types.
    const std::vector<Grains>& view = strata;
    const std::vector<std::vector<const GrainType*>> constColumns = Grains::displayStrataByConstGrainTypePointerFrontEnd(view);
    EXPECT_EQ(constColumns[1][0], strata[0].getSingleGrainTypeConstPointer(Kind::TracerGrains));
}

TEST_F(GrainsStrataTest, RegroupingFailures)
{
    std::vector<Grains> none;
    // The top layer sets the columns. A vector without layers and a top layer without grain types
    // leave nothing to group by and share one refusal, whose text names the function that was
    // called.
    std::vector<Grains> emptyTop{Grains(), Grains()};
    const std::string writable = "Action on empty grains container (Grains::displayStrataByGrainTypePointerFrontEnd)";
    const std::string readOnly = "Action on empty grains container (Grains::displayStrataByConstGrainTypePointerFrontEnd)";
    EXPECT_EQ(thrownText([&] { Grains::displayStrataByGrainTypePointerFrontEnd(none); }), writable);
    EXPECT_EQ(thrownText([&] { Grains::displayStrataByGrainTypePointerFrontEnd(emptyTop); }), writable);
    EXPECT_EQ(thrownText([&] { Grains::displayStrataByConstGrainTypePointerFrontEnd(none); }), readOnly);

    // The third layer lacks the tracers, so one column would have no entry for it. All layers must
    // hold the kinds of the top one.
    strata.push_back(normalOnly({1.0, 1.0}));
    EXPECT_EQ(thrownText([&] { Grains::displayStrataByGrainTypePointerFrontEnd(strata); }), "Action on not matching types of grains");
}

TEST_F(GrainsStrataTest, ErodeTakesAtMostTheTopLayersContent)
{
    const Grains request = tracerAndNormal({3.0, 0.0}, {2.0, 1.0});

    // Each fraction gives at most what the top layer holds. Normal grains: min(1, 2) = 1 and
    // min(4, 1) = 1; tracers: min(2, 3) = 2 and min(0, 0) = 0. The result takes the order of the
    // strata, although the request stores its tracers first.
    const Grains potential = request.getPotentialErosion(strata);
    EXPECT_EQ(potential.getTypesOfGrains(), (std::vector<Kind>{Kind::NormalGrains, Kind::TracerGrains}));
    EXPECT_EQ(fractionsOf(potential, Kind::NormalGrains), (std::vector<double>{1.0, 1.0}));
    EXPECT_EQ(fractionsOf(potential, Kind::TracerGrains), (std::vector<double>{2.0, 0.0}));
    EXPECT_EQ(fractionsOf(strata[0], Kind::NormalGrains), (std::vector<double>{1.0, 4.0}));

    // Repeats the amounts of the potential erosion but removes them: the normal grains keep 0 and
    // 3, the tracers nothing. What the request could not get is not taken from the layer below,
    // which still holds 10 throughout.
    const Grains eroded = request.erode(strata);
    EXPECT_EQ(eroded.getTypesOfGrains(), (std::vector<Kind>{Kind::NormalGrains, Kind::TracerGrains}));
    EXPECT_EQ(fractionsOf(eroded, Kind::NormalGrains), (std::vector<double>{1.0, 1.0}));
    EXPECT_EQ(fractionsOf(eroded, Kind::TracerGrains), (std::vector<double>{2.0, 0.0}));
    EXPECT_EQ(fractionsOf(strata[0], Kind::NormalGrains), (std::vector<double>{0.0, 3.0}));
    EXPECT_EQ(fractionsOf(strata[0], Kind::TracerGrains), (std::vector<double>{0.0, 0.0}));
    EXPECT_EQ(fractionsOf(strata[1], Kind::NormalGrains), (std::vector<double>{10.0, 10.0}));
    EXPECT_EQ(fractionsOf(strata[1], Kind::TracerGrains), (std::vector<double>{10.0, 10.0}));
}

TEST_F(GrainsStrataTest, DepositAndInsertAddToTheTopLayer)
{
    // Tracers 1 each and normal grains 0.5 each. The first call lifts the normal grains from (1,
    // 4) to (1.5, 4.5) and the tracers from (2, 0) to (3, 1); the second call adds the same again.
    // For these kinds deposit and insert have the same effect.
    const Grains sediment = tracerAndNormal({1.0, 1.0}, {0.5, 0.5});
    sediment.deposit(strata);
    EXPECT_EQ(fractionsOf(strata[0], Kind::NormalGrains), (std::vector<double>{1.5, 4.5}));
    EXPECT_EQ(fractionsOf(strata[0], Kind::TracerGrains), (std::vector<double>{3.0, 1.0}));
    sediment.insert(strata);
    EXPECT_EQ(fractionsOf(strata[0], Kind::NormalGrains), (std::vector<double>{2.0, 5.0}));
    EXPECT_EQ(fractionsOf(strata[1], Kind::NormalGrains), (std::vector<double>{10.0, 10.0}));
}

TEST_F(GrainsStrataTest, StrataOperationFailures)
{
    std::vector<Grains> none;
    const Grains sediment = normalAndTracer({1.0, 1.0}, {1.0, 1.0});
    // Without any layer the top one does not exist, and all four operations report that as a
    // standard range error and not with one of the texts of the mixture.
    EXPECT_THROW(sediment.insert(none), std::out_of_range);
    EXPECT_THROW(sediment.deposit(none), std::out_of_range);
    EXPECT_THROW(sediment.erode(none), std::out_of_range);
    EXPECT_THROW(sediment.getPotentialErosion(none), std::out_of_range);

    const std::string kinds = "Action on not matching types of grains";
    // Here the mixture has fewer kinds than the layers. The kinds must match both ways, so the
    // tracers of the strata may not be left aside silently.
    const Grains normal = normalOnly({1.0, 1.0});
    EXPECT_EQ(thrownText([&] { normal.deposit(strata); }), kinds);
    EXPECT_EQ(thrownText([&] { normal.erode(strata); }), kinds);
    EXPECT_EQ(thrownText([&] { normal.getPotentialErosion(strata); }), kinds);

    // A mismatching lower layer is found before anything changes.
    strata.push_back(normalOnly({1.0, 1.0}));
    EXPECT_EQ(thrownText([&] { sediment.deposit(strata); }), kinds);
    EXPECT_EQ(fractionsOf(strata[0], Kind::NormalGrains), (std::vector<double>{1.0, 4.0}));

    // A layer exists here but holds no grain types, which gives another refusal than having no
    // layer: the text is that of the regrouping function, the writable one for insert and the
    // read-only one for the potential erosion.
    std::vector<Grains> emptyTop{Grains()};
    EXPECT_EQ(thrownText([&] { Grains().insert(emptyTop); }),
              "Action on empty grains container (Grains::displayStrataByGrainTypePointerFrontEnd)");
    EXPECT_EQ(thrownText([&] { Grains().getPotentialErosion(emptyTop); }),
              "Action on empty grains container (Grains::displayStrataByConstGrainTypePointerFrontEnd)");
}

TEST(GrainsFishEggsStrataTest, InsertErodeAndDeposit)
{
    std::vector<Grains> strata{fishEggsOnly({5.0, 1.0}, 1), fishEggsOnly({0.0, 0.0}, 1), fishEggsOnly({2.0, 2.0}, 1)};
    // The eggs go to the layer with index 1, where (0, 0) becomes (1, 3), and the top layer stays
    // as it was. Normal and tracer grains would have been added to the top.
    fishEggsOnly({1.0, 3.0}, 1).insert(strata);
    EXPECT_EQ(fractionsOf(strata[1], Kind::FishEggs), (std::vector<double>{1.0, 3.0}));
    EXPECT_EQ(fractionsOf(strata[0], Kind::FishEggs), (std::vector<double>{5.0, 1.0}));

    // Read-only potential erosion is availability-limited; erode takes the whole top layer.
    const Grains request = fishEggsOnly({0.001, 0.0}, 1);
    // The two calls answer the same request differently. The potential erosion is min(0.001, 5) =
    // 0.001 in the first fraction, but eroding removes all the eggs of the top layer, (5, 1), so
    // one must not be used to predict the other.
    EXPECT_EQ(fractionsOf(request.getPotentialErosion(strata), Kind::FishEggs), (std::vector<double>{0.001, 0.0}));
    const Grains eroded = request.erode(strata);
    EXPECT_EQ(fractionsOf(eroded, Kind::FishEggs), (std::vector<double>{5.0, 1.0}));
    EXPECT_TRUE(strata[0].areFractionsZero());
    EXPECT_EQ(fractionsOf(strata[2], Kind::FishEggs), (std::vector<double>{2.0, 2.0}));

    // Depositing zero eggs passes quietly, which lets a mixture with fish eggs go through a
    // deposition step. The refusal starts with the first value above zero, 0.1 in the next line.
    fishEggsOnly({0.0, 0.0}, 1).deposit(strata);
    EXPECT_EQ(thrownText([&] { fishEggsOnly({0.0, 0.1}, 1).deposit(strata); }), "Trying to deposit fish eggs");
    // With three layers the indices run from 0 to 2, so 3 is beyond them. Layer 2 in the next line
    // does exist, but the eggs held in the strata were made for layer 1, and eggs of differing
    // insertion layers are not added to each other.
    EXPECT_EQ(thrownText([&] { fishEggsOnly({1.0, 0.0}, 3).insert(strata); }), "Fish egg insertion layer beyond available layers");
    EXPECT_EQ(thrownText([&] { fishEggsOnly({1.0, 0.0}, 2).insert(strata); }), "Operation on fish eggs with differing insertion layers");
}

TEST(GrainsTest, AGrainTypeShorterThanTheFirstIsARangeErrorInEverySum)
{
    NormalGrains longer({1.0, 2.0});
    TracerGrains shorter({1.0});
    // The constructor takes grain types with differing fraction counts. The first one sets the
    // count for the sums, so a shorter one after it is found by a checked access when its missing
    // fraction is read.
    const Grains grains({&longer, &shorter});
    EXPECT_THROW(grains.getOverallFractionalAbundance(), std::out_of_range);
    EXPECT_THROW(grains.getOverallVolume(), std::out_of_range);
    EXPECT_THROW(grains.naCheck(), std::out_of_range);
}

namespace
{

// Fish eggs in the given layer, then normal grains.
Grains eggsAndNormal(int insertionLayer, const std::vector<double>& eggs = {1.0, 2.0},
                     const std::vector<double>& normal = {3.0, 4.0})
{
    // The defaults are the values that the assignment tests expect of their source, so a target
    // made with defaults and another insertion layer differs from the source in that layer alone.
    FishEggs f(eggs, insertionLayer);
    NormalGrains n(normal);
    return Grains({&f, &n});
}

struct AssignmentTarget
{
    const char* name;
    // A function and not a mixture, because the test needs two untouched targets from one
    // parameter: one for the assignment and one for the product.
    std::function<Grains()> make;
};

// GoogleTest finds this function through the namespace of its argument, so it must stay in the
// same namespace as the type. Failures then print the name of the case.
void PrintTo(const AssignmentTarget& target, std::ostream* out)
{
    *out << target.name;
}

// Assignments onto targets with the source's grain types take the values only; every other target
// must end with the source's grain types, order and insertion layer as well.
class GrainsAssignmentTest : public ::testing::TestWithParam<AssignmentTarget>
{
protected:
    static void expectSource(const Grains& grains, const std::vector<double>& eggs, const std::vector<double>& normal)
    {
        EXPECT_EQ(grains.getTypesOfGrains(), (std::vector<Kind>{Kind::FishEggs, Kind::NormalGrains}));
        EXPECT_EQ(fractionsOf(grains, Kind::FishEggs), eggs);
        EXPECT_EQ(fractionsOf(grains, Kind::NormalGrains), normal);
        // The insertion layer is checked as well, because equal values alone would not show
        // whether the eggs kept the layer of the former target.
        EXPECT_EQ(grains.useTypeSpecificGetter(Kind::FishEggs).second, (std::vector<double>{2.0}));
    }

    const Grains source = eggsAndNormal(2);
};

}

TEST_P(GrainsAssignmentTest, TheTargetEndsAsTheSource)
{
    // The target is built anew and never asked for derived values; what matters here is how its
    // layout relates to that of the source. One case shares it, the others differ in insertion
    // layer, order, fraction count, kinds or in having none.
    Grains assigned = GetParam().make();
    assigned = source;
    expectSource(assigned, {1.0, 2.0}, {3.0, 4.0});

    Grains product = GetParam().make();
    // The product has to bring the target to the layout of the source and scale in the same call.
    // The source is checked afterwards, since a grain type shared between the two would have been
    // halved with it.
    product.assignProduct(source, 0.5);
    expectSource(product, {0.5, 1.0}, {1.5, 2.0});
    expectSource(source, {1.0, 2.0}, {3.0, 4.0});
}

INSTANTIATE_TEST_SUITE_P(
    Targets, GrainsAssignmentTest,
    ::testing::Values(AssignmentTarget{"SameGrainTypes", [] { return eggsAndNormal(2, {7.0, 7.0}, {7.0, 7.0}); }},
                      AssignmentTarget{"OtherInsertionLayer", [] { return eggsAndNormal(0); }},
                      AssignmentTarget{"OtherOrder", [] {
                                           NormalGrains n({3.0, 4.0});
                                           FishEggs f({1.0, 2.0}, 2);
                                           return Grains({&n, &f});
                                       }},
                      AssignmentTarget{"OtherFractionCount", [] { return eggsAndNormal(2, {1.0, 2.0, 0.0}, {3.0, 4.0, 0.0}); }},
                      AssignmentTarget{"OtherKind", [] { return tracerAndNormal({1.0, 2.0}, {3.0, 4.0}); }},
                      AssignmentTarget{"Empty", [] { return Grains(); }}),
    [](const ::testing::TestParamInfo<AssignmentTarget>& info) { return std::string(info.param.name); });

TEST(GrainsTest, InPlaceScalingAndProductsRefuseNegativeFactorsBeforeChangingAnything)
{
    Grains grains = normalAndTracer({1.0, 2.0}, {4.0, 0.0});
    // Both steps change the mixture itself: 1 * 2 / 4 = 0.5 and 4 * 2 / 4 = 2. All these numbers
    // are exact in binary, so plain equality is enough.
    grains *= 2.0;
    grains /= 4.0;
    EXPECT_EQ(fractionsOf(grains, Kind::NormalGrains), (std::vector<double>{0.5, 1.0}));
    EXPECT_EQ(fractionsOf(grains, Kind::TracerGrains), (std::vector<double>{2.0, 0.0}));

    const std::string message = "Creating negative fractional abundances";
    EXPECT_EQ(thrownText([&] { grains *= -1.0; }), message);
    EXPECT_EQ(thrownText([&] { grains /= -0.0; }), message);
    EXPECT_EQ(fractionsOf(grains, Kind::NormalGrains), (std::vector<double>{0.5, 1.0}));

    Grains target = normalAndTracer({7.0, 7.0}, {7.0, 7.0});
    EXPECT_EQ(thrownText([&] { target.assignProduct(grains, -1.0); }), message);
    EXPECT_EQ(fractionsOf(target, Kind::NormalGrains), (std::vector<double>{7.0, 7.0}));
    // Source and target are the same mixture. The values must be read before they are replaced: 7
    // * 2 = 14.
    target.assignProduct(target, 2.0);
    EXPECT_EQ(fractionsOf(target, Kind::TracerGrains), (std::vector<double>{14.0, 14.0}));
    // Without grain types there is nothing to refuse.
    EXPECT_EQ(thrownText([&] { target.assignProduct(Grains(), -1.0); }), nothingThrown);
    // Taking the product of an empty mixture empties the target too: it loses its grain types and
    // does not just have its values set to zero.
    EXPECT_EQ(target.getNumberOfGrainTypes(), 0);
}

TEST_F(GrainsStrataTest, PotentialErosionAfterDepositionLeavesTheStrataAsTheyWere)
{
    // The top layer and the deposition together hold normal (1.5, 4.5) and tracer (3, 1).
    const Grains deposition = tracerAndNormal({1.0, 1.0}, {0.5, 0.5});
    const Grains request = normalAndTracer({2.0, 1.0}, {3.5, 0.5});
    // The request is limited by what the top layer would hold after the deposition. Normal grains:
    // min(1.5, 2) = 1.5 and min(4.5, 1) = 1; tracers: min(3, 3.5) = 3 and min(1, 0.5) = 0.5.
    // Without the deposition the first values would be 1 and 2.
    const Grains potential = request.getPotentialErosionAfterDeposition(deposition, strata);
    EXPECT_EQ(potential.getTypesOfGrains(), (std::vector<Kind>{Kind::NormalGrains, Kind::TracerGrains}));
    EXPECT_EQ(fractionsOf(potential, Kind::NormalGrains), (std::vector<double>{1.5, 1.0}));
    EXPECT_EQ(fractionsOf(potential, Kind::TracerGrains), (std::vector<double>{3.0, 0.5}));
    EXPECT_EQ(fractionsOf(strata[0], Kind::NormalGrains), (std::vector<double>{1.0, 4.0}));
    EXPECT_EQ(fractionsOf(strata[0], Kind::TracerGrains), (std::vector<double>{2.0, 0.0}));
    EXPECT_EQ(fractionsOf(strata[1], Kind::NormalGrains), (std::vector<double>{10.0, 10.0}));

    // Only the top layer is copied, but every layer is still checked.
    std::vector<Grains> none;
    EXPECT_THROW(request.getPotentialErosionAfterDeposition(deposition, none), std::out_of_range);
    strata.push_back(normalOnly({1.0, 1.0}));
    EXPECT_EQ(thrownText([&] { request.getPotentialErosionAfterDeposition(deposition, strata); }),
              "Action on not matching types of grains");
    // The deposition inside this call follows the rules of deposit: eggs above zero are refused
    // even though the strata are not changed.
    std::vector<Grains> eggs{fishEggsOnly({1.0, 1.0}, 0)};
    EXPECT_EQ(thrownText([&] { fishEggsOnly({1.0, 0.0}, 0).getPotentialErosionAfterDeposition(fishEggsOnly({0.0, 0.1}, 0), eggs); }),
              "Trying to deposit fish eggs");
}


namespace
{

struct StrataChange
{
    const char* name;
    // Receives both layers and must change layer 0 so that its volume or its median differs, or
    // the last check of the test fails. It may also use layer 1 as a source.
    std::function<void(std::vector<Grains>&)> apply;
};

void PrintTo(const StrataChange& change, std::ostream* out)
{
    *out << change.name;
}

// NaN (a mixture without volume has no percentiles) equals NaN here.
bool sameValue(double a, double b)
{
    // Apart from NaN this is an ordinary comparison, so 0.0 and -0.0 count as the same. Where the
    // sign of zero matters, the tests compare bits.
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

// More percentiles than the three that keptPercentiles below names as the number a mixture keeps,
// and in no order, so the later ones cannot all be answered from earlier answers.
const std::vector<double> percentiles{50.0, 84.0, 16.0, 90.0, 30.0};

// The overall volume and the percentiles a mixture keeps must follow every change of its fractions,
// whichever way the change reaches them.
class GrainsDerivedValuesTest : public ::testing::TestWithParam<StrataChange>
{
protected:
    // The results are dropped on purpose. Asking is what makes a mixture keep them, and without
    // this step the change would meet nothing that could become stale.
    static void derive(const std::vector<Grains>& layers)
    {
        for (const Grains& layer : layers)
        {
            layer.getOverallVolume();
            for (double percentile : percentiles)
                layer.getPercentileGrainDiameter(diameters, percentile);
        }
    }

    // Whether anything a layer gives differs from what a fresh copy of it works out.
    static void expectAsFresh(const std::vector<Grains>& layers)
    {
        for (std::size_t k = 0; k < layers.size(); ++k)
        {
            // The copy is the measure: whatever the layer has kept must equal what this copy
            // gives. All layers are compared, since some changes, such as the swap, touch more
            // than the top one.
            const Grains fresh(layers[k]);
            EXPECT_TRUE(sameValue(layers[k].getOverallVolume(), fresh.getOverallVolume())) << "layer " << k;
            for (double percentile : percentiles)
            {
                EXPECT_TRUE(sameValue(layers[k].getPercentileGrainDiameter(diameters, percentile),
                                      fresh.getPercentileGrainDiameter(diameters, percentile)))
                    << "layer " << k << ", percentile " << percentile;
            }
        }
    }

    std::vector<Grains> strata{normalAndTracer({1.0, 2.0, 3.0}, {0.5, 0.0, 1.0}), normalAndTracer({4.0, 0.5, 0.5}, {1.0, 0.0, 0.0})};
};

}

TEST_P(GrainsDerivedValuesTest, FollowEveryChangeOfTheFractions)
{
    derive(strata);
    // Remembered from before the change. Both are needed: doubling all fractions takes the volume
    // from 7.5 to 15 but leaves the median where it was, so a difference in either one is enough
    // for the last check.
    const double volume = strata[0].getOverallVolume();
    const double median = strata[0].getPercentileGrainDiameter(diameters, 50.0);
    GetParam().apply(strata);
    expectAsFresh(strata);
    // The change reached the top layer, so a kept value would have been wrong.
    EXPECT_FALSE(sameValue(strata[0].getOverallVolume(), volume) && sameValue(strata[0].getPercentileGrainDiameter(diameters, 50.0), median));
}

// Each case is one way for a change to reach the fractions: through the mixture, a pointer, an
// iterator, a column, an operation on the strata, or by replacing or moving the mixture. A new
// writing member of Grains that touches kept values belongs in this list. The lambda at the end
// turns the name into the suffix of the test, which has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Changes, GrainsDerivedValuesTest,
    ::testing::Values(
        StrataChange{"SetSingleFraction", [](std::vector<Grains>& s) { s[0].setSingleFraction(Kind::NormalGrains, 0, 9.0); }},
        StrataChange{"ThroughThePointerOfAKind",
                     [](std::vector<Grains>& s) { s[0].getSingleGrainTypePointer(Kind::TracerGrains)->setFraction(0, 9.0); }},
        StrataChange{"ThroughAnIterator",
                     [](std::vector<Grains>& s) { (*s[0].getBeginGrainTypeIterator())->add(s[1].getSingleGrainTypeConstPointer(Kind::NormalGrains)); }},
        StrataChange{"ThroughAColumn",
                     [](std::vector<Grains>& s) { Grains::displayStrataByGrainTypePointerFrontEnd(s)[1][0]->setFraction(2, 7.0); }},
        StrataChange{"SubtractOfAGrainType",
                     [](std::vector<Grains>& s) {
                         const NormalGrains request({1.0, 0.0, 0.0});
                         // Subtracting on a grain type returns a new grain type with what was
                         // removed. It belongs to the caller and is deleted at once, as only the
                         // change of the layer matters here.
                         delete s[0].getSingleGrainTypePointer(Kind::NormalGrains)->subtract(&request);
                     }},
        StrataChange{"ZeroFractionsOfAKind", [](std::vector<Grains>& s) { s[0].zeroFractions(Kind::NormalGrains); }},
        StrataChange{"ZeroFractions", [](std::vector<Grains>& s) { s[0].zeroFractions(); }},
        StrataChange{"Add", [](std::vector<Grains>& s) { s[0].add(s[1]); }},
        StrataChange{"Subtract", [](std::vector<Grains>& s) { s[0].subtract(normalAndTracer({1.0, 0.0, 0.0}, {0.0, 0.0, 0.0})); }},
        StrataChange{"Scale", [](std::vector<Grains>& s) { s[0] *= 2.0; }},
        StrataChange{"Divide", [](std::vector<Grains>& s) { s[0] /= 4.0; }},
        StrataChange{"AssignProduct", [](std::vector<Grains>& s) { s[0].assignProduct(s[1], 0.5); }},
        StrataChange{"AssignProductWithDivisor", [](std::vector<Grains>& s) { s[0].assignProduct(s[1], 0.5, 4.0); }},
        StrataChange{"SubtractIntoAMixture",
                     [](std::vector<Grains>& s) {
                         // Filled with nines so that the receiving mixture has content to be
                         // overwritten. The amount taken is 1 in one fraction, which lowers the
                         // volume of the layer from 7.5 to 6.5.
                         Grains removed = normalAndTracer({9.0, 9.0, 9.0}, {9.0, 9.0, 9.0});
                         s[0].subtract(normalAndTracer({1.0, 0.0, 0.0}, {0.0, 0.0, 0.0}), removed);
                     }},
        StrataChange{"ErodeIntoAMixture",
                     [](std::vector<Grains>& s) {
                         // Nothing is asked of the eroded mixture here; the test looks at the
                         // strata. The top layer loses 2 normal grains and 1 tracer, which takes
                         // its volume from 7.5 to 4.5.
                         Grains eroded = normalAndTracer({9.0, 9.0, 9.0}, {9.0, 9.0, 9.0});
                         normalAndTracer({0.0, 0.0, 2.0}, {0.0, 0.0, 1.0}).erode(s, eroded);
                     }},
        StrataChange{"DepositInAnotherOrder", [](std::vector<Grains>& s) { tracerAndNormal({0.0, 1.0, 0.0}, {0.0, 0.0, 3.0}).deposit(s); }},
        StrataChange{"AssignSameGrainTypes", [](std::vector<Grains>& s) { s[0] = s[1]; }},
        StrataChange{"AssignOtherGrainTypes", [](std::vector<Grains>& s) { s[0] = normalOnly({0.0, 0.0, 5.0}); }},
        StrataChange{"MoveAssign", [](std::vector<Grains>& s) { s[0] = normalAndTracer({0.0, 1.0, 0.0}, {0.0, 1.0, 0.0}); }},
        StrataChange{"SetSingleGrainType",
                     [](std::vector<Grains>& s) { s[0].setSingleGrainType(Kind::NormalGrains, NormalGrains({5.0, 1.0, 1.0})); }},
        StrataChange{"Insert", [](std::vector<Grains>& s) { normalAndTracer({3.0, 0.0, 0.0}, {0.0, 0.0, 0.0}).insert(s); }},
        StrataChange{"Deposit", [](std::vector<Grains>& s) { normalAndTracer({0.0, 0.0, 3.0}, {0.0, 1.0, 0.0}).deposit(s); }},
        StrataChange{"Erode", [](std::vector<Grains>& s) { normalAndTracer({0.0, 0.0, 2.0}, {0.0, 0.0, 1.0}).erode(s); }},
        StrataChange{"SwapLayers", [](std::vector<Grains>& s) { std::swap(s[0], s[1]); }},
        StrataChange{"Interpolate", [](std::vector<Grains>& s) { s[0] = Grains::interpolateLinearly(s[0], s[1], 0.5); }},
        StrataChange{"Distribute",
                     [](std::vector<Grains>& s) { s[0] = Grains::distributeFractionalAbundance({1.0, 1.0, 1.0}, s[0]); }},
        // The layers move to new places; a change through a pointer must still reach the moved mixture.
        StrataChange{"MovedThenThroughAPointer",
                     [](std::vector<Grains>& s) {
                         // Reserving more than the present capacity forces the vector to allocate
                         // anew and move its mixtures. If a grain type still reported its changes
                         // to the old place, the volume kept by the moved layer would stay too
                         // large after the next line.
                         s.reserve(s.capacity() + 8);
                         s[0].getSingleGrainTypePointer(Kind::NormalGrains)->setFraction(1, 0.0);
                     }},
        StrataChange{"NewTopLayer",
                     [](std::vector<Grains>& s) {
                         // The insertion shifts the former top layer to index 1, and that layer is
                         // then changed through a pointer. The comparison with a copy covers the
                         // shifted layers, while the closing check sees the new top, whose volume
                         // is 1.
                         s.insert(s.begin(), normalAndTracer({0.0, 0.0, 1.0}, {0.0, 0.0, 0.0}));
                         s[1].getSingleGrainTypePointer(Kind::NormalGrains)->setFraction(0, 0.0);
                     }}),
    [](const ::testing::TestParamInfo<StrataChange>& info) { return std::string(info.param.name); });

TEST(GrainsTest, PercentilesFollowTheDiametersAskedFor)
{
    const Grains grains = normalOnly({1.0, 2.0, 3.0});
    std::vector<double> other{0.002, 0.008, 0.032};
    // The cumulative shares of (1, 2, 3) are 1/6, 1/2 and 1, so the median lies at the second
    // diameter: about 0.002 in the one list and 0.008 in the other. A value kept for the first
    // list must not answer for the second, nor be lost to a wrong one when the first is asked
    // again.
    const double first = grains.getPercentileGrainDiameter(diameters, 50.0);
    const double second = grains.getPercentileGrainDiameter(other, 50.0);
    EXPECT_NE(first, second);
    EXPECT_EQ(grains.getPercentileGrainDiameter(diameters, 50.0), first);
    EXPECT_EQ(Grains(grains).getPercentileGrainDiameter(other, 50.0), second);
    // The same vector with other values.
    other[1] = 0.016;
    // The vector has the same address and length as before, but its second value went from 0.008
    // to 0.016. A kept answer must therefore be recognised by the values of the diameters, not by
    // where they are stored.
    EXPECT_EQ(grains.getPercentileGrainDiameter(other, 50.0), Grains(grains).getPercentileGrainDiameter(other, 50.0));
    EXPECT_NE(grains.getPercentileGrainDiameter(other, 50.0), second);
    // A shorter list of diameters is still a range error, however often it is asked.
    const std::vector<double> shorter{0.001};
    // Asked twice, because a failed look-up must not leave something behind that the second one
    // would return as an answer.
    EXPECT_THROW(grains.getPercentileGrainDiameter(shorter, 50.0), std::out_of_range);
    EXPECT_THROW(grains.getPercentileGrainDiameter(shorter, 50.0), std::out_of_range);
}

namespace
{

// Fraction counts whose kept percentiles compare the diameters written out, and one beyond.
class GrainsKeptPercentileTest : public ::testing::TestWithParam<std::size_t>
{
};

}

// A kept percentile answers only the diameters it was worked out with: a change of any one of them in
// place is worked out anew, as a mixture that kept nothing works it out.
TEST_P(GrainsKeptPercentileTest, FollowsAChangeOfAnyDiameterInPlace)
{
    const std::size_t count = GetParam();
    // Equal fractions make each share 1 / count, so the place of any percentile is easy to work
    // out for every count.
    const std::vector<double> fractions(count, 1.0);
    std::vector<double> ownDiameters;
    for (std::size_t i = 0; i < count; ++i)
        ownDiameters.push_back(0.001 * std::pow(2.0, static_cast<double>(i)));
    const Grains grains = normalOnly(fractions);
    for (std::size_t position = 0; position < count; ++position)
    {
        // Half way through the share of the fraction at the position (of the second for the first), so
        // that the diameter at the position bounds the interpolation.
        const double percentile = 100.0 * (static_cast<double>(std::max<std::size_t>(position, 1)) + 0.5) / static_cast<double>(count);
        const double before = grains.getPercentileGrainDiameter(ownDiameters, percentile);
        EXPECT_EQ(grains.getPercentileGrainDiameter(ownDiameters, percentile), before);
        // The factor 1.5 keeps the list ascending, since neighbours start a factor of 2 apart:
        // 0.001 becomes 0.0015, still below 0.002. The changes add up over the loop, so each round
        // starts from a list that differs from the one before.
        ownDiameters[position] *= 1.5;
        // Asked of the mixture that kept a value first: no other look-up has met the new diameters yet.
        const double kept = grains.getPercentileGrainDiameter(ownDiameters, percentile);
        // Built from the fractions and not copied from the mixture under test, so it cannot have
        // taken over a kept value. The last check makes sure that the changed diameter mattered at
        // all.
        const double fresh = normalOnly(fractions).getPercentileGrainDiameter(ownDiameters, percentile);
        EXPECT_EQ(kept, fresh) << position;
        EXPECT_NE(fresh, before) << position;
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, GrainsKeptPercentileTest, ::testing::Values(3u, 4u, 5u, 6u, 7u),
                         [](const ::testing::TestParamInfo<std::size_t>& info) { return "Fractions" + std::to_string(info.param); });

namespace
{

struct RemovedTarget
{
    const char* name;
    // Where the removed mixture goes: a mixture of its own (made by make) or one of the operands.
    std::function<Grains()> make;
    // Tells the test to pass the mixture or the request itself as the place for what is removed.
    // The mixture from make is then built but not used.
    enum class Alias { None, Mixture, Request } alias = Alias::None;
};

void PrintTo(const RemovedTarget& target, std::ostream* out)
{
    *out << target.name;
}

class GrainsSubtractIntoTest : public ::testing::TestWithParam<RemovedTarget>
{
};

}

// Subtracting into a given mixture gives what subtract gives and returns, whatever that mixture held.
TEST_P(GrainsSubtractIntoTest, GivesWhatSubtractGives)
{
    // The values the in-place form must meet. The smaller of held and requested gives (1, 1, 0)
    // for the normal grains and (0.25, 0, 1) for the tracers; in some fractions the request is
    // larger, in others what is held.
    Grains expectedMixture = normalAndTracer({1.0, 2.0, 3.0}, {0.5, 0.0, 1.0});
    Grains request = normalAndTracer({2.0, 1.0, 0.0}, {0.25, 1.0, 2.0});
    const Grains expectedRemoved = expectedMixture.subtract(request);

    Grains mixture = normalAndTracer({1.0, 2.0, 3.0}, {0.5, 0.0, 1.0});
    Grains own = GetParam().make();
    Grains* removed = &own;
    if (GetParam().alias == RemovedTarget::Alias::Mixture)
        removed = &mixture;
    if (GetParam().alias == RemovedTarget::Alias::Request)
        removed = &request;
    mixture.subtract(request, *removed);

    // When the removed amounts go into the mixture itself, they replace what is left there, so
    // there is no remainder to compare. The checks of the removed values below hold for all cases.
    if (GetParam().alias != RemovedTarget::Alias::Mixture)
    {
        EXPECT_EQ(fractionsOf(mixture, Kind::NormalGrains), fractionsOf(expectedMixture, Kind::NormalGrains));
        EXPECT_EQ(fractionsOf(mixture, Kind::TracerGrains), fractionsOf(expectedMixture, Kind::TracerGrains));
    }
    EXPECT_EQ(removed->getTypesOfGrains(), expectedRemoved.getTypesOfGrains());
    EXPECT_EQ(fractionsOf(*removed, Kind::NormalGrains), (std::vector<double>{1.0, 1.0, 0.0}));
    EXPECT_EQ(fractionsOf(*removed, Kind::TracerGrains), (std::vector<double>{0.25, 0.0, 1.0}));
    // The volume the receiving mixture gives must belong to its new values and not to the nines it
    // may have held before.
    EXPECT_EQ(removed->getOverallVolume(), Grains(*removed).getOverallVolume());
}

// The receiving mixture may share the layout, store the kinds in another order, have another
// fraction count, be empty, or be one of the two operands. In all cases it must end with the kinds
// and order of the mixture that was subtracted from.
INSTANTIATE_TEST_SUITE_P(
    Targets, GrainsSubtractIntoTest,
    ::testing::Values(RemovedTarget{"SameGrainTypes", [] { return normalAndTracer({9.0, 9.0, 9.0}, {9.0, 9.0, 9.0}); }},
                      RemovedTarget{"OtherOrder", [] { return tracerAndNormal({9.0, 9.0, 9.0}, {9.0, 9.0, 9.0}); }},
                      RemovedTarget{"OtherFractionCount", [] { return normalAndTracer({9.0}, {9.0}); }},
                      RemovedTarget{"Empty", [] { return Grains(); }},
                      RemovedTarget{"TheMixture", [] { return Grains(); }, RemovedTarget::Alias::Mixture},
                      RemovedTarget{"TheRequest", [] { return Grains(); }, RemovedTarget::Alias::Request}),
    [](const ::testing::TestParamInfo<RemovedTarget>& info) { return std::string(info.param.name); });

TEST(GrainsTest, SubtractingIntoAMixtureRefusesAsSubtractBeforeChangingAGrainType)
{
    // A value below zero can be given at construction, although setting a fraction refuses it. The
    // request of 0.5 is larger than the -1.0 held, so the amount taken would be negative. The
    // first fraction alone could have been served, and yet it must still read 1.0 afterwards.
    Grains mixture = normalAndTracer({1.0, -1.0}, {1.0, 1.0});
    Grains removed = normalAndTracer({9.0, 9.0}, {9.0, 9.0});
    EXPECT_EQ(thrownText([&] { mixture.subtract(normalAndTracer({0.5, 0.5}, {0.0, 0.0}), removed); }),
              "Trying to set negative grain fraction");
    EXPECT_EQ(fractionsOf(mixture, Kind::NormalGrains), (std::vector<double>{1.0, -1.0}));
    EXPECT_EQ(thrownText([&] { mixture.subtract(normalOnly({0.5, 0.5}), removed); }),
              "Action on not matching number of grain types");
    EXPECT_EQ(thrownText([&] { mixture.subtract(normalAndTracer({0.5}, {0.5}), removed); }),
              "Operation on not matching number of fractions");
}

// The form that assigns its result: the values of the returning form, into a mixture of its own or into
// the request itself, and a refusal leaves the request as it was.
TEST_F(GrainsStrataTest, PotentialErosionAfterDepositionIntoAMixtureGivesTheReturnedValues)
{
    const Grains deposition = tracerAndNormal({1.0, 1.0}, {0.5, 0.5});
    const Grains request = normalAndTracer({2.0, 1.0}, {3.5, 0.5});
    const Grains expected = request.getPotentialErosionAfterDeposition(deposition, strata);
    // Three targets: one in the layout of the strata, one in the other order and one without grain
    // types. Each is a copy made for the loop, so writing into it has no effect on the next round.
    for (Grains target : {normalAndTracer({9.0, 9.0}, {9.0, 9.0}), tracerAndNormal({9.0, 9.0}, {9.0, 9.0}), Grains()})
    {
        request.getPotentialErosionAfterDeposition(deposition, strata, target);
        EXPECT_EQ(target.getTypesOfGrains(), expected.getTypesOfGrains());
        EXPECT_EQ(fractionsOf(target, Kind::NormalGrains), fractionsOf(expected, Kind::NormalGrains));
        EXPECT_EQ(fractionsOf(target, Kind::TracerGrains), fractionsOf(expected, Kind::TracerGrains));
        // The four values add up to 1.5 + 1 + 3 + 0.5 = 6, all exact in binary, so the volume may
        // be compared with a plain number.
        EXPECT_EQ(target.getOverallVolume(), 6.0);
    }
    // The same object serves as the request and as the place for the result. Each request value
    // has to be read before it is overwritten.
    Grains itself = request;
    itself.getPotentialErosionAfterDeposition(deposition, strata, itself);
    EXPECT_EQ(fractionsOf(itself, Kind::NormalGrains), (std::vector<double>{1.5, 1.0}));
    EXPECT_EQ(fractionsOf(itself, Kind::TracerGrains), (std::vector<double>{3.0, 0.5}));
    EXPECT_EQ(fractionsOf(strata[0], Kind::NormalGrains), (std::vector<double>{1.0, 4.0}));

    // A negative tracer fraction in the layer refuses the request, after the normal grains would have been written.
    strata[0].setSingleGrainType(Kind::TracerGrains, TracerGrains({-5.0, 0.0}));
    // The top layer holds -5 tracers and receives 1, which leaves -4, below the request of 3.5.
    // The refused mixture is its own target, and its normal grains must still read (2, 1), so all
    // values have to be checked before the first one is written.
    Grains refused = request;
    EXPECT_EQ(thrownText([&] { refused.getPotentialErosionAfterDeposition(deposition, strata, refused); }),
              "Trying to set negative grain fraction");
    EXPECT_EQ(thrownText([&] { request.getPotentialErosionAfterDeposition(deposition, strata); }),
              "Trying to set negative grain fraction");
    EXPECT_EQ(fractionsOf(refused, Kind::NormalGrains), (std::vector<double>{2.0, 1.0}));
    EXPECT_EQ(thrownText([&] { normalAndTracer({1.0}, {1.0}).getPotentialErosionAfterDeposition(deposition, strata, refused); }),
              "Operation on not matching number of fractions");
}

// Eroding into a mixture leaves the strata and gives the values that erode leaves and returns.
TEST_F(GrainsStrataTest, ErodingIntoAMixtureGivesWhatErodeGives)
{
    const Grains request = normalAndTracer({2.0, 1.0}, {1.0, 5.0});
    // Eroding changes the layers, so the returning form works on a copy here and the form under
    // test on another copy in each round. Both start from the same values.
    std::vector<Grains> expectedStrata = strata;
    const Grains expected = request.erode(expectedStrata);
    for (Grains target : {normalAndTracer({9.0, 9.0}, {9.0, 9.0}), tracerAndNormal({9.0, 9.0}, {9.0, 9.0}), Grains()})
    {
        std::vector<Grains> layers = strata;
        request.erode(layers, target);
        EXPECT_EQ(target.getTypesOfGrains(), expected.getTypesOfGrains());
        for (Kind kind : {Kind::NormalGrains, Kind::TracerGrains})
        {
            EXPECT_EQ(fractionsOf(target, kind), fractionsOf(expected, kind));
            EXPECT_EQ(fractionsOf(layers[0], kind), fractionsOf(expectedStrata[0], kind));
        }
        // Compares with a copy so that a volume kept from before the call, of the nines for
        // instance, would show.
        EXPECT_EQ(target.getOverallVolume(), Grains(target).getOverallVolume());
    }
}

TEST(GrainsFishEggsStrataTest, ErodingIntoAMixtureWashesOutTheTopLayerAsErode)
{
    std::vector<Grains> strata{fishEggsOnly({5.0, 1.0}, 0), fishEggsOnly({2.0, 2.0}, 0)};
    Grains eroded = fishEggsOnly({9.0, 9.0}, 0);
    // A request of zero erodes nothing, and the nines in the receiving mixture must be replaced by
    // zeros. The next request asks for just 0.001 of one fraction and still takes the whole top
    // layer, (5, 1), with a volume of 6.
    fishEggsOnly({0.0, 0.0}, 0).erode(strata, eroded);
    EXPECT_EQ(fractionsOf(eroded, Kind::FishEggs), (std::vector<double>{0.0, 0.0}));
    EXPECT_EQ(fractionsOf(strata[0], Kind::FishEggs), (std::vector<double>{5.0, 1.0}));
    fishEggsOnly({0.001, 0.0}, 0).erode(strata, eroded);
    EXPECT_EQ(fractionsOf(eroded, Kind::FishEggs), (std::vector<double>{5.0, 1.0}));
    EXPECT_EQ(eroded.getOverallVolume(), 6.0);
    EXPECT_TRUE(strata[0].areFractionsZero());
    EXPECT_EQ(fractionsOf(strata[1], Kind::FishEggs), (std::vector<double>{2.0, 2.0}));
    // The layers hold eggs made for layer 0 and the request is for layer 1; such eggs are not
    // combined, even though both layers exist.
    EXPECT_EQ(thrownText([&] { fishEggsOnly({1.0, 0.0}, 1).erode(strata, eroded); }),
              "Operation on fish eggs with differing insertion layers");
}

namespace
{

struct LayoutChange
{
    const char* name;
    // Makes the normal grains of the mixture (5, 6, 7) through one of its grain types.
    std::function<void(Grains&)> apply;
};

void PrintTo(const LayoutChange& change, std::ostream* out)
{
    *out << change.name;
}

class GrainsLayoutChangeTest : public ::testing::TestWithParam<LayoutChange>
{
};

}

// A mixture worked with in place keeps no stale view of its layout: after a change of its fraction count
// through one of its grain types, every operation with its former partner meets the new layout.
TEST_P(GrainsLayoutChangeTest, InPlaceOperationsMeetTheNewLayout)
{
    // Adding and then assigning brings both mixtures to (1.5, 2.5) normal grains with one common
    // layout, so that whatever they have learnt about each other is in place before the change.
    // Only then is the layout changed.
    Grains changed = normalAndTracer({1.0, 2.0}, {3.0, 4.0});
    Grains partner = normalAndTracer({0.5, 0.5}, {0.5, 0.5});
    changed.add(partner);
    partner.assignProduct(changed, 1.0);
    GetParam().apply(changed);
    ASSERT_EQ(fractionsOf(changed, Kind::NormalGrains), (std::vector<double>{5.0, 6.0, 7.0}));

    const std::string message = "Operation on not matching number of fractions";
    // The refusal must come in both directions: when the changed mixture is the one written to and
    // when it is the argument.
    EXPECT_EQ(thrownText([&] { changed.add(partner); }), message);
    EXPECT_EQ(thrownText([&] { partner.add(changed); }), message);
    Grains removed = normalAndTracer({9.0, 9.0}, {9.0, 9.0});
    EXPECT_EQ(thrownText([&] { partner.subtract(changed, removed); }), message);
    // Copies of the unchanged partner as layers. The deposition is refused, and the top layer must
    // still hold (1.5, 2.5).
    std::vector<Grains> strata{partner, partner};
    EXPECT_EQ(thrownText([&] { changed.deposit(strata); }), message);
    EXPECT_EQ(fractionsOf(strata[0], Kind::NormalGrains), (std::vector<double>{1.5, 2.5}));

    // Targets take the new layout.
    partner.assignProduct(changed, 2.0);
    EXPECT_EQ(fractionsOf(partner, Kind::NormalGrains), (std::vector<double>{10.0, 12.0, 14.0}));
    // The tracers still have two fractions while the normal grains have three, so the request
    // needs the same uneven counts. What is left of the normal grains is 5 - 1, 6 - 1 and 7 - 1.
    changed.subtract(normalAndTracer({1.0, 1.0, 1.0}, {0.0, 0.0}), removed);
    EXPECT_EQ(fractionsOf(removed, Kind::NormalGrains), (std::vector<double>{1.0, 1.0, 1.0}));
    EXPECT_EQ(fractionsOf(changed, Kind::NormalGrains), (std::vector<double>{4.0, 5.0, 6.0}));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, GrainsLayoutChangeTest,
    ::testing::Values(LayoutChange{"SetSingleGrainType",
                                   [](Grains& g) { g.setSingleGrainType(Kind::NormalGrains, NormalGrains({5.0, 6.0, 7.0})); }},
                      LayoutChange{"AssignedThroughItsPointer",
                                   [](Grains& g) {
                                       // Assigns to the grain type by its own assignment operator,
                                       // without passing through a member of the mixture. The
                                       // mixture has to notice the new fraction count all the
                                       // same. The cast is valid because the pointer was looked up
                                       // for normal grains.
                                       static_cast<NormalGrains&>(*g.getSingleGrainTypePointer(Kind::NormalGrains)) = NormalGrains({5.0, 6.0, 7.0});
                                   }}),
    [](const ::testing::TestParamInfo<LayoutChange>& info) { return std::string(info.param.name); });

// The insertion layer is part of the layout of fish eggs, and it too may change through the grain type.
TEST(GrainsTest, AssigningAfterAChangedInsertionLayerTakesTheLayer)
{
    Grains changed = fishEggsOnly({1.0, 2.0}, 0);
    Grains target = fishEggsOnly({9.0, 9.0}, 0);
    // The first product makes both mixtures share a layout with insertion layer 0. Without it, the
    // second product would meet an unknown layout and could not show a stale one.
    target.assignProduct(changed, 1.0);
    // Changes the layer from 0 to 1 while values and fraction count stay the same. Plain
    // assignment of fish eggs takes the layer over, unlike setSingleGrainType, which keeps the one
    // that is held.
    static_cast<FishEggs&>(*changed.getSingleGrainTypePointer(Kind::FishEggs)) = FishEggs({1.0, 2.0}, 1);
    target.assignProduct(changed, 2.0);
    EXPECT_EQ(target.useTypeSpecificGetter(Kind::FishEggs).second, (std::vector<double>{1.0}));
    EXPECT_EQ(fractionsOf(target, Kind::FishEggs), (std::vector<double>{2.0, 4.0}));
}

namespace
{

struct ProductTarget
{
    const char* name;
    std::function<Grains()> make;
};

void PrintTo(const ProductTarget& target, std::ostream* out)
{
    *out << target.name;
}

class GrainsProductWithDivisorTest : public ::testing::TestWithParam<ProductTarget>
{
};

}

// One pass gives the bits of the product followed by the division, whatever the target held.
TEST_P(GrainsProductWithDivisorTest, GivesTheBitsOfTheTwoSteps)
{
    // Inexact values and one of 1e-300, so that a differing order of operations changes bits.
    // Multiplying by 0.3 and then by the reciprocal of 0.7 rounds twice, and a single
    // multiplication by 0.3 / 0.7 need not give the same.
    const Grains source = normalAndTracer({0.1, 0.7, 1e-300}, {3.0, 0.3, 2.0 / 3.0});
    Grains expected = source * 0.3;
    expected /= 0.7;
    Grains target = GetParam().make();
    target.assignProduct(source, 0.3, 0.7);
    EXPECT_EQ(target.getTypesOfGrains(), expected.getTypesOfGrains());
    EXPECT_EQ(fractionsOf(target, Kind::NormalGrains), fractionsOf(expected, Kind::NormalGrains));
    EXPECT_EQ(fractionsOf(target, Kind::TracerGrains), fractionsOf(expected, Kind::TracerGrains));
    EXPECT_EQ(target.getOverallVolume(), expected.getOverallVolume());
}

INSTANTIATE_TEST_SUITE_P(
    Targets, GrainsProductWithDivisorTest,
    ::testing::Values(ProductTarget{"SameGrainTypes", [] { return normalAndTracer({9.0, 9.0, 9.0}, {9.0, 9.0, 9.0}); }},
                      ProductTarget{"OtherOrder", [] { return tracerAndNormal({9.0, 9.0, 9.0}, {9.0, 9.0, 9.0}); }},
                      ProductTarget{"OtherFractionCount", [] { return normalAndTracer({9.0}, {9.0}); }},
                      ProductTarget{"Empty", [] { return Grains(); }}),
    [](const ::testing::TestParamInfo<ProductTarget>& info) { return std::string(info.param.name); });

TEST(GrainsTest, AProductWithADivisorRefusesAsItsTwoSteps)
{
    const Grains source = normalAndTracer({1.0, 2.0}, {4.0, 0.0});
    Grains target = normalAndTracer({7.0, 7.0}, {7.0, 7.0});
    const std::string message = "Creating negative fractional abundances";
    EXPECT_EQ(thrownText([&] { target.assignProduct(source, -1.0, 2.0); }), message);
    EXPECT_EQ(fractionsOf(target, Kind::NormalGrains), (std::vector<double>{7.0, 7.0}));
    // A refused divisor leaves the product, as the product followed by a refused division does.
    EXPECT_EQ(thrownText([&] { target.assignProduct(source, 2.0, -0.0); }), message);
    // The product by 2 was already written when the divisor was refused: normal grains (2, 4) and
    // tracers (8, 0), together 14. This is unlike a refused first factor, which leaves the target
    // as it was.
    EXPECT_EQ(fractionsOf(target, Kind::NormalGrains), (std::vector<double>{2.0, 4.0}));
    EXPECT_EQ(target.getOverallVolume(), 14.0);
    // Source and target are one mixture. The tracers go from 8 to 8 * 3 / 2 = 12, which holds only
    // if each value is read once, before the result replaces it.
    target.assignProduct(target, 3.0, 2.0);
    EXPECT_EQ(fractionsOf(target, Kind::TracerGrains), (std::vector<double>{12.0, 0.0}));
}

TEST(GrainsTest, DistributingOverAPatternWithAShorterGrainTypeIsARangeError)
{
    NormalGrains longer({1.0, 2.0});
    TracerGrains shorter({1.0});
    const Grains pattern({&longer, &shorter});
    // The pattern has two normal fractions but one tracer fraction. The totals match the first
    // grain type, so the count check passes and the missing tracer value is found when it is read.
    EXPECT_THROW(Grains::distributeFractionalAbundance({1.0, 1.0}, pattern), std::out_of_range);
}

namespace
{

// A mixture of the first kinds (normal grains, tracers, fish eggs), every value telling its kind,
// fraction and offset apart.
struct StorageCase
{
    const char* name;
    int fractions;
    // How many kinds to take, counted from the start of storageKinds: 1 means normal grains alone,
    // 3 means all of them.
    int kinds;
};

void PrintTo(const StorageCase& storageCase, std::ostream* out)
{
    *out << storageCase.name;
}

// The position in this list is the kind number used by storageValues, and storageMixture creates
// its grain types in the same order. The three must be changed together.
const std::vector<Kind> storageKinds{Kind::NormalGrains, Kind::TracerGrains, Kind::FishEggs};

std::vector<double> storageValues(int kind, int fractions, double offset)
{
    // The value of kind 2 and fraction 3 with offset 10 is 10 + 200 + 3 = 213. The largest offset
    // in use is 80 and the largest fraction index 14, together 94, so the values of different
    // kinds cannot meet. All are whole numbers, so their sums are exact.
    std::vector<double> values;
    for (int i = 0; i < fractions; ++i)
        values.push_back(offset + 100.0 * kind + i);
    return values;
}

Grains storageMixture(const StorageCase& storageCase, double offset)
{
    NormalGrains normal(storageValues(0, storageCase.fractions, offset));
    TracerGrains tracer(storageValues(1, storageCase.fractions, offset));
    FishEggs eggs(storageValues(2, storageCase.fractions, offset), 1);
    std::vector<GrainType*> grainTypes{&normal, &tracer, &eggs};
    // All grain types are created and the list of pointers is then cut to the wanted number. The
    // mixture copies what remains in the list.
    grainTypes.resize(static_cast<std::size_t>(storageCase.kinds));
    return Grains(grainTypes);
}

class GrainsStorageTest : public ::testing::TestWithParam<StorageCase>
{
protected:
    void expectHolds(const Grains& grains, double offset, const std::string& context) const
    {
        // An ASSERT inside a helper ends the helper and not the test. It keeps the loop below from
        // looking up kinds that are not there.
        ASSERT_EQ(grains.getNumberOfGrainTypes(), GetParam().kinds) << context;
        for (int kind = 0; kind < GetParam().kinds; ++kind)
            EXPECT_EQ(fractionsOf(grains, storageKinds[static_cast<std::size_t>(kind)]), storageValues(kind, GetParam().fractions, offset))
                << context;
        EXPECT_EQ(grains.getOverallVolume(), storageMixture(GetParam(), offset).getOverallVolume()) << context;
    }
};

}

// However many kinds and fractions, a mixture's values survive copies, moves and assignments, and
// a change through a grain type reaches the mixture that now holds it.
TEST_P(GrainsStorageTest, CopiesMovesAndAssignmentsKeepEveryValueAndItsMixture)
{
    const Grains original = storageMixture(GetParam(), 0.0);
    Grains copy(original);
    expectHolds(copy, 0.0, "copy");
    // From here on the moved-from mixture is not used again. The moved one must hold all values
    // whether the fractions are few or many.
    Grains moved(std::move(copy));
    expectHolds(moved, 0.0, "moved");
    Grains otherLayout = normalOnly({1.0});
    otherLayout = moved;
    expectHolds(otherLayout, 0.0, "assigned over another layout");
    Grains sameLayout = storageMixture(GetParam(), 5.0);
    sameLayout = original;
    expectHolds(sameLayout, 0.0, "assigned over the same layout");
    // The right side is a temporary, so this is a move assignment, while the one before copied
    // from a named mixture.
    sameLayout = storageMixture(GetParam(), 7.0);
    expectHolds(sameLayout, 7.0, "move-assigned");
    // After the swap each variable holds the values of the other: the offset 7 has gone to
    // otherLayout and the offset 0 to sameLayout. A swap consists of three moves, so each mixture
    // has to find its own grain types at a new place.
    std::swap(sameLayout, otherLayout);
    expectHolds(sameLayout, 0.0, "swapped");
    expectHolds(otherLayout, 7.0, "swapped back");

    // Growing the vector moves every layer; the derived values must follow a later change.
    std::vector<Grains> strata;
    for (int layer = 0; layer < 9; ++layer)
    {
        strata.push_back(storageMixture(GetParam(), 10.0 * layer));
        // Derives a volume of the first layer after each push, so there is a kept value when a
        // later push makes the vector allocate anew and move that layer.
        static_cast<void>(strata.front().getOverallVolume());
    }
    // Inserting at the front shifts all layers by one, which is why the loop below looks at index
    // layer + 1.
    strata.insert(strata.begin(), storageMixture(GetParam(), 1.0));
    for (int layer = 0; layer < 9; ++layer)
        expectHolds(strata[static_cast<std::size_t>(layer) + 1], 10.0 * layer, "layer " + std::to_string(layer));
    const double volume = strata[1].getOverallVolume();
    // The first normal fraction of this layer was 0, so setting it to 1000 raises the volume by
    // exactly 1000. If the grain type reported the change to the place its mixture had before the
    // moves, the old volume would be returned.
    strata[1].getSingleGrainTypePointer(Kind::NormalGrains)->setFraction(0, 1000.0);
    EXPECT_EQ(strata[1].getOverallVolume(), volume + 1000.0);
    // Removing the front layer moves the others back by one, and the changed layer is now at index
    // 0. Setting its fraction to 0 must bring back the volume from before.
    strata.erase(strata.begin());
    EXPECT_EQ(strata[0].getSingleFraction(Kind::NormalGrains, 0), 1000.0);
    strata[0].setSingleFraction(Kind::NormalGrains, 0, 0.0);
    EXPECT_EQ(strata[0].getOverallVolume(), volume);
}

// Runs from one to fifteen fractions and from one to three kinds, so that small and large mixtures
// pass through the same copies and moves.
INSTANTIATE_TEST_SUITE_P(
    Layouts, GrainsStorageTest,
    ::testing::Values(StorageCase{"OneFraction", 1, 1}, StorageCase{"SixFractions", 6, 1}, StorageCase{"SevenFractions", 7, 1},
                      StorageCase{"FifteenFractions", 15, 1}, StorageCase{"TwoKinds", 5, 2}, StorageCase{"TwoKindsSevenFractions", 7, 2},
                      StorageCase{"ThreeKinds", 5, 3}, StorageCase{"ThreeKindsFifteenFractions", 15, 3}),
    [](const ::testing::TestParamInfo<StorageCase>& info) { return std::string(info.param.name); });

namespace
{

// A class of grains the mixture does not know: it keeps a copy of its own for it.
class CountedGrainType : public GrainType
{
public:
    explicit CountedGrainType(const std::vector<double>& fractions) : GrainType(fractions) { ++alive; }
    // The copy constructor counts as well. Without it the destructor would subtract objects that
    // were never added, and the counter would fall below zero.
    CountedGrainType(const CountedGrainType& other) : GrainType(other) { ++alive; }
    ~CountedGrainType() override { --alive; }

    // Returns the same class and not a plain grain type. The mixture copies through this function,
    // so a class that did not override it could not keep its identity. The new object belongs to
    // the caller.
    GrainType* createGrainTypePointerCopy() const override { return new CountedGrainType(*this); }
    ConstructionVariables createConstructionVariables() const override { return createBasicConstructionVariables(); }

    // The number of objects that exist at the moment. An object that is never ended leaves it
    // above zero, and one that is ended twice takes it below.
    static int alive;
};

int CountedGrainType::alive = 0;

}

TEST(GrainsTest, GrainTypesOfAnotherClassKeepTheirClassAndAreEndedOnce)
{
    {
        // The inner block ends the strata and this object before the final check, which could not
        // reach zero otherwise.
        CountedGrainType given({1.0, 2.0});
        std::vector<Grains> strata;
        strata.push_back(Grains({&given}));
        strata.push_back(strata.front());
        strata.insert(strata.begin(), Grains(strata.back()));
        for (const Grains& layer : strata)
        {
            // The cast succeeds only if the copies made by pushing, growing and inserting are
            // still of the derived class. The class is found under the kind of normal grains.
            EXPECT_NE(dynamic_cast<const CountedGrainType*>(layer.getSingleGrainTypeConstPointer(Kind::NormalGrains)), nullptr);
            EXPECT_EQ(fractionsOf(layer, Kind::NormalGrains), (std::vector<double>{1.0, 2.0}));
        }
        // Three layers with one object each and the one given at the start make four. Erasing the
        // front layer ends exactly one of them, and moving the others forward must neither lose
        // nor copy an object for good.
        EXPECT_EQ(CountedGrainType::alive, 4);
        strata.erase(strata.begin());
        EXPECT_EQ(CountedGrainType::alive, 3);
        EXPECT_EQ(fractionsOf(strata.front(), Kind::NormalGrains), (std::vector<double>{1.0, 2.0}));
    }
    EXPECT_EQ(CountedGrainType::alive, 0);
}

namespace
{

struct SingleLayout
{
    const char* name;
    std::function<Grains(const std::vector<double>&)> make;
    // The values of the first grain type in storage order, where each operation's result is read.
    Kind kind;
    // One plain grain type: the one-pass forms take their steps themselves.
    bool onePass = false;
};

void PrintTo(const SingleLayout& layout, std::ostream* out)
{
    *out << layout.name;
}

// One diameter for each of the five fractions that the value lists below have, again doubling from
// one to the next.
const std::vector<double> fiveDiameters{0.001, 0.002, 0.004, 0.008, 0.016};
// As many as a mixture keeps, so that each stays kept until its values change.
const std::vector<double> keptPercentiles{16.0, 50.0, 84.0};
// Values with a negative zero whose sums, and those of the results below, depend on the order of the
// additions, so that a volume summed otherwise than computeOverallVolume sums it shows.
const std::vector<double> heldValues{0.5, 0.9, 0.4, -0.0, 0.8};
// Chosen against heldValues: some of these are larger and some smaller than the value held, and
// -0.0 meets 0.5, so both sides of the subtraction are used.
const std::vector<double> otherValues{0.8, 0.3, 0.6, 0.5, 0.6};

// Each operation between mixtures of one layout, repeated so that it meets the layouts already looked
// up (the usual case of the time loop) as well as new ones: values and kept volumes must be those the
// operations through the grain types and a fresh computation give, bit for bit.
class GrainsSameLayoutArithmeticTest : public ::testing::TestWithParam<SingleLayout>
{
protected:
    Grains make(const std::vector<double>& values) const { return GetParam().make(values); }
    // Reads only the first grain type. A second one, such as the constant tracers of one layout,
    // is covered through the volume and the percentiles.
    std::vector<double> valuesOf(const Grains& grains) const { return fractionsOf(grains, GetParam().kind); }

    // The overall volume and a percentile kept (or worked out) equal those of a copy, which works them out anew.
    static void expectFreshVolume(const Grains& grains, const std::string& context)
    {
        const Grains fresh(grains);
        const double kept = grains.getOverallVolume();
        // The volume is compared by bits, which tells -0.0 from 0.0 and shows a sum taken in
        // another order. Both numbers are printed, as they may look alike at normal precision.
        EXPECT_TRUE(BitwiseComparison::sameBits(kept, fresh.getOverallVolume())) << context << ": kept " << kept << ", fresh "
                                                                                 << fresh.getOverallVolume();
        for (double percentile : keptPercentiles)
        {
            EXPECT_TRUE(sameValue(grains.getPercentileGrainDiameter(fiveDiameters, percentile),
                                  fresh.getPercentileGrainDiameter(fiveDiameters, percentile)))
                << context << ", percentile " << percentile;
        }
    }

    static void expectSameBits(const std::vector<double>& actual, const std::vector<double>& expected, const std::string& context)
    {
        EXPECT_TRUE(BitwiseComparison::sameBits(actual, expected)) << context;
    }

    // Values kept before a change, which the change must not leave standing.
    static void derive(const Grains& grains)
    {
        // Called before an operation so that the mixture has a volume and percentiles to lose or
        // to renew.
        grains.getOverallVolume();
        for (double percentile : keptPercentiles)
            grains.getPercentileGrainDiameter(fiveDiameters, percentile);
    }

    // A copy whose layout is still to be looked up: operations on it take the general forms.
    static Grains unidentifiedCopy(const Grains& grains)
    {
        Grains copy(grains);
        // Building from the pointers goes through the constructor and not through copying a
        // mixture, so nothing known about the layout comes along. The constructor copies the grain
        // types, which lets the local copy end here.
        return Grains(std::vector<GrainType*>(copy.getBeginGrainTypeIterator(), copy.getEndGrainTypeIterator()));
    }

    // A one-pass form against its steps taken on copies, whose layouts are still to be looked up, of the
    // two mixtures it changes: values and kept volumes bit for bit, the same refusal, and false with
    // nothing changed wherever the one pass leaves the steps to the caller.
    void expectOnePassAsSteps(const Grains& firstModel, const Grains& secondModel, const std::function<bool(Grains&, Grains&)>& onePass,
                              const std::function<void(Grains&, Grains&)>& steps, bool expectedOnePass, const std::string& refusal,
                              const std::string& context) const
    {
        Grains first = withLayoutLookedUp(firstModel);
        Grains second = withLayoutLookedUp(secondModel);
        // Both expected mixtures come from the very ones under test, so the two ways start from
        // the same values. The steps run first and on these copies alone.
        Grains expectedFirst = unidentifiedCopy(first);
        Grains expectedSecond = unidentifiedCopy(second);
        EXPECT_EQ(thrownText([&] { steps(expectedFirst, expectedSecond); }), refusal) << context;
        // The values before the one pass, kept to prove that a refusal to take it has changed
        // nothing.
        const std::vector<double> firstValues = valuesOf(first);
        const std::vector<double> secondValues = valuesOf(second);
        derive(first);
        derive(second);
        const bool done = onePass(first, second);
        EXPECT_EQ(done, expectedOnePass) << context;
        // A result of false asks the caller to take the steps. They are run here on the same
        // mixtures, and the comparisons that follow hold for both ways. This is also where a
        // refusal is thrown, so both sides stop at the same step with the same partial results.
        if (!done)
        {
            expectSameBits(valuesOf(first), firstValues, "left to the steps, " + context);
            expectSameBits(valuesOf(second), secondValues, "left to the steps, " + context);
            EXPECT_EQ(thrownText([&] { steps(first, second); }), refusal) << context;
        }
        expectSameBits(valuesOf(first), valuesOf(expectedFirst), "first, " + context);
        expectSameBits(valuesOf(second), valuesOf(expectedSecond), "second, " + context);
        expectFreshVolume(first, "first, " + context);
        expectFreshVolume(second, "second, " + context);
    }

    // More than one round, because the first may meet layouts that were not seen together before
    // while later ones find them known.
    static constexpr int rounds = 3;
};

// Fish eggs are never deposited: the strata operations are asked of the other layouts.
class GrainsSameLayoutStrataTest : public GrainsSameLayoutArithmeticTest
{
};

// The last member marks the layouts for which the one-pass forms are expected to do the work
// themselves. The fish eggs and the two-kind layout further down leave it false and must be sent
// to the steps.
const SingleLayout normalLayout{"Normal", [](const std::vector<double>& v) { return normalOnly(v); }, Kind::NormalGrains, true};
const SingleLayout tracerLayout{"Tracer",
                                [](const std::vector<double>& v) {
                                    TracerGrains t(v);
                                    return Grains({&t});
                                },
                                Kind::TracerGrains, true};
const SingleLayout fishEggsLayout{"FishEggs", [](const std::vector<double>& v) { return fishEggsOnly(v, 1); }, Kind::FishEggs};
// The tracers get 0.5 in each fraction whatever the values are, so an operation that reaches only
// the first kind shows in the volume.
const SingleLayout normalAndTracerLayout{
    "NormalAndTracer", [](const std::vector<double>& v) { return normalAndTracer(v, std::vector<double>(v.size(), 0.5)); }, Kind::NormalGrains};

std::string layoutName(const ::testing::TestParamInfo<SingleLayout>& info)
{
    return info.param.name;
}

// The steps of the upward exchange of a two-layer sorting, in mixtures of their own.
void riseBySteps(Grains& upper, Grains& lower, double upperShare, double upperVolume, double lowerShare, double lowerVolume,
                 double risingVolume, bool lowerTermOnly)
{
    // For one fraction with 0.5 above and 0.8 below, shares 0.7 and 0.3, volumes 1.3 and 2.1 and a
    // rising volume of 0.45: the blend is 0.5 * 0.7 / 1.3 + 0.8 * 0.3 / 2.1, about 0.3835, and
    // 0.1726 of it goes to the upper mixture. The lower one loses 0.8 * 0.45 / 2.1, about 0.1714.
    Grains risen;
    Grains share;
    Grains removed;
    if (lowerTermOnly)
        risen.assignProduct(lower, lowerShare, lowerVolume);
    else
    {
        risen.assignProduct(upper, upperShare, upperVolume);
        share.assignProduct(lower, lowerShare, lowerVolume);
        risen.add(share);
    }
    // A negative rising volume is refused here, while both layers are still untouched. Moving this
    // below the subtraction would leave the lower layer changed after a refusal.
    risen *= risingVolume;
    // The amount taken from below is worked out before either layer is changed, and the upper
    // layer is increased last, so neither change can influence the amounts.
    share.assignProduct(lower, risingVolume, lowerVolume);
    lower.subtract(share, removed);
    upper.add(risen);
}

// The steps of the hand-down's conversion back with what the target falls short of passed on.
void takeShortfallBySteps(Grains& target, const Grains& source, double factor, double secondFactor, Grains& receiver)
{
    // Starts as a copy of the old target, since the next lines overwrite the target. Taking the
    // new values from it leaves what the old ones had in excess, and zero where the new ones are
    // larger. With an old value of 0.9 and a new one of 0.3375 the shortfall is 0.5625.
    Grains shortfall(target);
    Grains removed;
    target.assignProduct(source, factor);
    // A refused second factor leaves the target as the product by the first one and the receiver
    // unchanged, which the one-pass form must match.
    target *= secondFactor;
    shortfall.subtract(target, removed);
    // Takes no more than the receiver has: a shortfall of 0.5625 against 0.01 held leaves 0. The
    // rest is not passed on.
    receiver.subtract(shortfall, removed);
}

struct OnePassCase
{
    const char* name;
    // The three lists change their part with the operation. The rise uses first and second as its
    // two layers. The shortfall uses first as the target, second as the source and third as the
    // receiver. The erodible part uses first as the top layer, second for the deposition and third
    // for the erosion.
    std::vector<double> first;
    std::vector<double> second;
    std::vector<double> third;
    // The last factor or the divisor, depending on the operation. One case gives a negative one so
    // that the refusal in the middle of the steps is met.
    double factor;
    bool lowerTermOnly;
    // Values the one pass leaves to the steps: with the sign bit set where a refusal could arise.
    bool leftToSteps;
    // What the steps throw, or nothingThrown.
    const char* refusal;
};

// Requests above and below what is held, values of very different size, NaN; then values with the
// sign bit set where the steps refuse or could refuse, and a refused factor.
const std::vector<OnePassCase> onePassCases{
    {"mixed", {0.5, 0.9, 0.4, 0.0, 0.8}, {0.8, 0.3, 0.6, 0.5, 0.6}, {1.0, 0.01, 0.3, 0.2, 2.0}, 0.45, false, false, nothingThrown},
    {"wide", {3e-9, 2.0, 0.0, 3.0, 1e5}, {4.0, 1e-12, 0.6, 0.0, 9.0}, {0.0, 7.0, 1e-9, 0.2, 0.0}, 1.7, false, false, nothingThrown},
    {"notANumber", {0.5, notANumber, 0.4, 0.0, 0.8}, {0.8, 0.3, notANumber, 0.5, 0.6}, {1.0, 0.01, 0.3, notANumber, 2.0}, 0.45,
     true, false, nothingThrown},
    {"negativeZero", {0.5, 0.9, -0.0, 0.0, 0.8}, {0.8, -0.0, 0.6, 0.5, 0.6}, {1.0, 0.01, 0.3, -0.0, 2.0}, 0.45, false, true, nothingThrown},
    {"belowZero", {0.5, -0.2, 0.4, 0.0, 0.8}, {0.8, -0.3, 0.6, 0.5, 0.6}, {1.0, -0.5, 0.3, 0.2, 2.0}, 0.45, true, true,
     "Trying to set negative grain fraction"},
    {"negativeFactor", {0.5, 0.9, 0.4, 0.0, 0.8}, {0.8, 0.3, 0.6, 0.5, 0.6}, {1.0, 0.01, 0.3, 0.2, 2.0}, -0.45, false, true,
     "Creating negative fractional abundances"},
};

}

TEST_P(GrainsSameLayoutArithmeticTest, AddSubtractAndScaleKeepTheVolumeOfTheirValues)
{
    Grains held = make(heldValues);
    const Grains other = make(otherValues);
    Grains removed = make({9.0, 9.0, 9.0, 9.0, 9.0});
    for (int round = 0; round < rounds; ++round)
    {
        const std::string context = "round " + std::to_string(round);
        // The expected values are added grain type by grain type, without the addition of the
        // mixture that is being tested.
        Grains expected = held;
        for (GrainType* grainType : std::vector<GrainType*>(expected.getBeginGrainTypeIterator(), expected.getEndGrainTypeIterator()))
            grainType->add(other.getSingleGrainTypeConstPointer(grainType->getTypeOfGrains()));
        derive(held);
        held.add(other);
        expectSameBits(valuesOf(held), valuesOf(expected), "add, " + context);
        expectFreshVolume(held, "add, " + context);

        const Grains expectedRemoved = expected.subtract(other * 0.5);
        // The half request makes some fractions run out and leaves others with a remainder, and it
        // shares its values with the returning form two lines above.
        held.subtract(other * 0.5, removed);
        expectSameBits(valuesOf(held), valuesOf(expected), "subtract, " + context);
        expectSameBits(valuesOf(removed), valuesOf(expectedRemoved), "removed, " + context);
        expectFreshVolume(held, "subtract, " + context);
        expectFreshVolume(removed, "removed, " + context);

        std::vector<double> scaled = valuesOf(held);
        for (double& value : scaled)
            value *= 0.3;
        held *= 0.3;
        expectSameBits(valuesOf(held), scaled, "scale, " + context);
        expectFreshVolume(held, "scale, " + context);
        // Division is expected as a multiplication by the reciprocal, written the same way here.
        // Dividing by 0.7 could differ in the last bit.
        for (double& value : scaled)
            value *= 1.0 / 0.7;
        held /= 0.7;
        expectSameBits(valuesOf(held), scaled, "divide, " + context);
        expectFreshVolume(held, "divide, " + context);
        // Refused before anything changes, whichever form the layouts lead to.
        EXPECT_EQ(thrownText([&] { held *= -1.0; }), "Creating negative fractional abundances");
        expectSameBits(valuesOf(held), scaled, "refused scale, " + context);
        expectFreshVolume(held, "refused scale, " + context);

        // A mixture added to itself, or taken from itself, reads each value before it changes it.
        Grains twice = make(otherValues);
        derive(twice);
        // Left of itself means 0.0 with a positive sign in all fractions, which the comparison by
        // bits also checks a few lines further on.
        twice.add(twice);
        std::vector<double> doubled = otherValues;
        for (double& value : doubled)
            value += value;
        expectSameBits(valuesOf(twice), doubled, "added to itself, " + context);
        expectFreshVolume(twice, "added to itself, " + context);
        twice.subtract(twice, removed);
        expectSameBits(valuesOf(removed), doubled, "taken from itself, " + context);
        expectSameBits(valuesOf(twice), {0.0, 0.0, 0.0, 0.0, 0.0}, "left of itself, " + context);
        expectFreshVolume(twice, "taken from itself, " + context);

        // Values held below zero (and -0, below zero for no comparison) are taken from where the
        // request is no larger, and refuse, before anything changes, a request that is larger.
        const std::vector<double> withNegatives{0.5, -1.0, 0.4, -0.0, 0.8};
        Grains negative = make(withNegatives);
        // The second value equals the -1.0 that is held, so it is not larger and may be taken. The
        // fourth value asks for 0.1 of a negative zero, which counts as zero and does not refuse.
        const Grains smallRequest = make({0.1, -1.0, 0.1, 0.1, 0.1});
        Grains expectedNegative = unidentifiedCopy(negative);
        const Grains expectedTaken = expectedNegative.subtract(smallRequest);
        negative.subtract(smallRequest, removed);
        expectSameBits(valuesOf(negative), valuesOf(expectedNegative), "subtract from values below zero, " + context);
        expectSameBits(valuesOf(removed), valuesOf(expectedTaken), "taken from values below zero, " + context);
        // Puts the values back for the refused request. There 0.3 is asked of the -1.0 held, while
        // the first fraction by itself could have been served and must stay at 0.5.
        negative = make(withNegatives);
        derive(negative);
        EXPECT_EQ(thrownText([&] { negative.subtract(other, removed); }), "Trying to set negative grain fraction") << context;
        expectSameBits(valuesOf(negative), withNegatives, "refused subtract, " + context);
        expectFreshVolume(negative, "refused subtract, " + context);
    }
}

TEST_P(GrainsSameLayoutArithmeticTest, ProductsAndAssignmentGiveTheValuesOfTheirSteps)
{
    const Grains source = make(heldValues);
    Grains target = make(otherValues);
    for (int round = 0; round < rounds; ++round)
    {
        const std::string context = "round " + std::to_string(round);
        // The expected values follow the order of the steps: first the factor, then the reciprocal
        // of the divisor.
        std::vector<double> expected = valuesOf(source);
        for (double& value : expected)
            value = value * 0.25 * (1.0 / 3.0);
        derive(target);
        target.assignProduct(source, 0.25, 3.0);
        expectSameBits(valuesOf(target), expected, "product with divisor, " + context);
        expectFreshVolume(target, "product with divisor, " + context);
        // A refused divisor leaves the product of the first step.
        EXPECT_EQ(thrownText([&] { target.assignProduct(source, 0.5, -2.0); }), "Creating negative fractional abundances");
        expectSameBits(valuesOf(target), valuesOf(source * 0.5), "refused divisor, " + context);

        derive(target);
        target.assignProduct(source, 2.0);
        expectSameBits(valuesOf(target), valuesOf(source * 2.0), "product, " + context);
        expectFreshVolume(target, "product, " + context);
        EXPECT_EQ(thrownText([&] { target.assignProduct(source, -2.0); }), "Creating negative fractional abundances");
        expectSameBits(valuesOf(target), valuesOf(source * 2.0), "refused product, " + context);

        // Gives the target other values than the source before the assignment, so that an
        // assignment without effect would be seen.
        target.assignProduct(make(otherValues), 1.0);
        derive(target);
        // The source is asked for its volume first, so it has one to hand over. The target must
        // then give the same bits.
        const double sourceVolume = source.getOverallVolume();
        target = source;
        expectSameBits(valuesOf(target), valuesOf(source), "assignment, " + context);
        EXPECT_TRUE(BitwiseComparison::sameBits(target.getOverallVolume(), sourceVolume)) << "assignment, " << context;

        // A pattern of the looked-up layout of the source.
        // 0.0 plus each value, so a negative zero counts as zero, in a vector reused from a longer one.
        std::vector<double> overall(9, 1.0);
        // The vector comes in with nine ones and must leave with five sums: both its length and
        // its old content have to go.
        source.getOverallFractionalAbundance(overall);
        expectSameBits(overall, unidentifiedCopy(source).getOverallFractionalAbundance(), "overall abundance, " + context);

        Grains pattern(source);
        // Keeps the pattern as a copy of the source and changes just its values, so the
        // distribution meets a layout that is already known.
        pattern.assignProduct(make({1.0, 0.0, 2.0, 4.0, 1.0}), 1.0);
        const Grains expectedPattern = Grains::distributeFractionalAbundance({3.0, 1.0, 1.0, 2.0, 5.0}, make({1.0, 0.0, 2.0, 4.0, 1.0}));
        derive(pattern);
        Grains::distributeFractionalAbundanceInPlace({3.0, 1.0, 1.0, 2.0, 5.0}, pattern);
        expectSameBits(valuesOf(pattern), valuesOf(expectedPattern), "distribution, " + context);
        expectFreshVolume(pattern, "distribution, " + context);
        EXPECT_EQ(thrownText([&] { Grains::distributeFractionalAbundanceInPlace({1.0, 1.0}, pattern); }),
                  "Action on not matching number of fractions");

        derive(pattern);
        Grains expectedZeros = unidentifiedCopy(pattern);
        expectedZeros.zeroFractions();
        pattern.zeroFractions();
        expectSameBits(valuesOf(pattern), valuesOf(expectedZeros), "zero fractions, " + context);
        expectFreshVolume(pattern, "zero fractions, " + context);
    }
}

// The one-pass forms against their steps taken on copies whose layouts are still to be looked up (the
// general forms): values and kept volumes bit for bit, and the same refusals, the one pass returning
// false with nothing changed wherever it leaves the steps to the caller.
TEST_P(GrainsSameLayoutArithmeticTest, OnePassFormsGiveTheValuesOfTheirSteps)
{
    // Each case runs through all one-pass forms, and in each round the mixtures are made anew,
    // since the operations change them.
    for (const OnePassCase& c : onePassCases)
    {
        // Both must allow it: the layout has to be a single plain grain type, and the values and
        // the factor must rule out a refusal. In the negativeZero case no step would throw, and
        // still the work is left to the steps, because the sign bit is set.
        const bool onePass = GetParam().onePass && !c.leftToSteps;
        for (int round = 0; round < rounds; ++round)
        {
            const std::string context = std::string(c.name) + ", round " + std::to_string(round);
            // The active layer first, then the sublayer; the share of the active layer is 1 - 0.3.
            expectOnePassAsSteps(
                make(c.first), make(c.second),
                [&c](Grains& upper, Grains& lower) { return Grains::riseInOnePass(upper, lower, 0.7, 1.3, 0.3, 2.1, c.factor, c.lowerTermOnly); },
                [&c](Grains& upper, Grains& lower) { riseBySteps(upper, lower, 0.7, 1.3, 0.3, 2.1, c.factor, c.lowerTermOnly); }, onePass,
                c.refusal, "rise, " + context);
            // The former erosion and the deposition downstream; the source is the erosion per unit bed surface.
            const Grains source = withLayoutLookedUp(make(c.second));
            expectOnePassAsSteps(
                make(c.first), make(c.third),
                [&](Grains& target, Grains& receiver) {
                    return target.assignProductOfTwoFactorsTakingShortfallFrom(source, 2.5, c.factor, receiver);
                },
                [&](Grains& target, Grains& receiver) { takeShortfallBySteps(target, source, 2.5, c.factor, receiver); }, onePass, c.refusal,
                "shortfall, " + context);

            // The erosion and deposition per unit bed surface, and the part of that erosion the active layer
            // with that deposition allows (fish eggs are never deposited).
            const std::vector<Grains> strata{withLayoutLookedUp(make(c.first)), withLayoutLookedUp(make({4.0, 0.5, 0.5, 0.0, 1.0}))};
            const Grains erosion = withLayoutLookedUp(make(c.third));
            // In this form the result starts from nines in both mixtures, which must be replaced
            // completely. Strata, erosion and source are only read, so they are shared by both
            // ways.
            if (GetParam().kind != Kind::FishEggs)
                expectOnePassAsSteps(
                make({9.0, 9.0, 9.0, 9.0, 9.0}), make({9.0, 9.0, 9.0, 9.0, 9.0}),
                [&](Grains& erosionPerUnit, Grains& depositionPerUnit) {
                    return Grains::assignProductsAndErodibleInOnePass(erosion, source, 0.4, c.factor, strata, erosionPerUnit, depositionPerUnit);
                },
                [&](Grains& erosionPerUnit, Grains& depositionPerUnit) {
                    erosionPerUnit.assignProduct(erosion, 0.4, c.factor);
                    depositionPerUnit.assignProduct(source, 0.4, c.factor);
                    // Request and result are the same mixture: the scaled erosion is limited by
                    // the top layer together with the scaled deposition and written back in its
                    // own place.
                    erosionPerUnit.getPotentialErosionAfterDeposition(depositionPerUnit, strata, erosionPerUnit);
                },
                onePass, c.refusal, "erodible per unit bed surface, " + context);

            // A sum from zero, where -0 becomes +0 as adding it to the zeros makes it.
            Grains sum = withLayoutLookedUp(make(c.third));
            Grains expectedSum = unidentifiedCopy(sum);
            // Adding to zeros is the slow way to the same values. It is not a plain copy: 0.0 +
            // -0.0 is 0.0, so the sign of a negative zero is lost.
            expectedSum.zeroFractions();
            expectedSum.add(unidentifiedCopy(source));
            derive(sum);
            sum.assignSumWithZeros(source);
            expectSameBits(valuesOf(sum), valuesOf(expectedSum), "sum with zeros, " + context);
            expectFreshVolume(sum, "sum with zeros, " + context);

            // The product with a divisor that keeps the volume it sums, refused as the product with a divisor.
            Grains kept = withLayoutLookedUp(make(c.third));
            Grains expectedKept = unidentifiedCopy(kept);
            // The refusal is taken from the ordinary product here, because the text in the case
            // belongs to the longer step lists above. The case's factor is the divisor in this
            // call, and a refused one leaves the product by 2.5 in the target on both sides.
            const std::string keptRefusal = thrownText([&] { expectedKept.assignProduct(unidentifiedCopy(source), 2.5, c.factor); });
            derive(kept);
            EXPECT_EQ(thrownText([&] { kept.assignProductKeepingVolume(source, 2.5, c.factor); }), keptRefusal) << context;
            expectSameBits(valuesOf(kept), valuesOf(expectedKept), "product keeping its volume, " + context);
            expectFreshVolume(kept, "product keeping its volume, " + context);

            // The product by two factors alone, where the second is refused after the first is formed.
            Grains product = withLayoutLookedUp(make(c.third));
            Grains expectedProduct = unidentifiedCopy(product);
            const std::string productRefusal = thrownText([&] {
                // Two separate products, each rounded. The text is recorded so that the single
                // call can be held to the same refusal, after the same first product has been
                // written.
                expectedProduct.assignProduct(unidentifiedCopy(source), 2.5);
                expectedProduct *= c.factor;
            });
            derive(product);
            EXPECT_EQ(thrownText([&] { product.assignProductOfTwoFactors(source, 2.5, c.factor); }), productRefusal) << context;
            expectSameBits(valuesOf(product), valuesOf(expectedProduct), "product of two factors, " + context);
            expectFreshVolume(product, "product of two factors, " + context);
        }
    }
}

TEST_P(GrainsSameLayoutArithmeticTest, PercentilesOfAKeptVolumeAreThoseOfTheValues)
{
    // Sums of zero, of a negative zero, below zero and not a number, each given no percentile; and
    // sums whose every percentile lies at the first fraction, at a later one or between two.
    const std::vector<std::vector<double>> valueSets{{0.0, -0.0, 0.0, 0.0, 0.0}, {1.0, -1.0, 0.0, 0.0, 0.0},
                                                    {-0.0, -1.0, 0.0, 0.5, 0.0},  {0.5, std::nan(""), 0.4, 0.0, 0.8},
                                                    {2.0, 0.0, 0.0, 0.0, 0.0},    {0.0, 0.0, 0.0, 0.0, 3.0},
                                                    heldValues};
    // The two-kind layout adds tracers of 0.5 per fraction to each of these lists, so its totals
    // are larger by 2.5 and some of the sets that have no percentile in the single layouts do have
    // one there.
    for (const std::vector<double>& values : valueSets)
    {
        // Each operation keeps the volume it summed: the percentiles are worked out with it.
        Grains held = make(values);
        held.add(make({0.0, 0.0, 0.0, 0.0, 0.0}));
        expectFreshVolume(held, "after add");
        held *= 1.0;
        expectFreshVolume(held, "after scale");
        // Nothing can be taken from a value below zero.
        if (std::none_of(values.begin(), values.end(), [](double value) { return value < 0.0; }))
        {
            Grains removed = make({9.0, 9.0, 9.0, 9.0, 9.0});
            held.subtract(make({0.0, 0.0, 0.0, 0.0, 0.0}), removed);
            expectFreshVolume(held, "after subtract");
        }
        // A volume kept before a change of one value through its grain type never stands for the new values.
        held.getOverallVolume();
        // The iterator leads to the first grain type, whose last fraction is set without the
        // mixture taking part. The volume asked for just before is thereby out of date and has to
        // be summed again.
        held.getBeginGrainTypeIterator().operator*()->setFraction(4, 1.5);
        expectFreshVolume(held, "after setting a fraction");
    }
}

TEST_P(GrainsSameLayoutStrataTest, StrataOperationsGiveWhatTheReturnedFormsGive)
{
    std::vector<Grains> strata{make(heldValues), make({4.0, 0.5, 0.5, 0.0, 1.0})};
    const Grains deposition = make(otherValues);
    const Grains request = make({0.5, 0.3, 1.0, 0.2, 0.8});
    Grains eroded = make({9.0, 9.0, 9.0, 9.0, 9.0});
    Grains erodible = make({9.0, 9.0, 9.0, 9.0, 9.0});
    for (int round = 0; round < rounds; ++round)
    {
        const std::string context = "round " + std::to_string(round);
        // The returning form is asked first and leaves the layers as they are, so the assigning
        // form on the next line sees the same strata.
        const Grains expectedErodible = request.getPotentialErosionAfterDeposition(deposition, strata);
        request.getPotentialErosionAfterDeposition(deposition, strata, erodible);
        expectSameBits(valuesOf(erodible), valuesOf(expectedErodible), "erodible, " + context);
        expectFreshVolume(erodible, "erodible, " + context);

        std::vector<Grains> expected;
        for (const Grains& layer : strata)
            expected.push_back(unidentifiedCopy(layer));
        // The expected layers are made from the present ones in every round, since the strata are
        // not reset: each round continues with what the one before has left.
        unidentifiedCopy(deposition).deposit(expected);
        const Grains expectedEroded = unidentifiedCopy(request).erode(expected);
        derive(strata[0]);
        deposition.deposit(strata);
        expectFreshVolume(strata[0], "deposit, " + context);
        request.erode(strata, eroded);
        // The lower layer is compared as well, because neither depositing nor eroding may reach it
        // here.
        for (std::size_t k = 0; k < strata.size(); ++k)
        {
            expectSameBits(valuesOf(strata[k]), valuesOf(expected[k]), "layer " + std::to_string(k) + ", " + context);
            expectFreshVolume(strata[k], "layer " + std::to_string(k) + ", " + context);
        }
        expectSameBits(valuesOf(eroded), valuesOf(expectedEroded), "eroded, " + context);
        expectFreshVolume(eroded, "eroded, " + context);
    }
    // A request larger than a value held below zero is refused before the layer changes, and its
    // kept volume stays that of its values.
    std::vector<Grains> negative{make({-1.0, 0.0, 2.0, 0.0, 0.0}), make({1.0, 1.0, 1.0, 1.0, 1.0})};
    const Grains nothing = make({0.0, 0.0, 0.0, 0.0, 0.0});
    for (int round = 0; round < rounds; ++round)
    {
        // The request asks for 0.5 where -1 is held. The deposition of zeros leaves the layer
        // value below zero, so the potential erosion is refused in the same way as the erosion
        // itself.
        EXPECT_EQ(thrownText([&] { request.getPotentialErosionAfterDeposition(nothing, negative, erodible); }),
                  "Trying to set negative grain fraction");
        EXPECT_EQ(thrownText([&] { request.erode(negative, eroded); }), "Trying to set negative grain fraction");
        expectSameBits(valuesOf(negative[0]), {-1.0, 0.0, 2.0, 0.0, 0.0}, "refused erosion");
        expectFreshVolume(negative[0], "refused erosion");
    }
    // The same where only the deposition takes a layer value below zero, before the result changes.
    const std::vector<Grains> held{make({1.0, 0.0, 2.0, -0.0, 0.0}), make({1.0, 1.0, 1.0, 1.0, 1.0})};
    // Here the layer holds no value below zero; 0 + -1 in the second fraction creates one. The
    // check must therefore look at the sum of layer and deposition, and do so before the first of
    // the nines is overwritten.
    const Grains negativeDeposition = make({0.0, -1.0, 0.0, 0.0, 0.0});
    erodible = make({9.0, 9.0, 9.0, 9.0, 9.0});
    for (int round = 0; round < rounds; ++round)
    {
        EXPECT_EQ(thrownText([&] { request.getPotentialErosionAfterDeposition(negativeDeposition, held, erodible); }),
                  "Trying to set negative grain fraction");
        expectSameBits(valuesOf(erodible), {9.0, 9.0, 9.0, 9.0, 9.0}, "refused erodible");
    }
}

// Depositing and eroding in one pass against the two steps on layers whose layouts are still to be
// looked up: the layers, what is eroded and the kept volume bit for bit, the same refusals.
TEST_P(GrainsSameLayoutStrataTest, DepositingAndErodingInOnePassGivesTheBitsOfTheSteps)
{
    // Tests the sign bit and not a comparison with zero, so -0.0 counts too.
    const auto signBit = [](double value) { return std::signbit(value); };
    for (const OnePassCase& c : onePassCases)
    {
        // Worked out from the layer and the deposition and not taken from leftToSteps. The case
        // with the negative factor is held back elsewhere, but this operation has no factor and is
        // expected to take the one pass with it. Values in the request do not count here.
        const bool onePass =
            GetParam().onePass && std::none_of(c.first.begin(), c.first.end(), signBit) && std::none_of(c.second.begin(), c.second.end(), signBit);
        for (int round = 0; round < rounds; ++round)
        {
            const std::string context = std::string(c.name) + ", round " + std::to_string(round);
            std::vector<Grains> strata{withLayoutLookedUp(make(c.first)), withLayoutLookedUp(make({4.0, 0.5, 0.5, 0.0, 1.0}))};
            const Grains deposition = withLayoutLookedUp(make(c.second));
            const Grains request = withLayoutLookedUp(make(c.third));
            Grains eroded = withLayoutLookedUp(make({9.0, 9.0, 9.0, 9.0, 9.0}));
            std::vector<Grains> expected{unidentifiedCopy(strata[0]), unidentifiedCopy(strata[1])};
            Grains expectedEroded;
            // Depositing comes first, so the erosion can take from what has just been added. A
            // refusal in the second step leaves the deposition in the layer, and the same must
            // hold for the mixtures under test.
            const std::string refusal = thrownText([&] {
                unidentifiedCopy(deposition).deposit(expected);
                unidentifiedCopy(request).erode(expected, expectedEroded);
            });
            derive(strata[0]);
            // Used like the one-pass form is meant to be used: when it returns false, the layer
            // must still hold its first values, and the two steps are then taken by the caller.
            const auto steps = [&] {
                if (!Grains::depositAndErodeInOnePass(deposition, request, strata, eroded))
                {
                    EXPECT_FALSE(onePass) << context;
                    EXPECT_TRUE(BitwiseComparison::sameBits(valuesOf(strata[0]), c.first)) << "left to the steps, " << context;
                    deposition.deposit(strata);
                    request.erode(strata, eroded);
                }
                else
                    EXPECT_TRUE(onePass) << context;
            };
            EXPECT_EQ(thrownText(steps), refusal) << context;
            for (std::size_t k = 0; k < strata.size(); ++k)
            {
                expectSameBits(valuesOf(strata[k]), valuesOf(expected[k]), "layer " + std::to_string(k) + ", " + context);
                expectFreshVolume(strata[k], "layer " + std::to_string(k) + ", " + context);
            }
            // After a refusal only the layers are compared. The expected eroded mixture starts
            // without grain types and need not have been filled by then.
            if (refusal == nothingThrown)
                expectSameBits(valuesOf(eroded), valuesOf(expectedEroded), "eroded, " + context);
        }
    }
}

// The normal and the tracer layout are expected to take the one pass; the fish eggs and the
// two-kind layout cover the forms that leave the work to the steps.
INSTANTIATE_TEST_SUITE_P(Layouts, GrainsSameLayoutArithmeticTest,
                         ::testing::Values(normalLayout, tracerLayout, fishEggsLayout, normalAndTracerLayout), layoutName);
INSTANTIATE_TEST_SUITE_P(Layouts, GrainsSameLayoutStrataTest, ::testing::Values(normalLayout, tracerLayout, normalAndTracerLayout),
                         layoutName);
