// The builders of the method tree: the overall methods, the river-system methods and the containers
// below them.

#include <set>
#include <string>
#include <vector>

#include "construction/KavrinoBuilders.h"
#include "construction/NestedBuilds.h"
#include "construction/RecordReader.h"
#include "engine/AdditionalRiverReachMethodType.h"
#include "engine/AdditionalRiverReachMethods.h"
#include "engine/AdditionalRiverSystemMethodType.h"
#include "engine/AdditionalRiverSystemMethods.h"
#include "engine/ChangeRateModifiers.h"
#include "engine/ChangeRateModifiersForSingleFlowMethod.h"
#include "engine/ChangeRateModifiersType.h"
#include "engine/FlowMethods.h"
#include "engine/FlowTypeMethods.h"
#include "engine/HighestOrderStructuresPointers.h"
#include "engine/OverallMethods.h"
#include "engine/RegularRiverReachMethods.h"
#include "engine/RegularRiverSystemMethods.h"
#include "engine/RiverReachMethods.h"
#include "engine/RiverSystemMethods.h"
#include "foundation/CellIDConversions.h"
#include "foundation/LargePages.h"
#include "hydraulics/CalcGradient.h"
#include "hydraulics/CalcTau.h"
#include "hydraulics/FlowResistance.h"
#include "sediment/CalcActiveWidth.h"
#include "sediment/CalcBedloadVelocity.h"
#include "sediment/SedimentFlowMethods.h"
#include "sediment/SedimentFlowTypeMethods.h"
#include "state/RegularRiverSystemProperties.h"
#include "state/RiverReachProperties.h"
#include "state/RiverSystemProperties.h"

namespace Kavrino
{

namespace
{

// Turns the internal cell ID back into the user's through cellIDMap, so that an error message
// names the reach by the number the user wrote in the record. The internal ID would point the
// reader to the wrong reach wherever the two numberings differ.
std::string reachText(const RiverReachProperties& cell, const RiverSystemProperties& riverSystemProperties)
{
    return "reach " + std::to_string(CellIDConversions::getUserCellIDcorrespondingToRealCellID(
                          cell.internalCellID, riverSystemProperties.regularRiverSystemProperties.cellIDMap));
}

// A reach with two method sets would be calculated twice per step, one without any would keep its
// shear stress and active width of the start; neither can be intended.
void checkOneSetOfReachMethodsPerReach(const std::vector<RiverReachMethods*>& riverReachMethods,
                                       const RiverSystemProperties& riverSystemProperties)
{
    // Cells are told apart by address, not by ID. This works because each method set points into
    // the cellProperties of the same river system that the second loop walks; a pointer to a copy
    // of a cell would count as no binding at all.
    std::set<const RiverReachProperties*> boundCells;
    for (const RiverReachMethods* reachMethods : riverReachMethods)
    {
        // insert gives false in second when the cell is already in the set, so the second set for
        // a cell is the one that fails: with sets for reaches 4, 5 and 4, the third throws. What
        // is thrown is a std::string, which a handler for std::exception does not catch.
        if (!boundCells.insert(reachMethods->riverReachProperties).second)
        {
            throw "The variable riverReachMethods holds more than one set of reach methods for " +
                reachText(*reachMethods->riverReachProperties, riverSystemProperties) +
                " in the construction of RegularRiverSystemMethods.";
        }
    }
    // The reverse check, which needs the complete set from the loop above: each cell of the state
    // is looked up among the bound ones.
    for (const RiverReachProperties& cell : riverSystemProperties.regularRiverSystemProperties.cellProperties)
    {
        // Margin cells may go without methods, so a river of five cells whose first and last are
        // margins needs sets for the middle three. A margin cell that does have a set passes here
        // too, but two sets for it are still refused above.
        if (!cell.upstreamMarginCell && !cell.downstreamMarginCell && boundCells.count(&cell) == 0)
        {
            throw "The variable riverReachMethods holds no reach methods for " + reachText(cell, riverSystemProperties) +
                " in the construction of RegularRiverSystemMethods.";
        }
    }
}

} // namespace

// Top-level objects ------------------------------------------------------------------------------

std::unique_ptr<OverallMethods> KavrinoBuilders::overallMethodsBuilder(const ConstructionVariables& record,
                                                                       const HighestOrderStructuresPointers& pointers)
{
    const MissingLabel missing = MissingLabel::neededFor("OverallMethods");
    // Each built before the next label is looked up.
    std::unique_ptr<CalcGradient> bedSlope = buildNested<CalcGradient>(record, "bedSlopeCalculationMethod", missing, pointers);
    // Each part is owned by its own unique_ptr from the moment it is built, so if a later one
    // throws, those already built are freed on the way out.
    std::unique_ptr<CalcGradient> waterEnergySlope =
        buildNested<CalcGradient>(record, "waterEnergySlopeCalculationMethod", missing, pointers);
    std::unique_ptr<CalcGradient> sedimentEnergySlope =
        buildNested<CalcGradient>(record, "sedimentEnergySlopeCalculationMethod", missing, pointers);
    std::unique_ptr<FlowResistance> flowResistance = buildNested<FlowResistance>(record, "flowResistance", missing, pointers);
    std::unique_ptr<CalcBedloadVelocity> bedloadVelocity =
        buildNested<CalcBedloadVelocity>(record, "bedloadVelocityCalculationMethod", missing, pointers);
    // The five pointers are lent for the length of the constructor call. The originals are
    // destroyed just below, so OverallMethods must hold copies of its own by the time its
    // constructor returns; a stored pointer would dangle.
    auto result = std::make_unique<OverallMethods>(bedSlope.get(), waterEnergySlope.get(), sedimentEnergySlope.get(),
                                                   flowResistance.get(), bedloadVelocity.get());
    // The originals are freed here in the order in which they were built. Left to the end of the
    // scope, they would be destroyed in reverse order.
    bedSlope.reset();
    waterEnergySlope.reset();
    sedimentEnergySlope.reset();
    flowResistance.reset();
    bedloadVelocity.reset();
    return result;
}

namespace
{

// The strategies of a reach's method set, which the sweeps call for every cell.
struct OwnedReachStrategies
{
    // Both pointers start out empty and receive the strategies taken out of one method set. The
    // struct owns them from then on, so dropping the vector of these structs is what finally frees
    // the old strategies.
    std::unique_ptr<CalcTau> tauCalculationMethod;
    std::unique_ptr<CalcActiveWidth> activeWidthCalculationMethod;
};

// Gives every method set copies of its strategies, one after another, and returns the strategies they replace.
std::vector<OwnedReachStrategies> renewStrategiesInCellOrder(std::vector<RiverReachMethods>& riverReachMethods)
{
    // All slots are made before the first copy, one per method set. The vector therefore never
    // grows during the renewals: the iterator below stays valid and no reallocation falls between
    // the new strategies.
    std::vector<OwnedReachStrategies> replaced(riverReachMethods.size());
    auto replacedStrategies = replaced.begin();
    for (RiverReachMethods& reachMethods : riverReachMethods)
    {
        RegularRiverReachMethods& regular = reachMethods.regularRiverReachMethods;
        // The old strategy is parked in its slot instead of being freed at once, because the
        // allocator could hand a freed block straight to the next copy and scatter the new
        // strategies again. The order is shear stress, then active width, reach by reach, so the
        // two strategies of one reach are allocated in succession.
        renewOwnedObject(regular.tauCalculationMethod, replacedStrategies->tauCalculationMethod, &CalcTau::createCalcTauPointerCopy);
        renewOwnedObject(regular.activeWidthCalculationMethod, replacedStrategies->activeWidthCalculationMethod,
                         &CalcActiveWidth::createCalcActiveWidthPointerCopy);
        // Slot and method set advance together, so slot i holds what set i gave up.
        ++replacedStrategies;
    }
    return replaced;
}

// The method sets and their strategies lie together after the renewals, and every sweep reaches them.
void adviseLargePagesForStrategies(const std::vector<RiverReachMethods>& riverReachMethods)
{
    // Far more than a reach's two strategies take.
    constexpr std::size_t largestStrategiesPerReach = 16 * 1024;
    // The method sets are elements of one vector and so lie in a single block, whose length in
    // bytes is simply count times element size. The strategies are separate heap objects and need
    // the span gathered below.
    LargePages::advise(riverReachMethods.data(), riverReachMethods.size() * sizeof(RiverReachMethods));
    LargePages::Span strategies;
    for (const RiverReachMethods& reachMethods : riverReachMethods)
    {
        const RegularRiverReachMethods& regular = reachMethods.regularRiverReachMethods;
        // sizeof gives the size of the declared interface type, not of the realisation behind the
        // pointer, so members that a realisation adds are not counted in the length given here.
        strategies.include(regular.tauCalculationMethod.get(), sizeof(CalcTau));
        strategies.include(regular.activeWidthCalculationMethod.get(), sizeof(CalcActiveWidth));
    }
    // The limit grows with the river: 100 reaches allow 100 * 16384 = 1638400 bytes. A span beyond
    // it means that the strategies do not lie together after all, and the range would then take in
    // much memory that has nothing to do with them.
    strategies.adviseWhereAtMost(riverReachMethods.size() * largestStrategiesPerReach);
}

// The river-system methods of their regular part, built first; the rest is built from the record.
// Record: const ConstructionVariables (read) or ConstructionVariables (its nested records consumed).
template <typename Record>
std::unique_ptr<RiverSystemMethods> builtRiverSystemMethods(Record& record, std::unique_ptr<RegularRiverSystemMethods> regular,
                                                            const HighestOrderStructuresPointers& pointers)
{
    const MissingLabel missing = MissingLabel::neededFor("RiverSystemMethods");
    // Built before the state and the overall methods are fetched, and after the regular part,
    // which the caller hands in finished. This fixes the order in which faults in the record come
    // to light: regular part first, then additional part.
    std::unique_ptr<AdditionalRiverSystemMethods> additional =
        buildNested<AdditionalRiverSystemMethods>(record, "additionalRiverSystemMethods", missing, pointers);
    // The state and the overall methods must already be built when this runs. They are taken by
    // reference from the pointers record, not built or owned here.
    RiverSystemProperties& riverSystemProperties = pointers.builtRiverSystemProperties("RiverSystemMethods");
    const OverallMethods& overallMethods = pointers.builtOverallMethods("RiverSystemMethods");
    // The regular and additional parts are passed as objects, not as owning pointers, and both
    // sources are destroyed on the next two lines. The result must therefore not refer back to
    // them.
    auto result = std::make_unique<RiverSystemMethods>(*regular, *additional, riverSystemProperties, overallMethods);
    // Freed before the renewal starts, because the renewal holds each strategy twice for a while.
    // Keeping the source tree as well would add a third set to the peak memory.
    regular.reset();
    additional.reset();
    // Copying and ordering the method sets leaves their strategies among the freed blocks of earlier copies.
    // Renewed in the order of the cells, the replaced ones held until it is done, they lie one after another.
    std::vector<RiverReachMethods>& riverReachMethods = result->regularRiverSystemMethods.riverReachMethods;
    // The lambda refers to the vector inside result, which lives on the heap and stays in place
    // when result is returned. The name built keeps the replaced strategies alive until this
    // function ends; discarding the return value would free them before the advice below is given.
    const std::vector<OwnedReachStrategies> built =
        renewedOnThreadOfItsOwn([&riverReachMethods] { return renewStrategiesInCellOrder(riverReachMethods); });
    // Has to follow the renewal, since it collects the addresses of the strategies now in use.
    // Called earlier, it would describe blocks that are about to be replaced.
    adviseLargePagesForStrategies(riverReachMethods);
    return result;
}

// Entry for callers without a finished regular part: it builds that part from the nested record,
// then gives up ownership to the overload above. Record is deduced as const or non-const and
// passed on to buildNested in that form.
template <typename Record>
std::unique_ptr<RiverSystemMethods> builtRiverSystemMethods(Record& record, const HighestOrderStructuresPointers& pointers)
{
    std::unique_ptr<RegularRiverSystemMethods> regular = buildNested<RegularRiverSystemMethods>(
        record, "regularRiverSystemMethods", MissingLabel::neededFor("RiverSystemMethods"), pointers);
    return builtRiverSystemMethods(record, std::move(regular), pointers);
}

} // namespace

// The const record makes the template deduce a const Record, so the nested records stay as they
// are and the caller can build from the same record again.
std::unique_ptr<RiverSystemMethods> KavrinoBuilders::riverSystemMethodsBuilder(const ConstructionVariables& record,
                                                                               const HighestOrderStructuresPointers& pointers)
{
    return builtRiverSystemMethods(record, pointers);
}

// A named rvalue reference is an lvalue, so Record is deduced as plain ConstructionVariables. That
// missing const, not a std::move, selects the consuming route; the caller should not count on the
// nested records afterwards.
std::unique_ptr<RiverSystemMethods> KavrinoBuilders::riverSystemMethodsBuilder(ConstructionVariables&& record,
                                                                               const HighestOrderStructuresPointers& pointers)
{
    return builtRiverSystemMethods(record, pointers);
}

// Variant for reach methods that were built beforehand. They replace what the record would supply
// under riverReachMethods, while the flow methods and change-rate modifiers still come from the
// record. reachFailure is not examined here but handed to generalBuilder together with the reach
// methods.
std::unique_ptr<RiverSystemMethods> KavrinoBuilders::riverSystemMethodsBuilder(ConstructionVariables&& record,
                                                                               const HighestOrderStructuresPointers& pointers,
                                                                               std::vector<BuiltObject> riverReachMethods,
                                                                               const std::exception_ptr& reachFailure)
{
    const MissingLabel missing = MissingLabel::neededFor("RiverSystemMethods");
    // This is a reference into record, not a copy, so moving from it below uses up that nested
    // record in place. The outer record stays usable, and the additional methods are still read
    // from it at the end.
    ConstructionVariables& regularRecord = RecordReader(record).requiredNestedRecordOf(record, "regularRiverSystemMethods", missing);
    // generalBuilder returns a type-neutral object; release takes the concrete type out of it and
    // passes ownership to the unique_ptr.
    std::unique_ptr<RegularRiverSystemMethods> regular =
        generalBuilder(std::move(regularRecord), pointers, "riverReachMethods", std::move(riverReachMethods), reachFailure)
            .release<RegularRiverSystemMethods>("regularRiverSystemMethods");
    // All three public overloads end in this same helper, so the renewal of the strategies applies
    // to reach methods built beforehand as well.
    return builtRiverSystemMethods(record, std::move(regular), pointers);
}

// Method containers ------------------------------------------------------------------------------

std::unique_ptr<RegularRiverReachMethods> KavrinoBuilders::regularRiverReachMethodsBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers&, const BuiltChildren& children)
{
    const RecordReader read(record, children);
    const MissingLabel missing = MissingLabel::neededFor("RegularRiverReachMethods");
    // The children are already built and are merely borrowed: the raw pointers carry no ownership,
    // so nothing is deleted here.
    const CalcTau* tauCalculationMethod = read.requiredChild<CalcTau>("tauCalculationMethod", missing);
    const CalcActiveWidth* activeWidthCalculationMethod =
        read.requiredChild<CalcActiveWidth>("activeWidthCalculationMethod", missing);
    return std::make_unique<RegularRiverReachMethods>(tauCalculationMethod, activeWidthCalculationMethod);
}

// Binds one set of methods to one cell of the existing state. The river-system properties and the
// overall methods must therefore be built before any reach methods.
std::unique_ptr<RiverReachMethods> KavrinoBuilders::riverReachMethodsBuilder(const ConstructionVariables& record,
                                                                             const HighestOrderStructuresPointers& pointers,
                                                                             const BuiltChildren& children)
{
    const RecordReader read(record, children);
    const MissingLabel missing = MissingLabel::neededFor("RiverReachMethods");
    // Dereferenced at once, so this relies on requiredChild never returning null for a missing
    // child.
    const RegularRiverReachMethods& regular =
        *read.requiredChild<RegularRiverReachMethods>("regularRiverReachMethods", missing);
    const AdditionalRiverReachMethods& additional =
        *read.requiredChild<AdditionalRiverReachMethods>("additionalRiverReachMethods", missing);
    // The plain user cell ID, not the one plus 1000 of the cell records.
    const int cellID = read.required<int>("cellID", missing);
    // A pointer to the cell inside the state, not to a copy. The check for one set per reach later
    // compares exactly this address, so the cells must not be moved in memory once reach methods
    // are bound to them.
    RiverReachProperties* cell = pointers.builtRiverSystemProperties("RiverReachMethods")
                                     .regularRiverSystemProperties.getReachPropertiesPointerCorrespondingToUserCellID(cellID);
    const OverallMethods& overallMethods = pointers.builtOverallMethods("RiverReachMethods");
    return std::make_unique<RiverReachMethods>(&overallMethods, regular, additional, cell);
}

std::unique_ptr<RegularRiverSystemMethods> KavrinoBuilders::regularRiverSystemMethodsBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    const RecordReader read(record, children);
    const MissingLabel missing = MissingLabel::neededFor("RegularRiverSystemMethods");
    const std::vector<RiverReachMethods*> riverReachMethods =
        read.requiredChildList<RiverReachMethods>("riverReachMethods", missing);
    const FlowMethods& flowMethods = *read.requiredChild<FlowMethods>("flowMethods", missing);
    const ChangeRateModifiers& changeRateModifiers = *read.requiredChild<ChangeRateModifiers>("changeRateModifiers", missing);
    // Runs before anything is copied, so a doubled or missing set stops the build while the
    // methods are still the children's own objects.
    checkOneSetOfReachMethodsPerReach(riverReachMethods,
                                      pointers.builtRiverSystemProperties("RegularRiverSystemMethods"));
    // copiesOf turns the list of pointers into a vector of values, which puts the method sets side
    // by side in memory. The copies point to the same cells as the originals, as the bindings are
    // plain pointers.
    return std::make_unique<RegularRiverSystemMethods>(RecordReader::copiesOf(riverReachMethods), flowMethods, changeRateModifiers);
}

std::unique_ptr<AdditionalRiverSystemMethods> KavrinoBuilders::additionalRiverSystemMethodsBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers&, const BuiltChildren& children)
{
    const RecordReader read(record, children);
    // The list is passed on as pointers, without copiesOf: the elements are of an interface type,
    // and copying them by value would cut off what a realisation adds.
    return std::make_unique<AdditionalRiverSystemMethods>(read.requiredChildList<AdditionalRiverSystemMethodType>(
        "constitutingAdditionalRiverSystemMethodTypes", MissingLabel::neededFor("AdditionalRiverSystemMethods")));
}

// The order of the flow types is the order in which they act in every step.
std::unique_ptr<FlowMethods> KavrinoBuilders::flowMethodsBuilder(const ConstructionVariables& record,
                                                                 const HighestOrderStructuresPointers&,
                                                                 const BuiltChildren& children)
{
    const RecordReader read(record, children);
    // The list goes on as it was read; no sorting and no check for repeated flow types takes place
    // here.
    return std::make_unique<FlowMethods>(
        read.requiredChildList<FlowTypeMethods>("constitutingFlowMethodsTypes", MissingLabel::neededFor("FlowMethods")));
}

std::unique_ptr<SedimentFlowMethods> KavrinoBuilders::sedimentFlowMethodsBuilder(const ConstructionVariables& record,
                                                                                 const HighestOrderStructuresPointers&,
                                                                                 const BuiltChildren& children)
{
    const RecordReader read(record, children);
    const std::vector<SedimentFlowTypeMethods*> constitutingSedimentFlowMethodsTypes =
        read.requiredChildList<SedimentFlowTypeMethods>("constitutingSedimentFlowMethodsTypes",
                                                        MissingLabel::neededFor("SedimentFlowMethods"));
    // The one optional value among these containers. A record without the label gives false, so
    // margin cells are included only on request.
    const bool updateErosionRatesInMarginCells = read.optional<bool>("updateErosionRatesInMarginCells", false);
    return std::make_unique<SedimentFlowMethods>(constitutingSedimentFlowMethodsTypes, updateErosionRatesInMarginCells);
}

std::unique_ptr<ChangeRateModifiersForSingleFlowMethod> KavrinoBuilders::changeRateModifiersForSingleFlowMethodBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers&, const BuiltChildren& children)
{
    const RecordReader read(record, children);
    // An empty set is refused by the set itself, with the range error of its first modifier.
    return std::make_unique<ChangeRateModifiersForSingleFlowMethod>(read.requiredChildList<ChangeRateModifiersType>(
        "constitutingChangeRateModifiersTypes", MissingLabel::neededFor("ChangeRateModifiersForSingleFlowMethod")));
}

std::unique_ptr<AdditionalRiverReachMethods> KavrinoBuilders::additionalRiverReachMethodsBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers&, const BuiltChildren& children)
{
    const RecordReader read(record, children);
    // The pointers are lent by the children, so the container needs copies of its own for whatever
    // it keeps.
    return std::make_unique<AdditionalRiverReachMethods>(read.requiredChildList<AdditionalRiverReachMethodType>(
        "constitutingAdditionalRiverReachMethodTypes", MissingLabel::neededFor("AdditionalRiverReachMethods")));
}

std::unique_ptr<ChangeRateModifiers> KavrinoBuilders::changeRateModifiersBuilder(const ConstructionVariables& record,
                                                                                 const HighestOrderStructuresPointers&,
                                                                                 const BuiltChildren& children)
{
    const RecordReader read(record, children);
    const std::vector<ChangeRateModifiersForSingleFlowMethod*> modifierSets =
        read.requiredChildList<ChangeRateModifiersForSingleFlowMethod>(
            "constitutingChangeRateModifiersForSingleFlowMethods", MissingLabel::neededFor("ChangeRateModifiers"));
    // Unlike the modifiers inside them, the sets are of one concrete type and can be copied by
    // value, so copiesOf is used here and not in the builder of the single set.
    return std::make_unique<ChangeRateModifiers>(RecordReader::copiesOf(modifierSets));
}

} // namespace Kavrino
