#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"

namespace Kavrino
{

class Grains;
struct ParameterDescription;

// Sediment of one kind at one place: one value per grain-size fraction.
// A "column" is a vector of non-owning pointers to the grain types of the same
// kind in each layer of a strata vector, top layer first.
// Operations returning GrainType* hand a new object to the caller, who owns it.
class GrainType
{
    friend class Grains;

public:
    // Inline: a mixture ends the grain types within it without a call.
    virtual ~GrainType() = default;

    virtual GrainType* createGrainTypePointerCopy() const = 0;
    virtual ConstructionVariables createConstructionVariables() const = 0;

    virtual void insert(const std::vector<GrainType*>& column) const;
    virtual GrainType* erode(const std::vector<GrainType*>& column) const;
    // What erode does, with what is eroded written into eroded, which is laid out as this grain type
    // and as the top of the column.
    virtual void erodeInto(const std::vector<GrainType*>& column, GrainType& eroded) const;
    virtual GrainType* getPotentialErosion(const std::vector<const GrainType*>& column) const;
    virtual void deposit(const std::vector<GrainType*>& column) const;

    virtual void add(const GrainType& other);
    virtual void add(const GrainType* other);
    virtual GrainType* subtract(const GrainType* other);
    virtual GrainType* getPotentialSubtraction(const GrainType* other) const;
    // What subtract and getPotentialSubtraction do, with what is (or would be) removed written into
    // result, which is laid out as other and may be other itself.
    void subtractInto(const GrainType* other, GrainType& removed);
    void getPotentialSubtractionInto(const GrainType* other, GrainType& result) const;

    virtual int getNumberOfFractions() const;
    virtual void setFraction(int index, double value);
    virtual double getFraction(int index) const;
    virtual std::vector<double> getFractions() const;
    virtual void zeroFractions();
    virtual bool areFractionsZero() const;
    virtual bool hasTypeSpecificGetter() const;
    virtual std::pair<CombinerVariables::TypesOfGrains, std::vector<double>> typeSpecificGetter() const;

    CombinerVariables::TypesOfGrains getTypeOfGrains() const { return typeOfGrains; }

    static GrainType* interpolateLinearly(const GrainType* a, const GrainType* b, double x);
    static std::vector<GrainType*> copyGrainTypePointerVector(const std::vector<GrainType*>& source);

protected:
    // The values of the fractions, held in the object itself up to a few fractions (the usual case),
    // beyond that in one block of its own: a grain type in a mixture then lies within the mixture.
    class FractionValues
    {
    public:
        static constexpr std::size_t inlineCapacity = 6;

        FractionValues() noexcept = default;
        explicit FractionValues(const std::vector<double>& values) { assign(values.data(), values.size()); }
        FractionValues(const FractionValues& other) { assign(other.values, other.count); }
        FractionValues(FractionValues&& other) noexcept { takeOver(other); }
        // Equal sizes copy values only, so reused storage costs no allocation.
        FractionValues& operator=(const FractionValues& other)
        {
            if (this != &other)
                assign(other.values, other.count);
            return *this;
        }
        FractionValues& operator=(FractionValues&& other) noexcept
        {
            if (this != &other)
            {
                releaseBlock();
                takeOver(other);
            }
            return *this;
        }
        ~FractionValues() { releaseBlock(); }

        std::size_t size() const { return count; }
        bool empty() const { return count == 0; }
        double* begin() { return values; }
        double* end() { return values + count; }
        const double* begin() const { return values; }
        const double* end() const { return values + count; }
        double& operator[](std::size_t i) { return values[i]; }
        const double& operator[](std::size_t i) const { return values[i]; }
        // Refuses as std::vector::at does, with its text.
        double& at(std::size_t i)
        {
            checkIndex(i);
            return values[i];
        }
        const double& at(std::size_t i) const
        {
            checkIndex(i);
            return values[i];
        }
        std::vector<double> toVector() const { return std::vector<double>(values, values + count); }
        void swap(FractionValues& other) noexcept
        {
            FractionValues held(std::move(other));
            other = std::move(*this);
            *this = std::move(held);
        }

    private:
        void checkIndex(std::size_t i) const
        {
            if (i >= count)
                throwOutOfRange(i, count);
        }
        // Out of line, so that a checked access costs its callers no room for the message.
        [[noreturn, gnu::noinline, gnu::cold]] static void throwOutOfRange(std::size_t i, std::size_t count)
        {
            throw std::out_of_range("vector::_M_range_check: __n (which is " + std::to_string(i) +
                                    ") >= this->size() (which is " + std::to_string(count) + ")");
        }
        // Allocates before anything changes, so a failure leaves the values as they were.
        bool hasBlock() const { return values != inlineValues; }
        void releaseBlock() noexcept
        {
            if (hasBlock())
                delete[] values;
            values = inlineValues;
            capacity = inlineCapacity;
        }
        void assign(const double* source, std::size_t n)
        {
            if (n > capacity)
            {
                std::unique_ptr<double[]> block(new double[n]);
                std::copy(source, source + n, block.get());
                releaseBlock();
                values = block.release();
                capacity = static_cast<std::uint32_t>(n);
            }
            else
                std::copy(source, source + n, values);
            count = static_cast<std::uint32_t>(n);
        }
        // REQUIRES: this holds no block of its own.
        void takeOver(FractionValues& other) noexcept
        {
            count = other.count;
            if (other.hasBlock())
            {
                values = other.values;
                capacity = other.capacity;
                other.values = other.inlineValues;
            }
            else
            {
                capacity = inlineCapacity;
                // The whole inline array: a fixed length is copied without a call.
                std::memcpy(inlineValues, other.inlineValues, sizeof inlineValues);
            }
            other.count = 0;
            other.capacity = inlineCapacity;
        }

        double inlineValues[inlineCapacity] = {};
        // inlineValues, or a block this object owns.
        double* values = inlineValues;
        std::uint32_t count = 0;
        std::uint32_t capacity = inlineCapacity;
    };

    explicit GrainType(const std::vector<double>& fractions);
    GrainType(const GrainType&) = default;
    GrainType(GrainType&&) noexcept = default;
    GrainType& operator=(const GrainType& other);

    // Where a mixture keeps its grain types in its own storage: a copy of this object constructed at
    // place, or nullptr where this class does not fit into size bytes (the mixture then holds a copy
    // of its own); and, for an object so placed, its move to another such place, this one ended.
    // Every class of grains whose objects a mixture should hold within itself overrides both through
    // constructCopyAt and relocateTo.
    virtual GrainType* createGrainTypeCopyAt(void* place, std::size_t size) const;
    virtual GrainType* relocateGrainTypeTo(void* place) noexcept;
    template <typename Kind>
    static GrainType* constructCopyAt(const Kind& source, void* place, std::size_t size)
    {
        if (size < sizeof(Kind) || reinterpret_cast<std::uintptr_t>(place) % alignof(Kind) != 0)
            return nullptr;
        return ::new (place) Kind(source);
    }
    template <typename Kind>
    static GrainType* relocateTo(Kind& source, void* place) noexcept
    {
        Kind* moved = ::new (place) Kind(std::move(source));
        source.Kind::~Kind();
        return moved;
    }

    // Fractions of `other` for a kind-preserving copy; another kind is refused.
    static std::vector<double> fractionsOfSameKind(const GrainType* other, CombinerVariables::TypesOfGrains kind);
    // Kind first, then fraction count, as every binary operation demands.
    void checkMatching(const GrainType* other) const;
    void checkSameKind(const GrainType* other) const;
    // The refusals of getPotentialSubtraction: checkMatching, then a fraction of this below zero
    // that would have to replace a larger request.
    void checkPotentialSubtraction(const GrainType* other) const;
    // The values and fraction count of source into target.
    static void assignFractions(GrainType& target, const GrainType& source);
    // Record with the fields shared by every kind.
    ConstructionVariables createBasicConstructionVariables() const;
    // The fractions every kind reads first.
    static ParameterDescription fractionsParameter();
    // Whether other differs from this in its fraction values at most: same class, kind, fraction count
    // and kind-specific state. Inline: asked before every in-place operation between mixtures.
    bool hasSameLayoutAs(const GrainType& other) const
    {
        return typeid(*this) == typeid(other) && typeOfGrains == other.typeOfGrains &&
               typeSpecificGetterDefined == other.typeSpecificGetterDefined && numberOfFractions == other.numberOfFractions &&
               fractions.size() == other.fractions.size() && (!typeSpecificGetterDefined || hasSameKindSpecificStateAs(other));
    }
    // Whether other, of this class, has the kind-specific state of this one. Only a kind with a
    // type-specific getter has such state and is asked; a kind with state of its own compares it here.
    virtual bool hasSameKindSpecificStateAs(const GrainType& other) const;
    // Every change of `fractions` is preceded by this: the mixture holding this grain type drops
    // the values it derived from them.
    void fractionsChanged();

    // Ordered so that the members pack without gaps: a mixture holds this object within itself.
    CombinerVariables::TypesOfGrains typeOfGrains = CombinerVariables::TypesOfGrains::NormalGrains;
    int numberOfFractions = 0;
    bool typeSpecificGetterDefined = false;
    FractionValues fractions;

private:
    // As fractionsChanged, for a change that may also change the number of fractions.
    void fractionCountMayChange();

    // The mixture holding this grain type, set by that mixture. A copy belongs to no mixture, and
    // assigning values keeps the mixture of the target.
    class OwnerLink
    {
    public:
        OwnerLink() = default;
        OwnerLink(const OwnerLink&) noexcept {}
        OwnerLink& operator=(const OwnerLink&) noexcept { return *this; }
        Grains* mixture = nullptr;
    };
    OwnerLink owner;
};

}
