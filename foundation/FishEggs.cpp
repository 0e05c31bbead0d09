/*
 * Models a kind of grain that carries a layer index besides its fractions. The constructors here
 * all end in the one taking fractions and an int layer, which validates the layer and labels the
 * kind. Inserting adds to the column entry at that index, while erosion works on the first entry
 * and takes everything there once any requested value is nonzero. Both compare kind and layer
 * first and throw before any value changes. That comparison reads the other object's layer through
 * typeSpecificGetter, where it travels as a double.
 */
#include "foundation/FishEggs.h"

#include <climits>
#include <cmath>
#include <memory>
#include <string>

namespace Kavrino
{

namespace
{
const char* const notAnInsertionLayer =
    "Application of fish egg constructor with additional parameter not representing an insertion layer";
}

FishEggs::FishEggs()
    : FishEggs(std::vector<double>())
{
}

FishEggs::FishEggs(const std::vector<double>& fractions)
    : FishEggs(fractions, 0)
{
}

// The list is reduced to an int before delegating, so a wrong count or value throws before the
// base class is built.
FishEggs::FishEggs(const std::vector<double>& fractions, const std::vector<double>& additionalParameters)
    : FishEggs(fractions, checkedInsertionLayer(additionalParameters))
{
}

FishEggs::FishEggs(const std::vector<double>& fractions, int layer)
    : GrainType(fractions), insertionLayer(checkedInsertionLayer(layer))
{
    // GrainType starts as NormalGrains without a type-specific getter, so both members are set
    // here. Without the flag, hasSameLayoutAs would skip the insertion layer and treat eggs for
    // layers 1 and 3 as one layout.
    typeOfGrains = CombinerVariables::TypesOfGrains::FishEggs;
    typeSpecificGetterDefined = true;
}

// The kind label is tested before the fractions are copied, and the cast then confirms the class.
// Delegation leaves the layer at 0, so it is carried over last. other must not be null.
FishEggs::FishEggs(const GrainType* other)
    : FishEggs(fractionsOfSameKind(other, CombinerVariables::TypesOfGrains::FishEggs))
{
    const FishEggs* otherFishEggs = dynamic_cast<const FishEggs*>(other);
    if (otherFishEggs == nullptr)
        throw std::string("Action on not matching types of grains");
    insertionLayer = otherFishEggs->insertionLayer;
}

FishEggs::~FishEggs() = default;

int FishEggs::checkedInsertionLayer(const std::vector<double>& additionalParameters)
{
    if (additionalParameters.size() != 1)
        throw std::string("Application of GrainType constructor with not matching number of additional parameters");
    const double value = additionalParameters[0];
    // Everything that is not a whole number in the int range is refused before the
    // cast, which would be undefined for NaN, infinities and out-of-range values.
    if (!std::isfinite(value) || value < 0.0 || value > static_cast<double>(INT_MAX) || std::trunc(value) != value)
        throw std::string(notAnInsertionLayer);
    // The value is exact by now: 2.0 gives 2, while 2.5, -1.0 and NaN were refused above.
    return static_cast<int>(value);
}

// There is no upper limit here, because the number of layers is known only once insert sees a
// column.
int FishEggs::checkedInsertionLayer(int layer)
{
    if (layer < 0)
        throw std::string(notAnInsertionLayer);
    return layer;
}

void FishEggs::checkSameInsertionLayer(const GrainType* other) const
{
    // The layer arrives as a double; compare its truncation without casting it.
    const double otherLayer = other->typeSpecificGetter().second.at(0);
    if (std::trunc(otherLayer) != static_cast<double>(insertionLayer))
        throw std::string("Operation on fish eggs with differing insertion layers");
}

bool FishEggs::hasSameKindSpecificStateAs(const GrainType& other) const
{
    // Asked of the same class only, so the cast is safe.
    return insertionLayer == static_cast<const FishEggs&>(other).insertionLayer;
}

// The copy keeps the layer but belongs to no mixture, since OwnerLink does not copy its pointer.
GrainType* FishEggs::createGrainTypePointerCopy() const
{
    // Field by field: the conversion from a GrainType* would copy the fractions twice.
    return new FishEggs(*this);
}

GrainType* FishEggs::createGrainTypeCopyAt(void* place, std::size_t size) const
{
    return constructCopyAt(*this, place, size);
}

// Ends this object after moving it, so nothing may use it afterwards. Unlike constructCopyAt,
// relocateTo tests neither size nor alignment, so place must already be known to fit.
GrainType* FishEggs::relocateGrainTypeTo(void* place) noexcept
{
    return relocateTo(*this, place);
}

ConstructionVariables FishEggs::createConstructionVariables() const
{
    // One value per parameter, in reading order.
    return description().description.record({getFractions(), insertionLayer});
}

const DescribedRealisation<GrainType>& FishEggs::description()
{
    using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
    // Built once, on first use. The names the factory looks up must match the two parameters
    // declared here.
    static const DescribedRealisation<GrainType> described{
        // Its missing-label text ends without a full stop.
        RealisationDescription(Interfaces::GrainType, CombinerVariables::textOf(CombinerVariables::TypesOfGrains::FishEggs),
                               "the GrainType FishEggs",
                               {fractionsParameter(), countParameter("insertionLayer", "")}),
        [](const ParameterValues& values) -> std::unique_ptr<GrainType>
        { return std::make_unique<FishEggs>(values.numbers("fractionalAbundance"), values.count("insertionLayer")); }};
    return described;
}

void FishEggs::insert(const std::vector<GrainType*>& column) const
{
    // The layer is never negative, so the conversion keeps its value. With three layers, 0 to 2
    // pass and 3 throws; an empty column is refused here too.
    if (static_cast<std::size_t>(insertionLayer) >= column.size())
        throw std::string("Fish egg insertion layer beyond available layers");
    GrainType* target = column[static_cast<std::size_t>(insertionLayer)];
    checkSameKind(target);
    checkSameInsertionLayer(target);
    target->add(this);
}

GrainType* FishEggs::getPotentialErosion(const std::vector<GrainType*>& column) const
{
    GrainType* top = column.at(0);
    checkSameKind(top);
    checkSameInsertionLayer(top);
    if (areFractionsZero())
        return createGrainTypePointerCopy();
    return top->createGrainTypePointerCopy();
}

GrainType* FishEggs::erode(const std::vector<GrainType*>& column) const
{
    // The copy supplies an object of the right class and layer, whose fractions erodeInto
    // overwrites. The unique_ptr frees it if a check throws.
    std::unique_ptr<GrainType> eroded(createGrainTypePointerCopy());
    erodeInto(column, *eroded);
    return eroded.release();
}

void FishEggs::erodeInto(const std::vector<GrainType*>& column, GrainType& eroded) const
{
    // The checks and the choice of getPotentialErosion, without the copy.
    GrainType* top = column.at(0);
    checkSameKind(top);
    checkSameInsertionLayer(top);
    const bool nothingRequested = areFractionsZero();
    // The values must be copied out before the top is zeroed. A request of {0.1, 0} on a top of
    // {2, 3} gives eroded {2, 3} and leaves {0, 0}.
    assignFractions(eroded, nothingRequested ? static_cast<const GrainType&>(*this) : *top);
    if (!nothingRequested)
        top->zeroFractions();
}

// Zero eggs pass silently, so a mixture that deposits all its kinds in turn can still contain this
// one.
void FishEggs::deposit(const std::vector<GrainType*>&) const
{
    if (!areFractionsZero())
        throw std::string("Trying to deposit fish eggs");
}

std::pair<CombinerVariables::TypesOfGrains, std::vector<double>> FishEggs::typeSpecificGetter() const
{
    return std::make_pair(CombinerVariables::TypesOfGrains::FishEggs,
                          std::vector<double>(1, static_cast<double>(insertionLayer)));
}

int FishEggs::getInsertionLayer() const
{
    return insertionLayer;
}

}
