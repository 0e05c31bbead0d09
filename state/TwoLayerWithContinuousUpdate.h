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

    void updateLayerThickness(const RegularRiverReachProperties& regularRiverReachProperties) override;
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
    // Gives the reused mixtures the strata's layout on the first sorting call, whether it moves
    // anything or not, so that a later call allocates nothing.
    virtual void shapeScratchMixtures(const Grains& model);

    bool dynamicLayerThickness;
    double layerThicknessFactor;
    double referenceGrainSizePercentile;
    // What moves between the layers, reused from sorting to sorting.
    Grains::Scratch scaled;
    Grains::Scratch removed;

private:
    // Whether shapeScratchMixtures was called; a copy holds scratch mixtures of its own, not yet shaped.
    struct ShapedFlag
    {
        ShapedFlag() = default;
        ShapedFlag(const ShapedFlag&) {}
        ShapedFlag& operator=(const ShapedFlag&) { return *this; }
        bool shaped = false;
    };
    ShapedFlag scratchMixtures;
};

} // namespace Kavrino
