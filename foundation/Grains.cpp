#include "foundation/Grains.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/OwningLists.h"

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
}

Grains::Grains() = default;

Grains::Grains(const std::vector<GrainType*>& grainTypes)
    : constitutingGrainTypes(checkAndCopy(std::vector<const GrainType*>(grainTypes.begin(), grainTypes.end())))
{
}

Grains::Grains(const Grains& other)
    : constitutingGrainTypes(checkAndCopy(other.getConstGrainTypePointers()))
{
}

Grains::Grains(Grains&& other) noexcept = default;

Grains::Grains(Storage&& ownedGrainTypes)
    : constitutingGrainTypes(std::move(ownedGrainTypes))
{
}

Grains& Grains::operator=(const Grains& other)
{
    if (this == &other)
        return *this;
    // Copy first: a failure leaves the own grain types untouched.
    Storage copies = checkAndCopy(other.getConstGrainTypePointers());
    constitutingGrainTypes.swap(copies);
    return *this;
}

Grains& Grains::operator=(Grains&& other) noexcept = default;

Grains::~Grains() = default;

Grains::Storage Grains::checkAndCopy(const std::vector<const GrainType*>& grainTypes)
{
    return checkForDuplicateCombinerVariablesAndCopy(grainTypes, &GrainType::typeOfGrains, &GrainType::createGrainTypePointerCopy);
}

std::vector<GrainType*> Grains::forConstructorsCheckAndCopySingleGrainTypes(const std::vector<GrainType*>& grainTypes)
{
    return releaseToCaller(checkAndCopy(std::vector<const GrainType*>(grainTypes.begin(), grainTypes.end())));
}

std::vector<const GrainType*> Grains::getConstGrainTypePointers() const
{
    return constViewOf(constitutingGrainTypes);
}

ConstructionVariables Grains::createConstructionVariables() const
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::Grains;
    result.realisationType = "";
    std::vector<ConstructionVariables> records;
    records.reserve(constitutingGrainTypes.size());
    for (const std::unique_ptr<GrainType>& grainType : constitutingGrainTypes)
        records.push_back(grainType->createConstructionVariables());
    result.labelledObjects["constitutingGrainTypes"] = records;
    return result;
}

template <typename Iterator>
Iterator Grains::findSingleGrainType(Iterator begin, Iterator end, CombinerVariables::TypesOfGrains typeOfGrains)
{
    return findSingleCombinerVariable(
        begin, end, [typeOfGrains](const std::unique_ptr<GrainType>& grainType) { return grainType->typeOfGrains == typeOfGrains; },
        "In this simulation, this type of grains is not used.");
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
    std::vector<double> fractions = source.fractions;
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
    for (const std::unique_ptr<GrainType>& grainType : constitutingGrainTypes)
        result.push_back(grainType->typeOfGrains);
    return result;
}

std::vector<std::string> Grains::getTypesOfGrainsAsString() const
{
    std::vector<std::string> result;
    result.reserve(constitutingGrainTypes.size());
    for (const std::unique_ptr<GrainType>& grainType : constitutingGrainTypes)
        result.push_back(CombinerVariables::typeOfGrainsToString(grainType->typeOfGrains));
    return result;
}

bool Grains::matchingTypesOfGrains(const Grains& other) const
{
    std::vector<CombinerVariables::TypesOfGrains> own = getTypesOfGrains();
    std::vector<CombinerVariables::TypesOfGrains> others = other.getTypesOfGrains();
    std::sort(own.begin(), own.end());
    std::sort(others.begin(), others.end());
    return own == others;
}

void Grains::checkMatchingTypesOfGrains(const Grains& other, const char* message) const
{
    if (!matchingTypesOfGrains(other))
        throw std::string(message);
}

void Grains::zeroFractions()
{
    for (std::unique_ptr<GrainType>& grainType : constitutingGrainTypes)
        grainType->zeroFractions();
}

bool Grains::areFractionsZero() const
{
    for (const std::unique_ptr<GrainType>& grainType : constitutingGrainTypes)
    {
        if (!grainType->areFractionsZero())
            return false;
    }
    return true;
}

std::vector<double> Grains::getOverallFractionalAbundance() const
{
    std::vector<double> result(static_cast<std::size_t>(getNumberOfFractions()), 0.0);
    for (const std::unique_ptr<GrainType>& grainType : constitutingGrainTypes)
    {
        // A grain type shorter than the first raises a range error instead of being read past its end.
        const std::vector<double> fractions = grainType->getFractions();
        for (std::size_t i = 0; i < result.size(); ++i)
            result[i] += fractions.at(i);
    }
    return result;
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

double Grains::getOverallVolume() const
{
    double sum = 0.0;
    for (double fraction : getOverallFractionalAbundance())
        sum += fraction;
    return sum;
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

double Grains::getArithmeticMeanGrainDiameter(const std::vector<double>& diameters) const
{
    return getArithmenticMeanGrainDiameter(diameters, getOverallFractionalAbundance());
}

double Grains::getGeometricMeanGrainDiameter(const std::vector<double>& diameters) const
{
    return getGeometricMeanGrainDiameter(diameters, getOverallFractionalAbundance());
}

double Grains::getPercentileGrainDiameter(const std::vector<double>& diameters, double percentile) const
{
    return getPercentileGrainDiameter(diameters, getOverallFractionalAbundance(), percentile);
}

namespace
{
// Sum in fraction order, or NaN when there is nothing positive to weight by.
double positiveSumOrNaN(const std::vector<double>& fractions)
{
    if (fractions.empty())
        return std::numeric_limits<double>::quiet_NaN();
    double sum = 0.0;
    for (double fraction : fractions)
        sum += fraction;
    if (!(sum > 0.0))
        return std::numeric_limits<double>::quiet_NaN();
    return sum;
}
}

double Grains::getArithmenticMeanGrainDiameter(const std::vector<double>& diameters, std::vector<double> fractions)
{
    const double sum = positiveSumOrNaN(fractions);
    if (std::isnan(sum))
        return sum;
    double result = 0.0;
    for (std::size_t i = 0; i < fractions.size(); ++i)
        result += diameters.at(i) * fractions[i] / sum;
    return result;
}

double Grains::getGeometricMeanGrainDiameter(const std::vector<double>& diameters, std::vector<double> fractions)
{
    const double sum = positiveSumOrNaN(fractions);
    if (std::isnan(sum))
        return sum;
    double result = 1.0;
    for (std::size_t i = 0; i < fractions.size(); ++i)
        result *= std::pow(diameters.at(i), fractions[i] / sum);
    return result;
}

double Grains::getPercentileGrainDiameter(const std::vector<double>& diameters, const std::vector<double>& fractions, double percentile)
{
    const double sum = positiveSumOrNaN(fractions);
    if (std::isnan(sum))
        return sum;
    const double target = percentile * 0.01;
    std::vector<double> cumulative = getOverallCumulativeFractionalAbundance(fractions);
    for (double& value : cumulative)
        value /= sum;
    std::size_t i = 0;
    while (i < cumulative.size() && !(cumulative[i] >= target))
        ++i;
    if (i < cumulative.size() && i >= 1)
    {
        const double logD0 = std::log(diameters.at(i - 1));
        const double logD1 = std::log(diameters.at(i));
        const double c0 = cumulative[i - 1];
        const double c1 = cumulative[i];
        return std::exp(logD0 + (logD1 - logD0) * (target - c0) / (c1 - c0));
    }
    // Reached at the first fraction, or never (above 100 %): no extrapolation.
    return diameters.at(0);
}

void Grains::naCheck() const
{
    if (constitutingGrainTypes.empty() || getNumberOfFractions() == 0)
        return;
    if (std::isnan(getOverallVolume()))
        throw std::string("OccurenceOfNaN");
}

void Grains::add(const Grains& other)
{
    checkMatchingTypesOfGrains(other, notMatchingNumberOfGrainTypes);
    for (std::unique_ptr<GrainType>& grainType : constitutingGrainTypes)
        grainType->add(other.getSingleGrainTypeConstPointer(grainType->typeOfGrains));
}

Grains Grains::subtract(const Grains& other)
{
    checkMatchingTypesOfGrains(other, notMatchingNumberOfGrainTypes);
    Storage removed;
    for (std::unique_ptr<GrainType>& grainType : constitutingGrainTypes)
    {
        // A copy, so that subtracting a mixture from itself sees the original request.
        std::unique_ptr<GrainType> request(other.createPointerCopyOfSingleGrainType(grainType->typeOfGrains));
        std::unique_ptr<GrainType> result(grainType->subtract(request.get()));
        removed.push_back(std::move(result));
    }
    return Grains(std::move(removed));
}

Grains Grains::getPotentialSubtraction(const Grains& other) const
{
    checkMatchingTypesOfGrains(other, notMatchingNumberOfGrainTypes);
    Storage removable;
    for (const std::unique_ptr<GrainType>& grainType : constitutingGrainTypes)
    {
        std::unique_ptr<GrainType> request(other.createPointerCopyOfSingleGrainType(grainType->typeOfGrains));
        std::unique_ptr<GrainType> result(grainType->getPotentialSubtraction(request.get()));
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
        for (const std::unique_ptr<GrainType>& grainType : a.constitutingGrainTypes)
        {
            std::unique_ptr<GrainType> result(GrainType::interpolateLinearly(
                grainType.get(), b.getSingleGrainTypeConstPointer(grainType->typeOfGrains), x));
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
    if (totals.size() != static_cast<std::size_t>(pattern.getNumberOfFractions()))
        throw std::string(notMatchingNumberOfFractions);
    const double share = 1.0 / static_cast<double>(pattern.getNumberOfGrainTypes());
    const std::vector<double> overall = pattern.getOverallFractionalAbundance();
    for (std::size_t i = 0; i < totals.size(); ++i)
    {
        const int index = static_cast<int>(i);
        for (std::unique_ptr<GrainType>& grainType : pattern.constitutingGrainTypes)
        {
            if (overall[i] == 0.0)
                grainType->setFraction(index, share * totals[i]);
            else
                grainType->setFraction(index, grainType->getFraction(index) / overall[i] * totals[i]);
        }
    }
    return pattern;
}

void Grains::multiplyAllFractions(double factor)
{
    for (std::unique_ptr<GrainType>& grainType : constitutingGrainTypes)
    {
        if (factor < 0.0)
            throw std::string("Creating negative fractional abundances");
        for (double& fraction : grainType->fractions)
            fraction *= factor;
    }
}

Grains operator*(Grains grains, double factor)
{
    grains.multiplyAllFractions(factor);
    return grains;
}

Grains operator/(Grains grains, double divisor)
{
    // The reciprocal carries the sign of -0, so dividing by -0 is refused like any negative divisor.
    grains.multiplyAllFractions(1.0 / divisor);
    return grains;
}

template <typename Layers, typename Pointer>
std::vector<std::vector<Pointer>> Grains::displayStrataByKind(Layers& strata, const char* emptyMessage)
{
    if (strata.empty() || strata.front().constitutingGrainTypes.empty())
        throw std::string(emptyMessage);
    const Grains& top = strata.front();
    for (const Grains& layer : strata)
    {
        if (!layer.matchingTypesOfGrains(top))
            throw std::string(notMatchingTypesOfGrains);
    }
    std::vector<std::vector<Pointer>> columns;
    columns.reserve(top.constitutingGrainTypes.size());
    for (const std::unique_ptr<GrainType>& topGrainType : top.constitutingGrainTypes)
    {
        std::vector<Pointer> column;
        column.reserve(strata.size());
        for (auto& layer : strata)
        {
            auto position = findSingleGrainType(layer.constitutingGrainTypes.begin(), layer.constitutingGrainTypes.end(),
                                                topGrainType->typeOfGrains);
            column.push_back(position->get());
        }
        columns.push_back(std::move(column));
    }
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

template <typename Layers, typename Pointer>
std::vector<std::vector<Pointer>> Grains::columnsForStrataOperation(Layers& strata, const char* emptyMessage) const
{
    // An empty strata vector is a standard range error here, before the regrouping's own message.
    if (!matchingTypesOfGrains(strata.at(0)))
        throw std::string(notMatchingTypesOfGrains);
    return displayStrataByKind<Layers, Pointer>(strata, emptyMessage);
}

void Grains::insert(std::vector<Grains>& strata) const
{
    for (const std::vector<GrainType*>& column : columnsForStrataOperation<std::vector<Grains>, GrainType*>(strata, writableEmptyMessage))
        getSingleGrainTypeConstPointer(column.front()->typeOfGrains)->insert(column);
}

void Grains::deposit(std::vector<Grains>& strata) const
{
    for (const std::vector<GrainType*>& column : columnsForStrataOperation<std::vector<Grains>, GrainType*>(strata, writableEmptyMessage))
        getSingleGrainTypeConstPointer(column.front()->typeOfGrains)->deposit(column);
}

Grains Grains::erode(std::vector<Grains>& strata) const
{
    Storage eroded;
    for (const std::vector<GrainType*>& column : columnsForStrataOperation<std::vector<Grains>, GrainType*>(strata, writableEmptyMessage))
    {
        std::unique_ptr<GrainType> result(getSingleGrainTypeConstPointer(column.front()->typeOfGrains)->erode(column));
        eroded.push_back(std::move(result));
    }
    return Grains(std::move(eroded));
}

Grains Grains::getPotentialErosion(const std::vector<Grains>& strata) const
{
    Storage erodible;
    for (const std::vector<const GrainType*>& column :
         columnsForStrataOperation<const std::vector<Grains>, const GrainType*>(strata, constEmptyMessage))
    {
        std::unique_ptr<GrainType> result(getSingleGrainTypeConstPointer(column.front()->typeOfGrains)->getPotentialErosion(column));
        erodible.push_back(std::move(result));
    }
    return Grains(std::move(erodible));
}

}
