#include "foundation/Grains.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <typeinfo>

#include "foundation/BitwiseComparison.h"
#include "foundation/OwningLists.h"
#include "foundation/UniqueNumbers.h"

namespace Kavrino
{

namespace
{
const char* const writableEmptyMessage =
    "Action on empty grains container (Grains::displayStrataByGrainTypePointerFrontEnd)";
const char* const constEmptyMessage =
    "Action on empty grains container (Grains::displayStrataByConstGrainTypePointerFrontEnd)";
const char* const notMatchingNumberOfGrainTypes = "Action on not matching number of grain types";
const char* const notMatchingTypesOfGrains = "Action on not matching types of grains";
const char* const notMatchingNumberOfFractions = "Action on not matching number of fractions";
const char* const negativeFractions = "Creating negative fractional abundances";

// The forms through a returned mixture where a target lacks the layout for in-place arithmetic:
// kept out of line, so that the usual in-place call stays small.
[[gnu::noinline]] void assignByValue(Grains& target, const Grains& source, double factor)
{
    target = source * factor;
}

[[gnu::noinline]] void assignByValue(Grains& target, Grains&& value)
{
    target = std::move(value);
}

[[noreturn, gnu::noinline]] void throwNegativeFraction()
{
    throw std::string("Trying to set negative grain fraction");
}

// The loops of the in-place arithmetic between grain types of one layout, on the values alone:
// plain arrays and a count, so that the compiler keeps them tight. Each value is formed with the
// operations and operands GrainType uses, element by element, so any of the arrays may be the same
// where the loop does not say otherwise.
void addValues(double* values, const double* added, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        values[i] += added[i];
}

void scaleValues(double* values, double factor, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        values[i] *= factor;
}

// A product's target and source are values of two mixtures, never the same.
void productValues(double* __restrict values, const double* __restrict source, double factor, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        values[i] = source[i] * factor;
}

// The product and the division by multiplying with the reciprocal, in their order, in one pass.
void productValues(double* __restrict values, const double* __restrict source, double factor, double reciprocal, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        values[i] = source[i] * factor * reciprocal;
}

// Whether a value has its sign bit set: below zero, -0 or a NaN so marked. The bits are gathered
// without a branch per value, so that the usual answer, none, costs little per pair of values.
bool anySignBit(const double* values, std::size_t count)
{
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < count; ++i)
        bits |= BitwiseComparison::bitsOf(values[i]);
    return (bits >> 63) != 0;
}

// The same over two lists in one pass.
bool anySignBit(const double* first, const double* second, std::size_t count)
{
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < count; ++i)
        bits |= BitwiseComparison::bitsOf(first[i]) | BitwiseComparison::bitsOf(second[i]);
    return (bits >> 63) != 0;
}

// The refusal of GrainType::checkPotentialSubtraction: a value held below zero that would have to
// replace a larger request. Values held without a sign bit are never below zero.
void checkCappable(const double* held, const double* request, std::size_t count)
{
    if (!anySignBit(held, count))
        return;
    for (std::size_t i = 0; i < count; ++i)
    {
        if (request[i] > held[i] && held[i] < 0.0)
            throwNegativeFraction();
    }
}

// The share of a total of a grain type holding value, in a mixture holding overall of the fraction, with
// the refusal of setFraction.
double distributedValue(double value, double overall, double share, double total)
{
    const double result = overall == 0.0 ? share * total : value / overall * total;
    if (result < 0.0)
        throwNegativeFraction();
    return result;
}

// What GrainType::subtractInto does once checked: the request capped by what is held is removed,
// and taken from what is held.
void subtractCappedValues(double* held, const double* request, double* removed, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        const double taken = (request[i] > held[i]) ? held[i] : request[i];
        removed[i] = taken;
        held[i] -= taken;
    }
}

// The same loops for a mixture of one grain type, whose overall volume is asked for after most such
// changes: each also returns the sum of the values it wrote, added up as Grains::computeOverallVolume
// adds them (0.0 plus the fraction, fraction by fraction), so that the sum is the same value.
// The values added belong to another mixture.
double addValuesSummed(double* __restrict values, const double* __restrict added, std::size_t count)
{
    double total = 0.0;
    for (std::size_t i = 0; i < count; ++i)
    {
        values[i] += added[i];
        total += 0.0 + values[i];
    }
    return total;
}

double scaleValuesSummed(double* values, double factor, std::size_t count)
{
    double total = 0.0;
    for (std::size_t i = 0; i < count; ++i)
    {
        values[i] *= factor;
        total += 0.0 + values[i];
    }
    return total;
}

// What is removed goes to a mixture other than the held one and the request, which may be one.
double subtractCappedValuesSummed(double* held, const double* request, double* __restrict removed, std::size_t count)
{
    double total = 0.0;
    for (std::size_t i = 0; i < count; ++i)
    {
        const double taken = (request[i] > held[i]) ? held[i] : request[i];
        removed[i] = taken;
        held[i] -= taken;
        total += 0.0 + held[i];
    }
    return total;
}

// The refusal of an erosion request from a top layer held once added were deposited onto it: a layer
// value below zero that would have to replace a larger request.
void checkErodibleAfterDeposition(const double* held, const double* added, const double* request, std::size_t count)
{
    // A sum of two values without a sign bit is never below zero.
    if (!anySignBit(held, added, count))
        return;
    for (std::size_t i = 0; i < count; ++i)
    {
        const double layer = held[i] + added[i];
        if (request[i] > layer && layer < 0.0)
            throwNegativeFraction();
    }
}

// What that request could take: the request capped by the layer, formed value by value where it is read.
void erodibleAfterDeposition(const double* held, const double* added, const double* request, double* erodible, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        const double layer = held[i] + added[i];
        erodible[i] = (request[i] > layer) ? layer : request[i];
    }
}

// What setFraction does with the share of each total, for a mixture of one grain type.
void distributeValuesOfOneKind(double* values, const std::vector<double>& totals, double share)
{
    const double* total = totals.data();
    for (std::size_t i = 0; i < totals.size(); ++i)
        values[i] = distributedValue(values[i], 0.0 + values[i], share, total[i]);
}

// A product by two factors, each value (source * factor) * secondFactor as a product followed by a
// scaling forms it, summed as scaleValuesSummed sums.
double productValuesSummed(double* __restrict values, const double* __restrict source, double factor, double secondFactor,
                           std::size_t count)
{
    double total = 0.0;
    for (std::size_t i = 0; i < count; ++i)
    {
        values[i] = source[i] * factor * secondFactor;
        total += 0.0 + values[i];
    }
    return total;
}
}

void Grains::Storage::checkRoom() const
{
    if (count == capacity)
        throw std::string(duplicateCombinerVariablesOnConstruction);
}

void Grains::Storage::pushCopy(const GrainType& source)
{
    checkRoom();
    GrainType* copy = count < inlineSlots ? source.createGrainTypeCopyAt(slot(count), slotSize) : nullptr;
    const bool placed = copy != nullptr;
    if (!placed)
        copy = source.createGrainTypePointerCopy();
    entries[count] = copy;
    inSlot[count] = placed;
    ++count;
}

void Grains::Storage::push_back(std::unique_ptr<GrainType> grainType)
{
    checkRoom();
    // A grain type made on the heap is copied into a slot where it fits, to lie within the mixture.
    GrainType* copy = count < inlineSlots ? grainType->createGrainTypeCopyAt(slot(count), slotSize) : nullptr;
    const bool placed = copy != nullptr;
    entries[count] = placed ? copy : grainType.release();
    inSlot[count] = placed;
    ++count;
}

void Grains::Storage::clear() noexcept
{
    // First to last, as a vector of owners releases them.
    for (std::size_t k = 0; k < count; ++k)
    {
        if (inSlot[k])
        {
            // Ordinary grains, the rule, are ended without a call through their class.
            const GrainType& entry = *entries[k];
            if (typeid(entry) == typeid(NormalGrains))
                static_cast<NormalGrains*>(entries[k])->NormalGrains::~NormalGrains();
            else
                entries[k]->~GrainType();
        }
        else
            delete entries[k];
        entries[k] = nullptr;
        inSlot[k] = false;
    }
    count = 0;
}

void Grains::Storage::takeOver(Storage& other) noexcept
{
    // A grain type in a slot moves to the same slot here; one in a block of its own changes hands.
    for (std::size_t k = 0; k < other.count; ++k)
    {
        GrainType* grainType = other.entries[k];
        if (other.inSlot[k])
        {
            // Ordinary grains, the rule, are moved without a call through their class.
            if (typeid(*grainType) == typeid(NormalGrains))
                entries[k] = GrainType::relocateTo(static_cast<NormalGrains&>(*grainType), slot(k));
            else
                entries[k] = grainType->relocateGrainTypeTo(slot(k));
        }
        else
            entries[k] = grainType;
        inSlot[k] = other.inSlot[k];
        other.entries[k] = nullptr;
        other.inSlot[k] = false;
    }
    count = other.count;
    other.count = 0;
}

Grains::Grains() = default;

Grains::Grains(const std::vector<GrainType*>& grainTypes)
    : constitutingGrainTypes(checkAndCopy(grainTypes.begin(), grainTypes.end()))
{
    linkGrainTypes();
}

Grains::Grains(const Grains& other)
    : constitutingGrainTypes(checkAndCopy(other.constitutingGrainTypes.begin(), other.constitutingGrainTypes.end())),
      layoutIdentifier(other.layoutIdentifier)
{
    linkGrainTypes();
}

Grains::Grains(Grains&& other) noexcept
    : constitutingGrainTypes(std::move(other.constitutingGrainTypes)), layoutIdentifier(other.layoutIdentifier), derived(other.derived)
{
    // The grain types change hands or move with their values, and with them what was derived from them;
    // the move of the storage leaves the other's empty.
    other.layoutIdentifier = 0;
    other.derived.clear();
    linkGrainTypes();
}

Grains::Grains(Storage&& ownedGrainTypes)
    : constitutingGrainTypes(std::move(ownedGrainTypes))
{
    linkGrainTypes();
}

Grains& Grains::operator=(const Grains& other)
{
    if (hasOnePlainGrainTypeLike(other) && this != &other)
    {
        const GrainType::FractionValues& source = other.constitutingGrainTypes.front()->fractions;
        std::copy(source.begin(), source.end(), constitutingGrainTypes.front()->fractions.begin());
        derived = other.derived;
        return *this;
    }
    return assignByGrainType(other);
}

Grains& Grains::assignByGrainType(const Grains& other)
{
    if (this == &other)
        return *this;
    if (hasSameLayoutAs(other))
    {
        // Equal fraction counts: the values are copied into the existing storage, nothing can fail.
        for (std::size_t k = 0; k < constitutingGrainTypes.size(); ++k)
        {
            const GrainType::FractionValues& source = other.constitutingGrainTypes[k]->fractions;
            std::copy(source.begin(), source.end(), constitutingGrainTypes[k]->fractions.begin());
        }
        derived = other.derived;
        return *this;
    }
    // Copy first: a failure leaves the own grain types untouched.
    Storage copies = checkAndCopy(other.constitutingGrainTypes.begin(), other.constitutingGrainTypes.end());
    constitutingGrainTypes.swap(copies);
    layoutIdentifier = other.layoutIdentifier;
    derived.clear();
    linkGrainTypes();
    return *this;
}

Grains& Grains::operator=(Grains&& other) noexcept
{
    if (this == &other)
        return *this;
    constitutingGrainTypes = std::move(other.constitutingGrainTypes);
    layoutIdentifier = other.layoutIdentifier;
    derived = other.derived;
    other.layoutIdentifier = 0;
    other.derived.clear();
    linkGrainTypes();
    return *this;
}

Grains::~Grains() = default;

void Grains::linkGrainTypes()
{
    for (GrainType* grainType : constitutingGrainTypes)
        grainType->owner.mixture = this;
}

template <typename Iterator>
void Grains::checkSingleKinds(Iterator begin, Iterator end)
{
    // A handful of kinds at most: comparing every pair needs no sorted list.
    for (Iterator position = begin; position != end; ++position)
    {
        for (Iterator earlier = begin; earlier != position; ++earlier)
        {
            if ((*earlier)->typeOfGrains == (*position)->typeOfGrains)
                throw std::string(duplicateCombinerVariablesOnConstruction);
        }
    }
}

template <typename Iterator>
Grains::Storage Grains::checkAndCopy(Iterator begin, Iterator end)
{
    checkSingleKinds(begin, end);
    Storage copies;
    for (Iterator position = begin; position != end; ++position)
        copies.pushCopy(**position);
    return copies;
}

bool Grains::classesArePlain() const
{
    for (const GrainType* grainType : constitutingGrainTypes)
    {
        const std::type_info& kind = typeid(*grainType);
        if (kind != typeid(NormalGrains) && kind != typeid(TracerGrains))
            return false;
    }
    return true;
}

namespace
{

// The layouts identified so far, by class, kind and fraction counts, for grain types without
// kind-specific state: an identifier is the place in the list plus one, shifted to leave its two lowest bits
// to the kinds of layout. A run meets a handful; a mixture looks its layout up again only after the
// layout may have changed.
struct LayoutEntry
{
    const std::type_info* grainClass = nullptr;
    CombinerVariables::TypesOfGrains typeOfGrains = CombinerVariables::TypesOfGrains::NormalGrains;
    int numberOfFractions = 0;
    std::size_t storedFractions = 0;
    bool operator==(const LayoutEntry& other) const
    {
        return *grainClass == *other.grainClass && typeOfGrains == other.typeOfGrains && numberOfFractions == other.numberOfFractions &&
               storedFractions == other.storedFractions;
    }
};

// Of fixed size, so that looking a layout up allocates nothing.
template <std::size_t capacity>
struct Layout
{
    std::array<LayoutEntry, capacity> entries{};
    std::size_t count = 0;
    bool operator==(const Layout& other) const
    {
        return count == other.count && std::equal(entries.begin(), entries.begin() + count, other.entries.begin());
    }
};

template <std::size_t capacity>
struct LayoutRegister
{
    std::mutex guard;
    std::vector<Layout<capacity>> layouts;
};

} // namespace

std::uint32_t Grains::identifyLayout() const
{
    Layout<Storage::capacity> layout;
    for (const GrainType* grainType : constitutingGrainTypes)
    {
        if (grainType->typeSpecificGetterDefined)
        {
            layoutIdentifier = unidentifiedLayout;
            return layoutIdentifier;
        }
        LayoutEntry& entry = layout.entries[layout.count++];
        entry.grainClass = &typeid(*grainType);
        entry.typeOfGrains = grainType->typeOfGrains;
        entry.numberOfFractions = grainType->numberOfFractions;
        entry.storedFractions = grainType->fractions.size();
    }
    // The layout this thread identified last is met again without the lock: the list only grows, so
    // an identifier once given stands for the run.
    thread_local Layout<Storage::capacity> lastLayout;
    thread_local std::uint32_t lastIdentifier = 0;
    if (lastIdentifier != 0 && lastLayout == layout)
    {
        layoutIdentifier = lastIdentifier;
        return layoutIdentifier;
    }
    static LayoutRegister<Storage::capacity> known;
    const std::lock_guard<std::mutex> lock(known.guard);
    std::size_t place = 0;
    while (place < known.layouts.size() && !(known.layouts[place] == layout))
        ++place;
    if (place == known.layouts.size())
        known.layouts.push_back(layout);
    const bool plain = classesArePlain();
    layoutIdentifier = static_cast<std::uint32_t>((place + 1) << 2) | (plain ? plainLayoutBit : 0u) |
                       (plain && layout.count == 1 ? onePlainGrainTypeBit : 0u);
    lastLayout = layout;
    lastIdentifier = layoutIdentifier;
    return layoutIdentifier;
}

bool Grains::compareLayoutWith(const Grains& other) const
{
    if (constitutingGrainTypes.size() != other.constitutingGrainTypes.size())
        return false;
    for (std::size_t k = 0; k < constitutingGrainTypes.size(); ++k)
    {
        if (!constitutingGrainTypes[k]->hasSameLayoutAs(*other.constitutingGrainTypes[k]))
            return false;
    }
    return true;
}

std::vector<GrainType*> Grains::forConstructorsCheckAndCopySingleGrainTypes(const std::vector<GrainType*>& grainTypes)
{
    // The caller takes objects of its own, so these copies are not laid out as a mixture's.
    checkSingleKinds(grainTypes.begin(), grainTypes.end());
    return releaseToCaller(copyThroughPointerCopy(grainTypes, &GrainType::createGrainTypePointerCopy));
}

ConstructionVariables Grains::createConstructionVariables() const
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::Grains;
    result.realisationType = "";
    std::vector<ConstructionVariables> records;
    records.reserve(constitutingGrainTypes.size());
    for (const GrainType* grainType : constitutingGrainTypes)
        records.push_back(grainType->createConstructionVariables());
    result.labelledObjects["constitutingGrainTypes"] = records;
    return result;
}

template <typename Iterator>
Iterator Grains::findSingleGrainType(Iterator begin, Iterator end, CombinerVariables::TypesOfGrains typeOfGrains)
{
    return findSingleCombinerVariable(
        begin, end, [typeOfGrains](const GrainType* grainType) { return grainType->typeOfGrains == typeOfGrains; },
        "In this simulation, this type of grains is not used.");
}

GrainType* Grains::grainTypeOfKind(CombinerVariables::TypesOfGrains typeOfGrains, std::size_t k) const
{
    if (k < constitutingGrainTypes.size() && constitutingGrainTypes[k]->typeOfGrains == typeOfGrains)
        return constitutingGrainTypes[k];
    return *findSingleGrainType(constitutingGrainTypes.begin(), constitutingGrainTypes.end(), typeOfGrains);
}

Grains::GrainTypeIterator Grains::getSingleGrainTypeIterator(CombinerVariables::TypesOfGrains typeOfGrains)
{
    return GrainTypeIterator(findSingleGrainType(constitutingGrainTypes.begin(), constitutingGrainTypes.end(), typeOfGrains));
}

Grains::GrainTypeConstIterator Grains::getSingleGrainTypeConstIterator(CombinerVariables::TypesOfGrains typeOfGrains) const
{
    return GrainTypeConstIterator(findSingleGrainType(constitutingGrainTypes.cbegin(), constitutingGrainTypes.cend(), typeOfGrains));
}

GrainType* Grains::getSingleGrainTypePointer(CombinerVariables::TypesOfGrains typeOfGrains)
{
    return *getSingleGrainTypeIterator(typeOfGrains);
}

const GrainType* Grains::getSingleGrainTypeConstPointer(CombinerVariables::TypesOfGrains typeOfGrains) const
{
    return *getSingleGrainTypeConstIterator(typeOfGrains);
}

GrainType* Grains::createPointerCopyOfSingleGrainType(CombinerVariables::TypesOfGrains typeOfGrains) const
{
    return getSingleGrainTypeConstPointer(typeOfGrains)->createGrainTypePointerCopy();
}

double Grains::getSingleFraction(CombinerVariables::TypesOfGrains typeOfGrains, int index) const
{
    return getSingleGrainTypeConstPointer(typeOfGrains)->getFraction(index);
}

void Grains::setSingleFraction(CombinerVariables::TypesOfGrains typeOfGrains, int index, double value)
{
    getSingleGrainTypePointer(typeOfGrains)->setFraction(index, value);
}

void Grains::zeroFractions(CombinerVariables::TypesOfGrains typeOfGrains)
{
    getSingleGrainTypePointer(typeOfGrains)->zeroFractions();
}

bool Grains::areFractionsZero(CombinerVariables::TypesOfGrains typeOfGrains) const
{
    return getSingleGrainTypeConstPointer(typeOfGrains)->areFractionsZero();
}

std::pair<CombinerVariables::TypesOfGrains, std::vector<double>> Grains::useTypeSpecificGetter(CombinerVariables::TypesOfGrains typeOfGrains) const
{
    return getSingleGrainTypeConstPointer(typeOfGrains)->typeSpecificGetter();
}

void Grains::setSingleGrainType(CombinerVariables::TypesOfGrains typeOfGrains, const GrainType& source)
{
    GrainType* target = getSingleGrainTypePointer(typeOfGrains);
    // A source of another kind would relabel the target and leave two grain types of one kind.
    if (source.typeOfGrains != typeOfGrains)
        throw std::string("Operation on not matching grain types");
    GrainType::FractionValues fractions = source.fractions;
    target->fractionCountMayChange();
    target->typeSpecificGetterDefined = source.typeSpecificGetterDefined;
    target->fractions.swap(fractions);
    target->numberOfFractions = source.numberOfFractions;
}

Grains::GrainTypeIterator Grains::getBeginGrainTypeIterator()
{
    return GrainTypeIterator(constitutingGrainTypes.begin());
}

Grains::GrainTypeIterator Grains::getEndGrainTypeIterator()
{
    return GrainTypeIterator(constitutingGrainTypes.end());
}

Grains::GrainTypeConstIterator Grains::getBeginGrainTypeConstIterator() const
{
    return GrainTypeConstIterator(constitutingGrainTypes.cbegin());
}

Grains::GrainTypeConstIterator Grains::getEndGrainTypeConstIterator() const
{
    return GrainTypeConstIterator(constitutingGrainTypes.cend());
}

int Grains::getNumberOfGrainTypes() const
{
    return static_cast<int>(constitutingGrainTypes.size());
}

int Grains::getNumberOfFractions() const
{
    if (constitutingGrainTypes.empty())
        return 0;
    return constitutingGrainTypes.front()->getNumberOfFractions();
}

std::vector<CombinerVariables::TypesOfGrains> Grains::getTypesOfGrains() const
{
    std::vector<CombinerVariables::TypesOfGrains> result;
    result.reserve(constitutingGrainTypes.size());
    for (const GrainType* grainType : constitutingGrainTypes)
        result.push_back(grainType->typeOfGrains);
    return result;
}

std::vector<std::string> Grains::getTypesOfGrainsAsString() const
{
    std::vector<std::string> result;
    result.reserve(constitutingGrainTypes.size());
    for (const GrainType* grainType : constitutingGrainTypes)
        result.push_back(CombinerVariables::typeOfGrainsToString(grainType->typeOfGrains));
    return result;
}

bool Grains::matchingTypesOfGrainsOfAnySize(const Grains& other) const
{
    // Equal as multisets of kinds: each kind of this mixture occurs as often in both. Called on every
    // operation between mixtures, so it builds no lists.
    const std::size_t size = constitutingGrainTypes.size();
    if (size != other.constitutingGrainTypes.size())
        return false;
    // The kinds in the same order, as is the rule, are the same multiset.
    std::size_t k = 0;
    while (k < size && constitutingGrainTypes[k]->typeOfGrains == other.constitutingGrainTypes[k]->typeOfGrains)
        ++k;
    if (k == size)
        return true;
    for (const GrainType* grainType : constitutingGrainTypes)
    {
        const CombinerVariables::TypesOfGrains kind = grainType->typeOfGrains;
        const auto ofKind = [kind](const GrainType* element) { return element->typeOfGrains == kind; };
        if (std::count_if(constitutingGrainTypes.begin(), constitutingGrainTypes.end(), ofKind) !=
            std::count_if(other.constitutingGrainTypes.begin(), other.constitutingGrainTypes.end(), ofKind))
            return false;
    }
    return true;
}

void Grains::checkMatchingTypesOfGrains(const Grains& other, const char* message) const
{
    if (!matchingTypesOfGrains(other))
        throw std::string(message);
}

void Grains::zeroFractions()
{
    if (hasOnePlainGrainType())
    {
        // What the grain type's own zeroFractions does.
        GrainType::FractionValues& fractions = constitutingGrainTypes.front()->fractions;
        derived.clearValues();
        std::fill(fractions.begin(), fractions.end(), 0.0);
        return;
    }
    for (GrainType* grainType : constitutingGrainTypes)
        grainType->zeroFractions();
}

bool Grains::areFractionsZero() const
{
    for (const GrainType* grainType : constitutingGrainTypes)
    {
        if (!grainType->areFractionsZero())
            return false;
    }
    return true;
}

std::vector<double> Grains::getOverallFractionalAbundance() const
{
    std::vector<double> result;
    getOverallFractionalAbundance(result);
    return result;
}

void Grains::getOverallFractionalAbundance(std::vector<double>& result) const
{
    if (hasOnePlainGrainType())
    {
        // The sum below of one grain type, which holds its count of values: 0.0 plus each value.
        const GrainType& grainType = *constitutingGrainTypes.front();
        const std::size_t count = static_cast<std::size_t>(grainType.numberOfFractions);
        result.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            result[i] = 0.0 + grainType.fractions[i];
        return;
    }
    result.assign(static_cast<std::size_t>(getNumberOfFractions()), 0.0);
    for (const GrainType* grainType : constitutingGrainTypes)
    {
        const GrainType::FractionValues& fractions = grainType->fractions;
        if (fractions.size() >= result.size())
        {
            addValues(result.data(), fractions.begin(), result.size());
            continue;
        }
        // A grain type shorter than the first raises a range error instead of being read past its end.
        for (std::size_t i = 0; i < result.size(); ++i)
            result[i] += fractions.at(i);
    }
}

std::size_t Grains::checkedNumberOfFractions() const
{
    if (derived.hasFractionCount)
        return derived.fractionCount;
    const std::size_t count = static_cast<std::size_t>(getNumberOfFractions());
    for (const GrainType* grainType : constitutingGrainTypes)
    {
        const GrainType::FractionValues& fractions = grainType->fractions;
        // The first grain type in storage order that is too short fails, at its first missing index.
        if (fractions.size() < count)
            static_cast<void>(fractions.at(fractions.size()));
    }
    derived.fractionCount = static_cast<std::uint32_t>(count);
    derived.hasFractionCount = true;
    return count;
}

std::vector<double> Grains::getOverallCumulativeFractionalAbundance() const
{
    return getOverallCumulativeFractionalAbundance(getOverallFractionalAbundance());
}

std::vector<double> Grains::getOverallCumulativeFractionalAbundance(const std::vector<double>& fractions)
{
    std::vector<double> result;
    result.reserve(fractions.size());
    double sum = 0.0;
    for (double fraction : fractions)
    {
        sum += fraction;
        result.push_back(sum);
    }
    return result;
}

// The overall abundance of fraction i, summed over the grain types in storage order from 0, as
// getOverallFractionalAbundance adds them. REQUIRES: checkedNumberOfFractions() passed.
double Grains::overallFractionalAbundanceAt(std::size_t i) const
{
    double sum = 0.0;
    for (const GrainType* grainType : constitutingGrainTypes)
        sum += grainType->fractions[i];
    return sum;
}

template <typename Action>
auto Grains::withOverallFractionalAbundances(Action action) const
{
    // Mixtures of one kind are the rule: each sum is then 0.0 plus the fraction, read without a
    // walk over the grain types.
    if (constitutingGrainTypes.size() == 1)
    {
        const double* fractions = constitutingGrainTypes.front()->fractions.begin();
        return action([fractions](std::size_t i) { return 0.0 + fractions[i]; });
    }
    return action([this](std::size_t i) { return overallFractionalAbundanceAt(i); });
}

double Grains::computeOverallVolume() const
{
    // The sum of getOverallFractionalAbundance in its order of additions, without the vector.
    const std::size_t count = checkedNumberOfFractions();
    const double sum = withOverallFractionalAbundances([count](auto at) {
        double total = 0.0;
        for (std::size_t i = 0; i < count; ++i)
            total += at(i);
        return total;
    });
    derived.overallVolume = sum;
    derived.hasOverallVolume = true;
    return sum;
}

std::uint64_t Grains::drawContentStamp() const
{
    derived.contentStamp = UniqueNumbers::draw();
    return derived.contentStamp;
}

double Grains::getOverallVolumeWithinDiameterRange(const std::vector<double>& diameters, double a, double b) const
{
    if (diameters.size() != static_cast<std::size_t>(getNumberOfFractions()))
        throw std::string(notMatchingNumberOfFractions);
    if (a > b)
        std::swap(a, b);
    const std::vector<double> overall = getOverallFractionalAbundance();
    double sum = 0.0;
    for (std::size_t i = 0; i < overall.size(); ++i)
    {
        if (a <= diameters[i] && diameters[i] <= b)
            sum += overall[i];
    }
    return sum;
}

namespace
{

// The natural logarithms of the fraction diameters last asked for in this thread. The diameters
// are those of the run, so comparing them is far cheaper than taking two logarithms per percentile;
// the logarithm of the same diameter is the same value either way.
struct LogDiameters
{
    std::vector<double> diameters;
    std::vector<double> logs;
    // Tells apart the diameters a thread has seen; unique over all threads, 0 before the first.
    std::uint64_t generation = 0;
};

// The table of this thread once it has one: a plain pointer is read without the check a
// thread-local object needs for its construction.
thread_local const LogDiameters* logDiameterTable = nullptr;

// Fills the table for other diameters; kept out of line, off the path of the usual call.
[[gnu::noinline]] const LogDiameters& refillLogDiameters(const std::vector<double>& diameters)
{
    thread_local LogDiameters table;
    const std::size_t count = diameters.size();
    table.diameters = diameters;
    table.logs.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        table.logs[i] = std::log(diameters[i]);
    table.generation = UniqueNumbers::draw();
    logDiameterTable = &table;
    return table;
}

const LogDiameters& logDiametersOf(const std::vector<double>& diameters)
{
    const LogDiameters* table = logDiameterTable;
    if (table != nullptr && BitwiseComparison::sameBits(table->diameters, diameters))
        return *table;
    return refillLogDiameters(diameters);
}

// The column vector of a strata operation, kept per thread from call to call so that forming the
// columns allocates nothing; an operation started while another holds it gets a vector of its own.
template <typename Pointer>
class ColumnLease
{
public:
    ColumnLease()
    {
        if (!spareTaken)
        {
            spareTaken = true;
            column = &spare;
        }
    }
    ~ColumnLease()
    {
        if (column == &spare)
        {
            spare.clear();
            spareTaken = false;
        }
    }
    ColumnLease(const ColumnLease&) = delete;
    ColumnLease& operator=(const ColumnLease&) = delete;

    std::vector<Pointer>& get() { return *column; }

private:
    static thread_local std::vector<Pointer> spare;
    static thread_local bool spareTaken;
    std::vector<Pointer> own;
    std::vector<Pointer>* column = &own;
};

template <typename Pointer>
thread_local std::vector<Pointer> ColumnLease<Pointer>::spare;
template <typename Pointer>
thread_local bool ColumnLease<Pointer>::spareTaken = false;

// The mean and percentile algorithms read the fractions through `at(i)`, i below `count`, so the
// member forms can sum the grain types fraction by fraction instead of building the overall list.

// A sum of count fractions where it is above zero, otherwise (no fractions, nothing, or not a number)
// NaN: the sum the mean diameters and percentiles divide by.
double positiveOrNaN(std::size_t count, double sum)
{
    return count != 0 && sum > 0.0 ? sum : std::numeric_limits<double>::quiet_NaN();
}

// Sum in fraction order, or NaN when there is nothing positive to weight by.
template <typename FractionAt>
double positiveSumOrNaN(std::size_t count, FractionAt at)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i)
        sum += at(i);
    return positiveOrNaN(count, sum);
}

template <typename FractionAt>
double arithmeticMean(const std::vector<double>& diameters, std::size_t count, FractionAt at)
{
    const double sum = positiveSumOrNaN(count, at);
    if (std::isnan(sum))
        return sum;
    double result = 0.0;
    for (std::size_t i = 0; i < count; ++i)
        result += diameters.at(i) * at(i) / sum;
    return result;
}

template <typename FractionAt>
double geometricMean(const std::vector<double>& diameters, std::size_t count, FractionAt at)
{
    const double sum = positiveSumOrNaN(count, at);
    if (std::isnan(sum))
        return sum;
    double result = 1.0;
    for (std::size_t i = 0; i < count; ++i)
        result *= std::pow(diameters.at(i), at(i) / sum);
    return result;
}

// logs holds the logarithms of diameters; sum is positiveSumOrNaN(count, at).
template <typename FractionAt>
double percentileDiameterOfSum(const std::vector<double>& diameters, const std::vector<double>& logs, std::size_t count,
                               FractionAt at, double percentile, double sum)
{
    if (std::isnan(sum))
        return sum;
    const double target = percentile * 0.01;
    // The cumulative shares are formed one by one as running sum / sum, as the cumulative abundance
    // divided by the sum would give them.
    double runningSum = 0.0;
    double previousShare = 0.0;
    for (std::size_t i = 0; i < count; ++i)
    {
        runningSum += at(i);
        const double share = runningSum / sum;
        if (share >= target)
        {
            if (i == 0)
                break;
            // The range checks of the diameters, whose logarithms are at the same places.
            static_cast<void>(diameters.at(i));
            const double logD0 = logs[i - 1];
            const double logD1 = logs[i];
            return std::exp(logD0 + (logD1 - logD0) * (target - previousShare) / (share - previousShare));
        }
        previousShare = share;
    }
    // Reached at the first fraction, or never (above 100 %): no extrapolation.
    return diameters.at(0);
}

template <typename FractionAt>
double percentileDiameter(const std::vector<double>& diameters, const std::vector<double>& logs, std::size_t count,
                          FractionAt at, double percentile)
{
    return percentileDiameterOfSum(diameters, logs, count, at, percentile, positiveSumOrNaN(count, at));
}

} // namespace

double Grains::getArithmeticMeanGrainDiameter(const std::vector<double>& diameters) const
{
    const std::size_t count = checkedNumberOfFractions();
    return withOverallFractionalAbundances([&diameters, count](auto at) { return arithmeticMean(diameters, count, at); });
}

double Grains::getGeometricMeanGrainDiameter(const std::vector<double>& diameters) const
{
    const std::size_t count = checkedNumberOfFractions();
    return withOverallFractionalAbundances([&diameters, count](auto at) { return geometricMean(diameters, count, at); });
}

double Grains::getPercentileGrainDiameter(const std::vector<double>& diameters, double percentile) const
{
    // Asked for many times between two changes: a kept value costs a look at the slots and the
    // comparison of the diameters with those of the thread's table, the cheap tests first; anything
    // else is left to the computation out of line. The diameters are compared in line: for the few of
    // a run a library call costs more than the comparison.
    const LogDiameters* table = logDiameterTable;
    if (derived.filledPercentileSlots != 0 && table != nullptr && derived.diametersGeneration == table->generation &&
        BitwiseComparison::sameBitsInline(table->diameters, diameters))
    {
        const std::uint64_t percentileBits = BitwiseComparison::bitsOf(percentile);
        for (int slot = 0; slot < derived.filledPercentileSlots; ++slot)
        {
            const DerivedValues::Percentile& known = derived.percentiles[static_cast<std::size_t>(slot)];
            if (known.percentileBits == percentileBits)
                return known.diameter;
        }
    }
    return computePercentileGrainDiameter(diameters, percentile);
}

double Grains::computePercentileGrainDiameter(const std::vector<double>& diameters, double percentile) const
{
    const LogDiameters* table = logDiameterTable;
    if (table == nullptr || !BitwiseComparison::sameBits(table->diameters, diameters))
        table = &refillLogDiameters(diameters);
    const std::vector<double>& logs = table->logs;
    const std::size_t count = checkedNumberOfFractions();
    // The sum of the fractions is the overall volume, added up in the same order: a kept one serves.
    const double sum = positiveOrNaN(count, count != 0 ? getOverallVolume() : 0.0);
    const double diameter = withOverallFractionalAbundances([&diameters, &logs, count, percentile, sum](auto at) {
        return percentileDiameterOfSum(diameters, logs, count, at, percentile, sum);
    });
    if (derived.diametersGeneration != table->generation)
    {
        derived.diametersGeneration = table->generation;
        derived.filledPercentileSlots = 0;
        derived.nextPercentileSlot = 0;
    }
    // The oldest slot gives way once all are taken.
    DerivedValues::Percentile& slot = derived.percentiles[static_cast<std::size_t>(derived.nextPercentileSlot)];
    slot.percentileBits = BitwiseComparison::bitsOf(percentile);
    slot.diameter = diameter;
    derived.nextPercentileSlot = static_cast<std::uint8_t>((derived.nextPercentileSlot + 1) % DerivedValues::percentileSlots);
    derived.filledPercentileSlots = static_cast<std::uint8_t>(std::min(derived.filledPercentileSlots + 1, DerivedValues::percentileSlots));
    return diameter;
}

double Grains::getArithmenticMeanGrainDiameter(const std::vector<double>& diameters, std::vector<double> fractions)
{
    return arithmeticMean(diameters, fractions.size(), [&fractions](std::size_t i) { return fractions[i]; });
}

double Grains::getGeometricMeanGrainDiameter(const std::vector<double>& diameters, std::vector<double> fractions)
{
    return geometricMean(diameters, fractions.size(), [&fractions](std::size_t i) { return fractions[i]; });
}

double Grains::getPercentileGrainDiameter(const std::vector<double>& diameters, const std::vector<double>& fractions, double percentile)
{
    return percentileDiameter(diameters, logDiametersOf(diameters).logs, fractions.size(),
                              [&fractions](std::size_t i) { return fractions[i]; }, percentile);
}

void Grains::naCheck() const
{
    if (constitutingGrainTypes.empty() || getNumberOfFractions() == 0)
        return;
    if (std::isnan(getOverallVolume()))
        throw std::string("OccurenceOfNaN");
}

template <typename RequestOfKind>
void Grains::takeCappedByKind(Grains& held, Grains& removed, RequestOfKind requestOfKind)
{
    for (std::size_t k = 0; k < held.constitutingGrainTypes.size(); ++k)
    {
        GrainType& grainType = *held.constitutingGrainTypes[k];
        const std::size_t count = static_cast<std::size_t>(grainType.numberOfFractions);
        const double* request = requestOfKind(k);
        checkCappable(grainType.fractions.begin(), request, count);
        removed.derived.clearValues();
        held.derived.clearValues();
        subtractCappedValues(grainType.fractions.begin(), request, removed.constitutingGrainTypes[k]->fractions.begin(), count);
    }
}

inline void Grains::takeCappedSummed(Grains& held, Grains& removed, const double* request)
{
    GrainType& grainType = *held.constitutingGrainTypes.front();
    const std::size_t count = static_cast<std::size_t>(grainType.numberOfFractions);
    checkCappable(grainType.fractions.begin(), request, count);
    removed.derived.clearValues();
    held.derived.clearValues();
    held.derived.keepOverallVolume(
        subtractCappedValuesSummed(grainType.fractions.begin(), request, removed.constitutingGrainTypes.front()->fractions.begin(), count));
}

inline bool Grains::formsPlainColumnWith(const std::vector<Grains>& strata, const Grains* other) const
{
    if (strata.empty())
        return false;
    const Grains& top = strata.front();
    if (!hasOnePlainGrainTypeLike(top) || (other != nullptr && !other->hasOnePlainGrainTypeLike(top)))
        return false;
    for (const Grains& layer : strata)
    {
        if (layer.layoutIdentifier != top.layoutIdentifier)
            return false;
    }
    return true;
}

void Grains::add(const Grains& other)
{
    if (hasOnePlainGrainTypeLike(other) && this != &other)
    {
        GrainType& grainType = *constitutingGrainTypes.front();
        derived.clearValues();
        derived.keepOverallVolume(addValuesSummed(grainType.fractions.begin(), other.constitutingGrainTypes.front()->fractions.begin(),
                                                  static_cast<std::size_t>(grainType.numberOfFractions)));
        return;
    }
    addByGrainType(other);
}

void Grains::assignSumWithZeros(const Grains& other)
{
    if (hasOnePlainGrainTypeLike(other) && this != &other)
    {
        GrainType& grainType = *constitutingGrainTypes.front();
        double* values = grainType.fractions.begin();
        const double* added = other.constitutingGrainTypes.front()->fractions.begin();
        const std::size_t count = static_cast<std::size_t>(grainType.numberOfFractions);
        derived.clearValues();
        double total = 0.0;
        for (std::size_t i = 0; i < count; ++i)
        {
            values[i] = 0.0 + added[i];
            total += 0.0 + values[i];
        }
        derived.keepOverallVolume(total);
        return;
    }
    zeroFractions();
    add(other);
}

void Grains::assignProductOfTwoFactors(const Grains& source, double factor, double secondFactor)
{
    if (hasOnePlainGrainTypeLike(source) && this != &source && !(factor < 0.0) && !(secondFactor < 0.0))
    {
        GrainType::FractionValues& fractions = constitutingGrainTypes.front()->fractions;
        derived.clearValues();
        derived.keepOverallVolume(
            productValuesSummed(fractions.begin(), source.constitutingGrainTypes.front()->fractions.begin(), factor, secondFactor, fractions.size()));
        return;
    }
    assignProduct(source, factor);
    multiplyAllFractions(secondFactor);
}

bool Grains::assignProductOfTwoFactorsTakingShortfallFrom(const Grains& source, double factor, double secondFactor, Grains& receiver)
{
    if (this == &source || this == &receiver || &source == &receiver || !hasOnePlainGrainTypeLike(source) ||
        !receiver.hasOnePlainGrainTypeLike(source) || factor < 0.0 || secondFactor < 0.0)
        return false;
    GrainType& grainType = *constitutingGrainTypes.front();
    double* values = grainType.fractions.begin();
    const double* sourceValues = source.constitutingGrainTypes.front()->fractions.begin();
    double* received = receiver.constitutingGrainTypes.front()->fractions.begin();
    const std::size_t count = static_cast<std::size_t>(grainType.numberOfFractions);
    // The refusals of the two subtractions can only meet a value held with its sign bit set: one of the
    // former values of this mixture, or of the receiver.
    if (anySignBit(values, received, count))
        return false;
    derived.clearValues();
    receiver.derived.clearValues();
    double total = 0.0;
    double receivedTotal = 0.0;
    for (std::size_t i = 0; i < count; ++i)
    {
        const double former = values[i];
        values[i] = sourceValues[i] * factor * secondFactor;
        total += 0.0 + values[i];
        // The new value taken from the former, capped by it: what is left is the shortfall, which is
        // taken from the receiver, capped by what it holds.
        const double taken = (values[i] > former) ? former : values[i];
        const double shortfall = former - taken;
        const double takenFromReceiver = (shortfall > received[i]) ? received[i] : shortfall;
        received[i] -= takenFromReceiver;
        receivedTotal += 0.0 + received[i];
    }
    derived.keepOverallVolume(total);
    receiver.derived.keepOverallVolume(receivedTotal);
    return true;
}

bool Grains::riseInOnePass(Grains& upper, Grains& lower, double upperShare, double upperVolume, double lowerShare, double lowerVolume,
                           double risingVolume, bool lowerTermOnly)
{
    if (&upper == &lower || !upper.hasOnePlainGrainTypeLike(lower))
        return false;
    const double upperReciprocal = 1.0 / upperVolume;
    const double lowerReciprocal = 1.0 / lowerVolume;
    // The refusals of the products and of the scaling; NaN passes them, as it passes theirs.
    if (lowerShare < 0.0 || lowerReciprocal < 0.0 || risingVolume < 0.0 || (!lowerTermOnly && (upperShare < 0.0 || upperReciprocal < 0.0)))
        return false;
    GrainType& upperGrainType = *upper.constitutingGrainTypes.front();
    double* active = upperGrainType.fractions.begin();
    double* held = lower.constitutingGrainTypes.front()->fractions.begin();
    const std::size_t count = static_cast<std::size_t>(upperGrainType.numberOfFractions);
    // The refusal of the subtraction can only meet a value held with its sign bit set.
    if (anySignBit(held, count))
        return false;
    upper.derived.clearValues();
    lower.derived.clearValues();
    double upperTotal = 0.0;
    double lowerTotal = 0.0;
    for (std::size_t i = 0; i < count; ++i)
    {
        // Each value as the steps form it: the rising share, scaled; the request, capped by what is held.
        double rising = held[i] * lowerShare * lowerReciprocal;
        if (!lowerTermOnly)
            rising = active[i] * upperShare * upperReciprocal + rising;
        rising *= risingVolume;
        const double request = held[i] * risingVolume * lowerReciprocal;
        const double taken = (request > held[i]) ? held[i] : request;
        held[i] -= taken;
        lowerTotal += 0.0 + held[i];
        active[i] += rising;
        upperTotal += 0.0 + active[i];
    }
    lower.derived.keepOverallVolume(lowerTotal);
    upper.derived.keepOverallVolume(upperTotal);
    return true;
}

void Grains::addByGrainType(const Grains& other)
{
    if (hasSamePlainLayoutAs(other))
    {
        // Every check of the grain types passes: the values are added directly.
        derived.clearValues();
        for (std::size_t k = 0; k < constitutingGrainTypes.size(); ++k)
        {
            GrainType& grainType = *constitutingGrainTypes[k];
            addValues(grainType.fractions.begin(), other.constitutingGrainTypes[k]->fractions.begin(),
                      static_cast<std::size_t>(grainType.numberOfFractions));
        }
        return;
    }
    checkMatchingTypesOfGrains(other, notMatchingNumberOfGrainTypes);
    for (std::size_t k = 0; k < constitutingGrainTypes.size(); ++k)
    {
        GrainType* grainType = constitutingGrainTypes[k];
        grainType->add(other.grainTypeOfKind(grainType->typeOfGrains, k));
    }
}

Grains Grains::subtract(const Grains& other)
{
    checkMatchingTypesOfGrains(other, notMatchingNumberOfGrainTypes);
    Storage removed;
    removed.reserve(constitutingGrainTypes.size());
    for (std::size_t k = 0; k < constitutingGrainTypes.size(); ++k)
    {
        GrainType* grainType = constitutingGrainTypes[k];
        // A grain type forms what it removes as a copy before it changes, so subtracting a mixture
        // from itself needs no copy of the request.
        std::unique_ptr<GrainType> result(grainType->subtract(other.grainTypeOfKind(grainType->typeOfGrains, k)));
        removed.push_back(std::move(result));
    }
    return Grains(std::move(removed));
}

void Grains::subtract(const Grains& other, Grains& removed)
{
    if (hasOnePlainGrainTypeLike(other) && removed.hasOnePlainGrainTypeLike(other) && &removed != this && &removed != &other)
    {
        takeCappedSummed(*this, removed, other.constitutingGrainTypes.front()->fractions.begin());
        return;
    }
    subtractByGrainType(other, removed);
}

void Grains::subtractByGrainType(const Grains& other, Grains& removed)
{
    if (&removed != this && &removed != &other && removed.hasSameLayoutAs(other) && hasSamePlainLayoutAs(other))
    {
        // The three of one layout, as is the rule: only the check of the values is left.
        takeCappedByKind(*this, removed, [&other](std::size_t k) { return other.constitutingGrainTypes[k]->fractions.begin(); });
        return;
    }
    checkMatchingTypesOfGrains(other, notMatchingNumberOfGrainTypes);
    // The returned mixture would hold a copy of the other's grain type of each kind, in this order.
    bool inPlace = &removed != this && &removed != &other && removed.constitutingGrainTypes.size() == constitutingGrainTypes.size();
    for (std::size_t k = 0; inPlace && k < constitutingGrainTypes.size(); ++k)
    {
        inPlace = removed.constitutingGrainTypes[k]->hasSameLayoutAs(*other.grainTypeOfKind(constitutingGrainTypes[k]->typeOfGrains, k));
    }
    if (!inPlace)
    {
        assignByValue(removed, subtract(other));
        return;
    }
    for (std::size_t k = 0; k < constitutingGrainTypes.size(); ++k)
    {
        GrainType& grainType = *constitutingGrainTypes[k];
        grainType.subtractInto(other.grainTypeOfKind(grainType.typeOfGrains, k), *removed.constitutingGrainTypes[k]);
    }
}

Grains Grains::getPotentialSubtraction(const Grains& other) const
{
    checkMatchingTypesOfGrains(other, notMatchingNumberOfGrainTypes);
    Storage removable;
    removable.reserve(constitutingGrainTypes.size());
    for (std::size_t k = 0; k < constitutingGrainTypes.size(); ++k)
    {
        const GrainType* grainType = constitutingGrainTypes[k];
        std::unique_ptr<GrainType> result(grainType->getPotentialSubtraction(other.grainTypeOfKind(grainType->typeOfGrains, k)));
        removable.push_back(std::move(result));
    }
    return Grains(std::move(removable));
}

Grains Grains::interpolateLinearly(const Grains& a, const Grains& b, double x)
{
    if (x > 0.0 && x < 1.0)
    {
        a.checkMatchingTypesOfGrains(b, notMatchingNumberOfGrainTypes);
        Storage interpolated;
        interpolated.reserve(a.constitutingGrainTypes.size());
        for (const GrainType* grainType : a.constitutingGrainTypes)
        {
            std::unique_ptr<GrainType> result(GrainType::interpolateLinearly(
                grainType, b.getSingleGrainTypeConstPointer(grainType->typeOfGrains), x));
            interpolated.push_back(std::move(result));
        }
        return Grains(std::move(interpolated));
    }
    if (x >= 1.0)
        return b;
    // x <= 0 or NaN
    return a;
}

Grains Grains::distributeFractionalAbundance(const std::vector<double>& totals, Grains pattern)
{
    distributeFractionalAbundanceInPlace(totals, pattern);
    return pattern;
}

void Grains::distributeFractionalAbundanceInPlace(const std::vector<double>& totals, Grains& pattern)
{
    if (pattern.hasOnePlainGrainType() && totals.size() == static_cast<std::size_t>(pattern.constitutingGrainTypes.front()->numberOfFractions))
    {
        // As below for one grain type, which holds its count of values: nothing to refuse before the values.
        // 1.0 / 1.0, the share of the one grain type.
        constexpr double share = 1.0;
        pattern.derived.clearValues();
        distributeValuesOfOneKind(pattern.constitutingGrainTypes.front()->fractions.begin(), totals, share);
        return;
    }
    if (totals.size() != static_cast<std::size_t>(pattern.getNumberOfFractions()))
        throw std::string(notMatchingNumberOfFractions);
    const double share = 1.0 / static_cast<double>(pattern.getNumberOfGrainTypes());
    // The range error the overall abundance raises for a grain type shorter than the first, before
    // anything changes.
    pattern.checkedNumberOfFractions();
    pattern.derived.clearValues();
    if (pattern.constitutingGrainTypes.size() == 1)
    {
        // One kind, the rule: the loop below over one array.
        distributeValuesOfOneKind(pattern.constitutingGrainTypes.front()->fractions.begin(), totals, share);
        return;
    }
    pattern.withOverallFractionalAbundances([&totals, &pattern, share](auto at) {
        for (std::size_t i = 0; i < totals.size(); ++i)
        {
            // Fraction i is still the pattern's own: only fractions before it have been set.
            const double overall = at(i);
            for (GrainType* grainType : pattern.constitutingGrainTypes)
            {
                grainType->fractions[i] = distributedValue(grainType->fractions[i], overall, share, totals[i]);
            }
        }
    });
}

Grains& Grains::multiplyAllFractions(double factor)
{
    if (hasOnePlainGrainType() && !(factor < 0.0))
    {
        GrainType::FractionValues& fractions = constitutingGrainTypes.front()->fractions;
        derived.clearValues();
        derived.keepOverallVolume(scaleValuesSummed(fractions.begin(), factor, fractions.size()));
        return *this;
    }
    return multiplyByGrainType(factor);
}

Grains& Grains::multiplyByGrainType(double factor)
{
    derived.clearValues();
    if (!constitutingGrainTypes.empty() && factor < 0.0)
        throw std::string(negativeFractions);
    for (GrainType* grainType : constitutingGrainTypes)
        scaleValues(grainType->fractions.begin(), factor, grainType->fractions.size());
    return *this;
}

Grains& Grains::operator*=(double factor)
{
    return multiplyAllFractions(factor);
}

Grains& Grains::operator/=(double divisor)
{
    // The reciprocal carries the sign of -0, so dividing by -0 is refused like any negative divisor.
    return multiplyAllFractions(1.0 / divisor);
}

void Grains::assignProduct(const Grains& source, double factor)
{
    if (hasOnePlainGrainTypeLike(source) && this != &source && !(factor < 0.0))
    {
        derived.clearValues();
        GrainType::FractionValues& fractions = constitutingGrainTypes.front()->fractions;
        productValues(fractions.begin(), source.constitutingGrainTypes.front()->fractions.begin(), factor, fractions.size());
        return;
    }
    assignProductByGrainType(source, factor);
}

void Grains::assignProductByGrainType(const Grains& source, double factor)
{
    if (this == &source || !hasSameLayoutAs(source))
    {
        assignByValue(*this, source, factor);
        return;
    }
    // The refusal of operator*, made before the first value changes.
    if (!source.constitutingGrainTypes.empty() && factor < 0.0)
        throw std::string(negativeFractions);
    derived.clearValues();
    for (std::size_t k = 0; k < constitutingGrainTypes.size(); ++k)
    {
        GrainType::FractionValues& fractions = constitutingGrainTypes[k]->fractions;
        productValues(fractions.begin(), source.constitutingGrainTypes[k]->fractions.begin(), factor, fractions.size());
    }
}

template <bool KeepingVolume>
void Grains::assignProductWithDivisor(const Grains& source, double factor, double divisor)
{
    const double reciprocal = 1.0 / divisor;
    if (hasOnePlainGrainTypeLike(source) && this != &source && !(factor < 0.0) && !(reciprocal < 0.0))
    {
        derived.clearValues();
        GrainType::FractionValues& fractions = constitutingGrainTypes.front()->fractions;
        const double* sourceValues = source.constitutingGrainTypes.front()->fractions.begin();
        if constexpr (KeepingVolume)
        {
            derived.keepOverallVolume(productValuesSummed(fractions.begin(), sourceValues, factor, reciprocal, fractions.size()));
        }
        else
        {
            productValues(fractions.begin(), sourceValues, factor, reciprocal, fractions.size());
        }
        return;
    }
    assignProductByGrainType(source, factor, divisor);
}

void Grains::assignProduct(const Grains& source, double factor, double divisor)
{
    assignProductWithDivisor<false>(source, factor, divisor);
}

void Grains::assignProductKeepingVolume(const Grains& source, double factor, double divisor)
{
    assignProductWithDivisor<true>(source, factor, divisor);
}

void Grains::assignProductByGrainType(const Grains& source, double factor, double divisor)
{
    const double reciprocal = 1.0 / divisor;
    if (this == &source || !hasSameLayoutAs(source))
    {
        assignProduct(source, factor);
        multiplyAllFractions(reciprocal);
        return;
    }
    if (!source.constitutingGrainTypes.empty() && factor < 0.0)
        throw std::string(negativeFractions);
    derived.clearValues();
    const bool refused = !constitutingGrainTypes.empty() && reciprocal < 0.0;
    for (std::size_t k = 0; k < constitutingGrainTypes.size(); ++k)
    {
        GrainType::FractionValues& fractions = constitutingGrainTypes[k]->fractions;
        const double* sourceValues = source.constitutingGrainTypes[k]->fractions.begin();
        double* values = fractions.begin();
        const std::size_t count = fractions.size();
        if (refused)
            productValues(values, sourceValues, factor, count);
        else
            productValues(values, sourceValues, factor, reciprocal, count);
    }
    // The refusal of the division, after the product is formed, as the two steps leave it.
    if (refused)
        throw std::string(negativeFractions);
}

// The result is formed in place of the returned mixture, which spares moving a parameter out.
Grains operator*(const Grains& grains, double factor)
{
    Grains result(grains);
    result *= factor;
    return result;
}

Grains operator*(Grains&& grains, double factor)
{
    Grains result(std::move(grains));
    result *= factor;
    return result;
}

Grains operator/(const Grains& grains, double divisor)
{
    Grains result(grains);
    result /= divisor;
    return result;
}

Grains operator/(Grains&& grains, double divisor)
{
    Grains result(std::move(grains));
    result /= divisor;
    return result;
}

template <typename Layers>
void Grains::checkStrataLayers(Layers& strata, const char* emptyMessage)
{
    if (strata.empty() || strata.front().constitutingGrainTypes.empty())
        throw std::string(emptyMessage);
    const Grains& top = strata.front();
    for (const Grains& layer : strata)
    {
        if (!layer.matchingTypesOfGrains(top))
            throw std::string(notMatchingTypesOfGrains);
        // The layers below the top take part in few operations that look their layout up, and the
        // short forms of the strata operations compare it: looked up here, where it is not yet known.
        static_cast<void>(layer.layout());
    }
}

template <typename Layers, typename Pointer, typename Action>
void Grains::forEachCheckedColumn(Layers& strata, Action action)
{
    // Every layer holds the kinds of the top layer, once each, so the look-ups below cannot fail
    // and the columns may be formed one after the other instead of all before the first action.
    ColumnLease<Pointer> lease;
    std::vector<Pointer>& column = lease.get();
    column.reserve(strata.size());
    const Storage& top = strata.front().constitutingGrainTypes;
    for (std::size_t k = 0; k < top.size(); ++k)
    {
        const CombinerVariables::TypesOfGrains kind = top[k]->typeOfGrains;
        column.clear();
        for (auto& layer : strata)
            column.push_back(layer.grainTypeOfKind(kind, k));
        action(column, k);
    }
}

template <typename Layers, typename Pointer>
std::vector<std::vector<Pointer>> Grains::displayStrataByKind(Layers& strata, const char* emptyMessage)
{
    checkStrataLayers(strata, emptyMessage);
    std::vector<std::vector<Pointer>> columns;
    columns.reserve(strata.front().constitutingGrainTypes.size());
    forEachCheckedColumn<Layers, Pointer>(strata,
                                          [&columns](const std::vector<Pointer>& column, std::size_t) { columns.push_back(column); });
    return columns;
}

std::vector<std::vector<GrainType*>> Grains::displayStrataByGrainTypePointerFrontEnd(std::vector<Grains>& strata)
{
    return displayStrataByKind<std::vector<Grains>, GrainType*>(strata, writableEmptyMessage);
}

std::vector<std::vector<const GrainType*>> Grains::displayStrataByConstGrainTypePointerFrontEnd(const std::vector<Grains>& strata)
{
    return displayStrataByKind<const std::vector<Grains>, const GrainType*>(strata, constEmptyMessage);
}

template <typename Layers>
void Grains::checkStrataOperation(Layers& strata, const char* emptyMessage) const
{
    // An empty strata vector is a standard range error here, before the regrouping's own message.
    if (!matchingTypesOfGrains(strata.at(0)))
        throw std::string(notMatchingTypesOfGrains);
    checkStrataLayers(strata, emptyMessage);
}

template <typename Layers, typename Pointer, typename Action>
void Grains::forEachColumn(Layers& strata, const char* emptyMessage, Action action) const
{
    checkStrataOperation(strata, emptyMessage);
    forEachCheckedColumn<Layers, Pointer>(strata, action);
}

void Grains::insert(std::vector<Grains>& strata) const
{
    forEachColumn<std::vector<Grains>, GrainType*>(strata, writableEmptyMessage, [this](const std::vector<GrainType*>& column, std::size_t k) {
        grainTypeOfKind(column.front()->typeOfGrains, k)->insert(column);
    });
}

void Grains::deposit(std::vector<Grains>& strata) const
{
    if (formsPlainColumnWith(strata, nullptr))
    {
        Grains& top = strata.front();
        GrainType& target = *top.constitutingGrainTypes.front();
        top.derived.clearValues();
        addValues(target.fractions.begin(), constitutingGrainTypes.front()->fractions.begin(), static_cast<std::size_t>(target.numberOfFractions));
        return;
    }
    depositByGrainType(strata);
}

void Grains::depositByGrainType(std::vector<Grains>& strata) const
{
    checkStrataOperation(strata, writableEmptyMessage);
    Grains& top = strata.front();
    if (hasSamePlainLayoutAs(top))
    {
        // What the grain types' own deposit does, adding to the top layer, without its checks of the layout.
        top.derived.clearValues();
        for (std::size_t k = 0; k < constitutingGrainTypes.size(); ++k)
        {
            GrainType& target = *top.constitutingGrainTypes[k];
            addValues(target.fractions.begin(), constitutingGrainTypes[k]->fractions.begin(),
                      static_cast<std::size_t>(target.numberOfFractions));
        }
        return;
    }
    forEachCheckedColumn<std::vector<Grains>, GrainType*>(strata, [this](const std::vector<GrainType*>& column, std::size_t k) {
        grainTypeOfKind(column.front()->typeOfGrains, k)->deposit(column);
    });
}

Grains Grains::erode(std::vector<Grains>& strata) const
{
    Storage eroded;
    eroded.reserve(constitutingGrainTypes.size());
    forEachColumn<std::vector<Grains>, GrainType*>(strata, writableEmptyMessage, [this, &eroded](const std::vector<GrainType*>& column, std::size_t k) {
        std::unique_ptr<GrainType> result(grainTypeOfKind(column.front()->typeOfGrains, k)->erode(column));
        eroded.push_back(std::move(result));
    });
    return Grains(std::move(eroded));
}

void Grains::erode(std::vector<Grains>& strata, Grains& eroded) const
{
    bool distinct = &eroded != this;
    for (const Grains& layer : strata)
        distinct = distinct && &eroded != &layer;
    if (distinct && formsPlainColumnWith(strata, &eroded))
    {
        takeCappedSummed(strata.front(), eroded, constitutingGrainTypes.front()->fractions.begin());
        return;
    }
    erodeByGrainType(strata, eroded);
}

void Grains::erodeByGrainType(std::vector<Grains>& strata, Grains& eroded) const
{
    checkStrataOperation(strata, writableEmptyMessage);
    // In place where eroded, this request and the top layer hold grain types of one layout per kind,
    // in the top layer's order, as the returned mixture would; eroded must be none of the operands.
    const Storage& top = strata.front().constitutingGrainTypes;
    bool inPlace = &eroded != this && eroded.constitutingGrainTypes.size() == top.size();
    for (const Grains& layer : strata)
        inPlace = inPlace && &eroded != &layer;
    // The three of one layout, as is the rule, settle it at once.
    const bool sameOrder = inPlace && hasSameLayoutAs(strata.front()) && eroded.hasSameLayoutAs(strata.front());
    for (std::size_t k = 0; inPlace && !sameOrder && k < top.size(); ++k)
    {
        const GrainType* request = grainTypeOfKind(top[k]->typeOfGrains, k);
        inPlace = eroded.constitutingGrainTypes[k]->hasSameLayoutAs(*request) && request->hasSameLayoutAs(*top[k]);
    }
    if (!inPlace)
    {
        assignByValue(eroded, erode(strata));
        return;
    }
    if (hasPlainGrainTypes())
    {
        // What the grain types' own erodeInto does, taking from the top layer, with the layouts known to match.
        takeCappedByKind(strata.front(), eroded,
                         [this, &top](std::size_t k) { return grainTypeOfKind(top[k]->typeOfGrains, k)->fractions.begin(); });
        return;
    }
    forEachCheckedColumn<std::vector<Grains>, GrainType*>(strata, [this, &eroded](const std::vector<GrainType*>& column, std::size_t k) {
        grainTypeOfKind(column.front()->typeOfGrains, k)->erodeInto(column, *eroded.constitutingGrainTypes[k]);
    });
}

bool Grains::assignProductsAndErodibleInOnePass(const Grains& erosion, const Grains& deposition, double factor, double divisor,
                                                const std::vector<Grains>& strata, Grains& erosionPerUnit, Grains& depositionPerUnit)
{
    const double reciprocal = 1.0 / divisor;
    if (strata.empty() || !(factor > 0.0) || !(reciprocal > 0.0) || !std::isfinite(factor) || !std::isfinite(reciprocal))
        return false;
    const Grains& top = strata.front();
    const std::uint32_t layout = top.layoutIdentifier;
    if ((layout & onePlainGrainTypeBit) == 0 || erosion.layoutIdentifier != layout || deposition.layoutIdentifier != layout ||
        erosionPerUnit.layoutIdentifier != layout || depositionPerUnit.layoutIdentifier != layout)
        return false;
    const Grains* const results[] = {&erosionPerUnit, &depositionPerUnit};
    for (const Grains* result : results)
    {
        if (result == &erosion || result == &deposition)
            return false;
        for (const Grains& layer : strata)
        {
            if (&layer == result || layer.layoutIdentifier != layout)
                return false;
        }
    }
    if (&erosionPerUnit == &depositionPerUnit)
        return false;
    const double* held = top.constitutingGrainTypes.front()->fractions.begin();
    const double* eroding = erosion.constitutingGrainTypes.front()->fractions.begin();
    const double* depositing = deposition.constitutingGrainTypes.front()->fractions.begin();
    double* request = erosionPerUnit.constitutingGrainTypes.front()->fractions.begin();
    double* added = depositionPerUnit.constitutingGrainTypes.front()->fractions.begin();
    const std::size_t count = static_cast<std::size_t>(top.constitutingGrainTypes.front()->numberOfFractions);
    // The refusal of the erodible part meets a layer value below zero only. A value without a sign bit
    // times two finite factors above zero has none, nor has a sum of two such values.
    if (anySignBit(held, depositing, count))
        return false;
    erosionPerUnit.derived.clearValues();
    depositionPerUnit.derived.clearValues();
    for (std::size_t i = 0; i < count; ++i)
    {
        const double requested = eroding[i] * factor * reciprocal;
        added[i] = depositing[i] * factor * reciprocal;
        const double layer = held[i] + added[i];
        request[i] = (requested > layer) ? layer : requested;
    }
    return true;
}

bool Grains::depositAndErodeInOnePass(const Grains& deposition, const Grains& request, std::vector<Grains>& strata, Grains& eroded)
{
    // What formsPlainColumnWith asks of each operand, and the operands apart, in one walk over the layers.
    if (strata.empty())
        return false;
    Grains& top = strata.front();
    const std::uint32_t layout = top.layoutIdentifier;
    if ((layout & onePlainGrainTypeBit) == 0 || deposition.layoutIdentifier != layout || request.layoutIdentifier != layout ||
        eroded.layoutIdentifier != layout || &eroded == &request || &eroded == &deposition)
        return false;
    for (const Grains& layer : strata)
    {
        if (layer.layoutIdentifier != layout || &layer == &eroded || &layer == &deposition || &layer == &request)
            return false;
    }
    GrainType& target = *top.constitutingGrainTypes.front();
    double* held = target.fractions.begin();
    const double* added = deposition.constitutingGrainTypes.front()->fractions.begin();
    const double* requested = request.constitutingGrainTypes.front()->fractions.begin();
    double* taken = eroded.constitutingGrainTypes.front()->fractions.begin();
    const std::size_t count = static_cast<std::size_t>(target.numberOfFractions);
    // The refusal of the erosion meets a layer value below zero only, and a sum of two values without
    // a sign bit is never below zero.
    if (anySignBit(held, added, count))
        return false;
    top.derived.clearValues();
    eroded.derived.clearValues();
    double total = 0.0;
    for (std::size_t i = 0; i < count; ++i)
    {
        const double layer = held[i] + added[i];
        const double erodible = (requested[i] > layer) ? layer : requested[i];
        taken[i] = erodible;
        held[i] = layer - erodible;
        total += 0.0 + held[i];
    }
    top.derived.keepOverallVolume(total);
    return true;
}

Grains Grains::getPotentialErosion(const std::vector<Grains>& strata) const
{
    Storage erodible;
    erodible.reserve(constitutingGrainTypes.size());
    forEachColumn<const std::vector<Grains>, const GrainType*>(
        strata, constEmptyMessage, [this, &erodible](const std::vector<const GrainType*>& column, std::size_t k) {
            std::unique_ptr<GrainType> result(grainTypeOfKind(column.front()->typeOfGrains, k)->getPotentialErosion(column));
            erodible.push_back(std::move(result));
        });
    return Grains(std::move(erodible));
}

Grains Grains::getPotentialErosionAfterDeposition(const Grains& deposition, const std::vector<Grains>& strata) const
{
    // An empty result never has the layout, so the in-place form forms it as getPotentialErosion does.
    Grains result;
    getPotentialErosionAfterDeposition(deposition, strata, result);
    return result;
}

void Grains::getPotentialErosionAfterDeposition(const Grains& deposition, const std::vector<Grains>& strata, Grains& result) const
{
    if (deposition.formsPlainColumnWith(strata, this) && result.hasOnePlainGrainTypeLike(strata.front()))
    {
        // As below, for one grain type.
        const double* held = strata.front().constitutingGrainTypes.front()->fractions.begin();
        const double* added = deposition.constitutingGrainTypes.front()->fractions.begin();
        const double* request = constitutingGrainTypes.front()->fractions.begin();
        const std::size_t count = static_cast<std::size_t>(strata.front().constitutingGrainTypes.front()->numberOfFractions);
        checkErodibleAfterDeposition(held, added, request, count);
        result.derived.clearValues();
        erodibleAfterDeposition(held, added, request, result.constitutingGrainTypes.front()->fractions.begin(), count);
        return;
    }
    getPotentialErosionAfterDepositionByGrainType(deposition, strata, result);
}

void Grains::getPotentialErosionAfterDepositionByGrainType(const Grains& deposition, const std::vector<Grains>& strata, Grains& result) const
{
    deposition.checkStrataOperation(strata, writableEmptyMessage);
    const Grains& top = strata.front();
    if (deposition.hasSameLayoutAs(top) && hasSameLayoutAs(top) && result.hasSameLayoutAs(top) && top.hasPlainGrainTypes())
    {
        // The active layer with the deposition is formed value by value where it is read, as deposit
        // would form it in a copy; every kind is checked before the first is written, since result may
        // be this request or the deposition.
        const std::size_t kinds = top.constitutingGrainTypes.size();
        for (std::size_t k = 0; k < kinds; ++k)
        {
            const double* held = top.constitutingGrainTypes[k]->fractions.begin();
            const double* added = deposition.constitutingGrainTypes[k]->fractions.begin();
            const double* request = constitutingGrainTypes[k]->fractions.begin();
            checkErodibleAfterDeposition(held, added, request, static_cast<std::size_t>(top.constitutingGrainTypes[k]->numberOfFractions));
        }
        result.derived.clearValues();
        for (std::size_t k = 0; k < kinds; ++k)
        {
            const double* held = top.constitutingGrainTypes[k]->fractions.begin();
            const double* added = deposition.constitutingGrainTypes[k]->fractions.begin();
            const double* request = constitutingGrainTypes[k]->fractions.begin();
            erodibleAfterDeposition(held, added, request, result.constitutingGrainTypes[k]->fractions.begin(),
                                    static_cast<std::size_t>(top.constitutingGrainTypes[k]->numberOfFractions));
        }
        return;
    }
    // The active layer with the deposition, in a mixture kept per thread.
    thread_local std::vector<Grains> activeLayer(1);
    activeLayer.front() = strata.front();
    deposition.deposit(activeLayer);

    // As getPotentialErosion of the active layer: per kind of the layer, in its order, the request's
    // grain type of that kind capped by the layer's, with the same checks before anything is written.
    checkStrataOperation(activeLayer, constEmptyMessage);
    const Storage& layer = activeLayer.front().constitutingGrainTypes;
    bool inPlace = result.constitutingGrainTypes.size() == layer.size();
    for (std::size_t k = 0; inPlace && k < layer.size(); ++k)
        inPlace = result.constitutingGrainTypes[k]->hasSameLayoutAs(*grainTypeOfKind(layer[k]->typeOfGrains, k));
    if (!inPlace)
    {
        result = getPotentialErosion(activeLayer);
        return;
    }
    for (std::size_t k = 0; k < layer.size(); ++k)
    {
        const GrainType* request = grainTypeOfKind(layer[k]->typeOfGrains, k);
        // The check of GrainType::getPotentialErosion; every kind is checked before the first is written,
        // since result may be this request.
        request->checkSameKind(layer[k]);
        layer[k]->checkPotentialSubtraction(request);
    }
    for (std::size_t k = 0; k < layer.size(); ++k)
        layer[k]->getPotentialSubtractionInto(grainTypeOfKind(layer[k]->typeOfGrains, k), *result.constitutingGrainTypes[k]);
}

}
