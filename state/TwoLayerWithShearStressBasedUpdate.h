#pragma once

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/Grains.h"
#include "state/TwoLayerWithContinuousUpdate.h"
#include "state/TwoLayerWithShearStressBasedUpdate_BaseDataForSublayerInfluence.h"

namespace Kavrino
{

// A sediment strategy, held here by pointer only: the state floor does not include sediment headers.
class CalcThresholdForInitiationOfBedloadMotion;

// Two layers whose exchange follows the bed shear stress: rising material carries the sublayer's
// composition only to the degree that the flow breaks up the bed surface; sinking material keeps
// the active layer's composition and joins the sublayer with the sublayer's own (or remembered) one.
// Total volume is conserved; the volume of each fraction only when the surface is fully broken up.
class TwoLayerWithShearStressBasedUpdate : public TwoLayerWithContinuousUpdate
{
public:
    // Break-up data derived per cell; usePredefinedBreakUpConditions must be false here.
    TwoLayerWithShearStressBasedUpdate(const CalcThresholdForInitiationOfBedloadMotion* thresholdCalculationMethod,
                                       bool dynamicBreakUpConditions, bool usePredefinedBreakUpConditions,
                                       double layerThickness, bool dynamicLayerThickness, double layerThicknessFactor,
                                       double referenceGrainSizePercentile);
    TwoLayerWithShearStressBasedUpdate(const CalcThresholdForInitiationOfBedloadMotion* thresholdCalculationMethod,
                                       bool dynamicBreakUpConditions, bool usePredefinedBreakUpConditions,
                                       double referenceMedianDiameter, double thetaCriticalForActiveLayer,
                                       double thetaCriticalForSublayer, double layerThickness,
                                       bool dynamicLayerThickness, double layerThicknessFactor,
                                       double referenceGrainSizePercentile);
    // Takes every value as given, the per-cell caches included.
    TwoLayerWithShearStressBasedUpdate(
        const CalcThresholdForInitiationOfBedloadMotion* thresholdCalculationMethod, bool dynamicBreakUpConditions,
        bool usePredefinedBreakUpConditions,
        const TwoLayerWithShearStressBasedUpdate_BaseDataForSublayerInfluence& predefinedBaseDataForSublayerInfluence,
        double layerThickness, bool dynamicLayerThickness, double layerThicknessFactor,
        double referenceGrainSizePercentile, const std::map<int, Grains>& lastSublayerCompositionPerCell,
        const std::map<int, TwoLayerWithShearStressBasedUpdate_BaseDataForSublayerInfluence>&
            baseDataForSublayerInfluencePerCell);
    TwoLayerWithShearStressBasedUpdate(const TwoLayerWithShearStressBasedUpdate& other);
    TwoLayerWithShearStressBasedUpdate& operator=(const TwoLayerWithShearStressBasedUpdate&) = delete;
    ~TwoLayerWithShearStressBasedUpdate() override;

    StrataSorting* createStrataSortingPointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<StrataSorting>& description();
    void sortMaterialUpward(std::vector<Grains>& strata, double activeLayerVolume, double sublayerVolume,
                            const RegularRiverReachProperties& regularRiverReachProperties, int cellID) override;
    void sortMaterialDownward(std::vector<Grains>& strata, double activeLayerVolume, double sublayerVolume,
                              int cellID) override;

private:
    // Values kept per internal cell ID. A sorting belongs to one cell as a rule, so a short list
    // searched from the front finds its entry at once, where a tree would walk to a node of its own.
    template <typename Value>
    class PerCell
    {
    public:
        PerCell() = default;
        explicit PerCell(const std::map<int, Value>& values) : entries(values.begin(), values.end()) {}

        const Value* find(int cellID) const
        {
            for (const std::pair<int, Value>& entry : entries)
            {
                if (entry.first == cellID)
                {
                    return &entry.second;
                }
            }
            return nullptr;
        }
        const Value& assign(int cellID, const Value& value)
        {
            for (std::pair<int, Value>& entry : entries)
            {
                if (entry.first == cellID)
                {
                    entry.second = value;
                    return entry.second;
                }
            }
            entries.emplace_back(cellID, value);
            return entries.back().second;
        }

    private:
        std::vector<std::pair<int, Value>> entries;
    };

    // The same for values read in every step: the first entry lives in the object itself, as the
    // block of a list would be a cache miss in every pass over the cells.
    template <typename Value>
    class PerCellFirstInObject
    {
    public:
        PerCellFirstInObject() = default;
        explicit PerCellFirstInObject(const std::map<int, Value>& values)
        {
            for (const std::pair<const int, Value>& value : values)
                assign(value.first, value.second);
        }

        const Value* find(int cellID) const
        {
            if (first.has_value() && first->first == cellID)
            {
                return &first->second;
            }
            return further.find(cellID);
        }
        const Value& assign(int cellID, const Value& value)
        {
            if (!first.has_value())
            {
                return first.emplace(cellID, value).second;
            }
            if (first->first == cellID)
            {
                first->second = value;
                return first->second;
            }
            return further.assign(cellID, value);
        }

    private:
        std::optional<std::pair<int, Value>> first;
        PerCell<Value> further;
    };

    // Share (0 to 1) of the rising volume that carries the sublayer's composition.
    double calculateSublayerInfluence(const std::vector<Grains>& strata, double activeLayerVolume,
                                      const RegularRiverReachProperties& regularRiverReachProperties, int cellID);

    std::unique_ptr<CalcThresholdForInitiationOfBedloadMotion> thresholdCalculationMethod;
    bool dynamicBreakUpConditions;
    bool usePredefinedBreakUpConditions;
    // Run-time caches per internal cell ID: copied with the object, never written to its record. The
    // break-up data, read in every step, come first, next to the flags read with them.
    PerCellFirstInObject<TwoLayerWithShearStressBasedUpdate_BaseDataForSublayerInfluence> baseDataForSublayerInfluencePerCell;
    PerCell<Grains> lastSublayerCompositionPerCell;
    TwoLayerWithShearStressBasedUpdate_BaseDataForSublayerInfluence predefinedBaseDataForSublayerInfluence;
};

} // namespace Kavrino
