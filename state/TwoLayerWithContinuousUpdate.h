#pragma once

#include <string>
#include <vector>

#include "foundation/Grains.h"
#include "state/StrataSorting.h"

namespace Kavrino
{

// Exactly two layers; the active layer is restored to its target thickness on every call.
class TwoLayerWithContinuousUpdate : public StrataSorting
{
public:
    TwoLayerWithContinuousUpdate(double layerThickness, bool dynamicLayerThickness, double layerThicknessFactor,
                                 double referenceGrainSizePercentile);
    ~TwoLayerWithContinuousUpdate() override;

    // Final: the sorting asks for it on every call, directly.
    void updateLayerThickness(const RegularRiverReachProperties& regularRiverReachProperties) final;
    StrataSorting* createStrataSortingPointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<StrataSorting>& description();
    bool sortStrata(RegularRiverReachProperties& regularRiverReachProperties, int cellID) override;
    virtual void sortMaterialUpward(std::vector<Grains>& strata, double activeLayerVolume, double sublayerVolume,
                                    const RegularRiverReachProperties& regularRiverReachProperties, int cellID);
    virtual void sortMaterialDownward(std::vector<Grains>& strata, double activeLayerVolume, double sublayerVolume,
                                      int cellID);

protected:
    // The layer factor of a thickness that does not follow the bed material.
    static constexpr double fixedLayerThicknessFactor = 1.0;
    // Shared with the realisations that differ only in what moves: the four layer values in reading
    // order, and in the order they are reported.
    static std::vector<ParameterDescription> twoLayerParameters();
    static std::vector<std::string> twoLayerReportOrder();
    // What moves between the layers is formed in mixtures shared by the sortings of all cells, one set
    // per thread: a cell carries none of its own, and the few in use stay in the caches. Shaped like
    // model on a thread's first call, so that later calls of the same layout allocate nothing.
    struct ExchangeMixtures
    {
        Grains::Scratch scaled;
        Grains::Scratch removed;
        Grains::Scratch rising;
        bool shaped = false;
    };
    static ExchangeMixtures& exchangeMixtures(const Grains& model);
    // Moves strata[from] * factor / divisor, capped fraction by fraction by what that layer holds, onto
    // strata[to]; formed in the exchange mixtures.
    static void moveShareBetweenLayers(std::vector<Grains>& strata, std::size_t from, std::size_t to, double factor, double divisor);

    bool dynamicLayerThickness;
    double layerThicknessFactor;
    double referenceGrainSizePercentile;
};

} // namespace Kavrino
