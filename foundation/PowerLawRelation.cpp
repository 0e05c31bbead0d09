/*
 * Builds the relation that is no power law, with NaN numbers so that accidental use shows in the
 * result.
 */
#include "foundation/PowerLawRelation.h"

#include <limits>
#include <string>

namespace Kavrino
{

PowerLawRelation::PowerLawRelation(bool isPowerLaw) :
    isPowerLaw(false),
    addition(std::numeric_limits<double>::quiet_NaN()),
    factor(std::numeric_limits<double>::quiet_NaN()),
    exponent(std::numeric_limits<double>::quiet_NaN())
{
    // Here the name means the argument; the member is already false.
    if (isPowerLaw)
    {
        throw std::string("For a valid PowerLaw the doubles addition, factor and exponent need to be given instead of the bool isPowerLaw.");
    }
}

}
