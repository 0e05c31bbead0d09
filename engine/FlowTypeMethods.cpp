#include "engine/FlowTypeMethods.h"

namespace Kavrino
{

FlowTypeMethods::FlowTypeMethods(CombinerVariables::TypesOfFlowMethods typeOfFlowMethods,
                                 CombinerVariables::TypesOfGeneralFlowMethods typeOfGeneralFlowMethods)
    : typeOfFlowMethods(typeOfFlowMethods), typeOfGeneralFlowMethods(typeOfGeneralFlowMethods)
{
}

FlowTypeMethods::~FlowTypeMethods() {}

} // namespace Kavrino
