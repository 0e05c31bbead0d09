/*
 * Supplies the destructor of the shear stress interface and the description that its methods
 * share, using the text of the method both as its name and within its label.
 */
#include "hydraulics/CalcTau.h"

#include <string>
#include <utility>

namespace Kavrino
{

CalcTau::~CalcTau() = default;

RealisationDescription CalcTau::tauDescription(CombinerVariables::TypesOfTauCalculationMethod method,
                                               std::vector<ParameterDescription> parameters)
{
    const std::string text = CombinerVariables::textOf(method);
    return RealisationDescription(CombinerVariables::TypesOfCombinersAndInterfaces::CalcTau, text,
                                  "the tau calculation method " + text + ".", std::move(parameters));
}

} // namespace Kavrino
