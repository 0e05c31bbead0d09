#pragma once

#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "construction/BuiltObject.h"
#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"
#include "foundation/TimeStepReportSetting.h"

namespace Kavrino
{

class HighestOrderStructuresPointers;
class OverallParameters;

// Turns trees of construction records into objects, bottom-up: every nested record is built before
// its parent, whose builder receives the built children (lent) and copies what it keeps; the
// children are deleted as soon as it returns, and also when any build of the tree fails. Every result
// belongs to the caller. A builder that binds to a top-level object reads it from the pointers record
// and fails with a message naming it when it is not built yet.
//
// One table, indexed by record type, gives each type its builder and its deletion. A new buildable
// type: its builder here (a container) or its factory in KavrinoInterfaceRealisationBuilders (a
// strategy interface), and one row in that table.
class KavrinoBuilders
{
public:
    KavrinoBuilders() = delete;

    // Builds the nested records (labels in ascending order, each list in order, each record with all
    // its descendants first), then the record itself. Every nested record is built, also under labels
    // that its parent never reads, so one unbuildable record anywhere fails the whole tree.
    static BuiltObject generalBuilder(const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers);
    // The same, consuming the record: the nested records of every record of the tree are released as
    // soon as that record is built, so that a network is never held whole both as records and built.
    // What is left holds the records' own values, without nested records.
    static BuiltObject generalBuilder(ConstructionVariables&& record, const HighestOrderStructuresPointers& pointers);
    // The same, the objects of one label of the record (not of its nested records) built already:
    // they are taken up before that label's records are built, or `failure`, where set, is thrown there.
    static BuiltObject generalBuilder(ConstructionVariables&& record, const HighestOrderStructuresPointers& pointers,
                                      const std::string& builtLabel, std::vector<BuiltObject> built,
                                      const std::exception_ptr& failure);
    // generalBuilder on a record of a tree that is consumed (ConstructionVariables) or read (const).
    template <typename Record>
    static BuiltObject generalBuilderFor(Record& record, const HighestOrderStructuresPointers& pointers)
    {
        if constexpr (std::is_const_v<Record>)
            return generalBuilder(record, pointers);
        else
            return generalBuilder(std::move(record), pointers);
    }
    // Builds one record from its built children, chosen by the record's type. Types without a builder
    // (the top-level ones among them) throw "Invalid type of combiners and interfaces for construction.".
    static BuiltObject specificBuilder(const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers,
                                       const BuiltChildren& children);
    // Deletes an object built for a record of that type (null is ignored); for a type that no
    // object is built for, throws "Invalid type of combiners and interfaces for deletion".
    static void specificDelete(CombinerVariables::TypesOfCombinersAndInterfaces type, void* object);

    // The output of a run: every record under constitutingOutputMethodTypes built in order (an
    // empty list gives no output method). The output methods bind to the other four top-level
    // objects of the pointers record.
    static std::unique_ptr<OutputMethods> outputMethodsBuilder(const ConstructionVariables& record,
                                                               const HighestOrderStructuresPointers& pointers);

    // Top-level objects: they build the nested records they read themselves and read no others.
    // Reads no pointer. The report setting is the program's, never read from a record.
    static std::unique_ptr<OverallParameters> overallParametersBuilder(
        const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers,
        const TimeStepReportSetting& setting = TimeStepReportSettings::kavrino);
    // Binds the river system to the overall parameters of the pointers record.
    static std::unique_ptr<RiverSystemProperties> riverSystemPropertiesBuilder(const ConstructionVariables& record,
                                                                               const HighestOrderStructuresPointers& pointers);
    // The same, consuming the record's nested records (as generalBuilder does).
    static std::unique_ptr<RiverSystemProperties> riverSystemPropertiesBuilder(ConstructionVariables&& record,
                                                                               const HighestOrderStructuresPointers& pointers);
    // What riverSystemPropertiesBuilder builds from the record of a built river system, built from
    // the record of one cell at a time so that the network's whole record is never held. Each cell
    // of `source` is replaced by its rebuilt copy where it lies, `source` is deleted, and the rebuilt
    // cells become a network in the storage that held them.
    static std::unique_ptr<RiverSystemProperties> riverSystemPropertiesRebuiltFrom(
        std::unique_ptr<RiverSystemProperties> source, const HighestOrderStructuresPointers& pointers);

    // Binds to nothing; the standard set-up reader builds it before the river system.
    static std::unique_ptr<OverallMethods> overallMethodsBuilder(const ConstructionVariables& record,
                                                                 const HighestOrderStructuresPointers& pointers);
    // Binds the method tree to the river system properties and the overall methods of the pointers
    // record; every reach of the river system needs exactly one set of reach methods.
    static std::unique_ptr<RiverSystemMethods> riverSystemMethodsBuilder(const ConstructionVariables& record,
                                                                         const HighestOrderStructuresPointers& pointers);
    // The same, consuming the record's nested records (as generalBuilder does).
    static std::unique_ptr<RiverSystemMethods> riverSystemMethodsBuilder(ConstructionVariables&& record,
                                                                         const HighestOrderStructuresPointers& pointers);
    // The same, the reach methods built already from the records of the list "riverReachMethods" in
    // list order (`reachFailure` the first failure of building them), which the record holds no
    // longer: they are taken up, or the failure thrown, where the list would be built.
    static std::unique_ptr<RiverSystemMethods> riverSystemMethodsBuilder(ConstructionVariables&& record,
                                                                         const HighestOrderStructuresPointers& pointers,
                                                                         std::vector<BuiltObject> riverReachMethods,
                                                                         const std::exception_ptr& reachFailure);

    // State containers. Cells and their regular properties bind to the overall parameters, time
    // series resolve their cell in the river system properties of the pointers record.
    static std::unique_ptr<RegularRiverReachProperties> regularRiverReachPropertiesBuilder(
        const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children);
    static std::unique_ptr<RiverReachProperties> riverReachPropertiesBuilder(const ConstructionVariables& record,
                                                                             const HighestOrderStructuresPointers& pointers,
                                                                             const BuiltChildren& children);
    static std::unique_ptr<RegularRiverSystemProperties> regularRiverSystemPropertiesBuilder(
        const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children);
    static std::unique_ptr<AdditionalRiverReachProperties> additionalRiverReachPropertiesBuilder(
        const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children);
    static std::unique_ptr<AdditionalRiverSystemProperties> additionalRiverSystemPropertiesBuilder(
        const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children);
    static std::unique_ptr<Grains> grainsBuilder(const ConstructionVariables& record,
                                                 const HighestOrderStructuresPointers& pointers,
                                                 const BuiltChildren& children);
    static std::unique_ptr<TimeSeriesEntry> timeSeriesEntryBuilder(const ConstructionVariables& record,
                                                                   const HighestOrderStructuresPointers& pointers,
                                                                   const BuiltChildren& children);
    static std::unique_ptr<TimeSeries> timeSeriesBuilder(const ConstructionVariables& record,
                                                         const HighestOrderStructuresPointers& pointers,
                                                         const BuiltChildren& children);

    // Method containers. Reach methods bind to their cell in the river system properties and to the
    // overall methods of the pointers record.
    static std::unique_ptr<RegularRiverReachMethods> regularRiverReachMethodsBuilder(
        const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children);
    static std::unique_ptr<RiverReachMethods> riverReachMethodsBuilder(const ConstructionVariables& record,
                                                                       const HighestOrderStructuresPointers& pointers,
                                                                       const BuiltChildren& children);
    // Refuses reach methods given twice for one reach, or none for a reach of the river system
    // properties of the pointers record: either would leave a reach calculated twice or never.
    static std::unique_ptr<RegularRiverSystemMethods> regularRiverSystemMethodsBuilder(
        const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children);
    static std::unique_ptr<AdditionalRiverSystemMethods> additionalRiverSystemMethodsBuilder(
        const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children);
    static std::unique_ptr<FlowMethods> flowMethodsBuilder(const ConstructionVariables& record,
                                                           const HighestOrderStructuresPointers& pointers,
                                                           const BuiltChildren& children);
    static std::unique_ptr<SedimentFlowMethods> sedimentFlowMethodsBuilder(const ConstructionVariables& record,
                                                                           const HighestOrderStructuresPointers& pointers,
                                                                           const BuiltChildren& children);
    static std::unique_ptr<ChangeRateModifiersForSingleFlowMethod> changeRateModifiersForSingleFlowMethodBuilder(
        const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children);
    static std::unique_ptr<AdditionalRiverReachMethods> additionalRiverReachMethodsBuilder(
        const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children);
    static std::unique_ptr<ChangeRateModifiers> changeRateModifiersBuilder(const ConstructionVariables& record,
                                                                           const HighestOrderStructuresPointers& pointers,
                                                                           const BuiltChildren& children);
};

} // namespace Kavrino
