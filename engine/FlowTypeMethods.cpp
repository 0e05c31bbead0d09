/*
 * Fixes the two kinds of a flow type at construction and builds the description that water
 * routings share, leaving the routing and its parameters to the caller.
 */
#include "engine/FlowTypeMethods.h"

#include <utility>

namespace Kavrino
{

FlowTypeMethods::FlowTypeMethods(CombinerVariables::TypesOfFlowMethods typeOfFlowMethods,
                                 CombinerVariables::TypesOfGeneralFlowMethods typeOfGeneralFlowMethods)
    : typeOfFlowMethods(typeOfFlowMethods), typeOfGeneralFlowMethods(typeOfGeneralFlowMethods)
{
}

FlowTypeMethods::~FlowTypeMethods() {}

RealisationDescription FlowTypeMethods::waterFlowDescription(CombinerVariables::TypesOfFlowMethods routing,
                                                             std::vector<ParameterDescription> parameters)
{
    // One text serves both as the realisation's name and inside the message prefix, so the two
    // cannot drift apart.
    const std::string text = CombinerVariables::textOf(routing);
    return RealisationDescription(CombinerVariables::TypesOfCombinersAndInterfaces::FlowTypeMethods, text,
                                  "FlowTypeMethods " + text + ".", std::move(parameters));
}

} // namespace Kavrino
