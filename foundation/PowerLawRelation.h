#pragma once

namespace Kavrino
{

// y = addition + factor * x^exponent; when isPowerLaw is false the numbers are meaningless (NaN).
class PowerLawRelation
{
public:
    explicit PowerLawRelation(bool isPowerLaw);
    // Inline: the water flows build one per cell and step, and a call for four stores would cost more than
    // the stores.
    PowerLawRelation(double addition, double factor, double exponent) :
        isPowerLaw(true),
        addition(addition),
        factor(factor),
        exponent(exponent)
    {
    }
    virtual ~PowerLawRelation() = default;

    PowerLawRelation(const PowerLawRelation&) = default;
    PowerLawRelation& operator=(const PowerLawRelation&) = default;

    bool isPowerLaw;
    double addition;
    double factor;
    double exponent;
};

}
