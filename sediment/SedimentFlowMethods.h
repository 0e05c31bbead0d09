#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/FlowTypeMethods.h"
#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"
#include "foundation/Grains.h"
#include "sediment/SedimentFlowTypeMethods.h"

namespace Kavrino
{

// The flow type of the sediment. Holds the kinds of sediment transport (at most one of each type):
// the erosion rate of a cell is the sum of the kinds' rates, the time step the smallest of theirs,
// and every other per-cell operation is performed once, by the first kind, on the cell's totals.
class SedimentFlowMethods : public FlowTypeMethods
{
public:
    using SedimentFlowMethodsTypes = std::vector<std::unique_ptr<SedimentFlowTypeMethods>>;
    using SedimentFlowMethodsTypeIterator = SedimentFlowMethodsTypes::iterator;
    using SedimentFlowMethodsTypeConstIterator = SedimentFlowMethodsTypes::const_iterator;

    // No kinds, flag false.
    SedimentFlowMethods();
    // The caller keeps its kinds; this object holds copies in the given order.
    SedimentFlowMethods(const std::vector<SedimentFlowTypeMethods*>& constitutingSedimentFlowMethodsTypes,
                        bool updateErosionRatesInMarginCells);
    // From a flow type known by the interface only; anything but a sediment flow is refused.
    explicit SedimentFlowMethods(const FlowTypeMethods* flowTypeMethods);
    // The flow type as sediment flow methods, lent; of another type or class it throws
    // "Action on not matching types of flow methods".
    static const SedimentFlowMethods& asSedimentFlowMethods(const FlowTypeMethods* flowTypeMethods);
    SedimentFlowMethods(const SedimentFlowMethods& other);
    SedimentFlowMethods& operator=(const SedimentFlowMethods&) = delete;

    FlowTypeMethods* createFlowTypeMethodsPointerCopy() const override;
    ~SedimentFlowMethods() override;
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<FlowTypeMethods>& description();
    void calculateChangeRate(RiverReachProperties& cell) const override;
    void handDownChangeRate(RiverReachProperties& cell) const override;
    void updateChangeRateDependingParameters(RiverReachProperties& cell) const override;
    double calculateTimeStep(const RiverSystemProperties& system) const override;
    void calculateChange(RiverReachProperties& cell, double timeStep) const override;
    void handDownChange(RiverReachProperties& cell) const override;
    void applyChange(RiverReachProperties& cell) const override;
    void updateOtherParameters(RiverReachProperties& cell) const override;
    void handDownOtherParameters(RiverReachProperties& cell) const override;

    SedimentFlowMethodsTypeIterator getSingleSedimentFlowMethodsTypeIterator(CombinerVariables::TypesOfSedimentFlowMethods typeOfSedimentFlowMethods);
    SedimentFlowMethodsTypeConstIterator getSingleSedimentFlowMethodsTypeConstIterator(CombinerVariables::TypesOfSedimentFlowMethods typeOfSedimentFlowMethods) const;
    // The caller owns the returned copy.
    SedimentFlowTypeMethods* createPointerCopyOfSingleSedimentFlowTypeMethods(CombinerVariables::TypesOfSedimentFlowMethods typeOfSedimentFlowMethods) const;
    SedimentFlowMethodsTypeIterator getBeginSedimentFlowMethodsTypeIterator();
    SedimentFlowMethodsTypeIterator getEndSedimentFlowMethodsTypeIterator();
    SedimentFlowMethodsTypeConstIterator getBeginSedimentFlowMethodsTypeConstIterator() const;
    SedimentFlowMethodsTypeConstIterator getEndSedimentFlowMethodsTypeConstIterator() const;
    int getNumberOfSedimentFlowMethodsTypes() const;
    std::vector<CombinerVariables::TypesOfSedimentFlowMethods> getTypesOfSedimentFlowMethods() const;
    std::vector<std::string> getTypesOfSedimentFlowMethodsAsString() const;
    CombinerVariables::TypesOfFlowMethods getTypeOfFlowMethods() const;
    std::string getTypeOfFlowMethodsAsString() const;
    // Same kinds in the same order.
    bool matchingTypesOfSedimentFlowMethods(const SedimentFlowMethods& other) const;

    // Refuses two kinds of one type before anything is copied; copies in the given order.
    static SedimentFlowMethodsTypes forConstructorsCheckAndCopySingleSedimentFlowMethodsTypes(
        const std::vector<SedimentFlowTypeMethods*>& constitutingSedimentFlowMethodsTypes);

    bool updateErosionRatesInMarginCells;

private:
    // The kind that performs the per-cell operations; an empty list gives the standard range error.
    const SedimentFlowTypeMethods& firstSedimentFlowMethodsType() const;

    SedimentFlowMethodsTypes constitutingSedimentFlowMethodsTypes;
    // The sum of the kinds' erosion rates, reused from cell to cell; no state between calls.
    mutable Grains::Scratch total;
    // Zeros of one grain type of a cell's active layer: the sum of a single kind's rate, formed in place.
    mutable Grains::Scratch zeros;

    // Whether the one kind's rate becomes the sum in place: an active layer of one grain type without
    // state of its kind, so that the sum, laid out as the active layer, differs from the rate in its
    // values only.
    static bool sumsInPlace(const Grains& activeLayer);
};

} // namespace Kavrino
