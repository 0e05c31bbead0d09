/*
 * Owns the shear-stress and active-width strategies of one cell and copies them deeply, so that no
 * two objects share a strategy. Flow depth, velocity and friction come from the flow resistance in
 * OverallMethods, which is passed in with each call and not kept. Results go into the cell, which
 * therefore carries the state from one calculation to the next.
 */
#include "engine/RegularRiverReachMethods.h"

#include <utility>
#include <vector>

#include "engine/OverallMethods.h"
#include "hydraulics/CalcTau.h"
#include "hydraulics/FlowResistance.h"
#include "sediment/CalcActiveWidth.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

namespace
{

// Takes the clone function as a pointer to member, so one helper serves both strategy classes. The
// raw pointer it returns is owned by the unique_ptr at once, and null stays null.
template <typename Strategy, typename Copy>
std::unique_ptr<Strategy> cloneOrNull(const Strategy* strategy, Copy copy)
{
    return std::unique_ptr<Strategy>(strategy == nullptr ? nullptr : (strategy->*copy)());
}

} // namespace

RegularRiverReachMethods::RegularRiverReachMethods() = default;

// Unlike copying, this dereferences both arguments, so neither may be null.
RegularRiverReachMethods::RegularRiverReachMethods(const CalcTau* tauCalculationMethod, const CalcActiveWidth* activeWidthCalculationMethod) :
    tauCalculationMethod(tauCalculationMethod->createCalcTauPointerCopy()),
    activeWidthCalculationMethod(activeWidthCalculationMethod->createCalcActiveWidthPointerCopy())
{
}

// A default-constructed source gives a default-constructed copy rather than a null dereference.
RegularRiverReachMethods::RegularRiverReachMethods(const RegularRiverReachMethods& other) :
    tauCalculationMethod(cloneOrNull(other.tauCalculationMethod.get(), &CalcTau::createCalcTauPointerCopy)),
    activeWidthCalculationMethod(cloneOrNull(other.activeWidthCalculationMethod.get(), &CalcActiveWidth::createCalcActiveWidthPointerCopy))
{
}

RegularRiverReachMethods& RegularRiverReachMethods::operator=(const RegularRiverReachMethods& other)
{
    if (this != &other)
    {
        // Clones first, so that a failing copy leaves this object as it was.
        std::unique_ptr<CalcTau> tauCopy = cloneOrNull(other.tauCalculationMethod.get(), &CalcTau::createCalcTauPointerCopy);
        std::unique_ptr<CalcActiveWidth> activeWidthCopy =
            cloneOrNull(other.activeWidthCalculationMethod.get(), &CalcActiveWidth::createCalcActiveWidthPointerCopy);
        // Moving a unique_ptr cannot throw, so from here on both strategies change together; the
        // old ones are deleted by the moves.
        tauCalculationMethod = std::move(tauCopy);
        activeWidthCalculationMethod = std::move(activeWidthCopy);
    }
    return *this;
}

RegularRiverReachMethods::~RegularRiverReachMethods()
{
    tauCalculationMethod.reset();
    activeWidthCalculationMethod.reset();
}

void RegularRiverReachMethods::calculateFlowVelocityAndWaterdepth(RiverReachProperties& riverReachProperties, const OverallMethods& overallMethods) const
{
    // The pair holds depth first and velocity second. Both are stored only after the call has
    // returned, so a throw leaves the old pair in the cell.
    const std::pair<double, double> flowDepthAndVelocity = overallMethods.flowResistance->calculateFlowDepthAndFlowVelocityUsingDischargeAsInput(
        riverReachProperties.regularRiverReachProperties.discharge, riverReachProperties);
    riverReachProperties.regularRiverReachProperties.maximumWaterdepth = flowDepthAndVelocity.first;
    riverReachProperties.regularRiverReachProperties.flowVelocity = flowDepthAndVelocity.second;
}

double RegularRiverReachMethods::getCurrentDarcyWeisbachFrictionFactorF(const RiverReachProperties& riverReachProperties, const OverallMethods& overallMethods) const
{
    // Uses the depth stored in the cell, so that depth must be up to date before this is called.
    return overallMethods.flowResistance->returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepth(
        riverReachProperties.regularRiverReachProperties.maximumWaterdepth, riverReachProperties);
}

ConstructionVariables RegularRiverReachMethods::createConstructionVariables() const
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::RegularRiverReachMethods;
    // Each strategy is recorded as a list of one under its member name. Both must be set, so a
    // default-constructed object has to be assigned to before it is recorded.
    result.labelledObjects["tauCalculationMethod"] = std::vector<ConstructionVariables>(1, tauCalculationMethod->createConstructionVariables());
    result.labelledObjects["activeWidthCalculationMethod"] = std::vector<ConstructionVariables>(1, activeWidthCalculationMethod->createConstructionVariables());
    return result;
}

} // namespace Kavrino
