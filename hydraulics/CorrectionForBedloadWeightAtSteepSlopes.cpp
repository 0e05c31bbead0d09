/*
 * Works out the angle terms that scale an energy slope or a critical shear stress on steep beds,
 * and remembers sines at two levels. Both slope forms go through steepBedTerms;
 * correctedSlopeWithNewTerms, entered when the cell's memo has no answer, also stores the terms
 * there. Beneath them lies a memo for the sine of the angle of repose, which the counter slope
 * correction shares.
 */
#include "hydraulics/CorrectionForBedloadWeightAtSteepSlopes.h"

#include <cmath>

#include "state/InputKeyedMemo.h"

namespace Kavrino
{

namespace
{

// sin(angle of repose): one angle serves a whole run, while the bed angles change every step.
double sineOfAngleOfRepose(double angleOfReposeInRadians)
{
    // One memo for each thread, so cells worked on in parallel need no lock.
    thread_local InputKeyedMemo<1, double, 1> sineMemo;
    if (const double* known = sineMemo.find(angleOfReposeInRadians))
    {
        return *known;
    }
    const double sine = std::sin(angleOfReposeInRadians);
    sineMemo.store(InputKeyedMemo<1, double, 1>::Inputs{angleOfReposeInRadians}, sine);
    return sine;
}

RegularRiverReachProperties::SteepBedTerms steepBedTerms(double angleOfReposeInRadians, double bedslope)
{
    RegularRiverReachProperties::SteepBedTerms terms;
    const double bedAngle = std::atan(bedslope);
    // Written as a comparison that NaN fails, so a value that is not a number keeps the slope.
    terms.applies = angleOfReposeInRadians - bedAngle > 0.0;
    // The sines are taken just where they are used, and the positive difference keeps the divisor
    // from being zero. An angle of 0.6283 and a bed slope of 0.2 give 0.588 / 0.418, a factor of
    // about 1.41.
    if (terms.applies)
    {
        terms.sinAngleOfRepose = sineOfAngleOfRepose(angleOfReposeInRadians);
        terms.sinAngleOfReposeLessBedAngle = std::sin(angleOfReposeInRadians - bedAngle);
    }
    return terms;
}

} // namespace

double CorrectionForBedloadWeightAtSteepSlopes::calculateCorrectedSedimentEnergySlope(double slope,
                                                                                      double angleOfReposeInRadians,
                                                                                      double bedslope)
{
    return correctedSlope(slope, steepBedTerms(angleOfReposeInRadians, bedslope));
}

double CorrectionForBedloadWeightAtSteepSlopes::correctedSlopeWithNewTerms(
    double slope, double angleOfReposeInRadians, double bedslope, RegularRiverReachProperties::SteepBedTermsMemo& steepBedTermsMemo)
{
    const RegularRiverReachProperties::SteepBedTerms terms = steepBedTerms(angleOfReposeInRadians, bedslope);
    // The inputs stand in the order in which the header asks find: angle, then bed slope. Terms
    // that do not apply are stored as well.
    steepBedTermsMemo.store(RegularRiverReachProperties::SteepBedTermsMemo::Inputs{angleOfReposeInRadians, bedslope}, terms);
    return correctedSlope(slope, terms);
}

double CorrectionForBedloadWeightAtSteepSlopes::calculateCorrectedDimensionlessCriticalShearStressAtSteepCounterSlopes(
    double dimensionlessCriticalShearStress, double angleOfReposeInRadians, double bedslope)
{
    // With an angle of 0.6283, bed slopes of 0.2 and -0.2 both give a factor of about 1.25; a flat
    // bed gives 1. The angle must not be 0, as its sine is the divisor.
    return dimensionlessCriticalShearStress * std::sin(std::atan(std::fabs(bedslope)) + angleOfReposeInRadians) /
           sineOfAngleOfRepose(angleOfReposeInRadians);
}

ParameterDescription CorrectionForBedloadWeightAtSteepSlopes::flagParameter()
{
    // The namespace has to be named, since the member of the same name hides the free function
    // here.
    return Kavrino::flagParameter("correctionForBedloadWeightAtSteepSlopes", "Correction for bedload weight at steep slopes:\t")
        .inSetUp(true);
}

} // namespace Kavrino
