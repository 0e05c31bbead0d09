/*
 * Checks the behaviour that the grain realisations share and the points where FishEggs differ. A
 * grain object holds one number per fraction; operations between two objects compare kinds, then
 * fraction counts, before changing a value. Column operations take a vector of layers with the top
 * at index 0, and the object they are called on is the sediment or the request. FishEggs also
 * carry an insertion layer, which selects the layer they are inserted into and has to agree with
 * that of the layer they act on. Returned raw pointers belong to the caller, so the tests wrap
 * them in Owned.
 */
#include "foundation/FishEggs.h"
#include "foundation/GrainType.h"
#include "foundation/NormalGrains.h"
#include "foundation/TracerGrains.h"
#include "support/ThrownText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Kavrino;
using Kind = CombinerVariables::TypesOfGrains;

namespace
{

// NaN compares unequal to itself, so results holding it are tested with std::isnan instead of
// EXPECT_EQ.
const double notANumber = std::numeric_limits<double>::quiet_NaN();
const double infinity = std::numeric_limits<double>::infinity();


using Owned = std::unique_ptr<GrainType>;

}

TEST(GrainTypeTest, RealisationsCarryTheirKindAndFlag)
{
    NormalGrains normal({1.0, 2.0});
    TracerGrains tracer({1.0});
    FishEggs eggs({3.0});
    EXPECT_EQ(normal.getTypeOfGrains(), Kind::NormalGrains);
    EXPECT_EQ(tracer.getTypeOfGrains(), Kind::TracerGrains);
    EXPECT_EQ(eggs.getTypeOfGrains(), Kind::FishEggs);
    EXPECT_FALSE(normal.hasTypeSpecificGetter());
    EXPECT_FALSE(tracer.hasTypeSpecificGetter());
    EXPECT_TRUE(eggs.hasTypeSpecificGetter());
    EXPECT_EQ(normal.getNumberOfFractions(), 2);
    // Without a layer argument the eggs belong to layer 0, the top.
    EXPECT_EQ(eggs.getInsertionLayer(), 0);
    EXPECT_EQ(FishEggs().getNumberOfFractions(), 0);
    // The second list holds additional parameters and does not appear among the fractions.
    EXPECT_EQ(TracerGrains({1.0, 2.0}, {7.0, 8.0}).getFractions(), (std::vector<double>{1.0, 2.0}));
}

TEST(GrainTypeTest, CopyConstructorsRefuseOtherKinds)
{
    NormalGrains normal({1.0});
    TracerGrains tracer({1.0});
    FishEggs eggs({1.0}, 2);
    const std::string message = "Action on not matching types of grains";
    // The constructor accepts a pointer to any grain kind, so a mismatch shows up at run time and
    // not when compiling.
    EXPECT_EQ(thrownText([&] { NormalGrains copy(&tracer); }), message);
    EXPECT_EQ(thrownText([&] { NormalGrains copy(&eggs); }), message);
    EXPECT_EQ(thrownText([&] { TracerGrains copy(&normal); }), message);
    EXPECT_EQ(thrownText([&] { FishEggs copy(&normal); }), message);

    FishEggs eggsCopy(&eggs);
    EXPECT_EQ(eggsCopy.getInsertionLayer(), 2);
    EXPECT_EQ(eggsCopy.getFractions(), eggs.getFractions());
}

TEST(GrainTypeTest, PointerCopyIsIndependentAndKeepsRealisation)
{
    FishEggs eggs({1.0, 2.0}, 3);
    Owned copy(eggs.createGrainTypePointerCopy());
    // Proves that the copy has the full derived type. It is an ASSERT because the static_cast
    // below depends on it.
    ASSERT_NE(dynamic_cast<FishEggs*>(copy.get()), nullptr);
    EXPECT_EQ(static_cast<FishEggs*>(copy.get())->getInsertionLayer(), 3);
    // Writing to the copy must leave the original fraction at 1.0.
    copy->setFraction(0, 9.0);
    EXPECT_EQ(eggs.getFraction(0), 1.0);

    TracerGrains tracer({4.0});
    Owned tracerCopy(tracer.createGrainTypePointerCopy());
    EXPECT_NE(dynamic_cast<TracerGrains*>(tracerCopy.get()), nullptr);
}

TEST(GrainTypeTest, FishEggsInsertionLayerFromAdditionalParameters)
{
    // The vector type is spelled out to pick the constructor taking additional parameters, not the
    // one taking an int layer.
    EXPECT_EQ(FishEggs({1.0}, std::vector<double>{2.0}).getInsertionLayer(), 2);
    EXPECT_EQ(FishEggs({1.0}, std::vector<double>{0.0}).getInsertionLayer(), 0);
    // Negative zero compares equal to zero and so passes as layer 0.
    EXPECT_EQ(FishEggs({1.0}, std::vector<double>{-0.0}).getInsertionLayer(), 0);
    // The largest int is still a layer; 2147483648.0, one more, is refused below.
    EXPECT_EQ(FishEggs({1.0}, std::vector<double>{2147483647.0}).getInsertionLayer(), 2147483647);

    // A value must be whole, not negative and within int. -0.5 shows why the check has to come
    // before the conversion, which would truncate it to a valid 0.
    const std::string notALayer =
        "Application of fish egg constructor with additional parameter not representing an insertion layer";
    // NaN, infinities and values beyond the int range must be refused without an undefined cast.
    for (double value : {2.5, -1.0, -0.5, notANumber, infinity, -infinity, 2147483648.0, 3.0e9, 1.0e300, -3.0e9})
        EXPECT_EQ(thrownText([&] { FishEggs eggs({1.0}, std::vector<double>{value}); }), notALayer) << value;

    // Fish eggs take exactly one additional parameter, so both none and two are refused.
    const std::string wrongCount = "Application of GrainType constructor with not matching number of additional parameters";
    EXPECT_EQ(thrownText([] { FishEggs eggs({1.0}, std::vector<double>{}); }), wrongCount);
    EXPECT_EQ(thrownText([] { FishEggs eggs({1.0}, std::vector<double>{1.0, 2.0}); }), wrongCount);
    // The count is checked before the value.
    EXPECT_EQ(thrownText([] { FishEggs eggs({1.0}, std::vector<double>{notANumber, notANumber}); }), wrongCount);

    // The constructor with an int layer refuses negative layers with the same text.
    EXPECT_EQ(thrownText([] { FishEggs eggs({1.0}, -1); }), notALayer);
}

TEST(GrainTypeTest, SetFractionChecksIndexThenValue)
{
    NormalGrains grains({1.0, 2.0});
    EXPECT_EQ(thrownText([&] { grains.setFraction(-1, 1.0); }), "Trying to set non existing fraction");
    EXPECT_EQ(thrownText([&] { grains.setFraction(2, 1.0); }), "Trying to set non existing fraction");
    // Index and value are both wrong here, and the message shows that the index is checked first.
    EXPECT_EQ(thrownText([&] { grains.setFraction(2, -1.0); }), "Trying to set non existing fraction");
    EXPECT_EQ(thrownText([&] { grains.setFraction(0, -0.5); }), "Trying to set negative grain fraction");
    // Refused calls leave the fractions as they were.
    EXPECT_EQ(grains.getFractions(), (std::vector<double>{1.0, 2.0}));
    // NaN is not less than zero, so the check for negative values lets it through.
    grains.setFraction(1, notANumber);
    EXPECT_TRUE(std::isnan(grains.getFraction(1)));
    // Reading reports a bad index as std::out_of_range, whereas setFraction uses its own message.
    EXPECT_THROW(grains.getFraction(2), std::out_of_range);
    // The text of the standard library's own check.
    EXPECT_EQ(thrownTextOrRangeError([&] { grains.getFraction(7); }),
              "Out of Range error: vector::_M_range_check: __n (which is 7) >= this->size() (which is 2)");
}

TEST(GrainTypeTest, AreFractionsZero)
{
    // With no fractions there is nothing that differs from zero, so the answer is true.
    EXPECT_TRUE(NormalGrains().areFractionsZero());
    EXPECT_TRUE(NormalGrains({0.0, -0.0}).areFractionsZero());
    // NaN is not equal to zero, so it counts as content.
    EXPECT_FALSE(NormalGrains({0.0, notANumber}).areFractionsZero());
    NormalGrains grains({1.0, 2.0});
    grains.zeroFractions();
    EXPECT_TRUE(grains.areFractionsZero());
    // Zeroing sets the values and keeps the number of fractions.
    EXPECT_EQ(grains.getNumberOfFractions(), 2);
}

TEST(GrainTypeTest, TypeSpecificGetter)
{
    // The kinds whose hasTypeSpecificGetter is false throw here, so callers can ask that flag
    // first.
    EXPECT_EQ(thrownText([] { NormalGrains().typeSpecificGetter(); }), "Trying to use undefined type-specific Function");
    EXPECT_EQ(thrownText([] { TracerGrains().typeSpecificGetter(); }), "Trying to use undefined type-specific Function");
    // The insertion layer comes back as a list of one double, the same form the constructor with
    // additional parameters accepts.
    const auto result = FishEggs({1.0}, 3).typeSpecificGetter();
    EXPECT_EQ(result.first, Kind::FishEggs);
    EXPECT_EQ(result.second, (std::vector<double>{3.0}));
}

TEST(GrainTypeTest, AddFractionByFraction)
{
    NormalGrains grains({1.0, 2.0});
    NormalGrains other({0.5, 4.0});
    // The pointer and the reference form do the same: 1 + 0.5 and 2 + 4 give 1.5 and 6, and the
    // second call adds the same amounts again.
    grains.add(&other);
    EXPECT_EQ(grains.getFractions(), (std::vector<double>{1.5, 6.0}));
    grains.add(other);
    EXPECT_EQ(grains.getFractions(), (std::vector<double>{2.0, 10.0}));
}

TEST(GrainTypeTest, BinaryOperationsCheckKindBeforeFractionCount)
{
    NormalGrains grains({1.0, 2.0});
    // Differs in kind as well as in count, so the message tells which check ran first.
    TracerGrains otherKindOtherCount({1.0, 2.0, 3.0});
    NormalGrains otherCount({1.0, 2.0, 3.0});
    const std::string kind = "Operation on not matching grain types";
    const std::string count = "Operation on not matching number of fractions";

    EXPECT_EQ(thrownText([&] { grains.add(&otherKindOtherCount); }), kind);
    EXPECT_EQ(thrownText([&] { grains.add(&otherCount); }), count);
    // Owned would free the result if the call returned one instead of throwing.
    EXPECT_EQ(thrownText([&] { Owned r(grains.subtract(&otherKindOtherCount)); }), kind);
    EXPECT_EQ(thrownText([&] { Owned r(grains.subtract(&otherCount)); }), count);
    EXPECT_EQ(thrownText([&] { Owned r(grains.getPotentialSubtraction(&otherKindOtherCount)); }), kind);
    EXPECT_EQ(thrownText([&] { Owned r(grains.getPotentialSubtraction(&otherCount)); }), count);
    // The factor lies strictly between 0 and 1, because outside that range no comparison takes
    // place.
    EXPECT_EQ(thrownText([&] { Owned r(GrainType::interpolateLinearly(&grains, &otherKindOtherCount, 0.5)); }), kind);
    EXPECT_EQ(thrownText([&] { Owned r(GrainType::interpolateLinearly(&grains, &otherCount, 0.5)); }), count);
    EXPECT_EQ(grains.getFractions(), (std::vector<double>{1.0, 2.0}));
}

TEST(GrainTypeTest, SubtractRemovesAtMostWhatIsHeld)
{
    NormalGrains grains({1.0, 5.0, 2.0});
    NormalGrains request({2.0, 3.0, 2.0});

    Owned potential(grains.getPotentialSubtraction(&request));
    // Each fraction is the smaller of held and requested: 1 of 2, 3 of 3, 2 of 2.
    EXPECT_EQ(potential->getFractions(), (std::vector<double>{1.0, 3.0, 2.0}));
    // The potential form only calculates; the holdings change in subtract below.
    EXPECT_EQ(grains.getFractions(), (std::vector<double>{1.0, 5.0, 2.0}));

    Owned removed(grains.subtract(&request));
    // The result is what was really taken, which can be less than the request: the first fraction
    // yields 1 although 2 was asked for.
    EXPECT_EQ(removed->getFractions(), (std::vector<double>{1.0, 3.0, 2.0}));
    EXPECT_EQ(grains.getFractions(), (std::vector<double>{0.0, 2.0, 0.0}));
    EXPECT_EQ(request.getFractions(), (std::vector<double>{2.0, 3.0, 2.0}));
}

TEST(GrainTypeTest, PotentialSubtractionWithNaNAndNegativeHoldings)
{
    NormalGrains grains({1.0, 1.0});
    NormalGrains nanRequest({notANumber, 0.5});
    Owned result(grains.getPotentialSubtraction(&nanRequest));
    // A NaN request comes back as NaN and is not capped at the held 1.0.
    EXPECT_TRUE(std::isnan(result->getFraction(0)));
    EXPECT_EQ(result->getFraction(1), 0.5);

    NormalGrains negative({-1.0, 1.0});
    NormalGrains request({0.5, 0.5});
    // The smaller of -1 and 0.5 is -1, which cannot be stored as a removed amount. The throw comes
    // before the holdings change.
    EXPECT_EQ(thrownText([&] { Owned r(negative.subtract(&request)); }), "Trying to set negative grain fraction");
    EXPECT_EQ(negative.getFractions(), (std::vector<double>{-1.0, 1.0}));
}

TEST(GrainTypeTest, ErodeTakesFromTopLayerOnlyAndAtMostItsContent)
{
    NormalGrains top({1.0, 4.0});
    NormalGrains bottom({10.0, 10.0});
    std::vector<GrainType*> column{&top, &bottom};
    NormalGrains request({2.0, 1.0});

    // A vector of GrainType* does not convert to a vector of const GrainType*, so the read-only
    // column is built separately.
    Owned potential(request.getPotentialErosion(std::vector<const GrainType*>{&top, &bottom}));
    EXPECT_EQ(potential->getFractions(), (std::vector<double>{1.0, 1.0}));
    EXPECT_EQ(top.getFractions(), (std::vector<double>{1.0, 4.0}));

    // The object called is the request and the column gives up the grains. The top holds 1 of the
    // 2 asked for, and the shortfall is not taken from the layer below.
    Owned eroded(request.erode(column));
    EXPECT_EQ(eroded->getFractions(), (std::vector<double>{1.0, 1.0}));
    EXPECT_EQ(eroded->getTypeOfGrains(), Kind::NormalGrains);
    EXPECT_EQ(top.getFractions(), (std::vector<double>{0.0, 3.0}));
    EXPECT_EQ(bottom.getFractions(), (std::vector<double>{10.0, 10.0}));
    EXPECT_EQ(request.getFractions(), (std::vector<double>{2.0, 1.0}));
}

TEST(GrainTypeTest, DepositAndInsertAddToTopLayerOnly)
{
    TracerGrains top({1.0});
    TracerGrains bottom({1.0});
    std::vector<GrainType*> column{&top, &bottom};
    TracerGrains sediment({2.0});
    // For these grains deposit and insert have the same effect on the top layer: 1 + 2 is 3, then
    // 3 + 2 is 5.
    sediment.deposit(column);
    EXPECT_EQ(top.getFraction(0), 3.0);
    sediment.insert(column);
    EXPECT_EQ(top.getFraction(0), 5.0);
    EXPECT_EQ(bottom.getFraction(0), 1.0);
    // The sediment keeps its amount after both calls, so a caller that moves grains has to reduce
    // the source itself.
    EXPECT_EQ(sediment.getFraction(0), 2.0);
}

TEST(GrainTypeTest, StrataOperationsRefuseEmptyColumnsAndOtherKinds)
{
    NormalGrains sediment({1.0});
    TracerGrains tracer({1.0});
    std::vector<GrainType*> empty;
    std::vector<GrainType*> otherKind{&tracer};
    // These grains report a missing top layer as std::out_of_range, while insert of FishEggs has
    // its own message for it.
    EXPECT_THROW(sediment.insert(empty), std::out_of_range);
    EXPECT_THROW(sediment.deposit(empty), std::out_of_range);
    EXPECT_THROW(Owned(sediment.erode(empty)), std::out_of_range);
    EXPECT_THROW(Owned(sediment.getPotentialErosion(std::vector<const GrainType*>{})), std::out_of_range);

    const std::string kind = "Operation on not matching grain types";
    EXPECT_EQ(thrownText([&] { sediment.insert(otherKind); }), kind);
    EXPECT_EQ(thrownText([&] { sediment.deposit(otherKind); }), kind);
    EXPECT_EQ(thrownText([&] { Owned r(sediment.erode(otherKind)); }), kind);
    EXPECT_EQ(thrownText([&] { Owned r(sediment.getPotentialErosion(std::vector<const GrainType*>{&tracer})); }), kind);
    // None of the refused operations changed the layer.
    EXPECT_EQ(tracer.getFraction(0), 1.0);
}

TEST(GrainTypeTest, InterpolateLinearly)
{
    NormalGrains a({1.0, 2.0});
    NormalGrains b({3.0, 0.0});
    TracerGrains otherKind({7.0});

    // Factors up to 0 return a copy of the first operand and factors from 1 a copy of the second.
    // NaN is treated like the lower end.
    EXPECT_EQ(Owned(GrainType::interpolateLinearly(&a, &b, 0.0))->getFractions(), a.getFractions());
    EXPECT_EQ(Owned(GrainType::interpolateLinearly(&a, &b, -1.0))->getFractions(), a.getFractions());
    EXPECT_EQ(Owned(GrainType::interpolateLinearly(&a, &b, notANumber))->getFractions(), a.getFractions());
    EXPECT_EQ(Owned(GrainType::interpolateLinearly(&a, &b, 1.0))->getFractions(), b.getFractions());
    // 1 + 0.25 * (3 - 1) and 2 + 0.25 * (0 - 2) both give 1.5.
    EXPECT_EQ(Owned(GrainType::interpolateLinearly(&a, &b, 0.25))->getFractions(), (std::vector<double>{1.5, 1.5}));

    // Kinds are compared only strictly between 0 and 1.
    Owned beyond(GrainType::interpolateLinearly(&a, &otherKind, 2.0));
    EXPECT_EQ(beyond->getTypeOfGrains(), Kind::TracerGrains);
    // The second operand has one fraction and the first has two, so counts are not compared here
    // either.
    EXPECT_EQ(beyond->getFractions(), (std::vector<double>{7.0}));
    Owned below(GrainType::interpolateLinearly(&a, &otherKind, 0.0));
    EXPECT_EQ(below->getTypeOfGrains(), Kind::NormalGrains);

    FishEggs eggsA({0.0}, 1);
    FishEggs eggsB({4.0}, 2);
    // Differing insertion layers are no error here, unlike in insert and erode. The fraction ends
    // halfway between 0 and 4, and the layer stays a whole number.
    Owned eggs(GrainType::interpolateLinearly(&eggsA, &eggsB, 0.5));
    EXPECT_EQ(eggs->getFraction(0), 2.0);
    EXPECT_EQ(static_cast<FishEggs*>(eggs.get())->getInsertionLayer(), 1);
}

TEST(GrainTypeTest, CopyGrainTypePointerVectorKeepsOrder)
{
    NormalGrains normal({1.0});
    FishEggs eggs({2.0}, 4);
    std::vector<GrainType*> copies = GrainType::copyGrainTypePointerVector({&eggs, &normal});
    // Ownership is taken before the first ASSERT, so leaving the test early still frees the
    // copies.
    std::vector<Owned> owned(copies.begin(), copies.end());
    ASSERT_EQ(owned.size(), 2u);
    EXPECT_NE(owned[0].get(), &eggs);
    EXPECT_EQ(owned[0]->getTypeOfGrains(), Kind::FishEggs);
    EXPECT_EQ(owned[0]->typeSpecificGetter().second, (std::vector<double>{4.0}));
    EXPECT_EQ(owned[1]->getTypeOfGrains(), Kind::NormalGrains);
    EXPECT_EQ(owned[1]->getFractions(), (std::vector<double>{1.0}));
}

TEST(GrainTypeTest, ConstructionRecords)
{
    const ConstructionVariables normal = NormalGrains({1.0, 2.0}).createConstructionVariables();
    // The interface type is the same for each realisation; the text in realisationType tells them
    // apart.
    EXPECT_EQ(normal.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::GrainType);
    EXPECT_EQ(normal.realisationType, "NormalGrains");
    EXPECT_EQ(normal.labelledDoubles.at("fractionalAbundance"), (std::vector<double>{1.0, 2.0}));
    // Only fish eggs add an integer entry, for their insertion layer.
    EXPECT_TRUE(normal.labelledInts.empty());

    EXPECT_EQ(TracerGrains({3.0}).createConstructionVariables().realisationType, "TracerGrains");

    const ConstructionVariables eggs = FishEggs({0.5}, 2).createConstructionVariables();
    EXPECT_EQ(eggs.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::GrainType);
    EXPECT_EQ(eggs.realisationType, "FishEggs");
    EXPECT_EQ(eggs.labelledDoubles.at("fractionalAbundance"), (std::vector<double>{0.5}));
    EXPECT_EQ(eggs.labelledInts.at("insertionLayer"), (std::vector<int>{2}));
}

TEST(GrainTypeTest, FishEggsInsertIntoTheirLayer)
{
    FishEggs top({0.0}, 1);
    FishEggs layer1({1.0}, 1);
    FishEggs layer2({1.0}, 1);
    // The carried insertion layer is the index into this vector, so eggs with layer 1 go to
    // layer1: 1 + 2 is 3. The layers around it keep their amounts.
    std::vector<GrainType*> column{&top, &layer1, &layer2};
    FishEggs eggs({2.0}, 1);
    eggs.insert(column);
    EXPECT_EQ(top.getFraction(0), 0.0);
    EXPECT_EQ(layer1.getFraction(0), 3.0);
    EXPECT_EQ(layer2.getFraction(0), 1.0);
}

TEST(GrainTypeTest, FishEggsInsertChecksInOrder)
{
    // Its insertion layer differs from that of eggsLayer1, yet this never causes a failure below,
    // because only the target layer is compared.
    FishEggs layer0({0.0}, 2);
    NormalGrains normalLayer({0.0});
    FishEggs otherLayer({0.0}, 0);
    FishEggs eggs({1.0}, 2);
    FishEggs eggsLayer1({1.0}, 1);

    // Two layers, insertion layer 2.
    std::vector<GrainType*> shortColumn{&layer0, &normalLayer};
    EXPECT_EQ(thrownText([&] { eggs.insert(shortColumn); }), "Fish egg insertion layer beyond available layers");
    std::vector<GrainType*> empty;
    // Layer 0 needs at least one layer, so an empty column is already too short.
    EXPECT_EQ(thrownText([&] { FishEggs({1.0}).insert(empty); }), "Fish egg insertion layer beyond available layers");

    std::vector<GrainType*> otherKind{&layer0, &normalLayer};
    // The layer at index 1 exists but holds another kind, so the kind check is the one that fails.
    EXPECT_EQ(thrownText([&] { eggsLayer1.insert(otherKind); }), "Operation on not matching grain types");

    std::vector<GrainType*> differing{&layer0, &otherLayer};
    // Index and kind are fine now, which leaves the stored layers, 1 against 0, as the reason.
    EXPECT_EQ(thrownText([&] { eggsLayer1.insert(differing); }), "Operation on fish eggs with differing insertion layers");
    EXPECT_EQ(otherLayer.getFraction(0), 0.0);
}

TEST(GrainTypeTest, FishEggsErosionWashesOutTheWholeTopLayer)
{
    FishEggs top({5.0, 2.0});
    FishEggs bottom({7.0, 7.0});
    std::vector<GrainType*> column{&top, &bottom};

    // A request of zeros in all fractions erodes nothing.
    FishEggs zeroRequest({0.0, 0.0});
    Owned none(zeroRequest.erode(column));
    EXPECT_EQ(none->getFractions(), (std::vector<double>{0.0, 0.0}));
    EXPECT_EQ(top.getFractions(), (std::vector<double>{5.0, 2.0}));

    // Any amount in one fraction is enough to release all fractions, even the second, for which
    // nothing was requested.
    FishEggs request({0.001, 0.0});
    // Passing the column of non-const pointers selects the form that predicts what erode would
    // take, without changing the layer.
    Owned potential(request.getPotentialErosion(column));
    EXPECT_EQ(potential->getFractions(), (std::vector<double>{5.0, 2.0}));
    EXPECT_EQ(top.getFractions(), (std::vector<double>{5.0, 2.0}));

    // The form over read-only columns stays availability-limited.
    Owned limited(request.getPotentialErosion(std::vector<const GrainType*>{&top, &bottom}));
    // Here each fraction is again the smaller of request and holding: 0.001 of 5 and 0 of 2.
    EXPECT_EQ(limited->getFractions(), (std::vector<double>{0.001, 0.0}));

    Owned eroded(request.erode(column));
    EXPECT_EQ(eroded->getFractions(), (std::vector<double>{5.0, 2.0}));
    EXPECT_EQ(eroded->getTypeOfGrains(), Kind::FishEggs);
    EXPECT_TRUE(top.areFractionsZero());
    // The washout stops at the top layer, however much lies below.
    EXPECT_EQ(bottom.getFractions(), (std::vector<double>{7.0, 7.0}));
}

TEST(GrainTypeTest, FishEggsErosionFailures)
{
    FishEggs top({5.0}, 1);
    NormalGrains normalTop({5.0});
    // Layer 0 against the top's layer 1 triggers the last of the three refusals; the column with
    // the other kind fails earlier, on the kind.
    FishEggs request({1.0}, 0);
    std::vector<GrainType*> empty;
    std::vector<GrainType*> otherKind{&normalTop};
    std::vector<GrainType*> differing{&top};
    EXPECT_THROW(Owned(request.erode(empty)), std::out_of_range);
    EXPECT_EQ(thrownText([&] { Owned r(request.erode(otherKind)); }), "Operation on not matching grain types");
    EXPECT_EQ(thrownText([&] { Owned r(request.erode(differing)); }), "Operation on fish eggs with differing insertion layers");
    EXPECT_EQ(top.getFraction(0), 5.0);
}

TEST(GrainTypeTest, FishEggsAreNeverDeposited)
{
    FishEggs top({1.0});
    std::vector<GrainType*> column{&top};
    // Depositing zero amounts is accepted and does nothing, so callers can pass eggs through a
    // general deposit step as long as none are present.
    FishEggs({0.0}).deposit(column);
    EXPECT_EQ(top.getFraction(0), 1.0);
    // A fraction above zero is refused, and the layer stays as it was.
    EXPECT_EQ(thrownText([&] { FishEggs({0.5}).deposit(column); }), "Trying to deposit fish eggs");
    EXPECT_EQ(top.getFraction(0), 1.0);
}
