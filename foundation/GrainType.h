#pragma once

#include <utility>
#include <vector>

#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"

namespace Kavrino
{

class Grains;

// Sediment of one kind at one place: one value per grain-size fraction.
// A "column" is a vector of non-owning pointers to the grain types of the same
// kind in each layer of a strata vector, top layer first.
// Operations returning GrainType* hand a new object to the caller, who owns it.
class GrainType
{
    friend class Grains;

public:
    virtual ~GrainType();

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
    explicit GrainType(std::vector<double> fractions);
    GrainType(const GrainType&) = default;
    GrainType& operator=(const GrainType& other);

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
    // Whether other differs from this in its fraction values at most: same class, kind, fraction count
    // and kind-specific state. A kind with state of its own adds it here.
    virtual bool hasSameLayoutAs(const GrainType& other) const;
    // Every change of `fractions` is preceded by this: the mixture holding this grain type drops
    // the values it derived from them.
    void fractionsChanged();

    CombinerVariables::TypesOfGrains typeOfGrains = CombinerVariables::TypesOfGrains::NormalGrains;
    bool typeSpecificGetterDefined = false;
    std::vector<double> fractions;
    int numberOfFractions = 0;

private:
    // As fractionsChanged, for a change that may also change the number of fractions.
    void fractionCountMayChange();

    // The mixture holding this grain type, set by that mixture. A copy belongs to no mixture, and
    // assigning values keeps the mixture of the target.
    class OwnerLink
    {
    public:
        OwnerLink() = default;
        OwnerLink(const OwnerLink&) {}
        OwnerLink& operator=(const OwnerLink&) { return *this; }
        Grains* mixture = nullptr;
    };
    OwnerLink owner;
};

}
