/*
 * Builds the object tree of a simulation from nested records. A record's nested records are built
 * first, depth first, and collected by label; a table indexed by record type then finds the
 * builder that reads the plain values and these children and returns the new object. The children
 * are released once that builder has returned, so an object may not keep their addresses.
 * Top-level objects have entry points of their own, and what is built later looks up earlier ones
 * through the pointers record: overall parameters come before the river system, and the river
 * system before time series. Errors are thrown as std::string.
 */
#include "construction/KavrinoBuilders.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "construction/KavrinoInterfaceRealisationBuilders.h"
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
#include "foundation/GrainType.h"
#include "foundation/Grains.h"
#include "foundation/LargePages.h"
#include "foundation/TimeSeries.h"
#include "foundation/TimeSeriesEntry.h"
#include "hydraulics/CalcGradient.h"
#include "hydraulics/CalcTau.h"
#include "hydraulics/FlowResistance.h"
#include "output/OutputMethodType.h"
#include "output/OutputMethods.h"
#include "sediment/CalcActiveWidth.h"
#include "sediment/CalcBedloadCapacity.h"
#include "sediment/CalcBedloadVelocity.h"
#include "sediment/CalcHidingFactors.h"
#include "sediment/CalcThresholdForInitiationOfBedloadMotion.h"
#include "sediment/EstimateThicknessOfMovingSedimentLayer.h"
#include "sediment/SedimentFlowMethods.h"
#include "sediment/SedimentFlowTypeMethods.h"
#include "state/AdditionalRiverReachProperties.h"
#include "state/AdditionalRiverReachPropertyType.h"
#include "state/AdditionalRiverSystemProperties.h"
#include "state/AdditionalRiverSystemPropertyType.h"
#include "state/ChannelGeometry.h"
#include "state/GeometricalChannelBehaviour.h"
#include "state/OverallParameters.h"
#include "state/RegularRiverReachProperties.h"
#include "state/RegularRiverSystemProperties.h"
#include "state/RiverReachProperties.h"
#include "state/RiverSystemProperties.h"
#include "state/SillProperties.h"
#include "state/StrataSorting.h"

namespace Kavrino
{

namespace
{

using Type = CombinerVariables::TypesOfCombinersAndInterfaces;
using Builder = BuiltObject (*)(const ConstructionVariables&, const HighestOrderStructuresPointers&, const BuiltChildren&);

// TimeSeries must stay the enumerator with the highest value: the table has exactly this many rows
// and is filled by enumerator without a range check, so a type placed after it would be written
// past the end.
constexpr std::size_t numberOfTypes = static_cast<std::size_t>(Type::TimeSeries) + 1;

// What a record type is built and deleted with; null where it has neither.
struct TypeRow
{
    // Null for top-level types and for types without an entry in the table; specificBuilder tells
    // the two apart by asking hasNoBuilder first.
    Builder build = nullptr;
    // Takes the untyped address and casts it to the class the row stands for, so it fits only
    // objects held as exactly that class.
    void (*destroy)(void*) = nullptr;
};

// Pairs a row with its type, so that the list in typeTable can stand in any order and need not
// follow the enumeration.
struct TableEntry
{
    Type type;
    TypeRow row;
};

// Gives builders with different return types one common signature, so that their addresses fit in
// one table. The builder is a template argument, which yields a separate plain function for each.
// Ownership passes from the unique_ptr into the handle; if the builder throws, no handle comes
// into being.
template <typename T, std::unique_ptr<T> (*builder)(const ConstructionVariables&, const HighestOrderStructuresPointers&,
                                                     const BuiltChildren&)>
BuiltObject buildAndHold(const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers,
                         const BuiltChildren& children)
{
    return BuiltObject::of<T>(builder(record, pointers, children));
}

// A record type whose objects `builder` creates, deleted as T.
template <typename T, std::unique_ptr<T> (*builder)(const ConstructionVariables&, const HighestOrderStructuresPointers&,
                                                     const BuiltChildren&)>
TableEntry builtBy()
{
    // Type, builder and deleter all follow from the one T, so a row cannot build one class and
    // delete another. The builder has to return a unique_ptr to exactly T, not to a derived class.
    return {BuiltAs<T>::type, {&buildAndHold<T, builder>, &deleteBuiltObject<T>}};
}

// A top-level type: built by its own builder only, never as a nested record, but deletable by type.
template <typename T>
TableEntry deletedOnly()
{
    // The null builder alone would give the message for a method not yet implemented; hasNoBuilder
    // lists these types too, so that they are reported as invalid instead.
    return {BuiltAs<T>::type, {nullptr, &deleteBuiltObject<T>}};
}

const std::array<TypeRow, numberOfTypes>& typeTable()
{
    // Filled on the first call and shared from then on. The language makes the initialisation of a
    // local static run once even when several threads arrive together, and afterwards the table is
    // only read.
    static const std::array<TypeRow, numberOfTypes> table = []
    {
        // The braces set both pointers of every row to null, so a type missing from the list below
        // is recognised as having neither builder nor deleter.
        std::array<TypeRow, numberOfTypes> rows{};
        const TableEntry entries[] = {
            deletedOnly<OutputMethods>(),
            builtBy<OutputMethodType, &KavrinoInterfaceRealisationBuilders::outputMethodTypeBuilder>(),
            deletedOnly<RiverSystemProperties>(),
            builtBy<AdditionalRiverSystemProperties, &KavrinoBuilders::additionalRiverSystemPropertiesBuilder>(),
            builtBy<AdditionalRiverSystemPropertyType, &KavrinoInterfaceRealisationBuilders::additionalRiverSystemPropertyTypeBuilder>(),
            builtBy<RegularRiverSystemProperties, &KavrinoBuilders::regularRiverSystemPropertiesBuilder>(),
            builtBy<RiverReachProperties, &KavrinoBuilders::riverReachPropertiesBuilder>(),
            builtBy<AdditionalRiverReachProperties, &KavrinoBuilders::additionalRiverReachPropertiesBuilder>(),
            builtBy<AdditionalRiverReachPropertyType, &KavrinoInterfaceRealisationBuilders::additionalRiverReachPropertyTypeBuilder>(),
            builtBy<RegularRiverReachProperties, &KavrinoBuilders::regularRiverReachPropertiesBuilder>(),
            builtBy<Grains, &KavrinoBuilders::grainsBuilder>(),
            builtBy<GrainType, &KavrinoInterfaceRealisationBuilders::grainTypeBuilder>(),
            builtBy<GeometricalChannelBehaviour, &KavrinoInterfaceRealisationBuilders::geometricalChannelBehaviourBuilder>(),
            builtBy<ChannelGeometry, &KavrinoInterfaceRealisationBuilders::channelGeometryBuilder>(),
            builtBy<StrataSorting, &KavrinoInterfaceRealisationBuilders::strataSortingBuilder>(),
            builtBy<SillProperties, &KavrinoInterfaceRealisationBuilders::sillPropertiesBuilder>(),
            deletedOnly<OverallMethods>(),
            deletedOnly<RiverSystemMethods>(),
            builtBy<CalcGradient, &KavrinoInterfaceRealisationBuilders::calcGradientBuilder>(),
            builtBy<FlowResistance, &KavrinoInterfaceRealisationBuilders::flowResistanceBuilder>(),
            builtBy<AdditionalRiverSystemMethods, &KavrinoBuilders::additionalRiverSystemMethodsBuilder>(),
            builtBy<AdditionalRiverSystemMethodType, &KavrinoInterfaceRealisationBuilders::additionalRiverSystemMethodTypeBuilder>(),
            builtBy<RegularRiverSystemMethods, &KavrinoBuilders::regularRiverSystemMethodsBuilder>(),
            builtBy<FlowMethods, &KavrinoBuilders::flowMethodsBuilder>(),
            builtBy<FlowTypeMethods, &KavrinoInterfaceRealisationBuilders::flowTypeMethodsBuilder>(),
            builtBy<SedimentFlowMethods, &KavrinoBuilders::sedimentFlowMethodsBuilder>(),
            builtBy<SedimentFlowTypeMethods, &KavrinoInterfaceRealisationBuilders::sedimentFlowTypeMethodsBuilder>(),
            builtBy<CalcBedloadCapacity, &KavrinoInterfaceRealisationBuilders::calcBedloadCapacityBuilder>(),
            builtBy<ChangeRateModifiers, &KavrinoBuilders::changeRateModifiersBuilder>(),
            builtBy<ChangeRateModifiersForSingleFlowMethod, &KavrinoBuilders::changeRateModifiersForSingleFlowMethodBuilder>(),
            builtBy<ChangeRateModifiersType, &KavrinoInterfaceRealisationBuilders::changeRateModifiersTypeBuilder>(),
            builtBy<RiverReachMethods, &KavrinoBuilders::riverReachMethodsBuilder>(),
            builtBy<AdditionalRiverReachMethods, &KavrinoBuilders::additionalRiverReachMethodsBuilder>(),
            builtBy<AdditionalRiverReachMethodType, &KavrinoInterfaceRealisationBuilders::additionalRiverReachMethodTypeBuilder>(),
            builtBy<RegularRiverReachMethods, &KavrinoBuilders::regularRiverReachMethodsBuilder>(),
            builtBy<CalcTau, &KavrinoInterfaceRealisationBuilders::calcTauBuilder>(),
            builtBy<CalcBedloadVelocity, &KavrinoInterfaceRealisationBuilders::calcBedloadVelocityBuilder>(),
            builtBy<EstimateThicknessOfMovingSedimentLayer, &KavrinoInterfaceRealisationBuilders::estimateThicknessOfMovingSedimentLayerBuilder>(),
            builtBy<CalcActiveWidth, &KavrinoInterfaceRealisationBuilders::calcActiveWidthBuilder>(),
            builtBy<CalcThresholdForInitiationOfBedloadMotion, &KavrinoInterfaceRealisationBuilders::calcThresholdForInitiationOfBedloadMotionBuilder>(),
            builtBy<CalcHidingFactors, &KavrinoInterfaceRealisationBuilders::calcHidingFactorsBuilder>(),
            builtBy<TimeSeriesEntry, &KavrinoBuilders::timeSeriesEntryBuilder>(),
            builtBy<TimeSeries, &KavrinoBuilders::timeSeriesBuilder>(),
        };
        for (const TableEntry& entry : entries)
        {
            // The enumerator's value is the index. If a type were listed twice, the later entry
            // would silently replace the earlier one.
            rows[static_cast<std::size_t>(entry.type)] = entry.row;
        }
        return rows;
    }();
    return table;
}

// Null for a value outside the enumeration.
const TypeRow* rowOf(Type type)
{
    // Compared as a number because a record's type may hold a value that no enumerator has. The
    // test for negative values comes before the conversion to size_t, which would turn -1 into a
    // huge index.
    const auto value = static_cast<std::underlying_type_t<Type>>(type);
    if (value < 0 || static_cast<std::size_t>(value) >= numberOfTypes)
    {
        return nullptr;
    }
    // Points into the static table, so the address stays valid for the rest of the run. A row is
    // returned even when both its pointers are null; callers have to test them.
    return &typeTable()[static_cast<std::size_t>(value)];
}

// Types that no nested record may have: the record of a whole set-up, the root finders (built by
// the flow resistances themselves), the set-up readers and the five top-level objects.
bool hasNoBuilder(Type type)
{
    // A type added to the enumeration falls to the default and counts as buildable. Until it has a
    // table entry, its records then give the message that the build method is not implemented.
    switch (type)
    {
    case Type::Kavrino:
    case Type::NumericRootFinder:
    case Type::OutputMethods:
    case Type::UserInputReader:
    case Type::OverallParameters:
    case Type::RiverSystemProperties:
    case Type::OverallMethods:
    case Type::RiverSystemMethods:
        return true;
    default:
        return false;
    }
}

// Never objects of their own: the record of a set-up, the root finders and the set-up readers
// (created without records), and the overall parameters (held by value where copied).
bool hasNoDeletion(Type type)
{
    // Shorter than the list in hasNoBuilder: the output methods, the river system properties, the
    // overall methods and the river system methods cannot be nested records but can still be
    // deleted by type.
    return type == Type::Kavrino || type == Type::NumericRootFinder || type == Type::UserInputReader ||
           type == Type::OverallParameters;
}

// Objects of one label built before their record's tree, with the failure of building them.
struct BuiltInAdvance
{
    // All three are references, so the label, the vector and the failure must outlive the
    // builtTree call. The vector is not const because its objects are moved out.
    const std::string& label;
    std::vector<BuiltObject>& built;
    const std::exception_ptr& failure;
};

// Record: const ConstructionVariables (read) or ConstructionVariables (consumed).
template <typename Record>
BuiltObject builtTree(Record& record, const HighestOrderStructuresPointers& pointers,
                      const BuiltInAdvance* inAdvance = nullptr)
{
    // Released when the record's builder has returned, and as well when any build below fails.
    BuiltChildren children;
    for (auto& [label, nestedRecords] : record.labelledObjects)
    {
        // Done even when no nested record follows, so that an empty list stays distinct from a
        // missing label: find gives an empty vector for the one and null for the other.
        children.addLabel(label);
        if (inAdvance != nullptr && label == inAdvance->label)
        {
            // A failure from the advance build is held back until its label's turn. Errors in
            // labels visited earlier thus come first, just as if everything had been built here in
            // order. If the record lacks the label, neither the objects nor the failure are used.
            if (inAdvance->failure)
            {
                std::rethrow_exception(inAdvance->failure);
            }
            // These come before any objects built from records still listed under the same label,
            // so the order is right only if they stand for the first records of that list.
            for (BuiltObject& built : inAdvance->built)
            {
                children.add(label, std::move(built));
            }
        }
        for (Record& nestedRecord : nestedRecords)
        {
            // The recursion does not pass on the advance objects: they belong to the outermost
            // record, even if a nested one uses the same label. A child is finished, and its own
            // children released, before its next sibling is started.
            children.add(label, builtTree(nestedRecord, pointers));
        }
    }
    // The record's own type and values are looked at only now. An error in a nested record is
    // therefore reported before a missing value, or even an invalid type, of the record that
    // contains it.
    BuiltObject built = KavrinoBuilders::specificBuilder(record, pointers, children);
    // With a consumed record, each finished level drops its nested records at once, so the records
    // shrink while the objects grow and a large set-up is not held twice in full. A const record
    // skips this at compile time.
    if constexpr (!std::is_const_v<Record>)
    {
        // Its builder has read them: their built objects are all that is needed from now on.
        record.labelledObjects.clear();
    }
    return built;
}

// The parts a cell owns on the heap and the sweeps read: strata, sorting, channel behaviour and sill.
struct OwnedCellParts
{
    // Filled by taking the old parts out of a cell. Whoever holds the vector of these decides when
    // the old memory is given back.
    std::vector<Grains> strata;
    std::unique_ptr<StrataSorting> strataSorting;
    std::unique_ptr<GeometricalChannelBehaviour> geometricalChannelBehaviour;
    std::unique_ptr<SillProperties> sillProperties;
};

// Gives every cell copies of its owned parts, one cell after another, and returns the parts they replace.
std::vector<OwnedCellParts> renewOwnedPartsInCellOrder(RegularRiverSystemProperties::CellVector& cells)
{
    // One element for each cell, walked in step with the cells by replacedParts. With no cells
    // both stay empty and the loop does not run.
    std::vector<OwnedCellParts> replaced(cells.size());
    auto replacedParts = replaced.begin();
    LargePages::Span copies;
    for (RiverReachProperties& cell : cells)
    {
        std::vector<Grains>& strata = cell.regularRiverReachProperties.strataPerUnitBedSurface;
        // The swap leaves the cell with an empty vector without storage, so the assignment after
        // it has to allocate a new block. Assigning the strata to themselves or to a vector with
        // enough capacity would have kept the old block and its place.
        replacedParts->strata.swap(strata);
        strata = replacedParts->strata;
        // The same sequence for each cell: strata, sorting, channel behaviour, sill. Keeping the
        // order gives successive cells a similar layout in memory.
        renewOwnedObject(cell.strataSorting, replacedParts->strataSorting, &StrataSorting::createStrataSortingPointerCopy);
        renewOwnedObject(cell.geometricalChannelBehaviour, replacedParts->geometricalChannelBehaviour,
                         &GeometricalChannelBehaviour::createGeometricalChannelBehaviourPointerCopy);
        renewOwnedObject(cell.sillProperties, replacedParts->sillProperties, &SillProperties::createSillPropertiesPointerCopy);
        // Counts the elements the vector holds, not its spare capacity. The span is collected over
        // all cells before any advice is given.
        copies.include(strata.data(), strata.size() * sizeof(Grains));
        copies.include(cell.strataSorting.get(), sizeof(StrataSorting));
        copies.include(cell.geometricalChannelBehaviour.get(), sizeof(GeometricalChannelBehaviour));
        copies.include(cell.sillProperties.get(), sizeof(SillProperties));
        ++replacedParts;
    }
    // The copies lie together and every sweep reaches them. Far more than a cell's parts take together
    // (a few KiB).
    constexpr std::size_t largestPartsPerCell = 64 * 1024;
    // The limit grows with the number of cells: 1000 cells allow 1000 * 65536 = 65,536,000 bytes,
    // or 62.5 MiB. A wider span would mean that the copies are scattered among other memory.
    copies.adviseWhereAtMost(cells.size() * largestPartsPerCell);
    // The old parts are returned instead of being freed here, since blocks freed during the loop
    // could be handed out again for later copies and break their order.
    return replaced;
}

// The river system of its built parts (taken over), bound to the overall parameters of the pointers record.
std::unique_ptr<RiverSystemProperties> riverSystemOf(std::unique_ptr<RegularRiverSystemProperties> regular,
                                                     std::unique_ptr<AdditionalRiverSystemProperties> additional,
                                                     const HighestOrderStructuresPointers& pointers)
{
    // The result is bound to this object and not to a copy made here, so the overall parameters
    // must be built before the river system and stay alive as long as it does.
    const OverallParameters& overallParameters = pointers.builtOverallParameters("RiverSystemProperties");
    return std::make_unique<RiverSystemProperties>(std::move(*regular), std::move(*additional), overallParameters);
}

// Record: const ConstructionVariables (read) or ConstructionVariables (its nested records consumed).
template <typename Record>
std::unique_ptr<RiverSystemProperties> builtRiverSystemProperties(Record& record,
                                                                  const HighestOrderStructuresPointers& pointers)
{
    // The regular part is built completely before the additional one, so its errors come first.
    // The template serves both public overloads: a const record is only read, while a mutable one
    // may give up its nested records during the builds.
    const MissingLabel missing = MissingLabel::neededFor("RiverSystemProperties");
    std::unique_ptr<RegularRiverSystemProperties> regular =
        buildNested<RegularRiverSystemProperties>(record, "regularRiverSystemProperties", missing, pointers);
    std::unique_ptr<AdditionalRiverSystemProperties> additional =
        buildNested<AdditionalRiverSystemProperties>(record, "additionalRiverSystemProperties", missing, pointers);
    return riverSystemOf(std::move(regular), std::move(additional), pointers);
}

} // namespace

BuiltObject KavrinoBuilders::generalBuilder(const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers)
{
    // The record is const here, so builtTree leaves it whole and it can be built from again.
    return builtTree(record, pointers);
}

BuiltObject KavrinoBuilders::generalBuilder(ConstructionVariables&& record, const HighestOrderStructuresPointers& pointers)
{
    // A named rvalue reference is an lvalue of non-const type, so this call picks the consuming
    // form of builtTree. Afterwards the record has no nested records left, but its plain values
    // are untouched.
    return builtTree(record, pointers);
}

// For callers that have built the objects of one label beforehand, for example in parallel. The
// vector is taken by value, so objects that are not handed to the tree are deleted when this
// returns or throws. Such a label should come with an empty list in the record; records left in it
// are built as well and added behind.
BuiltObject KavrinoBuilders::generalBuilder(ConstructionVariables&& record, const HighestOrderStructuresPointers& pointers,
                                            const std::string& builtLabel, std::vector<BuiltObject> built,
                                            const std::exception_ptr& failure)
{
    // Refers to the parameters of this function, which live until builtTree has returned.
    const BuiltInAdvance inAdvance{builtLabel, built, failure};
    return builtTree(record, pointers, &inAdvance);
}

BuiltObject KavrinoBuilders::specificBuilder(const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers,
                                             const BuiltChildren& children)
{
    const TypeRow* row = rowOf(record.interfaceOrCombinerType);
    // Covers values outside the enumeration as well as types that exist but may not be nested. It
    // has to precede the test for a null builder, which would describe the top-level types
    // wrongly.
    if (row == nullptr || hasNoBuilder(record.interfaceOrCombinerType))
    {
        throw std::string("Invalid type of combiners and interfaces for construction.");
    }
    if (row->build == nullptr)
    {
        // A strategy interface whose factory is still to come.
        throw "The build method for " + CombinerVariables::typeOfCombinersAndInterfacesToString(record.interfaceOrCombinerType) +
            " has not been implemented yet.";
    }
    // The children are only lent to the builder; the caller keeps them and releases them
    // afterwards.
    return row->build(record, pointers, children);
}

// Deletes an object known only by address and type. The address must be that of the class the type
// names: for an object held through another base class the cast from void* would give a wrong
// pointer.
void KavrinoBuilders::specificDelete(CombinerVariables::TypesOfCombinersAndInterfaces type, void* object)
{
    const TypeRow* row = rowOf(type);
    // The type is checked before the address, so an invalid type is reported even when there is
    // nothing to delete.
    if (row == nullptr || hasNoDeletion(type))
    {
        throw std::string("Invalid type of combiners and interfaces for deletion");
    }
    // Deleting null does nothing, as with the delete operator. This also holds for types without a
    // deleter, which throw only for a real object.
    if (object == nullptr)
    {
        return;
    }
    if (row->destroy == nullptr)
    {
        // No object of a type without a row can have been built.
        throw std::string("Invalid type of combiners and interfaces for deletion");
    }
    row->destroy(object);
}

// Top-level objects ------------------------------------------------------------------------------

std::unique_ptr<OverallParameters> KavrinoBuilders::overallParametersBuilder(const ConstructionVariables& record,
                                                                             const HighestOrderStructuresPointers&,
                                                                             const TimeStepReportSetting& setting)
{
    // This record has only plain values, so the reader gets no children. The values are read into
    // locals one by one because C++ leaves the evaluation order of function arguments open; read
    // inside the constructor call, it would be undetermined which of several missing labels is
    // reported.
    const RecordReader read(record);
    const MissingLabel missing = MissingLabel::neededFor("OverallParameters");
    const double densityWater = read.required<double>("densityWater", missing);
    const double densitySediment = read.required<double>("densitySediment", missing);
    const double poreVolumeFraction = read.required<double>("poreVolumeFraction", missing);
    const double gravityAcceleration = read.required<double>("gravityAcceleration", missing);
    const double angleOfReposeInDegree = read.required<double>("angleOfReposeInDegree", missing);
    std::vector<double> fractionalGrainDiameters = read.requiredList<double>("fractionalGrainDiameters", missing);
    const double currentTimeStepLengthInSeconds = read.required<double>("currentTimeStepLengthInSeconds", missing);
    const double elapsedSeconds = read.required<double>("elapsedSeconds", missing);
    const double finishSeconds = read.required<double>("finishSeconds", missing);
    const double courantFriedrichsLewyNumber = read.required<double>("courantFriedrichsLewyNumber", missing);
    const double timeStepThresholdForTerminatingSimulation =
        read.required<double>("timeStepThresholdForTerminatingSimulation", missing);
    // The only value here that a record may leave out; 1.0 is the neutral value for a factor.
    const double timeStepFactor = read.optional<double>("timeStepFactor", 1.0);
    const bool updateRegularPropertiesAfterInitialisation =
        read.required<bool>("updateRegularPropertiesAfterInitialisation", missing);
    const bool updateAdditionalRiverReachPropertiesAfterInitialisation =
        read.required<bool>("updateAdditionalRiverReachPropertiesAfterInitialisation", missing);
    const bool updateOutputMethodsAfterInitialisation = read.required<bool>("updateOutputMethodsAfterInitialisation", missing);
    // The report setting is handed through from the caller and has no label in the record.
    return std::make_unique<OverallParameters>(
        densityWater, densitySediment, poreVolumeFraction, gravityAcceleration, angleOfReposeInDegree,
        std::move(fractionalGrainDiameters), currentTimeStepLengthInSeconds, elapsedSeconds, finishSeconds,
        courantFriedrichsLewyNumber, timeStepThresholdForTerminatingSimulation, timeStepFactor,
        updateRegularPropertiesAfterInitialisation, updateAdditionalRiverReachPropertiesAfterInitialisation,
        updateOutputMethodsAfterInitialisation, setting);
}

std::unique_ptr<RiverSystemProperties> KavrinoBuilders::riverSystemPropertiesBuilder(const ConstructionVariables& record,
                                                                                     const HighestOrderStructuresPointers& pointers)
{
    return builtRiverSystemProperties(record, pointers);
}

std::unique_ptr<RiverSystemProperties> KavrinoBuilders::riverSystemPropertiesBuilder(ConstructionVariables&& record,
                                                                                     const HighestOrderStructuresPointers& pointers)
{
    // Although declared as an rvalue reference, the record is an lvalue here, which selects the
    // form that may consume its nested records.
    return builtRiverSystemProperties(record, pointers);
}

std::unique_ptr<RiverSystemProperties> KavrinoBuilders::riverSystemPropertiesRebuiltFrom(
    std::unique_ptr<RiverSystemProperties> source, const HighestOrderStructuresPointers& pointers)
{
    // As generalBuilder on the record: the cells in the record's order, then the network of them. Each
    // cell is rebuilt in its own place and the network is built anew in the same storage, so that no
    // second vector of cells is ever alive beside it. The rebuilt cell is copied into its place: the copy's
    // parts lie together, allocated in the order of the cells, which the time loop visits millions of times.
    RegularRiverSystemProperties& sourceNetwork = source->regularRiverSystemProperties;
    for (RiverReachProperties& cell : sourceNetwork.cellProperties)
    {
        // Margin cells are left as they are, since they are removed further down and derived again
        // from their neighbours; rebuilding them would be wasted work.
        if (cell.upstreamMarginCell || cell.downstreamMarginCell)
        {
            continue;
        }
        // Takes the cell through its record and back, so the result is what a saved and reloaded
        // cell would be. The record is a temporary and is consumed on the way. The label serves
        // only for the message if the object is not a RiverReachProperties.
        const std::unique_ptr<RiverReachProperties> rebuilt =
            generalBuilder(sourceNetwork.createConstructionVariablesOfCell(cell), pointers)
                .release<RiverReachProperties>("cellProperties");
        // Assigning into the existing element keeps the vector's storage. The rebuilt cell is
        // freed at the end of this pass, so at most one cell exists twice at a time.
        cell = *rebuilt;
    }
    // Must be made while the source still exists. The additional properties pass through a record
    // like the cells, but are built only after the source has gone.
    ConstructionVariables additionalRecord = source->additionalRiverSystemProperties.createConstructionVariables();
    // The cells are taken out of the network before the source is reset. From the reset on,
    // sourceNetwork refers to a deleted object and must not be used.
    std::vector<RiverReachProperties> cells = sourceNetwork.releaseCells();
    source.reset();
    // The margin cells are made anew from the rebuilt reaches they border.
    cells.erase(std::remove_if(cells.begin(), cells.end(),
                               [](const RiverReachProperties& cell)
                               { return cell.upstreamMarginCell || cell.downstreamMarginCell; }),
                cells.end());
    // By now only inner cells are left: from margin, A, B, margin the network receives A, B.
    // Moving the vector hands over its storage, so the cells stay where they were rebuilt.
    auto regular = std::make_unique<RegularRiverSystemProperties>(std::move(cells));
    std::unique_ptr<AdditionalRiverSystemProperties> additional =
        generalBuilder(std::move(additionalRecord), pointers)
            .release<AdditionalRiverSystemProperties>("additionalRiverSystemProperties");
    // The rebuilding leaves each cell's parts among the blocks of its records. Copied anew in the order of
    // the cells, while the parts they replace are still held, the parts of successive cells lie in
    // successive blocks, which the sweeps then walk in order.
    const std::vector<OwnedCellParts> replaced =
        renewedOnThreadOfItsOwn([&regular] { return renewOwnedPartsInCellOrder(regular->cellProperties); });
    // The replaced parts are freed only when this function ends, after the river system has been
    // put together, so none of their blocks can be reused among the new copies.
    return riverSystemOf(std::move(regular), std::move(additional), pointers);
}

// State containers -------------------------------------------------------------------------------

std::unique_ptr<RegularRiverReachProperties> KavrinoBuilders::regularRiverReachPropertiesBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    // Reads values and children in a fixed order, which decides which missing label is reported
    // first. Nothing is taken from the children until all reads have succeeded. The references to
    // Grains below point into the children and are valid only until this builder returns.
    const RecordReader read(record, children);
    const MissingLabel missing = MissingLabel::neededFor("RegularRiverReachProperties");
    const double elevation = read.required<double>("elevation", missing);
    const bool sillOccurence = read.required<bool>("sillOccurence", missing);
    const double sillTopEdgeElevation = read.required<double>("sillTopEdgeElevation", missing);
    const double length = read.required<double>("length", missing);
    const double discharge = read.required<double>("discharge", missing);
    const double flowVelocity = read.required<double>("flowVelocity", missing);
    const double maximumWaterdepth = read.required<double>("maximumWaterdepth", missing);
    const double bedShearStress = read.required<double>("bedShearStress", missing);
    const double activeWidth = read.required<double>("activeWidth", missing);
    // Pointers in the order of the records, which becomes the order of the strata in the new
    // object.
    const std::vector<Grains*> strata = read.requiredChildList<Grains>("strataPerUnitBedSurface", missing);
    const double bedslope = read.required<double>("bedslope", missing);
    const double waterEnergyslope = read.required<double>("waterEnergyslope", missing);
    const double sedimentEnergyslope = read.required<double>("sedimentEnergyslope", missing);
    const double unreducedSedimentEnergyslope = read.required<double>("unreducedSedimentEnergyslope", missing);
    const double waterVolumeChangeRate = read.required<double>("waterVolumeChangeRate", missing);
    const double waterVolumeChange = read.required<double>("waterVolumeChange", missing);
    // The dereference relies on requiredChild throwing for a missing label instead of returning
    // null. The same holds for the five mixtures after it.
    const Grains& erosionRate = *read.requiredChild<Grains>("erosionRate", missing);
    const Grains& depositionRate = *read.requiredChild<Grains>("depositionRate", missing);
    const Grains& erosion = *read.requiredChild<Grains>("erosion", missing);
    const Grains& deposition = *read.requiredChild<Grains>("deposition", missing);
    const Grains& erosionPerUnitBedSurface = *read.requiredChild<Grains>("erosionPerUnitBedSurface", missing);
    const Grains& depositionPerUnitBedSurface = *read.requiredChild<Grains>("depositionPerUnitBedSurface", missing);
    // Its address goes into the new reach, so the overall parameters have to exist already and
    // must not be moved or deleted while the reach is in use.
    const OverallParameters& overallParameters = pointers.builtOverallParameters("RegularRiverReachProperties");

    // The strata are moved, not copied, which empties the children. That is acceptable because
    // they are deleted right after this builder and nothing reads them again. It comes last, after
    // every step that may report a missing value.
    const std::vector<Grains> strataPerUnitBedSurface = RecordReader::movedOutOf(strata);
    return std::make_unique<RegularRiverReachProperties>(
        &overallParameters, elevation, length, sillOccurence, sillTopEdgeElevation, discharge, flowVelocity,
        maximumWaterdepth, bedShearStress, activeWidth, strataPerUnitBedSurface, bedslope, waterEnergyslope,
        sedimentEnergyslope, unreducedSedimentEnergyslope, waterVolumeChangeRate, waterVolumeChange, erosionRate,
        depositionRate, erosion, deposition, erosionPerUnitBedSurface, depositionPerUnitBedSurface);
}

std::unique_ptr<RiverReachProperties> KavrinoBuilders::riverReachPropertiesBuilder(const ConstructionVariables& record,
                                                                                   const HighestOrderStructuresPointers& pointers,
                                                                                   const BuiltChildren& children)
{
    const RecordReader read(record, children);
    const MissingLabel missing = MissingLabel::neededFor("RiverReachProperties");
    // Both IDs are taken as they stand; whether the downstream cell exists cannot be told from a
    // single cell's record.
    const int cellID = read.required<int>("cellID", missing);
    const int downstreamCellID = read.required<int>("downstreamCellID", missing);
    // The regular and additional parts come as references and the three strategies after them as
    // pointers. All five still belong to the children, so the new cell has to hold copies of its
    // own.
    const RegularRiverReachProperties& regular =
        *read.requiredChild<RegularRiverReachProperties>("regularRiverReachProperties", missing);
    const AdditionalRiverReachProperties& additional =
        *read.requiredChild<AdditionalRiverReachProperties>("additionalRiverReachProperties", missing);
    const StrataSorting* strataSorting = read.requiredChild<StrataSorting>("strataSorting", missing);
    const GeometricalChannelBehaviour* geometricalChannelBehaviour =
        read.requiredChild<GeometricalChannelBehaviour>("geometricalChannelBehaviour", missing);
    const SillProperties* sillProperties = read.requiredChild<SillProperties>("sillProperties", missing);
    // Not const, unlike in the builder of the regular properties, because the cell is given a
    // pointer through which the parameters can be changed.
    OverallParameters& overallParameters = pointers.builtOverallParameters("RiverReachProperties");
    return std::make_unique<RiverReachProperties>(cellID, downstreamCellID, regular, additional, strataSorting,
                                                  geometricalChannelBehaviour, sillProperties, &overallParameters);
}

std::unique_ptr<RegularRiverSystemProperties> KavrinoBuilders::regularRiverSystemPropertiesBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers&, const BuiltChildren& children)
{
    const RecordReader read(record, children);
    // The order of the nested records becomes the order of the cells in the network.
    const std::vector<RiverReachProperties*> cells = read.requiredChildList<RiverReachProperties>(
        "cellProperties", MissingLabel::neededFor("RegularRiverSystemProperties"));
    // Copies (taken over by the network): they lie together, unlike the children among what building them left.
    return std::make_unique<RegularRiverSystemProperties>(RecordReader::copiesOf(cells));
}

std::unique_ptr<AdditionalRiverReachProperties> KavrinoBuilders::additionalRiverReachPropertiesBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers&, const BuiltChildren& children)
{
    const RecordReader read(record, children);
    // The pointers in this list belong to the children and are deleted after this builder, so the
    // container must copy the objects behind them. An empty list is accepted as long as the label
    // is present.
    return std::make_unique<AdditionalRiverReachProperties>(read.requiredChildList<AdditionalRiverReachPropertyType>(
        "constitutingAdditionalRiverReachPropertyTypes", MissingLabel::neededFor("AdditionalRiverReachProperties")));
}

std::unique_ptr<AdditionalRiverSystemProperties> KavrinoBuilders::additionalRiverSystemPropertiesBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers&, const BuiltChildren& children)
{
    const RecordReader read(record, children);
    // Works like the builder for a single reach, with the property types of the whole system: the
    // pointers are lent, so the container has to copy what they point to.
    return std::make_unique<AdditionalRiverSystemProperties>(read.requiredChildList<AdditionalRiverSystemPropertyType>(
        "constitutingAdditionalRiverSystemPropertyTypes", MissingLabel::neededFor("AdditionalRiverSystemProperties")));
}

std::unique_ptr<Grains> KavrinoBuilders::grainsBuilder(const ConstructionVariables& record,
                                                       const HighestOrderStructuresPointers&, const BuiltChildren& children)
{
    const RecordReader read(record, children);
    // The mixture is made of all grain types in the order of their records. They too are only lent
    // by the children and must be copied.
    return std::make_unique<Grains>(
        read.requiredChildList<GrainType>("constitutingGrainTypes", MissingLabel::neededFor("Grains")));
}

std::unique_ptr<TimeSeriesEntry> KavrinoBuilders::timeSeriesEntryBuilder(const ConstructionVariables& record,
                                                                         const HighestOrderStructuresPointers&,
                                                                         const BuiltChildren& children)
{
    const RecordReader read(record, children);
    // The time is required for both forms of an entry and is read first, so its absence is
    // reported before that of the value.
    const double elapsedSeconds =
        read.required<double>("elapsedSeconds", MissingLabel::neededFor("a TimeSeriesEntry."));
    // A number wins over a mixture given as well.
    const std::optional<double> doubleValue = read.optional<double>("doubleValue");
    // Returns before grainsValue is looked up, so a missing mixture is no error here. A mixture
    // that is given has nevertheless been built with the other nested records, and a mistake in it
    // still makes the entry fail.
    if (doubleValue)
    {
        return std::make_unique<TimeSeriesEntry>(elapsedSeconds, *doubleValue);
    }
    // Reached only without a number, which is why the message names both variables.
    const Grains& grainsValue = *read.requiredChild<Grains>(
        "grainsValue",
        MissingLabel::text("Either the variable doubleValue or the variable grainsValue is needed for the construction of a TimeSeriesEntry."));
    return std::make_unique<TimeSeriesEntry>(elapsedSeconds, grainsValue);
}

std::unique_ptr<TimeSeries> KavrinoBuilders::timeSeriesBuilder(const ConstructionVariables& record,
                                                               const HighestOrderStructuresPointers& pointers,
                                                               const BuiltChildren& children)
{
    const RecordReader read(record, children);
    const MissingLabel missing = MissingLabel::neededFor("a TimeSeries.");
    const int userCellID = read.required<int>("userCellID", missing);
    const bool margin = read.required<bool>("margin", missing);
    // The text is turned into the enumeration value while reading, so an unknown property name
    // shows up here and not when the series is first used.
    const CombinerVariables::TypesOfRegularRiverReachProperties property =
        read.requiredParsed("property", missing, &CombinerVariables::stringToTypeOfRegularRiverReachProperties);
    // The entries keep the order of their records; they are not sorted by time here.
    const std::vector<TimeSeriesEntry*> entries = read.requiredChildList<TimeSeriesEntry>("timeSeries", missing);
    const bool surplusInsteadOfAbsoluteValues = read.optional<bool>("surplusInsteadOfAbsoluteValues", false);
    // Where and when a surplus is added cannot be guessed; absolute values need no answer.
    const bool finalInsteadOfInitialAdding =
        surplusInsteadOfAbsoluteValues
            ? read.required<bool>("finalInsteadOfInitialAdding",
                                  MissingLabel::neededFor("a TimeSeries if it is surplusInsteadOfAbsoluteValues."))
            : read.optional<bool>("finalInsteadOfInitialAdding", false);
    // The river system must be complete before any time series is built, because the series is
    // given the network of its cells.
    const RiverSystemProperties& riverSystemProperties = pointers.builtRiverSystemProperties("TimeSeries");

    // Copies, so the children stay intact until they are released. The network, by contrast, is
    // passed on as the existing object and not copied here.
    const std::vector<TimeSeriesEntry> timeSeries = RecordReader::copiesOf(entries);
    return std::make_unique<TimeSeries>(userCellID, margin, property, timeSeries, surplusInsteadOfAbsoluteValues,
                                        finalInsteadOfInitialAdding, riverSystemProperties.regularRiverSystemProperties);
}

} // namespace Kavrino
