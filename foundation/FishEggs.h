#pragma once

#include <utility>
#include <cstddef>
#include <vector>

#include "foundation/GrainType.h"
#include "foundation/RealisationDescription.h"

namespace Kavrino
{

// Fish eggs: placed into the layer named by insertionLayer, never deposited,
// and washed out of the top layer all at once when any erosion is requested.
class FishEggs : public GrainType
{
public:
    FishEggs();
    explicit FishEggs(const std::vector<double>& fractions);
    // additionalParameters holds exactly one value: the whole, non-negative insertion layer.
    FishEggs(const std::vector<double>& fractions, const std::vector<double>& additionalParameters);
    FishEggs(const std::vector<double>& fractions, int insertionLayer);
    // Copy of another grain type, which must be fish eggs; its insertion layer is kept.
    explicit FishEggs(const GrainType* other);
    ~FishEggs() override;
    FishEggs(const FishEggs&) = default;
    FishEggs(FishEggs&&) noexcept = default;
    FishEggs& operator=(const FishEggs&) = default;

    GrainType* createGrainTypePointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<GrainType>& description();

    void insert(const std::vector<GrainType*>& column) const override;
    GrainType* erode(const std::vector<GrainType*>& column) const override;
    void erodeInto(const std::vector<GrainType*>& column, GrainType& eroded) const override;
    void deposit(const std::vector<GrainType*>& column) const override;
    std::pair<CombinerVariables::TypesOfGrains, std::vector<double>> typeSpecificGetter() const override;

    int getInsertionLayer() const;

    // The availability-limited form over read-only columns stays that of every grain type.
    using GrainType::getPotentialErosion;
    // The whole top layer's eggs as soon as anything is requested; used by erode.
    GrainType* getPotentialErosion(const std::vector<GrainType*>& column) const;

protected:
    GrainType* createGrainTypeCopyAt(void* place, std::size_t size) const override;
    GrainType* relocateGrainTypeTo(void* place) noexcept override;
    // Fish eggs of another insertion layer differ in more than their values.
    bool hasSameKindSpecificStateAs(const GrainType& other) const override;

private:
    static int checkedInsertionLayer(const std::vector<double>& additionalParameters);
    static int checkedInsertionLayer(int insertionLayer);
    // Refuses fish eggs of another insertion layer than this one.
    void checkSameInsertionLayer(const GrainType* other) const;

    int insertionLayer = 0;
};

}
