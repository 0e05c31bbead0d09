/*
 * Combines several kinds of sediment transport into one flow type that a simulation can drive cell
 * by cell. Construction checks and deep-copies the kinds, and their order matters from then on. In
 * a step, the kinds' erosion rates are summed into the cell, and the first kind then works on that
 * sum: in the base class of the kinds, upstream erosion rates become the deposition rate, rates
 * times the time step become volumes, and these finally change strata and elevation. The erosion
 * rates of the upstream cells must therefore be complete before a cell's rate is handed down.
 */
#include "sediment/SedimentFlowMethods.h"

#include <limits>

#include "foundation/OwningLists.h"
#include "foundation/Grains.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

namespace
{

// Shared by the const and the non-const lookup by type, so both pass on the same text.
constexpr const char* sedimentFlowMethodsTypeNotUsed = "In this simulation, this type of sediment flow methods is not used.";

} // namespace

// Checks the type tag first and the class second; both must agree before the reference is given
// out. The pointer is dereferenced at once, so it must not be null. The error is thrown as a
// std::string, which a handler for std::exception does not catch.
const SedimentFlowMethods& SedimentFlowMethods::asSedimentFlowMethods(const FlowTypeMethods* flowTypeMethods)
{
    const SedimentFlowMethods* sedimentFlowMethods =
        flowTypeMethods->typeOfFlowMethods == CombinerVariables::TypesOfFlowMethods::SedimentFlowMethods
            ? dynamic_cast<const SedimentFlowMethods*>(flowTypeMethods)
            : nullptr;
    if (sedimentFlowMethods == nullptr)
        throw std::string("Action on not matching types of flow methods");
    return *sedimentFlowMethods;
}

// With the list left empty, calculateChangeRate still works and yields a zero erosion rate outside
// the margins, while the operations passed on to the first kind throw.
SedimentFlowMethods::SedimentFlowMethods()
    : FlowTypeMethods(CombinerVariables::TypesOfFlowMethods::SedimentFlowMethods,
                      CombinerVariables::TypesOfGeneralFlowMethods::SedimentFlowMethodsInGeneral),
      updateErosionRatesInMarginCells(false)
{
}

SedimentFlowMethods::SedimentFlowMethods(const std::vector<SedimentFlowTypeMethods*>& constitutingSedimentFlowMethodsTypes,
                                         bool updateErosionRatesInMarginCells)
    : FlowTypeMethods(CombinerVariables::TypesOfFlowMethods::SedimentFlowMethods,
                      CombinerVariables::TypesOfGeneralFlowMethods::SedimentFlowMethodsInGeneral),
      updateErosionRatesInMarginCells(updateErosionRatesInMarginCells),
      constitutingSedimentFlowMethodsTypes(forConstructorsCheckAndCopySingleSedimentFlowMethodsTypes(constitutingSedimentFlowMethodsTypes))
{
}

// The type check runs while the argument of the delegated copy constructor is evaluated, so a
// mismatch throws before any member is built.
SedimentFlowMethods::SedimentFlowMethods(const FlowTypeMethods* flowTypeMethods)
    : SedimentFlowMethods(asSedimentFlowMethods(flowTypeMethods))
{
}

// Written out because a list of unique_ptr cannot be copied: each kind is cloned through the same
// check as in the list constructor. The scratch mixtures total and zeros are not taken over, since
// they carry nothing from one call to the next.
SedimentFlowMethods::SedimentFlowMethods(const SedimentFlowMethods& other)
    : FlowTypeMethods(other),
      updateErosionRatesInMarginCells(other.updateErosionRatesInMarginCells),
      constitutingSedimentFlowMethodsTypes(forConstructorsCheckAndCopySingleSedimentFlowMethodsTypes(viewOf(other.constitutingSedimentFlowMethodsTypes)))
{
}

// The new object clones the kinds again and shares none with this one. It comes from a plain new,
// so the caller has to delete it.
FlowTypeMethods* SedimentFlowMethods::createFlowTypeMethodsPointerCopy() const
{
    return new SedimentFlowMethods(viewOf(constitutingSedimentFlowMethodsTypes), updateErosionRatesInMarginCells);
}

SedimentFlowMethods::~SedimentFlowMethods()
{
    // The body runs before the members are destroyed, so the list is still intact here. A vector's
    // own destructor guarantees no order among its elements.
    releaseFromLastToFirst(constitutingSedimentFlowMethodsTypes);
}

ConstructionVariables SedimentFlowMethods::createConstructionVariables() const
{
    std::vector<ConstructionVariables> kinds;
    for (const std::unique_ptr<SedimentFlowTypeMethods>& kind : constitutingSedimentFlowMethodsTypes)
        kinds.push_back(kind->createConstructionVariables());
    // The values must stand in the order in which description() declares the parameters: first the
    // list of kinds, then the margin flag.
    return description().description.record({std::move(kinds), updateErosionRatesInMarginCells});
}

// Built on the first call and shared by all later ones, as a function-local static. The parameter
// names appear twice, in the declaration and in the factory, and must stay identical. The flag is
// optional with the default false, the same value the default constructor uses.
const DescribedRealisation<FlowTypeMethods>& SedimentFlowMethods::description()
{
    static const DescribedRealisation<FlowTypeMethods> described{
        describedRealisation(CombinerVariables::TypesOfCombinersAndInterfaces::FlowTypeMethods,
                             CombinerVariables::TypesOfFlowMethods::SedimentFlowMethods,
                             {strategyListParameter("constitutingSedimentFlowMethodsTypes",
                                                    CombinerVariables::TypesOfCombinersAndInterfaces::SedimentFlowTypeMethods, ""),
                              flagParameter("updateErosionRatesInMarginCells", "").optional(false)}),
        [](const ParameterValues& values) -> std::unique_ptr<FlowTypeMethods>
        {
            // The constructor clones the kinds it is given, so the list taken from the values need
            // not outlive this call.
            return std::make_unique<SedimentFlowMethods>(
                values.strategyList<SedimentFlowTypeMethods>("constitutingSedimentFlowMethodsTypes"),
                values.flag("updateErosionRatesInMarginCells"));
        }};
    return described;
}

// Leaves the sum of all kinds' rates in the cell's erosion rate. Each kind writes its own rate to
// that same field, so with several kinds the sum is gathered in a scratch mixture and stored at
// the end. A single kind can leave its rate where it is, which saves copying the mixture twice.
void SedimentFlowMethods::calculateChangeRate(RiverReachProperties& cell) const
{
    // The sediment flow meets every cell here first in a step, before any value per unit bed surface.
    SedimentFlowTypeMethods::throwExceptionIfLengthIsNotFiniteAndPositive(cell);
    // Margin cells keep the rate they were given (set-up record or change-rate modifiers).
    if (!updateErosionRatesInMarginCells && (cell.upstreamMarginCell || cell.downstreamMarginCell))
        return;
    RegularRiverReachProperties& values = cell.regularRiverReachProperties;
    const Grains& activeLayer = values.strataPerUnitBedSurface.at(0);
    if (constitutingSedimentFlowMethodsTypes.size() == 1 && sumsInPlace(activeLayer))
    {
        Grains& zeros = *this->zeros;
        // The zeros are rebuilt only if they don't fit this active layer; neighbouring cells with
        // the same grain type and number of fractions reuse them. The count of grain types comes
        // first, so the later comparisons only meet zeros of exactly one type.
        if (zeros.getNumberOfGrainTypes() != 1 || !zeros.matchingTypesOfGrains(activeLayer)
            || zeros.getNumberOfFractions() != activeLayer.getNumberOfFractions())
        {
            zeros = activeLayer;
            zeros.zeroFractions();
        }
        constitutingSedimentFlowMethodsTypes.front()->calculateChangeRate(cell);
        // rate + 0.0 is 0.0 + rate bit for bit (-0.0 becomes 0.0 either way), and the checks are those
        // of adding the rate to the zeros.
        values.erosionRate.add(zeros);
        return;
    }
    Grains& total = *this->total;
    // Assigning the active layer gives the sum its grain types and fractions; zeroing then removes
    // the amounts. Without the zeroing, the bed material itself would be counted as erosion.
    total = activeLayer;
    total.zeroFractions();
    for (const std::unique_ptr<SedimentFlowTypeMethods>& kind : constitutingSedimentFlowMethodsTypes)
    {
        kind->calculateChangeRate(cell);
        // Has to follow each kind directly, before the next one writes its rate to the same field.
        // For one fraction with rates 0.2 and 0.3 from two kinds, the total goes from 0 to 0.2 to
        // 0.5.
        total.add(values.erosionRate);
    }
    values.erosionRate = total;
}

// The count is tested first, so the iterator is dereferenced only when there is exactly one grain
// type. A layer of two types, or one of FishEggs alone, takes the general path through total.
bool SedimentFlowMethods::sumsInPlace(const Grains& activeLayer)
{
    return activeLayer.getNumberOfGrainTypes() == 1
           && (*activeLayer.getBeginGrainTypeConstIterator())->getTypeOfGrains() != CombinerVariables::TypesOfGrains::FishEggs;
}

// Run by one kind only, because the erosion rates it reads upstream are already the sums over all
// kinds.
void SedimentFlowMethods::handDownChangeRate(RiverReachProperties& cell) const
{
    firstSedimentFlowMethodsType().handDownChangeRate(cell);
}

void SedimentFlowMethods::updateChangeRateDependingParameters(RiverReachProperties& cell) const
{
    firstSedimentFlowMethodsType().updateChangeRateDependingParameters(cell);
}

// Each kind judges the whole system and the strictest limit wins: steps of 4, 2.5 and 3 give 2.5.
double SedimentFlowMethods::calculateTimeStep(const RiverSystemProperties& system) const
{
    // Without kinds nothing limits the step (a run fails earlier, at the hand-down of change rates).
    if (constitutingSedimentFlowMethodsTypes.empty())
        return std::numeric_limits<double>::max();
    double smallest = constitutingSedimentFlowMethodsTypes.front()->calculateTimeStep(system);
    for (auto kind = constitutingSedimentFlowMethodsTypes.begin() + 1; kind != constitutingSedimentFlowMethodsTypes.end(); ++kind)
    {
        const double candidate = (*kind)->calculateTimeStep(system);
        // Written this way round so that a NaN candidate never replaces a number.
        if (smallest > candidate)
            smallest = candidate;
    }
    return smallest;
}

void SedimentFlowMethods::calculateChange(RiverReachProperties& cell, double timeStep) const
{
    firstSedimentFlowMethodsType().calculateChange(cell, timeStep);
}

void SedimentFlowMethods::handDownChange(RiverReachProperties& cell) const
{
    firstSedimentFlowMethodsType().handDownChange(cell);
}

// Must run once per cell and step: the base implementation adds to the elevation and changes the
// strata, so a second kind repeating it would apply the same deposition and erosion twice.
void SedimentFlowMethods::applyChange(RiverReachProperties& cell) const
{
    firstSedimentFlowMethodsType().applyChange(cell);
}

void SedimentFlowMethods::updateOtherParameters(RiverReachProperties& cell) const
{
    firstSedimentFlowMethodsType().updateOtherParameters(cell);
}

void SedimentFlowMethods::handDownOtherParameters(RiverReachProperties& cell) const
{
    firstSedimentFlowMethodsType().handDownOtherParameters(cell);
}

// At most one kind can match, since construction refuses duplicates. The iterator reaches the
// owning pointer itself, so a caller that replaces the kind must keep the types unique; nothing
// checks them again afterwards.
SedimentFlowMethods::SedimentFlowMethodsTypeIterator SedimentFlowMethods::getSingleSedimentFlowMethodsTypeIterator(
    CombinerVariables::TypesOfSedimentFlowMethods typeOfSedimentFlowMethods)
{
    return findSingleCombinerVariable(
        constitutingSedimentFlowMethodsTypes.begin(), constitutingSedimentFlowMethodsTypes.end(),
        [typeOfSedimentFlowMethods](const std::unique_ptr<SedimentFlowTypeMethods>& kind) {
            return kind->getTypeOfSedimentFlowMethods() == typeOfSedimentFlowMethods;
        },
        sedimentFlowMethodsTypeNotUsed);
}

SedimentFlowMethods::SedimentFlowMethodsTypeConstIterator SedimentFlowMethods::getSingleSedimentFlowMethodsTypeConstIterator(
    CombinerVariables::TypesOfSedimentFlowMethods typeOfSedimentFlowMethods) const
{
    return findSingleCombinerVariable(
        constitutingSedimentFlowMethodsTypes.cbegin(), constitutingSedimentFlowMethodsTypes.cend(),
        [typeOfSedimentFlowMethods](const std::unique_ptr<SedimentFlowTypeMethods>& kind) {
            return kind->getTypeOfSedimentFlowMethods() == typeOfSedimentFlowMethods;
        },
        sedimentFlowMethodsTypeNotUsed);
}

// Clones the kind found by type, so the copy stays usable after this object is gone.
SedimentFlowTypeMethods* SedimentFlowMethods::createPointerCopyOfSingleSedimentFlowTypeMethods(
    CombinerVariables::TypesOfSedimentFlowMethods typeOfSedimentFlowMethods) const
{
    return (*getSingleSedimentFlowMethodsTypeConstIterator(typeOfSedimentFlowMethods))->createSedimentFlowTypeMethodsPointerCopy();
}

SedimentFlowMethods::SedimentFlowMethodsTypeIterator SedimentFlowMethods::getBeginSedimentFlowMethodsTypeIterator()
{
    return constitutingSedimentFlowMethodsTypes.begin();
}

SedimentFlowMethods::SedimentFlowMethodsTypeIterator SedimentFlowMethods::getEndSedimentFlowMethodsTypeIterator()
{
    return constitutingSedimentFlowMethodsTypes.end();
}

SedimentFlowMethods::SedimentFlowMethodsTypeConstIterator SedimentFlowMethods::getBeginSedimentFlowMethodsTypeConstIterator() const
{
    return constitutingSedimentFlowMethodsTypes.cbegin();
}

SedimentFlowMethods::SedimentFlowMethodsTypeConstIterator SedimentFlowMethods::getEndSedimentFlowMethodsTypeConstIterator() const
{
    return constitutingSedimentFlowMethodsTypes.cend();
}

int SedimentFlowMethods::getNumberOfSedimentFlowMethodsTypes() const
{
    return static_cast<int>(constitutingSedimentFlowMethodsTypes.size());
}

// Keeps the order of the list, on which matchingTypesOfSedimentFlowMethods relies.
std::vector<CombinerVariables::TypesOfSedimentFlowMethods> SedimentFlowMethods::getTypesOfSedimentFlowMethods() const
{
    std::vector<CombinerVariables::TypesOfSedimentFlowMethods> types;
    for (const std::unique_ptr<SedimentFlowTypeMethods>& kind : constitutingSedimentFlowMethodsTypes)
        types.push_back(kind->getTypeOfSedimentFlowMethods());
    return types;
}

std::vector<std::string> SedimentFlowMethods::getTypesOfSedimentFlowMethodsAsString() const
{
    std::vector<std::string> texts;
    for (const std::unique_ptr<SedimentFlowTypeMethods>& kind : constitutingSedimentFlowMethodsTypes)
        texts.push_back(kind->getTypeOfSedimentFlowMethodsAsString());
    return texts;
}

CombinerVariables::TypesOfFlowMethods SedimentFlowMethods::getTypeOfFlowMethods() const
{
    return typeOfFlowMethods;
}

std::string SedimentFlowMethods::getTypeOfFlowMethodsAsString() const
{
    return CombinerVariables::typeOfFlowMethodsToString(typeOfFlowMethods);
}

// Order counts because the first kind does the per-cell work: the same two types swapped do not
// match. Neither the margin flag nor the kinds' own parameters are compared, and two empty lists
// match.
bool SedimentFlowMethods::matchingTypesOfSedimentFlowMethods(const SedimentFlowMethods& other) const
{
    return getTypesOfSedimentFlowMethods() == other.getTypesOfSedimentFlowMethods();
}

// Static because it is called from the constructors' initialiser lists, before the object is
// complete. The two member pointers tell the shared helper how to read a kind's type and how to
// clone it.
SedimentFlowMethods::SedimentFlowMethodsTypes SedimentFlowMethods::forConstructorsCheckAndCopySingleSedimentFlowMethodsTypes(
    const std::vector<SedimentFlowTypeMethods*>& constitutingSedimentFlowMethodsTypes)
{
    return checkForDuplicateCombinerVariablesAndCopy(constitutingSedimentFlowMethodsTypes,
                                                     &SedimentFlowTypeMethods::getTypeOfSedimentFlowMethods,
                                                     &SedimentFlowTypeMethods::createSedimentFlowTypeMethodsPointerCopy);
}

// The bounds check of at() guards every operation passed on to the first kind; with operator[] an
// empty list would be undefined behaviour.
const SedimentFlowTypeMethods& SedimentFlowMethods::firstSedimentFlowMethodsType() const
{
    return *constitutingSedimentFlowMethodsTypes.at(0);
}

} // namespace Kavrino
