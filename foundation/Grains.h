#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"
#include "foundation/FishEggs.h"
#include "foundation/GrainType.h"
#include "foundation/NormalGrains.h"
#include "foundation/TracerGrains.h"

namespace Kavrino
{

// A grain mixture: at most one grain type of each kind, each with one value
// per grain-size fraction. A value type; copies are deep.
// A strata vector is a vector of mixtures, element 0 the top (active) layer.
// The overall volume and the percentiles are asked for many times per time step between two
// changes of the fractions, so they are kept until any of its grain types changes.
class Grains
{
    friend class GrainType;

private:
    // The grain types of a mixture in storage order, at most one per kind. The first ones lie within
    // the mixture, fractions included, so that a strata vector is one block of memory and copying a
    // mixture of the same layout touches no heap; a grain type of a class that does not fit is
    // held in a block of its own.
    class Storage
    {
    public:
        // One per kind of grains.
        static constexpr std::size_t capacity = 3;
        // Mixtures of one kind are the rule; further kinds are held in blocks of their own.
        static constexpr std::size_t inlineSlots = 1;

        Storage() noexcept = default;
        Storage(const Storage&) = delete;
        Storage(Storage&& other) noexcept { takeOver(other); }
        Storage& operator=(const Storage&) = delete;
        Storage& operator=(Storage&& other) noexcept
        {
            if (this != &other)
            {
                clear();
                takeOver(other);
            }
            return *this;
        }
        ~Storage() { clear(); }

        // A copy of source after the others.
        void pushCopy(const GrainType& source);
        // Takes over a grain type made by the caller, within this storage where it fits.
        void push_back(std::unique_ptr<GrainType> grainType);
        void reserve(std::size_t) {}
        void clear() noexcept;
        void swap(Storage& other) noexcept
        {
            Storage held(std::move(other));
            other = std::move(*this);
            *this = std::move(held);
        }

        std::size_t size() const { return count; }
        bool empty() const { return count == 0; }
        GrainType* const* begin() const { return entries.data(); }
        GrainType* const* end() const { return entries.data() + count; }
        GrainType* const* cbegin() const { return begin(); }
        GrainType* const* cend() const { return end(); }
        GrainType* operator[](std::size_t k) const { return entries[k]; }
        GrainType* front() const { return entries[0]; }

    private:
        static constexpr std::size_t largestKind =
            std::max({sizeof(NormalGrains), sizeof(TracerGrains), sizeof(FishEggs)});
        static constexpr std::size_t slotAlignment =
            std::max({alignof(NormalGrains), alignof(TracerGrains), alignof(FishEggs)});
        static constexpr std::size_t slotSize = (largestKind + slotAlignment - 1) / slotAlignment * slotAlignment;

        void* slot(std::size_t k) { return slots[k].bytes; }
        // Room for one more; a fourth grain type would repeat a kind.
        void checkRoom() const;
        void takeOver(Storage& other) noexcept;

        struct Slot
        {
            alignas(slotAlignment) unsigned char bytes[slotSize];
        };
        std::array<GrainType*, capacity> entries{};
        std::uint32_t count = 0;
        // Whether entry k lies in slot k, or in a block of its own.
        std::array<bool, capacity> inSlot{};
        Slot slots[inlineSlots];
    };

    // Walks the owned grain types and yields lent pointers to them.
    template <typename BaseIterator, typename Pointer>
    class PointerIterator
    {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = Pointer;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Pointer;

        PointerIterator() = default;
        explicit PointerIterator(BaseIterator position) : position(position) {}

        Pointer operator*() const { return *position; }
        PointerIterator& operator++() { ++position; return *this; }
        PointerIterator operator++(int) { PointerIterator old(*this); ++position; return old; }
        PointerIterator& operator--() { --position; return *this; }
        PointerIterator operator--(int) { PointerIterator old(*this); --position; return old; }
        bool operator==(const PointerIterator& other) const { return position == other.position; }
        bool operator!=(const PointerIterator& other) const { return position != other.position; }

    private:
        BaseIterator position{};
    };

public:
    using GrainTypeIterator = PointerIterator<GrainType* const*, GrainType*>;
    using GrainTypeConstIterator = PointerIterator<GrainType* const*, const GrainType*>;

    // The empty mixture.
    Grains();
    // Holds copies of the given grain types, in the given order; the caller keeps its objects.
    explicit Grains(const std::vector<GrainType*>& grainTypes);
    Grains(const Grains& other);
    Grains(Grains&& other) noexcept;
    // Copies and checks before releasing: on failure or self-assignment the target is unchanged.
    // A target holding the same grain types in the same order takes over the values in place.
    Grains& operator=(const Grains& other);
    Grains& operator=(Grains&& other) noexcept;
    virtual ~Grains();

    // Refuses two grain types of one kind; returns new copies (the caller owns them).
    static std::vector<GrainType*> forConstructorsCheckAndCopySingleGrainTypes(const std::vector<GrainType*>& grainTypes);

    ConstructionVariables createConstructionVariables() const;

    // Access to the grain type of one kind; absent or held twice throws.
    GrainTypeIterator getSingleGrainTypeIterator(CombinerVariables::TypesOfGrains typeOfGrains);
    GrainTypeConstIterator getSingleGrainTypeConstIterator(CombinerVariables::TypesOfGrains typeOfGrains) const;
    GrainType* getSingleGrainTypePointer(CombinerVariables::TypesOfGrains typeOfGrains);
    const GrainType* getSingleGrainTypeConstPointer(CombinerVariables::TypesOfGrains typeOfGrains) const;
    // A new copy; the caller owns it.
    GrainType* createPointerCopyOfSingleGrainType(CombinerVariables::TypesOfGrains typeOfGrains) const;
    double getSingleFraction(CombinerVariables::TypesOfGrains typeOfGrains, int index) const;
    void setSingleFraction(CombinerVariables::TypesOfGrains typeOfGrains, int index, double value);
    void zeroFractions(CombinerVariables::TypesOfGrains typeOfGrains);
    bool areFractionsZero(CombinerVariables::TypesOfGrains typeOfGrains) const;
    std::pair<CombinerVariables::TypesOfGrains, std::vector<double>> useTypeSpecificGetter(CombinerVariables::TypesOfGrains typeOfGrains) const;
    // Takes over the fractions of a source of the same kind (a fish-egg insertion layer stays).
    void setSingleGrainType(CombinerVariables::TypesOfGrains typeOfGrains, const GrainType& source);

    GrainTypeIterator getBeginGrainTypeIterator();
    GrainTypeIterator getEndGrainTypeIterator();
    GrainTypeConstIterator getBeginGrainTypeConstIterator() const;
    GrainTypeConstIterator getEndGrainTypeConstIterator() const;

    int getNumberOfGrainTypes() const;
    // Fraction count of the first grain type; 0 for the empty mixture.
    int getNumberOfFractions() const;
    std::vector<CombinerVariables::TypesOfGrains> getTypesOfGrains() const;
    std::vector<std::string> getTypesOfGrainsAsString() const;
    // Same set of kinds, in any order. Inline for mixtures of one kind, the rule: asked before every
    // operation between mixtures.
    bool matchingTypesOfGrains(const Grains& other) const
    {
        if (constitutingGrainTypes.size() == 1 && other.constitutingGrainTypes.size() == 1)
            return constitutingGrainTypes[0]->getTypeOfGrains() == other.constitutingGrainTypes[0]->getTypeOfGrains();
        return matchingTypesOfGrainsOfAnySize(other);
    }
    void zeroFractions();
    bool areFractionsZero() const;

    std::vector<double> getOverallFractionalAbundance() const;
    // The same into result, whose storage is reused.
    void getOverallFractionalAbundance(std::vector<double>& result) const;
    std::vector<double> getOverallCumulativeFractionalAbundance() const;
    static std::vector<double> getOverallCumulativeFractionalAbundance(const std::vector<double>& fractions);
    double getOverallVolume() const
    {
        return derived.hasOverallVolume ? derived.overallVolume : computeOverallVolume();
    }
    // A number standing for the values as they are, never 0: it changes with any change of the values
    // and is the same only for the same values, across mixtures and threads (a copy that takes over
    // what this mixture derived takes it over too). For results kept elsewhere with their inputs.
    std::uint64_t getContentStamp() const
    {
        return derived.contentStamp != 0 ? derived.contentStamp : drawContentStamp();
    }
    // The same where one was drawn since the last change, otherwise 0, which no stamp is; draws none.
    std::uint64_t getDrawnContentStamp() const { return derived.contentStamp; }
    // Starts loading the line that holds the stamp, for a look-up keyed on it that comes soon.
    void prefetchContentStamp() const { __builtin_prefetch(&derived.contentStamp); }
    // Both bounds included; swapped bounds give the same result.
    double getOverallVolumeWithinDiameterRange(const std::vector<double>& diameters, double a, double b) const;
    double getArithmeticMeanGrainDiameter(const std::vector<double>& diameters) const;
    double getGeometricMeanGrainDiameter(const std::vector<double>& diameters) const;
    // percentile in percent; interpolated in log-diameter between fraction diameters.
    double getPercentileGrainDiameter(const std::vector<double>& diameters, double percentile) const;
    static double getArithmenticMeanGrainDiameter(const std::vector<double>& diameters, std::vector<double> fractions);
    static double getGeometricMeanGrainDiameter(const std::vector<double>& diameters, std::vector<double> fractions);
    static double getPercentileGrainDiameter(const std::vector<double>& diameters, const std::vector<double>& fractions, double percentile);
    void naCheck() const;

    // Every fraction times factor, in place; refused like operator*, before anything is scaled.
    Grains& operator*=(double factor);
    // Every fraction times the reciprocal of divisor, in place, as operator/.
    Grains& operator/=(double divisor);
    // *this = source * factor with the same check and the same values, without a temporary mixture
    // when this holds the same grain types as source; on failure this is unchanged.
    void assignProduct(const Grains& source, double factor);
    // *this = source * factor / divisor, the same way: one pass where the layouts match. On a refused
    // divisor this holds source * factor.
    void assignProduct(const Grains& source, double factor, double divisor);
    // The same for a product whose overall volume is asked for next: that pass keeps the volume it sums.
    void assignProductKeepingVolume(const Grains& source, double factor, double divisor);
    // *this = source * factor, then *= secondFactor: the values, refusals and kept overall volume of the
    // two steps, in one pass where the layouts match (each value (source * factor) * secondFactor).
    void assignProductOfTwoFactors(const Grains& source, double factor, double secondFactor);
    // With shortfall a copy of this mixture as it was, and removed a spare mixture:
    //   assignProductOfTwoFactors(source, factor, secondFactor); shortfall.subtract(*this, removed);
    //   receiver.subtract(shortfall, removed);
    // what this mixture is short of what it held, taken off receiver: the values and kept overall volumes
    // of those steps, in one pass. Only where the three hold one plain grain type of one layout and no
    // step can be refused; otherwise returns false with nothing changed, and the caller takes the steps.
    bool assignProductOfTwoFactorsTakingShortfallFrom(const Grains& source, double factor, double secondFactor, Grains& receiver);
    void add(const Grains& other);
    // zeroFractions(); add(other): the values (0.0 plus each value of other), checks and kept overall
    // volume of the two, in one pass where the layouts match.
    void assignSumWithZeros(const Grains& other);
    // Removes the other's values or what is held, whichever is smaller; returns what was removed.
    Grains subtract(const Grains& other);
    // The same, with what was removed assigned to removed; it keeps its grain types and storage when
    // they are those the returned mixture would have, so a reused mixture costs no allocation. On a
    // failure removed may hold part of what was removed.
    void subtract(const Grains& other, Grains& removed);
    Grains getPotentialSubtraction(const Grains& other) const;
    static Grains interpolateLinearly(const Grains& a, const Grains& b, double x);
    // Spreads per-fraction totals over the kinds of the pattern in the pattern's proportions.
    static Grains distributeFractionalAbundance(const std::vector<double>& totals, Grains pattern);
    // The same, with the pattern becoming the result, so that no mixture is moved. A wrong count of
    // totals is refused before anything changes; after a negative total the pattern is partly spread.
    static void distributeFractionalAbundanceInPlace(const std::vector<double>& totals, Grains& pattern);

    // The rise of sublayer material into the active layer of two layers, upper and lower:
    //   rising = upper * upperShare / upperVolume + lower * lowerShare / lowerVolume (the lower term alone
    //            where lowerTermOnly), then rising *= risingVolume;
    //   lower.subtract(lower * risingVolume / lowerVolume, removed); upper.add(rising);
    // each step with the values and kept overall volumes of those operations, in one pass over the values.
    // Only where both layers hold one plain grain type of one layout and no step can be refused; otherwise
    // returns false with nothing changed, and the caller takes the steps one by one.
    static bool riseInOnePass(Grains& upper, Grains& lower, double upperShare, double upperVolume, double lowerShare,
                              double lowerVolume, double risingVolume, bool lowerTermOnly);

    // erosionPerUnit.assignProduct(erosion, factor, divisor); depositionPerUnit.assignProduct(deposition, factor,
    // divisor); erosionPerUnit.getPotentialErosionAfterDeposition(depositionPerUnit, strata, erosionPerUnit):
    // the values of the three, in one pass. Only where the mixtures and every layer hold one plain grain type
    // of one layout, the two results being none of the others, factor and 1 / divisor are finite and above
    // zero and no value of the active layer or of deposition has its sign bit set, so that nothing can be
    // refused; otherwise returns false with nothing changed, and the caller takes the steps.
    static bool assignProductsAndErodibleInOnePass(const Grains& erosion, const Grains& deposition, double factor, double divisor,
                                                   const std::vector<Grains>& strata, Grains& erosionPerUnit, Grains& depositionPerUnit);

    // deposition.deposit(strata); request.erode(strata, eroded): the values, kept overall volume and
    // refusals of the two, in one pass over the active layer. Only where the operands and every layer
    // hold one plain grain type of one layout, eroded being none of the others, and the erosion cannot
    // be refused; otherwise returns false with nothing changed, and the caller takes the steps.
    static bool depositAndErodeInOnePass(const Grains& deposition, const Grains& request, std::vector<Grains>& strata, Grains& eroded);

    // This mixture is the sediment to place or the request to take; the strata belong to a cell.
    void insert(std::vector<Grains>& strata) const;
    void deposit(std::vector<Grains>& strata) const;
    Grains erode(std::vector<Grains>& strata) const;
    // The same, with what was eroded assigned to eroded; without allocation once eroded holds the grain
    // types the returned mixture would have. On a failure eroded may hold part of what was eroded.
    void erode(std::vector<Grains>& strata, Grains& eroded) const;
    Grains getPotentialErosion(const std::vector<Grains>& strata) const;
    // What this erosion request could take from the strata once deposition were deposited onto them;
    // the strata stay unchanged. Checks and results as deposit and getPotentialErosion on a copy of the
    // strata, but only the active layer is copied, the only layer either operation touches.
    Grains getPotentialErosionAfterDeposition(const Grains& deposition, const std::vector<Grains>& strata) const;
    // The same assigned to result, which may be this request; without allocation once result holds the
    // grain types the returned mixture would have.
    void getPotentialErosionAfterDeposition(const Grains& deposition, const std::vector<Grains>& strata, Grains& result) const;

    // One column per kind of the top layer, in its storage order, each top layer first.
    static std::vector<std::vector<GrainType*>> displayStrataByGrainTypePointerFrontEnd(std::vector<Grains>& strata);
    static std::vector<std::vector<const GrainType*>> displayStrataByConstGrainTypePointerFrontEnd(const std::vector<Grains>& strata);

    // A mixture a calculation reuses from call to call to spare allocations.
    class Scratch;


private:
    // What the overall volume and the percentiles were, for the fractions as they are. A few
    // percentile slots: a cell asks for three or four percentiles of its active layer.
    struct DerivedValues
    {
        struct Percentile
        {
            std::uint64_t percentileBits = 0;
            double diameter = 0.0;
        };
        static constexpr int percentileSlots = 4;

        // Small fields: every mixture of a cell carries these.
        bool hasFractionCount = false;
        bool hasOverallVolume = false;
        std::uint8_t filledPercentileSlots = 0;
        std::uint8_t nextPercentileSlot = 0;
        std::uint32_t fractionCount = 0;
        double overallVolume = 0.0;
        // What getContentStamp returns, 0 until it is first asked for after a change. Next to the
        // fields every change writes: at the end it would take a cache line of its own.
        std::uint64_t contentStamp = 0;
        // The diameters all filled slots were worked out with: a thread's table of logarithms
        // holds one list of diameters at a time, so slots of an earlier list could never be met again.
        std::uint64_t diametersGeneration = 0;
        std::array<Percentile, percentileSlots> percentiles{};

        // After a change of values: the fraction count stays what it is.
        void clearValues()
        {
            contentStamp = 0;
            hasOverallVolume = false;
            filledPercentileSlots = 0;
            nextPercentileSlot = 0;
        }
        void clear()
        {
            clearValues();
            hasFractionCount = false;
        }
        // After a change of values whose overall volume the change summed as computeOverallVolume does.
        void keepOverallVolume(double volume)
        {
            overallVolume = volume;
            hasOverallVolume = true;
        }
    };

    explicit Grains(Storage&& ownedGrainTypes);

    // Works out the overall volume and keeps it.
    double computeOverallVolume() const;
    // A stamp drawn from those of all mixtures, and kept.
    [[gnu::noinline]] std::uint64_t drawContentStamp() const;
    // Works out a percentile diameter with the logarithms of the diameters, and keeps it. Out of
    // line, so that the look-up of a kept value stays small.
    [[gnu::noinline]] double computePercentileGrainDiameter(const std::vector<double>& diameters, double percentile) const;
    // Makes this mixture the owner of its grain types, whose changes clear what it derived.
    void linkGrainTypes();

    // Refuses two grain types of one kind.
    template <typename Iterator>
    static void checkSingleKinds(Iterator begin, Iterator end);
    // Refuses two grain types of one kind, then copies them.
    template <typename Iterator>
    static Storage checkAndCopy(Iterator begin, Iterator end);
    // Same grain types (class, kind, fraction count, kind-specific state) in the same order. Asked before
    // every in-place operation: mixtures without kind-specific state compare their layout identifiers.
    bool hasSameLayoutAs(const Grains& other) const
    {
        const std::uint32_t own = layout();
        const std::uint32_t others = other.layout();
        if (own == others && own != unidentifiedLayout)
            return true;
        return (own == unidentifiedLayout || others == unidentifiedLayout) && compareLayoutWith(other);
    }
    // hasSameLayoutAs, grain type by grain type.
    bool compareLayoutWith(const Grains& other) const;
    // The identifier of the layout; mixtures of one layout have the same. A layout with kind-specific
    // state is compared in full and has unidentifiedLayout. The lowest bit of any other identifier tells
    // whether the layout has plain grain types only (hasPlainGrainTypes), the next whether it is one plain
    // grain type (the short forms' condition, told without a look at the storage); unidentifiedLayout and
    // 0 (not yet looked up) have both clear.
    static constexpr std::uint32_t plainLayoutBit = 1u;
    static constexpr std::uint32_t onePlainGrainTypeBit = 2u;
    static constexpr std::uint32_t unidentifiedLayout = 0xfffffffcu;
    std::uint32_t layout() const { return layoutIdentifier != 0 ? layoutIdentifier : identifyLayout(); }
    std::uint32_t identifyLayout() const;
    // Whether every grain type is of a class known to keep the arithmetic of GrainType and to move to and
    // from the top layer of a column only (ordinary and tracer grains): operations may then work on the
    // values directly instead of through the grain types.
    bool hasPlainGrainTypes() const
    {
        const std::uint32_t identifier = layout();
        return identifier != unidentifiedLayout ? (identifier & plainLayoutBit) != 0 : classesArePlain();
    }
    bool classesArePlain() const;
    // hasSameLayoutAs and hasPlainGrainTypes, from one look at the identifiers where they tell.
    bool hasSamePlainLayoutAs(const Grains& other) const
    {
        const std::uint32_t own = layout();
        if (own == other.layout() && own != unidentifiedLayout)
            return (own & plainLayoutBit) != 0;
        return hasSameLayoutAs(other) && hasPlainGrainTypes();
    }
    // Whether this mixture holds one plain grain type and has other's layout, told by identifiers
    // already looked up alone: the condition of the short forms of the arithmetic, which everything
    // else leaves to the general forms (these look the layouts up, so the next call is short).
    bool hasOnePlainGrainTypeLike(const Grains& other) const
    {
        return layoutIdentifier == other.layoutIdentifier && (layoutIdentifier & onePlainGrainTypeBit) != 0;
    }
    bool hasOnePlainGrainType() const { return (layoutIdentifier & onePlainGrainTypeBit) != 0; }
    // hasOnePlainGrainTypeLike the top layer for this request, every layer and also, where given,
    // for other: every check of a strata operation passes.
    bool formsPlainColumnWith(const std::vector<Grains>& strata, const Grains* other) const;
    // The general forms, out of line so that the short forms need no registers saved.
    [[gnu::noinline]] Grains& assignByGrainType(const Grains& other);
    [[gnu::noinline]] void addByGrainType(const Grains& other);
    [[gnu::noinline]] void subtractByGrainType(const Grains& other, Grains& removed);
    // Returns this mixture, so that the short form calls it last.
    [[gnu::noinline]] Grains& multiplyByGrainType(double factor);
    [[gnu::noinline]] void assignProductByGrainType(const Grains& source, double factor);
    [[gnu::noinline]] void assignProductByGrainType(const Grains& source, double factor, double divisor);
    // The one-layout pass of both products with a divisor; the kept form keeps the volume it sums.
    template <bool KeepingVolume>
    void assignProductWithDivisor(const Grains& source, double factor, double divisor);
    [[gnu::noinline]] void depositByGrainType(std::vector<Grains>& strata) const;
    [[gnu::noinline]] void erodeByGrainType(std::vector<Grains>& strata, Grains& eroded) const;
    [[gnu::noinline]] void getPotentialErosionAfterDepositionByGrainType(const Grains& deposition, const std::vector<Grains>& strata,
                                                                          Grains& result) const;
    // The fraction count of the first grain type, after raising the range error that summing a shorter
    // grain type into it would raise.
    std::size_t checkedNumberOfFractions() const;
    double overallFractionalAbundanceAt(std::size_t i) const;
    // Calls action with `at(i)` giving overallFractionalAbundanceAt(i) (same REQUIRES), and returns
    // what it returns.
    template <typename Action>
    auto withOverallFractionalAbundances(Action action) const;
    bool matchingTypesOfGrainsOfAnySize(const Grains& other) const;
    // What GrainType::subtractInto does, kind by kind, between grain types of one layout known to keep
    // its arithmetic: the request of kind k (requestOfKind(k), its values), capped by what held holds,
    // is taken from held into removed, each kind's values checked before the kind changes.
    template <typename RequestOfKind>
    static void takeCappedByKind(Grains& held, Grains& removed, RequestOfKind requestOfKind);
    // The same for mixtures of one plain grain type, the request given by its values; held keeps the
    // overall volume the subtraction summed.
    static void takeCappedSummed(Grains& held, Grains& removed, const double* request);
    // Throws unless both mixtures hold the same set of kinds.
    void checkMatchingTypesOfGrains(const Grains& other, const char* message) const;
    // Refuses a negative factor before anything is scaled, then scales every fraction; returns this mixture.
    Grains& multiplyAllFractions(double factor);

    template <typename Iterator>
    static Iterator findSingleGrainType(Iterator begin, Iterator end, CombinerVariables::TypesOfGrains typeOfGrains);
    // The grain type of a kind this mixture holds once, looked for at place k first: a mixture of the
    // same kinds in the same order, as is the rule, has it there.
    GrainType* grainTypeOfKind(CombinerVariables::TypesOfGrains typeOfGrains, std::size_t k) const;
    template <typename Layers, typename Pointer>
    static std::vector<std::vector<Pointer>> displayStrataByKind(Layers& strata, const char* emptyMessage);
    // The checks of the regrouping by kind: a top layer with grain types, every layer of its kinds.
    template <typename Layers>
    static void checkStrataLayers(Layers& strata, const char* emptyMessage);
    // After those checks, hands the column of every kind of the top layer, in its storage order, to
    // action with the kind's place in the top layer; one column vector serves all kinds.
    template <typename Layers, typename Pointer, typename Action>
    static void forEachCheckedColumn(Layers& strata, Action action);
    // The checks every strata operation makes before it changes anything.
    template <typename Layers>
    void checkStrataOperation(Layers& strata, const char* emptyMessage) const;
    // Those checks, then forEachCheckedColumn.
    template <typename Layers, typename Pointer, typename Action>
    void forEachColumn(Layers& strata, const char* emptyMessage, Action action) const;

    Storage constitutingGrainTypes;
    // What layout() returns, 0 while not yet looked up; set back to 0 wherever the layout may change.
    mutable std::uint32_t layoutIdentifier = 0;
    mutable DerivedValues derived;
};

// Copying its holder starts the copy with an empty mixture: nothing is kept between calls.
class Grains::Scratch
{
public:
    Scratch() = default;
    Scratch(const Scratch&) {}
    Scratch& operator=(const Scratch&) { return *this; }
    Grains& operator*() { return grains; }
    // On the first call only, takes the model's layout (a copy) where it differs, so that in-place
    // arithmetic finds its storage from the start; values and later layout changes are left to
    // that arithmetic, which checks the layout itself.
    void shapeLike(const Grains& model)
    {
        if (shaped)
            return;
        shaped = true;
        if (!grains.hasSameLayoutAs(model))
            grains = model;
    }

private:
    Grains grains;
    bool shaped = false;
};

// Every fraction times factor; a negative factor throws "Creating negative fractional abundances".
Grains operator*(const Grains& grains, double factor);
Grains operator*(Grains&& grains, double factor);
// Every fraction times the reciprocal of divisor, with the same check on the reciprocal.
Grains operator/(const Grains& grains, double divisor);
Grains operator/(Grains&& grains, double divisor);

}
