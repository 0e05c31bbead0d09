#pragma once

namespace Kavrino
{

// y = addition + factor * x^exponent; when isPowerLaw is false the numbers are meaningless (NaN).
class PowerLawRelation
{
public:
    explicit PowerLawRelation(bool isPowerLaw);
    PowerLawRelation(double addition, double factor, double exponent);
    virtual ~PowerLawRelation() = default;

    PowerLawRelation(const PowerLawRelation&) = default;
    PowerLawRelation& operator=(const PowerLawRelation&) = default;

    bool isPowerLaw;
    double addition;
    double factor;
    double exponent;
};

}
