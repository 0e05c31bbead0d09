/*
 * Holds the arithmetic on fraction values that grain kinds share, and the default exchange with a
 * column, whose first entry is the layer acted on. Insert and deposit end in add, and erosion ends
 * in a subtraction capped by what is held. Before values of an existing object are overwritten,
 * fractionsChanged or fractionCountMayChange makes an owning mixture drop what it derived from
 * them. Results returned by pointer start as a copy made by the concrete class, so kind-specific
 * state survives.
 */
#include "foundation/GrainType.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

#include "foundation/Grains.h"
#include "foundation/OwningLists.h"
#include "foundation/RealisationDescription.h"

namespace Kavrino
{

GrainType::GrainType(const std::vector<double>& fractions)
    : fractions(fractions)
{
    // The parameter hides the member, hence this->. The count must be updated wherever the values
    // are replaced, because the loops below run on it.
    numberOfFractions = static_cast<int>(this->fractions.size());
}

// The owner link is not assigned, so a target inside a mixture stays tied to that mixture.
GrainType& GrainType::operator=(const GrainType& other)
{
    typeOfGrains = other.typeOfGrains;
    typeSpecificGetterDefined = other.typeSpecificGetterDefined;
    fractionCountMayChange();
    fractions = other.fractions;
    numberOfFractions = other.numberOfFractions;
    return *this;
}

// On null, Grains::Storage falls back to a heap copy and marks the entry as outside its slots, so
// that it is later deleted rather than only destroyed.
GrainType* GrainType::createGrainTypeCopyAt(void*, std::size_t) const
{
    return nullptr;
}

GrainType* GrainType::relocateGrainTypeTo(void*) noexcept
{
    // Never placed by a mixture, so never relocated.
    std::terminate();
}

// Leaves the layout identifier alone, so it suits only changes that keep the number of fractions.
void GrainType::fractionsChanged()
{
    if (owner.mixture != nullptr)
        owner.mixture->derived.clearValues();
}

// The short paths in Grains compare layout identifiers and then index the arrays without length
// checks, so a stale identifier could send them past the end. Registered identifiers start at (0 +
// 1) << 2 = 4, so 0 is none of them.
void GrainType::fractionCountMayChange()
{
    if (owner.mixture != nullptr)
    {
        owner.mixture->derived.clear();
        // Kind, kind-specific state and fraction count may change along with the count.
        owner.mixture->layoutIdentifier = 0;
    }
}

// Static, so a derived constructor can call it before its base is built.
std::vector<double> GrainType::fractionsOfSameKind(const GrainType* other, CombinerVariables::TypesOfGrains kind)
{
    if (other->typeOfGrains != kind)
        throw std::string("Action on not matching types of grains");
    return other->fractions.toVector();
}

void GrainType::checkSameKind(const GrainType* other) const
{
    if (other->typeOfGrains != typeOfGrains)
        throw std::string("Operation on not matching grain types");
}

// Passing this is what lets the loops below index both operands with one counter.
void GrainType::checkMatching(const GrainType* other) const
{
    checkSameKind(other);
    if (other->numberOfFractions != numberOfFractions)
        throw std::string("Operation on not matching number of fractions");
}

bool GrainType::hasSameKindSpecificStateAs(const GrainType&) const
{
    return true;
}

ConstructionVariables GrainType::createBasicConstructionVariables() const
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::GrainType;
    result.realisationType = CombinerVariables::typeOfGrainsToString(typeOfGrains);
    result.labelledDoubles["fractionalAbundance"] = fractions.toVector();
    return result;
}

ParameterDescription GrainType::fractionsParameter()
{
    return numberListParameter("fractionalAbundance", "").missing("a GrainType");
}

void GrainType::insert(const std::vector<GrainType*>& column) const
{
    // An empty column raises std::out_of_range here, not the std::string thrown by the other
    // checks.
    GrainType* top = column.at(0);
    checkSameKind(top);
    // Adding reads each fraction before writing it, so this may even be the top layer's own grain type.
    top->add(this);
}

GrainType* GrainType::erode(const std::vector<GrainType*>& column) const
{
    GrainType* top = column.at(0);
    checkSameKind(top);
    // subtract forms what it removes as a copy before changing anything, so no copy of the request is needed.
    return top->subtract(this);
}

void GrainType::erodeInto(const std::vector<GrainType*>& column, GrainType& eroded) const
{
    GrainType* top = column.at(0);
    checkSameKind(top);
    top->subtractInto(this, eroded);
}

// Kind, getter flag and owner of target stay as they are. The count is replaced too, hence the
// stronger notice.
void GrainType::assignFractions(GrainType& target, const GrainType& source)
{
    target.fractionCountMayChange();
    target.fractions = source.fractions;
    target.numberOfFractions = source.numberOfFractions;
}

// The roles turn round: the top layer is what is held and this object is the request, so the
// result is of this object's class.
GrainType* GrainType::getPotentialErosion(const std::vector<const GrainType*>& column) const
{
    const GrainType* top = column.at(0);
    checkSameKind(top);
    return top->getPotentialSubtraction(this);
}

void GrainType::deposit(const std::vector<GrainType*>& column) const
{
    GrainType* top = column.at(0);
    checkSameKind(top);
    top->add(*this);
}

void GrainType::add(const GrainType& other)
{
    add(&other);
}

void GrainType::add(const GrainType* other)
{
    // Throws before any value or derived result is touched.
    checkMatching(other);
    fractionsChanged();
    for (int i = 0; i < numberOfFractions; ++i)
        fractions[i] += other->fractions[i];
}

GrainType* GrainType::subtract(const GrainType* other)
{
    std::unique_ptr<GrainType> removed(other->createGrainTypePointerCopy());
    subtractInto(other, *removed);
    return removed.release();
}

void GrainType::subtractInto(const GrainType* other, GrainType& removed)
{
    // Runs first because every refusal is raised in it, and the loop takes off what it wrote, not
    // the request. Held {5, 2} with request {3, 4} gives removed {3, 2} and leaves {2, 0}. removed
    // must not be this object, or each value would be subtracted from itself.
    getPotentialSubtractionInto(other, removed);
    fractionsChanged();
    for (int i = 0; i < numberOfFractions; ++i)
        fractions[i] -= removed.fractions[i];
}

// Held -1 with request 2 throws, since the cap would be negative. Held -1 with request -3 passes,
// because the request is not the larger.
void GrainType::checkPotentialSubtraction(const GrainType* other) const
{
    checkMatching(other);
    // What setFraction refuses in getPotentialSubtraction.
    for (int i = 0; i < numberOfFractions; ++i)
    {
        if (other->fractions[i] > fractions[i] && fractions[i] < 0.0)
            throw std::string("Trying to set negative grain fraction");
    }
}

void GrainType::getPotentialSubtractionInto(const GrainType* other, GrainType& result) const
{
    checkPotentialSubtraction(other);
    // A result too short would be written past its end.
    if (static_cast<int>(result.fractions.size()) < numberOfFractions)
        throw std::string("Operation on not matching number of fractions");
    // The notice goes to the mixture holding result, as this object stays unchanged. A result
    // longer than needed keeps its surplus values.
    result.fractionsChanged();
    for (int i = 0; i < numberOfFractions; ++i)
        result.fractions[i] = (other->fractions[i] > fractions[i]) ? fractions[i] : other->fractions[i];
}

GrainType* GrainType::getPotentialSubtraction(const GrainType* other) const
{
    std::unique_ptr<GrainType> result(other->createGrainTypePointerCopy());
    getPotentialSubtractionInto(other, *result);
    return result.release();
}

int GrainType::getNumberOfFractions() const
{
    return numberOfFractions;
}

void GrainType::setFraction(int index, double value)
{
    if (index < 0 || index >= getNumberOfFractions())
        throw std::string("Trying to set non existing fraction");
    if (value < 0.0)
        throw std::string("Trying to set negative grain fraction");
    fractionsChanged();
    fractions[index] = value;
}

double GrainType::getFraction(int index) const
{
    // A negative index becomes a huge unsigned one, so it is refused like any index past the end.
    return fractions.at(static_cast<std::size_t>(index));
}

std::vector<double> GrainType::getFractions() const
{
    return fractions.toVector();
}

void GrainType::zeroFractions()
{
    fractionsChanged();
    std::fill(fractions.begin(), fractions.end(), 0.0);
}

// Also true when there are no fractions, which fish eggs then treat as nothing requested.
bool GrainType::areFractionsZero() const
{
    return std::all_of(fractions.begin(), fractions.end(), [](double value) { return value == 0.0; });
}

bool GrainType::hasTypeSpecificGetter() const
{
    return typeSpecificGetterDefined;
}

std::pair<CombinerVariables::TypesOfGrains, std::vector<double>> GrainType::typeSpecificGetter() const
{
    throw std::string("Trying to use undefined type-specific Function");
}

GrainType* GrainType::interpolateLinearly(const GrainType* a, const GrainType* b, double x)
{
    // From 1 upwards b is copied outright, without rounding and without comparing it to a.
    if (x >= 1.0)
        return b->createGrainTypePointerCopy();
    if (x > 0.0 && x < 1.0)
    {
        // With x = 0.25, values 2 and 6 give 2 + 0.25 * 4 = 3. The result starts as a copy of a
        // and so keeps a's kind-specific state, such as an insertion layer.
        a->checkMatching(b);
        std::unique_ptr<GrainType> result(a->createGrainTypePointerCopy());
        for (int i = 0; i < a->numberOfFractions; ++i)
            result->fractions.at(i) = a->fractions[i] + x * (b->fractions[i] - a->fractions[i]);
        return result.release();
    }
    // x <= 0 or NaN
    return a->createGrainTypePointerCopy();
}

std::vector<GrainType*> GrainType::copyGrainTypePointerVector(const std::vector<GrainType*>& source)
{
    return releaseToCaller(copyThroughPointerCopy(source, &GrainType::createGrainTypePointerCopy));
}

}
